/*
 * Holds the drawing tools and carries strokes, tool changes and history steps to the memo. A
 * completed stroke goes through FinishStroke, which quiets the tool, records an undo entry and
 * tells the listeners; a history step comes back through RestoreEntry. Pen settings and zoom are
 * kept here but given to the current tool alone, so SetPenType passes them on again when the tool
 * changes.
 */
#include "paint_core.h"

#include "paint_tool_area_size.h"
#include "paint_tool_bucket.h"
#include "paint_tool_eraser.h"
#include "paint_tool_line.h"
#include "paint_tool_pen.h"
#include "paint_tool_resource.h"
#include "paint_tool_rotation.h"
#include "paint_tool_selection_rect.h"
#include "paint_tool_stamp.h"
#include "paint_tool_text.h"
#include "paint_undo.h"

#include <QWidget>

namespace application {

// The list must follow the order of PaintPenType, because a tool number is used directly as its
// index. SetPenType cannot make the first selection: it reaches the pure virtual Widget() and
// Update(), which no subclass can answer during this constructor.
PaintCore::PaintCore(const QSize& minimumArea, const QSize& maximumArea, int areaHandleMask, bool handScrollingAllowed)
    : handScrollingAllowed(handScrollingAllowed)
    , history(QSharedPointer<vask::PUndoManager>::create(UndoMemoryLimitMB, UndoEntryLimit)) {
    PaintToolResource& resource = PaintToolResource::Instance();
    tools = {
        QSharedPointer<PaintToolPen>::create(),
        QSharedPointer<PaintToolEraserS>::create(resource.SmallCursor(), resource.SmallSide()),
        QSharedPointer<PaintToolEraserM>::create(resource.MediumCursor(), resource.MediumSide()),
        QSharedPointer<PaintToolEraserL>::create(resource.LargeCursor(), resource.LargeSide()),
        QSharedPointer<PaintToolLine>::create(),
        QSharedPointer<PaintToolBucket>::create(),
        QSharedPointer<PaintToolSelectionRect>::create(),
        QSharedPointer<PaintToolRotation>::create(),
        QSharedPointer<PaintToolText>::create(),
        QSharedPointer<PaintToolStampCircle>::create(),
        QSharedPointer<PaintToolStampTriangle>::create(),
        QSharedPointer<PaintToolAreaSize>::create(minimumArea, maximumArea, areaHandleMask),
    };
    currentTool = tools.at(PenTypePen);
    currentTool->SetPenSize(penSize);
    currentTool->SetPenColor(penColor);
    currentTool->SetFontSize(fontSize);
}

// Entries go first: they keep tools alive, and a tool may own a child of the canvas widget, which
// still stands while this destructor runs. Quietly: listeners of the history must not reach a
// canvas that is half gone.
PaintCore::~PaintCore() {
    SetStrokeHeld(false);
    // The history is handed out as a shared pointer and may outlive the canvas, while its entries
    // were created with a plain pointer to it. So they are cleared here, and the former signal
    // state is put back.
    const bool wasBlocked = history->blockSignals(true);
    history->Clear();
    history->blockSignals(wasBlocked);
    currentTool.reset();
    tools.clear();
}

vask::PLumoMemoInfo* PaintCore::GetMemo(int /*memoIndex*/) {
    return &ownMemo;
}

// Goes through the virtual GetMemo, so a subclass whose GetMemo detaches shared storage has to
// override this too, or mere painting would detach it.
const vask::PLumoMemoInfo* PaintCore::ReadMemo(int memoIndex) const {
    return const_cast<PaintCore*>(this)->GetMemo(memoIndex);
}

void PaintCore::SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) {
    ownMemo = memo;
}

void PaintCore::SetScale(double newZoom) {
    zoom = newZoom;
    currentTool->SetScale(zoom);
}

void PaintCore::PushToolCursor() {
    currentTool->PushCursor();
}

void PaintCore::ChangeToolCursor() {
    currentTool->ChangeCursor();
}

PaintToolBase* PaintCore::Tool(int type) const {
    return type >= 0 && type < tools.size() ? tools.at(type).data() : nullptr;
}

void PaintCore::QuietTool() {
    handState = 0;
    Widget()->setMouseTracking(false);
    currentTool->Reset(this);
    Update();
}

void PaintCore::SetPenType(int type, bool temporary) {
    if (type < 0 || type >= tools.size())
        return;
    // Also when the tool in hand is chosen again: the palette names the tool it leaves before the
    // one chosen.
    if (IsLayerEditable()) {
        // Finish runs while currentTool is still the old tool, since PushUndo records currentTool
        // in its entry. The local copy stays on that tool even if currentTool changes during the
        // call.
        const QSharedPointer<PaintToolBase> leaving = currentTool;
        leaving->Finish(this);
    }
    // A borrowed tool leaves the user's choice alone: with the pen chosen, a temporary 2 puts the
    // medium eraser in hand while ChosenPenType() stays 0.
    if (!temporary)
        chosenPenType = type;
    currentTool = tools.at(type);
    QuietTool();
    currentTool->SetPenSize(penSize);
    currentTool->SetPenColor(penColor);
    currentTool->SetFontSize(fontSize);
    SetScale(zoom);
}

void PaintCore::SetPenSize(int size) {
    currentTool->SetPenSize(size);
    penSize = size;
}

void PaintCore::SetPenColor(const QColor& color) {
    currentTool->SetPenColor(color);
    penColor = color;
}

void PaintCore::SetFontSize(int pixels) {
    currentTool->SetFontSize(pixels);
    fontSize = pixels;
}

void PaintCore::ResetTool() {
    QuietTool();
}

void PaintCore::FinishTool() {
    if (IsLayerEditable()) {
        const QSharedPointer<PaintToolBase> tool = currentTool;
        tool->Finish(this);
    }
    QuietTool();
}

void PaintCore::ClearCurrentLayer() {
    vask::PLumoMemoInfo* memo = GetMemo(memoIndex);
    if (memo == nullptr)
        return;
    if (currentLayer >= 0 && currentLayer < memo->layers.size())
        memo->layers[currentLayer].EditablePixmap().fill(Qt::transparent);
    PushUndo(memo);
    QuietTool();
}

bool PaintCore::Undo() {
    return history->Undo();
}

bool PaintCore::Redo() {
    return history->Redo();
}

bool PaintCore::CanUndo() const {
    return history->CanUndo();
}

bool PaintCore::CanRedo() const {
    return history->CanRedo();
}

// The memo must already hold the change when this is called. The first entry takes its before
// state from editStartMemo, so SetEditStartMemo has to come before the first stroke.
void PaintCore::PushUndo(vask::PLumoMemoInfo* memo) {
    if (memo == nullptr)
        return;
    QSharedPointer<vask::PLumoMemoInfo> before;
    QSharedPointer<vask::PLumoMemoInfo> after;
    vask::SnapshotStates(history, *memo, editStartMemo, before, after);
    history->Push(new PaintUndo(this, memoIndex, currentLayer, currentTool, before, after));
}

void PaintCore::FinishStroke() {
    QuietTool();
    PushUndo(GetMemo(memoIndex));
    // Comes last, so listeners find the entry already in the history.
    DrawnSignal(currentLayer);
}

void PaintCore::ReplaceCurrentLayer(const QImage& image) {
    vask::PLumoMemoInfo* memo = GetMemo(memoIndex);
    if (memo != nullptr && currentLayer >= 0 && currentLayer < memo->layers.size())
        memo->layers[currentLayer].SetPixmap(image);
    FinishStroke();
}

// Resize gets the layer's own size, with no zoom in it, and SetScale then hands the zoom on again.
// The entry's tool, which need not be the current one, is called after QuietTool; in the reverse
// order, Reset could discard what OnUndo or OnRedo brought back.
void PaintCore::RestoreEntry(const vask::PLumoMemoInfo& state, int entryMemoIndex, int layerIndex, PaintToolBase* tool,
                             bool redo) {
    SetMemo(entryMemoIndex, state);
    const vask::PLumoMemoInfo* memo = ReadMemo(memoIndex);
    if (memo != nullptr && layerIndex >= 0 && layerIndex < memo->layers.size()) {
        const QSize size = memo->layers.at(layerIndex).Size();
        Resize(size.width(), size.height());
    }
    SetScale(zoom);
    AreaSizeChangedSignal();
    QuietTool();
    if (tool != nullptr) {
        if (redo)
            tool->OnRedo(this);
        else
            tool->OnUndo(this);
    }
    DrawnSignal(layerIndex);
}

// While the hand is active the bare layer is drawn at the memo's pending shift and the tool is not
// asked to paint.
void PaintCore::PaintCurrentLayer(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex) {
    if (memo == nullptr || layerIndex < 0 || layerIndex >= memo->layers.size())
        return;
    if (handState != 0)
        DrawPixmap(painter, QPoint(memo->pendingShiftX, memo->pendingShiftY), memo->layers.at(layerIndex).Pixmap());
    else
        currentTool->Paint(memo, painter, layerIndex, this);
}

} // namespace application
