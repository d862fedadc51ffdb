// The grid's pointer handling on a real view: hand scrolling with Space and the middle button,
// the row double click, Ctrl+wheel zoom, gestures, and the events that land on a memo.

#include "clipboard_test_support.h"
#include "common/test_main.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "timetable/edge_scroll.h"
#include "timetable/time_table_model.h"

#include <QGestureEvent>
#include <QPanGesture>
#include <QScrollBar>

using namespace application;
using gridtest::ClipboardGrid;

namespace {

// The delta is passed as the angle and the pixel delta is left empty, as with an ordinary mouse
// wheel, where one notch is 120. sendEvent delivers at once, so the caller can check the result on
// the next line.
void Wheel(QWidget* target, QPoint delta, Qt::KeyboardModifiers modifiers) {
    const QPoint at(20, 20);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The button is given twice: as the one that caused the event and as the one now held down.
void Press(QWidget* target, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The held buttons are empty here, because by the time of a release the button no longer counts as
// down.
void Release(QWidget* target, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A move is caused by no button, so the first button argument is empty and a drag is told only by
// the held buttons in the second. Without them the move is a plain hover.
void Move(QWidget* target, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Each test gets a fresh grid in a small window, already scrolled down, and sends mouse, wheel,
// key or gesture events to the view, its viewport or a memo. The results are read from the current
// cell, the selection, the scroll position and the document. The override cursor belongs to the
// application and not to the grid, so cleanup has to reset it separately.
class TestTimeTablePointer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handScrollWithSpace_data();
    void handScrollWithSpace();
    void middleButtonKeepsTheHand();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();
    void doubleClickSelectsTheRow();
    void clickOnAPartlyShownCellTakesThatCell_data();
    void clickOnAPartlyShownCellTakesThatCell();
    void secondClickAfterTheCursorMovedTakesTheClickedCell_data();
    void secondClickAfterTheCursorMovedTakesTheClickedCell();
    void panIsSwallowed();
    void clickOnMemoReachesTheGrid();
    void edgeScrollRows_data();
    void edgeScrollRows();

private:
    // Changes the size of the window and returns an invalid index if the cell could not be cut.
    // Call it before taking any rectangle from the view.
    QModelIndex CutByTheEdge(bool right);

    // Replaced for every data row, so sizes, zoom and memos set by one case are gone in the next.
    QScopedPointer<ClipboardGrid> grid;
};

void TestTimeTablePointer::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTablePointerTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestTimeTablePointer::init() {
    grid.reset(new ClipboardGrid(20));
    // Narrow enough that the grid scrolls sideways column by column.
    grid->window.resize(400, 500);
    // The view takes its new size while events are handled. Scrolling before that would work with
    // the old size.
    QCoreApplication::processEvents();
    grid->view->SetCurrentCellAndScroll(grid->Column(vask::ActionFieldId, 0), 24);
    // Scrolled away from the top so that the tests can scroll up as well as down.
    grid->view->verticalScrollBar()->setValue(30);
}

void TestTimeTablePointer::cleanup() {
    grid.reset();
    // Override cursors are a stack and each restore removes one. A test that stopped halfway may
    // have left some, and the later checks for no override cursor would then fail.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestTimeTablePointer::handScrollWithSpace_data() {
    // The pointer moves by this many pixels. The other two columns are the expected change of the
    // first shown column and row, negative for up.
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("5 right: one column right") << QPoint(5, 0) << 1 << 0;
    QTest::newRow("3 down: one row down") << QPoint(0, 3) << 0 << 1;
    // Four pixels sideways and two down are both one short of the distances that scroll in the two
    // cases above, so nothing moves.
    QTest::newRow("4 right, 2 down: nothing") << QPoint(4, 2) << 0 << 0;
    QTest::newRow("3 up: one row up") << QPoint(0, -3) << 0 << -1;
}

void TestTimeTablePointer::handScrollWithSpace() {
    QFETCH(QPoint, move);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QTableView* view = grid->view;
    QWidget* viewport = view->viewport();
    const QModelIndex current = view->currentIndex();
    // The first shown column and row before the drag. Only the difference from them is checked, so
    // the test does not depend on where init left the grid.
    const int left = view->columnAt(0);
    const int top = view->rowAt(0);
    // The key is pressed and not released, so it is held during the whole drag. The hand cursor
    // appears with the key alone, before any button is down.
    QTest::keyPress(view, Qt::Key_Space);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::OpenHandCursor);
    const QPoint start(200, 200);
    Press(viewport, Qt::LeftButton, start);
    Move(viewport, start + move, Qt::LeftButton);
    QCOMPARE(view->columnAt(0) - left, columns);
    QCOMPARE(view->rowAt(0) - top, rows);
    // The hand never moves the cursor or the selection.
    QCOMPARE(view->currentIndex(), current);
    // The left button is still down at this point, so letting go of Space is enough to end the
    // hand.
    QTest::keyRelease(view, Qt::Key_Space);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Once the middle button is down the hand belongs to that button: releasing Space does not end it,
// and scrolling goes on until the button is released.
void TestTimeTablePointer::middleButtonKeepsTheHand() {
    QWidget* viewport = grid->view->viewport();
    QTest::keyPress(grid->view, Qt::Key_Space);
    Press(viewport, Qt::MiddleButton, QPoint(100, 100));
    QTest::keyRelease(grid->view, Qt::Key_Space);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    const int left = grid->view->columnAt(0);
    Move(viewport, QPoint(110, 100), Qt::MiddleButton);
    // Ten pixels in a single move shift the grid by one column, just as five do in the Space test.
    QCOMPARE(grid->view->columnAt(0), left + 1);
    Release(viewport, Qt::MiddleButton, QPoint(110, 100));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestTimeTablePointer::ctrlWheelZooms_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("scale");
    QTest::newRow("up") << 100 << QPoint(0, 120) << 110;
    QTest::newRow("down") << 100 << QPoint(0, -120) << 90;
    // One notch changes the zoom by 10, and the zoom stays between 20 and 200. At either end a
    // further notch changes nothing.
    QTest::newRow("up at 200 stays") << 200 << QPoint(0, 120) << 200;
    QTest::newRow("down at 20 stays") << 20 << QPoint(0, -120) << 20;
    // Only the vertical part of the delta zooms, and it is zero here.
    QTest::newRow("purely horizontal: nothing") << 100 << QPoint(120, 0) << 100;
}

void TestTimeTablePointer::ctrlWheelZooms() {
    QFETCH(int, start);
    QFETCH(QPoint, delta);
    QFETCH(int, scale);
    grid->view->SetScale(start);
    Wheel(grid->view->viewport(), delta, Qt::ControlModifier);
    QCOMPARE(grid->view->Scale(), scale);
    // Without Ctrl the wheel scrolls and leaves the zoom.
    const int top = grid->view->verticalScrollBar()->value();
    Wheel(grid->view->viewport(), QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(grid->view->Scale(), scale);
    // A negative delta scrolls towards the end of the table, so the value has to grow.
    QVERIFY(grid->view->verticalScrollBar()->value() > top);
}

void TestTimeTablePointer::doubleClickSelectsTheRow() {
    QTableView* view = grid->view;
    const int cell = grid->Column(vask::CellFieldId, 1);
    // The cell must be on screen first, or its rectangle would give a point outside the viewport
    // for the click.
    view->scrollTo(grid->view->CellIndex(cell, 40));
    const QRect rect = view->visualRect(grid->view->CellIndex(cell, 40));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // No Return follows, so the digit is still being entered when the double click arrives.
    grid->Type("3");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The typed value is finished first.
    QCOMPARE(grid->Document().CellValueAtColumn(cell, 40, 0, 0), QStringLiteral("3"));
    QCOMPARE(view->currentIndex(), grid->view->CellIndex(cell, 40));
    const QItemSelectionModel* selection = view->selectionModel();
    // The first and the last column stand for the whole row, and the same column one row below
    // shows that the selection did not spread.
    QVERIFY(selection->isSelected(grid->view->CellIndex(0, 40)));
    QVERIFY(selection->isSelected(grid->view->CellIndex(grid->Document().ColumnCount() - 1, 40)));
    QVERIFY(!selection->isSelected(grid->view->CellIndex(cell, 41)));
}

void TestTimeTablePointer::clickOnAPartlyShownCellTakesThatCell_data() {
    QTest::addColumn<bool>("right");
    // Chooses where in the visible part of the cell the press lands: two pixels from the edge of
    // the viewport, or two pixels from the cell's own top left corner.
    QTest::addColumn<bool>("nearTheEdge");
    QTest::addColumn<bool>("inTheSelection");
    QTest::addColumn<bool>("jitter");
    QTest::newRow("the last row shown, cut by the bottom edge") << false << false << false << false;
    QTest::newRow("the last column shown, cut by the right edge") << true << false << false << false;
    QTest::newRow("the last row, pressed by the edge") << false << true << false << false;
    QTest::newRow("the last column, pressed by the edge") << true << true << false << false;
    // A press inside the selection leaves it to the release (a press there may start a block
    // move); the release takes the clicked cell alone, as it does anywhere in the grid.
    QTest::newRow("the last row, inside the selection") << false << true << true << false;
    QTest::newRow("the last column, inside the selection") << true << true << true << false;
    // A hand moves the pointer a little between the press and the release.
    QTest::newRow("the last row, moved a pixel while pressed") << false << false << false << true;
    QTest::newRow("the last column, moved a pixel while pressed") << true << false << false << true;
}

// A click on a cell of which the edge of the grid shows only a part scrolls it into view, and the
// cell clicked is the one current and selected: a typed digit goes there, not into the cell the
// scroll brought under the pointer, also when the click began inside a selection.
void TestTimeTablePointer::clickOnAPartlyShownCellTakesThatCell() {
    QFETCH(bool, right);
    QFETCH(bool, nearTheEdge);
    QFETCH(bool, inTheSelection);
    QFETCH(bool, jitter);
    TimeTableView* view = grid->view;
    QWidget* viewport = view->viewport();
    // Shrinks the window, so every rectangle and position below is taken after this call.
    const QModelIndex clicked = CutByTheEdge(right);
    QVERIFY(clicked.isValid());
    const QRect cell = view->visualRect(clicked);
    const int column = clicked.column();
    if (inTheSelection) {
        // The selection reaches from the cell one column to the left, or two rows above, to the
        // cut cell. That gives two or three cells, the counts checked below.
        const int before = right ? column - 1 : clicked.row() - 2;
        // The current cell is put at the far end and not on the cut cell, so the later check of
        // the current cell proves that the click moved it.
        if (right)
            view->SelectRange(view->CellIndex(before, clicked.row()), before, column, clicked.row(), clicked.row());
        else
            view->SelectRange(view->CellIndex(column, before), column, column, before, clicked.row());
        QCOMPARE(view->selectionModel()->selectedIndexes().size(), right ? 2 : 3);
        // Making the selection must not have scrolled the grid, or the cell would no longer be cut
        // and the point worked out from its rectangle would be wrong.
        QCOMPARE(view->visualRect(clicked), cell);
    }
    const QPoint at = nearTheEdge ? (right ? QPoint(viewport->width() - 2, cell.top() + 2)
                                           : QPoint(cell.left() + 2, viewport->height() - 2))
                                  : cell.topLeft() + QPoint(2, 2);
    // Guards the setup: the point chosen has to lie on the cut cell before it is clicked.
    QCOMPARE(view->indexAt(at), clicked);
    if (jitter) {
        // The release comes one pixel away from the press, still with the same button, which must
        // count as a click and not as a drag that selects more cells.
        Press(viewport, Qt::LeftButton, at);
        Move(viewport, at + QPoint(1, 1), Qt::LeftButton);
        Release(viewport, Qt::LeftButton, at + QPoint(1, 1));
    } else {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }
    QCOMPARE(view->currentIndex(), clicked);
    // Exactly one cell is selected: neither the cell that the scroll brought under the pointer nor
    // the rest of an earlier selection may remain.
    QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{clicked});
    QVERIFY(viewport->rect().contains(view->visualRect(clicked)));
    grid->Type("7 Ret");
    QCOMPARE(grid->Document().CellValueAtColumn(column, clicked.row(), 0, 0), QStringLiteral("7"));
}

// A cell of the grid's third ACTION track with the bottom edge (or the right edge) through its
// middle, the window shrunk to cut it.
QModelIndex TestTimeTablePointer::CutByTheEdge(bool right) {
    TimeTableView* view = grid->view;
    QWidget* viewport = view->viewport();
    // Back to the first columns, since init and its scrolling may have left the wanted track
    // partly out of view.
    view->horizontalScrollBar()->setValue(0);
    const int column = grid->Column(vask::ActionFieldId, 2);
    // The row in the middle of the viewport is surely on screen now, and making the window lower
    // then brings the bottom edge up to it.
    const QModelIndex cell = view->CellIndex(column, view->rowAt(viewport->height() / 2));
    const QRect rect = view->visualRect(cell);
    // The wanted viewport ends at the middle of the cell. For a cell 40 pixels wide starting at
    // 100 the centre is 119, so the width becomes 119 and the rest of the cell is cut off.
    const QSize wanted =
        right ? QSize(rect.center().x(), viewport->height()) : QSize(viewport->width(), rect.center().y());
    // The window is larger than the viewport by its headers and other parts, so it is changed by
    // the difference. A window 400 wide with a viewport of 340 becomes 400 + 119 - 340 = 179.
    grid->window.resize(grid->window.size() + wanted - viewport->size());
    QCoreApplication::processEvents();
    const QRect cut = view->visualRect(cell);
    // The right and bottom of a QRect are its last pixels, so a value below the viewport size
    // means that the whole cell is still inside. The caller then gets an invalid index.
    if (right ? cut.right() < viewport->width() : cut.bottom() < viewport->height())
        return QModelIndex();
    return cell;
}

void TestTimeTablePointer::secondClickAfterTheCursorMovedTakesTheClickedCell_data() {
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    // F1 writes its mark and steps down, as Return after a number does.
    QTest::newRow("F1, then F2") << QStringLiteral("F1") << QStringLiteral("F2") << vask::Tick2Token;
    QTest::newRow("3 Return, then 5 Return")
        << QStringLiteral("3 Ret") << QStringLiteral("5 Ret") << QStringLiteral("5");
}

// Two clicks on one cell with a key between them that moved the cursor come to the grid as a
// double click; the second click still takes the clicked cell, so the next key writes there only.
void TestTimeTablePointer::secondClickAfterTheCursorMovedTakesTheClickedCell() {
    QFETCH(QString, between);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    QTableView* view = grid->view;
    const int track = grid->Column(vask::ActionFieldId, 2);
    const QModelIndex clicked = grid->view->CellIndex(track, 40);
    view->scrollTo(clicked);
    const QPoint at = view->visualRect(clicked).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    gridtest::TypeKeys(view, between);
    // The case depends on this: if the key had not moved the cursor down, the second click would
    // have nothing to bring back.
    QCOMPARE(view->currentIndex().row(), 41);
    // The window system turns the second press into a double click.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &second);
    Release(view->viewport(), Qt::LeftButton, at);
    QCOMPARE(view->currentIndex(), clicked);
    QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{clicked});
    const vask::LumoDocument& document = grid->Document();
    // Every column is recorded after the double click and before the second key, so any later
    // difference comes from that key.
    QStringList before;
    for (int column = 0; column < document.ColumnCount(); ++column)
        before.append(gridtest::ColumnText(document, column));
    // Frame 41 is where the cursor stood before the second click, and where the key would write if
    // the click had not moved it back.
    const QString next = document.CellValueAtColumn(track, 41, 0, 0);
    gridtest::TypeKeys(view, after);
    QCOMPARE(document.CellValueAtColumn(track, 40, 0, 0), expected);
    // The clicked track is left out because it is meant to change. Its frames 40 and 41 are
    // checked one by one instead.
    for (int column = 0; column < document.ColumnCount(); ++column) {
        if (column != track)
            QCOMPARE(gridtest::ColumnText(document, column), before.at(column));
    }
    QCOMPARE(document.CellValueAtColumn(track, 41, 0, 0), next);
}

void TestTimeTablePointer::panIsSwallowed() {
    QPanGesture pan;
    QGestureEvent event({&pan});
    // Starts as not accepted, so the event does not come in already marked as handled. A true
    // result from sendEvent means that the view took it, and it must do so without moving the
    // cursor or the scroll position.
    event.setAccepted(false);
    const QModelIndex current = grid->view->currentIndex();
    const int top = grid->view->verticalScrollBar()->value();
    QVERIFY(QApplication::sendEvent(grid->view, &event));
    QCOMPARE(grid->view->currentIndex(), current);
    QCOMPARE(grid->view->verticalScrollBar()->value(), top);
}

// A click on a memo that is not being drawn on selects the cell under it; while it is drawn on,
// the click stays with the memo.
void TestTimeTablePointer::clickOnMemoReachesTheGrid() {
    QTableView* view = grid->view;
    const int cell = grid->Column(vask::CellFieldId, 2);
    view->scrollTo(grid->view->CellIndex(cell, 45));
    const QRect target = view->visualRect(grid->view->CellIndex(cell, 45));
    TimeTableMemoManager* memos = grid->view->MemoManager();
    memos->CreateMemoPixmap(vask::CellFieldId, 2, 0, 45, 80, 15, 0, 0);
    // The memo just created is the last one in the manager.
    auto* memo = memos->Memo(memos->MemoCount() - 1);
    // The cell's rectangle is in viewport coordinates, while the memo is placed in those of the
    // view, so the corner has to be mapped or the headers would put it off the cell.
    memo->setGeometry(QRect(view->viewport()->mapTo(view, target.topLeft()), QSize(60, 40)));
    memo->show();
    // The memo has to lie on top, since the test is about a click that it receives in place of the
    // grid.
    memo->raise();
    QTest::mouseClick(memo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCOMPARE(view->currentIndex(), grid->view->CellIndex(cell, 45));

    const int other = grid->Column(vask::CellFieldId, 1);
    // A second memo, on track 1, is the one to be edited. The first stays over its cell on track 2
    // and is clicked again below.
    memos->CreateMemoPixmap(vask::CellFieldId, 1, 0, 45, 80, 15, 0, 0);
    // The cursor is put on the second memo's cell before editing starts, and this is also the cell
    // expected back when editing ends.
    grid->view->SetCurrentCellAndScroll(other, 45);
    grid->view->StartMemoEditing();
    QVERIFY(grid->view->IsMemoEditing());
    memo->setGeometry(QRect(view->viewport()->mapTo(view, target.topLeft()), QSize(60, 40)));
    QTest::mouseClick(memo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    // There is no current cell while a memo is being edited, and the click must not create one.
    // Had it reached the grid, the cell on track 2 would be current.
    QVERIFY(!view->currentIndex().isValid());
    grid->view->FinishMemoEditing();
    // Finishing brings the cursor back to the cell where editing began and not to the one under
    // the clicked memo.
    QCOMPARE(view->currentIndex(), grid->view->CellIndex(other, 45));
}

void TestTimeTablePointer::edgeScrollRows_data() {
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("rows");
    // A viewport 300 pixels high.
    QTest::newRow("20 above the top, margin 30: four up") << 30 << -20 << -4;
    // The bottom line is at 300 - 30 = 270, so 310 is 40 pixels past it and gives three rows down.
    QTest::newRow("10 below the bottom, margin 30: three down") << 30 << 310 << 3;
    QTest::newRow("inside the margins") << 30 << 150 << 0;
    // The line itself already scrolls by one row, at the top and at the bottom alike. Between the
    // two lines the result is 0.
    QTest::newRow("on the top margin") << 30 << 30 << -1;
    QTest::newRow("on the bottom margin") << 30 << 270 << 1;
    // Without a margin the line is the edge of the viewport, so y = 0 already scrolls up by one.
    QTest::newRow("margin 0 at the top edge") << 0 << 0 << -1;
}

void TestTimeTablePointer::edgeScrollRows() {
    QFETCH(int, margin);
    QFETCH(int, y);
    QFETCH(int, rows);
    // The function works on plain numbers, so the height is passed in and the real size of the
    // grid plays no part.
    QCOMPARE(EdgeScrollRows(margin, y, 300), rows);
}

LUMO_TEST_MAIN(TestTimeTablePointer)
#include "tst_time_table_pointer.moc"
