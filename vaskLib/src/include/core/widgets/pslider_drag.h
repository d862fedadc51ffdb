#pragma once

#include <QPointF>

class QEvent;
class QObject;
class QWidget;

namespace vask {

// Change of a slider spin's value for a pointer that moved `distance` pixels sideways since the
// drag started: a quarter step per pixel up to 40 pixels, then one, ten and a hundred per pixel.
// The pieces meet at 10, 100 and 1000 so the value never jumps; the sign follows the distance.
double SliderDragStep(double distance);

// The press / drag / release bookkeeping shared by the integer and decimal slider spins. The
// drag starts when the pointer leaves the box with the left button held; moving back inside
// pauses it and leaving again starts a new one from the value at that moment.
class PSliderDragState {
public:
    enum class Outcome { None, Pressed, Dragged, Released };

    // Feeds one event of the spin box's line edit; `box` is the spin box whose rectangle
    // counts as inside and `current` its value now. On Dragged, `newValue` holds the value to
    // set (already truncated toward zero); the caller clamps it through setValue.
    Outcome Handle(const QEvent* event, const QWidget* box, double current, double* newValue);

private:
    double pressValue = 0.0;
    double dragBase = 0.0;
    double dragStartX = 0.0;
    bool inside = true;
};

} // namespace vask
