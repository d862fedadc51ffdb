#include "paint_tool_eraser.h"

#include "paint_core.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace application {

QRect EraserSquare(const QPoint& point, int side) {
    const int half = int(side * 0.5);
    return QRect(int(point.x() - half + 2.0), int(point.y() - half + 2.0), side, side);
}

void ClearImageRect(QImage& image, const QRect& rect) {
    if (rect.isEmpty())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect, Qt::transparent);
}

PaintToolEraser::PaintToolEraser(QCursor* cursor, int side)
    : cursor(cursor)
    , side(side)
    , scaledSide(side) {}

void PaintToolEraser::Reset(PaintCore* core) {
    points.clear();
    core->Widget()->setMouseTracking(true);
}

void PaintToolEraser::SetScale(double zoom) {
    // At least one pixel, so a close zoom still erases.
    scaledSide = qMax(1, int(side * (1.0 / zoom)));
}

void PaintToolEraser::PushCursor() {
    QGuiApplication::setOverrideCursor(*cursor);
}

void PaintToolEraser::ChangeCursor() {
    QGuiApplication::changeOverrideCursor(*cursor);
}

void PaintToolEraser::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton())
        return;
    points.clear();
    Erase(position, core);
}

void PaintToolEraser::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (IsLeftButton())
        Erase(position, core);
}

void PaintToolEraser::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton())
        return;
    core->FinishStroke();
    core->Update();
}

void PaintToolEraser::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    PaintPlain(memo, painter, layerIndex, core);
}

// Erased at once rather than at the next repaint, so every point is in the layer before the
// release records the stroke, however fast the pointer moved.
void PaintToolEraser::Erase(const QPoint& position, PaintCore* core) {
    QImage* layer = MutableLayer(core);
    if (layer == nullptr)
        return;
    points.append(position);
    ClearImageRect(*layer, EraserSquare(position, scaledSide));
    Report(core, {position}, scaledSide + 2);
}

} // namespace application
