/*
 * A release stores its point, has the subclass draw its outline straight into the layer, then
 * reports the changed area and finishes the stroke. Both shapes read the point from stampPosition
 * and draw nothing while it is empty. Painting shows the memo plainly, with no preview of the
 * shape.
 */
#include "paint_tool_stamp.h"

#include "paint_core.h"

#include <QPainter>

namespace application {

namespace {

constexpr int StampHalfSide = 10;
// The report reaches the whole stamp.
constexpr int StampReportRadius = 39;

// Works on a copy, so the tool's own pen keeps its width; the colour goes into the outline
// unchanged.
QPen StampPen(const QPen& toolPen) {
    QPen pen = toolPen;
    pen.setWidth(1);
    return pen;
}

} // namespace

void PaintToolStampBase::Reset(PaintCore* /*core*/) {
    stampPosition.clear();
}

void PaintToolStampBase::MouseRelease(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    stampPosition = {position};
    if (QImage* layer = MutableLayer(core)) {
        // The painter ends with this block, before the stroke is finished.
        QPainter painter(layer);
        DrawShape(painter);
    }
    Report(core, stampPosition, StampReportRadius);
    core->FinishStroke();
}

void PaintToolStampBase::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    PaintPlain(memo, painter, layerIndex, core);
}

void PaintToolStampCircle::DrawShape(QPainter& painter) {
    if (stampPosition.isEmpty())
        return;
    const QPoint p = stampPosition.first();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(StampPen(pen));
    painter.setBrush(Qt::NoBrush);
    // A point at (50, 50) gives a square from 40 to 60 both ways.
    painter.drawEllipse(QRectF(p.x() - StampHalfSide, p.y() - StampHalfSide, 2 * StampHalfSide, 2 * StampHalfSide));
}

void PaintToolStampTriangle::DrawShape(QPainter& painter) {
    if (stampPosition.isEmpty())
        return;
    const QPoint p = stampPosition.first();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(StampPen(pen));
    painter.setBrush(Qt::NoBrush);
    const QPoint corners[] = {QPoint(p.x() - StampHalfSide, p.y() + StampHalfSide),
                              QPoint(p.x(), p.y() - StampHalfSide),
                              QPoint(p.x() + StampHalfSide, p.y() + StampHalfSide)};
    painter.drawConvexPolygon(corners, 3);
}

} // namespace application
