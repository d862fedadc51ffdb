/*
 * Maps a JSON "id" back to its place in a field's layout tables; the output arguments are written
 * only on a match.
 */
#include "lumo_constants.h"

namespace vask {

bool FindEntryOfJsonId(int fieldId, int jsonId, int* inlineIndex, int* entry) {
    const auto ids = EntryJsonIds.constFind(fieldId);
    const auto capacities = EntryCapacities.constFind(fieldId);
    if (ids == EntryJsonIds.constEnd() || capacities == EntryCapacities.constEnd()) {
        return false;
    }
    // With field 4 and jsonId 1, inline 0 offers only id 0, so inline 1, entry 0 is returned.
    const int inlines = qMin(InlineCounts.value(fieldId), int(capacities->size()));
    for (int i = 0; i < inlines; ++i) {
        const int capacity = qMin(capacities->at(i), int(ids->at(i).size()));
        for (int e = 0; e < capacity; ++e) {
            if (ids->at(i).at(e) == jsonId) {
                *inlineIndex = i;
                *entry = e;
                return true;
            }
        }
    }
    return false;
}

} // namespace vask
