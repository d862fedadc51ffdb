/*
 * Dialog for typing a text or picking one from a list, with OK and Cancel below. The private
 * object holds the PFilteringComboBox, and the text accessors read and write its edit text
 * directly, so they show what is typed even before OK.
 */
#include "core/widgets/pinput_history_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vask {

class PInputHistoryDialogPrivate {
public:
    explicit PInputHistoryDialogPrivate(PInputHistoryDialog* owner)
        : owner(owner) {}

    PInputHistoryDialog* owner;
    PFilteringComboBox* comboBox = nullptr;
};

PInputHistoryDialog::PInputHistoryDialog(const QString& title, const QString& label, const QStringList& items,
                                         const QString& text, int maxLength, bool inputMethodAllowed, QWidget* parent)
    : PTempModelessDialogBase(title, true, parent)
    , d(new PInputHistoryDialogPrivate(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // An empty label adds neither label nor colon, and the combo box has the row to itself.
    if (!label.isEmpty()) {
        row->addWidget(new QLabel(label + Tr(QStringLiteral("LabelColon")), this));
    }
    // Created without a parent: adding it to the row, which already belongs to the dialog's
    // layout, makes the dialog its owner. The true argument fixes its width from maxLength, so the
    // expanding policy below can only stretch its height.
    d->comboBox = new PFilteringComboBox(items, text, maxLength, inputMethodAllowed, true, nullptr);
    d->comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(d->comboBox);
    AddOkCancelButtons(this, layout, this, SLOT(accept()), SLOT(reject()));
}

QString PInputHistoryDialog::Text() const {
    return d->comboBox->currentText();
}

QString PInputHistoryDialog::CurrentText() const {
    return d->comboBox->currentText();
}

void PInputHistoryDialog::SetCurrentText(const QString& text) {
    d->comboBox->setEditText(text);
}

void PInputHistoryDialog::Initialize() {
    d->comboBox->setFocus(Qt::OtherFocusReason);
}

} // namespace vask
