/*
 * Spin box for decimals whose value also follows a mouse drag. The event filter hands the line
 * edit's events to the drag state, sets the value it reports and emits EditingFinished when the
 * left button is released.
 */
#include "core/widgets/pdouble_slider_spin.h"

#include <QLineEdit>

namespace vask {

PDoubleSliderSpin::PDoubleSliderSpin(double value, double minimum, double maximum, double step, QWidget* parent)
    : QDoubleSpinBox(parent) {
    // Mouse events over the text go to the line edit, not to the spin box, so the filter has to
    // sit there.
    lineEdit()->installEventFilter(this);
    setAlignment(Qt::AlignCenter);
    // The range comes before the value because setValue clamps to the range in force.
    setRange(minimum, maximum);
    setValue(value);
    setSingleStep(step);
    setFixedHeight(26);
    setContentsMargins(0, 0, 0, 0);
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PDoubleSliderSpin::OnSpinValueChanged);
}

PDoubleSliderSpin::PDoubleSliderSpin(QWidget* parent)
    : PDoubleSliderSpin(0.0, 0.0, 0.0, 1.0, parent) {}

bool PDoubleSliderSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) {
        return false;
    }
    double newValue = 0.0;
    switch (drag.Handle(event, this, value(), &newValue)) {
    case PSliderDragState::Outcome::Dragged:
        setValue(newValue);
        break;
    case PSliderDragState::Outcome::Released:
        // Read in the box's own locale, the one it writes its text in; 0 when unreadable.
        emit EditingFinished(locale().toDouble(text()));
        break;
    default:
        break;
    }
    // The event is not consumed, so the line edit still places its cursor and selects text.
    return false;
}

void PDoubleSliderSpin::OnSpinValueChanged(double value) {
    emit ValueChanged(value);
}

} // namespace vask
