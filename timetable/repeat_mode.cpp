/*
 * Keeps one marked range of a column and, on a later press below it, fills the frames down to the
 * press through the editor's copy and paste. Start records the range and, in an ACTION column,
 * writes a mark into the second entry of its cells; ExtendTo and End remove those marks and drop
 * the active state. The same entry holds the document's own repeat markings under other tokens,
 * which CanRelease recognises and Release empties. Cells are read from the current document but
 * changed through the view's editor.
 */
#include "repeat_mode.h"

#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "time_table_view.h"

#include <algorithm>

namespace application {

using vask::LumoDocument;

namespace {

// ACTION rows keep their repeat marks in their second entry, value 0, with id 1.
using vask::RepeatMarkEntry;
constexpr int RepeatMarkId = 1;
constexpr int ClearedMarkId = 0;
constexpr int MarkValue = 0;
// A CAMERA repeat needs a range of two frames and more than two rows under it.
constexpr int MinCameraRange = 2;
constexpr int MinCameraRowsBelow = 3;

const QString& MarkAt(const LumoDocument& document, int column, int frame) {
    return document.CellValueAtColumn(column, frame, RepeatMarkEntry, MarkValue);
}

// The first and last frame of the unbroken run of token around frame (which holds it).
void RunAround(const LumoDocument& document, int column, int frame, const QString& token, int* first, int* last) {
    *first = frame;
    // Both walks stop at the first other mark or at the edge of the sheet. With the token on
    // frames 5 to 8 and a call for frame 6, first becomes 5 and last 8.
    while (*first > 0 && MarkAt(document, column, *first - 1) == token)
        --*first;
    *last = frame;
    const int rows = document.RowCount();
    while (*last + 1 < rows && MarkAt(document, column, *last + 1) == token)
        ++*last;
}

} // namespace

RepeatMode::RepeatMode(TimeTableView* view)
    : view(view) {}

RepeatMode::~RepeatMode() = default;

bool RepeatMode::CanStart(const vask::LumoColumn& record, int frame) const {
    if (record.inlineIndex != 0)
        return false;
    const LumoDocument* document = CurrentDocument();
    if (frame < 0 || frame >= document->RowCount())
        return false;
    switch (record.fieldId) {
    case vask::ActionFieldId:
        // Both entries must be free, the first with id 0 and the second without text, since Start
        // writes its own mark over the second.
        if (document->CellId(record.fieldId, record.track, 0, frame, 0) != 0)
            return false;
        return document->CellValue(record.fieldId, record.track, 0, frame, RepeatMarkEntry, MarkValue).isEmpty();
    case vask::CellFieldId:
        return true;
    case vask::CameraFieldId: {
        int selectedColumn = 0;
        int first = 0;
        int last = 0;
        vask::AnchorColumnRowRange(*document, view->currentIndex(), view->SelectedIndexList(), &selectedColumn, &first,
                                   &last);
        // The selection counts here, not the frame passed in. In a sheet of 100 rows a selection
        // of 95 .. 96 leaves 100 - 1 - 96 = 3 rows and may start; 96 .. 97 leaves 2 and may not.
        return last - first + 1 >= MinCameraRange && document->RowCount() - 1 - last >= MinCameraRowsBelow;
    }
    default:
        return false;
    }
}

void RepeatMode::Start(int c, int first, int last) {
    const LumoDocument* document = CurrentDocument();
    if (first > last || c < 0 || c >= document->ColumnCount())
        return;
    // Must come before the fields are overwritten: clearing the old marks needs the old column and
    // range.
    End();
    fieldId = document->ColumnAt(c).fieldId;
    column = c;
    firstFrame = first;
    lastFrame = last;
    active = true;
    if (fieldId == vask::ActionFieldId)
        view->Editor()->SetValueRange(c, first, last, RepeatMarkEntry, MarkValue, vask::RepeatEditingToken,
                                      RepeatMarkId);
}

bool RepeatMode::ExtendTo(int c, int endFrame) {
    if (!active)
        return false;
    // A press on the range itself cancels too: with 4 .. 6 marked, frame 6 ends repeat editing and
    // frame 7 is the first that repeats.
    if (c != column || endFrame <= lastFrame) {
        End();
        return false;
    }
    RepeatThroughClipboard(firstFrame, lastFrame, endFrame);
    // Releasing a marking the paste wrote over may have ended the range already; the range stays.
    if (fieldId == vask::ActionFieldId)
        ClearRangeMarks(ClearedMarkId);
    // Comes after the marks are cleared, so that their removal belongs to the same edit as the
    // paste.
    DocumentHolder::CommitEdit();
    active = false;
    return true;
}

void RepeatMode::RepeatThroughClipboard(int first, int last, int endFrame) {
    EditTimeTable* editor = view->Editor();
    editor->Copy(view->ColumnIndexes(column, first, last - first + 1));
    // The target starts right under the range: with 4 .. 6 marked and a press at 12 it is 12 - 6 =
    // 6 frames, from 7 to 12.
    const QList<QModelIndex> below = view->ColumnIndexes(column, last + 1, endFrame - last);
    if (!below.isEmpty())
        editor->PasteOverSelection(below);
}

void RepeatMode::End() {
    // A cancelled range keeps id 1 on its cells, while a completed repeat leaves 0. CanRelease
    // refuses the cancelled cells all the same, because their text is gone.
    if (active && fieldId == vask::ActionFieldId)
        ClearRangeMarks(RepeatMarkId);
    active = false;
}

void RepeatMode::ClearStrayMarks() {
    const LumoDocument* document = CurrentDocument();
    const int index = document->CurrentTimeTableIndex();
    if (index < 0 || index >= document->TimeTableCount())
        return;
    // Read from the rows themselves: the walk covers every frame of every ACTION layer.
    const QSharedPointer<vask::PLumoTimeTableInfo> table = document->TimeTableAt(index);
    const vask::PLumoFieldInfo& field = table->Field(vask::ActionFieldId);
    for (int track = 0; track < field.tracks.size(); ++track) {
        if (field.tracks.at(track).inlines.isEmpty())
            continue;
        const int c = document->ColumnOf(vask::ActionFieldId, track, 0);
        const vask::PLumoKomaRows& rows = field.tracks.at(track).inlines.at(0).komas;
        for (int frame = 0; frame < rows.size(); ++frame) {
            const vask::PLumoKomaInfo& row = rows.at(frame);
            // The entry count is tested first, since a row without a second entry has nothing to
            // read there.
            if (row.EntryCount() <= RepeatMarkEntry ||
                row.Entry(RepeatMarkEntry).values.at(MarkValue) != vask::RepeatEditingToken)
                continue;
            // These marks belong to the range still being edited, and End or ExtendTo will remove
            // them.
            if (active && c == column && frame >= firstFrame && frame <= lastFrame)
                continue;
            view->Editor()->ClearRange(c, frame, frame, RepeatMarkEntry, MarkValue, ClearedMarkId);
        }
    }
}

void RepeatMode::ClearRangeMarks(int id) {
    // A reload may have put another time table under the range: only the range's own marks go.
    const LumoDocument* document = CurrentDocument();
    if (column >= document->ColumnCount() || document->ColumnAt(column).fieldId != vask::ActionFieldId)
        return;
    // The sheet may have become shorter since Start: a range ending at 80 in a sheet of 72 rows is
    // cleared up to 71.
    const int last = std::min(lastFrame, document->RowCount() - 1);
    for (int frame = firstFrame; frame <= last; ++frame) {
        // Frames are cleared one by one because a paste or another edit may have replaced some of
        // the marks; such cells keep what they hold now.
        if (MarkAt(*document, column, frame) == vask::RepeatEditingToken)
            view->Editor()->ClearRange(column, frame, frame, RepeatMarkEntry, MarkValue, id);
    }
}

bool RepeatMode::CanRelease(const vask::LumoColumn& record, int frame) const {
    if (record.fieldId != vask::ActionFieldId || record.inlineIndex != 0)
        return false;
    const LumoDocument* document = CurrentDocument();
    if (frame < 0 || frame >= document->RowCount())
        return false;
    if (document->CellId(record.fieldId, record.track, 0, frame, RepeatMarkEntry) != RepeatMarkId)
        return false;
    const QString& mark = document->CellValue(record.fieldId, record.track, 0, frame, RepeatMarkEntry, MarkValue);
    // Start uses the same id for its own marks, so the token has to tell the two kinds apart.
    return mark == vask::NullCellToken || mark == vask::HyphenToken;
}

bool RepeatMode::Release(int c, int frame) {
    const LumoDocument* document = CurrentDocument();
    if (c < 0 || c >= document->ColumnCount() || !CanRelease(document->ColumnAt(c), frame))
        return false;
    // A marking is a run of null marks and the hyphens right below it; the cells above and below
    // belong to other markings and stay.
    int start = 0;
    int stop = 0;
    if (MarkAt(*document, c, frame) == vask::NullCellToken) {
        int nullLast = 0;
        // Take null marks on 10 .. 12 and hyphens on 13 .. 20. From frame 11 this run gives 10 ..
        // 12, and the hyphens found at 13 then move stop to 20.
        RunAround(*document, c, frame, vask::NullCellToken, &start, &nullLast);
        stop = nullLast;
        if (nullLast + 1 < document->RowCount() && MarkAt(*document, c, nullLast + 1) == vask::HyphenToken) {
            int hyphenFirst = 0;
            RunAround(*document, c, nullLast + 1, vask::HyphenToken, &hyphenFirst, &stop);
        }
    } else {
        // CanRelease lets only two tokens through, so this cell holds a hyphen. From frame 15 of
        // the same marking the run is 13 .. 20, and the null mark at 12 takes start back to 10.
        // Hyphens with no null mark above them are cleared alone.
        RunAround(*document, c, frame, vask::HyphenToken, &start, &stop);
        if (start > 0 && MarkAt(*document, c, start - 1) == vask::NullCellToken) {
            int nullLast = 0;
            RunAround(*document, c, start - 1, vask::NullCellToken, &start, &nullLast);
        }
    }
    view->Editor()->ClearRange(c, start, stop, RepeatMarkEntry, MarkValue, ClearedMarkId);
    End();
    return true;
}

} // namespace application
