/*
 * Checks the writer and the reader of SXF files and the step that puts a read field into a
 * document. One file written by hand is the anchor: the writer has to reproduce it byte for byte,
 * the reader has to understand it, and damaged variants are made from it by cutting or patching at
 * fixed offsets. Other tests build a document with Table, fill cells through SetValue, write it,
 * and then look at single bytes or read it back into an SxfField. ApplySxfField carries such a
 * field into a second document. The locale codec is the one global changed, and its test restores
 * it.
 */
#include "common/test_main.h"
#include "formats/sxf_file.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QTextCodec>

using namespace vask;

namespace {

// A whole ACTION file written by hand from the layout: 2 frames, 1 track "A" whose cells are the
// text 12 and a first tick.
QByteArray HandMadeFile() {
    // clang-format off
    const char* const hex =
        "57425343" "0100" "0007"                                    //   0 magic, version words
        "ff01" "00000054"                                           //   8 header chunk, 84 bytes
        "0007" "00000002" "00000001" "0018"                         //  14 N = 7, F = 2, T = 1, 24
        "00000001" "00000000" "00000001" "00000000" "00000000" "00000000"
        "0008" "0006" "0090" "0006" "0001" "0004" "0008" "0002" "0010" "0000"
        "00000001" "00000001" "00000001" "00000001" "00000001" "00000001" "00000001"
        "ff02" "00000006" "0000" "00000000"                         //  98
        "ff03" "00000023"                                           // 110 ACTION tracks, 35 bytes
        "0000001f" "0001" "41" "00000001" "0000000a"                // 116 record of 31 bytes, "A"
        "0001" "3132000000000000"                                   // 131 text 12
        "0002" "0000000000000000"                                   // 141 tick 1
        "ff04" "00000023"                                           // 151 CELL tracks
        "0000001f" "0001" "41" "00000001" "0000000a"
        "0000" "0000000000000000"
        "0000" "0000000000000000"
        "ff05" "00000010" "00000006" "000000000000000000000000"     // 192
        "ff06" "00000002" "0000"                                    // 214
        "ff07" "00000008" "0000000000000000";                       // 222, ends at 236
    // clang-format on
    return QByteArray::fromHex(hex);
}

// Works on a copy and overwrites as many bytes as the hex text yields. The size stays the same
// while the patch lies inside the file, so later offsets remain valid: a patch of "00000003" at 16
// changes bytes 16 to 19 and leaves T at 20.
QByteArray Patched(QByteArray bytes, int offset, const char* hex) {
    const QByteArray replacement = QByteArray::fromHex(hex);
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
}

// Reads four bytes, highest first: 00 00 00 54 at offset 10 gives 84. The caller has to keep
// offset + 3 inside the array.
qint32 Int32At(const QByteArray& bytes, int offset) {
    qint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        // A plain char may be signed. Without the quint8 cast a byte such as 0x90 would widen to a
        // negative number, and its sign bits would overwrite the bytes already gathered.
        value = (value << 8) | quint8(bytes.at(offset + i));
    }
    return value;
}

// The result is signed, so the tag bytes FF 03 come back as -253 and not as 65283. Comparisons
// with a tag therefore use qint16(0xFF03); a bare 0xFF03 would not match.
int Int16At(const QByteArray& bytes, int offset) {
    return qint16((quint8(bytes.at(offset)) << 8) | quint8(bytes.at(offset + 1)));
}

// A document whose current time table has the given tracks in the field and length in frames.
LumoDocument Table(int fieldId, int trackCount, int frames) {
    LumoDocument table(100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap);
    table.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, true);
    // The calls below name no table, so the new one has to be the current one first.
    table.SetCurrentTimeTableIndex(0);
    // The length is split into whole seconds and a rest: at 24 frames a second, 30 becomes 1
    // second and 6 frames, 48 becomes 2 and 0.
    table.SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
    // A new table brings its own number of tracks. At most one of the two loops runs: the first
    // takes tracks off the end, the second appends there, so the tracks that stay keep their
    // index. Each loop ends only because its call changes TrackCount.
    while (table.TrackCount(fieldId) > trackCount) {
        table.RemoveTrack(fieldId, table.TrackCount(fieldId) - 1, false, true);
    }
    while (table.TrackCount(fieldId) < trackCount) {
        table.InsertTrack(fieldId, table.TrackCount(fieldId), false, true);
    }
    return table;
}

// Frame 0 is the first frame after the head rows: with 24 of them, frame 5 is row 29. This helper
// writes to inline 0; a test that needs another inline calls SetCellValue itself.
void SetValue(LumoDocument& table, int fieldId, int track, int frame, const QString& value) {
    table.SetCellValue(fieldId, track, 0, table.HeadDummyKomas(0) + frame, 0, 0, value, 0, 0);
}

QString ValueAt(const LumoDocument& table, int fieldId, int track, int frame) {
    return table.CellValue(fieldId, track, 0, table.HeadDummyKomas(0) + frame, 0, 0);
}

// A field that no read of the hand-made file yields. If a refused read had already stored part of
// its result, the difference would show.
SxfField Sentinel() {
    SxfField field;
    field.frameCount = 99;
    field.tracks = {SxfTrack{QStringLiteral("untouched"), {QStringLiteral("x")}}};
    return field;
}

} // namespace

// Qt Test calls the private slots in the order of declaration. A slot ending in _data is no test:
// it fills a table, and the test of the same name runs once for each row.
class TestSxfFile : public QObject {
    Q_OBJECT

private slots:
    void handMadeFileIsWhatTheWriterWrites();
    void handMadeFileReads();
    void actionExampleLayout();
    void cellExampleLayout();
    void cellCodes_data();
    void cellCodes();
    void japaneseRoundTrip_data();
    void japaneseRoundTrip();
    void textCodeIgnoresLocale();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void onlyCompleteChunksAreAccepted();
    void negativeCountsReadAsNone();
    void applySetsTracksAndLength_data();
    void applySetsTracksAndLength();
    void applyKeepsOtherInlines();
};

// Only ACTION is filled, yet the expected file also has a CELL chunk with the same track name and
// two empty cells, so the writer has to emit both. "A" is the name a new first track already has.
// Comparing hex text keeps a mismatch readable.
void TestSxfFile::handMadeFileIsWhatTheWriterWrites() {
    LumoDocument table = Table(ActionFieldId, 1, 2);
    SetValue(table, ActionFieldId, 0, 0, QStringLiteral("12"));
    SetValue(table, ActionFieldId, 0, 1, Tick1Token);
    QCOMPARE(WriteSxfFile(table, ActionFieldId).toHex(), HandMadeFile().toHex());
}

void TestSxfFile::handMadeFileReads() {
    SxfField field;
    QVERIFY(ReadSxfFile(HandMadeFile(), ActionFieldId, field));
    QCOMPARE(field.frameCount, 2);
    QCOMPARE(field.tracks.size(), 1);
    QCOMPARE(field.tracks.at(0).name, QStringLiteral("A"));
    QCOMPARE(field.tracks.at(0).values, QStringList({QStringLiteral("12"), Tick1Token}));

    // The field id picks the chunk, here 0xFF04. This read has to replace what the first one left
    // in field; if it appended, track 0 would still hold "12" and the tick.
    QVERIFY(ReadSxfFile(HandMadeFile(), CellFieldId, field));
    QCOMPARE(field.tracks.at(0).values, QStringList({SpaceToken, SpaceToken}));
}

void TestSxfFile::actionExampleLayout() {
    LumoDocument table = Table(ActionFieldId, 3, 48);
    // The first and the last cell of the field are filled, so a wrong record or cell size shows at
    // the far end.
    SetValue(table, ActionFieldId, 0, 0, QStringLiteral("1"));
    SetValue(table, ActionFieldId, 2, 47, QStringLiteral("9"));
    const QByteArray bytes = WriteSxfFile(table, ActionFieldId);

    QCOMPARE(bytes.left(4), QByteArray("WBSC"));
    QCOMPARE(Int32At(bytes, 16), 48); // F
    QCOMPARE(Int32At(bytes, 20), 3);  // T
    QCOMPARE(Int16At(bytes, 110), qint16(0xFF03));
    const int record = 110 + 6;
    // A record's length leaves out its own four bytes. It counts 10 bytes for each frame, 10 for
    // the name length and the two words after the name (2 + 4 + 4), and 1 for the name "A".
    QCOMPARE(Int32At(bytes, record), 491); // 10 x 48 + 10 + 1
    // With its length in front a record takes 495 bytes, so three take 1485 and the CELL chunk
    // starts at 110 + 6 + 1485 = 1601.
    QCOMPARE(Int32At(bytes, 112), 3 * (4 + 491));
    const int cellChunk = 110 + 6 + 3 * 495;
    QCOMPARE(Int16At(bytes, cellChunk), qint16(0xFF04));
    // After the CELL chunk come 0xFF05 with a head of 6 bytes, 4 more and 6 for each frame (298),
    // 0xFF06 with 8 and 0xFF07 with 14. The file has 3412 bytes.
    QCOMPARE(bytes.size(), cellChunk + 6 + 3 * 495 + 6 + 6 * 48 + 4 + 8 + 14);

    SxfField action;
    QVERIFY(ReadSxfFile(bytes, ActionFieldId, action));
    QCOMPARE(action.tracks.size(), 3);
    QCOMPARE(action.tracks.at(0).values.at(0), QStringLiteral("1"));
    QCOMPARE(action.tracks.at(2).values.at(47), QStringLiteral("9"));
    SxfField cell;
    QVERIFY(ReadSxfFile(bytes, CellFieldId, cell));
    QCOMPARE(cell.tracks.size(), 3);
    // The field that was not asked for is still written, with the same track count and names but
    // with empty cells.
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(cell.tracks.at(t).name, action.tracks.at(t).name);
        QCOMPARE(cell.tracks.at(t).values, QStringList(QVector<QString>(48, SpaceToken).toList()));
    }
}

// The reverse of the ACTION case: CELL is written, so the ACTION chunk is the one with empty
// cells. The value sits in the last track and last frame, and "B" is the name a new second track
// has.
void TestSxfFile::cellExampleLayout() {
    LumoDocument table = Table(CellFieldId, 2, 5);
    SetValue(table, CellFieldId, 1, 4, QStringLiteral("7"));
    const QByteArray bytes = WriteSxfFile(table, CellFieldId);
    SxfField action;
    QVERIFY(ReadSxfFile(bytes, ActionFieldId, action));
    QCOMPARE(action.tracks.at(1).values.at(4), SpaceToken);
    SxfField cell;
    QVERIFY(ReadSxfFile(bytes, CellFieldId, cell));
    QCOMPARE(cell.tracks.at(1).name, QStringLiteral("B"));
    QCOMPARE(cell.tracks.at(1).values.at(4), QStringLiteral("7"));
}

// A cell is 10 bytes: a code of 2 and a text of 8. Code 1 means the text counts; with 0, 2, 4 and
// 8 the text is all zeros and the code says everything. Writing cuts to 8 bytes and reading to 5
// characters, so "123456789" is stored as "12345678" and comes back as "12345".
void TestSxfFile::cellCodes_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("readBack");
    const QByteArray zeros(8, '\0');
    QTest::newRow("empty") << SpaceToken << 0 << zeros << SpaceToken;
    // In the file a hyphen cannot be told from an empty cell, so a round trip test must not
    // contain one.
    QTest::newRow("hyphen is written as empty") << HyphenToken << 0 << zeros << SpaceToken;
    QTest::newRow("tick 1") << Tick1Token << 2 << zeros << Tick1Token;
    QTest::newRow("tick 2") << Tick2Token << 4 << zeros << Tick2Token;
    QTest::newRow("null cell") << NullCellToken << 8 << zeros << NullCellToken;
    // The mark has no code of its own. It goes through the same two cuts as typed text and comes
    // back as an ordinary value, no longer as the token.
    QTest::newRow("repeat mark is text") << RepeatEditingToken << 1 << QByteArray("SYMBOL_R") << "SYMBO";
    // The size 8 is passed because a QByteArray made from a bare literal ends at its first zero
    // byte.
    QTest::newRow("six digits: 6 bytes, 5 read") << "123456" << 1 << QByteArray("123456\0\0", 8) << "12345";
    QTest::newRow("nine digits cut to 8 bytes") << "123456789" << 1 << QByteArray("12345678") << "12345";
    // The digit is written as \x31 because a hex escape takes all hex digits that follow it:
    // "\xa01" would be read as a single escape.
    QTest::newRow("kana: 2 bytes each") << "あ1" << 1 << QByteArray("\x82\xa0\x31\0\0\0\0\0", 8) << "あ1";
    // Four kana fill the 8 bytes, and the digit would be the ninth, so it is dropped. All four
    // come back, which shows that the limit for reading counts characters and not bytes.
    QTest::newRow("no half character at the cut")
        << "ああああ5" << 1 << QByteArray("\x82\xa0\x82\xa0\x82\xa0\x82\xa0", 8) << "ああああ";
}

void TestSxfFile::cellCodes() {
    QFETCH(QString, value);
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QFETCH(QString, readBack);
    LumoDocument table = Table(ActionFieldId, 1, 1);
    SetValue(table, ActionFieldId, 0, 0, value);
    const QByteArray bytes = WriteSxfFile(table, ActionFieldId);
    // The first ACTION cell: chunk at 110, chunk head 6, record length 4, name length 2, name "A"
    // 1, two words 8. That is 131, as in the hand-made file.
    const int cell = 110 + 6 + 4 + 2 + 1 + 8;
    QCOMPARE(Int16At(bytes, cell), code);
    QCOMPARE(bytes.mid(cell + 2, 8).toHex(), text.toHex());
    SxfField field;
    QVERIFY(ReadSxfFile(bytes, ActionFieldId, field));
    QCOMPARE(field.tracks.at(0).values.at(0), readBack);
}

void TestSxfFile::japaneseRoundTrip_data() {
    QTest::addColumn<int>("fieldId");
    QTest::newRow("ACTION") << ActionFieldId;
    QTest::newRow("CELL") << CellFieldId;
}

void TestSxfFile::japaneseRoundTrip() {
    QFETCH(int, fieldId);
    const QStringList names = {QStringLiteral("原画"), QStringLiteral("Ａ－１"), QStringLiteral("背景ｂｇ"),
                               QStringLiteral("x")};
    // Each value fits in 8 bytes and 5 characters, so none is cut and the text read back has to be
    // equal.
    const QStringList values = {QStringLiteral("あ"),
                                QStringLiteral("12345"),
                                QStringLiteral("ＡＢ１"),
                                QStringLiteral("ｶﾞ3"),
                                NullCellToken,
                                Tick2Token,
                                SpaceToken};
    LumoDocument table = Table(fieldId, names.size(), 30);
    for (int t = 0; t < names.size(); ++t) {
        table.SetTrackName(fieldId, t, names.at(t));
        for (int frame = 0; frame < 30; ++frame) {
            // The seven values repeat down the frames and shift by one for each track: track 0
            // starts with "あ", track 1 with "12345". Each track gets all seven, and neighbouring
            // tracks differ in each frame, so a mixed-up track would show.
            SetValue(table, fieldId, t, frame, values.at((t + frame) % values.size()));
        }
    }
    const QByteArray bytes = WriteSxfFile(table, fieldId);
    // Lengths count bytes: "原画" is 4 bytes in the file.
    QCOMPARE(Int16At(bytes, 110 + 6 + 4), 4);
    // 300 + 10 + 4 = 314. Offset 116 lies in the ACTION chunk; the check also holds for the CELL
    // row because both chunks carry the track names.
    QCOMPARE(Int32At(bytes, 110 + 6), 10 * 30 + 10 + 4);

    SxfField field;
    QVERIFY(ReadSxfFile(bytes, fieldId, field));
    // The target starts with 7 tracks and 144 frames, so applying the field also has to remove
    // three tracks and shorten the table to 30 frames.
    LumoDocument read = Table(fieldId, 7, 144);
    ApplySxfField(field, fieldId, true, read);
    QCOMPARE(read.TrackCount(fieldId), names.size());
    QCOMPARE(read.DurationFrames(), 30);
    for (int t = 0; t < names.size(); ++t) {
        QCOMPARE(read.TrackName(fieldId, t), names.at(t));
        for (int frame = 0; frame < 30; ++frame) {
            QCOMPARE(ValueAt(read, fieldId, t, frame), ValueAt(table, fieldId, t, frame));
        }
    }
}

void TestSxfFile::textCodeIgnoresLocale() {
    QTextCodec* const saved = QTextCodec::codecForLocale();
    // ISO-8859-1 has no kanji. A conversion that went through the locale codec would lose 原画, so
    // correct bytes prove that a codec of its own is used.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const QByteArray bytes = EncodeSxfText(QStringLiteral("原画A"));
    const QString text = DecodeSxfText(QByteArray::fromHex("8cb489e641"));
    // Restored before the comparisons: QCOMPARE returns from the function when it fails, and the
    // foreign codec would then stay set for the tests that follow.
    QTextCodec::setCodecForLocale(saved);
    QCOMPARE(bytes.toHex(), QByteArray("8cb489e641"));
    QCOMPARE(text, QStringLiteral("原画A"));
    // A takes 1 byte and 原 takes 2. 画 would bring the sum to 5, past the limit of 4, so the result
    // stops at 3 bytes instead of ending in half a character.
    QCOMPARE(EncodeSxfTextWithin(QStringLiteral("A原画"), 4).toHex(), QByteArray("418cb4"));
}

void TestSxfFile::brokenFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fieldId");
    const QByteArray good = HandMadeFile();
    QTest::newRow("empty file") << QByteArray() << ActionFieldId;
    QTest::newRow("wrong magic") << Patched(good, 0, "57425344") << ActionFieldId;
    QTest::newRow("cut in magic") << good.left(3) << ActionFieldId;
    QTest::newRow("cut in version words") << good.left(6) << ActionFieldId;
    QTest::newRow("cut in header chunk head") << good.left(11) << ActionFieldId;
    QTest::newRow("cut in header chunk") << good.left(60) << ActionFieldId;
    QTest::newRow("cut in 0xFF02") << good.left(105) << ActionFieldId;
    QTest::newRow("cut in record length") << good.left(118) << ActionFieldId;
    QTest::newRow("cut in track name") << good.left(122) << ActionFieldId;
    // Stops one byte short of the first cell's text, which covers bytes 133 to 140.
    QTest::newRow("cut in cells") << good.left(140) << ActionFieldId;
    QTest::newRow("cut in 0xFF04") << good.left(170) << CellFieldId;
    QTest::newRow("cut in 0xFF05") << good.left(200) << ActionFieldId;
    QTest::newRow("cut in 0xFF06") << good.left(218) << ActionFieldId;
    QTest::newRow("cut in 0xFF07") << good.left(230) << ActionFieldId;
    QTest::newRow("stray byte at the end") << good + QByteArray(1, '\0') << ActionFieldId;
    QTest::newRow("header tag wrong") << Patched(good, 8, "ff02") << ActionFieldId;
    QTest::newRow("0xFF02 tag wrong") << Patched(good, 98, "ff03") << ActionFieldId;
    // The damage is in the chunk that was not asked for. Both tags have to match, whichever field
    // is read.
    QTest::newRow("ACTION tag wrong") << Patched(good, 110, "ff04") << CellFieldId;
    QTest::newRow("CELL tag wrong") << Patched(good, 151, "ff03") << ActionFieldId;
    // The largest 32-bit length. Added to an offset it no longer fits an int, so a bounds check
    // has to compare it with the bytes that are left.
    QTest::newRow("header length past the end") << Patched(good, 10, "7fffffff") << ActionFieldId;
    QTest::newRow("header length negative") << Patched(good, 10, "ffffffff") << ActionFieldId;
    // The 84 bytes of the header end with seven words of 4 bytes, as N = 7 says. An eighth would
    // need 88.
    QTest::newRow("word count past the chunk") << Patched(good, 14, "0008") << ActionFieldId;
    QTest::newRow("word count huge") << Patched(good, 14, "7fff") << ActionFieldId;
    QTest::newRow("frame count huge") << Patched(good, 16, "7fffffff") << ActionFieldId;
    // 0x3841 is 14401, one frame more than 600 seconds of 24 frames.
    QTest::newRow("frame count past the longest table") << Patched(good, 16, "00003841") << ActionFieldId;
    // Three frames need 30 bytes of cells, but the record has 20.
    QTest::newRow("frame count past the cells") << Patched(good, 16, "00000003") << ActionFieldId;
    QTest::newRow("track count huge") << Patched(good, 20, "7fffffff") << ActionFieldId;
    QTest::newRow("track count past the limit") << Patched(good, 20, "00000065") << CellFieldId;
    // The chunk's 35 bytes are used up by one record (4 + 31); a second would have to be taken
    // from the next chunk.
    QTest::newRow("more tracks than records") << Patched(good, 20, "00000002") << ActionFieldId;
    QTest::newRow("0xFF02 length past the end") << Patched(good, 100, "7fffffff") << ActionFieldId;
    QTest::newRow("track chunk length past the end") << Patched(good, 112, "7fffffff") << ActionFieldId;
    QTest::newRow("track chunk length negative") << Patched(good, 153, "80000000") << CellFieldId;
    QTest::newRow("record length negative") << Patched(good, 116, "ffffffff") << ActionFieldId;
    QTest::newRow("record length past the chunk") << Patched(good, 116, "7fffffff") << ActionFieldId;
    QTest::newRow("name length negative") << Patched(good, 120, "ffff") << ActionFieldId;
    QTest::newRow("name length past the chunk") << Patched(good, 120, "7fff") << ActionFieldId;
    QTest::newRow("CELL name length past the chunk") << Patched(good, 161, "0100") << CellFieldId;
    // Nothing in 0xFF05 reaches the result, yet its length still has to stay inside the file.
    QTest::newRow("trailing chunk length past the end") << Patched(good, 194, "7fffffff") << ActionFieldId;
}

void TestSxfFile::brokenFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, fieldId);
    // The field is filled beforehand because a refused read must leave the caller's data as it
    // was.
    SxfField field = Sentinel();
    QVERIFY(!ReadSxfFile(bytes, fieldId, field));
    QCOMPARE(field.frameCount, 99);
    QCOMPARE(field.tracks.size(), 1);
    QCOMPARE(field.tracks.at(0).name, QStringLiteral("untouched"));
}

void TestSxfFile::onlyCompleteChunksAreAccepted() {
    // Missing chunks after the tracks are tolerated (nothing in them is read); a cut anywhere is not.
    const QByteArray good = HandMadeFile();
    // The ends of 0xFF04, 0xFF05, 0xFF06 and 0xFF07. The end of the ACTION chunk, 151, is not
    // among them: without the CELL chunk a file is refused even if only ACTION is wanted.
    const QList<int> chunkEnds = {192, 214, 222, 236};
    for (int size = 0; size <= good.size(); ++size) {
        for (const int fieldId : {ActionFieldId, CellFieldId}) {
            SxfField field;
            QCOMPARE(ReadSxfFile(good.left(size), fieldId, field), chunkEnds.contains(size));
        }
    }
}

// A negative count reads as 0, while one that is too large is refused. Data beyond the count is
// passed over: with T = -1 the ACTION record is skipped, with F = -1 the track is there but has no
// values.
void TestSxfFile::negativeCountsReadAsNone() {
    SxfField field;
    QVERIFY(ReadSxfFile(Patched(HandMadeFile(), 20, "ffffffff"), ActionFieldId, field));
    QCOMPARE(field.frameCount, 2);
    QCOMPARE(field.tracks.size(), 0);
    QVERIFY(ReadSxfFile(Patched(HandMadeFile(), 16, "ffffffff"), ActionFieldId, field));
    QCOMPARE(field.frameCount, 0);
    QCOMPARE(field.tracks.size(), 1);
    QCOMPARE(field.tracks.at(0).values.size(), 0);
}

void TestSxfFile::applySetsTracksAndLength_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("tracksBefore");
    QTest::addColumn<int>("fileTracks");
    QTest::addColumn<int>("fileFrames");
    QTest::newRow("2 tracks into 7") << ActionFieldId << 7 << 2 << 48;
    QTest::newRow("2 tracks into 1 appends one") << CellFieldId << 1 << 2 << 48;
    QTest::newRow("30 frames") << ActionFieldId << 7 << 7 << 30;
    QTest::newRow("no tracks") << CellFieldId << 7 << 0 << 24;
}

void TestSxfFile::applySetsTracksAndLength() {
    QFETCH(int, fieldId);
    QFETCH(int, tracksBefore);
    QFETCH(int, fileTracks);
    QFETCH(int, fileFrames);
    SxfField field;
    field.frameCount = fileFrames;
    for (int t = 0; t < fileTracks; ++t) {
        QStringList values;
        for (int frame = 0; frame < fileFrames; ++frame) {
            // No row has more than 100 frames, so each number occurs once in the field: track 1,
            // frame 5 gives 105. An exchanged track or frame would show.
            values.append(QString::number(t * 100 + frame));
        }
        field.tracks.append(SxfTrack{QStringLiteral("n%1").arg(t), values});
    }
    LumoDocument table = Table(fieldId, tracksBefore, 144);
    // Frame 100 exists before the call but in none of the new lengths, which are 48 at most, so a
    // filled row has to go when the table is shortened.
    SetValue(table, fieldId, 0, 100, QStringLiteral("old"));
    ApplySxfField(field, fieldId, true, table);

    QCOMPARE(table.Seconds(), fileFrames / 24);
    QCOMPARE(table.ExtraFrames(), fileFrames % 24);
    // Head and foot keep their rows: 30 frames give 24 + 30 + 24 = 78.
    QCOMPARE(table.RowCount(), 24 + fileFrames + 24);
    QCOMPARE(table.TrackCount(fieldId), fileTracks);
    for (int t = 0; t < fileTracks; ++t) {
        QCOMPARE(table.TrackName(fieldId, t), QStringLiteral("n%1").arg(t));
        QCOMPARE(ValueAt(table, fieldId, t, fileFrames - 1), QString::number(t * 100 + fileFrames - 1));
    }
}

void TestSxfFile::applyKeepsOtherInlines() {
    LumoDocument table = Table(CellFieldId, 2, 24);
    // Row 24 is frame 0, right after the head rows. "keep" thus shares its track and frame with
    // the imported "1" and differs from it only in the inline.
    table.SetCellValue(CellFieldId, 0, 1, 24, 0, 0, QStringLiteral("keep"), 0, 0);
    table.SetCellValue(SoundFieldId, 0, 0, 24, 0, 0, QStringLiteral("voice"), 0, 0);
    SxfField field;
    field.frameCount = 24;
    field.tracks = {SxfTrack{QStringLiteral("a"), QStringList(QVector<QString>(24, QStringLiteral("1")).toList())}};
    ApplySxfField(field, CellFieldId, false, table);
    QCOMPARE(table.CellValue(CellFieldId, 0, 1, 24, 0, 0), QStringLiteral("keep"));
    QCOMPARE(table.CellValue(SoundFieldId, 0, 0, 24, 0, 0), QStringLiteral("voice"));
    QCOMPARE(ValueAt(table, CellFieldId, 0, 0), QStringLiteral("1"));
}

// The moc output is included at the end because a Q_OBJECT class defined in a .cpp file has to be
// complete before that code can compile.
LUMO_TEST_MAIN(TestSxfFile)
#include "tst_sxf_file.moc"
