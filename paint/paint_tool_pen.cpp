/*
 * Draws freehand lines and keeps the stroke twice while it lasts: points, from which the release
 * draws the final polyline, and stroke, an image as large as the layer that serves only the
 * preview. Segments go into that image opaque, and Paint applies the pen's alpha to the whole, so
 * overlapping segments do not darken. strokeBounds limits clearing and painting to the part in
 * use.
 */
#include "paint_tool_pen.h"

#include "paint_core.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace application {

void PaintToolPen::Reset(PaintCore* /*core*/) {
    points.clear();
    lastEnd = QPoint(0, 0);
    joined = false;
    ClearPreview();
}

void PaintToolPen::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton())
        return;
    const QImage* layer = ReadLayer(core);
    if (layer == nullptr)
        return;
    StartPreview(layer->size());
    // Shift draws a straight line from the end of the last stroke, or from (0, 0) if Reset ran
    // since; joined then makes MouseMove ignore the rest of the drag.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        joined = true;
        points = {lastEnd, position};
    } else {
        joined = false;
        points = {position};
    }
    AddPreviewSegment(points.first(), position);
    Report(core, {points.first(), position}, HitRadius());
}

void PaintToolPen::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton() || joined || points.isEmpty())
        return;
    const QPoint from = points.last();
    points.append(position);
    AddPreviewSegment(from, position);
    Report(core, {from, position}, HitRadius());
}

void PaintToolPen::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton() || points.isEmpty())
        return;
    // Copied before FinishStroke and stored after it, so lastEnd is right even if Reset runs in
    // between and clears both points and lastEnd.
    const QPoint end = points.last();
    if (QImage* layer = MutableLayer(core)) {
        QPainter painter(layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawPolyline(points.constData(), points.size());
    }
    core->FinishStroke();
    lastEnd = end;
}

void PaintToolPen::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    if (points.isEmpty() || stroke.isNull()) {
        PaintPlain(memo, painter, layerIndex, core);
        return;
    }
    const double alpha = pen.color().isValid() ? pen.color().alphaF() : 1.0;
    PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& area) {
        const QRect shown = area & strokeBounds;
        if (shown.isEmpty())
            return;
        preview.setOpacity(alpha);
        preview.drawImage(shown.topLeft(), stroke, shown);
    });
}

// The image is reused between strokes and made anew only when the layer size differs.
void PaintToolPen::StartPreview(const QSize& layerSize) {
    if (stroke.size() != layerSize) {
        stroke = QImage(layerSize, QImage::Format_ARGB32_Premultiplied);
        stroke.fill(Qt::transparent);
        strokeBounds = QRect();
    } else
        ClearPreview();
}

void PaintToolPen::AddPreviewSegment(const QPoint& from, const QPoint& to) {
    if (stroke.isNull())
        return;
    QPen opaque = pen;
    if (opaque.color().isValid()) {
        QColor color = opaque.color();
        color.setAlpha(255);
        opaque.setColor(color);
    }
    QPainter painter(&stroke);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(opaque);
    // The same call the release makes for a single point, so a click looks alike in preview and
    // layer.
    if (from == to)
        painter.drawPolyline(&from, 1);
    else
        painter.drawLine(from, to);
    const int reach = HitRadius() + 1;
    // The corners are sorted because a segment may run in any direction: (10, 20) to (4, 25) with
    // a reach of 4 covers x 0 to 14 and y 16 to 29, cut to the image.
    const QRect span(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                     QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y())));
    strokeBounds |= span.adjusted(-reach, -reach, reach, reach) & stroke.rect();
}

void PaintToolPen::ClearPreview() {
    if (stroke.isNull() || strokeBounds.isEmpty())
        return;
    QPainter painter(&stroke);
    // In the default mode a transparent fill would change nothing; Clear empties the pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(strokeBounds, Qt::transparent);
    strokeBounds = QRect();
}

} // namespace application
