/*
 * Shifts the frames of one column down or up and repairs the blocks that the shift cuts. An
 * insertion reads what surrounds the gap, lets the document shift the cells and then fills the new
 * frames. A removal works the other way round: it first clears the block pieces that would be left
 * without a partner, while the row numbers still hold, and only then lets the document close the
 * gap. Both end by repainting the column down to its last row, because the cells below have moved.
 */
#include "edit_koma.h"

#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "edit_time_table_pan_frame.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <array>

namespace application {

using vask::LumoDocument;

namespace {

int EntryCount(const vask::LumoColumn& at) {
    // A field without an entry in the table gets 0, so the loops over entries do nothing for it.
    return vask::EntryCapacities.value(at.fieldId, {0, 0}).at(size_t(at.inlineIndex == 0 ? 0 : 1));
}

// A frame that may be part of a block: SOUND and CAMERA frames of any id, the moves of a CELL
// track's sub-column.
bool IsBlockFieldFrame(const vask::LumoColumn& at, int id) {
    return at.fieldId == vask::SoundFieldId || at.fieldId == vask::CameraFieldId ||
           (at.fieldId == vask::CellFieldId && at.inlineIndex == 1 && id == CellMoveCellId);
}

bool IsBlockHead(const LumoDocument& document, const vask::LumoColumn& at, int column, int frame, int entry) {
    const QString& value = document.CellValueAtColumn(column, frame, entry, 0);
    return !value.isEmpty() && value != vask::HyphenToken &&
           IsBlockFieldFrame(at, document.CellIdAtColumn(column, frame, entry));
}

int CurrentFontColorId() {
    return vask::PPrefInfo::Instance().IntValue(AppTimeTableFontColorId);
}

} // namespace

EditKoma::EditKoma(EditTimeTable* engine)
    : engine(engine) {}

EditKoma::~EditKoma() = default;

void EditKoma::InsertKomas(int column, int from, int to) {
    LumoDocument* document = CurrentDocument();
    if (column < 0 || column >= document->ColumnCount() || from < 0 || from > to || from >= document->RowCount())
        return;
    const vask::LumoColumn at = document->ColumnAt(column);
    const int entries = EntryCount(at);
    // What the new frames hold: empty, or the continuation of the block they are inserted into.
    QVector<std::pair<QString, int>> templates;
    // This has to be read before the document shifts the cells, since afterwards row from belongs
    // to the new frames. Only a hyphen there means the gap lies inside a block; a head at from is
    // pushed down with its block. With a head at 3 and hyphens at 4 to 6, inserting 5 to 6 makes
    // the block 3 to 8.
    for (int entry = 0; entry < entries; ++entry) {
        const int id = document->CellIdAtColumn(column, from, entry);
        const bool insideBlock =
            document->CellValueAtColumn(column, from, entry, 0) == vask::HyphenToken && IsBlockFieldFrame(at, id);
        templates.append(insideBlock ? std::make_pair(vask::HyphenToken, id) : std::make_pair(QString(""), 0));
    }
    const int last = document->RowCount() - 1;
    // Clamped so that neither the count passed to the document nor the fill loop goes past the
    // last row.
    to = std::min(to, last);
    document->InsertKomas(at.fieldId, at.track, at.inlineIndex, from, to - from + 1);
    const int fontColorId = CurrentFontColorId();
    for (int entry = 0; entry < entries; ++entry) {
        for (int frame = from; frame <= to; ++frame) {
            document->SetCellValueAtColumnEntry(at, frame, entry, 0, templates.at(entry).first,
                                                templates.at(entry).second, fontColorId);
            for (int valueIndex = 1; valueIndex < vask::LumoCellEntry::ValueCount; ++valueIndex)
                document->SetCellValueAtColumnEntry(at, frame, entry, valueIndex, QString(""),
                                                    templates.at(entry).second, fontColorId);
        }
    }
    engine->View()->RefreshCellRange(column, from, last);
}

void EditKoma::RemoveKomas(int column, int from, int to) {
    LumoDocument* document = CurrentDocument();
    if (column < 0 || column >= document->ColumnCount() || from < 0 || from > to || from >= document->RowCount())
        return;
    const vask::LumoColumn at = document->ColumnAt(column);
    const int last = document->RowCount() - 1;
    to = std::min(to, last);
    for (int entry = 0; entry < EntryCount(at); ++entry) {
        // A block starting inside the gap goes whole: the rest of it below would lose its head.
        for (int frame = to; frame >= from; --frame) {
            // The search runs upward from the end of the gap, so the first head met is the lowest
            // one. Clearing from the start of the gap to that block's end also covers the heads
            // above it, which is why one hit is enough.
            if (!IsBlockHead(*document, at, column, frame, entry))
                continue;
            const int end =
                engine->BlockClearEnd(column, frame, to, entry, {document->CellIdAtColumn(column, frame, entry)}, true);
            engine->ClearRange(column, from, end, entry, 0, 0);
            break;
        }
        // A head just above the gap stays only when its block goes on after the gap.
        if (from > 0 && IsBlockHead(*document, at, column, from - 1, entry)) {
            // Checked after the clearing above, which may have emptied the frame below the gap.
            // With a head at 4 and hyphens at 5 to 7, removing 5 to 6 leaves a hyphen to join the
            // head, while removing 5 to 7 leaves none and the head is emptied.
            const bool goesOn =
                to + 1 <= last &&
                document->CellIdAtColumn(column, to + 1, entry) == document->CellIdAtColumn(column, from - 1, entry) &&
                document->CellValueAtColumn(column, to + 1, entry, 0) == vask::HyphenToken;
            if (!goesOn)
                engine->ClearRange(column, from - 1, from - 1, entry, 0, 0);
        }
    }
    document->RemoveKomas(at.fieldId, at.track, at.inlineIndex, from, to - from + 1);
    const bool drawingColumn =
        at.fieldId == vask::ActionFieldId || (at.fieldId == vask::CellFieldId && at.inlineIndex == 0);
    if (drawingColumn && from > 0 && vask::PPrefInfo::Instance().BoolValue(AppIsAutoComplete))
        DropRepeatedHeldDrawing(column, from);
    // Starts one row above the gap, because the head there may have been emptied.
    engine->View()->RefreshCellRange(column, from > 0 ? from - 1 : 0, last);
}

void EditKoma::DropRepeatedHeldDrawing(int column, int from) {
    const LumoDocument* document = CurrentDocument();
    // Runs after the gap has closed, so from is now the first frame that stood below it and from -
    // 1 still belongs to the part above.
    const QString held = vask::RunHeadText(*document, column, from - 1, 0);
    if (!vask::IsPlainCellValue(held))
        return;
    const int rows = document->RowCount();
    for (int frame = from; frame < rows; ++frame) {
        const QString& value = document->CellValueAtColumn(column, frame, 0, 0);
        if (value.isEmpty())
            continue;
        // Only the held drawing typed again right after the gap goes; any other value ends the
        // walk, so a later exposure of the held drawing keeps showing.
        if (value == held)
            engine->SetValue(column, frame, 0, 0, QString(""), 0, document->CellFontColorIdAtColumn(column, frame, 0));
        return;
    }
}

} // namespace application
