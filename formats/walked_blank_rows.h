#pragma once

#include "model/plumo_koma_rows.h"

#include <QVector>

#include <array>

namespace vask {

// Row sets a writer walked and found to hold nothing it looks for, known by their storage for the
// rest of one write: the blank tracks of a table, and of the tables of one shape, share one storage,
// so once it was walked the others are passed over at a glance, however the rows were made. Each
// storage is held, so no other rows can take its place in memory meanwhile. One instance serves one
// kind of walk: what a walk looks for is its own, the rows and entries it looks at are part of the key.
class WalkedBlankRows {
public:
    // Whether `rows` were found blank, looking at their first `rowsLookedAt` rows and, in each,
    // the first `entriesLookedAt` entries.
    bool Contains(const PLumoKomaRows& rows, int rowsLookedAt, int entriesLookedAt) const {
        for (const Slot& slot : held) {
            if (slot.rowsLookedAt == rowsLookedAt && slot.entriesLookedAt == entriesLookedAt &&
                slot.storage.isSharedWith(rows.Groups()) && slot.rows == rows.size())
                return true;
        }
        return false;
    }
    void Add(const PLumoKomaRows& rows, int rowsLookedAt, int entriesLookedAt);

private:
    // A table holds a few blank storages (by row count and entry capacity); a document of tables of
    // many lengths takes turns.
    static constexpr int SlotCount = 8;
    struct Slot {
        QVector<PLumoKomaRows::Group> storage;
        int rows = -1;
        int rowsLookedAt = -1;
        int entriesLookedAt = -1;
    };
    std::array<Slot, SlotCount> held;
    int next = 0;
};

} // namespace vask
