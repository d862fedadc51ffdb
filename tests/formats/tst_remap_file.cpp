/*
 * Checks the way from the text of a remap file to the values of a column and on to copy data.
 * ParseRemapText turns lines of frame and value into one entry per frame, counted from the lowest
 * frame listed, or reports the line it refuses. Its lists already follow the blank rule, which
 * blankRule also tests alone on ready-made lists. The last test writes such a list as copy data
 * and reads it back as JSON.
 */
#include "common/test_main.h"
#include "formats/remap_file.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vask;

// Lets the nested status enum be a test column, which stores it in a QVariant.
Q_DECLARE_METATYPE(RemapParseResult::Status)

namespace {

const QString Null = NullCellToken;
const QString Hyphen = HyphenToken;
const QString Empty = SpaceToken;

} // namespace

class TestRemapFile : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void lineEnds_data();
    void lineEnds();
    void frameSpan_data();
    void frameSpan();
    void blankRule_data();
    void blankRule();
    void copyData();
};

void TestRemapFile::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<RemapParseResult::Status>("status");
    QTest::addColumn<QStringList>("frameValues");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<QString>("line");
    const auto ok = RemapParseResult::Values;
    const auto bad = RemapParseResult::BadLine;
    const auto none = RemapParseResult::NoEntries;
    // clang-format off
    QTest::newRow("CELL: gap, then a hyphen after it")   << "1,1\r\n3,-\r\n4,2" << CellFieldId   << ok  << QStringList{"1", Null, Empty, "2"} << 0 << "";
    // The hyphen directly follows a value and stays. The empty value on frame 3 is accepted in
    // this field and becomes the null cell that ends the run.
    QTest::newRow("ACTION: hyphen, then an empty value") << "1,1\r\n2,-\r\n3,"  << ActionFieldId << ok  << QStringList{"1", Hyphen, Null}    << 0 << "";
    // The slot is the frame less the lowest frame: 101 - 101 = 0 and 102 - 101 = 1, so no blanks
    // lead up to the first value.
    QTest::newRow("frames from 101 start the slots")     << "101,5\r\n102,6"    << CellFieldId   << ok  << QStringList{"5", "6"}             << 0 << "";
    // Slots follow the frame numbers, not the order of the lines.
    QTest::newRow("unsorted frames")                     << "3,c\r\n1,a\r\n2,b" << ActionFieldId << ok  << QStringList{"a", "b", "c"}        << 0 << "";
    // Frames -1 to 1 make three slots. Frame 0 is not listed, so it is the gap after the first
    // value and gets the null cell.
    QTest::newRow("negative frames")                     << "-1,1\r\n1,2"       << CellFieldId   << ok  << QStringList{"1", Null, "2"}       << 0 << "";
    QTest::newRow("white space trimmed")                 << "  5 ,  7  \r\n"    << CellFieldId   << ok  << QStringList{"7"}                  << 0 << "";
    QTest::newRow("hyphen never fails in CELL")          << "1,-"               << CellFieldId   << ok  << QStringList{Hyphen}               << 0 << "";
    QTest::newRow("ACTION takes text")                   << "1,abcde"           << ActionFieldId << ok  << QStringList{"abcde"}              << 0 << "";
    // Comment lines count towards the reported number, which starts at 1, so that it matches what
    // an editor shows.
    QTest::newRow("comment on line 1, bad entry on 2")   << "# c\r\n12,abcdefg" << ActionFieldId << bad << QStringList{}                     << 2 << "12,abcdefg";
    QTest::newRow("empty lines are counted")             << "\r\n \r\n1,1,1"    << ActionFieldId << bad << QStringList{}                     << 3 << "1,1,1";
    // A repeated frame does not replace the earlier value: the later line is the one refused.
    QTest::newRow("frame listed twice fails on second")  << "1,1\r\n2,2\r\n1,3" << ActionFieldId << bad << QStringList{}                     << 3 << "1,3";
    // Five characters pass in the row with abcde, so six is the first length refused.
    QTest::newRow("six characters fail")                 << "1,123456"          << ActionFieldId << bad << QStringList{}                     << 1 << "1,123456";
    // The field decides: letters and empty values, refused for CELL here and in the next row, pass
    // for ACTION above.
    QTest::newRow("CELL needs a whole number")           << "1,a"               << CellFieldId   << bad << QStringList{}                     << 1 << "1,a";
    QTest::newRow("CELL refuses an empty value")         << "1,"                << CellFieldId   << bad << QStringList{}                     << 1 << "1,";
    QTest::newRow("no comma")                            << "12"                << ActionFieldId << bad << QStringList{}                     << 1 << "12";
    QTest::newRow("three parts")                         << "1,2,3"             << ActionFieldId << bad << QStringList{}                     << 1 << "1,2,3";
    QTest::newRow("frame not a number")                  << "1.5,2"             << ActionFieldId << bad << QStringList{}                     << 1 << "1.5,2";
    // Text without a single entry has a status of its own, apart from a refused line, and so has
    // no line to report.
    QTest::newRow("only comments and blanks")            << "# a\r\n\r\n  "     << ActionFieldId << none << QStringList{}                    << 0 << "";
    QTest::newRow("empty file")                          << ""                  << ActionFieldId << none << QStringList{}                    << 0 << "";
    // clang-format on
}

void TestRemapFile::parse() {
    QFETCH(QString, text);
    QFETCH(int, fieldId);
    QFETCH(RemapParseResult::Status, status);
    QFETCH(QStringList, frameValues);
    QFETCH(int, lineNumber);
    QFETCH(QString, line);
    const RemapParseResult result = ParseRemapText(text, fieldId);
    QCOMPARE(result.status, status);
    // Compared for every status, so a refused text must not leave a partly filled list behind.
    QCOMPARE(result.frameValues, frameValues);
    // The line fields are checked for refusals only; the zeros and empty texts in the other rows
    // are fillers.
    if (status == RemapParseResult::BadLine) {
        QCOMPARE(result.lineNumber, lineNumber);
        QCOMPARE(result.line, line);
    }
}

void TestRemapFile::lineEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CRLF") << "1,1\r\n2,2\r\n4,3\r\n";
    QTest::newRow("LF only") << "1,1\n2,2\n4,3\n";
    QTest::newRow("CR only") << "1,1\r2,2\r4,3";
    QTest::newRow("mixed") << "1,1\n2,2\r\n4,3\r";
}

void TestRemapFile::lineEnds() {
    QFETCH(QString, text);
    const RemapParseResult result = ParseRemapText(text, CellFieldId);
    QCOMPARE(result.status, RemapParseResult::Values);
    // Frame 3 is not listed, so the slot between 2 and 3 is a null cell.
    QCOMPARE(result.frameValues, QStringList({"1", "2", Null, "3"}));
    // A bad line is found by its number whatever the line ends.
    const RemapParseResult bad = ParseRemapText(text + QStringLiteral("x"), CellFieldId);
    QCOMPARE(bad.status, RemapParseResult::BadLine);
    // After a line end the added x is a line of its own, without a comma. The CR row has no line
    // end at its close, so there the x joins the last entry and makes its value 3x, which is no
    // whole number.
    QCOMPARE(bad.line, text.endsWith(QLatin1Char('3')) ? QStringLiteral("4,3x") : QStringLiteral("x"));
}

void TestRemapFile::frameSpan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slotCount");  // 0 when refused
    QTest::addColumn<int>("lineNumber"); // of the refusal
    const QString last = QString::number(MaxTimeTableFrames);
    const QString beyond = QString::number(MaxTimeTableFrames + 1);
    // The span counts both ends: from 1 to the maximum is exactly the maximum number of slots, and
    // the next row is one too many.
    QTest::newRow("longest table") << "1,1\r\n" + last + ",2" << MaxTimeTableFrames << 0;
    QTest::newRow("one frame more") << "1,1\r\n" + beyond + ",2" << 0 << 2;
    // Here the lower end moves: from 0 to the maximum is one slot too many, though neither frame
    // number is above the maximum.
    QTest::newRow("widened from below") << last + ",1\r\n0,2" << 0 << 2;
    QTest::newRow("huge frame number") << "1,1\r\n2147483647,2" << 0 << 2;
    // The distance between these frames is 4294967295, which an int cannot hold, so the limit has
    // to be checked in a wider type.
    QTest::newRow("span over the whole int range") << "-2147483648,1\r\n2147483647,2" << 0 << 2;
    // This number does not fit an int at all, so its own line is refused before any span exists.
    QTest::newRow("number past int") << "99999999999,1" << 0 << 1;
}

void TestRemapFile::frameSpan() {
    QFETCH(QString, text);
    QFETCH(int, slotCount);
    QFETCH(int, lineNumber);
    const RemapParseResult result = ParseRemapText(text, CellFieldId);
    if (slotCount > 0) {
        QCOMPARE(result.status, RemapParseResult::Values);
        // Only the length is compared; the slots between the two values are left to the other
        // tests.
        QCOMPARE(result.frameValues.size(), slotCount);
    } else {
        QCOMPARE(result.status, RemapParseResult::BadLine);
        QCOMPARE(result.lineNumber, lineNumber);
        QVERIFY(result.frameValues.isEmpty());
    }
}

// The first blank after a value becomes the null cell that ends it, and later blanks stay empty: 1
// and three blanks before 2 give 1, Null, Empty, Empty, 2.
void TestRemapFile::blankRule_data() {
    QTest::addColumn<QStringList>("frameValues");
    QTest::addColumn<QStringList>("expected");
    // clang-format off
    QTest::newRow("long gap: one null cell")   << QStringList{"1", Empty, Empty, Empty, "2"} << QStringList{"1", Null, Empty, Empty, "2"};
    QTest::newRow("hyphen after a value stays") << QStringList{"1", Hyphen, Empty}          << QStringList{"1", Hyphen, Null};
    // The gap has already ended the value, so the hyphens have nothing to continue and turn into
    // empty slots.
    QTest::newRow("hyphen after a gap dropped") << QStringList{"1", Empty, Hyphen, Hyphen}  << QStringList{"1", Null, Empty, Empty};
    // A null cell already in the list ends the value, so the blank after it does not become a
    // second one.
    QTest::newRow("null cell ends the value")   << QStringList{"1", Null, Empty, "2"}       << QStringList{"1", Null, Empty, "2"};
    QTest::newRow("tick counts as a value")     << QStringList{Tick1Token, Empty}           << QStringList{Tick1Token, Null};
    // clang-format on
}

void TestRemapFile::blankRule() {
    QFETCH(QStringList, frameValues);
    QFETCH(QStringList, expected);
    // The list is changed in place; QFETCH made a local copy, so the row's data stays as it was.
    ApplyRemapBlankRule(frameValues);
    QCOMPARE(frameValues, expected);
}

void TestRemapFile::copyData() {
    LumoColumn column;
    column.fieldId = CellFieldId;
    column.fieldPosition = 4;
    column.track = 2;
    column.inlineIndex = 0;
    const QString text = ValuesCopyDataText({"1", Null, Empty, Hyphen}, column, 3, true);
    // The header line is not JSON and has to be cut off before parsing.
    const int lineEnd = text.indexOf(QLatin1Char('\n'));
    QCOMPARE(text.left(lineEnd), QStringLiteral("gavoDigitalTimeSheet Copy Data"));
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(text.mid(lineEnd + 1).toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The default of -1 makes a missing key fail, which matters most where the expected number is
    // 0, as for inlineNo and the first frame.
    QCOMPARE(root.value("fieldId").toInt(-1), CellFieldId);
    const QJsonArray layers = root.value("layers").toArray();
    QCOMPARE(layers.size(), 1);
    const QJsonObject layer = layers.at(0).toObject();
    QCOMPARE(layer.value("trackNo").toInt(-1), 2);
    QCOMPARE(layer.value("inlineNo").toInt(-1), 0);
    const QJsonArray frames = layer.value("frames").toArray();
    QCOMPARE(frames.size(), 4);
    const QJsonObject valueEntry{{"id", 0}, {"values", QJsonArray{"1"}}, {"fontColorId", 3}};
    const QJsonObject nullEntry{{"id", 0}, {"values", QJsonArray{Null}}, {"fontColorId", 3}};
    // Empty slots and hyphens alike are written with the id alone, without values or a font
    // colour, while a null cell is written like a value. That is why the last two of the four
    // expected entries are the same.
    const QJsonObject emptyEntry{{"id", 0}};
    const QList<QJsonObject> entries = {valueEntry, nullEntry, emptyEntry, emptyEntry};
    for (int i = 0; i < frames.size(); ++i) {
        const QJsonObject frame = frames.at(i).toObject();
        QCOMPARE(frame.value("frame").toInt(-1), i);
        // Whole arrays are compared, so an additional key or a second data entry in a frame fails
        // too.
        QCOMPARE(frame.value("data").toArray(), QJsonArray{entries.at(i)});
    }
}

LUMO_TEST_MAIN(TestRemapFile)
#include "tst_remap_file.moc"
