#pragma once

namespace vask {

// One display column of a time table: which field (and its place in the display order), track and
// inline sub-column it shows.
struct LumoColumn {
    int fieldId = 0;
    int fieldPosition = 0;
    int track = 0;
    int inlineIndex = 0;

    bool operator==(const LumoColumn& other) const {
        return fieldId == other.fieldId && fieldPosition == other.fieldPosition && track == other.track &&
               inlineIndex == other.inlineIndex;
    }
    bool operator!=(const LumoColumn& other) const { return !(*this == other); }
};

} // namespace vask
