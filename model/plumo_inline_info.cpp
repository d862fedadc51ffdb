/*
 * Resizes one inline's rows and passes cell writes on to the row of their frame. The KeepLength
 * edits change the middle first, then SetRowCount trims or pads the end back to the old count.
 * Writes detach the shared chunk they land in.
 */
#include "plumo_inline_info.h"

namespace vask {

PLumoInlineInfo::PLumoInlineInfo(int capacity, int rows)
    : komas(rows, PLumoKomaInfo(capacity)) {}

PLumoInlineInfo::~PLumoInlineInfo() = default;

void PLumoInlineInfo::InsertKomas(int at, int count, int capacity) {
    if (count <= 0) {
        return;
    }
    komas.insert(qBound(0, at, komas.size()), count, PLumoKomaInfo(capacity));
}

void PLumoInlineInfo::InsertKomasKeepLength(int at, int count, int capacity) {
    const int rows = komas.size();
    InsertKomas(at, count, capacity);
    // Inserting 3 rows at 4 into 10 makes 13, so old rows 7 to 9 drop off the end.
    SetRowCount(capacity, rows);
}

void PLumoInlineInfo::RemoveKomasKeepLength(int at, int count, int capacity) {
    const int rows = komas.size();
    const int first = qBound(0, at, rows);
    // With 10 rows, first 8 and count 5 remove only 2.
    const int removed = qBound(0, count, rows - first);
    komas.remove(first, removed);
    SetRowCount(capacity, rows);
}

void PLumoInlineInfo::SetRowCount(int capacity, int rows) {
    rows = qMax(0, rows);
    if (komas.size() < rows) {
        komas.insert(komas.size(), rows - komas.size(), PLumoKomaInfo(capacity));
    } else if (komas.size() > rows) {
        komas.remove(rows, komas.size() - rows);
    }
}

void PLumoInlineInfo::RemoveFirstKomas(int count) {
    komas.remove(0, qBound(0, count, komas.size()));
}

void PLumoInlineInfo::SetCellValue(int frame, int entry, int valueIndex, const QString& text, int id, int fontColorId) {
    komas[frame].SetValue(entry, valueIndex, text, id, fontColorId);
}

void PLumoInlineInfo::SetCellFontColorId(int frame, int entry, int fontColorId) {
    komas[frame].SetFontColorId(entry, fontColorId);
}

void PLumoInlineInfo::SetAttention(int frame, int entry, bool on) {
    komas[frame].SetAttention(entry, on);
}

PLumoMemoInfo* PLumoInlineInfo::MutableMemo(int frame, int entry) {
    // As in the cell setters above, frame is not clamped and must name an existing row.
    return komas[frame].MutableMemo(entry);
}

} // namespace vask
