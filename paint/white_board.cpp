/*
 * Builds the window around the white board canvas and turns its controls into calls on that canvas
 * and edits of the current document. The board itself lives in the document; the canvas and the
 * two size spins show the size of its first layer, so a layer has to exist before the canvas is
 * made. Tool signals are forwarded to the canvas, whose drawn signal comes back here and is
 * committed. Size, reset and delete change the board and commit for themselves. When another time
 * table becomes current, Refresh must run so that board, spins and tool state match it again.
 */
#include "white_board.h"

#include "core/base/pmessage_box.h"
#include "core/commands/pshortcut_manager.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "memo_arrow_icon.h"
#include "model/lumo_document.h"
#include "paint_tool_box.h"
#include "paint_tool_ids.h"
#include "settings/command_ids.h"
#include "white_board_memo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int SpinWidth = 60;
// The tool column and the window frame around the board.
constexpr int ExtraWidth = 172;
constexpr int ExtraHeight = 26;

int ShortcutKeyCode(const QString& id) {
    return vask::PPrefInfo::Instance().ShortcutEntry(id).keyCode;
}

// The current time table, null when the sheet has none.
QSharedPointer<vask::PLumoTimeTableInfo> CurrentTable() {
    // A negative index means no table is current, so callers have to test the result for null.
    const vask::LumoDocument* document = CurrentDocument();
    const int index = document->CurrentTimeTableIndex();
    return index >= 0 ? document->TimeTableAt(index) : QSharedPointer<vask::PLumoTimeTableInfo>();
}

QVector<int> BoardToolKeys() {
    // The list is indexed by pen type, so a stamp's key is switched off by zeroing its entry;
    // removing the entry would shift the keys of the types after it.
    QVector<int> keys = PaintToolKeys(vask::PPrefInfo::Instance(), false);
    // The stamps have no key on the board.
    keys[PaintCore::PenTypeStampCircle] = 0;
    keys[PaintCore::PenTypeStampTriangle] = 0;
    return keys;
}

} // namespace

WhiteBoard::WhiteBoard(QWidget* parent)
    : PModelessDialogBase(parent) {
    auto* layout = new QHBoxLayout(this);
    auto* scrollArea = new QScrollArea(this);
    layout->addWidget(scrollArea);

    // Must come before the canvas is made: the canvas takes its size from the board's first layer
    // in its constructor, and the spins below start from the canvas size.
    const bool added = EnsureWhiteBoardLayer();
    canvas = new WhiteBoardMemo(this);
    if (added) {
        // A new board is transparent; creating it is one edit of the time table.
        canvas->ClearCurrentLayer();
        DocumentHolder::CommitEdit();
    }
    canvas->SetEditMode(true);
    shownTable = CurrentTable();
    // The scroll area takes ownership of the canvas, so nothing here deletes it. It does not
    // resize its widget by default, so the canvas keeps the board's size and scrolls when the
    // window is smaller.
    scrollArea->setWidget(canvas);
    connect(canvas, &PaintNormal::DrawnSignal, this, &WhiteBoard::OnDrawn);

    auto* tools = new QVBoxLayout;
    toolBox = new PaintToolBox(0, BoardToolKeys(), this, this);
    connect(toolBox, &PaintToolBox::SetPenTypeSignal, this, &WhiteBoard::OnSetPenType);
    connect(toolBox, &PaintToolBox::SetPenColorSignal, this, &WhiteBoard::OnSetPenColor);
    connect(toolBox, &PaintToolBox::SetPenSizeSignal, this, &WhiteBoard::OnSetPenSize);
    connect(toolBox, &PaintToolBox::SetFontSizeSignal, this, &WhiteBoard::OnSetFontSize);
    tools->addWidget(toolBox);

    auto* sizes = new QGridLayout;
    widthSpin = new vask::PSliderSpin(canvas->width(), MinimumSide, MaximumWidth, SizeStep, this);
    heightSpin = new vask::PSliderSpin(canvas->height(), MinimumSide, MaximumHeight, SizeStep, this);
    widthLabel = new QLabel(this);
    heightLabel = new QLabel(this);
    int row = 0;
    for (auto [spin, label] : {std::pair(widthSpin, widthLabel), std::pair(heightSpin, heightLabel)}) {
        vask::SetFixedWidthForText(spin, SpinWidth);
        label->setFixedHeight(spin->sizeHint().height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        sizes->addWidget(spin, row, 0);
        sizes->addWidget(label, row, 1);
        // Connected only after the spins got their starting values, so building the window
        // triggers no resize. Both spins share the two slots, which read both values themselves.
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &WhiteBoard::OnWhiteBoardSizeValueChanged);
        connect(spin, &QAbstractSpinBox::editingFinished, this, &WhiteBoard::OnWhiteBoardSizeEditingFinished);
        ++row;
    }
    tools->addLayout(sizes);

    tools->addSpacing(20);
    auto* undoRow = new QHBoxLayout;
    undoButton = new QPushButton(QIcon(MemoArrowPixmap(this, true)), QString(), this);
    redoButton = new QPushButton(QIcon(MemoArrowPixmap(this, false)), QString(), this);
    for (QPushButton* button : {undoButton, redoButton}) {
        button->setStyleSheet(QStringLiteral("QPushButton{border-style:none;}"));
        // A push button in a dialog is auto-default from the start, which lets Enter press it;
        // that is turned off here and for the three buttons below.
        button->setAutoDefault(false);
        undoRow->addWidget(button);
    }
    undoRow->addStretch();
    connect(undoButton, &QPushButton::clicked, this, &WhiteBoard::OnUndo);
    connect(redoButton, &QPushButton::clicked, this, &WhiteBoard::OnRedo);
    tools->addLayout(undoRow);

    tools->addSpacing(20);
    resetButton = new QPushButton(this);
    deleteButton = new QPushButton(this);
    finishButton = new QPushButton(this);
    tools->addWidget(resetButton);
    tools->addStretch();
    tools->addWidget(deleteButton);
    tools->addWidget(finishButton);
    for (QPushButton* button : {resetButton, deleteButton, finishButton})
        button->setAutoDefault(false);
    connect(resetButton, &QPushButton::clicked, this, &WhiteBoard::OnResetButtonClicked);
    connect(deleteButton, &QPushButton::clicked, this, &WhiteBoard::OnDeleteButtonClicked);
    connect(finishButton, &QPushButton::clicked, this, &WhiteBoard::OnFinishButtonClicked);
    layout->addLayout(tools);

    undoShortcut = new QShortcut(QKeySequence(ShortcutKeyCode(ShortcutMenuUndo)), this);
    // The redo shortcut is made only once undo is connected, so redoShortcut can stay null and
    // UpdateShortcuts tests it.
    if (connect(undoShortcut, &QShortcut::activated, this, &WhiteBoard::OnUndo)) {
        redoShortcut = new QShortcut(QKeySequence(ShortcutKeyCode(ShortcutMenuRedo)), this);
        connect(redoShortcut, &QShortcut::activated, this, &WhiteBoard::OnRedo);
    }
    // The user's save keys save from the board too: they trigger the main window's commands,
    // which refuse while a memo is drawn on and commit the board's open tool first. The manager
    // gives them the keys as remapped.
    for (const QString& command : {ShortcutMenuSaveProject, ShortcutMenuSaveAsProject})
        vask::PShortcutManager::Instance().AddShortcut(CommandLevelMain, command, this);

    Retranslate();
    // Every opening starts with a thin black pen, whatever was used before.
    toolBox->SetToolValues(1, 100, 15, Qt::black);
    // A new 800 x 450 board gives a window of 972 x 476.
    resize(canvas->width() + ExtraWidth, canvas->height() + ExtraHeight);
}

WhiteBoard::~WhiteBoard() = default;

bool WhiteBoard::EnsureWhiteBoardLayer() {
    vask::LumoDocument* document = CurrentDocument();
    // The check reads through the const accessor; the mutable one is called only when a layer is
    // really added, so a board that has one is left untouched.
    if (!document->WhiteBoardMemo()->layers.isEmpty())
        return false;
    QImage board(NewBoardWidth, NewBoardHeight, vask::PLumoMemoInfo::Layer::Format);
    // QImage leaves the pixels of a new image uninitialised, so they have to be filled before the
    // layer is used.
    board.fill(Qt::transparent);
    document->MutableWhiteBoardMemo()->layers.append({board, true, 100});
    return true;
}

void WhiteBoard::Refresh() {
    const QSharedPointer<vask::PLumoTimeTableInfo> table = CurrentTable();
    // The same table reloaded keeps its board, and with it the tool's open work; another table's
    // board starts with the tool at rest.
    const bool sameTable = !table.isNull() && table == shownTable.toStrongRef();
    shownTable = table;
    if (EnsureWhiteBoardLayer()) {
        canvas->ClearCurrentLayer();
        // The board just made is the table's own edit, not a left-over of the one before.
        DocumentHolder::CommitEdit();
    }
    ShowBoardSize();
    if (sameTable)
        canvas->RestartEdit();
    else
        canvas->SetEditMode(true);
    canvas->update();
    const bool hasTable = CurrentDocument()->TimeTableCount() > 0;
    SetEnabled(hasTable);
    Retranslate();
}

void WhiteBoard::ShowBoardSize() {
    const vask::PLumoMemoInfo* board = CurrentDocument()->WhiteBoardMemo();
    if (board->layers.isEmpty())
        return;
    const QSize size = board->layers.first().Size();
    {
        // Unblocked, setting the width would run the value slot at once and size the canvas to the
        // new width with the old height. With both blocked, the canvas is resized once, below, to
        // the layer's own size.
        const QSignalBlocker blockWidth(widthSpin);
        const QSignalBlocker blockHeight(heightSpin);
        widthSpin->setValue(size.width());
        heightSpin->setValue(size.height());
    }
    canvas->Resize(size.width(), size.height());
}

void WhiteBoard::Retranslate() {
    setWindowTitle(CurrentDocument()->TimeTableCount() > 0 ? CurrentDocument()->TimeTableName() : QString());
    toolBox->RetranslateTexts();
    widthLabel->setText(vask::Tr("Width"));
    heightLabel->setText(vask::Tr("Height"));
    resetButton->setText(vask::Tr("PaintReset"));
    deleteButton->setText(vask::Tr("PaintDelete"));
    finishButton->setText(vask::Tr("PaintFinish"));
}

void WhiteBoard::UpdateShortcuts() {
    undoShortcut->setKey(QKeySequence(ShortcutKeyCode(ShortcutMenuUndo)));
    if (redoShortcut != nullptr)
        redoShortcut->setKey(QKeySequence(ShortcutKeyCode(ShortcutMenuRedo)));
}

void WhiteBoard::SetEnabled(bool enabled) {
    setEnabled(enabled);
}

// A step of the canvas's history ends in its DrawnSignal, which commits it. A held stroke is not
// in the history yet, and the step would drop it: the keys wait for the release.
void WhiteBoard::OnUndo() {
    if (PaintCore::AnyStrokeHeld())
        return;
    // Spins and canvas are read again from the first layer afterwards, so they follow when the
    // step changed its size.
    canvas->Undo();
    ShowBoardSize();
}

void WhiteBoard::OnRedo() {
    if (PaintCore::AnyStrokeHeld())
        return;
    canvas->Redo();
    ShowBoardSize();
}

void WhiteBoard::OnSetPenType(application::PaintCore::PaintPenType type) {
    canvas->SetPenType(type);
}

void WhiteBoard::OnSetPenColor(const QColor& color) {
    canvas->SetPenColor(color);
}

void WhiteBoard::OnSetPenSize(int size) {
    canvas->SetPenSize(size);
}

void WhiteBoard::OnSetFontSize(int size) {
    canvas->SetFontSize(size);
}

void WhiteBoard::OnWhiteBoardSizeValueChanged(int) {
    // Only the canvas widget follows while the value is changing; the layers keep their size and
    // nothing is committed until editing finishes.
    canvas->Resize(widthSpin->value(), heightSpin->value());
}

void WhiteBoard::OnWhiteBoardSizeEditingFinished() {
    const vask::PLumoMemoInfo* board = CurrentDocument()->WhiteBoardMemo();
    // Qt also reports the end of editing when a spin merely loses focus, so an unchanged size must
    // not become an edit. With an 800 x 450 layer and the width set to 808, the canvas is 808 x
    // 450, the sizes differ and the layers are rebuilt; leaving the spin again then finds them
    // equal and returns.
    if (board->layers.isEmpty() || board->layers.first().Size() == canvas->size())
        return;
    canvas->ResizeLayers();
    DocumentHolder::CommitEdit();
}

void WhiteBoard::OnResetButtonClicked() {
    // The layer is wiped but stays in the document, unlike delete, which drops the layers.
    canvas->ClearCurrentLayer();
    canvas->update();
    DocumentHolder::CommitEdit();
}

void WhiteBoard::OnDeleteButtonClicked() {
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Question;
    request.title = vask::Tr("PaintReset");
    request.text = vask::Tr("MsgDeleteWhiteBoard");
    request.buttons = vask::YesButton | vask::NoButtonAnswer;
    // No is the default answer, so confirming the box by reflex keeps the board.
    request.defaultButton = vask::NoButtonAnswer;
    request.parent = this;
    if (vask::ShowMessageBox(request) != vask::YesButton)
        return;
    // An empty layer list is what marks the board as missing: EnsureWhiteBoardLayer gives it a
    // fresh transparent layer the next time the window is built or refreshed.
    CurrentDocument()->MutableWhiteBoardMemo()->layers.clear();
    DocumentHolder::CommitEdit();
    close();
}

void WhiteBoard::OnFinishButtonClicked() {
    close();
}

// A stroke, or a step of the canvas's history, is one edit of the time table.
void WhiteBoard::OnDrawn() {
    DocumentHolder::CommitEdit();
}

void WhiteBoard::keyPressEvent(QKeyEvent* event) {
    canvas->KeyPress(event);
}

void WhiteBoard::closeEvent(QCloseEvent* event) {
    // The tool is finished while the canvas and its board are still in place, before the base
    // class handles the closing. The finish button and delete come through here too, since both
    // call close().
    canvas->FinishTool();
    PModelessDialogBase::closeEvent(event);
}

} // namespace application
