/*
 * Builds the memo palette and turns what the user does in it into signals. Choices in the tool box
 * and the colour combo pass through small slots that only emit, while undo and redo are handed to
 * the command manager. The constructor builds the widgets, Initialize loads the stored pen and
 * colour once the signals have listeners, and the destructor writes them back under the same keys,
 * which is how one edit hands its settings to the next.
 */
#include "memo_tool_dialog.h"

#include "core/commands/pcommand_widget_manager.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "memo_arrow_icon.h"
#include "model/lumo_constants.h"
#include "paint_tool_box.h"
#include "paint_tool_ids.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace application {

namespace {

// The background colours as the combo box offers them: faint enough to see the grid through.
constexpr int ChoiceAlpha = 32;
constexpr int ComboWidth = 60;

// Keeps the order of MemoBackgroundColors, so a combo index is also an index into that table; the
// colour signal and the stored preference both carry this number.
QList<QColor> BackgroundChoices() {
    QList<QColor> colours;
    for (QColor colour : vask::MemoBackgroundColors) {
        colour.setAlpha(ChoiceAlpha);
        colours.append(colour);
    }
    return colours;
}

} // namespace

// The other two constructors end here. Outside time-table mode colorCombo and colorLabel stay
// null, so methods that use them have to test for it.
MemoToolDialog::MemoToolDialog(int mode, int colorIndex, QWidget* parent)
    : PModelessDialogBase(parent)
    , mode(mode) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // In time-table mode the palette offers the area-size tool, with which a memo is moved and resized.
    const bool timeTable = mode == TimeTableMemoMode;
    toolBox = new PaintToolBox(timeTable ? PaintToolBox::VariantWithAreaSize : 0,
                               PaintToolKeys(vask::PPrefInfo::Instance(), timeTable), parent, this);
    layout->addWidget(toolBox);
    connect(toolBox, &PaintToolBox::SetPenTypeSignal, this, &MemoToolDialog::OnSetPenType);
    connect(toolBox, &PaintToolBox::SetPenColorSignal, this, &MemoToolDialog::OnSetPenColor);
    connect(toolBox, &PaintToolBox::SetPenSizeSignal, this, &MemoToolDialog::OnSetPenSize);
    connect(toolBox, &PaintToolBox::SetFontSizeSignal, this, &MemoToolDialog::OnSetFontSize);

    auto* grid = new QGridLayout;
    if (timeTable) {
        colorCombo = new vask::PColorComboBox(BackgroundChoices(), this);
        colorCombo->setFixedWidth(ComboWidth);
        const int last = int(vask::MemoBackgroundColors.size()) - 1;
        // An index outside the table is pulled to its nearest end: with 8 colours, 12 becomes 7
        // and -1 becomes 0. It is set before the connect below, so building the palette sends no
        // colour signal.
        colorCombo->setCurrentIndex(std::clamp(colorIndex, 0, last));
        connect(colorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MemoToolDialog::OnColorTypeCurrentIndexChanged);
        colorLabel = new QLabel(this);
        colorLabel->setFixedHeight(colorLabel->sizeHint().height());
        colorLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(colorCombo, 0, 0);
        grid->addWidget(colorLabel, 0, 1);
    }
    layout->addLayout(grid);

    layout->addSpacing(20);
    auto* undoRow = new QHBoxLayout;
    undoButton = new QPushButton(this);
    redoButton = new QPushButton(this);
    for (QPushButton* button : {undoButton, redoButton}) {
        button->setStyleSheet(QStringLiteral("QPushButton{border-style:none; padding:0px;}"
                                             "QPushButton:checked{border-width:3px;}"));
        // In a QDialog, Enter can press an auto-default button; here that would trigger undo or
        // redo.
        button->setAutoDefault(false);
        undoRow->addWidget(button);
    }
    undoRow->addStretch();
    // The application's undo and redo act inside the edited memo while one is edited.
    vask::PCommandWidgetManager::Instance().AddIconButton(undoButton, CommandLevelMain, ShortcutMenuUndo,
                                                          MemoArrowPixmap(this, true));
    vask::PCommandWidgetManager::Instance().AddIconButton(redoButton, CommandLevelMain, ShortcutMenuRedo,
                                                          MemoArrowPixmap(this, false));
    layout->addLayout(undoRow);

    layout->addSpacing(20);
    resetButton = new QPushButton(this);
    finishButton = new QPushButton(this);
    for (QPushButton* button : {resetButton, finishButton}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    connect(resetButton, &QPushButton::clicked, this, &MemoToolDialog::OnResetBtnClicked);
    connect(finishButton, &QPushButton::clicked, this, &MemoToolDialog::OnFinishBtnClicked);
    // Has to come after the widgets are built, because it sets texts on the tool box and the lower
    // buttons without testing for null.
    Retranslate();
}

MemoToolDialog::MemoToolDialog(int colorIndex, QWidget* parent)
    : MemoToolDialog(TimeTableMemoMode, colorIndex, parent) {}

// The 0 has no effect: no colour combo is built in this mode, so the index is not read.
MemoToolDialog::MemoToolDialog(QWidget* parent)
    : MemoToolDialog(HeaderMemoMode, 0, parent) {}

// The child widgets can still be read here, since Qt deletes children in the QObject destructor,
// which runs after this body. The values are stored on destruction, not by the finish slot itself.
MemoToolDialog::~MemoToolDialog() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetValue(AppMemoPenColor, toolBox->PenColor());
    prefs.SetValue(AppMemoPenOpacity, toolBox->Opacity());
    prefs.SetValue(AppMemoPenSize, toolBox->PenSizeSpin()->value());
    prefs.SetValue(AppMemoFontSize, toolBox->FontSizeSpin()->value());
    if (colorCombo != nullptr)
        prefs.SetValue(AppMemoBackGroundColorIdx, colorCombo->currentIndex());
}

void MemoToolDialog::Retranslate() {
    setWindowTitle(vask::Tr("TimetableMemo"));
    toolBox->RetranslateTexts();
    if (colorLabel != nullptr) {
        colorLabel->setText(vask::Tr("PaintBackgroundColor"));
        // Measured with its text: an empty label is lower than a line of Japanese.
        colorLabel->setFixedHeight(colorLabel->sizeHint().height());
    }
    resetButton->setText(vask::Tr("PaintReset"));
    finishButton->setText(vask::Tr("PaintFinish"));
}

// The pen values go to the tool box in the order size, opacity, font size, colour; the first three
// are plain numbers, so swapping them would still compile.
void MemoToolDialog::Initialize() {
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    toolBox->SetToolValues(prefs.IntValue(AppMemoPenSize), prefs.IntValue(AppMemoPenOpacity),
                           prefs.IntValue(AppMemoFontSize), prefs.ColorValue(AppMemoPenColor));
    if (colorCombo != nullptr) {
        // A number outside the list leaves the constructor's colour in place. Qt signals only a
        // real change: with 2 selected, a saved 5 is sent on as 5, while a saved 2 sends nothing.
        const int saved = prefs.IntValue(AppMemoBackGroundColorIdx);
        // A change is signalled like the user's choice: the memo takes the saved colour.
        if (saved >= 0 && saved < colorCombo->count())
            colorCombo->setCurrentIndex(saved);
    }
}

void MemoToolDialog::OnSetPenType(application::PaintCore::PaintPenType type) {
    emit SetTimeTableMemoPenTypeSignal(type);
}

void MemoToolDialog::OnSetPenColor(const QColor& color) {
    emit SetTimeTableMemoPenColorSignal(color);
}

void MemoToolDialog::OnSetPenSize(int size) {
    emit SetTimeTableMemoPenSizeSignal(size);
}

void MemoToolDialog::OnSetFontSize(int size) {
    emit SetTimeTableMemoFontSizeSignal(size);
}

void MemoToolDialog::OnColorTypeCurrentIndexChanged(int index) {
    emit SetTimeTableMemoColorTypeSignal(index);
}

void MemoToolDialog::OnResetBtnClicked() {
    emit ResetTimeTableMemoSignal();
}

// Emits none of the palette's own signals; the edit ends through the closing of the window.
void MemoToolDialog::OnFinishBtnClicked() {
    close();
}

} // namespace application
