/*
 * Lets the user write by hand on a drawn slip form. The constructor puts the form under the
 * handwriting in the document's own memo, and the canvas then paints straight into that memo, so
 * strokes are in the document before OK is pressed. Both ways out must therefore take the form
 * layer off again: OK keeps what was written, while Cancel and closing restore the copy taken at
 * the start. The tool box reaches the canvas through the small forwarding slots.
 */
#include "header/composite_slip_dialog.h"

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/composite_slip_memo.h"
#include "model/lumo_document.h"
#include "output/composite_slip.h"
#include "paint/memo_arrow_icon.h"
#include "paint/paint_tool_box.h"
#include "paint/paint_tool_ids.h"
#include "settings/command_ids.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int FormLayer = 0;
constexpr int HandwritingLayer = 1;

// Draws the form at scale 1 in the language of the moment. The fill is needed because a new QImage
// holds undefined pixels, and it leaves the form transparent wherever nothing is drawn.
QImage DrawForm() {
    const CompositeSlip slip(0, 0, 1.0f);
    QImage form(slip.Width(), slip.Height(), vask::PLumoMemoInfo::Layer::Format);
    form.fill(Qt::transparent);
    QPainter painter(&form);
    slip.Draw(&painter, vask::TextCatalogue::Instance().Language());
    return form;
}

int ShortcutKeyCode(const QString& id) {
    return vask::PPrefInfo::Instance().ShortcutEntry(id).keyCode;
}

} // namespace

CompositeSlipDialog::CompositeSlipDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuCompositeSlip"), false, true, parent) {
    auto* layout = new QHBoxLayout(this);
    auto* scrollArea = new QScrollArea(this);
    layout->addWidget(scrollArea);

    const QImage form = DrawForm();
    vask::PLumoMemoInfo* memo = CurrentDocument()->MutableCompositeSlipMemo();
    // A memo without layers gets the form and a blank layer of the same size, so index 1 exists in
    // either case. Otherwise the form goes in front and the stored handwriting moves from 0 to 1.
    if (memo->layers.isEmpty()) {
        memo->layers.append({form, true, 100});
        QImage empty(form.size(), vask::PLumoMemoInfo::Layer::Format);
        empty.fill(Qt::transparent);
        memo->layers.append({empty, true, 100});
    } else {
        memo->layers.insert(0, {form, true, 100});
    }

    // Created only now because the canvas takes its size from the memo's first layer, which has to
    // be the form by this point.
    canvas = new CompositeSlipMemo(this);
    canvas->SetCurrentLayer(HandwritingLayer);
    // Taken before the user can draw, so Cancel has the untouched layer to go back to. For a memo
    // that was empty this is the blank layer.
    savedHandwriting = CurrentDocument()->CompositeSlipMemo()->layers.at(HandwritingLayer);
    canvas->SetEditMode(true);
    scrollArea->setWidget(canvas);

    QVector<int> keys = PaintToolKeys(vask::PPrefInfo::Instance(), false);
    // The stamps have no key here, as on the white board.
    keys[PaintCore::PenTypeStampCircle] = 0;
    keys[PaintCore::PenTypeStampTriangle] = 0;
    toolBox = new PaintToolBox(0, keys, this, this);
    connect(toolBox, &PaintToolBox::SetPenTypeSignal, this, &CompositeSlipDialog::OnSetPenType);
    connect(toolBox, &PaintToolBox::SetPenColorSignal, this, &CompositeSlipDialog::OnSetPenColor);
    connect(toolBox, &PaintToolBox::SetPenSizeSignal, this, &CompositeSlipDialog::OnSetPenSize);
    connect(toolBox, &PaintToolBox::SetFontSizeSignal, this, &CompositeSlipDialog::OnSetFontSize);

    auto* tools = new QVBoxLayout;
    tools->addWidget(toolBox);
    tools->addLayout(new QGridLayout);
    tools->addSpacing(20);
    resetButton = new QPushButton(vask::Tr("PaintReset"), this);
    resetButton->setAutoDefault(false);
    connect(resetButton, &QPushButton::clicked, this, &CompositeSlipDialog::OnResetButtonClicked);
    tools->addWidget(resetButton);
    tools->addSpacing(20);
    auto* undoRow = new QHBoxLayout;
    auto* undoButton = new QPushButton(QIcon(MemoArrowPixmap(this, true)), QString(), this);
    auto* redoButton = new QPushButton(QIcon(MemoArrowPixmap(this, false)), QString(), this);
    for (QPushButton* button : {undoButton, redoButton}) {
        // A focused auto-default button takes Enter as a click. With it off, QPushButton leaves
        // the key alone and it can go on to the canvas.
        button->setAutoDefault(false);
        undoRow->addWidget(button);
    }
    connect(undoButton, &QPushButton::clicked, this, &CompositeSlipDialog::OnUndo);
    connect(redoButton, &QPushButton::clicked, this, &CompositeSlipDialog::OnRedo);
    tools->addLayout(undoRow);
    tools->addSpacing(50);
    auto* okButton = new QPushButton(vask::Tr("Ok"), this);
    auto* cancelButton = new QPushButton(vask::Tr("Cancel"), this);
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setAutoDefault(false);
        tools->addWidget(button);
    }
    connect(okButton, &QPushButton::clicked, this, &CompositeSlipDialog::OnOkButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &CompositeSlipDialog::OnCancelButtonClicked);
    tools->addStretch();
    layout->addLayout(tools);

    // Undo and redo are shortcuts because keyPressEvent hands its keys to the canvas without
    // looking at them.
    auto* undo = new QShortcut(QKeySequence(ShortcutKeyCode(ShortcutMenuUndo)), this);
    auto* redo = new QShortcut(QKeySequence(ShortcutKeyCode(ShortcutMenuRedo)), this);
    connect(undo, &QShortcut::activated, this, &CompositeSlipDialog::OnUndo);
    connect(redo, &QShortcut::activated, this, &CompositeSlipDialog::OnRedo);

    // Comes after the connects, so a value that the tool box signals here reaches the canvas.
    toolBox->SetToolValues(3, 100, 15, Qt::black);
    // Opens at the full slip width but about a third of its height, and the scroll area gives
    // access to the rest. A slip 900 high gives 900 / 3 + 26 = 326.
    resize(savedHandwriting.Size().width() + 190, savedHandwriting.Size().height() / 3 + 26);
}

// setWidget made the canvas a child inside the scroll area. Deleting it here destroys it while the
// dialog's members still exist, and its destructor takes it off its parent, so it is not deleted a
// second time.
CompositeSlipDialog::~CompositeSlipDialog() {
    delete canvas;
}

void CompositeSlipDialog::OnSetPenType(application::PaintCore::PaintPenType type) {
    canvas->SetPenType(type);
}

void CompositeSlipDialog::OnSetPenColor(const QColor& color) {
    canvas->SetPenColor(color);
}

void CompositeSlipDialog::OnSetPenSize(int size) {
    canvas->SetPenSize(size);
}

void CompositeSlipDialog::OnSetFontSize(int size) {
    canvas->SetFontSize(size);
}

// The constructor made the handwriting the current layer, so the form stays.
void CompositeSlipDialog::OnResetButtonClicked() {
    canvas->ClearCurrentLayer();
}

// A held stroke is not in the history yet, and the step would drop it: the keys wait for the
// release.
void CompositeSlipDialog::OnUndo() {
    if (!PaintCore::AnyStrokeHeld())
        canvas->Undo();
}

void CompositeSlipDialog::OnRedo() {
    if (!PaintCore::AnyStrokeHeld())
        canvas->Redo();
}

void CompositeSlipDialog::OnOkButtonClicked() {
    // What the tool shows unfinished is written on the slip first, as its commit key would.
    canvas->FinishTool();
    // Copied after FinishTool, or the text or shape just finished would be missing from what is
    // kept.
    vask::PLumoMemoInfo memo = *CurrentDocument()->CompositeSlipMemo();
    memo.layers.removeAt(FormLayer);
    CurrentDocument()->SetCompositeSlipMemo(memo);
    // The slip memo belongs to the header: one step of the header's own history, so a later
    // "Undo header" cannot silently take it back.
    DocumentHolder::CommitHeaderEdit();
    accept();
}

void CompositeSlipDialog::OnCancelButtonClicked() {
    vask::PLumoMemoInfo memo = *CurrentDocument()->CompositeSlipMemo();
    // A memo already back to one layer is left alone, so a close that follows OK or Cancel does
    // not change it again.
    if (memo.layers.size() > HandwritingLayer) {
        // [form, edited] becomes [saved, edited], and dropping the last layer leaves [saved].
        memo.layers[FormLayer] = savedHandwriting;
        memo.layers.removeLast();
        CurrentDocument()->SetCompositeSlipMemo(memo);
    }
    reject();
}

// QDialog's own handler is not called, so its Escape and Enter handling does not apply.
void CompositeSlipDialog::keyPressEvent(QKeyEvent* event) {
    canvas->KeyPress(event);
}

// Closing the window has to restore the memo as well, or the form layer would stay in the
// document.
void CompositeSlipDialog::closeEvent(QCloseEvent* event) {
    OnCancelButtonClicked();
    event->accept();
}

} // namespace application
