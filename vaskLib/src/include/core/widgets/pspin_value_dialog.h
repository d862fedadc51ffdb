#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QSharedPointer>

namespace vask {

class PSpinValueDialogPrivate;

// Modal question for one whole number in a range, typed or dragged in a PSliderSpin.
class PSpinValueDialog : public PDialogBase {
public:
    PSpinValueDialog(const QString& title, bool enterKeyPasses, const QString& label, int value, int minimum,
                     int maximum, int step, QWidget* parent = nullptr);

    int Value() const;

protected:
    // Puts the keyboard focus into the spin box.
    void Initialize() override;

private:
    QSharedPointer<PSpinValueDialogPrivate> d;
};

} // namespace vask
