/*
 * Shows a scene that can be scrolled by dragging and zoomed by pinch or wheel. Touch and mouse
 * handlers keep the last two positions in the same members and pass their difference to ScrollBy,
 * while pinch and wheel both go through SetZoom, which keeps the zoom in range. A double click and
 * a tap-and-hold end in the same signal, carrying a scene position.
 */
#include "header/timetable_list_view.h"

#include "core/gui/ptap_and_hold.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>

namespace application {

TimetableListView::TimetableListView(QWidget* parent)
    : QGraphicsView(parent) {
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    viewport()->grabGesture(Qt::PinchGesture);
    vask::GrabTapAndHold(viewport());
    SetZoom(1.0);
}

void TimetableListView::SetZoom(double value) {
    zoom = std::clamp(value, MinZoom, MaxZoom);
    // scale() multiplies the present transform, so without the reset successive zooms would
    // compound.
    resetTransform();
    scale(zoom, zoom);
}

void TimetableListView::ScrollBy(double dx, double dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(dx));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(dy));
}

bool TimetableListView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Gesture: {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        // The gesture's hot spot is in screen coordinates, so it is mapped to the view before the
        // scene.
        if (QGesture* hold = vask::StartedTapAndHold(viewport(), gestureEvent))
            emit DoubleClicked(mapToScene(mapFromGlobal(hold->hotSpot().toPoint())));
        HandlePinch(gestureEvent);
        event->accept();
        return true;
    }
    case QEvent::TouchBegin: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->touchPoints().isEmpty()) {
            // Both positions start equal, so the first update scrolls only by its own movement.
            // Accepting the begin event is what makes Qt deliver the updates that follow.
            currentX = previousX = touch->touchPoints().first().pos().x();
            currentY = previousY = touch->touchPoints().first().pos().y();
        }
        event->accept();
        return true;
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->touchPoints().isEmpty()) {
            previousX = currentX;
            previousY = currentY;
            currentX = touch->touchPoints().first().pos().x();
            currentY = touch->touchPoints().first().pos().y();
            ScrollBy(currentX - previousX, currentY - previousY);
        }
        event->accept();
        return true;
    }
    default:
        return QGraphicsView::event(event);
    }
}

void TimetableListView::HandlePinch(QGestureEvent* event) {
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (pinch == nullptr)
        return;
    // The total scale factor counts from the start of the pinch, so it is applied to the zoom
    // saved then, not to the current one. A fifth of the change is used: spreading to factor 2
    // from zoom 1.0 asks for 1.2.
    if (pinch->state() == Qt::GestureStarted)
        pinchStartZoom = zoom;
    else if (pinch->state() == Qt::GestureUpdated)
        SetZoom(pinchStartZoom + (pinch->totalScaleFactor() - 1.0) * 0.2);
}

void TimetableListView::mousePressEvent(QMouseEvent* event) {
    // The press only starts a drag: the scene does not see it.
    currentX = previousX = event->globalPos().x();
    currentY = previousY = event->globalPos().y();
}

void TimetableListView::mouseMoveEvent(QMouseEvent* event) {
    previousX = currentX;
    previousY = currentY;
    currentX = event->globalPos().x();
    currentY = event->globalPos().y();
    ScrollBy(currentX - previousX, currentY - previousY);
}

void TimetableListView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit DoubleClicked(mapToScene(event->pos()));
}

void TimetableListView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Zooming needs Ctrl and a vertical step; other wheel events, such as a purely horizontal one
    // with delta 0, go to the base class.
    if (!(event->modifiers() & Qt::ControlModifier) || delta == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const QPoint pointer = event->position().toPoint();
    // The anchor has to be read before SetZoom changes the mapping.
    const QPointF anchor = mapToScene(pointer);
    SetZoom(zoom + (delta > 0 ? 0.1 : -0.1));
    // Keep the scene point under the pointer.
    const QPoint moved = mapFromScene(anchor);
    // If zooming moves the anchor from (100, 50) to (110, 55), scrolling by (10, 5) brings it
    // back, as far as the scroll bars' range allows.
    ScrollBy(moved.x() - pointer.x(), moved.y() - pointer.y());
    event->accept();
}

} // namespace application
