#include "memo_tool_sub_window_handle.h"

#include "app/defaults/command_ids.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/windows/psub_window_base.h"
#include "formats/document_holder.h"
#include "lumo_app.h"
#include "model/lumo_document.h"

#include <QWidget>

namespace application {

MemoToolSubWindowHandle::MemoToolSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {
    vask::PCommander::Instance().RegisterHandler(
        CommandLevelMain, ShortcutActivateTimetableMemo,
        new vask::PCommandHandler<MemoToolSubWindowHandle>(this, this, &MemoToolSubWindowHandle::ToggleTimeTableMemo,
                                                           nullptr));
}

void MemoToolSubWindowHandle::ToggleTimeTableMemo() {
    if (LumoApp::Instance().IsMemoEditing()) {
        if (currentSubWindow)
            currentSubWindow->FrameWidget()->close();
        return;
    }
    // The grid's context menu owns the command's action, which starts drawing on the current cell.
    if (CurrentDocument()->TimeTableCount() > 0)
        vask::PCommander::Instance().Trigger(CommandLevelMain, ShortcutActivateTimetableMemo);
}

// The palette, and with it drawing on a memo, arrives with the memos over the grid and the header
// memo: until then neither view starts an edit, and no palette ever finishes.
void MemoToolSubWindowHandle::OnHeaderMemoEditingStarted() {}
void MemoToolSubWindowHandle::OnTimeTableMemoEditingStarted() {}
void MemoToolSubWindowHandle::DialogFinished() {}

} // namespace application
