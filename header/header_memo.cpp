#include "header_memo.h"

#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

namespace application {

namespace {

// Only the bottom edge of the area may be dragged by the area-size tool.
constexpr int BottomHandleOnly = 64;

} // namespace

HeaderMemo::HeaderMemo(QWidget* parent)
    : PaintNormal(QSize(-1, AreaHeight), QSize(-1, AreaHeight), BottomHandleOnly, parent) {
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    if (memo != nullptr && !memo->layers.isEmpty()) {
        const QSize size = memo->layers.first().Size();
        Resize(size.width(), size.height());
        ResizeLayers();
    }
    // The memo's colour fills the Window role; a viewport parent would hand down its Base role.
    setBackgroundRole(QPalette::Window);
    const int color = memo != nullptr ? memo->color : 0;
    SetBackgroundColor(
        vask::MemoBackgroundColors.at(std::size_t(qBound(0, color, int(vask::MemoBackgroundColors.size()) - 1))));
}

HeaderMemo::~HeaderMemo() = default;

vask::PLumoMemoInfo* HeaderMemo::GetMemo(int /*memoIndex*/) {
    return CurrentDocument()->MutableHeaderMemo();
}

const vask::PLumoMemoInfo* HeaderMemo::ReadMemo(int /*memoIndex*/) const {
    return CurrentDocument()->HeaderMemo();
}

void HeaderMemo::SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) {
    CurrentDocument()->SetHeaderMemo(memo);
}

} // namespace application
