/*
 * Opens the white board as a modeless sub window and passes requests on to the open board, with
 * currentSubWindow deciding whether a new one is made.
 */
#include "white_board_sub_window_handle.h"

#include "core/windows/psub_window_base.h"
#include "core/windows/pwindow_manager.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "paint/white_board.h"
#include "paint/white_board_memo.h"

#include <QMainWindow>

namespace application {

namespace {

// The board window opens at this size and can be resized.
constexpr QSize BoardWindowSize(997, 640);

} // namespace

WhiteBoardSubWindowHandle::WhiteBoardSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

WhiteBoard* WhiteBoardSubWindowHandle::Board() const {
    // The cast gives null for no widget as well as for one of another type, so callers test the
    // result before use.
    return qobject_cast<WhiteBoard*>(Widget());
}

void WhiteBoardSubWindowHandle::RefreshWhiteBoard() {
    if (WhiteBoard* board = Board())
        board->Refresh();
}

void WhiteBoardSubWindowHandle::FinishTool() {
    if (WhiteBoard* board = Board())
        board->Canvas()->FinishTool();
}

void WhiteBoardSubWindowHandle::OnShow() {
    if (currentSubWindow != nullptr)
        return;
    auto* board = new WhiteBoard(LumoApp::Instance().MainWindow());
    WatchDialog(board);
    vask::PWindowManager& windows = vask::PWindowManager::Instance();
    currentSubWindow = windows.OpenSubWindow(board, BoardWindowSize, QString(), nullptr, /*dockArea=*/0);
    // A failed open leaves currentSubWindow null, so the guard at the top lets the next call try
    // again.
    if (currentSubWindow == nullptr)
        return;
    currentSubWindow->SetAllowedAreas(0);
    windows.CenterSubWindow(currentSubWindow);
    currentSubWindow->Show();
}

void WhiteBoardSubWindowHandle::DialogFinished() {
    // The header may be absent when the board finishes; then there is no button to rebuild.
    if (HeaderView* header = LumoApp::Instance().HeaderViewWidget())
        header->CreateWhiteBoardButton();
}

} // namespace application
