/*
 * Changes the size or anchor offset of a memo by dragging. Hovering picks the handle, a left press
 * starts the drag, and each move passes through ChangeArea, which resizes the widget and records
 * offset and pending shift in the memo. The release turns the result into rebuilt layers and one
 * undo step.
 */
#include "paint_tool_area_size.h"

#include "paint_core.h"

#include <QMouseEvent>
#include <QWidget>

namespace application {

PaintToolAreaSize::PaintToolAreaSize(const QSize& minimumArea, const QSize& maximumArea, int handleMask)
    : minimumArea(minimumArea)
    , maximumArea(maximumArea)
    , handleMask(handleMask) {}

void PaintToolAreaSize::Reset(PaintCore* core) {
    pressPoints.clear();
    dragging = 0;
    // Without tracking, Qt sends no moves while no button is down, and Hover could not pick a
    // handle.
    core->Widget()->setMouseTracking(true);
}

void PaintToolAreaSize::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* /*core*/) {
    if (!IsLeftButton() || handle == HandleNone)
        return;
    dragging = 1;
    pressPoints.append(position);
}

void PaintToolAreaSize::MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton()) {
        if (dragging == 0)
            Hover(core->Widget()->rect(), event->pos(), handleMask);
        return;
    }
    if (dragging != 0)
        ChangeArea(position, core);
}

void PaintToolAreaSize::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton() || dragging == 0)
        return;
    Reset(core);
    core->Widget()->setMouseTracking(true);
    // The rebuild comes before the undo entry, so the memo handed to the history has its new size
    // and no pending shift.
    core->ResizeLayers();
    core->PushUndo(core->GetMemo(core->MemoIndex()));
}

void PaintToolAreaSize::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    PaintPlain(memo, painter, layerIndex, core);
}

// Offsets stay between minus the layer size and 0, so the memo's anchor always lies inside it.
void PaintToolAreaSize::ChangeArea(const QPoint& p, PaintCore* core) {
    const vask::PLumoMemoInfo* memo = core->ReadMemo(core->MemoIndex());
    if (memo == nullptr || memo->layers.isEmpty())
        return;
    const QSize layerSize = memo->layers.at(0).Size();
    const int ox = memo->offsetX;
    const int oy = memo->offsetY;
    const int sx = memo->pendingShiftX;
    const int sy = memo->pendingShiftY;
    const double zoom = core->Zoom();
    int width = core->Widget()->width();
    int height = core->Widget()->height();
    int newOffsetX = ox;
    int newOffsetY = oy;
    int newShiftX = 0;
    int newShiftY = 0;
    bool movesOrigin = false;

    if (handle == HandleTopLeft || handle == HandleLeft || handle == HandleBottomLeft) {
        // The right edge relative to the anchor, which stays fixed through the drag: whatever the
        // offset loses, the shift gains.
        const int right = sx + layerSize.width() + ox;
        // With layer width 100, offset -20, no shift and limits 50 to 400, right is 80. Dragging
        // to x -30 gives newLeft -50, shift 30 and width 130 before the zoom.
        const int newLeft = qMin(qMax(p.x() + ox, right - maximumArea.width()), qMin(right - minimumArea.width(), 0));
        newShiftX = ox - newLeft + sx;
        width = int((right - newLeft) * zoom);
        newOffsetX = newLeft;
        movesOrigin = true;
    }
    // The offset does not change here, so the width may not fall below -ox or the anchor would lie
    // outside. A corner handle also passes one of the vertical branches.
    if (handle == HandleTopRight || handle == HandleRight || handle == HandleBottomRight)
        width = int(qMin(qMax(p.x(), qMax(-ox, minimumArea.width())), maximumArea.width()) * zoom);
    if (handle == HandleTopLeft || handle == HandleTop || handle == HandleTopRight) {
        const int bottom = sy + layerSize.height() + oy;
        const int newTop =
            qMin(qMax(p.y() + oy, bottom - maximumArea.height()), qMin(bottom - minimumArea.height(), 0));
        newShiftY = oy - newTop + sy;
        height = int((bottom - newTop) * zoom);
        newOffsetY = newTop;
        movesOrigin = true;
    }
    if (handle == HandleBottomLeft || handle == HandleBottom || handle == HandleBottomRight)
        height = int(qMin(qMax(p.y(), qMax(-oy, minimumArea.height())), maximumArea.height()) * zoom);
    if (handle == HandleInside && !pressPoints.isEmpty()) {
        const QPoint q = pressPoints.last();
        // With offset -20 and a press at x 50, moving to 60 gives -10, and moving to 90 would give
        // 20 and is held at 0.
        newOffsetX = qMin(qMax(ox + p.x() - q.x(), -layerSize.width()), 0);
        newOffsetY = qMin(qMax(oy + p.y() - q.y(), -layerSize.height()), 0);
        movesOrigin = true;
    }

    core->Resize(width, height);
    // Right and bottom drags skip this, leaving the memo unwritten until the release.
    if (movesOrigin) {
        vask::PLumoMemoInfo* edited = core->GetMemo(core->MemoIndex());
        edited->offsetX = newOffsetX;
        edited->offsetY = newOffsetY;
        edited->pendingShiftX = newShiftX;
        edited->pendingShiftY = newShiftY;
    }
    // Sent after the memo is written, so a receiver reading it finds the new offsets.
    core->AreaSizeChangedSignal();
}

} // namespace application
