// The distinct-drawing counts of a cut and the two figures of the grid's drawing-count display, on
// documents built in code and hand-worked; the figures kept between counts against a full recount
// after every kind of edit.

#include "cell_tokens.h"
#include "common/test_main.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

#include <QRandomGenerator>

#include <functional>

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

// Sheet 0: a first table with layer D, a last one with A (two tracks) and B; sheet 1: A and C,
// with more drawings than sheet 0; sheet 2: A and E. Sheet 0's last table is current, in the state
// an undo returns to.
void BuildCombinedCut(Cut& cut) {
    cut.AddTable(0, {{QStringLiteral("D"), QStringLiteral("4")}});
    cut.AddTable(0, {{QStringLiteral("A"), QStringLiteral("1 o 3")},
                     {QStringLiteral("B"), QStringLiteral("7")},
                     {QStringLiteral("A"), QStringLiteral(". 2")}});
    cut.AddTable(1, {{QStringLiteral("A"), QStringLiteral("3 o 5")}, {QStringLiteral("C"), QStringLiteral("9 9 8 6")}});
    cut.AddTable(2, {{QStringLiteral("A"), QStringLiteral("2 * 2")}, {QStringLiteral("E"), QStringLiteral("5")}});
    cut.MakeCurrent(0, 1);
    cut.document.PushTimeTableUndo();
}

// Runs the work with (sheet, timeTable) current, then makes the former indexes current again.
void InTable(Cut& cut, int sheet, int timeTable, const std::function<void(LumoDocument&)>& work) {
    const int formerSheet = cut.document.CurrentTimeSheetIndex();
    const int formerTable = cut.document.TimeSheetAt(sheet).CurrentTimeTableIndex();
    cut.MakeCurrent(sheet, timeTable);
    work(cut.document);
    cut.document.SetCurrentTimeTableIndex(formerTable);
    cut.document.SetCurrentTimeSheetIndex(formerSheet);
}

// Writes value 0 of row `row` of ACTION track `track`; by default a drawing the cut does not have.
void Type(LumoDocument& document, int track, int row, const QString& value = QStringLiteral("8")) {
    document.SetCellValue(ActionFieldId, track, 0, row, 0, 0, value, 0, 0);
}

QString Figures(const ActionDrawingFigures& figures) {
    return QString::number(figures.currentTable) + QLatin1Char(' ') + QString::number(figures.wholeCut);
}

using Edit = std::function<void(Cut&)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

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
    void keptFiguresFollowEveryEdit_data();
    void keptFiguresFollowEveryEdit();
    void keptFiguresOverRandomEdits();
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

// The kept figures after an edit are those of a full recount, and only the layers whose rows the
// edit changed (or whose reading changed) are numbered again.
void TestDrawingCounts::keptFiguresFollowEveryEdit_data() {
    QTest::addColumn<Edit>("prepare"); // done before the figures are first counted
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("numbered"); // layers numbered again by the count after the edit
    QTest::addColumn<bool>("changes"); // whether the full recount's figures change

    const Edit nothing = [](Cut&) {};
    const Edit typeIntoA = [](Cut& cut) { Type(cut.document, 0, 5); };
    const Edit typeAndCommit = [](Cut& cut) {
        Type(cut.document, 0, 5);
        cut.document.PushTimeTableUndo();
    };
    // clang-format off
    QTest::newRow("typed into the current table")
        << nothing << typeIntoA << 1 << true;
    QTest::newRow("typed into another sheet's last table")
        << nothing << Edit([](Cut& cut) { InTable(cut, 1, 0, [](LumoDocument& d) { Type(d, 1, 6, QStringLiteral("11")); }); }) << 1 << true;
    QTest::newRow("typed into a table no figure reads")
        << nothing << Edit([](Cut& cut) { InTable(cut, 0, 0, [](LumoDocument& d) { Type(d, 0, 6); }); }) << 0 << false;
    QTest::newRow("the same value typed again")
        << nothing << Edit([](Cut& cut) { Type(cut.document, 1, 0, QStringLiteral("7")); }) << 1 << false;
    QTest::newRow("a layer renamed to an acting name")
        << nothing << Edit([](Cut& cut) { cut.document.SetTrackName(ActionFieldId, 1, QStringLiteral("B_ACT")); })
        << 0 << true;
    QTest::newRow("a layer's track removed")
        << nothing << Edit([](Cut& cut) { cut.document.RemoveTrack(ActionFieldId, 2, false, false); }) << 1 << true;
    QTest::newRow("a layer's tracks swapped")
        << nothing << Edit([](Cut& cut) { cut.document.MoveTrack(ActionFieldId, 0, 2); }) << 1 << false;
    QTest::newRow("frames removed from a layer")
        << nothing << Edit([](Cut& cut) { cut.document.RemoveKomas(ActionFieldId, 0, 0, 0, 1); }) << 1 << true;
    QTest::newRow("frames inserted into a layer")
        << nothing << Edit([](Cut& cut) { cut.document.InsertKomas(ActionFieldId, 0, 0, 1, 2); }) << 1 << false;
    // Every layer reads the current table's length: those of the other sheets too.
    QTest::newRow("the current table made longer")
        << nothing << Edit([](Cut& cut) { cut.document.SetDuration(8, 0); }) << 5 << false;
    QTest::newRow("another time table made current")
        << nothing << Edit([](Cut& cut) { cut.document.SetCurrentTimeTableIndex(0); }) << 2 << true;
    // Every sheet is read in its last table either way: nothing is numbered again.
    QTest::newRow("another sheet made current")
        << nothing << Edit([](Cut& cut) { cut.document.SetCurrentTimeSheetIndex(1); }) << 0 << true;
    QTest::newRow("a table added to another sheet")
        << nothing << Edit([](Cut& cut) {
               InTable(cut, 1, 0, [](LumoDocument& d) { d.AddTimeTable(QStringLiteral("t"), 0, -1, 0, 24, false); });
           }) << -1 << true;
    QTest::newRow("a sheet removed")
        << nothing << Edit([](Cut& cut) {
               cut.document.SetCurrentTimeSheetIndex(2);
               cut.document.RemoveCurrentTimeSheet();
               cut.document.SetCurrentTimeSheetIndex(0);
           }) << 4 << true;
    QTest::newRow("undo")
        << typeAndCommit << Edit([](Cut& cut) { QVERIFY(cut.document.Undo()); }) << 1 << true;
    QTest::newRow("redo")
        << Edit([typeAndCommit](Cut& cut) {
               typeAndCommit(cut);
               QVERIFY(cut.document.Undo());
           })
        << Edit([](Cut& cut) { QVERIFY(cut.document.Redo()); }) << 1 << true;
    QTest::newRow("the same cut built again")
        << nothing << Edit([](Cut& cut) {
               cut.document.Reset();
               BuildCombinedCut(cut);
           }) << 5 << false;
    // The run keys hold the tick's display text.
    QTest::newRow("another language")
        << nothing << Edit([](Cut&) { TextCatalogue::Instance().SetLanguage(TextCatalogue::Japanese); }) << 5 << false;
    // clang-format on
}

void TestDrawingCounts::keptFiguresFollowEveryEdit() {
    QFETCH(Edit, prepare);
    QFETCH(Edit, edit);
    QFETCH(int, numbered);
    QFETCH(bool, changes);
    Cut cut;
    BuildCombinedCut(cut);
    prepare(cut);
    ActionDrawingCounter counter;
    const QString before = Figures(counter.Count(cut.document));
    QCOMPARE(before, Figures(CountActionDrawings(cut.document)));
    // Counting again without an edit numbers nothing.
    QCOMPARE(Figures(counter.Count(cut.document)), before);
    QCOMPARE(counter.LayersNumbered(), 0);

    edit(cut);
    const QString after = Figures(CountActionDrawings(cut.document));
    QCOMPARE(Figures(counter.Count(cut.document)), after);
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
    if (numbered >= 0)
        QCOMPARE(counter.LayersNumbered(), numbered);
    QCOMPARE(after != before, changes);
}

// Many edits of every kind in a row, the kept figures compared with a full recount after each.
void TestDrawingCounts::keptFiguresOverRandomEdits() {
    const QStringList values = Tokens(QStringLiteral("1 2 3 4 a_b o o * x | ."));
    const QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("ACT")};
    QRandomGenerator random(20240611);
    Cut cut;
    BuildCombinedCut(cut);
    ActionDrawingCounter counter;
    for (int step = 0; step < 400; ++step) {
        LumoDocument& document = cut.document;
        const int sheet = random.bounded(document.TimeSheetCount());
        const int tables = document.TimeSheetAt(sheet).TimeTableCount();
        const int table = tables > 0 ? random.bounded(tables) : -1;
        const int kind = random.bounded(8);
        QString done;
        InTable(cut, sheet, table, [&](LumoDocument& d) {
            if (d.CurrentTimeTableIndex() < 0 && kind != 5)
                return;
            const int tracks = d.TrackCount(ActionFieldId);
            const int track = random.bounded(tracks);
            const int row = random.bounded(8);
            switch (kind) {
            case 0:
            case 1:
                Type(d, track, row, values.at(random.bounded(values.size())));
                break;
            case 2:
                d.SetTrackName(ActionFieldId, track, names.at(random.bounded(names.size())));
                break;
            case 3:
                d.InsertKomas(ActionFieldId, track, 0, row, 1 + random.bounded(2));
                break;
            case 4:
                d.RemoveKomas(ActionFieldId, track, 0, row, 1 + random.bounded(2));
                break;
            case 5:
                d.AddTimeTable(QStringLiteral("t"), 0, random.bounded(2) == 0 ? -1 : 0, 0, 24, false);
                break;
            case 6:
                d.MoveTrack(ActionFieldId, track, random.bounded(tracks));
                break;
            default:
                d.PushTimeTableUndo();
                if (random.bounded(2) == 0)
                    d.Undo();
                break;
            }
            done = QStringLiteral("step %1: kind %2 in sheet %3 table %4").arg(step).arg(kind).arg(sheet).arg(table);
        });
        // Now and then another sheet or time table is looked at.
        if (random.bounded(4) == 0) {
            const int current = random.bounded(document.TimeSheetCount());
            document.SetCurrentTimeSheetIndex(current);
            document.SetCurrentTimeTableIndex(random.bounded(std::max(1, document.TimeTableCount())));
        }
        QVERIFY2(Figures(counter.Count(document)) == Figures(CountActionDrawings(document)), qPrintable(done));
    }
}

LUMO_TEST_MAIN(TestDrawingCounts)
#include "tst_drawing_counts.moc"
