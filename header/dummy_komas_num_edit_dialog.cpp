/*
 * Shows one combo box for the head count and one for the foot count, and gives the picks back as
 * numbers. The constructor fills both boxes through the same helper, which also preselects the
 * count passed in. The getters parse the text on show, so each entry has to read as a plain
 * number.
 */
#include "header/dummy_komas_num_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace application {

namespace {

const int DummyKomaChoices[] = {24, 48, 72};

// A count outside the choices (an import can bring one) is listed first and stays chosen, so OK
// keeps it; otherwise changing only the other count would cut rows and their content.
QComboBox* CountBox(int count, QWidget* parent) {
    auto* box = new QComboBox(parent);
    bool listed = false;
    for (int choice : DummyKomaChoices)
        listed = listed || choice == count;
    // With a count of 30 the list becomes 30, 24, 48, 72; with 48 it stays 24, 48, 72.
    if (!listed)
        box->addItem(QString::number(count), count);
    for (int choice : DummyKomaChoices)
        box->addItem(QString::number(choice), choice);
    // The search goes by text, as the getters do: 48 is found at index 1, an added 30 at index 0.
    const int index = box->findText(QString::number(count));
    box->setCurrentIndex(index >= 0 ? index : 0);
    return box;
}

} // namespace

DummyKomasNumEditDialog::DummyKomasNumEditDialog(int head, int foot, const QString& titleKey, QWidget* parent)
    : PDialogBase(vask::Tr(titleKey), true, true, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    headBox = CountBox(head, this);
    footBox = CountBox(foot, this);
    grid->addWidget(new QLabel(vask::Tr("HeadDummyKomas") + QStringLiteral(" : "), this), 0, 0, Qt::AlignRight);
    grid->addWidget(headBox, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(vask::Tr("FootDummyKomas") + QStringLiteral(" : "), this), 1, 0, Qt::AlignRight);
    grid->addWidget(footBox, 1, 1, Qt::AlignRight);
    layout->addLayout(grid);
    vask::AddOkCancelButtons(this, layout, this, SLOT(accept()), SLOT(reject()));
}

void DummyKomasNumEditDialog::Initialize() {
    headBox->setFocus(Qt::OtherFocusReason);
}

int DummyKomasNumEditDialog::HeadDummyKomas() const {
    return headBox->currentText().toInt();
}

int DummyKomasNumEditDialog::FootDummyKomas() const {
    return footBox->currentText().toInt();
}

} // namespace application
