/*
 * Qt Test cases for XDTS, a JSON exchange format for time tables, checked through LumoDocument's
 * exports and imports and, in two tests, through PLumoJsonConverter directly. Most tests build a
 * small table with DocumentWithTable, export it or read a JSON text into it, and compare parsed
 * JSON or single cells; the byte tests compare with stored files instead. Field 0 of a file can
 * end up in ACTION or in CELL, depending on the call used, so many tests run once for each target.
 * Cells are addressed by table row, which counts the head dummy frames, while files count from the
 * first real frame: frame 0 of a file is row Head.
 */
#include "common/test_main.h"
#include "formats/plumo_json_converter.h"
#include "json_test_support.h"
#include "model/camera_work_table.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace vask;
using jsontest::NewDocument;

namespace {

// Dummy frames before and after the real ones. A row is the file's frame plus the head, so with 24
// a cell at frame 1 lies in row 25 and frame -1 in row 23. The tests write this as Head + frame.
constexpr int Head = 24;
constexpr int Foot = 24;
// The field order for the tests that make a PLumoJsonConverter themselves: each field stands at
// the place of its own number. Tests that go through LumoDocument don't need it.
constexpr int FieldOrder[6] = {0, 1, 2, 3, 4, 5};

// A document with one current time table "cut" of `frames` frames.
std::unique_ptr<LumoDocument> DocumentWithTable(int frames, int head = Head, int foot = Foot) {
    // SetDuration is given no table index, so the new table is made the current one before its
    // length is set. The length goes in as whole seconds and the frames left over; the quotient
    // and the remainder together give back `frames` exactly.
    auto document = NewDocument();
    document->AddTimeTable(QStringLiteral("cut"), 0, -1, head, foot, true);
    document->SetCurrentTimeTableIndex(0);
    document->SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
    return document;
}

// The JSON body of an XDTS file, behind its first line.
QString XdtsBody(const char* name) {
    // A file that can't be opened gives an empty string and no failure here. Tests that expect an
    // import to be refused must therefore check that the body isn't empty, or they would pass
    // without having read their data.
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The file is read without text mode, so line ends arrive as they are stored. The first line
    // has to equal XdtsHeaderLine exactly, up to the line feed.
    const QString text = QString::fromUtf8(file.readAll());
    const int end = text.indexOf(QLatin1Char('\n'));
    if (end < 0 || text.left(end) != XdtsHeaderLine)
        return QString();
    // The body starts after the line feed, so it is plain JSON that can go straight to the
    // imports, which in these tests get their text without the header line.
    return text.mid(end + 1);
}

// Text that isn't valid JSON, or whose top level is no object, gives an empty object. A broken
// export thus shows up as a difference from the expected object, not as a crash.
QJsonObject Parsed(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// With no table in the list, at(0) gives an undefined value and the result is an empty object, so
// callers can ask for keys without checking first.
QJsonObject OnlyTimeTable(const QString& text) {
    return Parsed(text).value(QStringLiteral("timeTables")).toArray().at(0).toObject();
}

// Gives the first entry of "fields" with this number, or an empty object when there is none. Tests
// use the empty result to prove that a field was not written. An entry without a "fieldId" would
// count as field 0, because toInt() falls back to 0.
QJsonObject FieldOf(const QJsonObject& timeTable, int fieldId) {
    for (const QJsonValue& field : timeTable.value(QStringLiteral("fields")).toArray()) {
        if (field.toObject().value(QStringLiteral("fieldId")).toInt() == fieldId)
            return field.toObject();
    }
    return QJsonObject();
}

// A JSON array of `count` track names "T1", "T2", ... after `hidden` names hidden by an underscore.
QString TrackNames(int count, int hidden = 0) {
    // TrackNames(2, 1) gives ["_H1","T1","T2"]. The hidden names come first and so push the
    // visible ones to higher track numbers in the file, which the test of the track limit relies
    // on.
    QStringList names;
    for (int i = 0; i < hidden; ++i)
        names << QStringLiteral("\"_H%1\"").arg(i + 1);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("\"T%1\"").arg(i + 1);
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A table with something in every field the exports write, names and free texts that need escapes or
// look like the file's own keys, ticks, hyphens and both CELL columns.
std::unique_ptr<LumoDocument> MixedExportDocument() {
    // With a head of 3, 30 frames and a foot of 2 the table has 35 rows: row 0 is frame -3, row 3
    // is frame 0, row 32 the last real frame and row 33 the first foot frame. The stored export
    // files depend on each value set below, so a change here changes the expected bytes too.
    auto document = DocumentWithTable(30, 3, 2);
    document->SetTrackName(ActionFieldId, 1, QStringLiteral("\"fields\": 0"));
    document->SetTrackName(CellFieldId, 0, QStringLiteral("A"));
    document->SetTrackName(CellFieldId, 2, QStringLiteral("q\"b\\s\t\u00e9"));
    document->SetFreeKeyTexts({{QStringLiteral("fields"), QStringLiteral("0")},
                               {QStringLiteral("\"fields\": 0,\n{"), QStringLiteral("\u6f22")}});
    // The arguments are field, track, column, row, entry within the cell, value within the entry,
    // the text, the entry's id and the font colour. CellValue takes the same first six. Column 1
    // exists for CELL moves, and those carry id 1.
    document->SetCellValue(ActionFieldId, 0, 0, 3, 0, 0, QStringLiteral("1"), 0, 1);
    // A second entry in the same cell: entry 1 of row 3, next to entry 0 from the line before. The
    // two have different texts and font colours, so mixing them up would change the stored bytes.
    document->SetCellValue(ActionFieldId, 0, 0, 3, 1, 0, QStringLiteral("2"), 0, 0);
    document->SetCellValue(ActionFieldId, 1, 0, 4, 0, 0, HyphenToken, 0, 0);
    document->SetCellValue(ActionFieldId, 1, 0, 5, 0, 0, Tick1Token, 0, 0);
    // Row 0 lies in the head, three rows above the first real frame, so this covers a negative
    // frame number.
    document->SetCellValue(ActionFieldId, 6, 0, 0, 0, 0, QStringLiteral("head"), 0, 0);
    document->SetCellValue(SoundFieldId, 1, 0, 7, 0, 0, QStringLiteral("\u3042\"\n"), 0, 0);
    document->SetCellValue(CameraFieldId, 0, 0, 8, 0, 0, QStringLiteral("5"), 0, 0);
    // The second value of the same CAMERA entry, not a second entry: only the value index differs
    // from the line before.
    document->SetCellValue(CameraFieldId, 0, 0, 8, 0, 1, QStringLiteral("10"), 0, 0);
    document->SetCellValue(CameraFieldId, 1, 0, 9, 0, 0, QStringLiteral("free text"), 1, 0);
    document->SetCellValue(CellFieldId, 0, 0, 3, 0, 0, QStringLiteral("7"), 0, 0);
    document->SetCellValue(CellFieldId, 0, 0, 4, 0, 0, HyphenToken, 0, 0);
    document->SetCellValue(CellFieldId, 0, 0, 5, 0, 0, QStringLiteral("12345"), 0, 3);
    document->SetCellValue(CellFieldId, 0, 1, 6, 0, 0, QStringLiteral("move"), 1, 0);
    // Track 1 holds nothing but a move in the second column. It has content when CELL is written
    // as field 4, but none that field 0 can carry, so the two forms of the CELL export differ in
    // their tracks as well as in their values.
    document->SetCellValue(CellFieldId, 1, 1, 7, 0, 0, QStringLiteral("move only"), 1, 0);
    // Row 33 is 3 + 30, the first row of the foot: content after the last real frame belongs to
    // the test data too.
    document->SetCellValue(CellFieldId, 2, 0, 33, 0, 0, NullCellToken, 0, 0);
    document->SetCellValue(CellFieldId, 3, 0, 10, 0, 0, Tick2Token, 0, 0);
    // An attention mark on a cell that has no value. It is kept in the project only, so this row
    // checks that the mark alone doesn't bring a frame into the file.
    document->SetAttention(CellFieldId, 3, 0, 11, 0, true);
    return document;
}

// A table whose CELL tracks hold only what the conversion to field 0 leaves out.
std::unique_ptr<LumoDocument> CellLeftOutDocument() {
    // A hyphen in the first column and a move in the second, on different tracks. Neither goes
    // into field 0, so that export has no CELL content left to write.
    auto document = DocumentWithTable(4);
    document->SetCellValue(CellFieldId, 0, 0, Head + 1, 0, 0, HyphenToken, 0, 0);
    document->SetCellValue(CellFieldId, 1, 1, Head + 2, 0, 0, QStringLiteral("3"), 1, 0);
    return document;
}

// Each value stands for one fixed set of export arguments. ExportText and ExportTo must pass the
// same arguments for the same value, since exportKeepsItsBytes holds the results of both against
// one stored file.
enum class ExportKind { Action, ActionWithoutTicks, CellAsField4, CellAsField0, CellAsField0Unconverted };

// The export fills the string it is given and also returns the text; the returned text is what
// callers get here. The switch has no default, so a compiler that warns about unhandled
// enumerators can point to a newly added kind. The last return is reached by none of the listed
// ones.
QString ExportText(LumoDocument& document, ExportKind kind) {
    QString out;
    switch (kind) {
    case ExportKind::Action:
        return document.ExportXdts(out, false, false);
    case ExportKind::ActionWithoutTicks:
        return document.ExportXdts(out, true, true);
    case ExportKind::CellAsField4:
        return document.ExportXdtsForCell(out, false, true, QStringLiteral("_"), false, false);
    case ExportKind::CellAsField0:
        return document.ExportXdtsForCell(out, false, true, QStringLiteral("_"), false, true);
    case ExportKind::CellAsField0Unconverted:
        return document.ExportXdtsForCell(out, false, false, QString(), true, true);
    }
    return out;
}

// The counterpart of ExportText for a device. The result is the export's own success flag, which
// is false when the device takes no data, as refusedWriteFailsTheExport checks.
bool ExportTo(const LumoDocument& document, ExportKind kind, QIODevice& device) {
    switch (kind) {
    case ExportKind::Action:
        return document.ExportXdtsTo(device, false, false);
    case ExportKind::ActionWithoutTicks:
        return document.ExportXdtsTo(device, true, true);
    case ExportKind::CellAsField4:
        return document.ExportXdtsForCellTo(device, false, true, QStringLiteral("_"), false, false);
    case ExportKind::CellAsField0:
        return document.ExportXdtsForCellTo(device, false, true, QStringLiteral("_"), false, true);
    case ExportKind::CellAsField0Unconverted:
        return document.ExportXdtsForCellTo(device, false, false, QString(), true, true);
    }
    return false;
}

// A device that keeps the size of the largest single write.
class LargestWriteDevice : public QIODevice {
public:
    // Opened at once, so a test can hand the object straight to an export. Without text mode
    // QIODevice changes nothing in the data on its way to writeData, so the sizes counted are
    // those of the export's own writes.
    LargestWriteDevice() { open(QIODevice::WriteOnly); }
    qint64 largest = 0;
    qint64 total = 0;

protected:
    // There is nothing to read, but QIODevice declares the method pure virtual, so the class needs
    // it to be usable at all.
    qint64 readData(char*, qint64) override { return -1; }
    // Counts the bytes and drops them. Returning the full size reports the block as completely
    // written, so an export doesn't stop on a short write and `total` ends as the size of the
    // whole file.
    qint64 writeData(const char*, qint64 size) override {
        largest = std::max(largest, size);
        total += size;
        return size;
    }
};

// Reads the first value of the first entry in column 0 only; moves, further values, ids and font
// colours need checks of their own. `fromRow` is a table row, not a file frame. The list has
// `count` elements in any case, with an empty string for an empty cell, so a position in it is the
// distance from `fromRow`.
QStringList ColumnValues(const LumoDocument& document, int fieldId, int track, int fromRow, int count) {
    QStringList values;
    for (int row = fromRow; row < fromRow + count; ++row)
        values << document.CellValue(fieldId, track, 0, row, 0, 0);
    return values;
}

} // namespace

// Needed to carry an ExportKind through the data table, which stores its cells as QVariant. The
// macro has to stand at global scope, outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(ExportKind)

class TestXdtsJson : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, in the order they are declared. A slot ending in
    // _data is not a test itself: it fills the table for the slot with the same name in front of
    // the suffix, so both must be renamed together.
    void exportFromAction();
    void exportForCellWithoutConversion();
    void cellConversion_data();
    void cellConversion();
    void conversionDropsOtherEntries();
    void freeTextsWithoutCells();
    void freeTextsReplacedOnlyByAFileThatHasThem_data();
    void freeTextsReplacedOnlyByAFileThatHasThem();
    void importIntoAction_data();
    void importIntoAction();
    void importIntoCell_data();
    void importIntoCell();
    void cellNamesReadBackInTheExportsFormOnly_data();
    void cellNamesReadBackInTheExportsFormOnly();
    void tracksBeyondTheLimitAreCounted_data();
    void tracksBeyondTheLimitAreCounted();
    void cellValuesFollowARaisedHead();
    void cellImportIgnoresSecondActionEntry();
    void fileWithoutDuration();
    void notJsonChangesNothing();
    void emptyTimeTableListIsRefused_data();
    void emptyTimeTableListIsRefused();
    void emptyAndMissingListsAtEveryLevel_data();
    void emptyAndMissingListsAtEveryLevel();
    void durationIsAtLeastOneFrame_data();
    void durationIsAtLeastOneFrame();
    void roundTripAction();
    void roundTripCell_data();
    void roundTripCell();
    void cellThroughField0BringsBackTheDrawingNumberOnly();
    void importedTableExportsTheSameAgain_data();
    void importedTableExportsTheSameAgain();
    void cellMoveTravelsOnlyInField4();
    void exportKeepsItsBytes_data();
    void exportKeepsItsBytes();
    void exportIsWrittenATrackAtATime();
    void refusedWriteFailsTheExport();
};

// Compares parsed objects, so spacing and key order don't matter here; exportKeepsItsBytes takes
// care of those. The order inside arrays does count, so headers, fields, tracks and frames must
// come out in the listed order.
void TestXdtsJson::exportFromAction() {
    // The small head makes the frame numbers easy to follow: row 2 becomes frame 0, row 4 frame 2,
    // and row 1, inside the head, frame -1.
    auto document = DocumentWithTable(3, 2, 2);
    const QString actionNames[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int track = 0; track < 7; ++track)
        document->SetTrackName(ActionFieldId, track, actionNames[track]);
    // The names given to the SOUND and CAMERA tracks don't reach the file: the expected headers
    // hold S1, S2 and CAM1, CAM2 regardless. The operator name set below is not in the expected
    // file either.
    document->SetTrackName(SoundFieldId, 0, QStringLiteral("voice"));
    document->SetTrackName(CameraFieldId, 1, QStringLiteral("pan"));
    document->SetOperatorName(QStringLiteral("operator"));
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    document->SetCellValue(ActionFieldId, 0, 0, 2, 0, 0, QStringLiteral("1"), 0, 0);
    document->SetCellValue(ActionFieldId, 0, 0, 3, 0, 0, HyphenToken, 0, 2);
    document->SetCellValue(SoundFieldId, 1, 0, 1, 0, 0, QStringLiteral("あ"), 0, 0);
    // The first CAMERA value is a code. The export writes its label instead, which the expected
    // text takes from CameraWorkLabel(5, false); the second and third values, 10 and 20, go out
    // unchanged.
    document->SetCellValue(CameraFieldId, 0, 0, 4, 0, 0, QStringLiteral("5"), 0, 0);
    document->SetCellValue(CameraFieldId, 0, 0, 4, 0, 1, QStringLiteral("10"), 0, 0);
    document->SetCellValue(CameraFieldId, 0, 0, 4, 0, 2, QStringLiteral("20"), 0, 0);
    // A CELL value that must not appear: the export from ACTION has neither a header nor a field
    // entry for CELL.
    document->SetCellValue(CellFieldId, 0, 0, 2, 0, 0, QStringLiteral("7"), 0, 0);
    // An attention mark on an empty cell is project-only.
    document->SetAttention(ActionFieldId, 2, 0, 3, 0, true);

    QString out;
    // The camera coordinates stay even when the project file would drop them.
    document->ExportXdts(out, true, false);
    const QString expected = QStringLiteral(R"({
        "version": 11,
        "free": [{"key": "k", "value": "v"}],
        "timeTables": [{
            "name": "cut", "duration": 3, "headDummykomas": 2, "footDummykomas": 2,
            "timeTableHeaders": [
                {"fieldId": 0, "names": ["A", "B", "C", "D", "E", "F", "G"]},
                {"fieldId": 3, "names": ["S1", "S2"]},
                {"fieldId": 5, "names": ["CAM1", "CAM2"]}
            ],
            "fields": [
                {"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
                    {"frame": 0, "data": [{"id": 0, "values": ["1"], "fontColorId": 0}]},
                    {"frame": 1, "data": [{"id": 0, "values": ["SYMBOL_HYPHEN"], "fontColorId": 2}]}
                ]}]},
                {"fieldId": 3, "tracks": [{"trackNo": 1, "frames": [
                    {"frame": -1, "data": [{"id": 0, "values": ["あ"], "fontColorId": 0}]}
                ]}]},
                {"fieldId": 5, "tracks": [{"trackNo": 0, "frames": [
                    {"frame": 2, "data": [{"id": 0, "values": ["%1", "10", "20"], "fontColorId": 0}]}
                ]}]}
            ]
        }]
    })")
                                 .arg(CameraWorkLabel(5, false));
    QCOMPARE(Parsed(out), Parsed(expected));
}

// CELL written under its own number 4. The ACTION value at the same row must stay out, and the
// header list has 3, 4 and 5 but no 0.
void TestXdtsJson::exportForCellWithoutConversion() {
    auto document = DocumentWithTable(2, 1, 1);
    for (int track = 0; track < 7; ++track)
        document->SetTrackName(CellFieldId, track, QString(QChar('a' + track)));
    document->SetCellValue(CellFieldId, 1, 0, 1, 0, 0, QStringLiteral("3"), 0, 0);
    // A move in the second column, in row 2, which is frame 1 with a head of 1. The file has no
    // place for the column number: the entry goes into the same track as the first column's values
    // and is told apart by its id 1.
    document->SetCellValue(CellFieldId, 1, 1, 2, 0, 0, QStringLiteral("rep"), 1, 0);
    document->SetCellValue(ActionFieldId, 0, 0, 1, 0, 0, QStringLiteral("9"), 0, 0);
    QString out;
    document->ExportXdtsForCell(out, false, true, QStringLiteral("_"), false, false);
    const QString expected = QStringLiteral(R"({
        "version": 11,
        "free": [],
        "timeTables": [{
            "name": "cut", "duration": 2, "headDummykomas": 1, "footDummykomas": 1,
            "timeTableHeaders": [
                {"fieldId": 3, "names": ["S1", "S2"]},
                {"fieldId": 4, "names": ["a", "b", "c", "d", "e", "f", "g"]},
                {"fieldId": 5, "names": ["CAM1", "CAM2"]}
            ],
            "fields": [
                {"fieldId": 4, "tracks": [{"trackNo": 1, "frames": [
                    {"frame": 0, "data": [{"id": 0, "values": ["3"], "fontColorId": 0}]},
                    {"frame": 1, "data": [{"id": 1, "values": ["rep"], "fontColorId": 0}]}
                ]}]}
            ]
        }]
    })");
    QCOMPARE(Parsed(out), Parsed(expected));
}

// The rows show which values become cell names made of the track's name, the format text and the
// number, and which are written as they are. Values that aren't drawing numbers must survive
// unchanged, or a symbol or a letter cell would be lost in the exchange.
void TestXdtsJson::cellConversion_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("convertForCell");
    QTest::addColumn<QString>("written");
    QTest::newRow("3 padded to four digits") << "3" << true << "A_0003";
    QTest::newRow("12345 keeps all digits") << "12345" << true << "A_12345";
    QTest::newRow("null cell unchanged") << NullCellToken << true << NullCellToken;
    QTest::newRow("tick unchanged") << Tick1Token << true << Tick1Token;
    QTest::newRow("conversion off keeps the number") << "3" << false << "3";
    // Only what the import reads back as a drawing number is written as a cell name.
    QTest::newRow("leading zeros within four digits") << "0012" << true << "A_0012";
    // The number is brought to its plain form first and padded afterwards: 00012 becomes 12, then
    // 0012, so the surplus zeros disappear. A longer number such as 12345 is never cut, since four
    // digits is only the minimum.
    QTest::newRow("leading zeros beyond four digits") << "00012" << true << "A_0012";
    QTest::newRow("letters and digits stay") << "A1" << true << "A1";
    QTest::newRow("letters stay") << "ab" << true << "ab";
    QTest::newRow("a symbol stays") << "#" << true << "#";
    QTest::newRow("a sign is no digit") << "-1" << true << "-1";
    QTest::newRow("the track's cell name stays") << "A_0003" << true << "A_0003";
    // A value that already is a cell name of its own track is reduced to its number and written
    // anew: A_00003 gives 3 and then A_0003, not a name with the prefix twice.
    QTest::newRow("the track's cell name with more zeros") << "A_00003" << true << "A_0003";
    // The track here is called A, so B_0003 is no cell name of this track and is treated as
    // ordinary text.
    QTest::newRow("another track's cell name stays") << "B_0003" << true << "B_0003";
}

void TestXdtsJson::cellConversion() {
    QFETCH(QString, value);
    QFETCH(bool, convertForCell);
    QFETCH(QString, written);
    auto document = DocumentWithTable(4);
    document->SetTrackName(CellFieldId, 0, QStringLiteral("A"));
    document->SetCellValue(CellFieldId, 0, 0, Head + 1, 0, 0, value, 0, 0);
    QString out;
    document->ExportXdtsForCell(out, false, convertForCell, QStringLiteral("_"), false, true);
    const QJsonObject timeTable = OnlyTimeTable(out);
    // The CELL header keeps the second place, behind SOUND, where field 4 stands in the export
    // without this option; only its number becomes 0.
    QCOMPARE(timeTable.value(QStringLiteral("timeTableHeaders")).toArray().at(1).toObject(),
             Parsed(QStringLiteral(R"({"fieldId": 0, "names": ["A", "B", "C", "D", "E", "F", "G"]})")));
    // Field 4 must be gone altogether, otherwise a reader would find the CELL content twice.
    QVERIFY(FieldOf(timeTable, CellFieldId).isEmpty());
    const QJsonObject expected = Parsed(QStringLiteral(R"({"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
        {"frame": 1, "data": [{"id": 0, "values": ["%1"], "fontColorId": 0}]}]}]})")
                                            .arg(written));
    QCOMPARE(FieldOf(timeTable, ActionFieldId), expected);
}

// Three cells of one track, of which only the plain number gets through: the hyphen in the next
// row and the move in the second column are both left out of field 0. The format text here is "-",
// so 1 on track A becomes A-0001, which shows that the format stands between the name and the
// digits.
void TestXdtsJson::conversionDropsOtherEntries() {
    auto document = DocumentWithTable(4);
    document->SetTrackName(CellFieldId, 0, QStringLiteral("A"));
    document->SetCellValue(CellFieldId, 0, 0, Head + 0, 0, 0, QStringLiteral("1"), 0, 0);
    document->SetCellValue(CellFieldId, 0, 0, Head + 1, 0, 0, HyphenToken, 0, 0);
    document->SetCellValue(CellFieldId, 0, 1, Head + 2, 0, 0, QStringLiteral("5"), 1, 0);
    QString out;
    document->ExportXdtsForCell(out, false, true, QStringLiteral("-"), false, true);
    const QJsonObject expected = Parsed(QStringLiteral(R"({"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
        {"frame": 0, "data": [{"id": 0, "values": ["A-0001"], "fontColorId": 0}]}]}]})"));
    QCOMPARE(FieldOf(OnlyTimeTable(out), ActionFieldId), expected);
}

// A table without any cell content still exports its free texts, from ACTION as well as for CELL.
// The "fields" key is then absent, not an empty list.
void TestXdtsJson::freeTextsWithoutCells() {
    auto document = DocumentWithTable(4);
    document->SetFreeKeyTexts({{QStringLiteral("studio"), QStringLiteral("east")}});
    QString action;
    QString cell;
    document->ExportXdts(action, false, false);
    document->ExportXdtsForCell(cell, false, true, QString(), false, true);
    for (const QString& text : {action, cell}) {
        // Parsed returns objects only, so the expected list is wrapped in a helper object under
        // "a" and taken out again.
        QCOMPARE(Parsed(text).value(QStringLiteral("free")).toArray(),
                 Parsed(QStringLiteral(R"({"a": [{"key": "studio", "value": "east"}]})"))
                     .value(QStringLiteral("a"))
                     .toArray());
        QVERIFY(!OnlyTimeTable(text).contains(QStringLiteral("fields")));
    }
}

// Three cases for each target: no "free" key keeps the cut's texts, a filled list replaces them,
// and an empty list clears them. A missing key and an empty list are thus different statements.
// The fragments end with a comma because they are put in front of "timeTables".
void TestXdtsJson::freeTextsReplacedOnlyByAFileThatHasThem_data() {
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<QString>("free");
    QTest::addColumn<QStringList>("kept");
    const QStringList own{QStringLiteral("BG"), QStringLiteral("street")};
    for (bool intoCell : {false, true}) {
        const char* where = intoCell ? "into CELL" : "into ACTION";
        QTest::addRow("no free texts in the file, %s", where) << intoCell << QString() << own;
        QTest::addRow("the file's free texts, %s", where)
            << intoCell << QStringLiteral(R"("free": [{"key": "k", "value": "v"}], )")
            << QStringList{QStringLiteral("k"), QStringLiteral("v")};
        QTest::addRow("an empty list in the file, %s", where)
            << intoCell << QStringLiteral(R"("free": [], )") << QStringList{};
    }
}

// A file from the painting program, which has no free texts, leaves the cut's own; a file that
// has them, as the program's exports do, gives its own.
void TestXdtsJson::freeTextsReplacedOnlyByAFileThatHasThem() {
    QFETCH(bool, intoCell);
    QFETCH(QString, free);
    QFETCH(QStringList, kept);
    auto document = DocumentWithTable(24);
    document->SetFreeKeyTexts({{QStringLiteral("BG"), QStringLiteral("street")}});
    const QString text = QStringLiteral(R"({%1"timeTables": [{"duration": 24, "name": "c", "fields": [{"fieldId": 0,
        "tracks": [{"trackNo": 0, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["1"]}]}]}]}],
        "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}]}], "version": 5})")
                             .arg(free);
    // The same text goes through both ways in: ImportXdts puts field 0 into CELL,
    // LoadTimeTableJson puts it into ACTION.
    QVERIFY(intoCell ? document->ImportXdts(text, Head, Foot, true, QStringLiteral("_"), false, true)
                     : document->LoadTimeTableJson(text, Head, Foot, false, true));
    QStringList texts;
    // The pairs are laid out flat as key, value, key, value, so they can be compared with a plain
    // string list and an empty result is simply an empty list.
    for (const auto& pair : document->FreeKeyTexts())
        texts << pair.first << pair.second;
    QCOMPARE(texts, kept);
    // Makes sure the file really was read; otherwise the row where the cut keeps its own texts
    // would also pass after an import that did nothing.
    QCOMPARE(document->CellValue(intoCell ? CellFieldId : ActionFieldId, 0, 0, Head, 0, 0), QStringLiteral("1"));
}

void TestXdtsJson::importIntoAction_data() {
    QTest::addColumn<bool>("importXasNullCell");
    QTest::addColumn<QString>("x");
    QTest::newRow("x as null cell") << true << NullCellToken;
    QTest::newRow("x kept") << false << "x";
}

void TestXdtsJson::importIntoAction() {
    QFETCH(bool, importXasNullCell);
    QFETCH(QString, x);
    // The table starts with 144 frames and the file brings 30, so a length left over from before
    // can't pass for the imported one. The track counts are checked for the same reason.
    auto document = DocumentWithTable(144);
    document->SetFreeKeyTexts({{QStringLiteral("old"), QStringLiteral("text")}});
    QVERIFY(document->LoadTimeTableJson(XdtsBody("xdts_peer_action.xdts"), Head, Foot, importXasNullCell, true));

    QCOMPARE(document->TimeTableName(), QStringLiteral("Timeline1"));
    QCOMPARE(document->DurationFrames(), 30);
    QCOMPARE(document->HeadDummyKomas(0), Head);
    // The peer's file has no free texts: the cut keeps its own.
    QCOMPARE(document->FreeKeyTexts().size(), 1);
    QCOMPARE(document->TrackCount(ActionFieldId), 2);
    QCOMPARE(document->TrackName(ActionFieldId, 0), QStringLiteral("A"));
    QCOMPARE(document->TrackName(ActionFieldId, 1), QStringLiteral("B"));
    QCOMPARE(document->TrackCount(SoundFieldId), 1);
    QCOMPARE(document->TrackName(SoundFieldId, 0), QStringLiteral("S1"));
    QCOMPARE(document->TrackCount(CameraFieldId), 1);
    QCOMPARE(document->TrackName(CameraFieldId, 0), QStringLiteral("1"));

    // Position n in these lists is frame n. Only frame 2 of the second track depends on the
    // setting: the null cell at frame 6 of the first track is expected in both data rows, while
    // the x becomes a null cell only when asked for.
    const QStringList a = {"1", "", "", Tick1Token, "", "", NullCellToken, ""};
    const QStringList b = {"", "", x, "", HyphenToken, "", "", ""};
    QCOMPARE(ColumnValues(*document, ActionFieldId, 0, Head, 8), a);
    QCOMPARE(ColumnValues(*document, ActionFieldId, 1, Head, 8), b);
    // The hidden track "_C" brought no track and no cells.
    QCOMPARE(ColumnValues(*document, ActionFieldId, 1, Head + 1, 1), QStringList{""});
    QCOMPARE(document->CellValue(SoundFieldId, 0, 0, Head + 5, 0, 0), QStringLiteral("せりふ"));
    // The reverse of what the export does with the first CAMERA value: the label FO in the file is
    // stored as its code, written as text.
    QCOMPARE(document->CellValue(CameraFieldId, 0, 0, Head, 0, 0), QString::number(CameraWorkCodeOfLabel("FO")));
}

// With the conversion on, a cell name loses its prefix only if the prefix is the track's own name:
// C_0002 on track C gives 2, while B_0007 on track A stays whole. With it off, the names stay as
// they are in the file. The zeros at frames 2 and 3 are expected either way, so they don't come
// from the conversion of names.
void TestXdtsJson::importIntoCell_data() {
    QTest::addColumn<bool>("convertForCell");
    QTest::addColumn<bool>("importXasNullCell");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QString>("c");
    QTest::newRow("converted, x as null cell")
        << true << true << QStringList{"3", "12", "0", "0", NullCellToken, "B_0007", ""} << "2";
    QTest::newRow("names kept whole, x kept")
        << false << false << QStringList{"A_0003", "A_0012", "0", "0", "x", "B_0007", ""} << "C_0002";
}

void TestXdtsJson::importIntoCell() {
    QFETCH(bool, convertForCell);
    QFETCH(bool, importXasNullCell);
    QFETCH(QStringList, a);
    QFETCH(QString, c);
    auto document = DocumentWithTable(144);
    // Rows the file says nothing about are written empty.
    document->SetCellValue(CellFieldId, 0, 0, Head + 6, 0, 0, QStringLiteral("99"), 0, 0);
    // Row 0 is in the head, far from the file's frames. The import must clear it as well, since it
    // rewrites the whole CELL track and not just the rows from the first to the last frame of the
    // file.
    document->SetCellValue(CellFieldId, 0, 0, 0, 0, 0, QStringLiteral("98"), 0, 0);
    QVERIFY(document->ImportXdts(XdtsBody("xdts_peer_cell.xdts"), Head, Foot, convertForCell, QStringLiteral("_"),
                                 importXasNullCell, true));
    QCOMPARE(document->TimeTableName(), QStringLiteral("cells"));
    QCOMPARE(document->DurationFrames(), 6);
    QCOMPARE(document->TrackCount(CellFieldId), 2);
    QCOMPARE(document->TrackName(CellFieldId, 0), QStringLiteral("A"));
    QCOMPARE(document->TrackName(CellFieldId, 1), QStringLiteral("C"));
    // Field 0 of the file went into CELL, so ACTION keeps its seven tracks and stays empty.
    QCOMPARE(document->TrackCount(ActionFieldId), 7);
    QCOMPARE(ColumnValues(*document, CellFieldId, 0, Head, 7), a);
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, 0, 0, 0), QString());
    QCOMPARE(ColumnValues(*document, CellFieldId, 1, Head, 2), QStringList({c, ""}));
    QCOMPARE(ColumnValues(*document, ActionFieldId, 0, Head, 1), QStringList{""});
}

// To be read as a drawing number a value needs the track's name, the format text and then at least
// four characters, all of them digits. The rows go through the ways to miss one of these
// conditions, and they matter most where the track name is itself a digit and the format is empty.
void TestXdtsJson::cellNamesReadBackInTheExportsFormOnly_data() {
    QTest::addColumn<QString>("trackName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    // A peer writes plain drawing numbers; the default format is empty.
    QTest::newRow("plain 12 on track 1") << "1"
                                         << ""
                                         << "12"
                                         << "12";
    QTest::newRow("plain 10 on track 1") << "1"
                                         << ""
                                         << "10"
                                         << "10";
    QTest::newRow("plain 1 on track 1") << "1"
                                        << ""
                                        << "1"
                                        << "1";
    // The same prefix, but with four digits behind it: 10003 is 1 followed by 0003 and so gives 3.
    QTest::newRow("exported 3 on track 1") << "1"
                                           << ""
                                           << "10003"
                                           << "3";
    QTest::newRow("exported 3") << "A"
                                << "_"
                                << "A_0003"
                                << "3";
    QTest::newRow("exported 0") << "A"
                                << "_"
                                << "A_0000"
                                << "0";
    QTest::newRow("exported 12345") << "A"
                                    << "_"
                                    << "A_12345"
                                    << "12345";
    // The digits are more than an int can hold, and none may be lost: the number has to come back
    // exactly as it was written.
    QTest::newRow("exported number beyond int") << "A"
                                                << "_"
                                                << "A_123456789012"
                                                << "123456789012";
    QTest::newRow("three digits are no cell name") << "A"
                                                   << "_"
                                                   << "A_003"
                                                   << "A_003";
    QTest::newRow("letters are no number") << "A"
                                           << "_"
                                           << "A_x"
                                           << "A_x";
    QTest::newRow("padded letters are no number") << "A"
                                                  << "_"
                                                  << "A_00ab"
                                                  << "A_00ab";
    // +123 has four characters and many number parsers would accept it, but the export never
    // writes a sign, so the value must stay text.
    QTest::newRow("a sign is no digit") << "A"
                                        << "_"
                                        << "A_+123"
                                        << "A_+123";
    QTest::newRow("another track's name") << "A"
                                          << "_"
                                          << "B_0003"
                                          << "B_0003";
    QTest::newRow("name alone") << "A"
                                << "_"
                                << "A_"
                                << "A_";
}

// Only the full cell name the CELL export writes turns back into its drawing number.
void TestXdtsJson::cellNamesReadBackInTheExportsFormOnly() {
    QFETCH(QString, trackName);
    QFETCH(QString, format);
    QFETCH(QString, value);
    QFETCH(QString, read);
    // The track name and the value are put in by one arg() call with two arguments, so a percent
    // sign inside the first could not be taken for the place of the second.
    const QString text = QStringLiteral(R"({"version": 11, "timeTables": [{"duration": 4,
        "timeTableHeaders": [{"fieldId": 0, "names": ["%1"]}],
        "fields": [{"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
            {"frame": 1, "data": [{"id": 0, "values": ["%2"]}]}]}]}]}]})")
                             .arg(trackName, value);
    auto document = DocumentWithTable(24);
    QVERIFY(document->ImportXdts(text, Head, Foot, true, format, false, true));
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head + 1, 0, 0), read);
    // Without the conversion every value stays whole.
    QVERIFY(document->ImportXdts(text, Head, Foot, false, format, false, true));
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head + 1, 0, 0), value);
}

// The expected numbers follow from 100 tracks for ACTION and CELL and 8 for SOUND and CAMERA. The
// value in the file always sits in track 99, counted over the names as the file lists them, hidden
// ones included.
void TestXdtsJson::tracksBeyondTheLimitAreCounted_data() {
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<QString>("headers");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("tracks");
    // The track holding the value the file gives track number 99, or -1 when it was left out.
    QTest::addColumn<int>("trackOf99");
    const QString header = QStringLiteral(R"({"fieldId": %1, "names": %2})");
    const QString action120 = header.arg(0).arg(TrackNames(120));
    QTest::newRow("120 into ACTION") << false << action120 << 20 << int(ActionFieldId) << 100 << 99;
    QTest::newRow("120 into CELL") << true << action120 << 20 << int(CellFieldId) << 100 << 99;
    QTest::newRow("100 fit") << false << header.arg(0).arg(TrackNames(100)) << 0 << int(ActionFieldId) << 100 << 99;
    // 106 names, of which the first five are hidden. The 101 visible ones are one too many, hence
    // 1 left out. Track 99 of the file is the 95th visible name, so its value lands in track 94 of
    // the table.
    QTest::newRow("hidden names are no tracks")
        << false << header.arg(0).arg(TrackNames(101, 5)) << 1 << int(ActionFieldId) << 100 << 94;
    // Ten SOUND names for eight places leave out 2. ACTION has only three names, so the value in
    // track 99 belongs to no track and must not turn up anywhere.
    QTest::newRow("ten SOUND names") << false
                                     << header.arg(0).arg(TrackNames(3)) + QLatin1Char(',') +
                                            header.arg(3).arg(TrackNames(10))
                                     << 2 << int(SoundFieldId) << 8 << -1;
    // The count is a sum over the fields: 20 of the 120 names for CELL and 1 of the 9 for CAMERA
    // make 21.
    QTest::newRow("CAMERA and CELL beyond their limits")
        << true << action120 + QLatin1Char(',') + header.arg(5).arg(TrackNames(9)) << 21 << int(CameraFieldId) << 8
        << 99;
    // Only the header that counts in the end is measured. The first one alone would leave out 20
    // tracks, but the second, with three names, takes its place and the count is 0.
    QTest::newRow("a later header of the field replaces the earlier")
        << false << action120 + QLatin1Char(',') + header.arg(0).arg(TrackNames(3)) << 0 << int(ActionFieldId) << 3
        << -1;
}

// The tracks a file names beyond a field's limit are left out and counted, so the import can say so.
void TestXdtsJson::tracksBeyondTheLimitAreCounted() {
    QFETCH(bool, intoCell);
    QFETCH(QString, headers);
    QFETCH(int, leftOut);
    QFETCH(int, fieldId);
    QFETCH(int, tracks);
    QFETCH(int, trackOf99);
    const QString text = QStringLiteral(R"({"version": 11, "timeTables": [{"duration": 4, "timeTableHeaders": [%1],
        "fields": [{"fieldId": 0, "tracks": [{"trackNo": 99, "frames": [
            {"frame": 0, "data": [{"id": 0, "values": ["5"]}]}]}]}]}]})")
                             .arg(headers);
    auto document = DocumentWithTable(24);
    // The converter is used directly because the number of tracks left out is asked from it.
    // Parsing comes first and fills `root`; reading then takes `root` and changes the document, so
    // the count is only looked at after the second step.
    PLumoJsonConverter converter(FieldOrder, FieldIdMap);
    PLumoJsonConverter::XdtsBody root;
    QCOMPARE(converter.ParseXdtsUtf8(text.toUtf8(), root), PLumoJsonConverter::ReadResult::Read);
    PLumoJsonConverter::XdtsReadSettings settings;
    QCOMPARE(converter.ReadXdtsRoot(root, intoCell, settings, *document), PLumoJsonConverter::ReadResult::Read);
    QCOMPARE(converter.LeftOutTrackCount(), leftOut);
    QCOMPARE(document->TrackCount(fieldId), tracks);
    const int valueField = intoCell ? CellFieldId : ActionFieldId;
    // Goes over all tracks and not just the expected one, so a value that was written to a second
    // place or moved by one track is found too.
    for (int track = 0; track < document->TrackCount(valueField); ++track) {
        QCOMPARE(document->CellValue(valueField, track, 0, Head, 0, 0),
                 track == trackOf99 ? QStringLiteral("5") : QString());
    }
}

void TestXdtsJson::cellValuesFollowARaisedHead() {
    auto document = DocumentWithTable(144);
    QVERIFY(document->ImportXdts(XdtsBody("xdts_cell_head_raised_by_sound.xdts"), Head, Foot, true, QStringLiteral("_"),
                                 false, true));
    // The SOUND frame 30 before the start raised the head to 48 frames.
    QCOMPARE(document->HeadDummyKomas(0), 48);
    QCOMPARE(document->CellValue(SoundFieldId, 0, 0, 18, 0, 0), QStringLiteral("ah"));
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, 48, 0, 0), QStringLiteral("1"));
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, 24, 0, 0), QString());
}

// The exported frame has two entries, 5 and a null cell. CELL takes the first one only; a reader
// that went on to the second would leave the null cell token where 5 is expected.
void TestXdtsJson::cellImportIgnoresSecondActionEntry() {
    auto source = DocumentWithTable(4);
    source->SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("5"), 0, 0);
    source->SetCellValue(ActionFieldId, 0, 0, Head, 1, 0, NullCellToken, 1, 0);
    QString out;
    source->ExportXdts(out, false, false);
    auto target = DocumentWithTable(4);
    QVERIFY(target->ImportXdts(out, Head, Foot, false, QString(), false, true));
    QCOMPARE(target->CellValue(CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("5"));
}

void TestXdtsJson::fileWithoutDuration() {
    const QString text = QStringLiteral(R"({"timeTables": [{"timeTableHeaders": [{"fieldId": 0, "names": ["A"]}],
        "fields": [{"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
            {"frame": 10, "data": [{"id": 0, "values": ["4"]}]},
            {"frame": 30, "data": [{"id": 0, "values": ["6"]}]}]}]}]}]})");
    auto document = DocumentWithTable(24);
    QVERIFY(document->ImportXdts(text, Head, Foot, false, QString(), false, true));
    // Without a "duration" the table gets 144 frames, whatever length it had before, here 24. The
    // values are collected over 24 + 24 = 48 rows, so frame 10 in row 34 is found and frame 30 in
    // row 54 is not, although the finished table does have that row.
    QCOMPARE(document->DurationFrames(), 144);
    // Collected over the dummy frames only: frame 30 lies beyond them.
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head + 10, 0, 0), QStringLiteral("4"));
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head + 30, 0, 0), QString());
}

void TestXdtsJson::notJsonChangesNothing() {
    auto document = DocumentWithTable(24);
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    document->SetCellValue(CellFieldId, 0, 0, Head, 0, 0, QStringLiteral("3"), 0, 0);
    const QString body = XdtsBody("xdts_not_json.xdts");
    // An empty body would be refused as well, so this makes sure that it is the broken text that
    // is being tested.
    QVERIFY(!body.isEmpty());
    QVERIFY(!document->ImportXdts(body, Head, Foot, true, QStringLiteral("_"), false, true));
    QVERIFY(!document->LoadTimeTableJson(body, Head, Foot, false, true));
    // The name, the free texts and the cell together show that a refused text is turned down
    // before any part of the table has been touched.
    QCOMPARE(document->TimeTableName(), QStringLiteral("cut"));
    QCOMPARE(document->FreeKeyTexts().size(), 1);
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("3"));
}

void TestXdtsJson::emptyTimeTableListIsRefused_data() {
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<QString>("text");
    const QString file = XdtsBody("xdts_empty_time_table_list.xdts");
    // An empty list under the older key is enough for a refusal, even though "timeTables" holds a
    // table: when both keys are there, the reader goes by "timeSheets".
    const QString older = QStringLiteral(R"({"timeSheets": [], "timeTables": [{"name": "x"}], "free": []})");
    QTest::newRow("into ACTION") << false << file;
    QTest::newRow("into CELL") << true << file;
    QTest::newRow("older key, into ACTION") << false << older;
    QTest::newRow("older key, into CELL") << true << older;
}

// Nothing to import: refused before anything changes.
void TestXdtsJson::emptyTimeTableListIsRefused() {
    QFETCH(bool, intoCell);
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    auto document = DocumentWithTable(48);
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    document->SetCellValue(CellFieldId, 0, 0, Head, 0, 0, QStringLiteral("3"), 0, 0);
    document->SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("4"), 0, 0);
    QString before;
    // The whole project is saved as text before and after, so a change in any saved part is found,
    // not just in the two cells set above.
    document->SaveJson(before, {}, false, false);
    const bool read = intoCell ? document->ImportXdts(text, Head, Foot, true, QStringLiteral("_"), false, true)
                               : document->LoadTimeTableJson(text, Head, Foot, false, true);
    QVERIFY(!read);
    QString after;
    document->SaveJson(after, {}, false, false);
    QCOMPARE(after, before);

    // LumoDocument only tells success from failure. Asking the converter itself shows the reason,
    // NoTimeTable, which sets this case apart from text that can't be parsed.
    PLumoJsonConverter converter(FieldOrder, FieldIdMap);
    PLumoJsonConverter::XdtsBody root;
    QCOMPARE(converter.ParseXdtsUtf8(text.toUtf8(), root), PLumoJsonConverter::ReadResult::NoTimeTable);
}

void TestXdtsJson::emptyAndMissingListsAtEveryLevel_data() {
    QTest::addColumn<QString>("table");
    // Templates for the levels of a file, each with one open place, filled from the inside out: an
    // entry goes into a frame, that into a track, then into a field and at last into the table.
    // Each row then empties or drops the list of just one level while those around it stay intact.
    const QString frame = QStringLiteral(R"({"frame": 0, "data": [%1]})");
    const QString track = QStringLiteral(R"({"trackNo": 0, "frames": [%1]})");
    const QString field = QStringLiteral(R"({"fieldId": 0, "tracks": [%1]})");
    const QString table = QStringLiteral(R"({"duration": 24, "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}],
        "fields": [%1]})");
    QTest::newRow("empty time table") << "{}";
    QTest::newRow("empty headers and fields")
        << QStringLiteral(R"({"duration": 24, "timeTableHeaders": [], "fields": []})");
    QTest::newRow("empty names") << QStringLiteral(R"({"timeTableHeaders": [{"fieldId": 0, "names": []}]})");
    QTest::newRow("missing names") << QStringLiteral(R"({"timeTableHeaders": [{"fieldId": 0}]})");
    QTest::newRow("empty tracks") << table.arg(QStringLiteral(R"({"fieldId": 0, "tracks": []})"));
    QTest::newRow("missing tracks") << table.arg(QStringLiteral(R"({"fieldId": 0})"));
    QTest::newRow("empty frames") << table.arg(field.arg(QStringLiteral(R"({"trackNo": 0, "frames": []})")));
    QTest::newRow("missing frames") << table.arg(field.arg(QStringLiteral(R"({"trackNo": 0})")));
    QTest::newRow("empty data") << table.arg(field.arg(track.arg(frame.arg(QString()))));
    QTest::newRow("missing data") << table.arg(field.arg(track.arg(QStringLiteral(R"({"frame": 0})"))));
    QTest::newRow("empty values") << table.arg(
        field.arg(track.arg(frame.arg(QStringLiteral(R"({"id": 0, "values": []})")))));
    QTest::newRow("missing values") << table.arg(field.arg(track.arg(frame.arg(QStringLiteral(R"({"id": 0})")))));
}

// Each list a reader looks into, empty or missing: the file is read into ACTION and into CELL
// and leaves a table within its limits.
void TestXdtsJson::emptyAndMissingListsAtEveryLevel() {
    QFETCH(QString, table);
    const QString text = QStringLiteral(R"({"version": 11, "timeTables": [%1]})").arg(table);
    for (const bool intoCell : {false, true}) {
        // A new document for each target, since the first import has already changed the table it
        // was given.
        auto document = DocumentWithTable(48);
        QVERIFY(intoCell ? document->ImportXdts(text, Head, Foot, true, QStringLiteral("_"), true, true)
                         : document->LoadTimeTableJson(text, Head, Foot, true, true));
        QVERIFY(document->DurationFrames() >= 1);
        // The rows must add up exactly from the head, the real frames and the foot. Several of
        // these texts have no "duration", so the length may come from a default, and the test asks
        // only for the sum and for at least one frame and one track.
        QCOMPARE(document->RowCount(),
                 document->HeadDummyKomas(0) + document->DurationFrames() + document->FootDummyKomas(0));
        QVERIFY(document->TrackCount(intoCell ? CellFieldId : ActionFieldId) >= 1);
    }
}

void TestXdtsJson::durationIsAtLeastOneFrame_data() {
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<QString>("text");
    const QString negative = XdtsBody("xdts_negative_duration.xdts");
    QString zero = negative;
    // The second text is made from the first by replacing the number, so the two differ in the
    // duration only. This relies on the data file holding -48 as its duration; if that number
    // changes, this line has to follow.
    zero.replace(QStringLiteral("-48"), QStringLiteral("0"));
    QTest::newRow("negative, into ACTION") << false << negative;
    QTest::newRow("negative, into CELL") << true << negative;
    QTest::newRow("zero, into ACTION") << false << zero;
    QTest::newRow("zero, into CELL") << true << zero;
}

// As short as the duration editor allows; the file's first frame is the table's frame, what lies
// after it stays in the foot dummy frames, and the export writes a length the format allows.
void TestXdtsJson::durationIsAtLeastOneFrame() {
    QFETCH(bool, intoCell);
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    auto document = DocumentWithTable(48);
    QVERIFY(intoCell ? document->ImportXdts(text, Head, Foot, false, QString(), false, true)
                     : document->LoadTimeTableJson(text, Head, Foot, false, true));
    QCOMPARE(document->DurationFrames(), 1);
    // 24 + 1 + 24 = 49 rows. Frame 3 of the file is row 27, past the only real frame in row 24 but
    // still inside the foot, so its value is kept.
    QCOMPARE(document->RowCount(), Head + 1 + Foot);
    const int fieldId = intoCell ? CellFieldId : ActionFieldId;
    QCOMPARE(document->CellValue(fieldId, 0, 0, Head, 0, 0), QStringLiteral("1"));
    QCOMPARE(document->CellValue(fieldId, 0, 0, Head + 3, 0, 0), QStringLiteral("2"));
    QString out;
    if (intoCell)
        document->ExportXdtsForCell(out, false, false, QString(), false, true);
    else
        document->ExportXdts(out, false, false);
    QCOMPARE(OnlyTimeTable(out).value(QStringLiteral("duration")).toInt(), 1);
}

void TestXdtsJson::roundTripAction() {
    // The cells cover the first and the last real frame, the special tokens, a font colour and
    // text outside ASCII. The CAMERA code goes out as a label and has to come back as the same
    // code.
    auto source = DocumentWithTable(30);
    source->SetCellValue(ActionFieldId, 1, 0, Head, 0, 0, QStringLiteral("12"), 0, 3);
    source->SetCellValue(ActionFieldId, 1, 0, Head + 1, 0, 0, HyphenToken, 0, 0);
    source->SetCellValue(ActionFieldId, 1, 0, Head + 2, 0, 0, NullCellToken, 0, 0);
    source->SetCellValue(ActionFieldId, 6, 0, Head + 29, 0, 0, Tick2Token, 0, 0);
    source->SetCellValue(SoundFieldId, 1, 0, Head + 3, 0, 0, QStringLiteral("はい"), 0, 0);
    source->SetCellValue(CameraFieldId, 0, 0, Head + 4, 0, 0, QStringLiteral("6"), 0, 0);
    source->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    QString out;
    source->ExportXdts(out, false, false);

    // Starts with a different length than the source, so the 30 frames checked below can only come
    // from the file.
    auto target = DocumentWithTable(144);
    QVERIFY(target->LoadTimeTableJson(out, Head, Foot, false, true));
    QCOMPARE(target->DurationFrames(), 30);
    QCOMPARE(target->FreeKeyTexts(), source->FreeKeyTexts());
    QCOMPARE(target->RowCount(), source->RowCount());
    for (int fieldId : {ActionFieldId, SoundFieldId, CameraFieldId}) {
        QCOMPARE(target->TrackCount(fieldId), source->TrackCount(fieldId));
        for (int track = 0; track < source->TrackCount(fieldId); ++track) {
            // Compares from row 0, so a value that slipped into the dummy frames is noticed as
            // well.
            QCOMPARE(ColumnValues(*target, fieldId, track, 0, source->RowCount()),
                     ColumnValues(*source, fieldId, track, 0, source->RowCount()));
        }
    }
    // ColumnValues reads texts only, so the font colour needs its own check.
    QCOMPARE(target->CellFontColorId(ActionFieldId, 1, 0, Head, 0), 3);
}

void TestXdtsJson::roundTripCell_data() {
    QTest::addColumn<QString>("trackName");
    QTest::addColumn<QString>("format");
    QTest::newRow("track A, format _") << "A"
                                       << "_";
    // The default format; the drawing numbers begin with the track's name.
    QTest::newRow("track 1, empty format") << "1"
                                           << "";
}

// On track 1 with an empty format the export writes 1 as 10001, 10 as 10010, 0 as 10000 and 12345
// as 112345. Taking the single leading 1 off leaves 0001, 0010, 0000 and 12345, so the values come
// back as they were. The format given to the import must be the one used for the export, or the
// names would not be recognised.
void TestXdtsJson::roundTripCell() {
    QFETCH(QString, trackName);
    QFETCH(QString, format);
    auto source = DocumentWithTable(30);
    source->SetTrackName(CellFieldId, 0, trackName);
    source->SetCellValue(CellFieldId, 0, 0, Head, 0, 0, QStringLiteral("1"), 0, 0);
    source->SetCellValue(CellFieldId, 0, 0, Head + 1, 0, 0, QStringLiteral("10"), 0, 0);
    source->SetCellValue(CellFieldId, 0, 0, Head + 2, 0, 0, QStringLiteral("0"), 0, 0);
    source->SetCellValue(CellFieldId, 0, 0, Head + 5, 0, 0, QStringLiteral("12345"), 0, 0);
    source->SetCellValue(CellFieldId, 0, 0, Head + 9, 0, 0, NullCellToken, 0, 0);
    source->SetCellValue(CellFieldId, 3, 0, Head + 29, 0, 0, QStringLiteral("7"), 0, 0);
    QString out;
    source->ExportXdtsForCell(out, false, true, format, false, true);

    auto target = DocumentWithTable(144);
    QVERIFY(target->ImportXdts(out, Head, Foot, true, format, false, true));
    QCOMPARE(target->DurationFrames(), 30);
    QCOMPARE(target->TrackCount(CellFieldId), source->TrackCount(CellFieldId));
    for (int track = 0; track < source->TrackCount(CellFieldId); ++track) {
        QCOMPARE(target->TrackName(CellFieldId, track), source->TrackName(CellFieldId, track));
        QCOMPARE(ColumnValues(*target, CellFieldId, track, 0, source->RowCount()),
                 ColumnValues(*source, CellFieldId, track, 0, source->RowCount()));
    }
}

// The exchange format's field 0 brings a CELL cell back as its drawing number alone, in the first
// font colour: what a file with CELL as field 4 carries besides is lost on the first pass through
// field 0, and from then on the table exports the same.
void TestXdtsJson::cellThroughField0BringsBackTheDrawingNumberOnly() {
    auto document = DocumentWithTable(24);
    QVERIFY(
        document->ImportXdts(XdtsBody("xdts_cell_values_as_field_4.xdts"), Head, Foot, false, QString(), false, true));
    // The starting point has what field 0 will not bring back: a second value in the entry and a
    // font colour other than 0. Both are checked first, so their loss further down means
    // something.
    QCOMPARE(document->CellValue(CellFieldId, 0, 0, Head, 0, 1), QStringLiteral("1"));
    QCOMPARE(document->CellFontColorId(CellFieldId, 0, 0, Head, 0), 1);
    auto exportOf = [](LumoDocument& table) {
        QString out;
        table.ExportXdtsForCell(out, false, true, QStringLiteral("_"), false, true);
        return out;
    };
    const QString first = exportOf(*document);
    // The first export still writes the second value and the font colour. They are lost on the way
    // back in, not on the way out.
    const QJsonObject written =
        Parsed(QStringLiteral(R"({"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
        {"frame": 0, "data": [{"id": 0, "values": ["%1", "%2"], "fontColorId": %3}]},
        {"frame": 2, "data": [{"id": 0, "values": ["%4"], "fontColorId": 0}]}]}]})")
                   .arg(QStringLiteral("A_0007"), QStringLiteral("1"), QStringLiteral("1"), Tick1Token));
    QCOMPARE(FieldOf(OnlyTimeTable(first), ActionFieldId), written);

    auto again = DocumentWithTable(24);
    QVERIFY(again->ImportXdts(first, Head, Foot, true, QStringLiteral("_"), false, true));
    // The cell name returns as 7, and the tick from frame 2 is read into CELL as drawing number 0.
    // That is why the second export has A_0000 there where the first had a tick.
    QCOMPARE(ColumnValues(*again, CellFieldId, 0, Head, 3), QStringList({"7", "", "0"}));
    QCOMPARE(again->CellValue(CellFieldId, 0, 0, Head, 0, 1), QString());
    QCOMPARE(again->CellFontColorId(CellFieldId, 0, 0, Head, 0), 0);
    const QString second = exportOf(*again);
    // From here on nothing more may change: the second export, imported and exported once again,
    // gives the same text.
    auto third = DocumentWithTable(24);
    QVERIFY(third->ImportXdts(second, Head, Foot, true, QStringLiteral("_"), false, true));
    QCOMPARE(exportOf(*third), second);
    QCOMPARE(FieldOf(OnlyTimeTable(second), ActionFieldId),
             Parsed(QStringLiteral(R"({"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
        {"frame": 0, "data": [{"id": 0, "values": ["A_0007"], "fontColorId": 0}]},
        {"frame": 2, "data": [{"id": 0, "values": ["A_0000"], "fontColorId": 0}]}]}]})")));
}

// Files the fuzz target found: what one import leaves, exported and imported again, exports the
// same. The first value of track 0 of the imported field shows what was kept.
void TestXdtsJson::importedTableExportsTheSameAgain_data() {
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstValue");
    const QString oldValueObject = QStringLiteral(R"({"version": 5, "timeTables": [{"duration": 2,
        "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}],
        "fields": [{"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
            {"frame": 0, "data": [{"id": 0, "value": {"text": "%1"}}]}]}]}]}]})");
    // Five characters of the old value object are kept, so 1234567 is read as 12345. The next
    // export must then write the shortened value, or the second round would differ from the first.
    QTest::newRow("old value object with a long drawing number, ACTION")
        << false << oldValueObject.arg(QStringLiteral("1234567")) << "12345";
    QTest::newRow("old value object is not collected for CELL")
        << true << oldValueObject.arg(QStringLiteral("1234567")) << "";
    // A move (second CELL column) has no place in the exchange format's field 0.
    QTest::newRow("CELL move in a file with CELL kept as field 4")
        << true << XdtsBody("xdts_cell_move_as_field_4.xdts") << "";
    // The same limit with replacement characters: the x and six of them are seven characters, of
    // which the x and four remain.
    QTest::newRow("old value object with undecodable bytes, ACTION")
        << false << oldValueObject.arg(QStringLiteral("x\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"))
        << QStringLiteral("x\uFFFD\uFFFD\uFFFD\uFFFD");
}

void TestXdtsJson::importedTableExportsTheSameAgain() {
    QFETCH(bool, intoCell);
    QFETCH(QString, text);
    QFETCH(QString, firstValue);
    auto import = [intoCell](LumoDocument& document, const QString& body) {
        return intoCell ? document.ImportXdts(body, Head, Foot, false, QStringLiteral("_"), false, true)
                        : document.LoadTimeTableJson(body, Head, Foot, false, true);
    };
    auto exportOf = [intoCell](LumoDocument& document) {
        QString out;
        if (intoCell)
            document.ExportXdtsForCell(out, false, false, QStringLiteral("_"), true, true);
        else
            document.ExportXdts(out, false, true);
        return out;
    };
    auto first = DocumentWithTable(24);
    QVERIFY(import(*first, text));
    QCOMPARE(first->CellValue(intoCell ? CellFieldId : ActionFieldId, 0, 0, Head, 0, 0), firstValue);
    const QString exported = exportOf(*first);
    // The first import may have raised the head, as cellValuesFollowARaisedHead shows. The second
    // table therefore starts with the dummy frames the first one ended with; both numbers are part
    // of the exported text that is compared.
    auto again = DocumentWithTable(24, first->HeadDummyKomas(0), first->FootDummyKomas(0));
    QVERIFY(import(*again, exported));
    QCOMPARE(exportOf(*again), exported);
}

// The CELL export keeps the second column (moves) when CELL stays field 4, and leaves it out,
// with the track that held nothing else, when CELL is written as the exchange format's field 0.
// A file with CELL as field 4 imports into CELL with both columns.
void TestXdtsJson::cellMoveTravelsOnlyInField4() {
    // The file holds a single value, the 9 in the second column of track 6. That is why the first
    // export as field 0 has no "fields" key at all.
    auto document = DocumentWithTable(24);
    QVERIFY(
        document->ImportXdts(XdtsBody("xdts_cell_move_as_field_4.xdts"), Head, Foot, false, QString(), false, true));
    QCOMPARE(document->TrackCount(CellFieldId), 7);
    QCOMPARE(document->CellValue(CellFieldId, 6, 1, Head, 0, 0), QStringLiteral("9"));
    QCOMPARE(document->CellId(CellFieldId, 6, 1, Head, 0), 1);
    QString asField0;
    document->ExportXdtsForCell(asField0, false, false, QString(), false, true);
    QVERIFY(!OnlyTimeTable(asField0).contains(QStringLiteral("fields")));

    // Field 4 brings both columns back, the first one too (the field-0 lists no longer write it empty).
    document->SetCellValue(CellFieldId, 2, 0, Head + 1, 0, 0, QStringLiteral("4"), 0, 0);
    QString asField4;
    document->ExportXdtsForCell(asField4, false, false, QString(), false, false);
    auto again = DocumentWithTable(24);
    QVERIFY(again->ImportXdts(asField4, Head, Foot, false, QString(), false, true));
    QCOMPARE(again->CellValue(CellFieldId, 6, 1, Head, 0, 0), QStringLiteral("9"));
    QCOMPARE(again->CellValue(CellFieldId, 2, 0, Head + 1, 0, 0), QStringLiteral("4"));

    // The string still holds the text of the export above. The new export has to replace it, not
    // add to it, or the result would not parse.
    document->ExportXdtsForCell(asField0, false, false, QString(), false, true);
    const QJsonArray tracks = FieldOf(OnlyTimeTable(asField0), ActionFieldId).value(QStringLiteral("tracks")).toArray();
    // Only track 2 is left. Track 6 held nothing but the move, and a track without content is not
    // written, not even with an empty list of frames.
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.at(0).toObject().value(QStringLiteral("trackNo")).toInt(), 2);
}

// One stored file for each way of exporting, plus the two for a table whose CELL content can't go
// into field 0. The second column only shows up in the export as field 4, so that table has an
// empty and a filled result.
void TestXdtsJson::exportKeepsItsBytes_data() {
    QTest::addColumn<bool>("cellLeftOut");
    QTest::addColumn<ExportKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("from ACTION") << false << ExportKind::Action << "xdts_export_action.json";
    QTest::newRow("from ACTION, ticks left out")
        << false << ExportKind::ActionWithoutTicks << "xdts_export_action_no_ticks.json";
    QTest::newRow("for CELL as field 4") << false << ExportKind::CellAsField4 << "xdts_export_cell_field4.json";
    QTest::newRow("for CELL as field 0, cell names")
        << false << ExportKind::CellAsField0 << "xdts_export_cell_field0.json";
    QTest::newRow("for CELL as field 0, values kept")
        << false << ExportKind::CellAsField0Unconverted << "xdts_export_cell_field0_kept.json";
    QTest::newRow("for CELL as field 0, nothing left")
        << true << ExportKind::CellAsField0 << "xdts_export_cell_left_out.json";
    QTest::newRow("for CELL as field 4, second column only")
        << true << ExportKind::CellAsField4 << "xdts_export_cell_second_column.json";
}

// The files the exports wrote when each built its whole text at once, byte for byte: peers read
// these files, and a written-out export must not differ from them.
void TestXdtsJson::exportKeepsItsBytes() {
    QFETCH(bool, cellLeftOut);
    QFETCH(ExportKind, kind);
    QFETCH(QString, file);
    auto document = cellLeftOut ? CellLeftOutDocument() : MixedExportDocument();
    QFile expectedFile(QFINDTESTDATA(QStringLiteral("data/") + file));
    // Opened without text mode, so the comparison includes the line ends. The stored files must
    // keep theirs exactly as written.
    QVERIFY(expectedFile.open(QIODevice::ReadOnly));
    const QByteArray expected = expectedFile.readAll();
    const QString text = ExportText(*document, kind);
    // Both ways out are held against the same file: first the one that returns a text, then the
    // one that writes to a device.
    QCOMPARE(text.toUtf8(), expected);
    QByteArray streamed;
    QBuffer buffer(&streamed);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(ExportTo(*document, kind, buffer));
    QCOMPARE(streamed, expected);
    // Reading the bytes with Qt and writing them again must change nothing. The streamed export
    // therefore has to use the layout of QJsonDocument::toJson(), with its indentation, its sorted
    // keys and its escapes, although it puts the text together piece by piece.
    QCOMPARE(QJsonDocument::fromJson(streamed).toJson(), streamed);
}

void TestXdtsJson::exportIsWrittenATrackAtATime() {
    // All seven tracks are filled over 240 frames, in ACTION and CELL alike, so the tracks are
    // about equal in size and make up nearly the whole file.
    auto document = DocumentWithTable(240);
    for (int track = 0; track < 7; ++track) {
        for (int frame = 0; frame < 240; ++frame) {
            const QString value = QString::number(frame + 1);
            document->SetCellValue(ActionFieldId, track, 0, Head + frame, 0, 0, value, 0, 0);
            document->SetCellValue(CellFieldId, track, 0, Head + frame, 0, 0, value, 0, 0);
        }
    }
    for (ExportKind kind : {ExportKind::Action, ExportKind::CellAsField0}) {
        LargestWriteDevice device;
        QVERIFY(ExportTo(*document, kind, device));
        // The pieces must add up to the size of the whole text in UTF-8, so small writes can't
        // come from leaving something out.
        QCOMPARE(device.total, qint64(ExportText(*document, kind).toUtf8().size()));
        // No write holds much more than one of the seven tracks.
        QVERIFY2(device.largest < device.total / 5, qPrintable(QString::number(device.largest)));
    }
}

void TestXdtsJson::refusedWriteFailsTheExport() {
    auto document = MixedExportDocument();
    QBuffer readOnly;
    // A buffer opened for reading only refuses every write, and both exports have to report that
    // as a failure.
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY(!document->ExportXdtsTo(readOnly, false, false));
    QVERIFY(!document->ExportXdtsForCellTo(readOnly, false, true, QStringLiteral("_"), false, true));
    // This document didn't get the time table that DocumentWithTable adds. The export must fail
    // before its first write: the buffer could take data, yet has to stay empty, so no
    // half-written file is left.
    auto empty = NewDocument();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!empty->ExportXdtsTo(buffer, false, false));
    QVERIFY(bytes.isEmpty());
}

// The moc output is included after this line because the class with Q_OBJECT is defined in this
// source file and not in a header; the generated code needs to see the full class above it.
LUMO_TEST_MAIN(TestXdtsJson)
#include "tst_xdts_json.moc"
