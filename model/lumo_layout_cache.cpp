#include "lumo_layout_cache.h"

#include "lumo_constants.h"
#include "plumo_time_table_info.h"

namespace vask {

void LumoLayoutCache::Rebuild(const PLumoTimeTableInfo& timeTable, const QMap<int, int>& fieldOrder) {
    columns.clear();
    columnMap.clear();
    firstColumn.clear();
    lastColumn.clear();
    int column = 0;
    for (int position = 0; position < FieldCount; ++position) {
        const int fieldId = fieldOrder.value(position);
        firstColumn.insert(fieldId, column);
        // Every inline the field's tracks may have gets a column; the grid hides hidden ones.
        const int inlines = InlineCounts.value(fieldId);
        const int tracks = timeTable.TrackCount(fieldId);
        QVector<QVector<int>> trackColumns(tracks);
        for (int track = 0; track < tracks; ++track) {
            trackColumns[track].reserve(inlines);
            for (int inlineIndex = 0; inlineIndex < inlines; ++inlineIndex) {
                columns.append(LumoColumn{fieldId, position, track, inlineIndex});
                trackColumns[track].append(column);
                ++column;
            }
        }
        columnMap.insert(fieldId, trackColumns);
        lastColumn.insert(fieldId, column - 1);
    }
    durationFrames = timeTable.extraFrames + timeTable.seconds * FramesPerSecond;
    rowCount = timeTable.headDummyKomas + timeTable.footDummyKomas + durationFrames;
}

int LumoLayoutCache::ColumnOf(int fieldId, int track, int inlineIndex) const {
    const auto field = columnMap.constFind(fieldId);
    if (field == columnMap.constEnd()) {
        return -1;
    }
    return field->at(track).at(inlineIndex);
}

bool LumoLayoutCache::operator==(const LumoLayoutCache& other) const {
    return columns == other.columns && columnMap == other.columnMap && firstColumn == other.firstColumn &&
           lastColumn == other.lastColumn && durationFrames == other.durationFrames && rowCount == other.rowCount;
}

} // namespace vask
