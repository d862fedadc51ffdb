/*
 * Supplies the empty texts a new cell entry starts with and compares two entries member by member.
 */
#include "lumo_cell_entry.h"

namespace vask {

std::array<QString, LumoCellEntry::ValueCount> LumoCellEntry::EmptyValues() {
    static const QString empty = QStringLiteral("");
    std::array<QString, ValueCount> values;
    values.fill(empty);
    return values;
}

bool LumoCellEntry::operator==(const LumoCellEntry& other) const {
    // All ten texts count, not just value 0.
    return values == other.values && id == other.id && fontColorId == other.fontColorId &&
           attention == other.attention && memo == other.memo;
}

} // namespace vask
