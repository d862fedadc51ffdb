#include "ten_key_sub_window_handle.h"

#include "app/defaults/command_ids.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/windows/psub_window_base.h"
#include "tool_window_placement.h"

#include <QGuiApplication>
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

// The pad arrives with the grid's tool windows; until then there is none to open.
void TenKeySubWindowHandle::ShowAtCurrentCell() {}

void TenKeySubWindowHandle::OnShowTenKey(const QPoint& anchor, const QPoint& offset) {
    if (currentSubWindow)
        currentSubWindow->Move(PadPosition(anchor, offset));
}

} // namespace application
