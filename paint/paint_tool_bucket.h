#pragma once

#include "paint_tool_base.h"

namespace application {

// Bucket fill (tool 5): on release, the region of the pressed pixel's colour takes the pen colour.
class PaintToolBucket : public PaintToolBase {
public:
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

private:
    // Smallest and largest x and y of the last fill.
    QVector<QPoint> boundingBox;
};

} // namespace application
