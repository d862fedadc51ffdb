/*
 * Converts the tracks of one field between a document and the bytes of an SXF file. The writer has
 * to know each chunk's size before its data, because the length stands in front, and relies on the
 * stream's default big-endian order. The reader runs a cursor with a sticky failure flag through
 * the chunks in the order the writer puts them, and fills the caller's field only after the last
 * one. Applying that field to a document is a separate step that sets the duration, then the
 * number of tracks, then names and values.
 */
#include "sxf_file.h"

#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QDataStream>
#include <QIODevice>
#include <QTextCodec>

#include <limits>

namespace vask {

namespace {

constexpr quint32 SxfMagic = 0x57425343; // "WBSC"
// This and the header and record constants below are streamed as declared, so their types are part
// of the layout: a qint16 takes two bytes, a qint32 four.
constexpr qint16 SxfVersionMajor = 256;
constexpr qint16 SxfVersionMinor = 7;

// Header chunk: the word count and what follows it, as the format's own writer fills it.
constexpr qint16 HeaderWordCount = 7;
constexpr qint16 HeaderFramesPerSecond = 24;
const qint32 HeaderLongs[] = {1, 0, 1, 0, 0, 0};
const qint16 HeaderShorts[] = {8, 6, 144, 6, 1, 4, 8, 2, 16, 0};

// Record words after the name.
constexpr qint32 RecordWord1 = 1;
constexpr qint32 RecordWord2 = 10;
constexpr int RecordCellBytes = 2 + SxfCellTextBytes;

// Looked up once and then shared; null when Qt offers no such codec, in which case the text
// functions below use Latin-1.
QTextCodec* SxfCodec() {
    static QTextCodec* const codec = QTextCodec::codecForName("Shift_JIS");
    return codec;
}

// Size of the header chunk's payload the reader takes for a word count n: N, F, T, one int16,
// six int32, four int16, n - 1 int16 and n int32.
qint64 HeaderPayloadBytes(qint64 n) {
    // For n = 7 this is 44 fixed bytes + 12 + 28 = 84. HeaderShorts supplies the 4 + 6 int16
    // values, so a different word count also needs a different number of shorts.
    return 2 + 4 + 4 + 2 + 6 * 4 + 4 * 2 + 2 * qMax<qint64>(n - 1, 0) + 4 * qMax<qint64>(n, 0);
}

qint16 CellCode(const QString& value) {
    if (value == Tick1Token) {
        return SxfTick1Code;
    }
    if (value == Tick2Token) {
        return SxfTick2Code;
    }
    if (value == NullCellToken) {
        return SxfNullCellCode;
    }
    // A hyphen has no code of its own: it is stored like an empty cell and reads back as one.
    if (value.isEmpty() || value == HyphenToken) {
        return SxfEmptyCode;
    }
    return SxfTextCode;
}

void WriteChunkHead(QDataStream& stream, SxfTag tag, qint32 length) {
    stream << quint16(tag) << length;
}

QByteArray TrackRecord(const LumoDocument& document, int fieldId, int track, int frameCount, bool emptyCells) {
    const QString& name = document.TrackName(fieldId, track);
    // The limit keeps the byte count within the int16 that is written in front of the name.
    const QByteArray nameBytes = EncodeSxfTextWithin(name, std::numeric_limits<qint16>::max());
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    // Counts the bytes after this length field: a one-byte name and 24 frames give 240 + 2 + 4 + 4
    // + 1 = 251.
    stream << qint32(RecordCellBytes * frameCount + 2 + 4 + 4 + nameBytes.size());
    stream << qint16(nameBytes.size());
    stream.writeRawData(nameBytes.constData(), nameBytes.size());
    stream << RecordWord1 << RecordWord2;
    const int head = document.HeadDummyKomas(0);
    for (int frame = 0; frame < frameCount; ++frame) {
        const QString& value = emptyCells ? SpaceToken : document.CellValue(fieldId, track, 0, head + frame, 0, 0);
        const qint16 code = CellCode(value);
        QByteArray text(SxfCellTextBytes, '\0');
        if (code == SxfTextCode) {
            // Four two-byte characters fill the 8 bytes, so a fifth is dropped. Replacing exactly
            // as many bytes as are inserted keeps the cell's width, with zeros as padding.
            const QByteArray bytes = EncodeSxfTextWithin(value, SxfCellTextBytes);
            text.replace(0, bytes.size(), bytes);
        }
        stream << code;
        stream.writeRawData(text.constData(), text.size());
    }
    return record;
}

// Bounds-checked big-endian reading over the whole file. A failed read leaves ok false and every
// later read fails too, so a parse checks ok once per step.
class SxfCursor {
public:
    // Only a reference is kept, so bytes must outlive the cursor.
    explicit SxfCursor(const QByteArray& bytes)
        : data(bytes) {}

    qint64 Position() const { return position; }
    qint64 Remaining() const { return data.size() - position; }
    bool Ok() const { return ok; }

    bool Skip(qint64 count) {
        if (!ok || count < 0 || count > Remaining()) {
            ok = false;
            return false;
        }
        position += count;
        return true;
    }
    bool Seek(qint64 to) {
        if (!ok || to < 0 || to > data.size()) {
            ok = false;
            return false;
        }
        position = to;
        return true;
    }
    // Takes up to four bytes, the highest first: 01 00 reads as 256. A failed read gives 0, which
    // only Ok() tells apart from a stored zero.
    quint32 Unsigned(int size) {
        if (!ok || Remaining() < size) {
            ok = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < size; ++i) {
            value = (value << 8) | quint8(data.at(int(position) + i));
        }
        position += size;
        return value;
    }
    // The casts bring the sign back: FF FF reads as -1, which the checks for negative lengths and
    // counts rely on.
    qint16 Int16() { return qint16(quint16(Unsigned(2))); }
    qint32 Int32() { return qint32(Unsigned(4)); }
    QByteArray Bytes(int count) {
        if (!ok || count < 0 || count > Remaining()) {
            ok = false;
            return QByteArray();
        }
        const QByteArray bytes = data.mid(int(position), count);
        position += count;
        return bytes;
    }

    // Reads a chunk's tag and length; true when the tag is the expected one and the payload lies
    // inside the data. end is set to the position after the payload.
    bool ChunkHead(SxfTag tag, qint64& end) {
        const quint16 readTag = quint16(Unsigned(2));
        const qint32 length = Int32();
        // One test after both reads is enough because failure sticks. A wrong tag sets it as well,
        // so the cursor cannot go on after a mismatch.
        if (!ok || readTag != tag || length < 0 || length > Remaining()) {
            ok = false;
            return false;
        }
        // The cursor stays at the start of the payload; the caller moves past it with Seek(end).
        end = position + length;
        return true;
    }

private:
    const QByteArray& data;
    qint64 position = 0;
    bool ok = true;
};

QString CellValueOfCode(qint16 code, const QByteArray& text) {
    switch (code) {
    case SxfTextCode: {
        QByteArray bytes;
        // Drops the padding. Neither byte of a two-byte Shift_JIS character is zero, so no
        // character is broken by this.
        for (const char c : text) {
            if (c != '\0') {
                bytes.append(c);
            }
        }
        return DecodeSxfText(bytes).left(SxfCellTextChars);
    }
    case SxfTick1Code:
        return Tick1Token;
    case SxfTick2Code:
        return Tick2Token;
    case SxfNullCellCode:
        return NullCellToken;
    // Takes in the empty code and also codes not listed above, so an unknown mark becomes an empty
    // cell and does not fail the read.
    default:
        return SpaceToken;
    }
}

// The records of a track chunk whose payload ends at end, read one after the other as the
// format's writer lays them out.
bool ReadTrackRecords(SxfCursor& cursor, qint64 end, int trackCount, int frameCount, QVector<SxfTrack>& tracks) {
    for (int t = 0; t < trackCount; ++t) {
        const qint32 recordLength = cursor.Int32();
        // recordLength is only checked against the chunk's end; the next record is taken to start
        // where the fields read below stop.
        if (!cursor.Ok() || recordLength < 0 || recordLength > end - cursor.Position()) {
            return false;
        }
        const qint16 nameLength = cursor.Int16();
        if (!cursor.Ok() || nameLength < 0) {
            return false;
        }
        const qint64 recordBytes = 2 + qint64(nameLength) + 4 + 4 + qint64(RecordCellBytes) * frameCount;
        // recordBytes includes the name length already read, hence the 2 taken back. Testing
        // before the reserve means a frame count the chunk cannot hold costs no memory.
        if (cursor.Position() - 2 + recordBytes > end) {
            return false;
        }
        SxfTrack track;
        track.name = DecodeSxfText(cursor.Bytes(nameLength));
        cursor.Skip(4 + 4);
        track.values.reserve(frameCount);
        for (int frame = 0; frame < frameCount; ++frame) {
            const qint16 code = cursor.Int16();
            track.values.append(CellValueOfCode(code, cursor.Bytes(SxfCellTextBytes)));
        }
        if (!cursor.Ok()) {
            return false;
        }
        tracks.append(track);
    }
    return true;
}

} // namespace

QByteArray EncodeSxfText(const QString& text) {
    QTextCodec* codec = SxfCodec();
    return codec != nullptr ? codec->fromUnicode(text) : text.toLatin1();
}

QString DecodeSxfText(const QByteArray& bytes) {
    QTextCodec* codec = SxfCodec();
    return codec != nullptr ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

QByteArray EncodeSxfTextWithin(const QString& text, int maxBytes) {
    QByteArray bytes;
    int i = 0;
    while (i < text.size()) {
        // A surrogate pair is encoded as one unit; its halves alone would not form a character.
        const int length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray one = EncodeSxfText(text.mid(i, length));
        // Stops at the first character that does not fit, even if a shorter one follows, so the
        // result is a true head of the text: with 7 of 8 bytes used, a two-byte character ends it.
        if (bytes.size() + one.size() > maxBytes) {
            break;
        }
        bytes.append(one);
        i += length;
    }
    return bytes;
}

void WriteSxfHeaderChunk(QDataStream& stream, int frameCount, int trackCount) {
    WriteChunkHead(stream, SxfHeaderTag, qint32(HeaderPayloadBytes(HeaderWordCount)));
    stream << HeaderWordCount << qint32(frameCount) << qint32(trackCount) << HeaderFramesPerSecond;
    for (const qint32 value : HeaderLongs) {
        stream << value;
    }
    for (const qint16 value : HeaderShorts) {
        stream << value;
    }
    for (int i = 0; i < HeaderWordCount; ++i) {
        stream << qint32(1);
    }
}

void WriteSxfTrackChunk(QDataStream& stream, SxfTag tag, const LumoDocument& document, int fieldId, int frameCount,
                        bool emptyCells) {
    // Collected in full first, since the chunk head needs the total size of the records.
    QByteArray payload;
    for (int track = 0; track < document.TrackCount(fieldId); ++track) {
        payload.append(TrackRecord(document, fieldId, track, frameCount, emptyCells));
    }
    WriteChunkHead(stream, tag, payload.size());
    stream.writeRawData(payload.constData(), payload.size());
}

QByteArray WriteSxfFile(const LumoDocument& document, int fieldId) {
    const int frameCount = document.Seconds() * FramesPerSecond + document.ExtraFrames();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << SxfMagic << SxfVersionMajor << SxfVersionMinor;
    WriteSxfHeaderChunk(stream, frameCount, document.TrackCount(fieldId));
    WriteChunkHead(stream, SxfSecondTag, 6);
    stream << qint16(0) << qint32(0);
    const bool action = fieldId == ActionFieldId;
    WriteSxfTrackChunk(stream, SxfActionTracksTag, document, fieldId, frameCount, !action);
    WriteSxfTrackChunk(stream, SxfCellTracksTag, document, fieldId, frameCount, action);
    // Four bytes for the int32 that follows plus six zero bytes per frame: 144 frames give 868.
    WriteChunkHead(stream, SxfFifthTag, 6 * frameCount + 4);
    stream << qint32(6);
    const QByteArray zeros(6 * frameCount, '\0');
    stream.writeRawData(zeros.constData(), zeros.size());
    WriteChunkHead(stream, SxfSixthTag, 2);
    stream << qint16(0);
    WriteChunkHead(stream, SxfSeventhTag, 8);
    stream << qint32(0) << qint32(0);
    return bytes;
}

bool ReadSxfFile(const QByteArray& bytes, int fieldId, SxfField& field) {
    if (fieldId != ActionFieldId && fieldId != CellFieldId) {
        return false;
    }
    SxfCursor cursor(bytes);
    if (cursor.Unsigned(4) != SxfMagic) {
        return false;
    }
    // The two version numbers are passed over without being compared.
    cursor.Skip(2 + 2);

    qint64 end = 0;
    if (!cursor.ChunkHead(SxfHeaderTag, end)) {
        return false;
    }
    const qint64 headerStart = cursor.Position();
    const qint16 wordCount = cursor.Int16();
    // A negative count reads as none.
    const int frameCount = qMax(0, cursor.Int32());
    const int trackCount = qMax(0, cursor.Int32());
    // Both counts are limited here, before the track reader sizes anything by them. The header may
    // be longer than the word count calls for; the seek to end skips the surplus.
    if (!cursor.Ok() || headerStart + HeaderPayloadBytes(wordCount) > end || frameCount > MaxTimeTableFrames ||
        trackCount > MaxTrackCounts.value(fieldId)) {
        return false;
    }
    cursor.Seek(end);

    if (!cursor.ChunkHead(SxfSecondTag, end) || !cursor.Seek(end)) {
        return false;
    }

    QVector<SxfTrack> tracks;
    for (const SxfTag tag : {SxfActionTracksTag, SxfCellTracksTag}) {
        if (!cursor.ChunkHead(tag, end)) {
            return false;
        }
        // True when both sides name ACTION or neither does, the latter being the CELL chunk for
        // the CELL field. The other chunk is skipped by its length, its records unchecked.
        const bool wanted = (tag == SxfActionTracksTag) == (fieldId == ActionFieldId);
        if (wanted && !ReadTrackRecords(cursor, end, trackCount, frameCount, tracks)) {
            return false;
        }
        if (!cursor.Seek(end)) {
            return false;
        }
    }

    // The chunks after the tracks hold nothing this program reads, but a file cut off inside them
    // is damaged all the same.
    while (cursor.Remaining() > 0) {
        // Tags are not compared here, and a file that ends right after the track chunks passes; a
        // stray byte at the end does not.
        cursor.Unsigned(2);
        const qint32 length = cursor.Int32();
        if (!cursor.Ok() || length < 0 || !cursor.Skip(length)) {
            return false;
        }
    }

    field.frameCount = frameCount;
    field.tracks = tracks;
    return true;
}

void ApplySxfField(const SxfField& field, int fieldId, bool upperCaseCellNames, LumoDocument& document) {
    // Undoes the sum in WriteSxfFile: whole seconds, and the remainder as extra frames.
    document.SetDuration(field.frameCount / FramesPerSecond, field.frameCount % FramesPerSecond);
    const int trackCount = field.tracks.size();
    // Tracks are added and removed at the end, so those below trackCount keep their index.
    // ReadSxfFile has already held the count to the field's limit.
    while (document.TrackCount(fieldId) < trackCount) {
        document.InsertTrack(fieldId, document.TrackCount(fieldId), false, upperCaseCellNames);
    }
    while (document.TrackCount(fieldId) > trackCount) {
        document.RemoveTrack(fieldId, document.TrackCount(fieldId) - 1, false, upperCaseCellNames);
    }
    // The same offset TrackRecord applies: frame 0 of the file is the first frame after the head
    // dummy frames.
    const int head = document.HeadDummyKomas(0);
    for (int t = 0; t < trackCount; ++t) {
        const SxfTrack& track = field.tracks.at(t);
        document.SetTrackName(fieldId, t, track.name);
        // The second bound covers a track with fewer values than frameCount; its remaining cells
        // are not written.
        for (int frame = 0; frame < field.frameCount && frame < track.values.size(); ++frame) {
            document.SetCellValue(fieldId, t, 0, head + frame, 0, 0, track.values.at(frame), 0, 0);
        }
    }
}

} // namespace vask
