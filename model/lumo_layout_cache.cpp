#include "lumo_layout_cache.h"

#include "lumo_constants.h"
#include "plumo_time_table_info.h"

#include <algorithm>
#include <iterator>

namespace vask {

namespace {

// The columns of a table shape, by the field at each display position and its track count.
struct LayoutShape {
    int fieldIds[FieldCount] = {};
    int trackCounts[FieldCount] = {};

    bool operator==(const LayoutShape& other) const {
        return std::equal(std::begin(fieldIds), std::end(fieldIds), std::begin(other.fieldIds)) &&
               std::equal(std::begin(trackCounts), std::end(trackCounts), std::begin(other.trackCounts));
    }
};

// The columns of a few recent shapes on this thread: a load rebuilds the layout of every table
// after each step of its making, through the same few shapes, and tables of one shape then share
// their columns as their copies do.
struct RecentLayouts {
    static constexpr int SlotCount = 8;
    struct Slot {
        LayoutShape shape;
        bool used = false;
        QVector<LumoColumn> columns;
        QMap<int, int> firstColumn;
        QMap<int, int> lastColumn;
    };
    Slot held[SlotCount];
    int next = 0;
};

} // namespace

void LumoLayoutCache::Rebuild(const PLumoTimeTableInfo& timeTable, const QMap<int, int>& fieldOrder) {
    LayoutShape shape;
    for (int position = 0; position < FieldCount; ++position) {
        shape.fieldIds[position] = fieldOrder.value(position);
        shape.trackCounts[position] = timeTable.TrackCount(shape.fieldIds[position]);
    }
    durationFrames = timeTable.extraFrames + timeTable.seconds * FramesPerSecond;
    rowCount = timeTable.headDummyKomas + timeTable.footDummyKomas + durationFrames;

    thread_local RecentLayouts recent;
    for (const RecentLayouts::Slot& slot : recent.held) {
        if (slot.used && slot.shape == shape) {
            columns = slot.columns;
            firstColumn = slot.firstColumn;
            lastColumn = slot.lastColumn;
            return;
        }
    }
    int total = 0;
    for (int position = 0; position < FieldCount; ++position)
        total += shape.trackCounts[position] * InlineCounts.value(shape.fieldIds[position]);
    columns = QVector<LumoColumn>();
    columns.reserve(total);
    firstColumn.clear();
    lastColumn.clear();
    int column = 0;
    for (int position = 0; position < FieldCount; ++position) {
        const int fieldId = shape.fieldIds[position];
        firstColumn.insert(fieldId, column);
        // Every inline the field's tracks may have gets a column; the grid hides hidden ones.
        const int inlines = InlineCounts.value(fieldId);
        for (int track = 0; track < shape.trackCounts[position]; ++track) {
            for (int inlineIndex = 0; inlineIndex < inlines; ++inlineIndex) {
                columns.append(LumoColumn{fieldId, position, track, inlineIndex});
                ++column;
            }
        }
        lastColumn.insert(fieldId, column - 1);
    }
    RecentLayouts::Slot& slot = recent.held[recent.next];
    recent.next = (recent.next + 1) % RecentLayouts::SlotCount;
    slot.shape = shape;
    slot.used = true;
    slot.columns = columns;
    slot.firstColumn = firstColumn;
    slot.lastColumn = lastColumn;
}

int LumoLayoutCache::ColumnOf(int fieldId, int track, int inlineIndex) const {
    const auto first = firstColumn.constFind(fieldId);
    if (first == firstColumn.constEnd()) {
        return -1;
    }
    // Every track of a field has a column for each inline the field may have.
    return first.value() + track * InlineCounts.value(fieldId) + inlineIndex;
}

bool LumoLayoutCache::operator==(const LumoLayoutCache& other) const {
    return columns == other.columns && firstColumn == other.firstColumn && lastColumn == other.lastColumn &&
           durationFrames == other.durationFrames && rowCount == other.rowCount;
}

} // namespace vask
