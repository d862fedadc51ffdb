#pragma once

#include "paint_tool_rect_base.h"

namespace application {

// Rectangle selection (tool 6): drag out a part of the layer, then move or scale it by its handles
// and commit it (Return, Enter, double click), erase it (Delete) or abandon it (Escape).
class PaintToolSelectionRect : public PaintToolRectBase {
public:
    enum State { Idle = 0, Dragging = 1, Selected = 2, Finished = 3 };

    void Reset(PaintCore* core) override;
    void Finish(PaintCore* core) override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseDoubleClick(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void KeyPress(QKeyEvent* event, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int CurrentState() const { return state; }

private:
    // The source cleared and, unless erasing, the piece drawn scaled into the target.
    void DrawSelection(QPainter& painter, const QImage& source, bool frames, bool withPiece) const;
    void Commit(PaintCore* core, bool withPiece);
    QRect Shown() const;

    int state = Idle;
};

} // namespace application
