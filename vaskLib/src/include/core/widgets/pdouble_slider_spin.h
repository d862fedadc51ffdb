#pragma once

#include "core/widgets/pslider_drag.h"

#include <QDoubleSpinBox>

namespace vask {

// The decimal form of PSliderSpin; a drag always lands on a whole number.
class PDoubleSliderSpin : public QDoubleSpinBox {
    Q_OBJECT

public:
    PDoubleSliderSpin(double value, double minimum, double maximum, double step, QWidget* parent = nullptr);
    explicit PDoubleSliderSpin(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged(double value);
    void EditingFinished(double value);

public slots:
    void OnSpinValueChanged(double value);

private:
    PSliderDragState drag;
};

} // namespace vask
