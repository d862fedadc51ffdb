/*
 * A combo box with the book history is centred in the dialog, and a Delete button joins it only
 * when an existing book is edited. OK and Delete both end in accept(), so the caller needs
 * DeleteRequested() to tell them apart and Text() for the name. The field, list and position are
 * stored untouched for the caller to read back.
 */
#include "book_info_text_edit_dialog.h"

#include "book_info_layout.h"
#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int ComboBoxWidth = 390;

} // namespace

BookInfoTextEditDialog::BookInfoTextEditDialog(const QString& title, const QStringList& history, const QString& text,
                                               int fieldId, int listIndex, int position, bool editMode, QWidget* parent)
    : vask::PTempModelessDialogBase(title, true, parent)
    , fieldId(fieldId)
    , listIndex(listIndex)
    , position(position)
    , editMode(editMode)
    , comboBox(new vask::PFilteringComboBox(history, text, MaxBookLength, true, false, this)) {
    // Stretches on both sides, and above and below the column, keep the form centred when the
    // dialog is larger than it needs.
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();

    column->addStretch();
    auto* grid = new QGridLayout;
    auto* label = new vask::PGridLayoutLabel(vask::Tr(QStringLiteral("BookName")) + QStringLiteral(" : "), this);
    comboBox->setFixedWidth(ComboBoxWidth);
    grid->addWidget(label, 0, 0, Qt::AlignRight);
    grid->addWidget(comboBox, 0, 1, Qt::AlignRight);
    column->addLayout(grid);
    if (editMode) {
        QHBoxLayout* row = vask::AddButtonRow(column);
        auto* deleteButton = new QPushButton(vask::Tr(QStringLiteral("Delete")), this);
        row->addWidget(deleteButton);
        row->addStretch();
        connect(deleteButton, &QPushButton::clicked, this, &BookInfoTextEditDialog::OnDeleteButtonClicked);
    }
    vask::AddOkCancelButtons(this, column, this, SLOT(accept()), SLOT(reject()));
    column->addStretch();
}

QString BookInfoTextEditDialog::Text() const {
    return comboBox->currentText();
}

// The flag is set before accept() ends the run, because the result is Accepted for OK as well.
void BookInfoTextEditDialog::OnDeleteButtonClicked() {
    deleteRequested = true;
    accept();
}

void BookInfoTextEditDialog::Initialize() {
    comboBox->setFocus(Qt::OtherFocusReason);
}

} // namespace application
