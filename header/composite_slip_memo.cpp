/*
 * Ties the paint canvas to the slip memo of the current document. The memo is fetched anew on each
 * call and no pointer to it is kept; the index is ignored, as there is one memo.
 */
#include "header/composite_slip_memo.h"

#include "formats/document_holder.h"
#include "model/lumo_document.h"

namespace application {

CompositeSlipMemo::CompositeSlipMemo(QWidget* parent)
    : PaintNormal(QSize(-1, -1), QSize(-1, -1), 0, parent) {
    // Inside a constructor this call runs this class's own ReadMemo. Without layers the canvas is
    // not resized.
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    if (memo != nullptr && !memo->layers.isEmpty()) {
        const QSize size = memo->layers.first().Size();
        Resize(size.width(), size.height());
        ResizeLayers();
    }
    SetBackgroundColor(Qt::white);
}

CompositeSlipMemo::~CompositeSlipMemo() = default;

vask::PLumoMemoInfo* CompositeSlipMemo::GetMemo(int /*memoIndex*/) {
    return CurrentDocument()->MutableCompositeSlipMemo();
}

const vask::PLumoMemoInfo* CompositeSlipMemo::ReadMemo(int /*memoIndex*/) const {
    return CurrentDocument()->CompositeSlipMemo();
}

void CompositeSlipMemo::SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) {
    CurrentDocument()->SetCompositeSlipMemo(memo);
}

} // namespace application
