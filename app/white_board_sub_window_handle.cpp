#include "white_board_sub_window_handle.h"

namespace application {

WhiteBoardSubWindowHandle::WhiteBoardSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

// No white-board window exists yet, so none can be open to reload.
void WhiteBoardSubWindowHandle::RefreshWhiteBoard() {}

void WhiteBoardSubWindowHandle::DialogFinished() {}

} // namespace application
