#pragma once

#include <QGraphicsView>

class QGestureEvent;

namespace application {

// The zoomable, draggable view of the time table's pages. A double click or a long press reports
// the scene point under it.
class TimetableListView : public QGraphicsView {
    Q_OBJECT

public:
    static constexpr double MinZoom = 0.2;
    static constexpr double MaxZoom = 2.0;

    explicit TimetableListView(QWidget* parent = nullptr);

    // Clamped to MinZoom..MaxZoom.
    void SetZoom(double zoom);
    double Zoom() const { return zoom; }
    void ScrollBy(double dx, double dy);

signals:
    void DoubleClicked(const QPointF& scenePos);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void HandlePinch(QGestureEvent* event);

    double zoom = 1.0;
    double pinchStartZoom = 1.0;
    double currentX = 0.0;
    double currentY = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
};

} // namespace application
