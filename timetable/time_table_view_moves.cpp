// The grid moves its cursor and selection itself: an arrow moves the whole selected block by its
// height, Shift with an arrow grows or shrinks the selection away from the current cell, sideways
// moves pass over hidden and counter columns, page keys step by seconds; and the entered-frame
// jumps and the find of the search window.

#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/pref_keys.h"
#include "time_table_model.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

namespace application {

using vask::LumoDocument;

namespace {

// The lowest frame the cursor may move to, worked out afresh on each call. OnReloadTimeTable hides
// the head rows when this same offset is not zero, so moves that stop here stay off the hidden
// rows.
int FirstShownFrame() {
    return vask::FirstFrameOffset(*CurrentDocument(), DocumentHolder::HeadDummyKomas());
}

// Find works in the drawing columns only.
bool IsDrawingMainColumn(const LumoDocument& document, int column) {
    // An invalid current index arrives here as column -1, so the range test has to come before
    // ColumnAt. It also spares both find methods a validity test of their own.
    if (column < 0 || column >= document.ColumnCount())
        return false;
    const vask::LumoColumn& at = document.ColumnAt(column);
    return (at.fieldId == vask::ActionFieldId || at.fieldId == vask::CellFieldId) && at.inlineIndex == 0;
}

} // namespace

// --- The view's side ---------------------------------------------------------------------------------

void TimeTableView::MoveAfterInput(bool up) {
    d->MoveSelectionBlock(up);
    setFocus(Qt::OtherFocusReason);
}

// Searches the current column from the frame below the cursor to the end, then wraps to the first
// shown frame and stops just above the cursor. With 10 rows, none hidden, and the cursor on 4, the
// order is 5 to 9, then 0 to 3. The current frame is not tested, so if it holds the only match the
// cursor stays put.
void TimeTableView::FindNext(const QString& text) {
    const QModelIndex current = currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (!IsDrawingMainColumn(*document, current.column()))
        return;
    const int column = current.column();
    const int frame = current.row();
    const int rows = document->RowCount();
    QList<int> order;
    for (int f = frame + 1; f < rows; ++f)
        order.append(f);
    for (int f = FirstShownFrame(); f < frame; ++f)
        order.append(f);
    for (int f : order) {
        if (d->MatchesFindText(column, f, text)) {
            SetCurrentCellAndScroll(column, f);
            window()->activateWindow();
            return;
        }
    }
}

// Mirror of FindNext: upward to the first shown frame, then from the last row up to just below the
// cursor. With 10 rows, none hidden, and the cursor on 4, the order is 3 to 0, then 9 to 5.
void TimeTableView::FindPrevious(const QString& text) {
    const QModelIndex current = currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (!IsDrawingMainColumn(*document, current.column()))
        return;
    const int column = current.column();
    const int frame = current.row();
    const int rows = document->RowCount();
    QList<int> order;
    for (int f = frame - 1; f >= FirstShownFrame(); --f)
        order.append(f);
    for (int f = rows - 1; f > frame; --f)
        order.append(f);
    for (int f : order) {
        if (d->MatchesFindText(column, f, text)) {
            SetCurrentCellAndScroll(column, f);
            window()->activateWindow();
            return;
        }
    }
}

// --- The private side --------------------------------------------------------------------------------

bool TimeTableViewPrivate::MatchesFindText(int column, int frame, const QString& text) const {
    // The whole value must equal the text; part of a value does not match. A value that is not
    // plain is compared by its display text, so the user searches for what the grid shows.
    const QString& value = CurrentDocument()->CellValueAtColumn(column, frame, 0, 0);
    if (vask::IsPlainCellValue(value))
        return value == text;
    return vask::DisplayTextOfValue(value) == text;
}

// The range test protects both the model lookup and ColumnAt. Hiding is read from the document,
// not the view, which works because HideColumn and ShowColumn change the two together.
bool TimeTableViewPrivate::IsUsableColumn(int column, int frame) const {
    const LumoDocument* document = CurrentDocument();
    if (column < 0 || column >= document->ColumnCount())
        return false;
    if (model->flags(model->index(frame, column)) == Qt::NoItemFlags)
        return false;
    const vask::LumoColumn& at = document->ColumnAt(column);
    return !document->IsInlineHidden(at.fieldId, at.track, at.inlineIndex);
}

// Starts one step away, so `column` itself is never the answer. `step` must be -1 or 1: with 0 the
// loop would not end on an unusable column. Returns -1 when the edge is reached first.
int TimeTableViewPrivate::NearestUsableColumn(int column, int step, int frame) const {
    const int columns = CurrentDocument()->ColumnCount();
    for (int c = column + step; c >= 0 && c < columns; c += step) {
        if (IsUsableColumn(c, frame))
            return c;
    }
    return -1;
}

void TimeTableViewPrivate::MoveByArrowKey(int key, bool shift) {
    switch (key) {
    case Qt::Key_Left:
        shift ? MoveShiftLeft() : MoveLeft();
        break;
    case Qt::Key_Right:
        shift ? MoveShiftRight() : MoveRight();
        break;
    case Qt::Key_Up:
        shift ? MoveShiftUp() : MoveSelectionBlock(true);
        break;
    case Qt::Key_Down:
        shift ? MoveShiftDown() : MoveSelectionBlock(false);
        break;
    // Any other key leaves both the selection and the focus alone.
    default:
        return;
    }
    view->setFocus(Qt::OtherFocusReason);
}

// Shifts the selected cells by the height of their row range: rows 4 to 6 have height 3, so down
// gives 7 to 9. Cells that would pass the first shown frame or the last row are dropped, so the
// block can shrink at an edge: with 10 rows, 7 to 8 moved down leaves only row 9. When no cell
// would remain, the selection stays as it was.
void TimeTableViewPrivate::MoveSelectionBlock(bool up) {
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (selection.isEmpty())
        return;
    const LumoDocument* document = CurrentDocument();
    int minRow = 0;
    int maxRow = 0;
    vask::SelectedRowRange(*document, selection, &minRow, &maxRow);
    const int height = maxRow - minRow + 1;
    const int offset = up ? -height : height;
    const int first = FirstShownFrame();
    const int rows = document->RowCount();
    QList<QModelIndex> moved;
    for (const QModelIndex& index : selection) {
        const int frame = index.row() + offset;
        if (frame >= first && frame < rows)
            moved.append(view->CellIndex(index.column(), frame));
    }
    if (moved.isEmpty())
        return;
    const QModelIndex current = view->currentIndex();
    const QModelIndex next = view->CellIndex(current.column(), current.row() + offset);
    // The shifted current cell may be one of those dropped at the edge; the first remaining cell
    // then takes its place, so the current cell always lies in the new selection.
    view->SelectIndexes(moved.contains(next) ? next : moved.first(), moved);
}

// The current cell marks the moving end. With rows 3 to 5 selected and the cursor on 3, row 3 goes
// and the cursor lands on 4; with the cursor on 5, row 6 joins and the cursor follows it there, so
// the next press grows the selection again.
void TimeTableViewPrivate::MoveShiftDown() {
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (selection.isEmpty())
        return;
    const LumoDocument* document = CurrentDocument();
    const QModelIndex current = view->currentIndex();
    int minRow = 0;
    int maxRow = 0;
    vask::SelectedRowRange(*document, selection, &minRow, &maxRow);
    QList<QModelIndex> kept;
    if (current.row() < maxRow) {
        // The current cell is at the top: the top row goes.
        QModelIndex top;
        for (const QModelIndex& index : selection) {
            if (index.row() == minRow)
                continue;
            kept.append(index);
            if (!top.isValid() || index.row() <= top.row())
                top = index;
        }
        view->SelectIndexes(top, kept);
        return;
    }
    kept = selection;
    int newCurrentRow = maxRow;
    // On the last row nothing is added, but the cursor is still set to that row. Only columns that
    // hold a cell in the bottom row grow, so an uneven selection keeps its shape.
    if (maxRow < document->RowCount() - 1) {
        for (const QModelIndex& index : selection) {
            if (index.row() == maxRow)
                kept.append(view->CellIndex(index.column(), maxRow + 1));
        }
        newCurrentRow = maxRow + 1;
    }
    view->SelectIndexes(view->CellIndex(current.column(), newCurrentRow), kept);
}

// Mirror of MoveShiftDown: rows 3 to 5 with the cursor on 5 become 3 to 4 with the cursor on 4,
// while with the cursor on 3 row 2 joins.
void TimeTableViewPrivate::MoveShiftUp() {
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (selection.isEmpty())
        return;
    const LumoDocument* document = CurrentDocument();
    const QModelIndex current = view->currentIndex();
    int minRow = 0;
    int maxRow = 0;
    vask::SelectedRowRange(*document, selection, &minRow, &maxRow);
    QList<QModelIndex> kept;
    if (minRow < current.row()) {
        // The current cell is at the bottom: the bottom row goes.
        QModelIndex bottom;
        for (const QModelIndex& index : selection) {
            if (index.row() == maxRow)
                continue;
            kept.append(index);
            if (!bottom.isValid() || index.row() >= bottom.row())
                bottom = index;
        }
        view->SelectIndexes(bottom, kept);
        return;
    }
    kept = selection;
    int newCurrentRow = minRow;
    // Growth ends at the first shown frame, so hidden head rows never join the selection.
    if (minRow > FirstShownFrame()) {
        for (const QModelIndex& index : selection) {
            if (index.row() == minRow)
                kept.append(view->CellIndex(index.column(), minRow - 1));
        }
        newCurrentRow = minRow - 1;
    }
    view->SelectIndexes(view->CellIndex(current.column(), newCurrentRow), kept);
}

void TimeTableViewPrivate::MoveShiftLeft() {
    ShiftSideways(-1);
}

void TimeTableViewPrivate::MoveShiftRight() {
    ShiftSideways(1);
}

void TimeTableViewPrivate::MoveLeft() {
    MoveSideways(-1);
}

void TimeTableViewPrivate::MoveRight() {
    MoveSideways(1);
}

// While the selection reaches past the current cell on the `step` side, the column at its other
// edge goes; otherwise the next usable column on the `step` side joins it.
void TimeTableViewPrivate::ShiftSideways(int step) {
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (selection.isEmpty())
        return;
    const QModelIndex current = view->currentIndex();
    const QList<int> columns = vask::SelectedColumnsSorted(selection);
    const int leading = step < 0 ? columns.first() : columns.last();
    const int trailing = step < 0 ? columns.last() : columns.first();
    // Multiplying by `step` lets one test serve both directions. For step 1 with columns 2 to 4
    // and the cursor in 2, (4 - 2) * 1 is above 0, so column 2 goes and the cursor moves to 3.
    // With the cursor in 4 the product is 0 and the selection grows.
    if ((leading - current.column()) * step > 0) {
        QList<QModelIndex> kept;
        QModelIndex nearest;
        for (const QModelIndex& index : selection) {
            if (index.column() == trailing)
                continue;
            kept.append(index);
            if (!nearest.isValid() || (index.column() - nearest.column()) * step <= 0)
                nearest = index;
        }
        view->SelectIndexes(nearest, kept);
        return;
    }
    QList<QModelIndex> grown = selection;
    const QModelIndex grownCurrent = NextColumnCells(leading, step, current.row(), selection, &grown);
    if (grownCurrent.isValid())
        view->SelectIndexes(grownCurrent, grown);
}

// Selects only cells in the next usable column, so a selection of several columns narrows to one.
// From columns 2 to 4, a move right to a usable column 5 selects column 5 on the rows held in
// column 4. Without a usable column nothing changes.
void TimeTableViewPrivate::MoveSideways(int step) {
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (selection.isEmpty())
        return;
    const QList<int> columns = vask::SelectedColumnsSorted(selection);
    const int leading = step < 0 ? columns.first() : columns.last();
    QList<QModelIndex> moved;
    const QModelIndex movedCurrent = NextColumnCells(leading, step, view->currentIndex().row(), selection, &moved);
    if (movedCurrent.isValid())
        view->SelectIndexes(movedCurrent, moved);
}

// Appends to `cells` the cells of the next usable column beside `column`, on the rows the
// selection holds in `column`, and returns the topmost of them (invalid when there is no column).
QModelIndex TimeTableViewPrivate::NextColumnCells(int column, int step, int frame, const QList<QModelIndex>& selection,
                                                  QList<QModelIndex>* cells) const {
    const int found = NearestUsableColumn(column, step, frame);
    if (found < 0)
        return QModelIndex();
    // Both callers pass an edge column of this same selection, so at least one cell is found and
    // the -1 is replaced before CellIndex is called.
    int topFrame = -1;
    for (const QModelIndex& index : selection) {
        if (index.column() != column)
            continue;
        cells->append(view->CellIndex(found, index.row()));
        if (topFrame < 0 || index.row() < topFrame)
            topFrame = index.row();
    }
    return view->CellIndex(found, topFrame);
}

// Goes to the first frame after the head rows, in the leftmost column in view rather than the
// cursor's own; the other page moves choose their column the same way.
void TimeTableViewPrivate::MoveTopPage() {
    view->SetCurrentCell(view->columnAt(0), DocumentHolder::HeadDummyKomas());
}

// A length of 6 seconds and some extra frames has its last page starting at second 6; exactly 6
// seconds has it at second 5. The lower limit of 0 covers a length of zero.
void TimeTableViewPrivate::MoveEndPage() {
    const LumoDocument* document = CurrentDocument();
    const int head = document->HeadDummyKomas(vask::PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum));
    // The first frame of the last one-second page.
    const int seconds = document->ExtraFrames() != 0 ? document->Seconds() : std::max(document->Seconds() - 1, 0);
    view->SetCurrentCell(view->columnAt(0), head + vask::FramesPerSecond * seconds);
}

// Integer division finds the start of the current second, then one second is taken off. If a
// second had 24 frames, frame 50 after the head would go to 48 - 24 = 24. From the first second
// the frame passed on lies before the head, as no limit is applied here.
void TimeTableViewPrivate::MoveUpOnePage() {
    const int head = DocumentHolder::HeadDummyKomas();
    const int frame = view->currentIndex().row();
    view->SetCurrentCell(view->columnAt(0),
                         head + (frame - head) / vask::FramesPerSecond * vask::FramesPerSecond - vask::FramesPerSecond);
}

// Goes to the start of the next second: at 24 frames a second, frame 50 after the head goes to 48
// + 24 = 72. No limit is applied here at the end of the table.
void TimeTableViewPrivate::MoveDownOnePage() {
    const int head = DocumentHolder::HeadDummyKomas();
    const int frame = view->currentIndex().row();
    view->SetCurrentCell(view->columnAt(0),
                         head + (frame - head) / vask::FramesPerSecond * vask::FramesPerSecond + vask::FramesPerSecond);
}

void TimeTableViewPrivate::MoveToNextEnteredKoma() {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    const LumoDocument* document = CurrentDocument();
    const int column = current.column();
    // Hits inside hidden head rows are passed over.
    const int skipBelow = FirstShownFrame();
    auto search = [&](int from) {
        int found = vask::FindNextFilledFrame(*document, column, from);
        while (found >= 0 && found < skipBelow)
            found = vask::FindNextFilledFrame(*document, column, found);
        return found;
    };
    int found = search(current.row());
    // Nothing below the cursor, so the search wraps; -1 starts it before row 0 so that row 0 can
    // be found too.
    if (found < 0)
        found = search(-1);
    if (found >= 0)
        view->SetCurrentCellAndScroll(column, found);
}

// Wraps by searching again from RowCount(), one past the last row, so that the last row can be
// found. There is no loop over hidden head rows as in the forward jump; the default head count
// goes into the search instead.
void TimeTableViewPrivate::MoveToPrevEnteredKoma() {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    const LumoDocument* document = CurrentDocument();
    const int column = current.column();
    const int defaultHead = vask::PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum);
    int found = vask::FindPrevFilledFrame(*document, column, current.row(), defaultHead);
    if (found < 0)
        found = vask::FindPrevFilledFrame(*document, column, document->RowCount(), defaultHead);
    if (found >= 0)
        view->SetCurrentCellAndScroll(column, found);
}

} // namespace application
