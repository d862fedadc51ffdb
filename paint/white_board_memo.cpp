#include "white_board_memo.h"

#include "formats/document_holder.h"
#include "model/lumo_document.h"

namespace application {

namespace {

// The board has no memo background colour; the index is stored as it stands.
constexpr int NoBackgroundColor = -1;

} // namespace

WhiteBoardMemo::WhiteBoardMemo(QWidget* parent)
    : PaintNormal(QSize(-1, -1), QSize(-1, -1), 0, parent) {
    const vask::PLumoMemoInfo* board = ReadMemo(0);
    if (board != nullptr && !board->layers.isEmpty()) {
        const QSize size = board->layers.first().Size();
        Resize(size.width(), size.height());
        ResizeLayers();
    }
    // Written only when it differs, so opening the board leaves its storage shared.
    if (board != nullptr && board->color != NoBackgroundColor)
        GetMemo(0)->color = NoBackgroundColor;
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    SetBackgroundColor(QColor(255, 255, 255, 255));
}

WhiteBoardMemo::~WhiteBoardMemo() = default;

vask::PLumoMemoInfo* WhiteBoardMemo::GetMemo(int /*memoIndex*/) {
    return CurrentDocument()->MutableWhiteBoardMemo();
}

const vask::PLumoMemoInfo* WhiteBoardMemo::ReadMemo(int /*memoIndex*/) const {
    return CurrentDocument()->WhiteBoardMemo();
}

void WhiteBoardMemo::SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) {
    CurrentDocument()->SetWhiteBoardMemo(memo);
}

} // namespace application
