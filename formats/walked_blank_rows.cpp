/*
 * Fills a ring of eight slots: the ninth set added overwrites the first and drops its hold on that
 * storage.
 */
#include "walked_blank_rows.h"

namespace vask {

void WalkedBlankRows::Add(const PLumoKomaRows& rows, int rowsLookedAt, int entriesLookedAt) {
    Slot& slot = held[size_t(next)];
    next = (next + 1) % SlotCount;
    slot.storage = rows.Groups();
    slot.rows = rows.size();
    slot.rowsLookedAt = rowsLookedAt;
    slot.entriesLookedAt = entriesLookedAt;
}

} // namespace vask
