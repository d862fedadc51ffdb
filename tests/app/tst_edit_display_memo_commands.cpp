// The Edit, Display and Memo menus' commands fired through the real menu bar of a main window:
// undo with a memo being drawn, the jump to a frame, the list view's jump, the dummy frames, hiding
// the CELL field, zoom, the memo marks and the clipboard commands.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/time_table_tab.h"
#include "app/white_board_sub_window_handle.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/dummy_komas_num_edit_dialog.h"
#include "header/header_view.h"
#include "header/timetable_list_view.h"
#include "header/timetable_list_view_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_tool_box.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "paint/white_board.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/dialog_answer.h"
#include "timetable/select_koma_dialog.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>

using namespace application;
using vask::PPrefInfo;

namespace {

// Looked up again on every call, so no test keeps a document pointer across the reset in
// cleanup().
vask::LumoDocument* Document() {
    return CurrentDocument();
}

// Gives the very action the menus hold, so triggering it takes the same path as a click on the
// entry. Callers use the result unchecked, so the id has to be one registered at the main command
// level.
QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(CommandLevelMain, id);
}

// Where the middle of a track's main column lies across a list-view page's grid, 0 to 1: the page
// gives each field its first column's width once per track.
double ListViewFraction(const QAbstractItemModel& model, int fieldId, int track) {
    // Two passes in one loop: the widths of the tracks ahead of the wanted one go into `before`,
    // the widths of the whole grid into `total`. With a field of three tracks 20 wide and then a
    // field of one track 40 wide, track 1 of the first field gives (20 + 10) / 100 = 0.3.
    const vask::LumoDocument* document = Document();
    const auto width = [&](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
    };
    double total = 0;
    double before = 0;
    for (int field = 0; field < vask::FieldCount; ++field) {
        for (int t = 0; t < document->TrackCount(field); ++t) {
            // Takes the width of the field's track 0 whatever t is, because the page repeats that
            // width for every track of the field.
            const double w = width(document->ColumnOf(field, 0, 0));
            if (field < fieldId || (field == fieldId && t < track))
                before += w;
            total += w;
        }
    }
    // Half the track's width moves the point from its left edge to its middle. Dividing by 2.0
    // keeps the half pixel of an odd width, which an integer division would drop.
    return (before + width(document->ColumnOf(fieldId, track, 0)) / 2.0) / total;
}

// The menu the command's entry sits in.
QMenu* MenuOf(QAction* action) {
    // An action can sit in tool bars or windows as well as in menus, so the cast picks out the
    // first widget that is a menu.
    for (QWidget* widget : action->associatedWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget))
            return menu;
    }
    // Null when the action is in no menu; the caller has to check before opening the result.
    return nullptr;
}

// Opens the menu as a click on its title does and reads which of the entries it shows enabled
// ("+") or greyed ("-").
QString EntryStatesShown(QMenu* menu, const QList<QAction*>& entries) {
    // popup() shows the menu and returns at once, unlike exec(), so the entries can be read while
    // the menu is still open. The result has one character for each entry in the order given: two
    // enabled entries read "++".
    menu->popup(QPoint(10, 10));
    QString states;
    for (QAction* entry : entries)
        states += entry->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    // Closed again before returning, because the entries are greyed for the time the menu is open
    // and a later check looks at them with the menu closed.
    menu->hide();
    return states;
}

} // namespace

// Drives the commands on a real main window that init() builds and cleanup() takes down. QtTest
// runs these two around every data row, so a row starts with a fresh window and document and must
// set up its own cells, marks and memos.
class TestEditDisplayMemoCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // QtTest pairs a slot with the one of the same name plus _data by name alone, so the two have
    // to be renamed together.
    void zoomSteps_data();
    void zoomSteps();
    void undoActsOnTheMemoWhileItIsDrawn();
    void paletteEndsTheEditOnce_data();
    void paletteEndsTheEditOnce();
    void whiteBoardOpensOnce();
    void moveToFrameOne();
    void listViewDoubleClickLandsOnTheTrack_data();
    void listViewDoubleClickLandsOnTheTrack();
    void dummyFramesKeepTheTopFrame_data();
    void dummyFramesKeepTheTopFrame();
    void hideCellField();
    void memoMarks_data();
    void memoMarks();
    void clipboardThroughTheMenu();
    void languageEntriesAreGreyWhileAMemoIsEdited_data();
    void languageEntriesAreGreyWhileAMemoIsEdited();

private:
    // Asks the application for the grid on each call, so nothing here outlives the window that
    // cleanup() destroys.
    TimeTableView* View() const { return LumoApp::Instance().TimeTableViewWidget(); }

    // Owned here and released by cleanup(), ahead of the reset of the document its widgets work
    // on.
    std::unique_ptr<GavoDigitalTimeSheet> window;
};

// Runs once before the first init(), so the texts are registered by the time a window with its
// menus is built.
void TestEditDisplayMemoCommands::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// The preferences are reset before the window is made, so the window starts from the reset values
// and not from marks an earlier row left. If the check fails, QtTest skips the test function for
// that row.
void TestEditDisplayMemoCommands::init() {
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
}

// The order matters: the window goes first so that no widget is left on the document when it is
// reset, and the data directory goes last, so that no stored preference reaches the next row.
void TestEditDisplayMemoCommands::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestEditDisplayMemoCommands::zoomSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("scale");
    // A step is 10 percent: 190 goes to 200 here, and 30 goes to 20 in the opposite direction.
    QTest::newRow("190 enlarged is 200") << 190 << ShortcutMenuEnlarge << 200;
    QTest::newRow("at 200 enlarge is refused") << 200 << ShortcutMenuEnlarge << 200;
    // The grid keeps 20 to 200 percent, so 205 is never reached.
    QTest::newRow("195 enlarged stops at 200") << 195 << ShortcutMenuEnlarge << 200;
    QTest::newRow("30 reduced is 20") << 30 << ShortcutMenuReduce << 20;
    QTest::newRow("at 20 reduce is refused") << 20 << ShortcutMenuReduce << 20;
    // Unlike the steps, this command does not depend on the start value.
    QTest::newRow("actual size") << 150 << ShortcutMenuActualSize << 100;
}

void TestEditDisplayMemoCommands::zoomSteps() {
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, scale);
    // Set on the grid directly, so that a row can begin between two steps, as 195 does.
    View()->SetScale(start);
    Command(command)->trigger();
    QCOMPARE(View()->Scale(), scale);
}

// While a memo is drawn, the undo and redo commands work on the strokes of the memo; once the edit
// is finished they work on the table again. The typed 5 at row 30 is the probe: it has to survive
// each undo made during the drawing and go with the second undo made afterwards.
void TestEditDisplayMemoCommands::undoActsOnTheMemoWhileItIsDrawn() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    view->SetCurrentCellAndScroll(column, 30);
    // The digit and Return make the first table step, which the last undo of this test takes back.
    QTest::keyClick(view, Qt::Key_5);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QStringLiteral("5"));
    view->SetCurrentCellAndScroll(column, 40);
    TimeTableMemoManager* memos = view->MemoManager();
    memos->CreateMemoPixmap(vask::CellFieldId, 0, 0, 40, 80, 15, 0, 0);
    // The memo just created is taken to be the last one the manager holds.
    TimeTableMemo* memo = memos->Memo(memos->MemoCount() - 1);
    // Reads the pixel from the document's memo anew at each call, not from the widget. The point
    // (30, 20) is halfway along the stroke from (10, 20) to (50, 20); an alpha of 0 means nothing
    // is drawn there.
    const auto ink = [] {
        return Document()->CellMemo(vask::CellFieldId, 0, 0, 40, 0)->layers.at(0).Pixmap().pixelColor(30, 20);
    };

    view->StartMemoEditing();
    QVERIFY(view->IsMemoEditing());
    view->OnSetTimeTableMemoPenSize(3);
    QTest::mousePress(memo, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // Built by hand because QTest::mouseMove() takes no button, and a drag needs the left button
    // reported as held. The button that caused the event is NoButton, as in any mouse move.
    QMouseEvent move(QEvent::MouseMove, QPoint(50, 20), memo->mapToGlobal(QPoint(50, 20)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(memo, &move);
    QTest::mouseRelease(memo, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QVERIFY(ink().alpha() > 0);
    // Undo by its key: the memo's own history, not the table's.
    QTest::keySequence(window.get(), Command(ShortcutMenuUndo)->shortcut());
    QCOMPARE(ink().alpha(), 0);
    // Redo and undo again through the menu.
    Command(ShortcutMenuRedo)->trigger();
    QVERIFY(ink().alpha() > 0);
    Command(ShortcutMenuUndo)->trigger();
    QCOMPARE(ink().alpha(), 0);
    // The stroke is put back before the edit ends, so the finished memo has a drawing to commit.
    Command(ShortcutMenuRedo)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QStringLiteral("5"));

    view->FinishMemoEditing();
    // Ending the edit leaves the cell of the memo current.
    QCOMPARE(view->currentIndex(), view->CellIndex(column, 40));
    // The memo with its drawing is the last step; the one before it is the typed value.
    Command(ShortcutMenuUndo)->trigger();
    // No layer is left after a single undo, so creating the memo and drawing on it count as one
    // table step, however many strokes were undone and redone in between.
    QVERIFY(Document()->CellMemo(vask::CellFieldId, 0, 0, 40, 0)->layers.isEmpty());
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QStringLiteral("5"));
    Command(ShortcutMenuUndo)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QString());
}

// The numbers are the cases of the switch in the test; 2 falls to its default branch.
void TestEditDisplayMemoCommands::paletteEndsTheEditOnce_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("finish button") << 0;
    QTest::newRow("window's close button") << 1;
    QTest::newRow("memo command") << 2;
}

// The grid asks for a memo edit: the palette opens with the parts around the grid disabled. Every
// way of closing it ends the edit once, with one commit and the display marks applied again.
void TestEditDisplayMemoCommands::paletteEndsTheEditOnce() {
    QFETCH(int, way);
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::CellFieldId, 1, 0);
    view->SetCurrentCellAndScroll(column, 40);
    // The cell needs a memo before the edit is asked for. It sits on CELL track 1, row 40, the
    // place where the colour is looked up at the end.
    view->MemoManager()->CreateMemoPixmap(vask::CellFieldId, 1, 0, 40, 80, 15, 0, 0);
    if (Command(ShortcutMenuDisplayMemo)->isChecked())
        Command(ShortcutMenuDisplayMemo)->trigger();
    MemoToolSubWindowHandle* handle = LumoApp::Instance().MemoToolHandle();

    // Emitted from outside in place of the grid, so what is tested is the response of whatever is
    // connected to the signal.
    emit view->TimeTableMemoEditingStarted();
    QVERIFY(view->IsMemoEditing());
    // A QPointer turns null when the dialog is deleted, which is how the end of the palette is
    // noticed further down.
    QPointer<MemoToolDialog> palette = handle->Palette();
    QVERIFY(palette);
    // The palette's deferred start: the saved pen and background colour arrive.
    QCoreApplication::processEvents();
    QVERIFY(palette->isVisible());
    QVERIFY(!LumoApp::Instance().HeaderViewWidget()->isEnabled());
    QVERIFY(!LumoApp::Instance().TimeTableTabWidget()->isEnabled());
    QVERIFY(view->isEnabled());
    // The display mark was switched off above, so it is the edit that makes the memos visible
    // here.
    QVERIFY(view->MemoManager()->IsVisible());
    // A second request while the palette is open opens nothing more.
    emit view->TimeTableMemoEditingStarted();
    QCOMPARE(handle->Palette(), palette.data());

    // The palette's choices reach the memo.
    palette->ToolBox()->PenSizeSpin()->setValue(4);
    QCOMPARE(view->MemoManager()->ActiveMemo()->PenSize(), 4);
    // Index 2 is followed the whole way: from the combo box to the memo being edited, and after
    // the close to the colour stored in the document.
    palette->ColorComboBox()->setCurrentIndex(2);
    QCOMPARE(view->ActiveMemoColorType(), 2);

    // Read after the pen and colour choices and just before the close, so that the difference
    // counts the commits of the closing alone.
    const int commits = DocumentHolder::Instance().EditCount();
    QSignalSpy ended(palette.data(), &QObject::destroyed);
    switch (way) {
    case 0:
        palette->FinishButton()->click();
        break;
    case 1:
        // Closes the window around the palette's widget, as its title bar would, without going
        // through the palette's own button.
        handle->Widget()->window()->close();
        break;
    default:
        // The command that concerns the memo edit, fired a second time while the palette is open,
        // ends the edit instead of starting another.
        vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutActivateTimetableMemo);
        break;
    }
    // The deletion may need a turn of the event loop, so this retries until the pointer is null or
    // the wait runs out.
    QTRY_VERIFY(palette.isNull());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!view->IsMemoEditing());
    QCOMPARE(DocumentHolder::Instance().EditCount() - commits, 1);
    QVERIFY(LumoApp::Instance().HeaderViewWidget()->isEnabled());
    QVERIFY(LumoApp::Instance().TimeTableTabWidget()->isEnabled());
    // The memos are hidden again because the display mark is still off: the edit showed them for
    // its own time and did not change the mark.
    QVERIFY(!view->MemoManager()->IsVisible());
    QCOMPARE(view->currentIndex(), view->CellIndex(column, 40));
    QCOMPARE(Document()->CellMemo(vask::CellFieldId, 1, 0, 40, 0)->color, 2);
}

// The header's white-board button opens one board window; a second request opens none, and a
// switch of time table reloads it.
void TestEditDisplayMemoCommands::whiteBoardOpensOnce() {
    // No board exists until the first OnShow(), and the handle gives null again once the board has
    // been closed.
    WhiteBoardSubWindowHandle* handle = LumoApp::Instance().WhiteBoardHandle();
    QVERIFY(handle->Board() == nullptr);
    handle->OnShow();
    QPointer<WhiteBoard> board = handle->Board();
    QVERIFY(board);
    handle->OnShow();
    QCOMPARE(handle->Board(), board.data());
    // One layer after two requests, so the second added nothing to the memo either.
    QCOMPARE(Document()->WhiteBoardMemo()->layers.size(), 1);
    board->FinishButton()->click();
    QTRY_VERIFY(board.isNull());
    QVERIFY(handle->Board() == nullptr);
}

void TestEditDisplayMemoCommands::moveToFrameOne() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::ActionFieldId, 2, 0);
    view->SetCurrentCellAndScroll(column, 100);
    // The answer has to be in place before the command fires, because Seen() is read straight
    // after trigger() and must be 1 by then.
    gridtest::DialogAnswer<SelectKomaDialog> answer([](SelectKomaDialog* dialog) {
        QCOMPARE(dialog->Value(), 1);
        gridtest::Press(dialog, QStringLiteral("OK"));
    });
    Command(ShortcutMenuMoveToSpecificKoma)->trigger();
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(view->currentIndex().column(), column);
    // Rows count from 0 and the head dummy rows come first, so film frame 1 lies on the row whose
    // index equals their number: with 24 of them, on row 24.
    QCOMPARE(view->currentIndex().row(), DocumentHolder::HeadDummyKomas());
}

// The row names count tracks from 1 and the column from 0, so "ACTION track 5" is track 4. The
// casts to int match the column type, since QtTest checks the type of the data put into a row.
void TestEditDisplayMemoCommands::listViewDoubleClickLandsOnTheTrack_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("track");
    QTest::newRow("first ACTION track") << int(vask::ActionFieldId) << 0;
    QTest::newRow("ACTION track 5") << int(vask::ActionFieldId) << 4;
    QTest::newRow("ACTION track 6") << int(vask::ActionFieldId) << 5;
    QTest::newRow("SOUND") << int(vask::SoundFieldId) << 0;
    QTest::newRow("second CELL track") << int(vask::CellFieldId) << 1;
    QTest::newRow("CAMERA") << int(vask::CameraFieldId) << 0;
}

// A double click on a page of the real list view, in the middle of a track's share of the grid.
void TestEditDisplayMemoCommands::listViewDoubleClickLandsOnTheTrack() {
    QFETCH(int, fieldId);
    QFETCH(int, track);
    // The fraction means nothing for a track the document does not have, so a changed default
    // layout stops the row here.
    QVERIFY(track < Document()->TrackCount(fieldId));
    TimeTableView* view = View();
    const double fraction = ListViewFraction(*view->model(), fieldId, track);
    // No cell has row -1, so the last comparison cannot pass on a frame that was never read.
    int hitFrame = -1;
    gridtest::DialogAnswer<TimetableListViewDialog> answer([&](TimetableListViewDialog* dialog) {
        const ListViewPages& pages = dialog->Pages();
        // The left margin is taken off twice, so the grid is taken to lie centred on the page.
        // With a page 1100 wide and a margin of 50 it is 1000 wide, and a fraction of 0.3 lands at
        // x = 350.
        const double gridWidth = pages.pageSize.width() - 2 * pages.gridLeft;
        // Ten and a half frame heights down is the middle of the eleventh frame, clear of the
        // lines between frames.
        const QPointF onPage(pages.gridLeft + fraction * gridWidth, pages.gridTop + 10.5 * pages.frameHeight);
        TimetableListView* list = dialog->View();
        // Must come before the click: the point has to be scrolled into the viewport first, and
        // mapFromScene() depends on where the view is scrolled to.
        list->centerOn(onPage);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->mapFromScene(onPage));
        // Read inside the handler, while the dialog exists. The double click alone must have
        // accepted it; no button is pressed.
        hitFrame = dialog->SelectedFrame();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    Command(ShortcutMenuTimetableListView)->trigger();
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(view->currentIndex().column(), Document()->ColumnOf(fieldId, track, 0));
    // The frame is compared with the row as it is, with no head frames added.
    QCOMPARE(view->currentIndex().row(), hitFrame);
}

void TestEditDisplayMemoCommands::dummyFramesKeepTheTopFrame_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<int>("newHead");
    QTest::newRow("24 to 48, head hidden") << false << 48;
    QTest::newRow("24 to 48, head shown") << true << 48;
    QTest::newRow("24 to 72, head hidden") << false << 72;
}

// The dummy-frame command through the real menu and dialog: the frame at the top of the grid and
// the chosen frames stay the same film frames, the head rows keep their state, the grid has the
// focus back, and the change is one undo step.
void TestEditDisplayMemoCommands::dummyFramesKeepTheTopFrame() {
    QFETCH(bool, headShown);
    QFETCH(int, newHead);
    TimeTableView* view = View();
    QAction* showHead = Command(ShortcutMenuShowHeadDummyKomas);
    if (showHead->isChecked() != headShown)
        showHead->trigger();
    // The menu mark and the flag in the document have to agree before the change, since the flag
    // is compared again after it.
    QCOMPARE(Document()->ShowHeadDummy(), headShown);
    const int oldHead = DocumentHolder::HeadDummyKomas();
    // The row names say "24 to ..."; this holds them to the real default.
    QCOMPARE(oldHead, 24);
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    // Row 64, which has to come to the top edge of the grid. The selection made next covers rows
    // 66 to 68 of the neighbouring track, with 68 current.
    view->SetCurrentCell(column, oldHead + 40);
    QCOMPARE(view->rowAt(0), oldHead + 40);
    const int next = Document()->ColumnOf(vask::CellFieldId, 1, 0);
    view->SelectRange(view->CellIndex(next, oldHead + 44), next, next, oldHead + 42, oldHead + 44);
    // Read after the selection, so any scrolling it caused is already in the value.
    const int top = view->rowAt(0);
    // The command comes from the menu bar, not from the grid.
    LumoApp::Instance().HeaderViewWidget()->setFocus();
    // The focus has to be gone from the grid first, or the check that it comes back would prove
    // nothing.
    QTRY_VERIFY(!view->hasFocus());

    gridtest::DialogAnswer<DummyKomasNumEditDialog> answer([newHead](DummyKomasNumEditDialog* dialog) {
        dialog->HeadBox()->setCurrentText(QString::number(newHead));
        gridtest::Press(dialog, QStringLiteral("OK"));
    });
    Command(ShortcutMenuEditDummyKomasNum)->trigger();
    QCOMPARE(answer.Seen(), 1);

    QCOMPARE(DocumentHolder::HeadDummyKomas(), newHead);
    // Rows move by the frames added at the head. From 24 to 48, a top row of 64 becomes 88, the
    // current row 68 becomes 92 and the selection 66 to 68 becomes 90 to 92, which are the same
    // film frames as before.
    QCOMPARE(view->rowAt(0), top + newHead - oldHead);
    QCOMPARE(view->currentIndex(), view->CellIndex(next, newHead + 44));
    QList<QModelIndex> chosen = view->SelectedIndexList();
    // The order of a selection is not fixed, so it is sorted before being compared with the
    // ascending list of three rows.
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen, view->ColumnIndexes(next, newHead + 42, 3));
    QCOMPARE(Document()->ShowHeadDummy(), headShown);
    // The last head row follows the mark, and the row after it, the first film frame, is shown in
    // either case. Together they pin the border at the new head count.
    QCOMPARE(view->isRowHidden(newHead - 1), !headShown);
    QVERIFY(!view->isRowHidden(newHead));
    // The offscreen platform does not hand the activation back when the dialog closes.
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(view->hasFocus());
    // A single undo has to bring 24 back, which shows the change was one step.
    QVERIFY(Document()->Undo());
    QCOMPARE(DocumentHolder::HeadDummyKomas(), oldHead);
}

void TestEditDisplayMemoCommands::hideCellField() {
    // A second time table: the flags change in every table.
    Document()->AddTimeTable(QStringLiteral("second"), 0, -1, 24, 24, false);
    TimeTableView* view = View();
    QAction* hide = Command(ShortcutMenuHideCellField);
    const int cellTracks = Document()->TrackCount(vask::CellFieldId);
    // setChecked() emits toggled() but not triggered(), so the command has to act on the change of
    // state.
    hide->setChecked(true);
    QVERIFY(PPrefInfo::Instance().BoolValue(AppIsHideCellField));
    for (int track = 0; track < cellTracks; ++track) {
        QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, track, 0)));
        // The second column of each track goes too, not just the main one.
        QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, track, 1)));
    }
    hide->setChecked(false);
    QVERIFY(!PPrefInfo::Instance().BoolValue(AppIsHideCellField));
    // Showing the field again must not reveal everything: in both tables the main column of each
    // track comes back while its second column stays hidden.
    for (int table = 0; table < 2; ++table) {
        const auto info = Document()->TimeTableAt(table);
        for (int track = 0; track < info->TrackCount(vask::CellFieldId); ++track) {
            QVERIFY(!info->IsInlineHidden(vask::CellFieldId, track, 0));
            QVERIFY(info->IsInlineHidden(vask::CellFieldId, track, 1));
        }
    }
    // The flags above belong to the document; these two look at the grid itself, which shows the
    // current table.
    QVERIFY(!view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, 0, 0)));
    QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, 0, 1)));
}

// The background depends on the memos: switching the memos off clears it and switching it on shows
// them. The other two directions leave the partner mark alone.
void TestEditDisplayMemoCommands::memoMarks_data() {
    QTest::addColumn<bool>("memosBefore");
    QTest::addColumn<bool>("backgroundBefore");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("memos");
    QTest::addColumn<bool>("background");
    QTest::newRow("memos off takes the background along") << true << true << ShortcutMenuDisplayMemo << false << false;
    QTest::newRow("background on shows the memos")
        << false << false << ShortcutMenuDisplayMemoBackground << true << true;
    QTest::newRow("background off leaves the memos")
        << true << true << ShortcutMenuDisplayMemoBackground << true << false;
    QTest::newRow("memos on leave the background off") << false << false << ShortcutMenuDisplayMemo << true << false;
}

void TestEditDisplayMemoCommands::memoMarks() {
    QFETCH(bool, memosBefore);
    QFETCH(bool, backgroundBefore);
    QFETCH(QString, command);
    QFETCH(bool, memos);
    QFETCH(bool, background);
    // The memo mark is brought to its start state before the background mark, because switching
    // the memos off changes the background as well; the background is looked at after that.
    QAction* memoMark = Command(ShortcutMenuDisplayMemo);
    QAction* backgroundMark = Command(ShortcutMenuDisplayMemoBackground);
    if (memoMark->isChecked() != memosBefore)
        memoMark->trigger();
    if (backgroundMark->isChecked() != backgroundBefore)
        backgroundMark->trigger();
    // Either trigger can move the other mark, so both start states are confirmed before the
    // command under test runs.
    QCOMPARE(memoMark->isChecked(), memosBefore);
    QCOMPARE(backgroundMark->isChecked(), backgroundBefore);
    Command(command)->trigger();
    QCOMPARE(memoMark->isChecked(), memos);
    QCOMPARE(backgroundMark->isChecked(), background);
    // The marks are just the menu's side; the memo manager of the grid has to hold the same two
    // states.
    QCOMPARE(View()->MemoManager()->IsVisible(), memos);
    QCOMPARE(View()->MemoManager()->IsAutoFillBackground(), background);
}

void TestEditDisplayMemoCommands::clipboardThroughTheMenu() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    view->SetCurrentCellAndScroll(column, 30);
    QTest::keyClick(view, Qt::Key_8);
    QTest::keyClick(view, Qt::Key_Return);
    // Set back to row 30 before copying, wherever Return left the current cell.
    view->SetCurrentCellAndScroll(column, 30);
    // Copy goes by its key sequence sent to the window, paste and cut by their actions, so both
    // ways into the commands are used.
    QTest::keySequence(window.get(), Command(ShortcutMenuCopy)->shortcut());
    view->SetCurrentCellAndScroll(column, 50);
    Command(ShortcutMenuPaste)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 50, 0, 0), QStringLiteral("8"));
    view->SetCurrentCellAndScroll(column, 30);
    Command(ShortcutMenuCut)->trigger();
    // The cut has to empty row 30 itself; the 8 pasted at row 50 came from the copy before it.
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QString());
}

void TestEditDisplayMemoCommands::languageEntriesAreGreyWhileAMemoIsEdited_data() {
    QTest::addColumn<bool>("header");
    QTest::newRow("time-table memo, by its key") << false;
    QTest::newRow("header memo, from the header's menu") << true;
}

// A refused entry is greyed while its menu is open; the Language entries are refused while a memo
// is drawn and must look it, like New project next to them, until the edit ends.
void TestEditDisplayMemoCommands::languageEntriesAreGreyWhileAMemoIsEdited() {
    QFETCH(bool, header);
    QMenu* languageMenu = MenuOf(Command(ShortcutMenuLangJapanese));
    QMenu* fileMenu = MenuOf(Command(ShortcutMenuNewProject));
    QVERIFY(languageMenu && fileMenu);
    const QList<QAction*> languages = {Command(ShortcutMenuLangJapanese), Command(ShortcutMenuLangEnglish)};
    // The baseline: both entries are enabled before the edit, so the greying seen later is due to
    // the memo.
    QCOMPARE(EntryStatesShown(languageMenu, languages), QStringLiteral("++"));

    LumoApp& app = LumoApp::Instance();
    QCoreApplication::processEvents();
    if (header) {
        HeaderView* headerView = app.HeaderViewWidget();
        // Centre of the header cell, in viewport coordinates; the event below needs the same point
        // in global coordinates too.
        const QPoint at = headerView->visualRect(headerView->model()->index(3, 0)).center();
        // The entry is found by its text from the catalogue, so the match holds in whichever
        // language is set.
        const QString entry = vask::Tr(QStringLiteral("EditHeaderMemo"));
        gridtest::DialogAnswer<QMenu> answer([entry](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    action->activate(QAction::Trigger);
                    break;
                }
            }
            // Activating an action from code does not close the menu, so it is closed here whether
            // or not the entry was found.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, headerView->viewport()->mapToGlobal(at));
        // Sent to the viewport, since an item view receives its mouse and context-menu events
        // there.
        QApplication::sendEvent(headerView->viewport(), &event);
        QCOMPARE(answer.Seen(), 1);
    } else {
        View()->SetCurrentCellAndScroll(Document()->ColumnOf(vask::CellFieldId, 0, 0), 40);
        // The window is made active before the key is sent, because a shortcut is matched against
        // the active window.
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(View(), Qt::Key_F2, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Both ways in meet here: the rest of the test is the same for a header memo and a time-table
    // memo.
    QVERIFY(app.IsMemoEditing());
    QPointer<MemoToolDialog> palette = app.MemoToolHandle()->Palette();
    QVERIFY(palette);
    // Lets the palette's deferred start run before the menus are opened.
    QCoreApplication::processEvents();

    // New project is refused during a memo edit as well and serves as the yardstick for the
    // Language entries.
    QCOMPARE(EntryStatesShown(fileMenu, {Command(ShortcutMenuNewProject)}), QStringLiteral("-"));
    QCOMPARE(EntryStatesShown(languageMenu, languages), QStringLiteral("--"));
    // Closed, the menu leaves its entries enabled so that their keys reach the check at firing.
    QVERIFY(languages.first()->isEnabled());

    palette->FinishButton()->click();
    QTRY_VERIFY(palette.isNull());
    QVERIFY(!app.IsMemoEditing());
    // Opened afresh after the edit, the menus must show the entries enabled again, so the greying
    // does not outlast the memo.
    QCOMPARE(EntryStatesShown(languageMenu, languages), QStringLiteral("++"));
    QCOMPARE(EntryStatesShown(fileMenu, {Command(ShortcutMenuNewProject)}), QStringLiteral("+"));
}

LUMO_TEST_MAIN(TestEditDisplayMemoCommands)
#include "tst_edit_display_memo_commands.moc"
