/*
 * Dialog that asks for one whole number within a range, using a labelled PSliderSpin with OK and
 * Cancel below. The private object holds the spin box, which the constructor creates and Value and
 * Initialize use.
 */
#include "core/widgets/pspin_value_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace vask {

class PSpinValueDialogPrivate {
public:
    explicit PSpinValueDialogPrivate(PSpinValueDialog* owner)
        : owner(owner) {}

    PSpinValueDialog* owner;
    PSliderSpin* spinBox = nullptr;
};

PSpinValueDialog::PSpinValueDialog(const QString& title, bool enterKeyPasses, const QString& label, int value,
                                   int minimum, int maximum, int step, QWidget* parent)
    : PDialogBase(title, enterKeyPasses, true, parent)
    , d(new PSpinValueDialogPrivate(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The colon comes from the text catalogue, so it follows the language set when the dialog is
    // built.
    grid->addWidget(new PGridLayoutLabel(label + Tr(QStringLiteral("LabelColon")), this), 0, 0, Qt::AlignRight);
    d->spinBox = new PSliderSpin(value, minimum, maximum, step, this);
    d->spinBox->setFixedWidth(60);
    grid->addWidget(d->spinBox, 0, 1, Qt::AlignRight);
    AddOkCancelButtons(this, layout, this, SLOT(accept()), SLOT(reject()));
}

// Reads the spin box directly, whether or not the dialog was accepted, so callers check the
// dialog's result first.
int PSpinValueDialog::Value() const {
    return d->spinBox->value();
}

// Puts the keyboard focus on the number, so the user can type without clicking it.
void PSpinValueDialog::Initialize() {
    d->spinBox->setFocus(Qt::OtherFocusReason);
}

} // namespace vask
