/*
 * Builds the form for a camera work and turns what was entered back into a CameraWorkInfo. The
 * constructor fills the boxes from the info it is given; from then on the boxes alone hold the
 * state, and Info(), Komas() and RepeatCount() read them at the moment of the call, so the dialog
 * must still exist then. The kind is held as label text and mapped to a code by searching the
 * labels, both when OK is pressed and when the code is read. The value boxes sit in one list, and
 * building and reading must agree on its order.
 */
#include "camera_work_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pdouble_slider_spin.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"
#include "model/camera_work_table.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace application {

namespace {

// Only the painting program draws strobes of this kind; the sheet offers the two numbered ones.
constexpr int NotOfferedCode = 23;
constexpr int KindMaxLength = 30;
constexpr int KindColumnSpan = 4;
constexpr int KomasBoxWidth = 60;
constexpr int DurationLabelWidth = 140;
constexpr int MaxRepeatCount = 10;
constexpr int RepeatBoxWidth = 80;
constexpr int ValueBoxWidth = 80;
constexpr int GapAboveValues = 50;
constexpr int GapAboveNote = 30;
constexpr double PositionRange = 50000.0;
constexpr double ScaleRange = 1000.0;
constexpr double RotationRange = 10000.0;

QString CaptionText(const char* key) {
    return vask::Tr(QLatin1String(key)) + QStringLiteral(" : ");
}

// Descriptions are added only while the catalogue is set to Japanese. The dialog asks once, at
// construction, because labels are compared as whole strings and must be built the same way each
// time.
bool LabelsWithDescription() {
    return vask::TextCatalogue::Instance().Language() == vask::TextCatalogue::Japanese;
}

} // namespace

QStringList CameraWorkDialog::KindLabels(bool withDescription) {
    QStringList labels;
    for (int code = 0; code < vask::CameraWorkCount; ++code) {
        if (code != NotOfferedCode)
            labels.append(vask::CameraWorkLabel(code, withDescription));
    }
    // After sorting by text an item's place says nothing about its code, so the way back from item
    // to code is CodeOfKindLabel, not the item's index.
    labels.sort();
    return labels;
}

// Rebuilds each offered label and compares it whole. withDescription must therefore be the value
// the box was filled with, or labels that differ between the two forms are not found.
int CameraWorkDialog::CodeOfKindLabel(const QString& text, bool withDescription) {
    for (int code = 0; code < vask::CameraWorkCount; ++code) {
        if (code != NotOfferedCode && vask::CameraWorkLabel(code, withDescription) == text)
            return code;
    }
    return -1;
}

CameraWorkDialog::CameraWorkDialog(const QModelIndex& index, const QList<QModelIndex>& selection,
                                   const CameraWorkInfo& info, int maxKomas, int komas, bool edit, QWidget* parent)
    : vask::PTempModelessDialogBase(vask::Tr(QStringLiteral("InputCameraWork")), true, parent)
    , index(index)
    , selection(selection)
    , edit(edit)
    , withDescription(LabelsWithDescription()) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);

    // A negative code means that no kind is chosen yet; the box then starts with empty text and no
    // label is looked up.
    const QString kindText = info.code < 0 ? QString() : vask::CameraWorkLabel(info.code, withDescription);
    kindBox = new vask::PFilteringComboBox(KindLabels(withDescription), kindText, KindMaxLength, false, false, this);
    grid->addWidget(new vask::PGridLayoutLabel(CaptionText("CameraWork"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(kindBox, 0, 1, 1, KindColumnSpan);

    komasBox = new vask::PSliderSpin(komas, 2, maxKomas, 1, this);
    vask::SetFixedWidthForText(komasBox, KomasBoxWidth);
    durationLabel = new QLabel(this);
    // Wide enough for the longest duration the box reaches, in the words of the current language.
    int durationWidth = DurationLabelWidth;
    // Two lengths are measured because the largest number of frames need not give the longest
    // text. At 24 frames a second, for example, a maxKomas of 100 gives 100 itself (4 seconds and
    // 4 frames) and 100 / 24 * 24 - 1 = 95 (3 seconds and 23 frames), which has more digits in its
    // frame part.
    for (const int longest : {maxKomas, maxKomas / vask::FramesPerSecond * vask::FramesPerSecond - 1}) {
        // When maxKomas is less than one second, the division gives 0 and the second length
        // becomes -1, which is no duration to measure.
        if (longest < 1)
            continue;
        durationLabel->setText(vask::FormatSecondsAndKomas(longest));
        durationWidth = std::max(durationWidth, durationLabel->minimumSizeHint().width());
    }
    // The label was used for measuring above, so it gets its real text back here. The fixed width
    // then keeps the row from shifting while the number changes.
    durationLabel->setText(vask::FormatSecondsAndKomas(komas));
    durationLabel->setFixedWidth(durationWidth);
    connect(komasBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CameraWorkDialog::OnKomasNumChanged);
    auto* komasRow = new QHBoxLayout;
    komasRow->addWidget(komasBox);
    komasRow->addWidget(durationLabel);
    komasRow->addStretch();
    grid->addWidget(new vask::PGridLayoutLabel(CaptionText("Measures"), this), 1, 0, Qt::AlignRight);
    grid->addLayout(komasRow, 1, 1, 1, KindColumnSpan);

    // The count starts at 1 even when an existing work is edited, since CameraWorkInfo carries no
    // repeat count.
    repeatBox = new vask::PSliderSpin(1, 1, MaxRepeatCount, 1, this);
    vask::SetFixedWidthForText(repeatBox, RepeatBoxWidth);
    grid->addWidget(new vask::PGridLayoutLabel(CaptionText("RepeatCount"), this), 2, 0, Qt::AlignRight);
    grid->addWidget(repeatBox, 2, 1, Qt::AlignLeft);

    grid->addItem(new QSpacerItem(1, GapAboveValues, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);

    // clang-format off
    const struct {
        const char* captionKey;
        double start;
        double end;
        double range;
    } quantities[CameraWorkValueCount] = {
        {"CameraPosX",         info.startPosX,     info.endPosX,     PositionRange},
        {"CameraPosY",         info.startPosY,     info.endPosY,     PositionRange},
        {"CameraScale",        info.startScale,    info.endScale,    ScaleRange},
        {"CameraRotation",     info.startRotation, info.endRotation, RotationRange},
        {"CameraAnchorPointX", info.startAnchorX,  info.endAnchorX,  PositionRange},
        {"CameraAnchorPointY", info.startAnchorY,  info.endAnchorY,  PositionRange},
    };
    // clang-format on
    for (int row = 0; row < CameraWorkValueCount; ++row) {
        // Rows 0 to 2 hold the kind, the length and the repeat count, and row 3 the gap, so the
        // six quantities take rows 4 to 9.
        const int gridRow = 4 + row;
        grid->addWidget(new vask::PGridLayoutLabel(CaptionText(quantities[row].captionKey), this), gridRow, 0,
                        Qt::AlignRight);
        // The start box must be created before the end box: AddValueBox appends to valueBoxes, so
        // quantity n has its start at 2n and its end at 2n + 1. The scale, quantity 2, is found at
        // 4 and 5.
        grid->addWidget(AddValueBox(quantities[row].start, quantities[row].range), gridRow, 1);
        grid->addWidget(new QLabel(QStringLiteral("-"), this), gridRow, 2, Qt::AlignCenter);
        grid->addWidget(AddValueBox(quantities[row].end, quantities[row].range), gridRow, 3);
    }
    // Wide enough for either end of the widest range, such as "-50000.0", and one width for all so
    // the start and end columns line up.
    int valueWidth = ValueBoxWidth;
    for (const vask::PDoubleSliderSpin* box : qAsConst(valueBoxes))
        valueWidth = std::max(valueWidth, vask::WidthForValues(box));
    for (vask::PDoubleSliderSpin* box : qAsConst(valueBoxes))
        box->setFixedWidth(valueWidth);

    column->addSpacing(GapAboveNote);
    auto* note = new QLabel(QStringLiteral("<p style='line-height:150%; font-size:14px; white-space:pre;; "
                                           "color:#FF0000'>") +
                                vask::Tr(QStringLiteral("CameraWorkDesc")) + QStringLiteral("</p>"),
                            this);
    note->setTextFormat(Qt::RichText);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(note);
    // OK goes through the dialog's own slot so that the kind text is checked first; Cancel rejects
    // directly.
    vask::AddOkCancelButtons(this, column, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

vask::PDoubleSliderSpin* CameraWorkDialog::AddValueBox(double value, double range) {
    auto* box = new vask::PDoubleSliderSpin(value, -range, range, 1.0, this);
    box->setDecimals(1);
    // Set once more after the number of decimals is fixed, so the value is taken at the precision
    // the box now has.
    box->setValue(value);
    vask::DisableInputMethod(box);
    valueBoxes.append(box);
    return box;
}

int CameraWorkDialog::SelectedCode() const {
    // An unknown text gives -1, which is raised to 0 and can't be told from the real code 0 here.
    return std::max(0, CodeOfKindLabel(kindBox->currentText(), withDescription));
}

CameraWorkInfo CameraWorkDialog::Info() const {
    CameraWorkInfo info;
    info.code = SelectedCode();
    // Lists the fields in the order of valueBoxes: start then end, quantity by quantity as in the
    // constructor's table. A change to one order needs the same change to the other, or values end
    // up in the wrong fields.
    double* const values[2 * CameraWorkValueCount] = {
        &info.startPosX,    &info.endPosX,    &info.startPosY,     &info.endPosY,
        &info.startScale,   &info.endScale,   &info.startRotation, &info.endRotation,
        &info.startAnchorX, &info.endAnchorX, &info.startAnchorY,  &info.endAnchorY,
    };
    for (int i = 0; i < 2 * CameraWorkValueCount; ++i)
        *values[i] = valueBoxes.at(i)->value();
    return info;
}

int CameraWorkDialog::Komas() const {
    return komasBox->value();
}

int CameraWorkDialog::RepeatCount() const {
    return repeatBox->value();
}

void CameraWorkDialog::OnKomasNumChanged(int value) {
    durationLabel->setText(vask::FormatSecondsAndKomas(value));
}

void CameraWorkDialog::OnOkButtonClicked() {
    // Uses the lookup itself and not SelectedCode(), which would turn an unknown text into the
    // valid code 0.
    if (CodeOfKindLabel(kindBox->currentText(), withDescription) < 0)
        reject();
    else
        accept();
}

void CameraWorkDialog::Initialize() {
    kindBox->setFocus(Qt::OtherFocusReason);
}

} // namespace application
