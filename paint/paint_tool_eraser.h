#pragma once

#include "paint_tool_base.h"

class QCursor;

namespace application {

// The square the eraser clears for a point, in layer pixels: side x side, its top-left 2 pixels
// right of and below (x - side / 2, y - side / 2).
QRect EraserSquare(const QPoint& point, int side);
// Clears the rectangle of the image to transparent black.
void ClearImageRect(QImage& image, const QRect& rect);

// A square eraser: every press and move point clears a square of the layer at once, keeping its
// on-screen size at any zoom; the release records the stroke.
class PaintToolEraser : public PaintToolBase {
public:
    // The cursor is not owned (it lives in PaintToolResource); side in layer pixels at zoom 1.
    PaintToolEraser(QCursor* cursor, int side);

    void Reset(PaintCore* core) override;
    void SetScale(double zoom) override;
    void PushCursor() override;
    void ChangeCursor() override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int Side() const { return side; }
    int ScaledSide() const { return scaledSide; }
    // Points erased since the stroke began.
    const QVector<QPoint>& Points() const { return points; }

private:
    void Erase(const QPoint& position, PaintCore* core);

    QVector<QPoint> points;
    QCursor* cursor;
    int side;
    int scaledSide;
};

class PaintToolEraserS : public PaintToolEraser {
public:
    using PaintToolEraser::PaintToolEraser;
};

class PaintToolEraserM : public PaintToolEraser {
public:
    using PaintToolEraser::PaintToolEraser;
};

class PaintToolEraserL : public PaintToolEraser {
public:
    using PaintToolEraser::PaintToolEraser;
};

} // namespace application
