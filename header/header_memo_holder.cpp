/*
 * Keeps at most one canvas over the header table and ties it to the memo in the document. Creating
 * it puts a layer into the document when there is none, builds the canvas from that layer and then
 * applies the remembered visibility and background. Its position adds up the memo's own offset,
 * the holder's offset and the scroll position. Without a canvas the editing calls do nothing.
 */
#include "header_memo_holder.h"

#include "formats/document_holder.h"
#include "header_memo.h"
#include "header_model.h"
#include "model/lumo_document.h"

#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace application {

HeaderMemoHolder::HeaderMemoHolder(int areaWidth, int areaHeight, int offsetX, int offsetY)
    : areaWidth(areaWidth)
    , areaHeight(areaHeight)
    , offsetX(offsetX)
    , offsetY(offsetY) {}

// Has to run while the view's viewport still lives: the canvas is its child, and the viewport
// would otherwise delete it first and leave this pointer dangling.
HeaderMemoHolder::~HeaderMemoHolder() {
    delete canvas;
}

void HeaderMemoHolder::CreateMemo(QTableView* view) {
    vask::PLumoMemoInfo* memo = CurrentDocument()->MutableHeaderMemo();
    const bool added = memo->layers.isEmpty();
    // The layer has to be in the document before the canvas is built, because the canvas takes its
    // size from the first layer.
    if (added) {
        QImage blank(areaWidth, areaHeight, vask::PLumoMemoInfo::Layer::Format);
        blank.fill(Qt::transparent);
        memo->layers.append(vask::PLumoMemoInfo::Layer(blank, true, 100));
    }
    DropMemo();
    // A child of the viewport, so that it scrolls and clips with the cells it lies on.
    canvas = new HeaderMemo(view->viewport());
    if (added)
        canvas->ClearCurrentLayer();
    canvas->installEventFilter(view);
    PlaceMemo(view);
    canvas->setVisible(visible);
    canvas->setAutoFillBackground(autoFillBackground);
}

void HeaderMemoHolder::DropMemo() {
    delete canvas;
    canvas = nullptr;
}

void HeaderMemoHolder::DeleteMemo(QTableView* view) {
    if (canvas == nullptr)
        return;
    // With the layers gone from the document, a later rebuild of the header finds none and makes
    // no canvas.
    CurrentDocument()->MutableHeaderMemo()->layers.clear();
    canvas->removeEventFilter(view);
    DropMemo();
}

void HeaderMemoHolder::PlaceMemo(QTableView* view) {
    if (canvas == nullptr)
        return;
    const vask::PLumoMemoInfo* memo = CurrentDocument()->HeaderMemo();
    // Summed wide, so that no offset a memo may hold overflows; a canvas far off stays far off.
    auto coordinate = [](qint64 value) { return int(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); };
    // With a memo offset of 10, a holder offset of 5 and the table scrolled 30 pixels to the
    // right, x is 10 + 5 - 30 = -15.
    canvas->move(coordinate(qint64(memo->offsetX) + offsetX + view->columnViewportPosition(0)),
                 coordinate(qint64(memo->offsetY) + offsetY + view->rowViewportPosition(HeaderModel::DirectionRow)));
}

void HeaderMemoHolder::SetMemoVisible(bool on) {
    visible = on;
    if (canvas != nullptr)
        canvas->setVisible(on);
}

void HeaderMemoHolder::SetAutoFillBackground(bool on) {
    autoFillBackground = on;
    if (canvas != nullptr)
        canvas->setAutoFillBackground(on);
}

bool HeaderMemoHolder::IsEditing() const {
    return canvas != nullptr && canvas->IsEditMode();
}

void HeaderMemoHolder::StartEditing() {
    if (canvas != nullptr)
        canvas->SetEditMode(true);
}

void HeaderMemoHolder::FinishEditing() {
    if (canvas != nullptr)
        canvas->SetEditMode(false);
}

QImage HeaderMemoHolder::FirstLayerPixmap() const {
    if (canvas == nullptr)
        return emptyPixmap;
    const vask::PLumoMemoInfo* memo = canvas->ReadMemo(0);
    return memo != nullptr && !memo->layers.isEmpty() ? memo->layers.first().Pixmap() : emptyPixmap;
}

void HeaderMemoHolder::KeyPress(QKeyEvent* event) {
    if (canvas != nullptr)
        canvas->KeyPress(event);
}

} // namespace application
