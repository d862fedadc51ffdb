/*
 * Builds a one-row dialog in which a short text field stands between two fixed labels, so that the
 * row reads like the name being formed. The constructor does all the setup, and the caller reads
 * the result back from the field.
 */
#include "xdts_for_cell_cut_name_format_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pgrid_layout_label.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace vask;

namespace application {

namespace {

constexpr int FormatEditWidth = 30;

} // namespace

XdtsForCellCutNameFormatEditDialog::XdtsForCellCutNameFormatEditDialog(const QString& format, QWidget* parent)
    : PDialogBase(Tr(QStringLiteral("MenuEditExportXdtsInfoForCellFormat")), true, true, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Reads as the pattern of a cell name: layer name, the format, drawing number.
    auto* layerLabel =
        new PGridLayoutLabel(QStringLiteral("< ") + Tr(QStringLiteral("LayerName")) + QStringLiteral(" > "), this);
    layerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(layerLabel, 0, 0);
    // A longer format passed in is cut, so abcd shows as abc; typing is held to the same limit.
    formatEdit = new QLineEdit(format.left(MaxFormatLength), this);
    formatEdit->setMaxLength(MaxFormatLength);
    formatEdit->setFixedWidth(FormatEditWidth);
    // Keeps input methods from composing text in this field.
    formatEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid->addWidget(formatEdit, 0, 1);
    // spelling is a catalogue key
    auto* numberLabel = new PGridLayoutLabel(
        QStringLiteral(" < ") + Tr(QStringLiteral("ConbinedCutSlipIb")) + QStringLiteral(" >"), this);
    numberLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(numberLabel, 0, 2);
    layout->addLayout(grid);
    AddOkCancelButtons(this, layout, this, SLOT(accept()), SLOT(reject()));
}

// Returns the field's present text even after a cancel, so the caller has to check how the dialog
// ended.
QString XdtsForCellCutNameFormatEditDialog::Format() const {
    return formatEdit->text();
}

// Nothing is left to do here, as the constructor has already filled the field.
void XdtsForCellCutNameFormatEditDialog::Initialize() {}

} // namespace application
