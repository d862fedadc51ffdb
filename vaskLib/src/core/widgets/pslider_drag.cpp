/*
 * Turns a mouse drag that leaves a box into new values for it. Handle follows press, move and
 * release events, keeps the start of the drag between calls and tells the caller what happened. It
 * never changes the box itself: the spin boxes apply the value it writes on Dragged.
 */
#include "core/widgets/pslider_drag.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace vask {

// Maps a distance in pixels to a change in value that grows faster further out, with the sign of
// the distance. 20 gives 5, 100 gives 70, 150 gives 300 and 230 gives 2000. The pieces meet at 40,
// 130 and 220 with 10, 100 and 1000, so the value does not jump there.
double SliderDragStep(double distance) {
    const double a = std::abs(distance);
    double step = 0.0;
    if (a < 40.0) {
        step = a * 0.25;
    } else if (a < 130.0) {
        step = a - 30.0;
    } else if (a < 220.0) {
        step = (a - 130.0) * 10.0 + 100.0;
    } else {
        step = (a - 220.0) * 100.0 + 1000.0;
    }
    return distance < 0.0 ? -step : step;
}

PSliderDragState::Outcome PSliderDragState::Handle(const QEvent* event, const QWidget* box, double current,
                                                   double* newValue) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return Outcome::None;
        }
        pressValue = current;
        dragBase = current;
        dragStartX = mouse->localPos().x();
        inside = true;
        return Outcome::Pressed;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            return Outcome::None;
        }
        const QPoint p = mouse->localPos().toPoint();
        if (box->rect().contains(p)) {
            inside = true;
            return Outcome::None;
        }
        // The first move outside the box only sets the starting point. Coming back in and leaving
        // again starts afresh from the value reached.
        if (inside) {
            dragBase = current;
            dragStartX = mouse->localPos().x();
            inside = false;
            return Outcome::None;
        }
        // Measured from the exit point and not from the last event, so steps do not add up: base
        // 10 and 20 pixels to the right give 10 + 5 = 15.
        const double distance = mouse->localPos().x() - dragStartX;
        if (distance == 0.0) {
            return Outcome::None;
        }
        *newValue = std::trunc(dragBase + SliderDragStep(distance));
        return Outcome::Dragged;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton ? Outcome::Released : Outcome::None;
    }
    default:
        return Outcome::None;
    }
}

} // namespace vask
