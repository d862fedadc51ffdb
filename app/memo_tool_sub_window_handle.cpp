/*
 * Runs a memo drawing from start to end, for either the header memo or a time-table memo. A start
 * slot disables the surrounding widgets, puts the grid or header into memo editing, records the
 * kind and wires a new palette to it before OpenPalette shows the palette. DialogFinished is the
 * way back: it enables the widgets again, restores the display set in the Memo menu and finishes
 * the editing. The kind and the drawing flag, shared by these steps, decide what is undone and
 * that it is undone once.
 */
#include "memo_tool_sub_window_handle.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/windows/psub_window_base.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "model/lumo_document.h"
#include "paint/memo_tool_dialog.h"
#include "search_sub_window_handle.h"
#include "settings/command_ids.h"
#include "shortcut_buttons_widget.h"
#include "ten_key_sub_window_handle.h"
#include "time_table_tab.h"
#include "timetable/time_table_view.h"
#include "tool_window_placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace application {

namespace {

// A command without an action counts as unchecked, so the caller needs no null test of its own.
bool IsChecked(const QString& commandId) {
    const QAction* action = vask::PCommander::Instance().Action(CommandLevelMain, commandId);
    return action != nullptr && action->isChecked();
}

void SetWidgetEnabled(QWidget* widget, bool on) {
    if (widget != nullptr)
        widget->setEnabled(on);
}

// The tool windows that act on the grid wait while a memo is drawn on.
void SetToolWindowsEnabled(bool on) {
    LumoApp& app = LumoApp::Instance();
    if (app.TenKeyHandle())
        app.TenKeyHandle()->SetEnabled(on);
    if (app.SearchHandle())
        app.SearchHandle()->SetEnabled(on);
}

// The parts of the main window that stay still while a time-table memo is drawn on.
void SetTimeTableMemoSurroundingsEnabled(bool on) {
    LumoApp& app = LumoApp::Instance();
    SetWidgetEnabled(app.HeaderViewWidget(), on);
    SetWidgetEnabled(app.TimeTableTabWidget(), on);
    SetWidgetEnabled(app.ShortcutButtons(), on);
    if (TimeTableView* view = app.TimeTableViewWidget()) {
        view->SetBookInfoEnabled(on);
        // Only the column header is disabled here, not the grid itself, because the grid is the
        // widget being drawn on.
        view->horizontalHeader()->setEnabled(on);
    }
    SetToolWindowsEnabled(on);
}

// The same while the header memo is drawn on; the header itself stays enabled.
void SetHeaderMemoSurroundingsEnabled(bool on) {
    LumoApp& app = LumoApp::Instance();
    // Enabled whatever the argument is, since the header takes the strokes; the grid, which stays
    // usable for a time-table memo, is disabled as a whole below.
    SetWidgetEnabled(app.HeaderViewWidget(), true);
    SetWidgetEnabled(app.TimeTableTabWidget(), on);
    if (TimeTableView* view = app.TimeTableViewWidget()) {
        view->setEnabled(on);
        view->SetBookInfoEnabled(on);
    }
    SetToolWindowsEnabled(on);
}

} // namespace

MemoToolSubWindowHandle::MemoToolSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {
    vask::PCommander::Instance().RegisterHandler(
        CommandLevelMain, ShortcutActivateTimetableMemo,
        new vask::PCommandHandler<MemoToolSubWindowHandle>(this, this, &MemoToolSubWindowHandle::ToggleTimeTableMemo,
                                                           nullptr));
}

void MemoToolSubWindowHandle::ToggleTimeTableMemo() {
    if (LumoApp::Instance().IsMemoEditing()) {
        // Closing the frame is enough, as the end of the drawing follows from the palette's
        // closing. The return below applies even without a palette, so a running drawing is never
        // answered with a second start.
        if (currentSubWindow)
            currentSubWindow->FrameWidget()->close();
        return;
    }
    // The grid's context menu owns the command's action, which starts drawing on the current cell.
    if (CurrentDocument()->TimeTableCount() > 0)
        vask::PCommander::Instance().Trigger(CommandLevelMain, ShortcutActivateTimetableMemo);
}

MemoToolDialog* MemoToolSubWindowHandle::Palette() const {
    // qobject_cast gives null both when there is no widget and when the widget is of another type.
    return qobject_cast<MemoToolDialog*>(Widget());
}

void MemoToolSubWindowHandle::OnHeaderMemoEditingStarted() {
    LumoApp& app = LumoApp::Instance();
    HeaderView* header = app.HeaderViewWidget();
    // All refusals come before the first change, so an early return leaves no widget disabled. An
    // open palette or a running drawing of either kind blocks a new one.
    if (header == nullptr || currentSubWindow != nullptr || app.IsMemoEditing())
        return;
    SetHeaderMemoSurroundingsEnabled(false);
    // The memo is shown and filled while it is drawn on, whatever the Memo menu says;
    // DialogFinished puts the menu's choice back.
    header->SetMemoVisible(true);
    header->SetMemoAutoFillBackground(true);
    header->StartMemoEditing();
    // Set before the palette opens, because DialogFinished reads it to decide whether the header
    // or the grid has to be restored.
    memoKind = HeaderMemoKind;
    // The connections below name their signals and slots as text, matched at run time, so a
    // renamed slot or changed parameter type must be changed here too. The && chain stops at the
    // first connection that fails.
    auto* palette = new MemoToolDialog(app.MainWindow());
    // clang-format off
    (void)(connect(palette, SIGNAL(ResetTimeTableMemoSignal()), header, SLOT(OnResetHeaderMemo())) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenTypeSignal(application::PaintCore::PaintPenType)), header, SLOT(OnSetHeaderMemoPenType(application::PaintCore::PaintPenType))) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenColorSignal(const QColor&)), header, SLOT(OnSetHeaderMemoPenColor(const QColor&))) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenSizeSignal(int)), header, SLOT(OnSetHeaderMemoPenSize(int))) &&
     connect(palette, SIGNAL(SetTimeTableMemoFontSizeSignal(int)), header, SLOT(OnSetHeaderMemoFontSize(int))));
    // clang-format on
    OpenPalette(palette);
}

void MemoToolSubWindowHandle::OnTimeTableMemoEditingStarted() {
    LumoApp& app = LumoApp::Instance();
    TimeTableView* view = app.TimeTableViewWidget();
    if (view == nullptr || currentSubWindow != nullptr || app.IsMemoEditing())
        return;
    SetTimeTableMemoSurroundingsEnabled(false);
    view->setFocus(Qt::OtherFocusReason);
    view->StartMemoEditing();
    // The start can come to nothing, and only the view's state afterwards tells. The surroundings
    // were disabled beforehand, so this path has to enable them again, as no palette will open
    // whose closing would do it.
    if (!view->IsMemoEditing()) {
        // No memo lies on the cell: nothing to draw on.
        SetTimeTableMemoSurroundingsEnabled(true);
        return;
    }
    memoKind = TimeTableMemoKind;
    // The active memo's colour type is read only once the drawing is known to have started. This
    // palette also gets size and colour type connections, which the header memo's palette does not
    // have.
    auto* palette = new MemoToolDialog(view->ActiveMemoColorType(), app.MainWindow());
    // clang-format off
    (void)(connect(palette, SIGNAL(ResetTimeTableMemoSignal()), view, SLOT(OnResetTimeTableMemo())) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenTypeSignal(application::PaintCore::PaintPenType)), view, SLOT(OnSetTimeTableMemoPenType(application::PaintCore::PaintPenType))) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenColorSignal(const QColor&)), view, SLOT(OnSetTimeTableMemoPenColor(const QColor&))) &&
     connect(palette, SIGNAL(SetTimeTableMemoPenSizeSignal(int)), view, SLOT(OnSetTimeTableMemoPenSize(int))) &&
     connect(palette, SIGNAL(SetTimeTableMemoFontSizeSignal(int)), view, SLOT(OnSetTimeTableMemoFontSize(int))) &&
     connect(palette, SIGNAL(ChangeTimeTableMemoSizeSignal(int, int)), view, SLOT(OnChangeTimeTableMemoSize(int, int))) &&
     connect(palette, SIGNAL(SetTimeTableMemoSizeSignal()), view, SLOT(OnSetTimeTableMemoSize())) &&
     connect(palette, SIGNAL(SetTimeTableMemoColorTypeSignal(int)), view, SLOT(OnSetTimeTableMemoColorType(int))));
    // clang-format on
    OpenPalette(palette);
}

void MemoToolSubWindowHandle::FinishDrawing() {
    if (currentSubWindow == nullptr)
        return;
    // Ends the drawing before the window closes. When the closing reports its own finish, the
    // drawing flag is already down and that second call returns at once.
    DialogFinished();
    currentSubWindow->FrameWidget()->close();
}

void MemoToolSubWindowHandle::OpenPalette(QWidget* palette) {
    WatchDialog(palette);
    drawing = true;
    currentSubWindow =
        vask::PWindowManager::Instance().OpenFixedSizeSubWindow(palette, QString(), nullptr, /*dockArea=*/0);
    if (currentSubWindow == nullptr)
        return;
    currentSubWindow->SetAllowedAreas(0);
    QMainWindow* mainWindow = LumoApp::Instance().MainWindow();
    // The palette goes to the screen the main window is on, with the primary screen as fallback
    // when there is no main window or it has no screen.
    QScreen* screen =
        mainWindow != nullptr && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
    const QRect mainFrame = mainWindow != nullptr ? mainWindow->frameGeometry() : QRect();
    // Moved before it is shown, so it does not appear at another place first.
    currentSubWindow->Move(PalettePosition(FrameSize(), mainFrame, screen->availableGeometry()));
    currentSubWindow->Show();
}

void MemoToolSubWindowHandle::DialogFinished() {
    if (!drawing)
        return;
    // Lowered before the work below, so a further call made during or after it does nothing.
    drawing = false;
    LumoApp& app = LumoApp::Instance();
    const bool memos = IsChecked(ShortcutMenuDisplayMemo);
    const bool background = IsChecked(ShortcutMenuDisplayMemoBackground);
    if (memoKind == TimeTableMemoKind) {
        // Done before the grid is looked up, so the other widgets come back even when the grid is
        // gone.
        SetTimeTableMemoSurroundingsEnabled(true);
        TimeTableView* view = app.TimeTableViewWidget();
        if (view == nullptr)
            return;
        view->setFocus(Qt::OtherFocusReason);
        view->SetMemosVisible(memos);
        view->SetMemoBackgroundVisible(background);
        view->FinishMemoEditing();
        return;
    }
    SetHeaderMemoSurroundingsEnabled(true);
    if (HeaderView* header = app.HeaderViewWidget()) {
        header->SetMemoVisible(memos);
        header->SetMemoAutoFillBackground(background);
        header->FinishMemoEditing();
    }
}

} // namespace application
