/*
 * Lets the user enter a number of frames either as one total or as seconds and frames, and keeps
 * both forms in step. A change in either lower box is first turned into a total;
 * OnKomasEditingFinished then sets all three boxes and the limits of the fraction box from it.
 * Value reads the total box alone.
 */
#include "select_koma_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"
#include "model/lumo_constants.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace application {

using vask::FramesPerSecond;
using vask::PGridLayoutLabel;
using vask::PSliderSpin;
using vask::Tr;

namespace {

constexpr int NumberBoxWidth = 60;

} // namespace

SelectKomaDialog::SelectKomaDialog(const QString& title, int value, int minimum, int maximum, QWidget* parent)
    : vask::PDialogBase(title, true, true, parent)
    , komas(new PSliderSpin(value, minimum, maximum, 1, this))
    , seconds(new PSliderSpin(0, 0, maximum / FramesPerSecond, 1, this))
    , fraction(new PSliderSpin(0, 0, 0, 1, this)) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    column->addLayout(grid);
    vask::AddOkCancelButtons(this, column, this, SLOT(accept()), SLOT(reject()));

    komas->setFixedWidth(NumberBoxWidth);
    komas->setEnabled(true);
    seconds->setFixedWidth(NumberBoxWidth);
    fraction->setFixedWidth(NumberBoxWidth);
    grid->addWidget(komas, 0, 3, Qt::AlignRight);
    grid->addWidget(new PGridLayoutLabel(Tr(QStringLiteral("Koma")), this), 0, 4, Qt::AlignRight);
    grid->addWidget(new PGridLayoutLabel(QStringLiteral("or"), this), 1, 2, Qt::AlignCenter);
    grid->addWidget(seconds, 2, 0, Qt::AlignRight);
    grid->addWidget(new PGridLayoutLabel(Tr(QStringLiteral("Seconds")), this), 2, 1, Qt::AlignRight);
    grid->addWidget(fraction, 2, 3, Qt::AlignRight);
    grid->addWidget(new PGridLayoutLabel(Tr(QStringLiteral("Koma")), this), 2, 4, Qt::AlignRight);

    connect(komas, &PSliderSpin::ValueChanged, this, &SelectKomaDialog::OnKomasEditingFinished);
    connect(seconds, &PSliderSpin::ValueChanged, this, &SelectKomaDialog::OnSecsEditingFinished);
    connect(fraction, &PSliderSpin::ValueChanged, this, &SelectKomaDialog::OnFractionKomasEditingFinished);
    OnKomasEditingFinished(1);
    // A spin box shows this text in place of its minimum, so the total looks blank while it stands
    // there.
    komas->setSpecialValueText(QStringLiteral(" "));
}

SelectKomaDialog::~SelectKomaDialog() = default;

int SelectKomaDialog::Value() const {
    return komas->value();
}

// Each setValue that changes a box comes back through its handler; the ranges clamp, and the
// boxes settle with komas = seconds x 24 + fraction.
void SelectKomaDialog::OnKomasEditingFinished(int value) {
    komas->setValue(value);
    // A total of 53 splits into 53 / 24 = 2 seconds and 53 % 24 = 5 frames.
    const int second = value / FramesPerSecond;
    seconds->setValue(second);
    // There is no frame 0; the last second may be a partial one.
    fraction->setMinimum(second == 0 ? 1 : 0);
    // With a maximum of 100 the seconds end at 4, and in that second the fraction ends at 100 % 24
    // = 4, as 4 x 24 + 4 = 100. Earlier seconds go up to 23.
    fraction->setMaximum(second == seconds->maximum() ? komas->maximum() % FramesPerSecond : FramesPerSecond - 1);
    fraction->setValue(value % FramesPerSecond);
}

void SelectKomaDialog::OnSecsEditingFinished(int value) {
    // The fraction box still holds its frames: going from 2 to 3 seconds with 5 frames gives 5 + 3
    // x 24 = 77.
    OnKomasEditingFinished(fraction->value() + value * FramesPerSecond);
}

void SelectKomaDialog::OnFractionKomasEditingFinished(int value) {
    OnKomasEditingFinished(value + seconds->value() * FramesPerSecond);
}

void SelectKomaDialog::Initialize() {
    komas->setFocus(Qt::OtherFocusReason);
    // With the number selected, the first key typed replaces it.
    komas->selectAll();
}

} // namespace application
