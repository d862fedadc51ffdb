// The tool windows and the dialogs of the real main window, closed by the window manager while a
// pop-up they opened is up: the ten-key pad with the grid's menu its Menu button opened, the search
// window, the white board and the memo palette with a list or a context menu open, and dialogs
// with theirs. Everything goes the user's road on a real X server: clicks and keys through XTEST,
// the close as the WM_DELETE_WINDOW message a window manager sends. After the close the user ends
// the pop-up (Escape, or an entry of the grid's menu still open) and clicks a grid cell; the
// program must go on, the window must be gone, and its handle must have let go of it.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/menu_bar.h"
#include "app/search_sub_window_handle.h"
#include "app/ten_key_sub_window_handle.h"
#include "app/white_board_sub_window_handle.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "menu_bar_steps.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_tool_box.h"
#include "paint/white_board.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "step_player.h"
#include "timetable/layer_name_edit_dialog.h"
#include "timetable/select_koma_dialog.h"
#include "timetable/sound_dialog.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/time_table_view.h"
#include "x11_input.h"
#include "x11_windows.h"
#include <X11/keysym.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>

using namespace application;
using xsteps::ChooseMenuEntry;
using xsteps::MainCommand;
using xsteps::OpenMenu;
using xsteps::Shown;

namespace {

// Each value has its own case in Open(), which brings the window up and stores it for the later
// steps.
enum class Target { TenKeyPad, SearchWindow, WhiteBoardWindow, MemoPalette, LayerNameDialog, SoundDialog, FrameDialog };
// A pop-up the window opened, or a drag begun in it (the left button still held).
enum class Popup { PadMenu, ListOfBox, ContextMenuOfBox, Drag };
// What the user does once the window is gone: Escape, an entry of the grid's menu still open, or
// a click on a grid cell with the menu still open.
enum class Ending { Escape, GridMenuCopy, GridMenuMemo, GridClick };

QPoint CentreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// Where a drag in the window starts: the pad's scale slider at its 100 % end, the board's canvas, the
// palette's pen size box, which a sideways drag changes.
QPoint DragStart(QWidget* window) {
    if (auto* pad = qobject_cast<TenKeyDialog*>(window)) {
        QSlider* slider = pad->ScaleSlider();
        // The pad's controls sit inside a graphics view, so the point is found in the view's
        // viewport and mapped from there. The shift of half the width less 4 goes towards the
        // right end: 46 pixels for a slider 100 wide.
        const QPoint inView = pad->ViewportPointOf(slider) + QPoint(slider->width() / 2 - 4, 0);
        return pad->View()->viewport()->mapToGlobal(inView);
    }
    if (auto* board = qobject_cast<WhiteBoard*>(window))
        return CentreOf(board->findChild<QScrollArea*>()->viewport());
    return CentreOf(qobject_cast<MemoToolDialog*>(window)->ToolBox()->PenSizeSpin());
}

} // namespace

// QTest::addColumn and QFETCH carry these enums through QVariant, which needs them declared as
// meta types. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Popup)
Q_DECLARE_METATYPE(Ending)

class TestToolWindowsClosedOnX : public QObject {
    Q_OBJECT

private slots:
    // XTEST input reaches windows of an X server only, so another platform plugin fails here and
    // QtTest then runs none of the rows. The texts are registered before init() builds a window;
    // Open() later finds the white-board button by its translated caption.
    void initTestCase();
    void init();
    void cleanup();
    void closedWhileItsPopupIsOpen_data();
    void closedWhileItsPopupIsOpen();

private:
    // Asked from the application at each use and not kept, because init() builds a new main window
    // for every row.
    TimeTableView* Grid() const { return LumoApp::Instance().TimeTableViewWidget(); }
    QPoint CellCentre(int column, int frame) const;
    void Open(StepPlayer& play, Target target, QPointer<QWidget>& opened);
    void OpenPopup(StepPlayer& play, Popup popup, const QPointer<QWidget>& opened);

    // Lives for one row: made in init(), destroyed in cleanup().
    std::unique_ptr<GavoDigitalTimeSheet> window;
    // Both columns are looked up in init() from the current document, so they hold real values
    // only after it has run.
    int actionColumn = 0;
    int soundColumn = 0;
};

void TestToolWindowsClosedOnX::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// Gives every row the same start: reset preferences, a new active main window, and an ACTION cell
// with a value at frame 30 that is current and has the focus. The memo steps right-click that very
// cell.
void TestToolWindowsClosedOnX::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    // Synthetic keys go to whichever window has the X focus, so the row must not begin before the
    // main window is active.
    QTRY_VERIFY(window->isActiveWindow());
    actionColumn = CurrentDocument()->ColumnOf(vask::ActionFieldId, 0, 0);
    soundColumn = CurrentDocument()->ColumnOf(vask::SoundFieldId, 0, 0);
    CurrentDocument()->SetCellValueAtColumn(actionColumn, 30, 0, 0, QStringLiteral("1"), 0, 0);
    DocumentHolder::CommitEdit();
    Grid()->SetCurrentCellAndScroll(actionColumn, 30);
    Grid()->setFocus(Qt::OtherFocusReason);
}

// QtTest calls this after a failed row too, so the next init() does not meet the old window. The
// window goes first, while the document is still there.
void TestToolWindowsClosedOnX::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
}

// visualRect() is in viewport coordinates and follows the scroll position, so this must be called
// when the click is made and for a cell that is in view. The frames used, 30 to 45, lie near the
// one init() scrolls to.
QPoint TestToolWindowsClosedOnX::CellCentre(int column, int frame) const {
    return Grid()->viewport()->mapToGlobal(Grid()->visualRect(Grid()->CellIndex(column, frame)).center());
}

// Only lines up steps; they are played after play.Start(), when this method has returned. The
// lambdas may therefore refer to the caller's pointer and to the application, but must not hold
// references to locals of this method.
void TestToolWindowsClosedOnX::Open(StepPlayer& play, Target target, QPointer<QWidget>& opened) {
    LumoApp& app = LumoApp::Instance();
    switch (target) {
    case Target::TenKeyPad:
        ChooseMenuEntry(play, window.get(), MenuTypeTools, ShortcutShowTenKey);
        // The condition also does the storing: each try assigns the handle's widget, and the step
        // is met once that is not null. Being a QPointer, it turns null by itself when the window
        // is destroyed.
        play.Wait("the pad", [&app, &opened] { return (opened = app.TenKeyHandle()->Widget()) != nullptr; });
        break;
    case Target::SearchWindow:
        ChooseMenuEntry(play, window.get(), MenuTypeEdit, ShortcutMenuSearchWithinLayer);
        play.Wait("the search window", [&app, &opened] { return (opened = app.SearchHandle()->Widget()) != nullptr; });
        break;
    case Target::WhiteBoardWindow:
        play.Do("click the header's white-board button", [&app] {
            const QString caption = vask::Tr(QStringLiteral("WhiteBoard"));
            // If no caption matches, nothing is clicked and the missing board shows in the next
            // Wait.
            for (QPushButton* button : app.HeaderViewWidget()->findChildren<QPushButton*>()) {
                if (button->text() == caption)
                    xinput::Click(CentreOf(button));
            }
        });
        play.Wait("the white board",
                  [&app, &opened] { return (opened = app.WhiteBoardHandle()->Widget()) != nullptr; });
        break;
    case Target::MemoPalette:
        play.Do("right-click the current cell", [this] { xinput::Click(CellCentre(actionColumn, 30), 3); });
        // The next step uses the menu without a null check, so it has to be up by then.
        play.Wait("the grid's menu", [] { return OpenMenu() != nullptr; });
        play.Do("choose Memo", [] {
            QMenu* menu = OpenMenu();
            xinput::Click(menu->mapToGlobal(menu->actionGeometry(MainCommand(ShortcutActivateTimetableMemo)).center()));
        });
        play.Wait("the memo palette", [&app, &opened] { return (opened = app.MemoToolHandle()->Widget()) != nullptr; });
        break;
    case Target::LayerNameDialog:
        play.Do("double-click the first ACTION layer's name", [this] {
            QHeaderView* header = Grid()->horizontalHeader();
            const QPoint at(header->sectionViewportPosition(actionColumn) + header->sectionSize(actionColumn) / 2,
                            header->height() / 2);
            // Both clicks belong to one step so that they come close enough together to count as a
            // double click. The x is the section's middle in the viewport: a section at 200 that
            // is 60 wide gives 230.
            xinput::Click(header->viewport()->mapToGlobal(at));
            xinput::Click(header->viewport()->mapToGlobal(at));
        });
        play.Wait("the layer name dialog", [&opened] { return (opened = Shown<LayerNameEditDialog>()) != nullptr; });
        break;
    case Target::SoundDialog:
        play.Do("click a SOUND cell", [this] { xinput::Click(CellCentre(soundColumn, 30)); });
        // The click arrives through the X server some time later. Selecting the range before it
        // has been handled would let the click replace the selection, and Return would then meet a
        // single cell.
        play.Wait("the SOUND cell current", [this] { return Grid()->currentIndex().column() == soundColumn; });
        // Return on several frames of SOUND asks for a new entry.
        play.Do("select frames and press Return", [this] {
            Grid()->SelectRange(Grid()->CellIndex(soundColumn, 30), soundColumn, soundColumn, 30, 40);
            xinput::TapKey(XK_Return);
        });
        play.Wait("the sound dialog", [&opened] { return (opened = Shown<SoundDialog>()) != nullptr; });
        break;
    case Target::FrameDialog:
        ChooseMenuEntry(play, window.get(), MenuTypeEdit, ShortcutMenuMoveToSpecificKoma);
        play.Wait("the frame dialog", [&opened] { return (opened = Shown<SelectKomaDialog>()) != nullptr; });
        break;
    }
    // The close request needs a native window, so the widget existing is not enough. The pointer
    // is tested first because the window could be gone again.
    play.Wait("the window shown", [&opened] { return opened && opened->isVisible() && opened->windowHandle(); });
    // OpenPopup() ends by accepting whatever pop-up is active. A menu still closing from the steps
    // above would satisfy that too early.
    play.Wait("no menu left open", [] { return OpenMenu() == nullptr; });
}

// Expects the window Open() stored, and reads it only when the steps are played. Except for a
// drag, it ends by waiting until Qt reports an active pop-up.
void TestToolWindowsClosedOnX::OpenPopup(StepPlayer& play, Popup popup, const QPointer<QWidget>& opened) {
    switch (popup) {
    case Popup::PadMenu:
        play.Do("click the pad's Menu button", [&opened] {
            auto* pad = qobject_cast<TenKeyDialog*>(opened.data());
            const QPoint inView = pad->ViewportPointOf(pad->KeyButton(23));
            xinput::Click(pad->View()->viewport()->mapToGlobal(inView));
        });
        break;
    case Popup::ListOfBox:
        play.Do("click the arrow of the window's list box", [&opened] {
            QComboBox* box = opened->findChild<QComboBox*>();
            // Aims 6 pixels inside the right edge, x = 114 for a box 120 wide, because a click on
            // the text of an editable box would only set the cursor.
            xinput::Click(box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2)));
        });
        break;
    case Popup::ContextMenuOfBox:
        play.Do("right-click the window's number or text box", [&opened] {
            // The palette and the board name their box themselves, since findChild() returns
            // whichever spin box it meets first. Other windows give their first spin box or,
            // having none, their first line edit; one of the two must exist. Button 3 is the right
            // button in X.
            QWidget* box = opened->findChild<QSpinBox*>();
            if (auto* palette = qobject_cast<MemoToolDialog*>(opened.data()))
                box = palette->ToolBox()->PenSizeSpin();
            else if (auto* board = qobject_cast<WhiteBoard*>(opened.data()))
                box = board->WidthSpin();
            else if (!box)
                box = opened->findChild<QLineEdit*>();
            xinput::Click(CentreOf(box), 3);
        });
        break;
    case Popup::Drag:
        play.Do("press the left button in the window", [&opened] { xinput::Press(DragStart(opened)); });
        // The moves count as a drag only once Qt has seen the press. Two moves follow, to 30 and
        // then 60 pixels left of the start, so the drag is under way when the close arrives.
        play.Wait("the button held", [] { return QGuiApplication::mouseButtons() == Qt::LeftButton; });
        play.Do("move with the button held", [&opened] { xinput::MoveTo(DragStart(opened) + QPoint(-30, 10)); });
        play.Do("move further", [&opened] { xinput::MoveTo(DragStart(opened) + QPoint(-60, 20)); });
        // A drag opens no pop-up, so the Wait below would never be met.
        return;
    }
    play.Wait("the pop-up", [] { return QApplication::activePopupWidget() != nullptr; });
}

void TestToolWindowsClosedOnX::closedWhileItsPopupIsOpen_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<Popup>("popup");
    QTest::addColumn<Ending>("ending");
    // clang-format off
    QTest::newRow("ten-key pad, grid menu, Escape")        << Target::TenKeyPad        << Popup::PadMenu          << Ending::Escape;
    // The endings other than Escape need the grid's menu to outlive the pad, so they go with
    // PadMenu alone.
    QTest::newRow("ten-key pad, grid menu, Copy")          << Target::TenKeyPad        << Popup::PadMenu          << Ending::GridMenuCopy;
    QTest::newRow("ten-key pad, grid menu, Memo")          << Target::TenKeyPad        << Popup::PadMenu          << Ending::GridMenuMemo;
    QTest::newRow("ten-key pad, grid menu, grid click")    << Target::TenKeyPad        << Popup::PadMenu          << Ending::GridClick;
    QTest::newRow("search window, word list")              << Target::SearchWindow     << Popup::ListOfBox        << Ending::Escape;
    QTest::newRow("search window, word box menu")          << Target::SearchWindow     << Popup::ContextMenuOfBox << Ending::Escape;
    QTest::newRow("white board, width box menu")           << Target::WhiteBoardWindow << Popup::ContextMenuOfBox << Ending::Escape;
    // In the drag rows Escape is pressed after the button was let go, with no pop-up to end.
    QTest::newRow("ten-key pad, scale slider drag")        << Target::TenKeyPad        << Popup::Drag             << Ending::Escape;
    QTest::newRow("white board, stroke on the board")      << Target::WhiteBoardWindow << Popup::Drag             << Ending::Escape;
    QTest::newRow("memo palette, pen size box drag")       << Target::MemoPalette      << Popup::Drag             << Ending::Escape;
    QTest::newRow("memo palette, colour list")             << Target::MemoPalette      << Popup::ListOfBox        << Ending::Escape;
    QTest::newRow("memo palette, pen size box menu")       << Target::MemoPalette      << Popup::ContextMenuOfBox << Ending::Escape;
    QTest::newRow("layer name dialog, name list")          << Target::LayerNameDialog  << Popup::ListOfBox        << Ending::Escape;
    QTest::newRow("sound dialog, frames box menu")         << Target::SoundDialog      << Popup::ContextMenuOfBox << Ending::Escape;
    QTest::newRow("move-to-frame dialog, frames box menu") << Target::FrameDialog      << Popup::ContextMenuOfBox << Ending::Escape;
    // clang-format on
}

// Builds the whole list of steps first, then starts it and polls until it is over. The checks
// after that look at the state the steps left behind.
void TestToolWindowsClosedOnX::closedWhileItsPopupIsOpen() {
    QFETCH(Target, target);
    QFETCH(Popup, popup);
    QFETCH(Ending, ending);
    LumoApp& app = LumoApp::Instance();
    // Declared before the player because the steps hold references to it; locals are destroyed in
    // reverse order, so the player goes first.
    QPointer<QWidget> opened;
    StepPlayer play;
    Open(play, target, opened);
    OpenPopup(play, popup, opened);
    play.Do("close the window as a window manager does", [&opened] { xwindows::RequestClose(opened->winId()); });
    // Hidden is enough at this point. That the window is really destroyed is asked near the end,
    // once the pop-up is gone and the grid has been clicked.
    play.Wait("the window closed", [&opened] { return opened.isNull() || !opened->isVisible(); });
    // The X server keeps the button down although the window has gone. Without this release the
    // later clicks, and those of the next row, would start from a held button.
    if (popup == Popup::Drag) {
        play.Do("let go of the button over the grid", [this] {
            xinput::MoveTo(CellCentre(actionColumn, 35));
            xinput::Release();
        });
        play.Wait("the button up", [] { return QGuiApplication::mouseButtons() == Qt::NoButton; });
    }
    switch (ending) {
    case Ending::Escape:
        play.Do("Escape", [] { xinput::TapKey(XK_Escape); });
        break;
    case Ending::GridMenuCopy:
    case Ending::GridMenuMemo:
        // Closing the pad must leave the menu it opened usable; if the menu went with it, this
        // step fails the row.
        play.Wait("the grid's menu still open", [] { return OpenMenu() != nullptr; });
        play.Do("choose the entry in the grid's menu", [ending] {
            QMenu* menu = OpenMenu();
            const QString id = ending == Ending::GridMenuCopy ? ShortcutMenuCopy : ShortcutActivateTimetableMemo;
            xinput::Click(menu->mapToGlobal(menu->actionGeometry(MainCommand(id)).center()));
        });
        break;
    case Ending::GridClick:
        // Whether this click also changes the current cell is left open; it has to end the menu,
        // which the next Wait checks.
        play.Do("click a grid cell with the menu open", [this] { xinput::Click(CellCentre(actionColumn, 40)); });
        break;
    }
    play.Wait("no pop-up left", [] { return QApplication::activePopupWidget() == nullptr; });
    // This entry opens a memo palette of its own, apart from the closed window. It has to be
    // finished here, or the check below that the memo handle is not open would fail.
    if (ending == Ending::GridMenuMemo) {
        play.Wait("the memo palette", [&app] { return app.MemoToolHandle()->Widget() != nullptr; });
        play.Do("finish the memo", [&app] {
            xinput::Click(CentreOf(qobject_cast<MemoToolDialog*>(app.MemoToolHandle()->Widget())->FinishButton()));
        });
        play.Wait("the memo finished", [&app] { return app.MemoToolHandle()->Widget() == nullptr; });
    }
    // Frame 45 is used by no earlier step, where 30, 35 and 40 are, so the cell can become current
    // only through this click. That shows the main window still takes input.
    play.Do("click a grid cell", [this] { xinput::Click(CellCentre(actionColumn, 45)); });
    play.Wait("the cell current", [this] { return Grid()->currentIndex() == Grid()->CellIndex(actionColumn, 45); });
    play.Wait("the window gone", [&opened] { return opened.isNull(); });
    // Nothing may be added to the list after this. QTRY_VERIFY keeps the event loop running while
    // it polls, for at most 120000 ms, two minutes for all steps together.
    play.Start();
    QTRY_VERIFY_WITH_TIMEOUT(play.Over(), 120000);
    // Read after Over(), so that the message of a failed step is printed and the handle checks are
    // not reached.
    QVERIFY2(play.Failure().isEmpty(), qPrintable(play.Failure()));

    // The handles let go of the window, so their commands open a new one.
    QVERIFY(!app.TenKeyHandle()->IsOpen());
    // All four handles are checked in every row, whichever window was opened, so one opened by
    // mistake is noticed too.
    QVERIFY(!app.SearchHandle()->IsOpen());
    QVERIFY(!app.WhiteBoardHandle()->IsOpen());
    QVERIFY(!app.MemoToolHandle()->IsOpen());
    // The main window alone may still be registered. A closed tool window left in the manager's
    // list would make this 2.
    QCOMPARE(vask::PWindowManager::Instance().WindowCount(), 1);
    // A closed dialog must not leave the main window disabled behind it.
    QVERIFY(window->isEnabled());
}

LUMO_TEST_MAIN(TestToolWindowsClosedOnX)
#include "tst_tool_windows_closed_on_x.moc"
