/*
 * Builds an on-screen key pad and turns its clicks into key presses or commands for the time table
 * grid. Each button carries its key as a property; the click slots read it from the sender, work
 * out the text and pass both to SendKey, which calls the grid directly. The widgets live in one
 * content widget inside a graphics view, so the pad scales as a picture. The window size is
 * derived from the unscaled content size, the scale and whether the letter panel is open, and must
 * be applied again after a change to one of them.
 */
#include "ten_key_dialog.h"

#include "core/text/text_catalogue.h"
#include "core/widgets/ppush_button.h"
#include "settings/ten_key_defaults.h"
#include "time_table_view.h"

#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace application {

namespace {

// Name of the dynamic property in which MakeButton stores a button's key and from which the click
// slots read it.
constexpr char KeyProperty[] = "key";
constexpr QSize SmallButtonSize(35, 25);
constexpr int MinScalePercent = 50;
constexpr int MaxScalePercent = 100;
// The 26 letters, five signs and the case switch make 32 cells, which fill four rows of eight.
constexpr int LettersPerRow = 8;
constexpr int LetterCount = 26;

// What each of the 28 large buttons does: a key it sends, or (Qt::Key_unknown) the command slot
// it calls.
struct PadButton {
    // Stored on the button in either case; a null slot stands for OnSpecifiedClicked, which sends
    // this key.
    int key;
    const char* slot;
};

// clang-format off
const PadButton PadButtons[TenKeyButtonCount] = {
    {Qt::Key_0,         nullptr},
    {Qt::Key_1,         nullptr},
    {Qt::Key_2,         nullptr},
    {Qt::Key_3,         nullptr},
    {Qt::Key_4,         nullptr},
    {Qt::Key_5,         nullptr},
    {Qt::Key_6,         nullptr},
    {Qt::Key_7,         nullptr},
    {Qt::Key_8,         nullptr},
    {Qt::Key_9,         nullptr},
    {Qt::Key_Enter,     nullptr},
    {Qt::Key_Backspace, nullptr},
    {Qt::Key_Delete,    nullptr},
    {Qt::Key_Up,        nullptr},
    {Qt::Key_Down,      nullptr},
    {Qt::Key_Left,      nullptr},
    {Qt::Key_Right,     nullptr},
    {Qt::Key_F1,        nullptr},      // tick 1
    {Qt::Key_F2,        nullptr},      // tick 2
    {Qt::Key_F3,        nullptr},      // null cell
    {Qt::Key_unknown,   SLOT(OnCopyClicked())},
    {Qt::Key_unknown,   SLOT(OnCutClicked())},
    {Qt::Key_unknown,   SLOT(OnPasteClicked())},
    {Qt::Key_unknown,   SLOT(OnMenuClicked())},
    {Qt::Key_F4,        nullptr},      // increment
    {Qt::Key_F5,        nullptr},      // decrement
    {Qt::Key_F6,        nullptr},      // previous entered frame
    {Qt::Key_F7,        nullptr},      // next entered frame
};
// clang-format on

// The order the buttons join the grid.
const int CreationOrder[TenKeyButtonCount] = {17, 18, 19, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  23,
                                              11, 12, 10, 24, 25, 26, 27, 20, 21, 22, 13, 14, 15, 16};

// These characters also serve as key codes, since Qt numbers its printable ASCII keys by
// character.
const char SignCharacters[] = {'_', '#', '!', '?', '='};

} // namespace

// The order of the steps matters: the content is filled before it goes into the scene, its full
// size is taken with the letter panel open, and only then is the scale set, because ApplyFixedSize
// computes from that size.
TenKeyDialog::TenKeyDialog(QObject* target, QWidget* parent)
    : PModelessDialogBase(parent)
    , target(target) {
    // The grid keeps the keyboard focus: losing it would finish a value half typed on the pad.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Made without a parent because a graphics scene embeds only top-level widgets; the proxy then
    // owns it.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);

    keyPanel = new QWidget(content);
    keyButtons.resize(TenKeyButtonCount);
    for (const int index : CreationOrder) {
        const PadButton& pad = PadButtons[index];
        // Stored by button index, not by creation order: index 17 is made first but stays at place
        // 17, where the captions and positions look for it.
        keyButtons[index] = MakeButton(keyPanel, true, pad.key, pad.slot ? pad.slot : SLOT(OnSpecifiedClicked()));
    }
    LayOutKeyButtons();
    contentLayout->addWidget(keyPanel);

    auto* scaleRow = new QHBoxLayout;
    scaleSlider = new QSlider(Qt::Horizontal, content);
    scaleSlider->setRange(MinScalePercent, MaxScalePercent);
    scaleSlider->setTickInterval(2);
    scaleSlider->setTickPosition(QSlider::NoTicks);
    scaleSlider->setFocusPolicy(Qt::NoFocus);
    connect(scaleSlider, SIGNAL(valueChanged(int)), this, SLOT(OnScaleChanged(int)));
    scaleRow->addWidget(scaleSlider);
    scaleRow->addStretch();
    alphabetToggle = new vask::PPushButton(0, 0, 0, 0, false, content);
    alphabetToggle->setFocusPolicy(Qt::NoFocus);
    alphabetToggle->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    connect(alphabetToggle, SIGNAL(clicked()), this, SLOT(OnOpenAlphabetClicked()));
    scaleRow->addWidget(alphabetToggle);
    contentLayout->addLayout(scaleRow);

    letterPanel = new QWidget(content);
    auto* letterGrid = new QGridLayout(letterPanel);
    letterGrid->setContentsMargins(10, 10, 10, 10);
    letterGrid->setSpacing(5);
    letterGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    int cell = 0;
    // Fills the panel row by row: cell 10 lands in row 1, column 2.
    const auto place = [&](QPushButton* button) {
        letterGrid->addWidget(button, cell / LettersPerRow, cell % LettersPerRow);
        ++cell;
    };
    for (int i = 0; i < LetterCount; ++i) {
        // The key stays the upper-case code whatever the case shown; OnAlphabetClicked settles the
        // case of the text.
        vask::PPushButton* button = MakeButton(letterPanel, false, Qt::Key_A + i, SLOT(OnAlphabetClicked()));
        letterButtons.append(button);
        place(button);
    }
    for (const char sign : SignCharacters) {
        vask::PPushButton* button = MakeButton(letterPanel, false, sign, SLOT(OnSpecifiedClicked()));
        button->setText(QString(QLatin1Char(sign)));
        signButtons.append(button);
        place(button);
    }
    switchButton = MakeButton(letterPanel, false, Qt::Key_unknown, SLOT(OnSwitchUpeerAndLowerClicked()));
    place(switchButton);
    contentLayout->addWidget(letterPanel);
    contentLayout->addStretch();
    content->adjustSize();

    auto* scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(QColor(0, 255, 0));
    contentProxy = scene->addWidget(content);
    contentProxy->setPos(0, 0);
    view = new QGraphicsView(scene, this);
    view->setRenderHint(QPainter::SmoothPixmapTransform);
    view->setInteractive(true);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    Retranslate();
    // Also gives the letter buttons their first captions, so it has to follow their creation and
    // that of the switch.
    SetUpperCase(false);
    // The view adds nothing around the content; its own size hint would be bound by the screen.
    naturalSize = content->size();
    // The slider stands at its minimum, so this change arrives.
    scaleSlider->setValue(MaxScalePercent);
    // The panels are not laid out before the pad is shown: their hints are the heights they take.
    letterPanelHeight = letterPanel->sizeHint().height();
    // Pinned so that folding the letter panel does not change the height of the key panel. This
    // comes after the size has been measured, and ReloadButtonPositions has to undo it before
    // measuring again.
    keyPanel->setFixedHeight(keyPanel->sizeHint().height());
}

void TenKeyDialog::ReloadButtonPositions() {
    QWidget* content = contentProxy->widget();
    // Measured as at construction: letter panel open, key panel free to take its new height.
    const int letterPanelLimit = letterPanel->maximumHeight();
    // A folded panel has a limit of 0 and would be missing from the measured size, while
    // ApplyFixedSize expects a size that includes it.
    letterPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    keyPanel->setMinimumHeight(0);
    keyPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    LayOutKeyButtons();
    content->adjustSize();
    naturalSize = content->size();
    keyPanel->setFixedHeight(keyPanel->sizeHint().height());
    // Brings back the folded or open state before ApplyFixedSize asks IsAlphabetOpen for it.
    letterPanel->setMaximumHeight(letterPanelLimit);
    ApplyFixedSize();
    // The buttons stand on their new cells before the next paint, not only once the posted
    // layout request arrives.
    content->layout()->activate();
    keyPanel->layout()->activate();
}

QString TenKeyDialog::KeyText(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QString(QChar(0x7f));
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    default:
        break;
    }
    // In this range Qt's key codes equal the ASCII codes, so the code is the character; letters
    // therefore come out in upper case. Arrows and function keys have far larger codes and get an
    // empty text, as does key 0.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key));
    return QString();
}

void TenKeyDialog::Retranslate() {
    setWindowTitle(vask::Tr(QStringLiteral("TenKey")));
    // The captions (arrows, symbols) differ between the languages.
    const QStringList texts = TenKeyButtonTexts();
    for (int index = 0; index < keyButtons.size(); ++index)
        keyButtons.at(index)->setText(vask::Tr(texts.at(index)));
}

void TenKeyDialog::SetEnabled(bool enabled) {
    setEnabled(enabled);
}

void TenKeyDialog::SetUpperCase(bool upper) {
    upperCase = upper;
    // The arrow points to the case a click would bring: up while the letters are lower case.
    switchButton->setIcon(style()->standardIcon(upper ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
    for (int i = 0; i < letterButtons.size(); ++i) {
        // Relies on the buttons being stored in alphabetical order: index 2 gives 'c' or 'C'.
        const QChar letter(QLatin1Char(char((upper ? 'A' : 'a') + i)));
        letterButtons.at(i)->setText(QString(letter));
    }
}

bool TenKeyDialog::IsAlphabetOpen() const {
    // The panel's height limit is itself the record of the state: 0 means folded. Unlike
    // visibility, it also holds before the pad is shown.
    return letterPanel->maximumHeight() != 0;
}

QPushButton* TenKeyDialog::SwitchButton() const {
    return switchButton;
}

QPushButton* TenKeyDialog::AlphabetToggle() const {
    return alphabetToggle;
}

QPoint TenKeyDialog::ViewportPointOf(const QWidget* widget) const {
    // Goes from the widget to the content, then through the proxy, which applies the scale, to the
    // scene and on to the viewport.
    const QPoint inContent = widget->mapTo(contentProxy->widget(), widget->rect().center());
    return view->mapFromScene(contentProxy->mapToScene(QPointF(inContent)));
}

void TenKeyDialog::OnSpecifiedClicked() {
    // There is no sender when the slot is called directly rather than by a click; the key is then
    // 0.
    const int key = sender() ? sender()->property(KeyProperty).toInt() : 0;
    SendKey(key, KeyText(key));
}

void TenKeyDialog::OnEnterClicked() {
    const int key = sender() ? sender()->property(KeyProperty).toInt() : 0;
    // Sends the key with an empty text, where OnSpecifiedClicked would add the one from KeyText.
    SendKey(key, QString());
}

void TenKeyDialog::OnAlphabetClicked() {
    const int key = sender() ? sender()->property(KeyProperty).toInt() : 0;
    const QChar letter(key);
    // As on a keyboard, only the text follows the case: the C button sends Key_C with "c" or "C".
    SendKey(key, QString(upperCase ? letter.toUpper() : letter.toLower()));
}

void TenKeyDialog::OnMenuClicked() {
    // The cast gives null for a target that is no grid or has been destroyed, and the click then
    // does nothing. The cursor is in screen coordinates, so it is mapped to the grid's viewport.
    if (auto* grid = qobject_cast<TimeTableView*>(target))
        grid->OnContextMenuRequested(grid->viewport()->mapFromGlobal(QCursor::pos()));
}

void TenKeyDialog::OnCopyClicked() {
    if (auto* grid = qobject_cast<TimeTableView*>(target))
        grid->CopySelection();
}

void TenKeyDialog::OnCutClicked() {
    if (auto* grid = qobject_cast<TimeTableView*>(target))
        grid->CutSelection();
}

void TenKeyDialog::OnPasteClicked() {
    if (auto* grid = qobject_cast<TimeTableView*>(target))
        grid->PasteAtSelection();
}

void TenKeyDialog::OnSwitchUpeerAndLowerClicked() {
    SetUpperCase(!upperCase);
}

void TenKeyDialog::OnOpenAlphabetClicked() {
    if (IsAlphabetOpen()) {
        letterPanel->setMaximumHeight(0);
        alphabetToggle->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    } else {
        // Opens to the height noted at construction, the same amount ApplyFixedSize takes off for
        // a folded panel.
        letterPanel->setMaximumHeight(letterPanelHeight);
        alphabetToggle->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    }
    ApplyFixedSize();
}

void TenKeyDialog::OnScaleChanged(int value) {
    // The slider counts in percent: 75 becomes a scale of 0.75. It must be stored before
    // ApplyFixedSize, which reads it.
    scale = value * 0.01;
    contentProxy->setScale(scale);
    ApplyFixedSize();
}

// A fresh grid each time: a grid layout never gives up the rows and columns it once had.
void TenKeyDialog::LayOutKeyButtons() {
    // The old layout has to go first, as a widget takes only one. The buttons survive it because
    // they are children of the panel, not of the layout. On the first call there is no layout, and
    // deleting null does nothing.
    delete keyPanel->layout();
    auto* keyGrid = new QGridLayout(keyPanel);
    keyGrid->setContentsMargins(TenKeyGridMargin, TenKeyGridMargin, TenKeyGridMargin, TenKeyGridMargin);
    keyGrid->setSpacing(TenKeyGridSpacing);
    keyGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const QVector<QPoint> positions = TenKeyButtonPositions();
    for (const int index : CreationOrder) {
        const QPoint& cell = positions.at(index);
        // A stored position holds the column in x and the row in y, while addWidget wants the row
        // first: (3, 1) goes to row 1, column 3.
        keyGrid->addWidget(keyButtons.at(index), cell.y(), cell.x(), Qt::AlignCenter);
    }
    keyPanel->updateGeometry();
}

// slot must be a string made with SLOT(), as the connection is by name. The button refuses focus
// so that a click leaves it where it was.
vask::PPushButton* TenKeyDialog::MakeButton(QWidget* parent, bool large, int key, const char* slot) {
    auto* button = new vask::PPushButton(0, 0, 0, 0, false, parent);
    QFont font = button->font();
    font.setBold(true);
    font.setPixelSize(TenKeyButtonFontPixels);
    button->setFont(font);
    button->setProperty(KeyProperty, key);
    button->setFixedSize(large ? TenKeyLargeButtonSize : SmallButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

void TenKeyDialog::SendKey(int key, const QString& text) {
    auto* grid = qobject_cast<TimeTableView*>(target);
    if (!grid)
        return;
    // Lives on the stack and is handled within the call below, so it is gone once SendKey returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    grid->RouteKeyPress(&press);
}

// Sizes follow from the natural size rather than from the last one, so no rounding piles up.
void TenKeyDialog::ApplyFixedSize() {
    // The natural height includes the letter panel, so a folded one is taken off before scaling. A
    // natural size of 600 by 500 with a folded panel of 180 at scale 0.5 gives 300 by 160;
    // fractions are cut off.
    const int height = naturalSize.height() - (IsAlphabetOpen() ? 0 : letterPanelHeight);
    const QSize size(int(naturalSize.width() * scale), int(height * scale));
    // The view too: a tool window's layout may fix the window at its content's hint.
    view->setFixedSize(size);
    // The scene shows from the content's top left whatever the scale; a grown scene would scroll.
    view->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    setFixedSize(size);
}

} // namespace application
