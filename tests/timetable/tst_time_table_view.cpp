/*
 * Drives a TimeTableView over a fresh document and compares what the view, the document, the value
 * label and the screen show afterwards. Each test builds a FreshTable, puts a new view into the
 * shared `view` member and, in nearly every case, calls ReloadTimeTable before it looks at rows,
 * columns or the current cell. Document content that the reload must react to is therefore written
 * first. Tests about scrolling or painting also show the window and wait for its exposure, because
 * positions and pixels depend on a laid-out window. Qt Test calls init and cleanup around each
 * data row, so no view or document state passes from one row to the next.
 */
#include "common/test_main.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "grid_test_support.h"
#include "model/lumo_constants.h"
#include "settings/command_ids.h"
#include "timetable/cur_value_disp_widget.h"
#include "timetable/edit_time_table.h"
#include "timetable/time_table_header.h"
#include "timetable/time_table_model.h"
#include "timetable/time_table_view.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

using namespace application;
using gridtest::FreshTable;
using gridtest::ScopedSetting;
using vask::HyphenToken;
using vask::NullCellToken;

namespace {

// Number of head dummy rows above the first frame. Rows count from the top of the head, so rows 0
// to 23 are the head and row 24 is the first frame, whether or not the head is hidden.
constexpr int Head = 24;

// A cell of a cleaning case: "frame:text:id", frame "L" (the last row) or "L-n", text "|" for
// the hyphen token and "x" for the null cell.
struct CaseCell {
    // A document row with the head included: 0 is the first head row, not the first frame.
    int frame;
    QString text;
    // The cell id stored next to the text. The cleaning rules depend on it: a leading hyphen in
    // CELL is cleared with id 1 but kept with id 0.
    int id;
};

// Splits on the colon and keeps empty parts, so "0::1" gives frame 0, empty text and id 1. A spec
// needs both colons, and its text can't hold one.
CaseCell ParseCell(const QString& spec, int lastRow) {
    const QStringList parts = spec.split(QLatin1Char(':'));
    const QString frame = parts.at(0);
    CaseCell cell;
    // Skips the two characters "L-" and subtracts the rest: with lastRow 191, "L-3" gives 188. A
    // bare "L" leaves an empty string, which toInt turns into 0, so it means the last row itself.
    cell.frame = frame.startsWith(QLatin1Char('L')) ? lastRow - frame.mid(2).toInt() : frame.toInt();
    cell.text = parts.at(1) == QLatin1String("|")   ? HyphenToken
                : parts.at(1) == QLatin1String("x") ? NullCellToken
                                                    : parts.at(1);
    cell.id = parts.at(2).toInt();
    return cell;
}

// What the window shows now: the backing store, with the repaints the view asked for and nothing
// painted afresh for the shot.
QImage WindowShot(QWidget* widget) {
    // Pending paint events must run first, otherwise the grab would still hold the picture from
    // before the change. Rendering the widget into an image instead would paint it anew and hide a
    // repaint the view failed to ask for.
    QCoreApplication::processEvents();
    return widget->screen()->grabWindow(widget->window()->winId()).toImage();
}

// Takes one pixel near the top left corner of a cell, 4 to the right and 3 down, to read the
// ground colour there. The cell rectangle is in viewport coordinates while the shot covers the
// whole window, so the point is mapped before the lookup. The cell has to be in sight.
QColor GroundOf(const QImage& shot, const TimeTableView& view, int column, int frame) {
    const QRect cell = view.visualRect(view.CellIndex(column, frame));
    return shot.pixelColor(view.viewport()->mapTo(view.window(), cell.topLeft() + QPoint(4, 3)));
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order they are declared.
// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row and reads it with QFETCH.
class TestTimeTableView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trackLimits();
    void reloadCleansTheTableEnds_data();
    void reloadCleansTheTableEnds();
    void currentCellAndHeadDummyRows_data();
    void currentCellAndHeadDummyRows();
    void currentCellSkipsHiddenAndCounterColumns();
    void currentCellStandsAtTheLeftPastHiddenColumns();
    void scaleClampsAndKeepsTheCurrentCell_data();
    void scaleClampsAndKeepsTheCurrentCell();
    void hideCellFieldSetting();
    void headDummyRowsFollowTheZoom();
    void currentValueLabel_data();
    void currentValueLabel();
    void selectionsAndIndexes();
    void reloadReturnsToTheStoredViewPosition();
    void centredCurrentCellKeepsTheSidewaysScrolling();
    void statusRefreshShowsTheCurrentValue();
    void topRowNamesTheHeldDrawingAfterScrolling();
    void repaintAfterAnEditShowsIt();
    void clearAndInitialise();
    void typingNeverSearches();
    void contextMenuCommandIsRegistered();
    void cellWriters_data();
    void cellWriters();

private:
    // Held as a member rather than a local because a failed check returns from the test at once;
    // cleanup still runs then and destroys the view.
    QScopedPointer<TimeTableView> view;
};

// Runs once before the first test. Preferences get a name of their own here, and later tests read
// and change settings through them.
void TestTimeTableView::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTableViewTest"));
    gridtest::InitTexts();
}

void TestTimeTableView::init() {
    application::DocumentHolder::ResetDocument();
}

void TestTimeTableView::cleanup() {
    // The view goes before the document is reset, so it is never alive while the document it shows
    // is replaced.
    view.reset();
    application::DocumentHolder::ResetDocument();
}

// Fills a field to its limit and checks that one more AddTrack returns false and leaves the count
// alone: 100 tracks for ACTION, 8 for SOUND. The check inside each loop also ends the loop should
// an AddTrack be refused too early.
void TestTimeTableView::trackLimits() {
    FreshTable table;
    view.reset(new TimeTableView);
    vask::LumoDocument& document = table.Document();
    while (document.TrackCount(vask::ActionFieldId) < 100)
        QVERIFY(view->AddTrack(vask::ActionFieldId, 0, true));
    QVERIFY(!view->AddTrack(vask::ActionFieldId, 0, true));
    QCOMPARE(document.TrackCount(vask::ActionFieldId), 100);
    while (document.TrackCount(vask::SoundFieldId) < 8)
        QVERIFY(view->AddTrack(vask::SoundFieldId, 1, false));
    QVERIFY(!view->AddTrack(vask::SoundFieldId, 1, false));
    QCOMPARE(document.TrackCount(vask::SoundFieldId), 8);

    // The first call brings CAMERA to one track; the second finds only that one and must keep it,
    // as a field never drops to zero tracks here.
    view->RemoveTrack(vask::CameraFieldId, 0, true);
    QCOMPARE(document.TrackCount(vask::CameraFieldId), 1);
    view->RemoveTrack(vask::CameraFieldId, 0, true);
    QCOMPARE(document.TrackCount(vask::CameraFieldId), 1);
}

// Each row names a field by number (0 ACTION, 3 SOUND, 4 CELL, 5 CAMERA), the inline column, the
// entry, the cells written before the reload and the cells expected after it. Cells use the spec
// format that ParseCell reads. A cell without a spec in the "before" list stays empty, and that
// matters where a gap ends a run.
void TestTimeTableView::reloadCleansTheTableEnds_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // --- First row ---------------------------------------------------------------------------
    QTest::newRow("CELL move continued from above") << 4 << 1 << 0 << QStringList{"0:|:1", "1:|:1", "2:|:1", "3:5:2"}
                                                    << QStringList{"0::1", "1::1", "2::1", "3:5:2"};
    QTest::newRow("CELL hyphen of id 0 stays")
        << 4 << 1 << 0 << QStringList{"0:|:0", "1:|:0"} << QStringList{"0:|:0", "1:|:0"};
    QTest::newRow("CELL move head on frame 0 stays") << 4 << 1 << 0 << QStringList{"0:A:1"} << QStringList{"0:A:1"};
    // In SOUND a leading hyphen is cleared with id 0 as well, unlike the CELL case above. The text
    // "Bo" on frame 2 starts a block of its own and ends the run.
    QTest::newRow("SOUND continued from above")
        << 3 << 0 << 0 << QStringList{"0:|:0", "1:|:0", "2:Bo:0"} << QStringList{"0::0", "1::0", "2:Bo:0"};
    QTest::newRow("SOUND one-frame block on frame 0 stays")
        << 3 << 0 << 0 << QStringList{"0:Ann:0"} << QStringList{"0:Ann:0"};
    // The hyphen on frame 2 belongs to the 7 on frame 1. The run check starts on frame 0, which
    // holds a 12 and no hyphen, so nothing is cleared.
    QTest::newRow("CAMERA one-frame work on frame 0 stays")
        << 5 << 0 << 0 << QStringList{"0:12:0", "1:7:1", "2:|:1"} << QStringList{"0:12:0", "1:7:1", "2:|:1"};
    QTest::newRow("CAMERA one-frame text on frame 0 stays")
        << 5 << 0 << 0 << QStringList{"0:pan:1"} << QStringList{"0:pan:1"};
    QTest::newRow("SOUND block from frame 0 stays")
        << 3 << 0 << 0 << QStringList{"0:Ann:0", "1:|:0"} << QStringList{"0:Ann:0", "1:|:0"};
    QTest::newRow("CAMERA text continued from above")
        << 5 << 0 << 0 << QStringList{"0:|:1", "1:|:1"} << QStringList{"0::1", "1::1"};
    QTest::newRow("CAMERA id 2 stays") << 5 << 0 << 0 << QStringList{"0:|:2", "1:7:2"} << QStringList{"0:|:2", "1:7:2"};
    // A null cell on frame 0 followed by hyphens is cleared together with them, and the ids go to
    // 0. Frame 3 is empty and ends the run, so the hyphen on frame 4 stays.
    QTest::newRow("ACTION repeat marking from frame 0")
        << 0 << 0 << 1 << QStringList{"0:x:1", "1:|:1", "2:|:1", "4:|:1"}
        << QStringList{"0::0", "1::0", "2::0", "4:|:1"};
    // The contrast to the row above: null cells that run into an empty cell, with no hyphen after
    // them, are left as they are.
    QTest::newRow("ACTION null cells before an empty cell stay")
        << 0 << 0 << 1 << QStringList{"0:x:1", "1:x:1"} << QStringList{"0:x:1", "1:x:1"};
    QTest::newRow("ACTION hyphens from frame 0")
        << 0 << 0 << 1 << QStringList{"0:|:1", "1:|:1", "2:x:1"} << QStringList{"0::0", "1::0", "2:x:1"};
    // --- Last row ------------------------------------------------------------------------------
    QTest::newRow("SOUND head on the last row") << 3 << 0 << 0 << QStringList{"L-0:Ann:0"} << QStringList{"L-0::0"};
    QTest::newRow("SOUND hyphen on the last row stays")
        << 3 << 0 << 0 << QStringList{"L-1:Ann:0", "L-0:|:0"} << QStringList{"L-1:Ann:0", "L-0:|:0"};
    QTest::newRow("CAMERA work on the last row") << 5 << 0 << 0 << QStringList{"L-0:12:0"} << QStringList{"L-0::0"};
    QTest::newRow("CAMERA text on the last row") << 5 << 0 << 0 << QStringList{"L-0:pan:1"} << QStringList{"L-0::0"};
    QTest::newRow("CELL move on the last row") << 4 << 1 << 0 << QStringList{"L-0:A:1"} << QStringList{"L-0::0"};
    // Id 2 marks the difference to the row above: "A" with id 1 is cleared on the last row, while
    // 9 with id 2 stays.
    QTest::newRow("CELL number on the last row stays")
        << 4 << 1 << 0 << QStringList{"L-0:9:2"} << QStringList{"L-0:9:2"};
    // The null cells are cleared upwards from the last row until another kind of cell is met. L-2
    // to L-0 are emptied with id 0, and the hyphen on L-3 remains.
    QTest::newRow("ACTION null cells to the last row")
        << 0 << 0 << 1 << QStringList{"L-3:|:1", "L-2:x:1", "L-1:x:1", "L-0:x:1"}
        << QStringList{"L-3:|:1", "L-2::0", "L-1::0", "L-0::0"};
}

void TestTimeTableView::reloadCleansTheTableEnds() {
    QFETCH(int, field);
    QFETCH(int, inlineIndex);
    QFETCH(int, entry);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const int last = document.RowCount() - 1;
    // Works on track 1 of the field, with the inline index choosing the column inside that track.
    const int column = table.Column(field, 1, inlineIndex);
    // The cells go into the document before the view exists, so the cleaning seen below comes from
    // the view and its reload, not from an edit made through the view.
    for (const QString& spec : before) {
        const CaseCell cell = ParseCell(spec, last);
        document.SetCellValueAtColumn(column, cell.frame, entry, 0, cell.text, cell.id, 3);
    }
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    // Only the cells listed in "after" are compared, text and id both, so a row has to list the
    // untouched cells it wants to protect too.
    for (const QString& spec : after) {
        const CaseCell cell = ParseCell(spec, last);
        QCOMPARE(document.CellValueAtColumn(column, cell.frame, entry, 0), cell.text);
        QCOMPARE(document.CellIdAtColumn(column, cell.frame, entry), cell.id);
    }
}

void TestTimeTableView::currentCellAndHeadDummyRows_data() {
    QTest::addColumn<bool>("showHead");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("row");

    QTest::newRow("hidden head: frame 0 lands on the first frame") << false << 0 << Head;
    QTest::newRow("shown head: frame 0 is row 0") << true << 0 << 0;
    // A frame past the end is cut to the last row. The fresh table has 192 rows, so 100000 becomes
    // 191.
    QTest::newRow("past the end: the last row") << true << 100000 << 191;
}

void TestTimeTableView::currentCellAndHeadDummyRows() {
    QFETCH(bool, showHead);
    QFETCH(int, frame);
    QFETCH(int, row);
    FreshTable table;
    // The flag is set in the document before the reload, which takes it over by hiding or showing
    // rows 0 to 23. Row 23 and row 24 are both checked below to fix the edge exactly.
    table.Document().SetShowHeadDummy(showHead);
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    QCOMPARE(view->isRowHidden(0), !showHead);
    QCOMPARE(view->isRowHidden(Head - 1), !showHead);
    QVERIFY(!view->isRowHidden(Head));
    view->SetCurrentCell(table.Column(vask::SoundFieldId), frame);
    QCOMPARE(view->currentIndex().row(), row);
    QCOMPARE(view->currentIndex().column(), table.Column(vask::SoundFieldId));

    // Hiding the head rows moves a current cell above them down to the first frame.
    view->ShowHeadDummyRows(true);
    // Row 5 lies inside the head, so it can be current only while the head shows. Hiding the head
    // must move the cursor, or the current cell would be on a hidden row. Each ShowHeadDummyRows
    // call also writes the flag back to the document.
    view->SetCurrentCellAndScroll(table.Column(vask::ActionFieldId), 5);
    view->ShowHeadDummyRows(false);
    QCOMPARE(view->currentIndex().row(), Head);
    QVERIFY(view->isRowHidden(5));
    QVERIFY(!table.Document().ShowHeadDummy());
    view->ShowHeadDummyRows(true);
    QVERIFY(!view->isRowHidden(5));
    QVERIFY(table.Document().ShowHeadDummy());
}

void TestTimeTableView::currentCellSkipsHiddenAndCounterColumns() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    view.reset(new TimeTableView);
    // Hides ACTION tracks 0 to 2, the leftmost columns 0 to 2. The last part of the test needs a
    // place with nothing shown to its left.
    for (int track = 0; track < 3; ++track)
        document.SetInlineHidden(vask::ActionFieldId, track, 0, true);
    view->ReloadTimeTable();
    QVERIFY(view->isColumnHidden(1));
    // A CELL sub-column is hidden: the main column to its left is taken.
    view->SetCurrentCell(table.Column(vask::CellFieldId, 2, 1), 40);
    QCOMPARE(view->currentIndex().column(), table.Column(vask::CellFieldId, 2, 0));
    // The counter columns take no cursor.
    view->SetCurrentCell(table.Column(2), 40);
    QCOMPARE(view->currentIndex().column(), table.Column(vask::ActionFieldId, 6));
    // Nothing shown at or left of the column: no current cell.
    view->SetCurrentCell(2, 40);
    QVERIFY(!view->currentIndex().isValid());
    view->SetCurrentCell(-1, 40);
    QVERIFY(!view->currentIndex().isValid());
}

void TestTimeTableView::currentCellStandsAtTheLeftPastHiddenColumns() {
    FreshTable table;
    view.reset(new TimeTableView);
    // A window this narrow leaves room for the sideways scrolling that brings the column to the
    // left edge.
    view->resize(260, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    view->ReloadTimeTable();
    // Four hidden CELL sub-columns lie before CELL track 4.
    const int column = table.Column(vask::CellFieldId, 4);
    view->SetCurrentCell(column, 60);
    QCOMPARE(view->currentIndex().column(), column);
    QCOMPARE(view->columnAt(0), column);
    QCOMPARE(view->rowAt(0), 60);
    // Again from elsewhere, the cell already current: the scrolling alone brings it to the left.
    view->horizontalScrollBar()->setValue(0);
    view->SetCurrentCell(column, 60);
    QCOMPARE(view->columnAt(0), column);
    // Both start at -1, which no cell can have, so a TopLeftCell that wrote nothing would fail the
    // comparisons below.
    int topColumn = -1;
    int topFrame = -1;
    view->TopLeftCell(&topColumn, &topFrame);
    QCOMPARE(topColumn, column);
    QCOMPARE(topFrame, 60);
}

void TestTimeTableView::scaleClampsAndKeepsTheCurrentCell_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("percent");
    QTest::newRow("300 shows 200") << 300 << 200;
    // The scale is kept between 20 and 200 percent. Asking for 10 gives 20, so a row of 15 pixels
    // becomes 3, a CAMERA column of 80 becomes 16 and an ACTION column of 45 becomes 9.
    QTest::newRow("10 shows 20") << 10 << 20;
    QTest::newRow("150") << 150 << 150;
}

void TestTimeTableView::scaleClampsAndKeepsTheCurrentCell() {
    QFETCH(int, asked);
    QFETCH(int, percent);
    FreshTable table;
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    const int camera = table.Column(vask::CameraFieldId);
    view->SetCurrentCellAndScroll(camera, 50);
    view->SetScale(asked);
    QCOMPARE(view->Scale(), percent);
    // Sizes are cut to whole pixels, not rounded. At 150 percent a row is 15 * 1.5 = 22.5 and
    // shows as 22, and an ACTION column is 67.5 and shows as 67.
    const double factor = percent / 100.0;
    QCOMPARE(view->rowHeight(Head), int(15 * factor));
    QCOMPARE(view->columnWidth(camera), int(80 * factor));
    QCOMPARE(view->columnWidth(table.Column(vask::ActionFieldId)), int(45 * factor));
    QCOMPARE(view->currentIndex(), view->CellIndex(camera, 50));
    // Hidden sub-columns keep their place and get the new width for when they show.
    QVERIFY(view->isColumnHidden(table.Column(vask::CellFieldId, 0, 1)));
    // Qt reports 0 as the size of a hidden section, so this proves that setting widths for the new
    // scale did not bring the sub-column back.
    QCOMPARE(view->horizontalHeader()->sectionSize(table.Column(vask::CellFieldId, 0, 1)), 0);
}

void TestTimeTableView::hideCellFieldSetting() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    // Set before the view is made and loaded, so that the first reload already sees it.
    ScopedSetting hide(QStringLiteral("AppIsHideCellField"), true);
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    for (int track = 0; track < document.TrackCount(vask::CellFieldId); ++track) {
        for (int inlineIndex = 0; inlineIndex < 2; ++inlineIndex) {
            // Both places must agree: the column is hidden in the grid, and the document records
            // the inline column as hidden.
            QVERIFY(view->isColumnHidden(table.Column(vask::CellFieldId, track, inlineIndex)));
            QVERIFY(document.IsInlineHidden(vask::CellFieldId, track, inlineIndex));
        }
    }
    QVERIFY(!view->isColumnHidden(table.Column(vask::SoundFieldId)));
    QVERIFY(vask::PPrefInfo::Instance().BoolValue(QStringLiteral("AppIsHideCellField")));
    // Showing the main columns again keeps CELL hidden while the setting is on.
    view->ClearTimeTables();
    QVERIFY(view->isColumnHidden(table.Column(vask::CellFieldId)));
    QVERIFY(!view->isColumnHidden(table.Column(vask::ActionFieldId)));
}

void TestTimeTableView::headDummyRowsFollowTheZoom() {
    FreshTable table;
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    QVERIFY(view->isRowHidden(0));
    // The zoom changes while the head rows are hidden. Shown afterwards, they must have the new
    // height of 15 * 2 = 30 and not the one from before the zoom.
    view->SetScale(200);
    view->ShowHeadDummyRows(true);
    QCOMPARE(view->rowHeight(0), 30);
    QCOMPARE(view->rowHeight(Head), 30);
}

void TestTimeTableView::currentValueLabel_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("shown");

    // The label shows the value in force at the cursor, not just the text of the cell. With 12 on
    // row 30 and a null cell on row 35, row 33 still shows 12, row 35 shows X, and row 25, above
    // both, shows a dash.
    QTest::newRow("a drawing") << 0 << 30 << "12";
    QTest::newRow("held below it") << 0 << 33 << "12";
    QTest::newRow("a null cell") << 0 << 35 << "X";
    QTest::newRow("nothing held") << 0 << 25 << "-";
    QTest::newRow("CELL held") << 4 << 40 << "7";
    // SOUND has the text "Ann" on this very row, yet the label shows a dash, since the field has
    // no value to display there.
    QTest::newRow("SOUND") << 3 << 30 << "-";
}

void TestTimeTableView::currentValueLabel() {
    QFETCH(int, field);
    QFETCH(int, frame);
    QFETCH(QString, shown);
    FreshTable table;
    table.Set(table.Column(vask::ActionFieldId), 30, QStringLiteral("12"));
    table.Set(table.Column(vask::ActionFieldId), 35, NullCellToken);
    table.Set(table.Column(vask::CellFieldId), 36, QStringLiteral("7"));
    table.Set(table.Column(vask::SoundFieldId), 30, QStringLiteral("Ann"));
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    view->SetCurrentCellAndScroll(table.Column(field), frame);
    auto* label = view->findChild<CurValueDispWidget*>();
    QVERIFY(label);
    QCOMPARE(label->Text(), shown);
    // Losing the current cell must reset the label too, or it would go on showing the last value.
    view->setCurrentIndex(QModelIndex());
    QCOMPARE(label->Text(), QStringLiteral("-"));
}

void TestTimeTableView::selectionsAndIndexes() {
    FreshTable table;
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    const int action = table.Column(vask::ActionFieldId);
    const int last = table.Document().RowCount() - 1;
    // Asks for five cells from the last row but one. Only two exist from there, so the list is cut
    // at the end of the table.
    const QList<QModelIndex> tail = view->ColumnIndexes(action, last - 1, 5);
    QCOMPARE(tail.size(), 2);
    QCOMPARE(tail.last(), view->CellIndex(action, last));

    // Takes the current cell first, then first and last column, then first and last row, both ends
    // included: 3 columns by 4 rows make 12 cells.
    view->SelectRange(view->CellIndex(action + 1, 40), action, action + 2, 38, 41);
    QCOMPARE(view->currentIndex(), view->CellIndex(action + 1, 40));
    QCOMPARE(view->SelectedIndexList().size(), 12);
    // Replaces the selection with 3 cells but leaves the current cell outside it, unlike
    // SelectRange and SelectIndexes, which set a current cell.
    view->SelectBlock(action, action, 50, 52);
    QCOMPARE(view->currentIndex(), view->CellIndex(action + 1, 40));
    QCOMPARE(view->SelectedIndexList().size(), 3);
    // The current cell is added to the two listed ones, which makes 3 selected cells. They need
    // not touch each other.
    view->SelectIndexes(view->CellIndex(action, 60), {view->CellIndex(action, 61), view->CellIndex(action + 3, 70)});
    QCOMPARE(view->currentIndex(), view->CellIndex(action, 60));
    QCOMPARE(view->SelectedIndexList().size(), 3);

    table.Set(action, 60, QStringLiteral("4"));
    QCOMPARE(view->CurrentCellText(), QStringLiteral("4"));
    table.Set(table.Column(vask::SoundFieldId), 60, QStringLiteral("Ann"));
    view->SetCurrentCellAndScroll(table.Column(vask::SoundFieldId), 60);
    // The SOUND cell holds "Ann", but CurrentCellText gives an empty string for it, while the 4 in
    // the ACTION cell came back as text.
    QCOMPARE(view->CurrentCellText(), QString());
    QVERIFY(view->SelectedIndexList().size() <= 1);
}

void TestTimeTableView::reloadReturnsToTheStoredViewPosition() {
    // The table has to reach past row 403, and the default one ends at row 191, hence the
    // argument.
    FreshTable table(30);
    view.reset(new TimeTableView);
    view->resize(400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    const int sound = table.Column(vask::SoundFieldId);
    table.Document().SetViewPosition(sound, 400);
    // A table the grid has not shown starts with its top-left cell current.
    view->ReloadTimeTable();
    QCOMPARE(view->rowAt(0), 400);
    QCOMPARE(view->currentIndex(), view->CellIndex(sound, 400));
    // SetCurrentCell puts the cell at the top left corner, so the position stored next is exactly
    // column 0, row 30.
    view->SetCurrentCell(0, 30);
    view->StoreTopLeftCell();
    const vask::SheetViewPosition stored = table.Document().ViewPosition();
    QCOMPARE(stored.column, 0);
    QCOMPARE(stored.frame, 30);
    // The cell chosen lies in view at the stored place; the grid is scrolled away from it.
    view->SetCurrentCell(sound, 400);
    // SetCurrentCellAndScroll scrolls only as far as needed to show the cell. Coming from row 400,
    // row 32 comes into view without row 30 at the top, so the reload below has something to
    // restore.
    view->SetCurrentCellAndScroll(1, 32);
    QVERIFY(view->rowAt(0) != 30);
    // Once shown, it scrolls back and keeps the cell the user had current.
    view->ReloadTimeTable();
    QCOMPARE(view->rowAt(0), 30);
    QCOMPARE(view->columnAt(0), 0);
    QCOMPARE(view->currentIndex(), view->CellIndex(1, 32));
    QCOMPARE(view->SelectedIndexList(), QList<QModelIndex>{view->CellIndex(1, 32)});
    // A current cell out of sight from there is brought into view, the grid scrolled no further
    // than that: it is the bottom row.
    view->SetCurrentCellAndScroll(1, 402);
    view->ReloadTimeTable();
    QCOMPARE(view->currentIndex(), view->CellIndex(1, 402));
    // Row 402 is wholly in view, and the row after it reaches the lower edge or passes it, so 402
    // is the last full row. Together the two checks pin down the smallest scroll that shows the
    // cell.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    QVERIFY(view->visualRect(view->CellIndex(1, 403)).bottom() >= view->viewport()->height());
    QCOMPARE(view->columnAt(0), 0);
}

void TestTimeTableView::centredCurrentCellKeepsTheSidewaysScrolling() {
    FreshTable table(30);
    view.reset(new TimeTableView);
    view->resize(400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    view->ReloadTimeTable();
    const int camera = table.Column(vask::CameraFieldId);
    view->SetCurrentCell(camera, 100);
    // Remembers the sideways position left by SetCurrentCell. Centring may move the grid only up
    // or down, even with the same column asked for again.
    const int sideways = view->horizontalScrollBar()->value();
    view->SetCurrentCellCentered(camera, 500);
    QCOMPARE(view->currentIndex(), view->CellIndex(camera, 500));
    QCOMPARE(view->horizontalScrollBar()->value(), sideways);
    // Takes the mean of the top and bottom rows in view. One row of slack allows for the
    // whole-number division and for rows cut off at the edges.
    const int middle = (view->rowAt(0) + view->rowAt(view->viewport()->height() - 1)) / 2;
    QVERIFY(std::abs(middle - 500) <= 1);
}

void TestTimeTableView::statusRefreshShowsTheCurrentValue() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    view->SetCurrentCellAndScroll(action, 40);
    auto* label = view->findChild<CurValueDispWidget*>();
    QCOMPARE(label->Text(), QStringLiteral("-"));
    // A value written without moving the cursor shows at the next refresh.
    table.Set(action, 38, vask::Tick1Token);
    view->RefreshStatusWidgets();
    QCOMPARE(label->Text(), QStringLiteral("O"));
}

void TestTimeTableView::topRowNamesTheHeldDrawingAfterScrolling() {
    FreshTable table(30);
    const int track1 = table.Column(vask::ActionFieldId, 1);
    // The drawing on row 30 holds downwards, so it is still in force on row 200, far below its own
    // cell. Only the top row in view marks this with the held colour; the rows under it keep the
    // plain ground.
    table.Set(track1, 30, QStringLiteral("6"));
    view.reset(new TimeTableView);
    view->resize(400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    view->ReloadTimeTable();
    // The cursor goes to column 0, away from track 1, so that it can't colour the pixels read
    // there.
    view->SetCurrentCell(0, 200);
    QCOMPARE(view->rowAt(0), 200); // d = 176: an odd second
    const QColor held = gridtest::Blend({vask::DefaultBackgroundColor, vask::HeldValueBrush.color()});
    const QColor plain = gridtest::Blend({vask::DefaultBackgroundColor});
    QCOMPARE(GroundOf(WindowShot(view.data()), *view, track1, 200), held);
    QCOMPARE(GroundOf(WindowShot(view.data()), *view, track1, 201), plain);
    // Scrolling moves the painted rows; the new top row is painted again and names the drawing.
    QScrollBar* bar = view->verticalScrollBar();
    // One step of the bar is one row. Qt moves the pixels already painted and repaints only the
    // strip that comes into view, so the view has to ask for a repaint of the new top row itself.
    bar->setValue(bar->value() + 1);
    QCOMPARE(view->rowAt(0), 201);
    QImage shot = WindowShot(view.data());
    QCOMPARE(GroundOf(shot, *view, track1, 201), held);
    QCOMPARE(GroundOf(shot, *view, track1, 202), plain);
    // And back: the former top row shows the bar again.
    bar->setValue(bar->value() - 1);
    shot = WindowShot(view.data());
    QCOMPARE(GroundOf(shot, *view, track1, 200), held);
    QCOMPARE(GroundOf(shot, *view, track1, 201), plain);
}

void TestTimeTableView::repaintAfterAnEditShowsIt() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    view.reset(new TimeTableView);
    view->resize(400, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    view->ReloadTimeTable();
    view->SetCurrentCell(action, 24);
    // The cell's rectangle in window coordinates, used to cut the same piece out of each shot. It
    // stays valid only as long as nothing scrolls, so the edits below leave the cursor on row 24.
    const QRect cell(view->viewport()->mapTo(view->window(), view->visualRect(view->CellIndex(action, 30)).topLeft()),
                     view->visualRect(view->CellIndex(action, 30)).size());
    const QImage emptyCell = WindowShot(view.data()).copy(cell);
    view->Editor()->SetValueWithCurrentColor(action, 30, 0, 0, QStringLiteral("3"), 0);
    QVERIFY(WindowShot(view.data()).copy(cell) != emptyCell);
    // Clearing with id 0 brings the cell back to its first state, so the picture has to match the
    // one taken before the edit pixel by pixel.
    view->Editor()->ClearRange(action, 30, 30, 0, 0, 0);
    QCOMPARE(WindowShot(view.data()).copy(cell), emptyCell);
}

void TestTimeTableView::clearAndInitialise() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const int action = table.Column(vask::ActionFieldId);
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    table.Set(action, 40, QStringLiteral("9"));
    view->SetCurrentCellAndScroll(action + 1, 44);
    // Empties the cell values but keeps the cursor where it was.
    view->InitTimeSheet();
    QCOMPARE(document.CellValueAtColumn(action, 40, 0, 0), QString());
    QCOMPARE(view->currentIndex(), view->CellIndex(action + 1, 44));

    // Goes further than InitTimeSheet: the time tables themselves are removed and the current cell
    // goes with them. The model must still report the document's row and column counts, and the
    // CELL sub-column stays hidden.
    view->ClearTimeTables();
    QCOMPARE(document.TimeTableCount(), 0);
    QVERIFY(!view->currentIndex().isValid());
    QCOMPARE(view->model()->rowCount(), document.RowCount());
    QCOMPARE(view->model()->columnCount(), document.ColumnCount());
    QVERIFY(view->isColumnHidden(document.ColumnOf(vask::CellFieldId, 0, 1)));
}

void TestTimeTableView::typingNeverSearches() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    table.Set(action + 1, 90, QStringLiteral("a"));
    view.reset(new TimeTableView);
    view->ReloadTimeTable();
    view->SetCurrentCellAndScroll(action, 40);
    // Qt item views answer typed letters with a keyboard search that can move the current cell.
    // Here the cursor has to stay on its cell whatever text the table holds.
    QTest::keyClicks(view.data(), QStringLiteral("a"));
    QCOMPARE(view->currentIndex(), view->CellIndex(action, 40));
}

void TestTimeTableView::contextMenuCommandIsRegistered() {
    FreshTable table;
    view.reset(new TimeTableView);
    // The view registers one handler for this command while it lives, and its destructor takes it
    // away. The handlers are asked for anew after the view is gone, as the first list holds
    // pointers fetched before.
    const QList<vask::PCommandHandlerBase*> handlers =
        vask::PCommander::Instance().Handlers(vask::CommandLevelMain, ShortcutShowTimeTableContextMenu);
    QCOMPARE(handlers.size(), 1);
    handlers.first()->Execute();
    view.reset();
    QVERIFY(vask::PCommander::Instance().Handlers(vask::CommandLevelMain, ShortcutShowTimeTableContextMenu).isEmpty());
}

void TestTimeTableView::cellWriters_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("after");

    QTest::newRow("append to four characters") << "1234"
                                               << "append 5"
                                               << "12345";
    // AppendNumber takes a limit of 5 characters: 1234 still accepts a digit, 12345 doesn't and
    // stays unchanged. AppendText gets the same limit, yet writes 1234ab with six characters.
    QTest::newRow("append to five characters") << "12345"
                                               << "append 6"
                                               << "12345";
    QTest::newRow("append text may pass the limit") << "1234"
                                                    << "text ab"
                                                    << "1234ab";
    // Ticks and null cells are single marks, so removing the last character empties the whole
    // cell, while 123 loses only its last digit.
    QTest::newRow("remove from a tick") << vask::Tick2Token << "remove"
                                        << "";
    QTest::newRow("remove from a null cell") << NullCellToken << "remove"
                                             << "";
    QTest::newRow("remove from 123") << "123"
                                     << "remove"
                                     << "12";
    QTest::newRow("remove from nothing") << ""
                                         << "remove"
                                         << "";
    QTest::newRow("range upside down writes nothing") << "7"
                                                      << "range 31 30"
                                                      << "7";
    QTest::newRow("range") << "7"
                           << "range 30 32"
                           << "|";
}

void TestTimeTableView::cellWriters() {
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QString, after);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const int action = table.Column(vask::ActionFieldId);
    // The starting cell has id 1 and font colour 0. The writers are given id 2 and the colour
    // setting is 4, so the id and colour read back tell whether a write took place.
    table.Set(action, 30, before, 1, 0, 0);
    ScopedSetting colour(QStringLiteral("AppTimeTableFontColorId"), 4);
    view.reset(new TimeTableView);
    EditTimeTable* editor = view->Editor();
    const QStringList words = operation.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("append"))
        editor->AppendNumber(action, 30, 0, 0, words.at(1).toInt(), 5, 2);
    else if (words.at(0) == QLatin1String("text"))
        editor->AppendText(action, 30, 0, 0, words.at(1), 5, 2);
    else if (words.at(0) == QLatin1String("remove"))
        editor->RemoveLastCharacter(view->CellIndex(action, 30), 0, 0, 2);
    else
        editor->SetHyphenRange(action, words.at(1).toInt(), words.at(2).toInt(), 0, 0, 2);
    const QString expected = after == QLatin1String("|") ? HyphenToken : after;
    QCOMPARE(document.CellValueAtColumn(action, 30, 0, 0), expected);
    // Equal text normally means that nothing was written. Removing is the exception: on an empty
    // cell the text stays empty, yet the id still becomes 2 and the colour 4.
    const bool written = expected != before || operation == QLatin1String("remove");
    QCOMPARE(document.CellIdAtColumn(action, 30, 0), written ? 2 : 1);
    QCOMPARE(document.CellFontColorIdAtColumn(action, 30, 0), written ? 4 : 0);
    // The second number exists only for "range", so the name is tested first. The two words are
    // compared as text, which matches the number order because both have two digits: "30" comes
    // before "32", while "31" and "30" skip the check.
    if (words.at(0) == QLatin1String("range") && words.at(1) < words.at(2))
        QCOMPARE(document.CellValueAtColumn(action, 32, 0, 0), HyphenToken);

    // The writer with a given colour keeps it; clearing keeps the id it is given.
    editor->SetValue(action, 40, 0, 0, QStringLiteral("8"), 0, 5);
    QCOMPARE(document.CellFontColorIdAtColumn(action, 40, 0), 5);
    editor->ClearRange(action, 40, 40, 0, 0, 3);
    QCOMPARE(document.CellValueAtColumn(action, 40, 0, 0), QString());
    QCOMPARE(document.CellIdAtColumn(action, 40, 0), 3);
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// the definition. Qt Test finds the slots through that meta-object.
LUMO_TEST_MAIN(TestTimeTableView)
#include "tst_time_table_view.moc"
