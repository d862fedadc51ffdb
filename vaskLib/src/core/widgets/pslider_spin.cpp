/*
 * Spin box for whole numbers whose value also follows a mouse drag, sharing the drag state type
 * with the decimal one. Filtered line edit events either set a dragged value or, on release of the
 * left button, emit EditingFinished.
 */
#include "core/widgets/pslider_spin.h"

#include <QLineEdit>

namespace vask {

PSliderSpin::PSliderSpin(int value, int minimum, int maximum, int step, QWidget* parent)
    : QSpinBox(parent) {
    lineEdit()->installEventFilter(this);
    setAlignment(Qt::AlignCenter);
    setRange(minimum, maximum);
    setValue(value);
    setSingleStep(step);
    setFixedHeight(26);
    setContentsMargins(0, 0, 0, 0);
    // Connected after the initial setValue, so construction emits no ValueChanged.
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &PSliderSpin::OnSpinValueChanged);
}

// The range 0 to 0 holds the value at 0 until a caller sets another range.
PSliderSpin::PSliderSpin(QWidget* parent)
    : PSliderSpin(0, 0, 0, 1, parent) {}

bool PSliderSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) {
        return false;
    }
    double newValue = 0.0;
    switch (drag.Handle(event, this, value(), &newValue)) {
    case PSliderDragState::Outcome::Dragged:
        // The drag value is already truncated to a whole number, and setValue clamps it to the
        // range.
        setValue(int(newValue));
        break;
    case PSliderDragState::Outcome::Released:
        // A text that is not a plain integer reports 0, as QString::toInt does.
        emit EditingFinished(text().toInt());
        break;
    default:
        break;
    }
    return false;
}

void PSliderSpin::OnSpinValueChanged(int value) {
    emit ValueChanged(value);
}

void MoveSpinBoxCursorToEnd(QAbstractSpinBox* spinBox) {
    // The line edit is looked up as a child because QAbstractSpinBox::lineEdit() is protected.
    QLineEdit* edit = spinBox->findChild<QLineEdit*>();
    if (edit != nullptr) {
        edit->setCursorPosition(edit->text().length());
    }
}

} // namespace vask
