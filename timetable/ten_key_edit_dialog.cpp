#include "ten_key_edit_dialog.h"

#include "app/defaults/pref_keys.h"
#include "app/defaults/ten_key_defaults.h"
#include "core/gui/pbutton_rows.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace application {

TenKeyEditDialog::TenKeyEditDialog(QWidget* parent)
    : PDialogBase(vask::Tr(QStringLiteral("MenuEditTenKey")), false, true, parent)
    , positions(TenKeyButtonPositions()) {
    auto* layout = new QVBoxLayout(this);
    QHBoxLayout* row = vask::AddButtonRow(layout);
    auto* reset = new QPushButton(vask::Tr(QStringLiteral("PaintReset")), this);
    connect(reset, SIGNAL(clicked()), this, SLOT(OnInitTenKeyClicked()));
    row->addWidget(reset);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

void TenKeyEditDialog::OnInitTenKeyClicked() {
    positions = ResetTenKeyButtonPositions();
}

// The whole list is stored, not item by item: a stored list of another length would take no item
// and keep the arrangement broken.
void TenKeyEditDialog::OnOkButtonClicked() {
    QVariantList list;
    for (const QPoint& position : positions)
        list.append(position);
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, list);
    accept();
}

} // namespace application
