/*
 * Turns the palette's radio buttons, colour button, spin boxes and shortcut keys into four
 * signals: tool, colour, pen size and font size. A shortcut goes through its slot and CheckTool to
 * the radio button, whose toggled signal then names the tool, so keys and clicks share one path.
 * The pen colour is kept in penColor and the opacity only in its spin box; ColorWithOpacity joins
 * them when a colour is sent. The slot table, the caption table and the button ids are all indexed
 * by tool type, so they must keep the same order.
 */
#include "paint_tool_box.h"

#include "core/base/pcolor_utils.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "paint_tool_ids.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace application {

namespace {

// Leaves out the area-size tool, which works as a plain count because that tool is the last entry
// of the tables.
constexpr int ElevenTools = 11;
constexpr int ColorButtonHeight = 20;
constexpr int SpinWidth = 60;

using ActivateSlot = void (PaintToolBox::*)();

// The slot of each tool, in tool order.
// clang-format off
const ActivateSlot ToolSlots[PaintCore::PenTypeCount] = {
    &PaintToolBox::OnPenTypePenActivated,
    &PaintToolBox::OnPenTypeEraserSActivated,
    &PaintToolBox::OnPenTypeEraserMActivated,
    &PaintToolBox::OnPenTypeEraserLActivated,
    &PaintToolBox::OnPenTypeLineActivated,
    &PaintToolBox::OnPenTypeBucketActivated,
    &PaintToolBox::OnPenTypeSelectionRectActivated,
    &PaintToolBox::OnPenTypeRotationActivated,
    &PaintToolBox::OnPenTypeTextActivated,
    &PaintToolBox::OnPenTypeStampCircleActivated,
    &PaintToolBox::OnPenTypeStampTriangleActivated,
    &PaintToolBox::OnPenTypeAreaSizeActivated,
};
// clang-format on

QString Text(const char* key) {
    return vask::Tr(QString::fromLatin1(key));
}

// The height is fixed from the first text; a later setText changes the caption but not this
// height.
QLabel* CaptionLabel(const char* key, QWidget* parent) {
    auto* label = new QLabel(Text(key), parent);
    label->setFixedHeight(label->sizeHint().height());
    return label;
}

// Qt sizes a caption by its glyphs, which for some scripts are lower than a line of the font: the
// palette grows rather than cut the captions.
void KeepWholeLine(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QFontMetrics metrics = button->fontMetrics();
    const QSize line(metrics.horizontalAdvance(button->text()), metrics.height());
    // The style adds its room for the indicator and margins around a content as high as a full
    // font line, so the result compares directly with the button's own size hint.
    const QSize whole = button->style()->sizeFromContents(QStyle::CT_RadioButton, &option, line, button);
    button->setMinimumHeight(qMax(button->sizeHint().height(), whole.height()));
}

} // namespace

PaintToolBox::PaintToolBox(int variant, const QVector<int>& toolKeys, QWidget* shortcutOwner, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setStyleSheet(QStringLiteral("border: 1px solid gray"));
    layout->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);

    toolGroup = new QButtonGroup(this);
    toolGroup->setExclusive(true);
    const int toolCount = variant == VariantWithAreaSize ? PaintCore::PenTypeCount : ElevenTools;
    for (int type = 0; type < toolCount; ++type) {
        auto* button = new QRadioButton(Text(PaintToolTable[type].captionKey), frame);
        // The frame's style sheet has no selector and so reaches its children too; without this
        // each button would get a gray border.
        button->setStyleSheet(QStringLiteral("border: none"));
        KeepWholeLine(button);
        connect(button, &QRadioButton::toggled, this, &PaintToolBox::OnPenTypeRadioToggled);
        // The id is the tool type: CheckTool finds the button by it and OnPenTypeRadioToggled
        // reads it back.
        toolGroup->addButton(button, type);
        frameLayout->addWidget(button);
    }

    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    grid->setColumnStretch(0, 0);
    colorButton = new QPushButton(this);
    colorButton->setFixedHeight(ColorButtonHeight);
    connect(colorButton, &QPushButton::clicked, this, &PaintToolBox::OnPenColorButtonClicked);
    grid->addWidget(colorButton, 0, 0);
    colorLabel = CaptionLabel("PaintPenColor", this);
    grid->addWidget(colorLabel, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // Appends below the last used row: with the colour button in row 0, rowCount gives 1 for the
    // first spin box, then 2 and 3.
    const auto addSpinRow = [&](vask::PSliderSpin* spin, QLabel* label) {
        spin->setSingleStep(1);
        spin->setFixedWidth(SpinWidth);
        const int row = grid->rowCount();
        grid->addWidget(spin, row, 0, Qt::AlignCenter);
        grid->addWidget(label, row, 1);
    };
    opacitySpin = new vask::PSliderSpin(100, 0, 100, 1, this);
    opacityLabel = CaptionLabel("PaintOpacity", this);
    addSpinRow(opacitySpin, opacityLabel);
    connect(opacitySpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaintToolBox::OnPenAlphaSpinChanged);
    penSizeSpin = new vask::PSliderSpin(1, 1, 100, 1, this);
    penSizeLabel = CaptionLabel("PaintPenSize", this);
    addSpinRow(penSizeSpin, penSizeLabel);
    connect(penSizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaintToolBox::OnPenSizeSpinChanged);
    fontSizeSpin = new vask::PSliderSpin(15, 8, 64, 1, this);
    fontSizeLabel = CaptionLabel("PaintFontSize", this);
    addSpinRow(fontSizeSpin, fontSizeLabel);
    connect(fontSizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaintToolBox::OnFontSizeSpinChanged);
    // The palette follows its layout's size hint, so it resizes itself when translated captions
    // need more or less room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (shortcutOwner != nullptr)
        InstallShortcuts(ownerShortcuts, shortcutOwner, toolKeys);
    // If both are the same widget, a second set would give its window two shortcuts per key, which
    // Qt treats as ambiguous and does not report through activated.
    if (parent != nullptr && parent != shortcutOwner)
        InstallShortcuts(parentShortcuts, parent, toolKeys);
}

// The shortcuts are children of other widgets and would outlive the palette. A QPointer is null
// once such a widget has deleted its shortcut, and deleting null does nothing.
PaintToolBox::~PaintToolBox() {
    for (const QPointer<QShortcut>& shortcut : ownerShortcuts)
        delete shortcut.data();
    for (const QPointer<QShortcut>& shortcut : parentShortcuts)
        delete shortcut.data();
}

// Replaces the shortcuts held in the given list; the index of a key in toolKeys is its tool type.
void PaintToolBox::InstallShortcuts(QVector<QPointer<QShortcut>>& shortcuts, QWidget* widget,
                                    const QVector<int>& toolKeys) {
    for (const QPointer<QShortcut>& shortcut : shortcuts)
        delete shortcut.data();
    shortcuts.clear();
    for (int i = 0; i < toolKeys.size(); ++i) {
        // A key code of 0 gives an empty sequence that no key press matches, but its entry keeps
        // the list in step with the tool types.
        auto* shortcut = new QShortcut(QKeySequence(toolKeys.at(i)), widget, nullptr, nullptr, Qt::WindowShortcut);
        shortcuts.append(shortcut);
        // Keeps a longer key list from reading past the end of ToolSlots.
        if (i < PaintCore::PenTypeCount)
            connect(shortcut, &QShortcut::activated, this, ToolSlots[i]);
    }
}

// A call made while a stroke is held is dropped, not queued. Otherwise the checked button sends
// the tool through its toggled signal.
void PaintToolBox::CheckTool(int type) {
    // Another tool would drop the stroke the user still holds; the key waits for the release.
    if (PaintCore::AnyStrokeHeld())
        return;
    // There is no button for the area-size type in the smaller palette, so its key has no effect.
    // Checking the button that is already checked emits nothing.
    if (QAbstractButton* button = toolGroup->button(type))
        button->setChecked(true);
}

void PaintToolBox::OnPenTypePenActivated() {
    CheckTool(PaintCore::PenTypePen);
}

void PaintToolBox::OnPenTypeEraserSActivated() {
    CheckTool(PaintCore::PenTypeEraserS);
}

void PaintToolBox::OnPenTypeEraserMActivated() {
    CheckTool(PaintCore::PenTypeEraserM);
}

void PaintToolBox::OnPenTypeEraserLActivated() {
    CheckTool(PaintCore::PenTypeEraserL);
}

void PaintToolBox::OnPenTypeLineActivated() {
    CheckTool(PaintCore::PenTypeLine);
}

void PaintToolBox::OnPenTypeBucketActivated() {
    CheckTool(PaintCore::PenTypeBucket);
}

void PaintToolBox::OnPenTypeSelectionRectActivated() {
    CheckTool(PaintCore::PenTypeSelectionRect);
}

void PaintToolBox::OnPenTypeRotationActivated() {
    CheckTool(PaintCore::PenTypeRotation);
}

void PaintToolBox::OnPenTypeTextActivated() {
    CheckTool(PaintCore::PenTypeText);
}

void PaintToolBox::OnPenTypeStampCircleActivated() {
    CheckTool(PaintCore::PenTypeStampCircle);
}

void PaintToolBox::OnPenTypeStampTriangleActivated() {
    CheckTool(PaintCore::PenTypeStampTriangle);
}

void PaintToolBox::OnPenTypeAreaSizeActivated() {
    CheckTool(PaintCore::PenTypeAreaSize);
}

// Sent for the button that is unchecked as well, first: the last signal names the chosen tool.
void PaintToolBox::OnPenTypeRadioToggled() {
    // sender() is null when the slot is called directly instead of by a signal.
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (button == nullptr)
        return;
    const int type = toolGroup->id(button);
    if (type >= 0)
        emit SetPenTypeSignal(PaintCore::PaintPenType(type));
}

void PaintToolBox::OnPenColorButtonClicked() {
    QColorDialog dialog(penColor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the sent copy gets the opacity as its alpha; penColor stays as chosen.
    penColor = dialog.currentColor();
    ShowColor(penColor);
    emit SetPenColorSignal(ColorWithOpacity(penColor));
}

void PaintToolBox::OnPenSizeSpinChanged(int value) {
    emit SetPenSizeSignal(value);
}

// Opacity has no signal of its own: it travels as the alpha of the colour. The argument is not
// needed because ColorWithOpacity reads the spin box, which already holds the new value.
void PaintToolBox::OnPenAlphaSpinChanged(int /*value*/) {
    ShowColor(penColor);
    emit SetPenColorSignal(ColorWithOpacity(penColor));
}

void PaintToolBox::OnFontSizeSpinChanged(int value) {
    emit SetFontSizeSignal(value);
}

// Each spin box is set with its signals blocked and its value is then sent by hand, so the value
// goes out once even when the box already showed it and setValue would emit nothing.
void PaintToolBox::SetToolValues(int penSize, int opacity, int fontSize, const QColor& color) {
    // Sends the pen type only if the pen was not checked yet and no stroke is held; the other
    // values are sent in either case.
    CheckTool(PaintCore::PenTypePen);
    penSizeSpin->blockSignals(true);
    penSizeSpin->setValue(penSize);
    penSizeSpin->blockSignals(false);
    emit SetPenSizeSignal(penSize);
    opacitySpin->blockSignals(true);
    opacitySpin->setValue(opacity);
    opacitySpin->blockSignals(false);
    // Still sends the previous pen colour with the new opacity. The colour signal at the end
    // carries both new values, so it must stay last.
    OnPenAlphaSpinChanged(opacitySpin->value());
    fontSizeSpin->blockSignals(true);
    fontSizeSpin->setValue(fontSize);
    fontSizeSpin->blockSignals(false);
    emit SetFontSizeSignal(fontSize);
    penColor = color;
    ShowColor(penColor);
    emit SetPenColorSignal(ColorWithOpacity(penColor));
}

void PaintToolBox::RetranslateTexts() {
    for (int type = 0; type < PaintCore::PenTypeCount; ++type) {
        if (QAbstractButton* button = toolGroup->button(type)) {
            button->setText(Text(PaintToolTable[type].captionKey));
            // The minimum height was worked out for the old caption and has to be renewed after
            // the text changes.
            KeepWholeLine(button);
        }
    }
    colorLabel->setText(Text("PaintPenColor"));
    opacityLabel->setText(Text("PaintOpacity"));
    penSizeLabel->setText(Text("PaintPenSize"));
    fontSizeLabel->setText(Text("PaintFontSize"));
}

int PaintToolBox::Opacity() const {
    return opacitySpin->value();
}

// Single precision, so 100 % gives 255 and 50 % gives 127.
QColor PaintToolBox::ColorWithOpacity(const QColor& color) const {
    // The alpha of the given colour is replaced, not scaled, and the product is cut to a whole
    // number: 1 % gives 2.
    QColor sent = color;
    sent.setAlpha(int(float(opacitySpin->value()) * 2.55f));
    return sent;
}

// Callers pass penColor without the opacity, so the button's colour does not follow the opacity
// spin box.
void PaintToolBox::ShowColor(const QColor& color) {
    colorButton->setStyleSheet(QStringLiteral("height: ") + QString::number(penSizeSpin->height()) +
                               QStringLiteral("px; padding: 0px; border-radius: 3px; border-style: none; "
                                              "background-color: ") +
                               vask::ColorToRgbaString(color));
}

} // namespace application
