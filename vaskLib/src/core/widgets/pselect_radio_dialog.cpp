/*
 * Dialog that offers one radio button per item and reports the index of the checked one. The
 * button list keeps the order of the items, so an index means the same in both.
 */
#include "core/widgets/pselect_radio_dialog.h"

#include "core/gui/pbutton_rows.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace vask {

PSelectRadioDialog::PSelectRadioDialog(const QString& title, const QStringList& items, int checkedIndex,
                                       QWidget* parent)
    : PDialogBase(title, true, true, parent) {
    auto* layout = new QVBoxLayout(this);
    for (const QString& item : items) {
        // Radio buttons with the same parent exclude each other, so no button group is needed.
        auto* button = new QRadioButton(item, this);
        layout->addWidget(button);
        radioButtons.append(button);
    }
    AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
    // checkedIndex must be a valid index into items, which therefore cannot be empty.
    radioButtons.at(checkedIndex)->setChecked(true);
}

int PSelectRadioDialog::CheckedIndex() const {
    for (int i = 0; i < radioButtons.size(); ++i) {
        if (radioButtons.at(i)->isChecked()) {
            return i;
        }
    }
    return 0;
}

void PSelectRadioDialog::OnOkButtonClicked() {
    accept();
}

} // namespace vask
