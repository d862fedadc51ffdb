// The distinct-drawing counts of a cut and the two figures of the grid's drawing-count display, on
// documents built in code and hand-worked.

#include "cell_tokens.h"
#include "common/test_main.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

using namespace vask;

namespace {

// Tracks of one field: name and cells.
using Tracks = QList<QPair<QString, QString>>;

// Tracks the fixture does not fill are all named this, so they share one empty entry.
const QString Filler = QStringLiteral("z");

class Cut {
public:
    Cut() { document.Reset(); }

    // Appends a time table to sheet `sheet` (appending sheets as needed) with the given tracks in
    // field `fieldId`; leaves that sheet and table current.
    void AddTable(int sheet, const Tracks& tracks, int fieldId = ActionFieldId, int head = 0) {
        while (document.TimeSheetCount() <= sheet)
            document.AppendTimeSheet();
        document.SetCurrentTimeSheetIndex(sheet);
        document.AddTimeTable(QStringLiteral("t"), 0, -1, head, 24, false);
        document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
        for (int field : {ActionFieldId, CellFieldId}) {
            for (int track = 0; track < document.TrackCount(field); ++track)
                document.SetTrackName(field, track, Filler);
        }
        for (int track = 0; track < tracks.size(); ++track) {
            document.SetTrackName(fieldId, track, tracks.at(track).first);
            const QStringList cells = Tokens(tracks.at(track).second);
            for (int row = 0; row < cells.size(); ++row)
                document.SetCellValue(fieldId, track, 0, row, 0, 0, cells.at(row), 0, 0);
        }
    }
    void MakeCurrent(int sheet, int timeTable) {
        document.SetCurrentTimeSheetIndex(sheet);
        document.SetCurrentTimeTableIndex(timeTable);
    }
    // The current sheet and the current time table of every sheet.
    QList<int> CurrentIndexes() const {
        QList<int> all{document.CurrentTimeSheetIndex()};
        for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet)
            all.append(document.TimeSheetAt(sheet).CurrentTimeTableIndex());
        return all;
    }

    LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap};
};

// "name=a b|name=..." in key order, the filler tracks left out.
QString Shown(const CellNameMap& map) {
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() != Filler)
            entries.append(it.key() + QLatin1Char('=') + it.value().join(QLatin1Char(' ')));
    }
    return entries.join(QLatin1Char('|'));
}

} // namespace

class TestDrawingCounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void distinctPlainNames_data();
    void distinctPlainNames();
    void namesOfOneSheet_data();
    void namesOfOneSheet();
    void onlyBodyFramesCount();
    void namesOfAllSheets_data();
    void namesOfAllSheets();
    void actionFigures_data();
    void actionFigures();
    void actionFiguresOverSheets_data();
    void actionFiguresOverSheets();
};

void TestDrawingCounts::initTestCase() {
    RegisterSymbolTexts();
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
}

void TestDrawingCounts::distinctPlainNames_data() {
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("distinct");
    QTest::newRow("order of last occurrence, from the end") << "A B A C"
                                                            << "C A B";
    QTest::newRow("symbols never count") << "o * . | x"
                                         << "";
    QTest::newRow("symbols among names") << "1 o 2 * 1 x 3 |"
                                         << "3 1 2";
    QTest::newRow("case-sensitive") << "a A a"
                                    << "a A";
    QTest::newRow("empty list") << ""
                                << "";
}

void TestDrawingCounts::distinctPlainNames() {
    QFETCH(QString, names);
    QFETCH(QString, distinct);
    QCOMPARE(DistinctPlainNames(Tokens(names)).join(QLatin1Char(' ')), distinct);
    QCOMPARE(CountDistinctNames(Tokens(names)), Tokens(distinct).size());
}

void TestDrawingCounts::namesOfOneSheet_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("count");
    QTest::newRow("tracks of one name share their entry")
        << ActionFieldId << Tracks{{"A", "1 2 1 o"}, {"B", "3 . 3"}, {"A", "4 2"}} << "A=2 4 1|B=3" << 4;
    QTest::newRow("acting tracks listed without names")
        << ActionFieldId << Tracks{{"ACT", "1 2"}, {"B_ACT", "3"}, {"act", "4"}, {"B_act", "5"}}
        << "ACT=|B_ACT=|B_act=5|act=4" << 2;
    QTest::newRow("CELL counts a track of any name") << CellFieldId << Tracks{{"ACT", "1 2"}} << "ACT=2 1" << 2;
    QTest::newRow("ticks, spaces, hold lines and null cells")
        << ActionFieldId << Tracks{{"A", "o * . | x 5"}} << "A=5" << 1;
}

void TestDrawingCounts::namesOfOneSheet() {
    QFETCH(int, fieldId);
    QFETCH(Tracks, tracks);
    QFETCH(QString, names);
    QFETCH(int, count);
    Cut cut;
    cut.AddTable(0, tracks, fieldId);
    QCOMPARE(Shown(CollectCellNamesOfSheet(cut.document, fieldId)), names);
    QCOMPARE(CountDistinctCells(CollectCellNamesOfSheet(cut.document, fieldId)), count);
}

void TestDrawingCounts::onlyBodyFramesCount() {
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), QString()}}, ActionFieldId, 2);
    LumoDocument& document = cut.document;
    const int firstFoot = 2 + document.DurationFrames();
    QCOMPARE(document.RowCount(), firstFoot + 24);
    const QList<QPair<int, QString>> cells = {
        {1, "head"}, {2, "first"}, {firstFoot - 1, "last"}, {firstFoot, "foot"}, {firstFoot + 23, "end"}};
    for (const auto& cell : cells)
        document.SetCellValue(ActionFieldId, 0, 0, cell.first, 0, 0, cell.second, 0, 0);
    QCOMPARE(TrackBodyCellValues(document, ActionFieldId, 0).size(), document.DurationFrames());
    QCOMPARE(Shown(CollectCellNamesOfSheet(document, ActionFieldId)), QStringLiteral("A=last first"));
    QVERIFY(TrackBodyCellValues(document, ActionFieldId, -1).isEmpty());
    QVERIFY(TrackBodyCellValues(document, ActionFieldId, document.TrackCount(ActionFieldId)).isEmpty());
    // Without a current time table there is nothing to count.
    document.SetCurrentTimeTableIndex(-1);
    QVERIFY(TrackBodyCellValues(document, ActionFieldId, 0).isEmpty());
    QVERIFY(CollectCellNamesOfSheet(document, ActionFieldId).isEmpty());
    QCOMPARE(CountActionDrawings(document).wholeCut, 0);
}

// Sheet 0 holds two time tables, sheet 1 none, sheet 2 one; CELL tracks named A throughout.
void TestDrawingCounts::namesOfAllSheets_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("timeTable");
    QTest::addColumn<QString>("perSheet");
    QTest::addColumn<QString>("sheetCounts");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<int>("whole");
    QTest::newRow("first sheet, first table current") << 0 << 0 << "A=1 2,,A=4 1"
                                                      << "2 0 2"
                                                      << "A=1 2 4 1" << 3;
    QTest::newRow("first sheet, last table current") << 0 << 1 << "A=3,,A=4 1"
                                                     << "1 0 2"
                                                     << "A=3 4 1" << 3;
    QTest::newRow("last sheet: the first read in its last table") << 2 << 0 << "A=3,,A=4 1"
                                                                  << "1 0 2"
                                                                  << "A=3 4 1" << 3;
    QTest::newRow("sheet without tables current") << 1 << -1 << "A=3,,A=4 1"
                                                  << "1 0 2"
                                                  << "A=3 4 1" << 3;
}

void TestDrawingCounts::namesOfAllSheets() {
    QFETCH(int, sheet);
    QFETCH(int, timeTable);
    QFETCH(QString, perSheet);
    QFETCH(QString, sheetCounts);
    QFETCH(QString, merged);
    QFETCH(int, whole);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 2 1")}}, CellFieldId);
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("3 o 3")}}, CellFieldId);
    cut.document.AppendTimeSheet();
    cut.AddTable(2, {{QStringLiteral("A"), QStringLiteral("1 4")}}, CellFieldId);
    cut.MakeCurrent(sheet, timeTable);
    const QList<int> before = cut.CurrentIndexes();

    const QList<CellNameMap> maps = CollectCellNamesAllSheets(cut.document, CellFieldId);
    QStringList shown;
    QStringList counts;
    for (const CellNameMap& map : maps) {
        shown.append(Shown(map));
        counts.append(QString::number(CountDistinctCells(map)));
    }
    QCOMPARE(shown.join(QLatin1Char(',')), perSheet);
    QCOMPARE(counts.join(QLatin1Char(' ')), sheetCounts);
    // A drawing used in two sheets under one layer name counts once over the cut.
    QCOMPARE(Shown(MergeCellNameMaps(maps)), merged);
    QCOMPARE(CountDistinctCells(MergeCellNameMaps(maps)), whole);
    QCOMPARE(cut.CurrentIndexes(), before);
}

// One sheet, one time table; both figures hand-worked from the numbering.
void TestDrawingCounts::actionFigures_data() {
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<int>("currentTable");
    QTest::addColumn<int>("wholeCut");
    // Numbered 1 . 2 3 4 . 5 4 x.
    QTest::newRow("ticks, a second tick and a null cell") << Tracks{{"A", "1 . o o 5 . * 5 x"}} << 5 << 5;
    // Numbered 1 2 3 2 1.
    QTest::newRow("the way back reuses its in-between") << Tracks{{"A", "1 o 3 o 1"}} << 3 << 3;
    // Numbered 1 2 3 1 4 3.
    QTest::newRow("a second tick is new every time") << Tracks{{"A", "1 * 2 1 * 2"}} << 4 << 4;
    // Read row by row across both: 1 . . 3 2 . gives three drawings, not three per track.
    QTest::newRow("two tracks of one name count once") << Tracks{{"A", "1 . 2"}, {"A", ". 3 ."}} << 3 << 3;
    QTest::newRow("layers add up") << Tracks{{"A", "1 o 3"}, {"B", "1 2"}} << 5 << 5;
    QTest::newRow("acting layers add nothing") << Tracks{{"A", "1 2"}, {"ACT", "5 6"}, {"X_ACT", "7"}} << 2 << 2;
    QTest::newRow("a hold line inside a run takes no number") << Tracks{{"A", "1 | o 3"}} << 3 << 3;
    QTest::newRow("names with underscores") << Tracks{{"A", "a_b o c o a_b"}} << 3 << 3;
    QTest::newRow("no drawings") << Tracks{{"A", ". x ."}} << 0 << 0;
}

void TestDrawingCounts::actionFigures() {
    QFETCH(Tracks, tracks);
    QFETCH(int, currentTable);
    QFETCH(int, wholeCut);
    Cut cut;
    cut.AddTable(0, tracks);
    const ActionDrawingFigures figures = CountActionDrawings(cut.document);
    QCOMPARE(figures.currentTable, currentTable);
    QCOMPARE(figures.wholeCut, wholeCut);
}

// Sheet 0: a first table with layer D, a last one with A and B; sheet 1: A and C; sheet 2: no
// table. A's numbers run on from sheet 0 into sheet 1 (1 2 3 | 3 4 5).
void TestDrawingCounts::actionFiguresOverSheets_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("timeTable");
    QTest::addColumn<int>("currentTable");
    QTest::addColumn<int>("wholeCut");
    // A: 3 of 5 here; B: 1; then C of sheet 1: 2.
    QTest::newRow("first sheet, last table") << 0 << 1 << 4 << 8;
    // D: 1; then sheet 1 adds A (5, reading sheet 0 in its last table) and C (2).
    QTest::newRow("first sheet, first table") << 0 << 0 << 1 << 8;
    // A: 3 of 5 here; C: 2; then B of sheet 0's last table: 1.
    QTest::newRow("second sheet") << 1 << 0 << 5 << 8;
    // Nothing here; sheet 0 adds A and B, sheet 1 adds C.
    QTest::newRow("sheet without tables") << 2 << -1 << 0 << 8;
}

void TestDrawingCounts::actionFiguresOverSheets() {
    QFETCH(int, sheet);
    QFETCH(int, timeTable);
    QFETCH(int, currentTable);
    QFETCH(int, wholeCut);
    Cut cut;
    cut.AddTable(0, {{QStringLiteral("D"), QStringLiteral("4")}});
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 o 3")}, {QStringLiteral("B"), QStringLiteral("7")}});
    cut.AddTable(1, {{QStringLiteral("A"), QStringLiteral("3 o 5")}, {QStringLiteral("C"), QStringLiteral("9 9 8")}});
    cut.document.AppendTimeSheet();
    cut.MakeCurrent(sheet, timeTable);
    const QList<int> before = cut.CurrentIndexes();
    const ActionDrawingFigures figures = CountActionDrawings(cut.document);
    QCOMPARE(figures.currentTable, currentTable);
    QCOMPARE(figures.wholeCut, wholeCut);
    QCOMPARE(cut.CurrentIndexes(), before);
}

LUMO_TEST_MAIN(TestDrawingCounts)
#include "tst_drawing_counts.moc"
