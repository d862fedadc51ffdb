#include "model/lumo_constants.h"
#include "model/plumo_header_info.h"
#include "model/plumo_time_table_info.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_record.h"
#include "picture_encoding_queue.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"
#include "prepared_pictures.h"
#include "walked_blank_rows.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vask {

using namespace json_detail;

namespace {

// True when no entry of the row holds a value, a mark or a memo, so the row writes nothing.
bool IsBlankRow(const PLumoKomaInfo& koma, int entryCount) {
    for (int entry = 0; entry < entryCount; ++entry) {
        const LumoCellEntry& cell = koma.Entry(entry);
        if (!cell.values[0].isEmpty() || cell.attention || !cell.memo.layers.isEmpty())
            return false;
    }
    return true;
}

// The inlines of a field's tracks and the entries of each, from the shared tables, looked up once
// for all the tracks of the field.
struct FieldLayout {
    explicit FieldLayout(int fieldId)
        : inlineCount(InlineCounts.value(fieldId))
        , entryCounts(EntryCapacities.value(fieldId)) {}
    int inlineCount;
    EntryCapacityPair entryCounts;
};

// Whether the walk of the first rowCount rows of an inline is known to hand no row on without a
// look at them: its rows are rows this write found blank already, or the blank storage a new table
// is made of (from then on found blank too), and the cell-replace frame lies elsewhere.
bool InlineKnownBlank(const PLumoKomaRows& komas, int entryCount, int rowCount, int cellReplaceFrame,
                      WalkedBlankRows* walked) {
    const int lookedAt = std::min(rowCount, komas.size());
    if (cellReplaceFrame >= 0 && cellReplaceFrame < lookedAt)
        return false;
    if (walked != nullptr && walked->Contains(komas, lookedAt, entryCount))
        return true;
    const PLumoKomaInfo* fill = komas.FillValue();
    if (fill == nullptr || !IsBlankRow(*fill, entryCount))
        return false;
    if (walked != nullptr)
        walked->Add(komas, lookedAt, entryCount);
    return true;
}

// The same for every inline of the track: then it writes no frame.
bool TrackKnownBlank(const PLumoTrackInfo& track, const FieldLayout& layout, int rowCount, WalkedBlankRows* walked) {
    for (int inlineIndex = 0; inlineIndex < layout.inlineCount; ++inlineIndex) {
        if (!InlineKnownBlank(track.inlines.at(inlineIndex).komas, layout.entryCounts.at(size_t(inlineIndex)), rowCount,
                              track.cellReplaceFrame, walked))
            return false;
    }
    return true;
}

} // namespace

void PLumoJsonConverter::WriteNativeJson(QString& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                         bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets) {
    QByteArray utf8;
    WriteNativeJsonUtf8(utf8, fontColors, notSaveCameraCoord, notApplyNullCellToClip, sheets);
    out = QString::fromUtf8(utf8);
}

namespace {

// The bytes of the last small save on this thread, kept for the next once the caller lets go of
// them: a fresh buffer's pages are faulted in one by one, which took a small file at every limit
// about as long as writing it.
constexpr qsizetype MostSpareOutput = qsizetype(4) << 20;

QByteArray& SpareOutput() {
    thread_local QByteArray spare;
    return spare;
}

} // namespace

void PLumoJsonConverter::WriteNativeJsonUtf8(QByteArray& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                             bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets) {
    out.clear();
    QByteArray bytes;
    QByteArray& spare = SpareOutput();
    if (spare.isDetached()) {
        bytes.swap(spare);
        // Reserved, so emptying it keeps its storage.
        bytes.reserve(bytes.capacity());
        bytes.resize(0);
    }
    spare.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteNativeJsonTo(buffer, fontColors, notSaveCameraCoord, notApplyNullCellToClip, sheets);
    buffer.close();
    if (bytes.size() <= MostSpareOutput)
        spare = bytes;
    out = std::move(bytes);
}

bool PLumoJsonConverter::WriteNativeJsonTo(QIODevice& device, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                           bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets) {
    WriteOptions options;
    options.mode = ProjectMode;
    options.notSaveCameraCoord = notSaveCameraCoord;
    options.notApplyNullCellToClip = notApplyNullCellToClip;
    options.fieldsLater = true;
    options.headersLater = true;
    WalkedBlankRows walkedBlankRows;
    options.walkedBlankRows = &walkedBlankRows;

    // The pictures are encoded beside the writer, which takes them as it meets them, unless they
    // were encoded ahead of the save.
    encodings = std::make_unique<PictureEncodingQueue>(PicturesToEncode(sheets), &LayerPicturePng,
                                                       &PreparedPictures::Instance());
    // Everything but the cells and the track names, with a stand-in where each table's go: small
    // beside them.
    QJsonArray sheetArray;
    QVector<LaterValue> later;
    static const PLumoHeaderInfo noHeader;
    for (const TimeSheetRecord& record : sheets) {
        QJsonObject sheet;
        WriteFreeTexts(sheet, record.FreeKeyTexts());
        const QSharedPointer<PLumoHeaderInfo> header = record.Header();
        WriteHeader(sheet, header ? std::as_const(*header) : noHeader, fontColors);
        WriteTimeTables(sheet, record, options, &later);
        sheetArray.append(sheet);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), NativeVersion);
    root.insert(QStringLiteral("timeSheets"), std::move(sheetArray));
    const QByteArray skeleton = QJsonDocument(std::move(root)).toJson();
    const bool written = WriteSkeletonTo(device, skeleton, later, options);
    // A picture that could not be encoded is missing from the text: the save failed.
    const bool picturesWritten = !encodings->Failed();
    encodings.reset();
    return written && picturesWritten;
}

bool PLumoJsonConverter::WriteSkeletonTo(QIODevice& device, const QByteArray& skeleton,
                                         const QVector<LaterValue>& later, const WriteOptions& options) const {
    // Inside a string a quote is escaped, so the key with its quotes is found only as the key.
    static const QByteArray fieldsStandIn = QByteArrayLiteral("\"fields\": 0");
    static const QByteArray headersStandIn = QByteArrayLiteral("\"timeTableHeaders\": 0");
    qsizetype from = 0;
    bool written = true;
    for (const LaterValue& value : later) {
        const QByteArray& standIn = value.headers ? headersStandIn : fieldsStandIn;
        const qsizetype at = skeleton.indexOf(standIn, from);
        if (at < 0)
            break;
        const qsizetype lineStart = skeleton.lastIndexOf('\n', at) + 1;
        const int level = int(at - lineStart) / 4;
        const qsizetype valueAt = at + standIn.size() - 1;
        written = written && WriteWithPictures(device, skeleton.constData() + from, valueAt - from);
        if (value.headers)
            written = written && WriteTrackHeadersTo(device, *value.table, level);
        else
            written = written && WriteFieldsTo(device, value, options, level);
        from = valueAt + 1;
    }
    return written && WriteWithPictures(device, skeleton.constData() + from, skeleton.size() - from);
}

namespace {

// Every picture key ends so ("imageData", "whiteBoardImageData", ...), and only a stand-in gives
// one a number: a picture is a string, and a quote inside a string is escaped.
constexpr char PictureKeyEnd[] = "mageData\": ";
constexpr qsizetype PictureKeyEndSize = sizeof(PictureKeyEnd) - 1;
constexpr qsizetype PictureKeyCapital = 4;

// Where the next picture key end begins at or after `from`, or -1. Found through its capital D,
// which the text around hardly holds: Qt's search for the whole key, which ends in a space,
// stepped through the indentation nearly a byte at a time.
qsizetype FindPictureKeyEnd(const char* data, qsizetype size, qsizetype from) {
    for (qsizetype at = from + PictureKeyCapital; at + PictureKeyEndSize - PictureKeyCapital <= size; ++at) {
        const void* capital = std::memchr(data + at, 'D', size_t(size - at));
        if (capital == nullptr)
            return -1;
        at = static_cast<const char*>(capital) - data;
        if (at + PictureKeyEndSize - PictureKeyCapital <= size &&
            std::memcmp(data + at - PictureKeyCapital, PictureKeyEnd, PictureKeyEndSize) == 0)
            return at - PictureKeyCapital;
    }
    return -1;
}

} // namespace

bool PLumoJsonConverter::WriteWithPictures(QIODevice& device, const char* data, qsizetype size) const {
    qsizetype from = 0;
    bool written = true;
    if (encodings != nullptr) {
        for (qsizetype at = FindPictureKeyEnd(data, size, 0); at >= 0 && written;
             at = FindPictureKeyEnd(data, size, from)) {
            qsizetype digits = at + PictureKeyEndSize;
            qsizetype end = digits;
            while (end < size && data[end] >= '0' && data[end] <= '9')
                ++end;
            if (end == digits) {
                from = digits;
                continue;
            }
            const int standIn = QByteArray::fromRawData(data + digits, int(end - digits)).toInt();
            const QByteArray picture = encodings->Base64Of(standIn);
            written = device.write(data + from, digits - from) == digits - from && device.putChar('"') &&
                      device.write(picture) == picture.size() && device.putChar('"');
            from = end;
        }
    }
    return written && device.write(data + from, size - from) == size - from;
}

namespace {

std::atomic<bool> straightTrackText{true};

// Room kept for the text of one track while a table's fields are written.
constexpr int MostTrackTextReserve = 1 << 16;

// The text QJsonDocument::toJson gives `object` when it is nested `level` times, without the
// indentation of its first line.
QByteArray NestedJson(const QJsonObject& object, int level) {
    QByteArray text = QJsonDocument(object).toJson();
    text.chop(1);
    if (level == 0)
        return text;
    const QByteArray indent(4 * level, ' ');
    const int lines = int(text.count('\n'));
    QByteArray nested;
    nested.reserve(text.size() + qsizetype(lines) * indent.size());
    qsizetype from = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', from)) {
        nested.append(text.constData() + from, end + 1 - from);
        nested.append(indent);
        from = end + 1;
    }
    nested.append(text.constData() + from, text.size() - from);
    return nested;
}

void AppendIndent(QByteArray& out, int level) {
    out.append(4 * level, ' ');
}

// Appends the memo object WriteMemo makes, as NestedJson writes it: laid out by Qt memo by memo,
// it took about a third of the save of a project full of memos.
void AppendMemoText(QByteArray& out, const PLumoMemoInfo& memo, PictureEncodingQueue* encodings, int level) {
    if (encodings == nullptr) {
        QJsonObject holder;
        PLumoJsonConverter::WriteMemo(holder, memo, nullptr);
        out += NestedJson(holder.value(QStringLiteral("memo")).toObject(), level);
        return;
    }
    // The keys in the order Qt sorts them. The offsets are written negated, as whole numbers
    // (Qt writes the negated zero as 0).
    const int standIn = PLumoJsonConverter::PictureStandIn(memo, *encodings);
    out += "{\n";
    AppendIndent(out, level + 1);
    out += "\"color\": ";
    out += QByteArray::number(memo.color);
    if (standIn >= 0) {
        out += ",\n";
        AppendIndent(out, level + 1);
        out += "\"imageData\": ";
        out += QByteArray::number(standIn);
    }
    out += ",\n";
    AppendIndent(out, level + 1);
    out += "\"offsetX\": ";
    out += QByteArray::number(-qint64(memo.offsetX));
    out += ",\n";
    AppendIndent(out, level + 1);
    out += "\"offsetY\": ";
    out += QByteArray::number(-qint64(memo.offsetY));
    out += '\n';
    AppendIndent(out, level);
    out += '}';
}

} // namespace

void PLumoJsonConverter::SetProjectTrackTextForTesting(bool straight) {
    straightTrackText = straight;
}

bool PLumoJsonConverter::WriteFieldsTo(QIODevice& device, const LaterValue& fields, const WriteOptions& options,
                                       int level) const {
    const PLumoTimeTableInfo& table = *fields.table;
    const QByteArray fieldIndent(4 * (level + 1), ' ');
    const QByteArray keyIndent(4 * (level + 2), ' ');
    const QByteArray trackIndent(4 * (level + 3), ' ');
    QByteArray text;
    text.reserve(MostTrackTextReserve);
    text += "[\n";
    // The project's own tracks are written as text straight from the rows; the exchange file's go
    // through the values its conversions change.
    const bool direct = straightTrackText && options.mode == ProjectMode && options.cellAsField0 == nullptr;
    bool firstField = true;
    bool written = true;
    const QVector<int> fieldIds = FieldsOfMode(options.mode);
    const int rowCount = table.RowCount();
    for (int fieldIndex = fields.firstFieldIndex; fieldIndex < fieldIds.size(); ++fieldIndex) {
        const int fieldId = fieldIds.at(fieldIndex);
        bool firstTrack = true;
        const QVector<PLumoTrackInfo>& tracks = table.Field(fieldId).tracks;
        const int trackCount = tracks.size();
        const FieldLayout layout(fieldId);
        const int writtenFieldId = options.cellAsField0 != nullptr && fieldId == CellFieldId ? ActionFieldId : fieldId;
        const int firstTrackToLook = fieldIndex == fields.firstFieldIndex ? fields.firstTrack : 0;
        for (int track = firstTrackToLook; track < trackCount && written; ++track) {
            // Most tracks of a long table are blank: passed over before any text is laid out.
            if (TrackKnownBlank(tracks.at(track), layout, rowCount, options.walkedBlankRows))
                continue;
            const int standInsBefore = encodings != nullptr ? encodings->StandInCount() : 0;
            // The separators go first, and are taken back when the track writes nothing.
            const qsizetype empty = text.size();
            if (firstTrack) {
                if (!firstField)
                    text += ",\n";
                text += fieldIndent + "{\n" + keyIndent + "\"fieldId\": " + QByteArray::number(writtenFieldId) + ",\n" +
                        keyIndent + "\"tracks\": [\n";
            } else {
                text += ",\n";
            }
            text += trackIndent;
            bool wroteFrames = false;
            if (direct) {
                wroteFrames = AppendProjectTrackText(text, table, fieldId, track, options, level + 3);
            } else {
                const QJsonObject trackObject = WriteFileTrack(table, fieldId, track, options);
                wroteFrames = !trackObject.isEmpty();
                if (wroteFrames)
                    text += NestedJson(trackObject, level + 3);
            }
            if (!wroteFrames) {
                text.resize(empty);
                continue;
            }
            firstField = false;
            firstTrack = false;
            // Only a track that holds a cell memo holds a stand-in to look for.
            written = encodings != nullptr && encodings->StandInCount() > standInsBefore
                          ? WriteWithPictures(device, text.constData(), text.size())
                          : device.write(text) == text.size();
            // Emptied, not freed: the next track's text goes into the same room.
            text.resize(0);
        }
        if (!firstTrack)
            text += "\n" + keyIndent + "]\n" + fieldIndent + "}";
    }
    text += "\n" + QByteArray(4 * level, ' ') + "]";
    return written && device.write(text) == text.size();
}

QVector<int> PLumoJsonConverter::FieldsOfMode(int mode) {
    switch (mode) {
    case XdtsFromActionMode:
        return {ActionFieldId, SoundFieldId, CameraFieldId};
    case XdtsForCellMode:
        return {SoundFieldId, CellFieldId, CameraFieldId};
    default:
        return {0, 1, 2, 3, 4, 5};
    }
}

void PLumoJsonConverter::WriteFreeTexts(QJsonObject& target, const QVector<QPair<QString, QString>>& texts) const {
    QJsonArray array;
    for (const auto& pair : texts) {
        QJsonObject object;
        object.insert(QStringLiteral("key"), pair.first);
        object.insert(QStringLiteral("value"), pair.second);
        array.append(object);
    }
    target.insert(QStringLiteral("free"), array);
}

void PLumoJsonConverter::WriteHeader(QJsonObject& sheet, const PLumoHeaderInfo& header,
                                     const QList<QColor>& fontColors) const {
    QJsonObject object;
    QJsonArray colors;
    for (const QColor& color : fontColors)
        colors.append(QJsonArray{color.red(), color.green(), color.blue()});
    object.insert(QStringLiteral("timeTableFontColors"), colors);
    object.insert(QStringLiteral("cut"), header.cut);
    object.insert(QStringLiteral("scene"), header.scene);
    object.insert(QStringLiteral("episode"), header.episode);
    object.insert(QStringLiteral("showHeadDummy"), header.showHeadDummy);

    const PLumoWorkSlipInfo& slip = header.workSlip;
    QJsonArray works;
    for (const WorkSlipProcessTable& work : slip.works) {
        QJsonArray rows;
        for (const WorkSlipRow& row : work.tracks) {
            QJsonObject rowObject;
            rowObject.insert(QStringLiteral("numberOfSheets"), row.numberOfSheets);
            rowObject.insert(QStringLiteral("artist"), row.artist);
            rows.append(rowObject);
        }
        QJsonObject workObject;
        workObject.insert(QStringLiteral("tracks"), rows);
        workObject.insert(QStringLiteral("enable"), work.enable);
        works.append(workObject);
    }
    QJsonArray processes;
    for (const WorkSlipSignOff& signOff : slip.processes) {
        QJsonObject process;
        process.insert(QStringLiteral("director"), signOff.director);
        process.insert(QStringLiteral("chief"), signOff.chief);
        process.insert(QStringLiteral("assistant"), signOff.assistant);
        process.insert(QStringLiteral("free"), signOff.free);
        process.insert(QStringLiteral("freeRole"), signOff.freeRole);
        processes.append(process);
    }
    QJsonObject slipObject;
    slipObject.insert(QStringLiteral("works"), works);
    slipObject.insert(QStringLiteral("processes"), processes);
    slipObject.insert(QStringLiteral("memo"), slip.memo);
    object.insert(QStringLiteral("workSlip"), slipObject);

    if (!header.compositeSlipMemo.layers.isEmpty())
        WriteMemoPicture(object, QStringLiteral("compositeSlipImageData"), header.compositeSlipMemo, encodings.get());
    sheet.insert(QStringLiteral("header"), object);
}

void PLumoJsonConverter::WriteTimeTables(QJsonObject& sheet, const TimeSheetRecord& record, const WriteOptions& options,
                                         QVector<LaterValue>* later) const {
    const QVector<QSharedPointer<PLumoTimeTableInfo>> tables = record.TimeTables();
    if (tables.isEmpty())
        return;
    QJsonArray array;
    for (const QSharedPointer<PLumoTimeTableInfo>& table : tables) {
        LaterValue fields;
        fields.table = table.data();
        const bool writesFields = options.fieldsLater && FirstTrackWithFrames(std::as_const(*table), options, fields);
        array.append(WriteTimeTable(std::as_const(*table), options, writesFields));
        if (later == nullptr)
            continue;
        // The table's keys come in sorted order: "fields" before "timeTableHeaders".
        if (writesFields)
            later->append(fields);
        if (options.headersLater)
            later->append(LaterValue{table.data(), true, 0, 0});
    }
    sheet.insert(QStringLiteral("timeTables"), array);
}

QJsonObject PLumoJsonConverter::WriteTimeTable(const PLumoTimeTableInfo& table, const WriteOptions& options) const {
    return WriteTimeTable(table, options, options.fieldsLater && TableWritesFields(table, options));
}

QJsonObject PLumoJsonConverter::WriteTimeTable(const PLumoTimeTableInfo& table, const WriteOptions& options,
                                               bool writesFields) const {
    QJsonObject object;
    object.insert(QStringLiteral("name"), table.name);
    if (options.mode == ProjectMode) {
        object.insert(QStringLiteral("color"), table.colorId);
        object.insert(QStringLiteral("operatorName"), table.operatorName);
        object.insert(QStringLiteral("direction"), table.direction);
    }
    object.insert(QStringLiteral("duration"), table.seconds * 24 + table.extraFrames);
    // spelling is stored in project and XDTS files
    object.insert(QStringLiteral("headDummykomas"), table.HeadDummyKomas());
    object.insert(QStringLiteral("footDummykomas"), table.FootDummyKomas());
    if (options.headersLater)
        object.insert(QStringLiteral("timeTableHeaders"), 0);
    else
        WriteTrackHeaders(object, table, options.mode);
    if (options.mode == ProjectMode) {
        WriteMemoPicture(object, QStringLiteral("whiteBoardImageData"), table.whiteBoard, encodings.get());
        WriteMemoPicture(object, QStringLiteral("headerMemoImageData"), table.headerMemo, encodings.get());
        WriteBooks(object, table);
    }
    if (!options.fieldsLater)
        WriteFields(object, table, options);
    else if (writesFields)
        object.insert(QStringLiteral("fields"), 0);
    return object;
}

void PLumoJsonConverter::WriteTrackHeaders(QJsonObject& target, const PLumoTimeTableInfo& table, int mode) const {
    QJsonArray headers;
    for (int fieldId : FieldsOfMode(mode)) {
        QJsonArray names;
        const int trackCount = table.TrackCount(fieldId);
        for (int track = 0; track < trackCount; ++track) {
            // The exchange format names SOUND and CAMERA tracks by number.
            if (mode != ProjectMode && fieldId == SoundFieldId)
                names.append(QStringLiteral("S") + QString::number(track + 1));
            else if (mode != ProjectMode && fieldId == CameraFieldId)
                names.append(QStringLiteral("CAM") + QString::number(track + 1));
            else
                names.append(table.TrackName(fieldId, track));
        }
        QJsonObject header;
        header.insert(QStringLiteral("fieldId"), fieldId);
        header.insert(QStringLiteral("names"), names);
        headers.append(header);
    }
    target.insert(QStringLiteral("timeTableHeaders"), headers);
}

namespace {

// The most bytes WritePlainJsonString writes for `text`.
qsizetype PlainJsonStringRoom(const QString& text) {
    return 2 + 3 * qsizetype(text.size());
}

// Writes `text` at `cursor` as QJsonDocument::toJson writes a string, quotes included, and moves
// the cursor past it; the room ahead holds PlainJsonStringRoom(text) bytes. False, and nothing
// written, for a text holding a control character or a surrogate, whose spelling Qt alone decides.
bool WritePlainJsonString(char*& cursor, const QString& text) {
    const int size = text.size();
    const ushort* chars = reinterpret_cast<const ushort*>(text.constData());
    for (int i = 0; i < size; ++i) {
        if (chars[i] < 0x20 || (chars[i] >= 0xd800 && chars[i] < 0xe000))
            return false;
    }
    char* out = cursor;
    *out++ = '"';
    for (int i = 0; i < size; ++i) {
        const ushort u = chars[i];
        if (u < 0x80) {
            if (u == '"' || u == '\\')
                *out++ = '\\';
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    *out++ = '"';
    cursor = out;
    return true;
}

// Appends `text` as QJsonDocument::toJson writes a string, quotes included.
void AppendJsonString(QByteArray& out, const QString& text) {
    const qsizetype start = out.size();
    out.resize(start + PlainJsonStringRoom(text));
    char* cursor = out.data() + start;
    if (WritePlainJsonString(cursor, text)) {
        out.resize(cursor - out.constData());
        return;
    }
    out.resize(start);
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    out.append(json.constData() + 1, json.size() - 2);
}

// Copies `size` bytes to `cursor` and moves it past them.
void Put(char*& cursor, const char* data, qsizetype size) {
    std::memcpy(cursor, data, size_t(size));
    cursor += size;
}

template <qsizetype Size>
void Put(char*& cursor, const char (&literal)[Size]) {
    Put(cursor, literal, Size - 1);
}

void PutIndent(char*& cursor, int level) {
    std::memset(cursor, ' ', size_t(4 * level));
    cursor += 4 * level;
}

} // namespace

bool PLumoJsonConverter::WriteTrackHeadersTo(QIODevice& device, const PLumoTimeTableInfo& table, int level) const {
    // Hundreds of short names a table: laid out through a cursor into room made for them all at
    // once, the few a plain copy cannot spell through Qt.
    const QVector<int> fieldIds = FieldsOfMode(ProjectMode);
    // A field's keys, brackets and separators, at most, beside their indentation.
    constexpr qsizetype FieldRoom = 64;
    qsizetype room = 4 * qsizetype(level) + 4;
    for (int fieldId : fieldIds) {
        room += FieldRoom + 4 * (2 * qsizetype(level + 1) + 3 * qsizetype(level + 2));
        for (const PLumoTrackInfo& track : table.Field(fieldId).tracks)
            room += 2 + 4 * qsizetype(level + 3) + PlainJsonStringRoom(track.name);
    }
    QByteArray text(int(room), Qt::Uninitialized);
    char* cursor = text.data();
    Put(cursor, "[\n");
    for (int fieldIndex = 0; fieldIndex < fieldIds.size(); ++fieldIndex) {
        const int fieldId = fieldIds.at(fieldIndex);
        if (fieldIndex > 0)
            Put(cursor, ",\n");
        PutIndent(cursor, level + 1);
        Put(cursor, "{\n");
        PutIndent(cursor, level + 2);
        Put(cursor, "\"fieldId\": ");
        const QByteArray id = QByteArray::number(fieldId);
        Put(cursor, id.constData(), id.size());
        Put(cursor, ",\n");
        PutIndent(cursor, level + 2);
        Put(cursor, "\"names\": [\n");
        const QVector<PLumoTrackInfo>& tracks = table.Field(fieldId).tracks;
        const int trackCount = tracks.size();
        for (int track = 0; track < trackCount; ++track) {
            if (track > 0)
                Put(cursor, ",\n");
            PutIndent(cursor, level + 3);
            const QString& name = tracks.at(track).name;
            if (WritePlainJsonString(cursor, name))
                continue;
            // Qt's spelling is longer than the room counted for the name: the rest moves up.
            const qsizetype at = cursor - text.constData();
            const qsizetype rest = text.size() - at - PlainJsonStringRoom(name);
            text.resize(int(at));
            AppendJsonString(text, name);
            const qsizetype end = text.size();
            text.resize(int(end + rest));
            cursor = text.data() + end;
        }
        if (trackCount > 0)
            *cursor++ = '\n';
        PutIndent(cursor, level + 2);
        Put(cursor, "]\n");
        PutIndent(cursor, level + 1);
        *cursor++ = '}';
    }
    *cursor++ = '\n';
    PutIndent(cursor, level);
    *cursor++ = ']';
    const qsizetype size = cursor - text.constData();
    Q_ASSERT(size <= text.size());
    return device.write(text.constData(), size) == size;
}

void PLumoJsonConverter::WriteBooks(QJsonObject& target, const PLumoTimeTableInfo& table) const {
    QJsonArray books;
    for (int fieldId = 0; fieldId < FieldCount; ++fieldId) {
        QJsonArray tracks;
        const PLumoFieldInfo& fieldInfo = table.Field(fieldId);
        const int trackCount = fieldInfo.TrackCount();
        // The index one past the last track holds the field's spare book texts. Read in place: a
        // table has hundreds of tracks, nearly all without books.
        for (int track = 0; track <= trackCount; ++track) {
            const QStringList& texts = fieldInfo.BookTexts(track);
            if (texts.isEmpty())
                continue;
            QJsonObject trackObject;
            trackObject.insert(QStringLiteral("texts"), QJsonArray::fromStringList(texts));
            trackObject.insert(QStringLiteral("trackNo"), track);
            tracks.append(trackObject);
        }
        if (tracks.isEmpty())
            continue;
        QJsonObject field;
        field.insert(QStringLiteral("tracks"), tracks);
        field.insert(QStringLiteral("fieldId"), fieldId);
        books.append(field);
    }
    if (!books.isEmpty())
        target.insert(QStringLiteral("books"), books);
}

void PLumoJsonConverter::WriteFields(QJsonObject& target, const PLumoTimeTableInfo& table,
                                     const WriteOptions& options) const {
    QJsonArray fields;
    for (int fieldId : FieldsOfMode(options.mode)) {
        const QJsonObject field = WriteField(table, fieldId, options);
        if (!field.isEmpty())
            fields.append(field);
    }
    if (!fields.isEmpty())
        target.insert(QStringLiteral("fields"), fields);
}

QJsonObject PLumoJsonConverter::WriteField(const PLumoTimeTableInfo& table, int fieldId,
                                           const WriteOptions& options) const {
    QJsonArray tracks;
    const int trackCount = table.TrackCount(fieldId);
    for (int track = 0; track < trackCount; ++track) {
        const QJsonObject trackObject = WriteTrack(table, fieldId, track, options);
        if (!trackObject.isEmpty())
            tracks.append(trackObject);
    }
    QJsonObject field;
    if (!tracks.isEmpty()) {
        field.insert(QStringLiteral("tracks"), tracks);
        field.insert(QStringLiteral("fieldId"), fieldId);
    }
    return field;
}

QJsonObject PLumoJsonConverter::WriteTrack(const PLumoTimeTableInfo& table, int fieldId, int track,
                                           const WriteOptions& options) const {
    QJsonArray frames;
    VisitTrackFrames(table, fieldId, track, options, [&frames](QJsonObject&& frame) {
        frames.append(std::move(frame));
        return true;
    });
    QJsonObject object;
    if (!frames.isEmpty()) {
        object.insert(QStringLiteral("frames"), frames);
        object.insert(QStringLiteral("trackNo"), track);
    }
    return object;
}

bool PLumoJsonConverter::TrackWritesFrames(const PLumoTimeTableInfo& table, int fieldId, int track,
                                           const WriteOptions& options) const {
    return !VisitTrackFrames(table, fieldId, track, options, [](QJsonObject&&) { return false; });
}

bool PLumoJsonConverter::TableWritesFields(const PLumoTimeTableInfo& table, const WriteOptions& options) const {
    LaterValue fields;
    return FirstTrackWithFrames(table, options, fields);
}

bool PLumoJsonConverter::FirstTrackWithFrames(const PLumoTimeTableInfo& table, const WriteOptions& options,
                                              LaterValue& fields) const {
    const QVector<int> fieldIds = FieldsOfMode(options.mode);
    const int rowCount = table.RowCount();
    for (int fieldIndex = 0; fieldIndex < fieldIds.size(); ++fieldIndex) {
        const QVector<PLumoTrackInfo>& tracks = table.Field(fieldIds.at(fieldIndex)).tracks;
        const FieldLayout layout(fieldIds.at(fieldIndex));
        for (int track = 0; track < tracks.size(); ++track) {
            if (TrackKnownBlank(tracks.at(track), layout, rowCount, options.walkedBlankRows))
                continue;
            if (TrackWritesFrames(table, fieldIds.at(fieldIndex), track, options)) {
                fields.firstFieldIndex = fieldIndex;
                fields.firstTrack = track;
                return true;
            }
        }
    }
    return false;
}

bool PLumoJsonConverter::VisitTrackFrames(const PLumoTimeTableInfo& table, int fieldId, int track,
                                          const WriteOptions& options,
                                          const std::function<bool(QJsonObject&&)>& visit) const {
    return VisitTrackRows(table, fieldId, track, options, [&](const RowToWrite& row) {
        QJsonObject frame = WriteFrame(table, fieldId, row, options);
        return frame.isEmpty() || visit(std::move(frame));
    });
}

bool PLumoJsonConverter::VisitTrackRows(const PLumoTimeTableInfo& table, int fieldId, int track,
                                        const WriteOptions& options,
                                        const std::function<bool(const RowToWrite&)>& visit) const {
    // Looked up once: a sheet has thousands of rows, nearly all of them empty.
    const PLumoTrackInfo& trackInfo = table.Field(fieldId).tracks.at(track);
    const int cellReplaceFrame = trackInfo.cellReplaceFrame;
    // The rows the table really holds, so a count stored apart from its rows is never overrun.
    const int rowCount = table.RowCount();
    const FieldLayout layout(fieldId);
    for (int inlineIndex = 0; inlineIndex < layout.inlineCount; ++inlineIndex) {
        const PLumoKomaRows& komas = trackInfo.inlines.at(inlineIndex).komas;
        const int entryCount = layout.entryCounts.at(size_t(inlineIndex));
        // The tracks of a long, nearly empty table are passed over without a look at their chunks.
        if (InlineKnownBlank(komas, entryCount, rowCount, cellReplaceFrame, options.walkedBlankRows))
            continue;
        // Blank chunks of a table share one storage, and so do blank groups of them: once one is
        // seen to be blank, the others are passed over whole. A long, nearly empty table is
        // otherwise walked row by row.
        const PLumoKomaInfo* blankChunk = nullptr;
        const PLumoKomaRows::Chunk* blankGroup = nullptr;
        bool handedOn = false;
        constexpr int GroupRows = PLumoKomaRows::GroupChunks * PLumoKomaRows::ChunkRows;
        const QVector<PLumoKomaRows::Group>& groups = komas.Groups();
        for (int g = 0; g < groups.size(); ++g) {
            const PLumoKomaRows::Group& group = groups.at(g);
            const int groupFirst = g * GroupRows;
            const int groupEnd = std::min(rowCount, groupFirst + GroupRows);
            const bool groupHoldsReplaceFrame = cellReplaceFrame >= groupFirst && cellReplaceFrame < groupEnd;
            if (blankGroup != nullptr && group.constData() == blankGroup && !groupHoldsReplaceFrame)
                continue;
            bool groupBlank = true;
            for (int k = 0; k < group.size(); ++k) {
                const QVector<PLumoKomaInfo>& chunk = group.at(k);
                const int first = groupFirst + k * PLumoKomaRows::ChunkRows;
                const int end = std::min(rowCount, first + int(chunk.size()));
                const bool holdsReplaceFrame = cellReplaceFrame >= first && cellReplaceFrame < end;
                if (blankChunk != nullptr && chunk.constData() == blankChunk && !holdsReplaceFrame)
                    continue;
                bool blank = true;
                for (int row = first; row < end; ++row) {
                    const PLumoKomaInfo& koma = chunk.at(row - first);
                    if (row != cellReplaceFrame && IsBlankRow(koma, entryCount))
                        continue;
                    blank = false;
                    handedOn = true;
                    if (!visit(RowToWrite{koma, inlineIndex, entryCount, row, cellReplaceFrame}))
                        return false;
                }
                groupBlank = groupBlank && blank;
                if (blank && !holdsReplaceFrame && end - first == chunk.size())
                    blankChunk = chunk.constData();
            }
            if (groupBlank && !groupHoldsReplaceFrame && groupEnd - groupFirst == GroupRows)
                blankGroup = group.constData();
        }
        // The other tracks of its storage are passed over at a glance.
        if (!handedOn && options.walkedBlankRows != nullptr)
            options.walkedBlankRows->Add(komas, std::min(rowCount, komas.size()), entryCount);
    }
    return true;
}

PLumoJsonConverter::EntryMarks PLumoJsonConverter::MarksOfEntry(const RowToWrite& row, int entry,
                                                                const WriteOptions& options) {
    EntryMarks marks;
    if (options.mode != ProjectMode || entry != 0)
        return marks;
    const LumoCellEntry& first = row.koma.Entry(0);
    marks.attention = first.attention;
    marks.cellReplace = row.row == row.cellReplaceFrame && row.inlineIndex == 0;
    marks.memo = &first.memo;
    return marks;
}

QJsonObject PLumoJsonConverter::WriteFrame(const PLumoTimeTableInfo& table, int fieldId, const RowToWrite& row,
                                           const WriteOptions& options) const {
    QJsonArray data;
    for (int entry = 0; entry < row.entryCount; ++entry) {
        const EntryMarks marks = MarksOfEntry(row, entry, options);
        const LumoCellEntry& cell = row.koma.Entry(entry);
        // Most rows of a sheet are empty: skip them before gathering all their values.
        if (!HasEntryContent(cell.values[0], marks.attention, marks.cellReplace, marks.memo, options))
            continue;

        static_assert(MaxEntryValues == LumoCellEntry::ValueCount);
        QStringList values;
        values.reserve(MaxEntryValues);
        for (const QString& value : cell.values)
            values << value;

        QJsonObject object;
        WriteEntry(object, fieldId, values, cell.id, cell.fontColorId, marks.attention, marks.cellReplace, marks.memo,
                   options);
        if (!object.isEmpty())
            data.append(object);
    }
    QJsonObject frame;
    if (!data.isEmpty()) {
        // A copy of a finished object whose values are replaced: cheaper than inserting its keys anew
        // for each of the sheet's many frames.
        static const QJsonObject shape{{QLatin1String("data"), QJsonArray()}, {QLatin1String("frame"), 0}};
        frame = shape;
        frame[QLatin1String("data")] = data;
        frame[QLatin1String("frame")] = row.row - table.HeadDummyKomas();
    }
    return frame;
}

bool PLumoJsonConverter::HasEntryContent(const QString& first, bool attention, bool cellReplace,
                                         const PLumoMemoInfo* memo, const WriteOptions& options) {
    const bool hasMemo = memo != nullptr && !memo->layers.isEmpty();
    const bool noValue = first.isEmpty() || (options.notApplyNullCellToClip && IsTickSymbol(first));
    return !noValue || attention || cellReplace || hasMemo;
}

void PLumoJsonConverter::WriteEntry(QJsonObject& target, int fieldId, const QStringList& values, int id,
                                    int fontColorId, bool attention, bool cellReplace, const PLumoMemoInfo* memo,
                                    const WriteOptions& options) const {
    if (!HasEntryContent(values.first(), attention, cellReplace, memo, options))
        return;
    const bool hasMemo = memo != nullptr && !memo->layers.isEmpty();
    WriteEntryValues(target, fieldId, id, values, fontColorId, options.mode, options.notSaveCameraCoord);
    if (hasMemo)
        WriteMemo(target, *memo, encodings.get());
    if (attention)
        target.insert(QStringLiteral("attention"), true);
    if (cellReplace)
        target.insert(QStringLiteral("cellReplace"), true);
}

bool PLumoJsonConverter::AppendProjectTrackText(QByteArray& out, const PLumoTimeTableInfo& table, int fieldId,
                                                int track, const WriteOptions& options, int level) const {
    const qsizetype start = out.size();
    out += "{\n";
    AppendIndent(out, level + 1);
    out += "\"frames\": [\n";
    bool anyFrame = false;
    VisitTrackRows(table, fieldId, track, options, [&](const RowToWrite& row) {
        const qsizetype frameStart = out.size();
        if (anyFrame)
            out += ",\n";
        AppendIndent(out, level + 2);
        out += "{\n";
        AppendIndent(out, level + 3);
        out += "\"data\": [\n";
        bool anyEntry = false;
        // As WriteFrame writes the row's entries.
        for (int entry = 0; entry < row.entryCount; ++entry) {
            const EntryMarks marks = MarksOfEntry(row, entry, options);
            const LumoCellEntry& cell = row.koma.Entry(entry);
            if (!HasEntryContent(cell.values[0], marks.attention, marks.cellReplace, marks.memo, options))
                continue;
            const qsizetype entryStart = out.size();
            if (anyEntry)
                out += ",\n";
            if (AppendProjectEntryText(out, fieldId, cell, marks, options, level + 4))
                anyEntry = true;
            else
                out.resize(entryStart);
        }
        if (!anyEntry) {
            out.resize(frameStart);
            return true;
        }
        out += '\n';
        AppendIndent(out, level + 3);
        out += "],\n";
        AppendIndent(out, level + 3);
        out += "\"frame\": ";
        out += QByteArray::number(row.row - table.HeadDummyKomas());
        out += '\n';
        AppendIndent(out, level + 2);
        out += '}';
        anyFrame = true;
        return true;
    });
    if (!anyFrame) {
        out.resize(start);
        return false;
    }
    out += '\n';
    AppendIndent(out, level + 1);
    out += "],\n";
    AppendIndent(out, level + 1);
    out += "\"trackNo\": ";
    out += QByteArray::number(track);
    out += '\n';
    AppendIndent(out, level);
    out += '}';
    return true;
}

bool PLumoJsonConverter::AppendProjectEntryText(QByteArray& out, int fieldId, const LumoCellEntry& cell,
                                                const EntryMarks& marks, const WriteOptions& options, int level) const {
    // The keys WriteEntry and WriteEntryValues give the entry, in the order the toolkit sorts them.
    const QString& first = cell.values[0];
    const PLumoMemoInfo* memo = marks.memo;
    const bool attention = marks.attention;
    const bool cellReplace = marks.cellReplace;
    const bool hasMemo = memo != nullptr && !memo->layers.isEmpty();
    const bool repeatMark = IsRepeatEditMark(fieldId, cell.id, first);
    const bool writesId = !repeatMark;
    const bool writesValues = !repeatMark && !first.isEmpty();
    if (!writesId && !hasMemo && !attention && !cellReplace)
        return false;
    AppendIndent(out, level);
    out += "{\n";
    bool anyKey = false;
    const auto key = [&](const char* name) {
        if (anyKey)
            out += ",\n";
        anyKey = true;
        AppendIndent(out, level + 1);
        out += '"';
        out += name;
        out += "\": ";
    };
    if (attention) {
        key("attention");
        out += "true";
    }
    if (cellReplace) {
        key("cellReplace");
        out += "true";
    }
    if (writesValues) {
        key("fontColorId");
        out += QByteArray::number(cell.fontColorId);
    }
    if (writesId) {
        key("id");
        out += QByteArray::number(cell.id);
    }
    if (hasMemo) {
        key("memo");
        AppendMemoText(out, *memo, encodings.get(), level + 1);
    }
    if (writesValues) {
        key("values");
        out += "[\n";
        const bool firstOnly = fieldId == CameraFieldId && options.notSaveCameraCoord;
        for (int i = 0; i < LumoCellEntry::ValueCount; ++i) {
            const QString& value = cell.values[size_t(i)];
            if (value.isEmpty() || (firstOnly && i > 0))
                break;
            if (i > 0)
                out += ",\n";
            AppendIndent(out, level + 2);
            AppendJsonString(out, value);
        }
        out += '\n';
        AppendIndent(out, level + 1);
        out += ']';
    }
    out += '\n';
    AppendIndent(out, level);
    out += '}';
    return true;
}

} // namespace vask
