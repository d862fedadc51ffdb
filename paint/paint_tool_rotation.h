#pragma once

#include "paint_tool_rect_base.h"

namespace application {

// Rotation (tool 7): drag out a part of the layer, then turn it by dragging about the centre
// handle; moving the handle starts a new step about the new centre. Return, Enter or a double
// click commit, Escape abandons.
class PaintToolRotation : public PaintToolRectBase {
public:
    enum State { Idle = 0, Dragging = 1, Rotating = 2, MovingCentre = 3, Finished = 4 };

    void Reset(PaintCore* core) override;
    void Finish(PaintCore* core) override;
    void OnUndo(PaintCore* core) override;
    void OnRedo(PaintCore* core) override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseDoubleClick(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void KeyPress(QKeyEvent* event, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int CurrentState() const { return state; }
    const QVector<double>& StepAngles() const { return stepAngles; }
    double BaseAngle() const { return baseAngle; }
    const QVector<QRect>& StepCentres() const { return stepCentres; }

    // An angle brought into -pi to pi by whole turns, so the piece stays where it stands.
    static double FoldAngle(double radians);

private:
    // Where the rotated piece lands and its size, in layer pixels.
    QRect RotatedBounds() const;
    // The source cleared and the piece drawn turned by every step.
    void DrawRotated(QPainter& painter, bool frames) const;
    void Commit(PaintCore* core);
    QRect Shown() const;

    int state = Idle;
    QVector<double> stepAngles;
    double baseAngle = 0.0;
    QRect handleTemplate = QRect(0, 0, 40, 40);
    QVector<QRect> stepCentres;
    QRect lastHandle;
    QImage snapshot;
};

} // namespace application
