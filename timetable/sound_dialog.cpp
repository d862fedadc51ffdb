/*
 * Builds the form for one line of dialogue and holds the answers for the caller. The constructor
 * fills the name box, the text field and the length box from the values passed in, and each change
 * of the length rewrites the label beside it. OK stores the name in the input history and accepts;
 * Cancel goes straight to reject. The getters read the widgets directly, so the dialog must still
 * exist when they are called.
 */
#include "sound_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"
#include "model/cell_runs.h"
#include "settings/pref_keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

constexpr int MaxNameLength = 7;
constexpr int MaxSerifLength = 80;
constexpr int NameWidth = 150;
constexpr int SerifWidth = 1000;
constexpr int KomasSpinWidth = 60;
// A line of dialogue lasts two frames at least, unless the table ends sooner.
constexpr int MinKomas = 2;

// The history comes first, then the loaded character list, and last the current name if neither
// holds it, so that the box can offer it. A name in both lists is not filtered out here.
QStringList NameItems(const QString& name) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    QStringList items = prefs.InputHistory(InputHistorySoundCharaName);
    items += prefs.StringListValue(AppSoundCharaNames);
    if (!items.contains(name))
        items.append(name);
    return items;
}

vask::PGridLayoutLabel* CaptionLabel(const QString& key, QWidget* parent) {
    return new vask::PGridLayoutLabel(Tr(key) + QStringLiteral(" : "), parent);
}

} // namespace

// The label's first text is read back from komasSpin, so komasSpin has to stay declared before
// komasLabel in the class: members are initialized in that order. With one frame left in the table
// the range becomes 1 to 1, as the smaller of 2 and 1 is taken for the minimum.
SoundDialog::SoundDialog(const QString& name, const QString& dialogue, int maximumLength, int length,
                         const QModelIndex& anchor, const QList<QModelIndex>& selection, QWidget* parent)
    : vask::PTempModelessDialogBase(Tr(QStringLiteral("InputSound")), true, parent)
    , anchor(anchor)
    , selection(selection)
    , nameBox(new vask::PFilteringComboBox(NameItems(name), name, MaxNameLength, true, false, this))
    , serifEdit(new QLineEdit(dialogue, this))
    // QSpinBox keeps the minimum when the maximum lies below it; the table's end must win.
    , komasSpin(new vask::PSliderSpin(length, std::min(MinKomas, maximumLength), maximumLength, 1, this))
    , komasLabel(new QLabel(vask::FormatSecondsAndKomas(komasSpin->value()), this)) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);

    nameBox->setFixedWidth(NameWidth);
    grid->addWidget(CaptionLabel(QStringLiteral("Name"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(nameBox, 0, 1, Qt::AlignLeft);

    // QLineEdit also cuts a text it already holds, so dialogue passed in with more than 80
    // characters opens, and is returned, shortened.
    serifEdit->setMaxLength(MaxSerifLength);
    serifEdit->setFixedWidth(SerifWidth);
    grid->addWidget(CaptionLabel(QStringLiteral("Serif"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(serifEdit, 1, 1, Qt::AlignLeft);

    komasSpin->setFixedWidth(KomasSpinWidth);
    vask::DisableInputMethod(komasSpin);
    auto* komasRow = new QHBoxLayout;
    komasRow->addWidget(komasSpin);
    komasRow->addWidget(komasLabel);
    komasRow->addStretch();
    grid->addWidget(CaptionLabel(QStringLiteral("Measures"), this), 2, 0, Qt::AlignRight);
    grid->addLayout(komasRow, 2, 1, Qt::AlignLeft);

    // Connected after the label has its first text, so only later changes pass through the slot.
    connect(komasSpin, SIGNAL(ValueChanged(int)), this, SLOT(OnKomasNumChanged(int)));
    vask::AddOkCancelButtons(this, column, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

int SoundDialog::KomasNum() const {
    return komasSpin->value();
}

QString SoundDialog::SerifText() const {
    return serifEdit->text();
}

QString SoundDialog::CharaName() const {
    return nameBox->currentText();
}

void SoundDialog::OnKomasNumChanged(int komas) {
    komasLabel->setText(vask::FormatSecondsAndKomas(komas));
}

void SoundDialog::OnOkButtonClicked() {
    // Stored before accept(), so the history already holds the name when the caller carries on.
    // The text is passed as it stands, even when empty.
    PPrefInfo::Instance().AddInputHistory(InputHistorySoundCharaName, nameBox->currentText());
    accept();
}

void SoundDialog::Initialize() {
    nameBox->setFocus(Qt::OtherFocusReason);
}

} // namespace application
