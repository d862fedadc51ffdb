// The numbering of ACTION drawings over a combined cut, on documents built in code.

#include "cell_tokens.h"
#include "common/test_main.h"
#include "model/drawing_numbers.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

using namespace vask;

namespace {

// Turns a stored cell or number back into the short notation of the test rows, so input and
// expected output read alike: an empty value shows as ".", a null cell as "x", anything else as it
// is stored.
QString Shown(const QString& value) {
    if (value.isEmpty())
        return QStringLiteral(".");
    if (value == NullCellToken)
        return QStringLiteral("x");
    return value;
}

// The numbers of the rows that the cells covered (the rest of the table must stay empty).
QString ShownColumn(const QStringList& column, int rows) {
    // Rows past the given count are printed only if they hold something, as "!" and the row. A
    // column of "1", "", "2", "5" with rows = 3 gives "1 . 2 !3", so a stray number fails the
    // comparison and names its place. An empty list gives an empty string, unlike a blank column,
    // which gives dots; the tests for refused requests rely on that difference.
    QStringList shown;
    for (int row = 0; row < column.size(); ++row) {
        if (row < rows)
            shown.append(Shown(column.at(row)));
        else if (!column.at(row).isEmpty())
            shown.append(QStringLiteral("!") + QString::number(row));
    }
    return shown.join(QLatin1Char(' '));
}

// ACTION tracks of one time table: name and cells.
using Tracks = QList<QPair<QString, QString>>;

// Fixture that builds a cut table by table and reads numbers back as text. Every call works on the
// document's current sheet and table, so building moves those indexes; tests that depend on them
// call MakeCurrent once the last table is added.
class Cut {
public:
    Cut() { document.Reset(); }

    // Appends a time table to sheet `sheet` (appending sheets as needed) with the given ACTION
    // tracks; the table's other tracks are renamed out of the way. Leaves that sheet and table
    // current.
    void AddTable(int sheet, const Tracks& tracks) {
        // Sheets skipped on the way are left without a time table: AddTable(0) followed by
        // AddTable(2) gives an empty sheet 1.
        while (document.TimeSheetCount() <= sheet)
            document.AppendTimeSheet();
        // The sheet must become current first, because adding and selecting a time table both act
        // on the current sheet.
        document.SetCurrentTimeSheetIndex(sheet);
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 0, 24, false);
        document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
        // Renaming comes before the fill, or it would overwrite the names under test. A leftover
        // track that happened to be called "A" would otherwise join the layer A being numbered;
        // the track number in the name also keeps the leftovers from forming one layer together.
        for (int track = 0; track < document.TrackCount(ActionFieldId); ++track)
            document.SetTrackName(ActionFieldId, track, QStringLiteral("other") + QString::number(track));
        for (int track = 0; track < tracks.size(); ++track) {
            document.SetTrackName(ActionFieldId, track, tracks.at(track).first);
            // Repeated spaces between cells do not create rows; an empty row has to be written as
            // ".".
            const QStringList cells = tracks.at(track).second.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int row = 0; row < cells.size(); ++row)
                document.SetCellValue(ActionFieldId, track, 0, row, 0, 0, Token(cells.at(row)), 0, 0);
        }
    }
    void MakeCurrent(int sheet, int timeTable) {
        // A time table index belongs to a sheet, so the sheet is chosen first; in the other order
        // the index would land on the sheet that was current before. -1 stands for no current
        // table, as on a sheet without any.
        document.SetCurrentTimeSheetIndex(sheet);
        document.SetCurrentTimeTableIndex(timeTable);
    }
    // The arguments choose the table to read, which need not be the current one.
    QString Names(int sheet, int timeTable, int track, int rows) const {
        return ShownColumn(TrackDrawingNames(document, sheet, timeTable, track), rows);
    }

    LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap};
};

} // namespace

// Qt Test calls each slot that has a _data partner once per row of it. No document is shared: a
// test that needs one builds its own Cut, and only the registered texts and the language set in
// initTestCase carry over.
class TestDrawingNumbers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawingTrackNames_data();
    void drawingTrackNames();
    void runsOfTheReader();
    void runKeys_data();
    void runKeys();
    void numbersOfOneTrack_data();
    void numbersOfOneTrack();
    void tracksOfOneNameAreOneLayer();
    void numbersContinueOverTheSheets_data();
    void numbersContinueOverTheSheets();
    void guards_data();
    void guards();
    void currentIndexesStay_data();
    void currentIndexesStay();
};

// Runs once before the other tests. The language is fixed because a run key contains the tick's
// display text: the "O" expected in runKeys is the English one.
void TestDrawingNumbers::initTestCase() {
    RegisterSymbolTexts();
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
}

// A track is left out only when its name is exactly "ACT" or ends in "_ACT", upper case. The rows
// sit close to that border on both sides, such as "BACT" and "ACT_B", which still count as
// drawings.
void TestDrawingNumbers::drawingTrackNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawing");
    QTest::newRow("plain letter") << "A" << true;
    QTest::newRow("ACT") << "ACT" << false;
    QTest::newRow("ends in _ACT") << "B_ACT" << false;
    QTest::newRow("only _ACT") << "_ACT" << false;
    QTest::newRow("lower-case act") << "act" << true;
    QTest::newRow("lower-case _act") << "B_act" << true;
    QTest::newRow("ACT without underscore at the end") << "BACT" << true;
    QTest::newRow("ACT at the start") << "ACT_B" << true;
    QTest::newRow("empty") << "" << true;
}

void TestDrawingNumbers::drawingTrackNames() {
    QFETCH(QString, name);
    QFETCH(bool, drawing);
    QCOMPARE(IsDrawingTrackName(name), drawing);
    Cut cut;
    cut.AddTable(0, {{name, QStringLiteral("1 o 3")}});
    QCOMPARE(IsDrawingTrack(cut.document, 0), drawing);
    // For an acting track the result must be no list at all; three blank rows would show as ". .
    // .".
    QCOMPARE(cut.Names(0, 0, 0, 3), drawing ? QStringLiteral("1 2 3") : QString());
    QCOMPARE(LastTrackDrawingIndex(cut.document, 0, 0, 0), drawing ? 3 : 0);
    QVERIFY(!IsDrawingTrack(cut.document, -1));
    QVERIFY(!IsDrawingTrack(cut.document, cut.document.TrackCount(ActionFieldId)));
}

// Neighbouring runs share a cell when ticks led up to it: the 5 in row 5 closes the first run and
// opens the second, and the 5 in row 8 does the same. The space in row 0 and the space and hold
// line in rows 10 and 11, after the null cell, belong to no run.
void TestDrawingNumbers::runsOfTheReader() {
    DrawingRunReader reader({Tokens(QStringLiteral(". 1 . o o 5 . * 5 x . | 7 . 8"))});
    QStringList runs;
    while (reader.NextRun()) {
        QStringList cells;
        for (const QString& value : reader.Run())
            cells.append(Shown(value));
        runs.append(QString::number(reader.RunStart()) + QLatin1Char(':') + cells.join(QLatin1Char(' ')));
    }
    // A run ends on the next drawing after ticks, before it after spaces; a null cell ends it too.
    QCOMPARE(runs,
             (QStringList{"1:1 . SYMBOL_TICK_1 SYMBOL_TICK_1 5", "5:5 . SYMBOL_TICK_2 5", "8:5 x", "12:7 .", "14:8"}));
    // Asking again after the end must keep returning false, and a reader without cells has no run
    // from the start.
    QVERIFY(!reader.NextRun());
    QVERIFY(!DrawingRunReader({}).NextRun());
}

// A key is the first drawing, the count of ticks between and the last drawing, joined by
// underscores.
void TestDrawingNumbers::runKeys_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("key");
    QTest::newRow("drawings with in-betweens") << "1 o o 5"
                                               << "1_2_5";
    // A missing second end leaves its part empty but keeps both underscores, so one drawing still
    // differs from an empty run.
    QTest::newRow("one drawing") << "5"
                                 << "5_0_";
    QTest::newRow("two drawings") << "5 6"
                                  << "5_0_6";
    // A tick at an end of the run stands in for the drawing there and is not counted among those
    // between, hence 0 and not 1.
    QTest::newRow("tick at the start") << "o 3"
                                       << "O_0_3";
    // Both kinds of tick give the same text at an end; only the first tick here is counted as
    // between.
    QTest::newRow("second tick at the end") << "3 o *"
                                            << "3_1_O";
    // Underscores inside names are escaped because the underscore separates the parts. The percent
    // sign is escaped too, or a drawing really named "a%5Fb" would give the same key as "a_b".
    QTest::newRow("underscore in a name") << "a_b o c"
                                          << "a%5Fb_1_c";
    QTest::newRow("percent in a name") << "5% o c"
                                       << "5%25_1_c";
    QTest::newRow("empty run") << ""
                               << "";
}

void TestDrawingNumbers::runKeys() {
    QFETCH(QString, run);
    QFETCH(QString, key);
    QCOMPARE(DrawingRunKey(Tokens(run)), key);
}

// One ACTION track A in one sheet; the cells from row 0, the numbers of those rows and the last
// number of the layer.
void TestDrawingNumbers::numbersOfOneTrack_data() {
    // Expected numbers use the same notation as the cells: "." for a row without a number, "x" for
    // a null cell kept in place.
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("last");
    // The first run numbers 1, both ticks and 5 as 1 to 4. In the next run the second tick takes
    // the new number 5, and the drawing 5 comes back as 4.
    QTest::newRow("ticks, second tick and null cell") << "1 . o o 5 . * 5 x"
                                                      << "1 . 2 3 4 . 5 4 x" << 5;
    QTest::newRow("way back reuses the in-between") << "1 o 3 o 1"
                                                    << "1 2 3 2 1" << 3;
    QTest::newRow("only spaces between drawings") << "1 . 2"
                                                  << "1 . 2" << 2;
    QTest::newRow("no drawing at all") << ". x . ."
                                       << ". x . ." << 0;
    QTest::newRow("recurring run reuses its in-between") << "1 o 3 1 o 3"
                                                         << "1 2 3 1 2 3" << 3;
    // Unlike a plain tick, a second tick is not looked up from an equal earlier run: the repeated
    // 1 * 2 reuses 1 and 3 but gives the tick 4.
    QTest::newRow("second tick is new every time") << "1 * 2 1 * 2"
                                                   << "1 2 3 1 4 3" << 4;
    QTest::newRow("ticks before the first drawing") << "o o 3"
                                                    << "1 2 3" << 3;
    QTest::newRow("lone second tick") << "* x"
                                      << "1 x" << 1;
    QTest::newRow("drawing name used again later") << "1 . 2 . 1"
                                                   << "1 . 2 . 1" << 2;
    QTest::newRow("hold line inside a run stays empty") << "1 | o 3"
                                                        << "1 . 2 3" << 3;
    // Reuse goes by position in the run. The second run's tick stands where the first had its hold
    // line, so it finds no number and takes 4; its hold line stays blank although the first run
    // had 2 there.
    QTest::newRow("hold line where the stored run had a tick") << "1 | o 3 1 o | 3"
                                                               << "1 . 2 3 1 4 . 3" << 4;
    QTest::newRow("hold line where the stored run had a second tick") << "1 * | 3 1 | o 3"
                                                                      << "1 2 . 3 1 . 4 3" << 4;
    // Read backwards the second run matches the first cell for cell, so its tick finds the 2
    // again.
    QTest::newRow("hold lines and ticks backwards") << "1 | o 3 o | 1"
                                                    << "1 . 2 3 2 . 1" << 3;
    // Without escaping, both runs would have the key "p_2_2_y" and the second would wrongly take
    // over 2 and 3 for its ticks.
    QTest::newRow("underscores do not make runs alike") << "p_2 o o y . p o o 2_y"
                                                        << "1 2 3 4 . 5 6 7 8" << 8;
    QTest::newRow("underscore names come back backwards") << "a_b o c o a_b"
                                                          << "1 2 3 2 1" << 3;
    QTest::newRow("run ends at the table's end on a tick") << "1 o"
                                                           << "1 2" << 2;
}

void TestDrawingNumbers::numbersOfOneTrack() {
    QFETCH(QString, cells);
    QFETCH(QString, numbers);
    QFETCH(int, last);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), cells}});
    // Counts every split part, so the cells in these rows need single spaces: a double one would
    // expect a row that AddTable does not fill.
    const int rows = cells.split(QLatin1Char(' ')).size();
    QCOMPARE(cut.Names(0, 0, 0, rows), numbers);
    QCOMPARE(LastTrackDrawingIndex(cut.document, 0, 0, 0), last);
}

void TestDrawingNumbers::tracksOfOneNameAreOneLayer() {
    Cut cut;
    // Read row by row across both tracks named A: 1 . . o . B . 3 ...; B is a layer of its own.
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 . . .")},
                     {QStringLiteral("B"), QStringLiteral("7 o 8 .")},
                     {QStringLiteral("A"), QStringLiteral(". o . 3")}});
    // Each track shows only its own cells of the shared numbering: the tick in track 2 is 2
    // because it follows the 1 in track 0.
    QCOMPARE(cut.Names(0, 0, 0, 4), QStringLiteral("1 . . ."));
    QCOMPARE(cut.Names(0, 0, 2, 4), QStringLiteral(". 2 . 3"));
    QCOMPARE(cut.Names(0, 0, 1, 4), QStringLiteral("1 2 3 ."));
    // Asked by layer name, the result has one column per track of that name in track order, so
    // index 1 is track 2.
    const QList<QStringList> table = TrackDrawingTable(cut.document, 0, 0, QStringLiteral("A"));
    QCOMPARE(table.size(), 2);
    QCOMPARE(ShownColumn(table.at(1), 4), QStringLiteral(". 2 . 3"));
    QCOMPARE(LastTrackDrawingIndex(cut.document, 0, 0, 2), 3);
    QVERIFY(TrackDrawingTable(cut.document, 0, 0, QStringLiteral("none")).isEmpty());
}

// Three sheets; the asked sheet and time table are current. Sheet 0 has two time tables (the
// first is read only when asked for), sheet 1 has none, sheet 2 one.
void TestDrawingNumbers::numbersContinueOverTheSheets_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("timeTable");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("last");
    // Sheet 0 uses up 1 to 4, its drawing 3 being number 4. Sheet 2 starts with that same drawing,
    // so it begins at 4 and its three ticks and the new drawing 4 take 5 to 8.
    QTest::newRow("last sheet: sheet 0 read in its last table") << 2 << 0 << "4 5 6 7 8" << 8;
    // The last number is that of the layer over the whole cut, so it is 8 although this table
    // stops at 4.
    QTest::newRow("first sheet, last table") << 0 << 1 << "1 2 3 4 ." << 8;
    // With the first table read, sheet 0 uses only 1. Sheet 2 then takes 2 to 6, its drawing 3 now
    // being new.
    QTest::newRow("first sheet, first table") << 0 << 0 << "1 . . . ." << 6;
}

void TestDrawingNumbers::numbersContinueOverTheSheets() {
    QFETCH(int, sheet);
    QFETCH(int, timeTable);
    QFETCH(QString, numbers);
    QFETCH(int, last);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("9")}});
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 o * 3")}});
    cut.document.AppendTimeSheet();
    // The second tick's numbers are kept per sheet: sheet 2's must not take sheet 0's.
    cut.AddTable(2, {{QStringLiteral("A"), QStringLiteral("3 * o o 4")}});
    cut.MakeCurrent(sheet, timeTable);
    QCOMPARE(cut.Names(sheet, timeTable, 0, 5), numbers);
    QCOMPARE(LastTrackDrawingIndex(cut.document, sheet, timeTable, 0), last);
}

// Sheets 0 to 2 exist and only sheet 0 has a time table, so each row breaks one condition of a
// valid request.
void TestDrawingNumbers::guards_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("timeTable");
    QTest::addColumn<int>("track");
    QTest::newRow("sheet below 0") << -1 << 0 << 0;
    QTest::newRow("sheet past the end") << 3 << 0 << 0;
    QTest::newRow("time table below 0") << 0 << -1 << 0;
    QTest::newRow("time table past the end") << 0 << 1 << 0;
    QTest::newRow("sheet without time tables") << 1 << 0 << 0;
    QTest::newRow("track below 0") << 0 << 0 << -1;
    QTest::newRow("track past the end") << 0 << 0 << 7;
    QTest::newRow("acting track") << 0 << 0 << 1;
}

void TestDrawingNumbers::guards() {
    QFETCH(int, sheet);
    QFETCH(int, timeTable);
    QFETCH(int, track);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 o 3")}, {QStringLiteral("A_ACT"), QStringLiteral("1")}});
    cut.document.AppendTimeSheet();
    cut.document.AppendTimeSheet();
    cut.MakeCurrent(0, 0);
    QVERIFY(TrackDrawingNames(cut.document, sheet, timeTable, track).isEmpty());
    QCOMPARE(LastTrackDrawingIndex(cut.document, sheet, timeTable, track), 0);
    // This function takes a layer name and no track, so the rows with a bad track still ask for a
    // valid table and may get an answer.
    QVERIFY(TrackDrawingTable(cut.document, sheet, timeTable, QStringLiteral("A")).isEmpty() ||
            (sheet == 0 && timeTable == 0));
}

void TestDrawingNumbers::currentIndexesStay_data() {
    QTest::addColumn<int>("currentSheet");
    QTest::addColumn<int>("currentTable");
    QTest::newRow("first sheet, first table") << 0 << 0;
    QTest::newRow("first sheet, second table") << 0 << 1;
    QTest::newRow("sheet without time table") << 1 << -1;
    QTest::newRow("last sheet") << 2 << 0;
}

void TestDrawingNumbers::currentIndexesStay() {
    QFETCH(int, currentSheet);
    QFETCH(int, currentTable);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 o 3")}});
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("3 o 1")}});
    cut.AddTable(2, {{QStringLiteral("A"), QStringLiteral("1 * 2")}});
    cut.document.TimeSheetAt(0).SetCurrentTimeTableIndex(1);
    cut.MakeCurrent(currentSheet, currentTable);
    // Collects the table index of every sheet, not just the current one, so a reader that switched
    // another sheet and forgot to switch back is noticed.
    const auto indexes = [&cut] {
        QList<int> all{cut.document.CurrentTimeSheetIndex()};
        for (int sheet = 0; sheet < cut.document.TimeSheetCount(); ++sheet)
            all.append(cut.document.TimeSheetAt(sheet).CurrentTimeTableIndex());
        return all;
    };
    const QList<int> before = indexes();
    // The ranges go one past both ends of the sheets and tables, so refused requests must leave
    // the indexes alone too. The results are dropped; only side effects matter here.
    for (int sheet = -1; sheet <= 3; ++sheet) {
        for (int table = -1; table <= 2; ++table) {
            TrackDrawingNames(cut.document, sheet, table, 0);
            LastTrackDrawingIndex(cut.document, sheet, table, 0);
            TrackDrawingTable(cut.document, sheet, table, QStringLiteral("A"));
            QCOMPARE(indexes(), before);
        }
    }
    // Reading sheet 0's first table while another table is current there.
    QCOMPARE(ShownColumn(TrackDrawingNames(cut.document, 0, 0, 0), 3), QStringLiteral("1 2 3"));
    QCOMPARE(indexes(), before);
}

LUMO_TEST_MAIN(TestDrawingNumbers)
#include "tst_drawing_numbers.moc"
