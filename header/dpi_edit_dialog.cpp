/*
 * Edits four integer settings through one table, where the row number ties together the caption,
 * the setting key, the range and the spin box. The constructor fills the boxes from the
 * preferences and OK writes them all back; Cancel only rejects, so nothing is stored.
 */
#include "header/dpi_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace application {

namespace {

// One line of the dialog. The two keys differ: captionKey looks up the label text, settingKey
// names the stored value. A new line needs a table entry and a higher RowCount, as both loops run
// to RowCount.
struct DpiRow {
    const char* captionKey;
    const char* settingKey;
    int minimum;
    int maximum;
    const char* unit;
};

// clang-format off
const DpiRow DpiRows[DpiEditDialog::RowCount] = {
    {"WorkingDpi",                        "AppWorkingDpi",                        144, 400,  "dpi"},
    {"AfterEffectsDpi",                   "AppAfterEffectsDpi",                   144, 400,  "dpi"},
    {"DiffBetweenClipAndAeLeftSidePixel", "AppDiffBetweenClipAndAeLeftSidePixel", 0,   1000, "pixel"},
    {"DiffBetweenClipAndAeTopSidePixel",  "AppDiffBetweenClipAndAeTopSidePixel",  0,   1000, "pixel"},
};
// clang-format on

} // namespace

DpiEditDialog::DpiEditDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuEditDpi"), true, true, parent) {
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int row = 0; row < RowCount; ++row) {
        const DpiRow& entry = DpiRows[row];
        auto* caption = new vask::PGridLayoutLabel(vask::Tr(QLatin1String(entry.captionKey)), this);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The spin box clamps a stored value outside its range.
        spins[row] = new vask::PSliderSpin(prefs.IntValue(QLatin1String(entry.settingKey)), entry.minimum,
                                           entry.maximum, 1, this);
        grid->addWidget(caption, row, 0);
        grid->addWidget(spins[row], row, 1);
        grid->addWidget(new QLabel(QLatin1String(entry.unit), this), row, 2);
    }
    layout->addLayout(grid);
    layout->addSpacing(20);
    auto* message = new QLabel(vask::Tr("MsgEditDpi"), this);
    message->setWordWrap(true);
    layout->addWidget(message);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

// Writes each row, changed or not. A stored WorkingDpi of 72 is shown as 144, the minimum, and OK
// then stores 144.
void DpiEditDialog::OnOkButtonClicked() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    for (int row = 0; row < RowCount; ++row)
        prefs.SetValue(QLatin1String(DpiRows[row].settingKey), spins[row]->value());
    accept();
}

} // namespace application
