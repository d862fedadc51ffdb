#pragma once

#include "paint_tool_base.h"

namespace application {

// Free-hand pen (tool 0). A stroke is the polyline through the press point and every move point,
// drawn into the layer in one piece on release, so overlapping segments do not darken each other.
// With Shift held at the press, the stroke is the segment from the end of the previous stroke.
class PaintToolPen : public PaintToolBase {
public:
    void Reset(PaintCore* core) override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    const QVector<QPoint>& Points() const { return points; }
    const QPoint& LastEnd() const { return lastEnd; }

private:
    // The preview grows by one segment per move: it is drawn once into `stroke`, in the pen's
    // colour made opaque, and shown with the colour's alpha, so a repaint never redraws the stroke.
    void StartPreview(const QSize& layerSize);
    void AddPreviewSegment(const QPoint& from, const QPoint& to);
    void ClearPreview();

    QVector<QPoint> points;
    QPoint lastEnd;
    bool joined = false;
    QImage stroke;
    QRect strokeBounds;
};

} // namespace application
