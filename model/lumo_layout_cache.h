#pragma once

#include "lumo_column.h"

#include <QMap>
#include <QVector>

namespace vask {

class PLumoTimeTableInfo;

// The display columns of a time table, field after field in display order, one per inline of every
// track (hidden inlines included), with the first and last column of each field and the row
// count. A value owned by its time table and rebuilt after every change of tracks or rows.
class LumoLayoutCache {
public:
    // fieldOrder maps display position 0 to 5 to a field id.
    void Rebuild(const PLumoTimeTableInfo& timeTable, const QMap<int, int>& fieldOrder);

    // The index must lie below ColumnCount.
    const LumoColumn& ColumnAt(int column) const { return columns.at(column); }
    // The address must exist in the layout; -1 for a field that is not laid out.
    int ColumnOf(int fieldId, int track, int inlineIndex) const;
    int ColumnCount() const { return columns.size(); }
    // 0 for a field that is not laid out. A field without tracks has last = first - 1.
    int FirstColumn(int fieldId) const { return firstColumn.value(fieldId); }
    int LastColumn(int fieldId) const { return lastColumn.value(fieldId); }
    int DurationFrames() const { return durationFrames; }
    int RowCount() const { return rowCount; }

    bool operator==(const LumoLayoutCache& other) const;
    bool operator!=(const LumoLayoutCache& other) const { return !(*this == other); }

    QVector<LumoColumn> columns;
    QMap<int, int> firstColumn;
    QMap<int, int> lastColumn;
    int durationFrames = 0;
    int rowCount = 0;
};

} // namespace vask
