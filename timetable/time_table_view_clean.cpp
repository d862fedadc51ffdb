// The reload's cleaning of the first and last rows: marks of a block, a move or a repeat that
// would begin above the table's first frame or end below its last one are taken away, so every
// block the grid shows has its head and its end inside the table. A block whose head is on the
// first row lies wholly inside the table, however short, and keeps its line or camera work.

#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_view_p.h"

namespace application {

using vask::HyphenToken;
using vask::LumoDocument;
using vask::NullCellToken;

namespace {

using vask::BlockEntry;
using vask::RepeatMarkEntry;
// The CELL field's moves between two points live in its sub-column, with id 1.
constexpr int MoveInline = 1;
constexpr int MoveId = 1;

struct FieldRule {
    int fieldId;
    int inlineIndex;
    QList<int> ids;
};

// clang-format off
const FieldRule BlockFields[] = {
    {vask::CellFieldId,   MoveInline, {MoveId}},
    {vask::SoundFieldId,  0,          {0}},
    {vask::CameraFieldId, 0,          {0, 1}},
};
// clang-format on

} // namespace

void TimeTableViewPrivate::CleanTableEnds() {
    LumoDocument* document = CurrentDocument();
    const int last = document->RowCount() - 1;
    if (document->CurrentTimeTableIndex() < 0 || last < 0)
        return;
    auto value = [document](int column, int frame, int entry) -> const QString& {
        return document->CellValueAtColumn(column, frame, entry, 0);
    };
    auto tracksOf = [document](int fieldId) { return document->TrackCount(fieldId); };

    // First row: a block continued from above loses its continuation.
    for (const FieldRule& rule : BlockFields) {
        for (int track = 0; track < tracksOf(rule.fieldId); ++track) {
            const int column = document->ColumnOf(rule.fieldId, track, rule.inlineIndex);
            const int id = document->CellIdAtColumn(column, 0, BlockEntry);
            if (rule.ids.contains(id) && value(column, 0, BlockEntry) == HyphenToken)
                editor->ClearRange(column, 0, vask::FindRunEnd(*document, column, 0, BlockEntry, HyphenToken),
                                   BlockEntry, 0, id);
        }
    }
    for (int track = 0; track < tracksOf(vask::ActionFieldId); ++track) {
        const int column = document->ColumnOf(vask::ActionFieldId, track, 0);
        if (document->CellIdAtColumn(column, 0, RepeatMarkEntry) != 1)
            continue;
        const QString& mark = value(column, 0, RepeatMarkEntry);
        if (mark == NullCellToken) {
            const int nullEnd = vask::FindRunEnd(*document, column, 0, RepeatMarkEntry, NullCellToken);
            int end = -1;
            if (nullEnd >= last)
                end = last;
            else if (!value(column, nullEnd + 1, RepeatMarkEntry).isEmpty())
                end = vask::FindRunEnd(*document, column, nullEnd + 1, RepeatMarkEntry, HyphenToken);
            if (end >= 0)
                editor->ClearRange(column, 0, end, RepeatMarkEntry, 0, 0);
        } else if (mark == HyphenToken) {
            editor->ClearRange(column, 0, vask::FindRunEnd(*document, column, 0, RepeatMarkEntry, HyphenToken),
                               RepeatMarkEntry, 0, 0);
        }
    }

    // Last row: a block that would only begin there is taken away. No edit leaves one there for
    // good: frames inserted above a block, and fewer foot dummy frames or a shorter table, push
    // the rest of it past the end and count on this to take its head away.
    for (const FieldRule& rule : BlockFields) {
        for (int track = 0; track < tracksOf(rule.fieldId); ++track) {
            const int column = document->ColumnOf(rule.fieldId, track, rule.inlineIndex);
            if (!rule.ids.contains(document->CellIdAtColumn(column, last, BlockEntry)))
                continue;
            const QString& head = value(column, last, BlockEntry);
            if (!head.isEmpty() && head != HyphenToken)
                editor->ClearRange(column, last, last, BlockEntry, 0, 0);
        }
    }
    for (int track = 0; track < tracksOf(vask::ActionFieldId); ++track) {
        const int column = document->ColumnOf(vask::ActionFieldId, track, 0);
        if (document->CellIdAtColumn(column, last, RepeatMarkEntry) != 1 ||
            value(column, last, RepeatMarkEntry) != NullCellToken)
            continue;
        // A null-cell run that fills the whole column is left.
        const int before = vask::FindRunStart(*document, column, last, RepeatMarkEntry, NullCellToken);
        if (before != last)
            editor->ClearRange(column, before + 1, last, RepeatMarkEntry, 0, 0);
    }
}

} // namespace application
