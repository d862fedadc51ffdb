/*
 * Checks the helpers that find runs and filled frames in a time table column, reduce selections to
 * rows and columns, word a frame count and measure drawn image height. A test that needs cells
 * builds its own Sheet, writes through Fill and compares a helper's answer for one column and
 * frame. Selections come from a blank item model that only lends its indexes. Qt Test runs a slot
 * once per row of the _data slot with the same name, after initTestCase, which the unit word
 * checks depend on.
 */
#include "common/test_main.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QImage>
#include <QStandardItemModel>

using namespace vask;

namespace {

// Cells are written from frame 0 on; "|" stands for the hyphen token, "x" for the null cell.
QString Token(const QString& text) {
    if (text == QLatin1String("|"))
        return HyphenToken;
    if (text == QLatin1String("x"))
        return NullCellToken;
    return text;
}

// A document with one six-second time table (24 head and foot dummy frames: 192 rows).
class Sheet {
public:
    // The table has to be current before a test writes, because the cell setter takes a column and
    // a frame but no table. Six seconds of 24 frames are 144 rows, and 24 + 144 + 24 gives 192.
    Sheet() {
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        document.SetCurrentTimeTableIndex(0);
    }
    int Rows() const { return document.RowCount(); }
    // Writes the i-th value at frame first + i, so {"2", "|"} from 40 fills 40 and 41. Empty
    // entries are written too.
    void Fill(int column, const QStringList& values, int first = 0) {
        for (int i = 0; i < values.size(); ++i)
            document.SetCellValueAtColumn(column, first + i, 0, 0, Token(values.at(i)), 0, 0);
    }
    LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap};
};

} // namespace

class TestCellRuns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void findRunStart_data();
    void findRunStart();
    void findRunEnd_data();
    void findRunEnd();
    void findCellRunAndHeadText();
    void noRunOutsideTheTable_data();
    void noRunOutsideTheTable();
    void filledFrames_data();
    void filledFrames();
    void rowRanges();
    void rowRuns();
    void singleMainColumnSelection_data();
    void singleMainColumnSelection();
    void unitWords_data();
    void unitWords();
    void contentHeight_data();
    void contentHeight();

private:
    // Only the row and column of its indexes matter; nothing links it to a Sheet. Positions must
    // stay below 400 rows and 40 columns, since index() gives an invalid index beyond them.
    QStandardItemModel grid{400, 40};
};

void TestCellRuns::initTestCase() {
    TextCatalogue& catalogue = TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("Koma"), QStringLiteral("コマ"), QStringLiteral("frame"));
    catalogue.Add(QStringLiteral("Komas"), QStringLiteral("コマ"), QStringLiteral("frames"));
    catalogue.Add(QStringLiteral("Sec"), QStringLiteral("秒"), QStringLiteral("sec"));
    catalogue.SetLanguage(TextCatalogue::English);
}

void TestCellRuns::findRunStart_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");

    const QString empty;
    const QString hyphen = HyphenToken;
    QTest::newRow("drawing held from frame 0") << QStringList{"7", "", "", "", "", ""} << 5 << empty << 0;
    QTest::newRow("nothing held up to frame 0") << QStringList{"", "", "", "", "", ""} << 5 << empty << -1;
    QTest::newRow("a filled frame is its own start") << QStringList{"7", "", "3"} << 2 << empty << 2;
    // With hyphen text the search goes up to the first frame that isn't a hyphen. Here frames 0 to
    // 5 are all hyphens, so there is no head and the asked frame itself is the answer: 5, not 0 or
    // -1.
    QTest::newRow("hyphens up to frame 0 give the frame")
        << QStringList{"|", "|", "|", "|", "|", "|"} << 5 << hyphen << 5;
    QTest::newRow("hyphen run over an empty frame") << QStringList{"|", "|", "|", "|", "|", ""} << 5 << hyphen << -1;
    QTest::newRow("hyphen run under its head") << QStringList{"", "", "S", "|", "|", "|"} << 5 << hyphen << 2;
    QTest::newRow("the head itself") << QStringList{"", "", "S", "|"} << 2 << hyphen << 2;
    // The head need not hold text: frame 2 is the first one above the hyphen at 3 that isn't a
    // hyphen, so it is the start although it is empty.
    QTest::newRow("a hyphen under an empty frame") << QStringList{"", "", "", "|"} << 3 << hyphen << 2;
}

void TestCellRuns::findRunStart() {
    QFETCH(QStringList, values);
    QFETCH(int, frame);
    QFETCH(QString, text);
    QFETCH(int, start);
    Sheet sheet;
    sheet.Fill(0, values);
    QCOMPARE(FindRunStart(sheet.document, 0, frame, 0, text), start);
}

void TestCellRuns::findRunEnd_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("text");
    // -2 stands for the last row.
    QTest::addColumn<int>("end");

    const QString empty;
    const QString hyphen = HyphenToken;
    // An empty run that reaches the last row has no end and gives -1. A later value closes it on
    // the frame before: in the next row the 8 at frame 7 gives 6.
    QTest::newRow("empty run to the bottom") << QStringList{"", "", "", "5"} << 3 << empty << -1;
    QTest::newRow("empty run ended by a value") << QStringList{"", "", "", "5", "", "", "", "8"} << 3 << empty << 6;
    QTest::newRow("next frame differs") << QStringList{"", "", "", "5", "6"} << 3 << empty << 3;
    // Unlike an empty run, a hyphen run that reaches the bottom ends on the last row. Only the
    // head is listed; findRunEnd adds the hyphens, as the row count is known once a Sheet exists.
    QTest::newRow("hyphens to the last row") << QStringList{"", "", "", "S"} << 3 << hyphen << -2;
    QTest::newRow("hyphen run ended by an empty frame")
        << QStringList{"", "", "", "S", "|", "|", "|", ""} << 3 << hyphen << 6;
    QTest::newRow("hyphen text on an empty frame") << QStringList{"", "", "", ""} << 3 << hyphen << -1;
}

void TestCellRuns::findRunEnd() {
    QFETCH(QStringList, values);
    QFETCH(int, frame);
    QFETCH(QString, text);
    QFETCH(int, end);
    Sheet sheet;
    sheet.Fill(0, values);
    // currentDataTag() is a plain char pointer; the QByteArray makes this compare characters
    // instead of addresses. The text must match the row's tag exactly, or the hyphens aren't
    // written.
    if (QTest::currentDataTag() == QByteArray("hyphens to the last row")) {
        for (int f = 4; f < sheet.Rows(); ++f)
            sheet.document.SetCellValueAtColumn(0, f, 0, 0, HyphenToken, 0, 0);
    }
    QCOMPARE(FindRunEnd(sheet.document, 0, frame, 0, text), end == -2 ? sheet.Rows() - 1 : end);
}

void TestCellRuns::findCellRunAndHeadText() {
    Sheet sheet;
    const int sound = sheet.document.FirstColumnOfField(SoundFieldId);
    sheet.Fill(sound, {"", "Ann", "|", "|", "", "|"});
    int start = 0;
    int end = 0;
    QVERIFY(FindCellRun(sheet.document, sound, 2, 0, &start, &end, HyphenToken));
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
    // A failed search sets both outputs to -1, so the 1 and 3 found before don't survive.
    QVERIFY(!FindCellRun(sheet.document, sound, 4, 0, &start, &end, HyphenToken));
    QCOMPARE(start, -1);
    QCOMPARE(end, -1);

    sheet.Fill(0, {"", "12", "", "", "x", ""});
    // Frame 3 looks up to the "12" at 1. The null cell at 4 is a head of its own and hides the 12
    // from frame 5. Frame 0 has nothing at or above it.
    QCOMPARE(RunHeadText(sheet.document, 0, 3, 0), QStringLiteral("12"));
    QCOMPARE(RunHeadText(sheet.document, 0, 5, 0), NullCellToken);
    QCOMPARE(RunHeadText(sheet.document, 0, 0, 0), QString());
}

void TestCellRuns::noRunOutsideTheTable_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("frame");

    QTest::newRow("frame below 0") << 0 << -1;
    QTest::newRow("frame at the row count") << 0 << 192;
    QTest::newRow("frame far past the end") << 0 << 100000;
    QTest::newRow("column below 0") << -1 << 5;
    QTest::newRow("column at the column count") << 10000 << 5;
}

void TestCellRuns::noRunOutsideTheTable() {
    QFETCH(int, column);
    QFETCH(int, frame);
    Sheet sheet;
    // Column 0 holds a value and a hyphen, so that a helper which pulled a wrong position back
    // into range could find something.
    sheet.Fill(0, {"7", "|"});
    for (const QString& text : {QString(), HyphenToken}) {
        QCOMPARE(FindRunStart(sheet.document, column, frame, 0, text), -1);
        QCOMPARE(FindRunEnd(sheet.document, column, frame, 0, text), -1);
        int start = 0;
        int end = 0;
        QVERIFY(!FindCellRun(sheet.document, column, frame, 0, &start, &end, text));
        QCOMPARE(end, -1);
    }
    QCOMPARE(RunHeadText(sheet.document, column, frame, 0), QString());
    // A search onward from frame -1 is allowed and meets the 7 at frame 0; the other rows give -1.
    QCOMPARE(FindNextFilledFrame(sheet.document, column, frame), column == 0 && frame < 0 ? 0 : -1);
    QCOMPARE(FindPrevFilledFrame(sheet.document, column, frame, 24), -1);
}

void TestCellRuns::filledFrames_data() {
    QTest::addColumn<bool>("showHead");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");

    // Values at frame 10 (a head dummy frame), 30 and 40.
    QTest::newRow("hidden head: 10 is never found") << false << 30 << -1 << 40;
    QTest::newRow("shown head: 10 is found") << true << 30 << 10 << 40;
    QTest::newRow("between the values") << false << 35 << 30 << 40;
    QTest::newRow("after the last") << false << 41 << 40 << -1;
}

void TestCellRuns::filledFrames() {
    QFETCH(bool, showHead);
    QFETCH(int, from);
    QFETCH(int, previous);
    QFETCH(int, next);
    Sheet sheet;
    sheet.document.SetShowHeadDummy(showHead);
    sheet.Fill(0, {"1"}, 10);
    sheet.Fill(0, {"x"}, 30);
    sheet.Fill(0, {"2", "|"}, 40);
    // With the head hidden the first frame is the document's own 24, not the 99 passed in. Frame
    // 10 lies before it and drops out of the backward search.
    QCOMPARE(FirstFrameOffset(sheet.document, 99), showHead ? 0 : 24);
    QCOMPARE(FindPrevFilledFrame(sheet.document, 0, from, 99), previous);
    QCOMPARE(FindNextFilledFrame(sheet.document, 0, from), next);

    // A sub-column answers nothing: the CELL move points live there.
    const int movePoints = sheet.document.ColumnOf(CellFieldId, 0, 1);
    // Frame 50 lies between the two start frames, 35 and 60, so either search would meet the value
    // if sub-columns counted.
    sheet.Fill(movePoints, {"1"}, 50);
    QCOMPARE(FindNextFilledFrame(sheet.document, movePoints, 35), -1);
    QCOMPARE(FindPrevFilledFrame(sheet.document, movePoints, 60, 99), -1);
}

void TestCellRuns::rowRanges() {
    Sheet sheet;
    int minRow = 0;
    int maxRow = 0;
    // No selection gives 192 and -1: the minimum lies above the maximum, so a loop from one to the
    // other doesn't run.
    SelectedRowRange(sheet.document, {}, &minRow, &maxRow);
    QCOMPARE(minRow, sheet.Rows());
    QCOMPARE(maxRow, -1);
    SelectedRowRange(sheet.document, {grid.index(7, 2), grid.index(3, 5), grid.index(9, 1)}, &minRow, &maxRow);
    QCOMPARE(minRow, 3);
    QCOMPARE(maxRow, 9);

    int column = 0;
    const QList<QModelIndex> elsewhere{grid.index(3, 5), grid.index(4, 5)};
    // The anchor only sets the column. Its own row 2 stays out of the range unless the list holds
    // it.
    AnchorColumnRowRange(sheet.document, grid.index(2, 1), elsewhere, &column, &minRow, &maxRow);
    QCOMPARE(column, 1);
    QCOMPARE(minRow, sheet.Rows());
    QCOMPARE(maxRow, -1);
    AnchorColumnRowRange(sheet.document, grid.index(4, 5), elsewhere + QList<QModelIndex>{grid.index(9, 1)}, &column,
                         &minRow, &maxRow);
    QCOMPARE(column, 5);
    QCOMPARE(minRow, 3);
    QCOMPARE(maxRow, 4);

    QCOMPARE(SelectedColumnsSorted({grid.index(1, 5), grid.index(2, 1), grid.index(3, 5)}), (QList<int>{1, 5}));
}

void TestCellRuns::rowRuns() {
    const QList<QModelIndex> indexes{grid.index(6, 2), grid.index(3, 1), grid.index(4, 1),
                                     grid.index(4, 2), grid.index(3, 1), grid.index(9, 1)};
    // Rows are pooled over both columns, sorted and freed of repeats: 6, 3, 4, 4, 3, 9 become 3,
    // 4, 6, 9 and split where a number is skipped.
    QCOMPARE(SelectedRowRuns(indexes), (QList<QList<int>>{{3, 4}, {6}, {9}}));
    const QMap<int, QList<QList<int>>> byColumn = SelectedRowRunsByColumn(indexes);
    QCOMPARE(byColumn.keys(), (QList<int>{1, 2}));
    QCOMPARE(byColumn.value(1), (QList<QList<int>>{{3, 4}, {9}}));
    QCOMPARE(byColumn.value(2), (QList<QList<int>>{{4}, {6}}));
    QVERIFY(SelectedRowRuns({}).isEmpty());
}

void TestCellRuns::singleMainColumnSelection_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<bool>("single");

    QTest::newRow("ACTION main column") << 0 << 0 << true;
    QTest::newRow("CELL main column") << 4 << 0 << true;
    QTest::newRow("CELL sub-column") << 4 << 1 << false;
    QTest::newRow("SOUND") << 3 << 0 << false;
    QTest::newRow("CAMERA") << 5 << 0 << false;
    QTest::newRow("frame numbers") << 2 << 0 << false;
}

void TestCellRuns::singleMainColumnSelection() {
    QFETCH(int, field);
    QFETCH(int, inlineIndex);
    QFETCH(bool, single);
    Sheet sheet;
    const int column = sheet.document.ColumnOf(field, 0, inlineIndex);
    // Only the lowest column decides; a later SOUND column changes nothing.
    const int later = sheet.document.FirstColumnOfField(CameraFieldId);
    // The later column comes first in the list, so the helper has to look for the lowest column
    // and can't rely on the order of the indexes.
    QCOMPARE(IsSingleMainColumnSelection(sheet.document, {grid.index(5, later), grid.index(3, column)}), single);
    QVERIFY(!IsSingleMainColumnSelection(sheet.document, {}));
}

void TestCellRuns::unitWords_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("text");

    // A second has 24 frames, so 30 splits into 1 x 24 + 6. Zero takes the singular word like 1.
    QTest::newRow("30 frames") << 30 << " (1 sec + 6 frames)";
    QTest::newRow("24 frames: 0 is singular") << 24 << " (1 sec + 0 frame)";
    QTest::newRow("1 frame") << 1 << " (0 sec + 1 frame)";
    QTest::newRow("2 frames") << 2 << " (0 sec + 2 frames)";
}

void TestCellRuns::unitWords() {
    QFETCH(int, frames);
    QFETCH(QString, text);
    QCOMPARE(FormatSecondsAndKomas(frames), text);
    QCOMPARE(KomaUnitWord(0), QStringLiteral("frame"));
    QCOMPARE(KomaUnitWord(1), QStringLiteral("frame"));
    QCOMPARE(KomaUnitWord(2), QStringLiteral("frames"));
}

void TestCellRuns::contentHeight_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("height");

    // The height is the lowest drawn line plus one, as lines count from 0. Line -1 in the last row
    // draws nothing.
    QTest::newRow("drawn in line 40") << 40 << 41;
    QTest::newRow("drawn in the top line") << 0 << 1;
    QTest::newRow("drawn in the last line") << 99 << 100;
    QTest::newRow("blank") << -1 << 0;
}

void TestCellRuns::contentHeight() {
    QFETCH(int, line);
    QFETCH(int, height);
    QImage image(30, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this fill, leftover bits could count as drawing.
    image.fill(Qt::transparent);
    if (line >= 0)
        image.setPixel(17, line, qRgba(0, 0, 0, 255));
    QCOMPARE(PixmapContentHeight(image), height);
    QCOMPARE(PixmapContentHeight(QImage()), 0);
}

LUMO_TEST_MAIN(TestCellRuns)
#include "tst_cell_runs.moc"
