#pragma once

#include "plumo_memo_info.h"

#include <QString>

#include <array>

namespace vask {

// One cell entry of a frame row: value 0 is the cell's text (a drawing number, a symbol token or a
// free text), values 1 to 9 carry the further texts the field editors write.
struct LumoCellEntry {
    static constexpr int ValueCount = 10;

    // Ten empty, non-null texts, all sharing one static empty string.
    static std::array<QString, ValueCount> EmptyValues();

    bool operator==(const LumoCellEntry& other) const;
    bool operator!=(const LumoCellEntry& other) const { return !(*this == other); }

    std::array<QString, ValueCount> values = EmptyValues();
    int id = 0;          // attribute written with each value, stored as the editor passes it
    int fontColorId = 0; // index into the time table's font colours; belongs to value 0
    bool attention = false;
    PLumoMemoInfo memo;
};

} // namespace vask
