#pragma once

#include "plumo_koma_rows.h"

namespace vask {

// One inline sub-column of a track: one frame row per frame of the time table, dummy frames
// included. New rows share one empty entry vector until a row is written.
class PLumoInlineInfo {
public:
    PLumoInlineInfo() = default;
    PLumoInlineInfo(int capacity, int rows);
    PLumoInlineInfo(const PLumoInlineInfo&) = default;
    PLumoInlineInfo(PLumoInlineInfo&&) = default;
    PLumoInlineInfo& operator=(const PLumoInlineInfo&) = default;
    PLumoInlineInfo& operator=(PLumoInlineInfo&&) = default;
    virtual ~PLumoInlineInfo();

    bool operator==(const PLumoInlineInfo& other) const { return hidden == other.hidden && komas == other.komas; }
    bool operator!=(const PLumoInlineInfo& other) const { return !(*this == other); }

    int RowCount() const { return komas.size(); }

    // Inserts count rows of capacity entries before row at; the inline grows.
    void InsertKomas(int at, int count, int capacity);
    // Inserts count rows before row at and drops as many from the end; the row count stays.
    void InsertKomasKeepLength(int at, int count, int capacity);
    // Removes rows at .. at + count - 1 and appends as many new rows; the row count stays.
    void RemoveKomasKeepLength(int at, int count, int capacity);
    // Appends rows of capacity entries, or drops rows from the end, until there are rows.
    void SetRowCount(int capacity, int rows);
    // Removes the first count rows.
    void RemoveFirstKomas(int count);

    void SetCellValue(int frame, int entry, int valueIndex, const QString& text, int id, int fontColorId);
    void SetCellFontColorId(int frame, int entry, int fontColorId);
    void SetAttention(int frame, int entry, bool on);
    PLumoMemoInfo* MutableMemo(int frame, int entry);

    PLumoKomaRows komas; // in frame order
    bool hidden = false;
};

} // namespace vask
