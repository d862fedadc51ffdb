// The block operations of the engine: SOUND, CAMERA and CELL's second sub-column hold blocks of a
// head frame and hyphen frames below it, which a clear must never leave cut into a lone piece.

#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_view.h"

namespace application {

using vask::LumoDocument;

namespace {

bool BlockOf(int column, int frame, int entry, int* start, int* end) {
    return vask::FindCellRun(*CurrentDocument(), column, frame, entry, start, end, vask::HyphenToken);
}

} // namespace

// Goes down to the first frame that has text in value 0 and a wanted id, then gives the whole
// block around it, so start can lie above from and end below to. With blocks on 2..6 and 9..12,
// the range 5..10 gives 2..6.
bool EditTimeTable::FindRunWithId(int column, int from, int to, int entry, const QList<int>& ids, int* start,
                                  int* end) const {
    const LumoDocument* document = CurrentDocument();
    const int last = std::min(to, document->RowCount() - 1);
    for (int frame = std::max(from, 0); frame <= last; ++frame) {
        if (!document->CellValueAtColumn(column, frame, entry, 0).isEmpty() &&
            ids.contains(document->CellIdAtColumn(column, frame, entry)))
            return BlockOf(column, frame, entry, start, end);
    }
    *start = -1;
    *end = -1;
    return false;
}

// Over several frames this reports the first wanted block and leaves the view's selection alone.
// On one frame it takes the block around it, checks the id at its head and selects the whole
// block, so callers read the selection from the view again afterwards.
bool EditTimeTable::SelectRunAt(const QModelIndex& index, int entry, const QList<QModelIndex>& selection,
                                const QList<int>& ids, int* column, int* start, int* end) {
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), index, selection, column, &from, &to);
    *start = -1;
    *end = -1;
    if (from < to)
        return FindRunWithId(*column, from, to, entry, ids, start, end);
    // Only a range with from past to gets here and fails; start and end stay -1.
    if (from != to)
        return false;
    int head = 0;
    int tail = 0;
    if (!BlockOf(*column, from, entry, &head, &tail) ||
        !ids.contains(CurrentDocument()->CellIdAtColumn(*column, head, entry)))
        return false;
    *start = head;
    *end = tail;
    view->SelectRange(index, *column, *column, head, tail);
    return true;
}

int EditTimeTable::BlockClearEnd(int column, int from, int to, int entry, const QList<int>& ids, bool wholeBlock) {
    int atStart = 0;
    int atEnd = 0;
    if (!BlockOf(column, to, entry, &atStart, &atEnd))
        return to;
    int firstStart = 0;
    int firstEnd = 0;
    if (!FindRunWithId(column, from, to, entry, ids, &firstStart, &firstEnd))
        return to;
    int head = atStart;
    if (atStart == firstStart) {
        // Here the first wanted block is also the one at the end of the range. If two frames or
        // more survive above, they remain the block and the part below is cleared rather than made
        // into a second one.
        if (wholeBlock || from - firstStart >= 2 || firstEnd - to < 2)
            return firstEnd;
        head = firstStart;
    } else if (atEnd - to < 2) {
        return atEnd;
    }
    // The part below the range stays a block of its own: its head moves to the frame after it.
    const LumoDocument* document = CurrentDocument();
    const int id = document->CellIdAtColumn(column, head, entry);
    const int fontColorId = document->CellFontColorIdAtColumn(column, to + 1, entry);
    // All values of the old head are copied, while the font colour is the one the receiving frame
    // already has.
    for (int valueIndex = 0; valueIndex < vask::LumoCellEntry::ValueCount; ++valueIndex) {
        const QString value = document->CellValueAtColumn(column, head, entry, valueIndex);
        SetValue(column, to + 1, entry, valueIndex, value, id, fontColorId);
    }
    // This frame exists, because at least two frames of the block are left below the range at this
    // point.
    view->RefreshCell(column, to + 2);
    return to;
}

// Widens the range to whole blocks at both ends, whatever their id. With blocks on 3..6 and 9..12,
// a selection of 5..10 clears 3..12; an end on an empty frame stays where it is.
void EditTimeTable::ClearBlocksInSelection(const QModelIndex& index, int entry, const QList<QModelIndex>& selection) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), index, selection, &column, &from, &to);
    if (from > to)
        return;
    const LumoDocument& document = *CurrentDocument();
    const bool fromEmpty = document.CellValueAtColumn(column, from, entry, 0).isEmpty();
    const bool toEmpty = document.CellValueAtColumn(column, to, entry, 0).isEmpty();
    const int start = fromEmpty ? from : vask::FindRunStart(document, column, from, entry, vask::HyphenToken);
    const int end = toEmpty ? to : vask::FindRunEnd(document, column, to, entry, vask::HyphenToken);
    ClearRange(column, start, end, entry, 0, 0);
}

// What is left of a wanted block stays if it has two frames or more. For a block on 4..10 and the
// range 5..6, the lone head at 4 goes too and the rest lives on as 7..10.
void EditTimeTable::ClearRangeTrimmingBlocks(const QModelIndex& index, int entry, const QList<QModelIndex>& selection,
                                             const QList<int>& ids) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), index, selection, &column, &from, &to);
    if (from > to)
        return;
    const LumoDocument* document = CurrentDocument();
    int start = from;
    if (ids.contains(document->CellIdAtColumn(column, from, entry))) {
        int head = from;
        int tail = 0;
        if (!BlockOf(column, from, entry, &head, &tail))
            head = from;
        // A head left alone above the range goes with it.
        if (from - head < 2)
            start = head;
    }
    // Worked out before the loop, since BlockClearEnd reads the head that the loop may clear.
    const int end = ids.contains(document->CellIdAtColumn(column, to, entry))
                        ? BlockClearEnd(column, from, to, entry, ids, false)
                        : to;
    for (int valueIndex = 0; valueIndex < vask::LumoCellEntry::ValueCount; ++valueIndex)
        ClearRange(column, start, end, entry, valueIndex, 0);
}

// Serves the rewriting of an edited block: a wanted block under the first frame goes entirely,
// even if the new range is shorter. Editing 4..9 down to 4..6 clears 4..9. A different block under
// the last frame is still only trimmed.
void EditTimeTable::ClearRangeWithWholeBlocks(const QModelIndex& index, int entry, const QList<QModelIndex>& selection,
                                              const QList<int>& ids) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), index, selection, &column, &from, &to);
    if (from > to)
        return;
    int start = from;
    int tail = 0;
    if (!BlockOf(column, from, entry, &start, &tail))
        start = from;
    const int end = BlockClearEnd(column, from, to, entry, ids, true);
    for (int valueIndex = 0; valueIndex < vask::LumoCellEntry::ValueCount; ++valueIndex)
        ClearRange(column, start, end, entry, valueIndex, 0);
}

} // namespace application
