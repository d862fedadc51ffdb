#include "white_board_sub_window_handle.h"

#include "header/header_view.h"
#include "lumo_app.h"

namespace application {

WhiteBoardSubWindowHandle::WhiteBoardSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

// The white board arrives with the memo tools: there is none to reload or open yet.
void WhiteBoardSubWindowHandle::RefreshWhiteBoard() {}
void WhiteBoardSubWindowHandle::OnShow() {}

void WhiteBoardSubWindowHandle::DialogFinished() {
    if (HeaderView* header = LumoApp::Instance().HeaderViewWidget())
        header->CreateWhiteBoardButton();
}

} // namespace application
