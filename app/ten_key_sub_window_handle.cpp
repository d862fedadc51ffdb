/*
 * Opens, moves and refreshes the ten-key pad. The menu command and the grid's request both create
 * the pad through CreatePad, then move it, then show it, so it first appears in its final place. A
 * non-null currentSubWindow is what marks the pad as open, and both paths test it first so that no
 * second pad is made.
 */
#include "ten_key_sub_window_handle.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/windows/psub_window_base.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "lumo_app.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/command_ids.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/time_table_view.h"
#include "tool_window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace application {

TenKeySubWindowHandle::TenKeySubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {
    vask::PCommander::Instance().RegisterHandler(CommandLevelMain, ShortcutShowTenKey,
                                                 new vask::PCommandHandler<TenKeySubWindowHandle>(
                                                     this, this, &TenKeySubWindowHandle::ShowAtCurrentCell, nullptr));
}

QPoint TenKeySubWindowHandle::PadPosition(const QPoint& anchor, const QPoint& offset) const {
    return TenKeyPadPosition(anchor, offset, FrameSize(), QGuiApplication::primaryScreen()->availableGeometry());
}

bool TenKeySubWindowHandle::CreatePad() {
    LumoApp& app = LumoApp::Instance();
    TimeTableView* view = app.TimeTableViewWidget();
    if (!view)
        return false;
    auto* pad = new TenKeyDialog(view, app.MainWindow());
    WatchDialog(pad);
    currentSubWindow = vask::PWindowManager::Instance().OpenFixedSizeSubWindow(pad, QString(), nullptr, 0);
    // Without a sub-window the new pad is deleted here, and currentSubWindow stays null, so the
    // next request tries again.
    if (!currentSubWindow) {
        delete pad;
        return false;
    }
    currentSubWindow->SetAllowedAreas(0);
    return true;
}

void TenKeySubWindowHandle::ShowAtCurrentCell() {
    // An open pad ends the test before CreatePad runs. Once CreatePad has succeeded the grid
    // exists, which is why view is used unchecked below.
    if (currentSubWindow || !CreatePad())
        return;
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    const QModelIndex current = view->currentIndex();
    const vask::LumoDocument* document = CurrentDocument();
    // Without a usable current cell, the action column's width and the viewport's top left corner
    // stand in for the cell.
    int width = vask::FieldColumnWidths.value(vask::ActionFieldId);
    QPoint cell;
    if (current.isValid() && current.column() < document->ColumnCount()) {
        width = vask::FieldColumnWidths.value(document->ColumnAt(current.column()).fieldId, width);
        cell = QPoint(view->columnViewportPosition(current.column()), view->rowViewportPosition(current.row()));
    }
    // The anchor is the middle of the cell's top edge, so the gap is the same on both sides. For a
    // column 40 wide starting at x = 100, the anchor is 120 and the offset 40: the pad starts at
    // 160, 20 past the column's end, or after a flip ends near 80, 20 before its start.
    const QPoint anchor = view->viewport()->mapToGlobal(cell + QPoint(width / 2, 0));
    currentSubWindow->Move(PadPosition(anchor, QPoint(width / 2 + PadGap, 0)));
    currentSubWindow->Show();
}

void TenKeySubWindowHandle::ReloadPadLayout() {
    if (auto* pad = qobject_cast<TenKeyDialog*>(Widget()))
        pad->ReloadButtonPositions();
}

void TenKeySubWindowHandle::OnShowTenKey(const QPoint& anchor, const QPoint& offset) {
    if (currentSubWindow) {
        currentSubWindow->Move(PadPosition(anchor, offset));
        return;
    }
    if (!CreatePad())
        return;
    currentSubWindow->Move(PadPosition(anchor, offset));
    currentSubWindow->Show();
}

} // namespace application
