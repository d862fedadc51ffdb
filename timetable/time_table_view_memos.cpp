/*
 * Takes the grid into and out of memo editing and hands the memo tools' settings to the memo
 * manager. While a memo is edited the model is locked, the grid has no current cell and its
 * context menu is off. The cell to come back to waits in the document's view position, which ties
 * StartMemoEditing and FinishMemoEditing together.
 */
#include "formats/document_holder.h"
#include "model/lumo_column.h"
#include "model/lumo_document.h"
#include "paint/time_table_memo_manager.h"
#include "time_table_model.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

namespace application {

void TimeTableView::StartMemoEditing() {
    const QModelIndex current = currentIndex();
    vask::LumoDocument* document = CurrentDocument();
    if (!current.isValid() || current.column() >= document->ColumnCount() || IsMemoEditing())
        return;
    // Input is ended only after the checks above, so a refused call leaves a half-typed cell
    // alone.
    EndInput();
    const vask::LumoColumn at = document->ColumnAt(current.column());
    // The manager can decline; leaving here keeps the model unlocked and the cursor in place.
    if (!d->memoManager->StartEditing(at.fieldId, at.track, at.inlineIndex, current.row()))
        return;
    d->model->SetLocked(true);
    // Must be stored here, since the next line clears the current cell and FinishMemoEditing reads
    // this position: started at column 4, row 30, editing ends there again.
    document->SetViewPosition(current.column(), current.row());
    setCurrentIndex(QModelIndex());
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->update();
}

void TimeTableView::FinishMemoEditing() {
    if (!IsMemoEditing())
        return;
    // Undoes the steps of StartMemoEditing. The lock goes first, so the model is open again before
    // the cursor returns and the edit is committed.
    d->model->SetLocked(false);
    d->memoManager->FinishEditing();
    setContextMenuPolicy(Qt::CustomContextMenu);
    const vask::SheetViewPosition kept = CurrentDocument()->ViewPosition();
    SetCurrentCellAndScroll(kept.column, kept.frame);
    DocumentHolder::CommitEdit();
    viewport()->update();
}

bool TimeTableView::CanUndoMemo() const {
    return IsMemoEditing() && d->memoManager->CanUndoActive();
}

bool TimeTableView::CanRedoMemo() const {
    return IsMemoEditing() && d->memoManager->CanRedoActive();
}

// Returns false when no memo is being edited, without asking the manager.
bool TimeTableView::UndoMemo() {
    return IsMemoEditing() && d->memoManager->UndoActive();
}

bool TimeTableView::RedoMemo() {
    return IsMemoEditing() && d->memoManager->RedoActive();
}

void TimeTableView::HighlightMemoAtCurrentCell() {
    const QModelIndex current = currentIndex();
    const vask::LumoDocument* document = CurrentDocument();
    // An invalid index has column -1, so this check must come before ColumnAt. It also makes the
    // call do nothing during memo editing, when the current cell is cleared.
    if (!current.isValid() || current.column() >= document->ColumnCount())
        return;
    const vask::LumoColumn& at = document->ColumnAt(current.column());
    d->memoManager->HighlightMemoAt(at.fieldId, at.track, at.inlineIndex, current.row());
}

void TimeTableView::SetMemosVisible(bool on) {
    d->memoManager->SetVisible(on);
    // The positions are updated after the switch is set, so that they are worked out from the new
    // state.
    d->memoManager->UpdateMemoPositions();
}

void TimeTableView::SetMemoBackgroundVisible(bool on) {
    d->memoManager->SetAutoFillBackground(on);
    d->memoManager->UpdateMemoPositions();
}

int TimeTableView::ActiveMemoColorType() const {
    return d->memoManager->ActiveMemoColorType();
}

void TimeTableView::OnSetTimeTableMemoPenType(application::PaintCore::PaintPenType type) {
    d->memoManager->SetPenType(type);
}

void TimeTableView::OnSetTimeTableMemoPenColor(const QColor& colour) {
    d->memoManager->SetPenColor(colour);
}

void TimeTableView::OnSetTimeTableMemoPenSize(int size) {
    d->memoManager->SetPenSize(size);
}

void TimeTableView::OnSetTimeTableMemoFontSize(int size) {
    d->memoManager->SetFontSize(size);
}

void TimeTableView::OnChangeTimeTableMemoSize(int width, int height) {
    d->memoManager->ResizeActiveMemo(width, height);
}

void TimeTableView::OnSetTimeTableMemoSize() {
    d->memoManager->ResizeActiveMemoLayers();
}

void TimeTableView::OnResetTimeTableMemo() {
    d->memoManager->ResetActiveMemo();
}

void TimeTableView::OnSetTimeTableMemoColorType(int index) {
    d->memoManager->SetActiveMemoColorType(index);
}

} // namespace application
