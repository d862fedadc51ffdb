/*
 * Keeps the canvases that float over the grid, one for each memo added, and finds them by field,
 * track, inline index and frame. The memos themselves live in the document, so a cell's memo needs
 * its layer there before AddMemo makes the canvas. PlaceMemo turns the stored offset, the zoom and
 * the scroll position into a place in the view, and hides or masks what would leave the grid.
 * Editing and highlighting both dim the other memos, and an edit in progress shuts highlighting
 * out.
 */
#include "time_table_memo_manager.h"

#include "formats/document_holder.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_memo.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace application {

namespace {

// The smallest and the largest canvas of a memo, in layer pixels: one frame row of the CAMERA
// column, and what the memo tools can handle.
const QSize MinimumMemoArea(vask::CameraColumnWidth, 15);
constexpr QSize MaximumMemoArea(512, 3240);
// One frame row at zoom 1, layer pixels.
constexpr int RowUnits = 15;

// A widget position from a sum that may lie far outside the view, kept within what a widget can
// hold (still far outside the view).
int WidgetCoordinate(qint64 value) {
    return int(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

bool IsOfCell(const TimeTableMemo* memo, int fieldId, int track, int inlineIndex, int frame) {
    return memo->FieldId() == fieldId && memo->Track() == track && memo->InlineIndex() == inlineIndex &&
           memo->Frame() == frame;
}

} // namespace

TimeTableMemoManager::TimeTableMemoManager(int headerOffsetX, int headerOffsetY, QTableView* view)
    : view(view)
    , headerOffsetX(headerOffsetX)
    , headerOffsetY(headerOffsetY) {}

// The canvases are children of the view, so a view that outlives the manager would go on showing
// them.
TimeTableMemoManager::~TimeTableMemoManager() {
    ClearMemos();
}

// The limit is for callers to ask about first; AddMemo does not check it.
bool TimeTableMemoManager::CanAddMemo() const {
    return memos.size() < MaxMemos;
}

bool TimeTableMemoManager::CanCutOrCopyMemo(int, int, int, int) const {
    return true;
}

TimeTableMemo* TimeTableMemoManager::MemoOf(int fieldId, int track, int inlineIndex, int frame) const {
    for (TimeTableMemo* memo : memos) {
        if (IsOfCell(memo, fieldId, track, inlineIndex, frame))
            return memo;
    }
    return nullptr;
}

// Stores an empty layer and the offsets in the document, then makes the canvas over them. The size
// is in layer pixels and never less than one each way.
void TimeTableMemoManager::CreateMemoPixmap(int fieldId, int track, int inlineIndex, int frame, int width, int height,
                                            int offsetX, int offsetY) {
    vask::LumoDocument* document = CurrentDocument();
    // At least one row, so a frame on or past the last row still gives a memo some height.
    const int rowsBelow = std::max(1, document->RowCount() - frame);
    // A memo of this field ignores the size and offset passed in: it takes the column's width and
    // one row unit for each row left, up to the row limit. With 4 rows left it is at most 60 high.
    if (fieldId == vask::CameraFieldId) {
        width = vask::CameraColumnWidth;
        height = std::min(rowsBelow, CameraMemoMaxRows) * RowUnits;
        offsetX = 0;
        offsetY = 0;
    } else {
        // The default size comes in only when both sides are too small; a narrow but tall memo
        // keeps its size.
        if (width < DefaultMemoWidth && height < DefaultMemoHeight) {
            width = DefaultMemoWidth;
            height = DefaultMemoHeight;
        }
        // Cut at the end of the sheet: with 3 rows left, a height of 100 becomes 45.
        height = std::min(height, rowsBelow * RowUnits);
    }
    QImage layer(std::max(1, width), std::max(1, height), vask::PLumoMemoInfo::Layer::Format);
    layer.fill(Qt::transparent);
    vask::PLumoMemoInfo* memo = document->MutableCellMemo(fieldId, track, inlineIndex, frame, 0);
    // The layer and the offsets must be in place before AddMemo, because the canvas takes its size
    // from the first layer and PlaceMemo reads the offsets.
    memo->layers.append({layer, true, 100});
    memo->layers.first().EditablePixmap().fill(Qt::transparent);
    memo->offsetX = offsetX;
    memo->offsetY = offsetY;
    AddMemo(fieldId, track, inlineIndex, frame);
    // AddMemo has just appended the new canvas, so the last one is this cell's.
    memos.last()->ClearCurrentLayer();
}

void TimeTableMemoManager::AddMemo(int fieldId, int track, int inlineIndex, int frame) {
    auto* memo = new TimeTableMemo(fieldId, track, inlineIndex, frame, MinimumMemoArea, MaximumMemoArea, view);
    memos.append(memo);
    // Connected after construction, so the sizing done in the canvas's constructor does not come
    // back here.
    connect(memo, &PaintNormal::AreaSizeChangedSignal, this, &TimeTableMemoManager::OnSizeChanged);
    // The grid decides which of the memo's mouse and wheel events it takes.
    memo->installEventFilter(view);
    // Scaled before it is placed, since the placing clips by the canvas's width and height.
    memo->SetScale(zoom);
    memo->setAutoFillBackground(autoFill);
    // A shown canvas is masked at once, so it never covers the track header meanwhile.
    if (visible) {
        PlaceMemo(memo, false);
    } else {
        PlaceMemo(memo, true);
        memo->hide();
    }
}

// Empties the memo in the document even when the cell has no canvas, then drops the canvas if
// there is one.
void TimeTableMemoManager::RemoveMemo(int fieldId, int track, int inlineIndex, int frame) {
    vask::LumoDocument* document = CurrentDocument();
    // A memo that is empty already stays shared with the undo snapshots.
    const vask::PLumoMemoInfo* present = document->CellMemo(fieldId, track, inlineIndex, frame, 0);
    if (document->CurrentTimeTableIndex() >= 0 && present != nullptr && !present->layers.isEmpty())
        document->MutableCellMemo(fieldId, track, inlineIndex, frame, 0)->layers.clear();
    TimeTableMemo* memo = MemoOf(fieldId, track, inlineIndex, frame);
    if (memo == nullptr)
        return;
    // Forgotten before the delete below, or the later calls on the active memo would use a dead
    // canvas.
    if (memo == activeMemo)
        activeMemo = nullptr;
    memo->removeEventFilter(view);
    memos.removeOne(memo);
    delete memo;
}

bool TimeTableMemoManager::HasMemo(int fieldId, int track, int inlineIndex, int frame) const {
    return MemoOf(fieldId, track, inlineIndex, frame) != nullptr;
}

// Drops the canvases alone; unlike RemoveMemo, it clears no layers in the document.
void TimeTableMemoManager::ClearMemos() {
    activeMemo = nullptr;
    highlighting = false;
    qDeleteAll(memos);
    memos.clear();
}

// Dims the other memos and makes this one editable. A cell without a canvas returns false before
// anything is changed.
bool TimeTableMemoManager::StartEditing(int fieldId, int track, int inlineIndex, int frame) {
    TimeTableMemo* memo = MemoOf(fieldId, track, inlineIndex, frame);
    if (memo == nullptr)
        return false;
    SetVisible(true);
    SetAutoFillBackground(false);
    SetOpacityOfAll(DimmedOpacity);
    // The edited memo is set apart after the passes over all memos, which would otherwise leave it
    // dimmed and without its fill.
    memo->SetShownOpacity(100);
    memo->setAutoFillBackground(true);
    memo->SetEditMode(true);
    memo->raise();
    activeMemo = memo;
    // SetVisible has shown memos by column alone, so those scrolled out of the grid are hidden
    // again here and the others masked.
    UpdateMemoPositions();
    return true;
}

void TimeTableMemoManager::FinishEditing() {
    SetVisible(visible);
    SetAutoFillBackground(autoFill);
    SetOpacityOfAll(100);
    if (activeMemo != nullptr)
        activeMemo->SetEditMode(false);
    activeMemo = nullptr;
    highlighting = false;
    UpdateMemoPositions();
}

bool TimeTableMemoManager::CanUndoActive() const {
    return activeMemo != nullptr && activeMemo->CanUndo();
}

bool TimeTableMemoManager::CanRedoActive() const {
    return activeMemo != nullptr && activeMemo->CanRedo();
}

// Returns true only when a step was taken, so a caller can tell an empty history, or no edit at
// all, from a real undo.
bool TimeTableMemoManager::UndoActive() {
    if (activeMemo == nullptr || !activeMemo->Undo())
        return false;
    // A step may take back a move or a resize of the memo.
    PlaceMemo(activeMemo, false);
    activeMemo->update();
    return true;
}

bool TimeTableMemoManager::RedoActive() {
    if (activeMemo == nullptr || !activeMemo->Redo())
        return false;
    PlaceMemo(activeMemo, false);
    activeMemo->update();
    return true;
}

void TimeTableMemoManager::ResetActiveMemo() {
    if (activeMemo == nullptr)
        return;
    activeMemo->ClearCurrentLayer();
    activeMemo->update();
}

void TimeTableMemoManager::KeyPressActiveMemo(QKeyEvent* event) {
    if (activeMemo != nullptr)
        activeMemo->KeyPress(event);
}

void TimeTableMemoManager::SetOpacityOfAll(int percent) {
    for (TimeTableMemo* memo : memos) {
        memo->SetShownOpacity(percent);
        memo->update();
    }
}

void TimeTableMemoManager::HighlightMemoAt(int fieldId, int track, int inlineIndex, int frame) {
    // While a memo is edited, the edit decides which memos are dimmed.
    if (activeMemo != nullptr)
        return;
    TimeTableMemo* highlighted = MemoOf(fieldId, track, inlineIndex, frame);
    if (highlighted == nullptr) {
        // The flag lets a pointer crossing empty cells leave here at once, instead of resetting
        // and repainting all the memos each time.
        if (!highlighting)
            return;
        highlighting = false;
        SetVisible(visible);
        SetAutoFillBackground(autoFill);
        SetOpacityOfAll(100);
        UpdateMemoPositions();
        return;
    }
    if (!visible)
        return;
    highlighting = true;
    for (TimeTableMemo* memo : memos) {
        memo->SetShownOpacity(DimmedOpacity);
        // Set on the canvas and not through SetAutoFillBackground, so that autoFill keeps the
        // value to go back to when the highlight ends.
        memo->setAutoFillBackground(false);
        memo->update();
    }
    // The repaint asked for in the loop comes later, from the event loop, so it already shows the
    // full opacity and the fill set here.
    highlighted->SetShownOpacity(100);
    highlighted->setAutoFillBackground(true);
}

bool TimeTableMemoManager::IsColumnHidden(const TimeTableMemo* memo) const {
    const vask::LumoDocument* document = CurrentDocument();
    const int column = document->ColumnOf(memo->FieldId(), memo->Track(), memo->InlineIndex());
    // A column the document does not know counts as hidden, which also keeps ColumnAt within its
    // range.
    if (column < 0 || column >= document->ColumnCount())
        return true;
    const vask::LumoColumn& record = document->ColumnAt(column);
    return document->IsInlineHidden(record.fieldId, record.track, record.inlineIndex);
}

// With moveOnly the canvas is moved but not shown, hidden or masked, which suits memos that are
// switched off. A null memo is ignored.
void TimeTableMemoManager::PlaceMemo(TimeTableMemo* memo, bool moveOnly) {
    if (memo == nullptr)
        return;
    const vask::LumoDocument* document = CurrentDocument();
    const vask::PLumoMemoInfo* record = memo->ReadMemo(0);
    const int column = document->ColumnOf(memo->FieldId(), memo->Track(), memo->InlineIndex());
    const int frame = memo->Frame();
    const bool placeable = record != nullptr && column >= 0 && view->model() != nullptr &&
                           column < view->model()->columnCount() && frame >= 0 && frame < view->model()->rowCount();
    // The cell may have no record, or lie outside the rows and columns the view's model has now;
    // such a memo has no place to go.
    if (!placeable) {
        if (!moveOnly)
            memo->hide();
        return;
    }
    // Where the viewport begins in the view: the grid's left and top limit.
    const QPoint origin = view->viewport()->geometry().topLeft();
    // Summed wide, so that no offset a memo may hold overflows.
    qint64 wideY = qint64(record->offsetY * zoom) + origin.y() + view->rowViewportPosition(frame);
    const int dummies = DocumentHolder::HeadDummyKomas();
    // With two dummy rows and shown rows 15 high, a memo of frame 0 goes up by 30 and one of frame
    // 1 by 15.
    if (frame < dummies && dummies < view->model()->rowCount() && view->isRowHidden(frame)) {
        // The head dummy rows are hidden and have no height: the memo keeps its place above the
        // first shown row as if they were there.
        wideY -= qint64(view->rowHeight(dummies)) * (dummies - frame);
    }
    // Only the offset is scaled, as the view's positions are widget pixels already: offset 30 at
    // zoom 2, a viewport 40 in and a column at 100 give 60 + 40 + 100 = 200.
    const int x = WidgetCoordinate(qint64(record->offsetX * zoom) + origin.x() + view->columnViewportPosition(column));
    const int y = WidgetCoordinate(wideY);
    memo->move(x, y);
    if (moveOnly)
        return;
    const QRect area(x, y, memo->width(), memo->height());
    if (!area.intersects(view->rect()) || IsColumnHidden(memo)) {
        memo->hide();
        return;
    }
    // The part of the canvas left of or above the grid: with the grid starting at 40 and the
    // canvas at 25, the first 15 pixels are cut off.
    const int clipLeft = x < origin.x() ? origin.x() - x : 0;
    const int clipTop = y < origin.y() ? origin.y() - y : 0;
    // Nothing of it reaches the grid, so there is no part left for a mask to show.
    if (clipLeft >= memo->width() || clipTop >= memo->height()) {
        memo->hide();
        return;
    }
    // The mask is in the canvas's own coordinates and lasts until changed, so a memo that has
    // scrolled fully into the grid needs it cleared.
    if (clipLeft > 0 || clipTop > 0)
        memo->setMask(QRegion(clipLeft, clipTop, memo->width() - clipLeft, memo->height() - clipTop));
    else
        memo->clearMask();
    memo->show();
}

// While a memo is edited every memo is shown (the others dimmed), so each is masked too: an
// unmasked one would cover the track header once the grid scrolls.
void TimeTableMemoManager::UpdateMemoPositions() {
    for (TimeTableMemo* memo : memos)
        PlaceMemo(memo, !visible);
}

// Every canvas is connected here, but only the active one is placed; with no edit open, the null
// check in PlaceMemo ends the call.
void TimeTableMemoManager::OnSizeChanged() {
    PlaceMemo(activeMemo, false);
}

// Like the setters for size, font and colour below, keeps the value in any case and passes it on
// only to the canvas being edited.
void TimeTableMemoManager::SetPenType(int type) {
    penType = type;
    if (activeMemo != nullptr)
        activeMemo->SetPenType(type);
}

void TimeTableMemoManager::SetPenSize(int size) {
    penSize = size;
    if (activeMemo != nullptr)
        activeMemo->SetPenSize(size);
}

void TimeTableMemoManager::SetFontSize(int size) {
    fontSize = size;
    if (activeMemo != nullptr)
        activeMemo->SetFontSize(size);
}

void TimeTableMemoManager::SetPenColor(const QColor& colour) {
    penColor = colour;
    if (activeMemo != nullptr)
        activeMemo->SetPenColor(colour);
}

// -1 says that no memo is active, while 0 also stands for an active canvas whose memo cannot be
// read.
int TimeTableMemoManager::ActiveMemoColorType() const {
    if (activeMemo == nullptr)
        return -1;
    const vask::PLumoMemoInfo* memo = activeMemo->ReadMemo(0);
    return memo ? memo->color : 0;
}

// An index outside the known colours is ignored here, not clamped as ShowBackgroundColor would do.
void TimeTableMemoManager::SetActiveMemoColorType(int index) {
    if (activeMemo == nullptr || index < 0 || index >= int(vask::MemoBackgroundColors.size()))
        return;
    // The index goes into the memo itself; the canvas's background is set separately, since it was
    // filled from the memo only at construction.
    if (vask::PLumoMemoInfo* memo = activeMemo->GetMemo(0))
        memo->color = index;
    activeMemo->ShowBackgroundColor(index);
    activeMemo->update();
}

void TimeTableMemoManager::ResizeActiveMemo(int width, int height) {
    if (activeMemo == nullptr)
        return;
    activeMemo->Resize(width, height);
    PlaceMemo(activeMemo, false);
}

void TimeTableMemoManager::ResizeActiveMemoLayers() {
    if (activeMemo != nullptr)
        activeMemo->ResizeLayers();
}

// Judges each memo by its column alone. Whether it lies within the scrolled grid is left to
// UpdateMemoPositions, which has to follow when memos are shown.
void TimeTableMemoManager::SetVisible(bool on) {
    visible = on;
    for (TimeTableMemo* memo : memos)
        memo->setVisible(on && !IsColumnHidden(memo));
}

void TimeTableMemoManager::SetAutoFillBackground(bool on) {
    autoFill = on;
    for (TimeTableMemo* memo : memos)
        memo->setAutoFillBackground(on);
}

void TimeTableMemoManager::SetZoom(double factor) {
    zoom = factor;
    for (TimeTableMemo* memo : memos)
        memo->SetScale(zoom);
    // Placed after the scaling, because the offsets are multiplied by the zoom and the clipping
    // needs the new canvas sizes.
    UpdateMemoPositions();
}

// Compares addresses, not contents, so a copy of a memo is not found.
int TimeTableMemoManager::IndexOfMemo(const vask::PLumoMemoInfo* memo) const {
    for (int i = 0; i < memos.size(); ++i) {
        if (memos.at(i)->ReadMemo(0) == memo)
            return i;
    }
    return -1;
}

} // namespace application
