#pragma once

#include "paint_tool_base.h"

namespace application {

// A stamp: every release, whatever the button, draws the shape outline around the point with a
// one-pixel pen and records it.
class PaintToolStampBase : public PaintToolBase {
public:
    void Reset(PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;
    virtual void DrawShape(QPainter& painter) = 0;

protected:
    // At most one point.
    QVector<QPoint> stampPosition;
};

// Circle stamp (tool 9): the circle inscribed in the 20 x 20 square around the point.
class PaintToolStampCircle : public PaintToolStampBase {
public:
    void DrawShape(QPainter& painter) override;
};

// Triangle stamp (tool 10): an upward triangle 20 wide and 20 high around the point.
class PaintToolStampTriangle : public PaintToolStampBase {
public:
    void DrawShape(QPainter& painter) override;
};

} // namespace application
