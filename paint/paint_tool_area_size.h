#pragma once

#include "paint_tool_rect_base.h"

#include <QSize>

namespace application {

// Area size (tool 11): drags the memo's own edges and corners, or moves the memo about its anchor.
// While dragging only the canvas widget is resized; the layers are rebuilt on release, with the
// drawing at the pending shift when the area grew or shrank at its left or top edge.
class PaintToolAreaSize : public PaintToolRectBase {
public:
    // Layer pixels; mask bit k enables area handle k.
    PaintToolAreaSize(const QSize& minimumArea, const QSize& maximumArea, int handleMask);

    void Reset(PaintCore* core) override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int HandleMask() const { return handleMask; }
    bool IsDragging() const { return dragging != 0; }

private:
    void ChangeArea(const QPoint& position, PaintCore* core);

    QSize minimumArea;
    QSize maximumArea;
    int handleMask;
    int dragging = 0;
};

} // namespace application
