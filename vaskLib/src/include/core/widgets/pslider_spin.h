#pragma once

#include "core/widgets/pslider_drag.h"

#include <QSpinBox>

class QAbstractSpinBox;

namespace vask {

// Integer spin box whose value can also be changed by pressing the left button in it and
// dragging the pointer sideways out of the box; the further out, the bigger the steps.
class PSliderSpin : public QSpinBox {
    Q_OBJECT

public:
    PSliderSpin(int value, int minimum, int maximum, int step, QWidget* parent = nullptr);
    explicit PSliderSpin(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The text the box shows for the value.
    QString ValueText(int value) const { return textFromValue(value); }

signals:
    void ValueChanged(int value);
    // Sent when the left button is released in the box, dragged or not.
    void EditingFinished(int value);

public slots:
    void OnSpinValueChanged(int value);

private:
    PSliderDragState drag;
};

// Puts the spin box's text cursor after its last character.
void MoveSpinBoxCursorToEnd(QAbstractSpinBox* spinBox);

} // namespace vask
