#pragma once

#include "paint_tool_base.h"

namespace application {

// Straight line (tool 4): the press fixes the start, moves set the end, the release draws the
// segment and commits it. The preview shows a small handle at the end.
class PaintToolLine : public PaintToolBase {
public:
    enum State { Idle = 0, Dragging = 1 };

    void Reset(PaintCore* core) override;
    void ChangeCursor() override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void KeyPress(QKeyEvent* event, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int CurrentState() const { return state; }

private:
    void ReportLine(PaintCore* core);

    int pressOutsideHandle = 0;
    // Start as the top-left corner and end as the bottom-right, not normalised.
    QRect line;
    QRect previousLine;
    int state = Idle;
};

} // namespace application
