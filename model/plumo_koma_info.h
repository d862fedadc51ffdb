#pragma once

#include "lumo_cell_entry.h"

#include <QVector>

namespace vask {

// One frame row of one inline: a fixed number of cell entries. A value whose entry vector is shared
// between copies; every writer below detaches it first, readers go through const access only.
class PLumoKomaInfo {
public:
    explicit PLumoKomaInfo(int capacity = 0);
    PLumoKomaInfo(const PLumoKomaInfo&) = default;
    PLumoKomaInfo(PLumoKomaInfo&&) = default;
    PLumoKomaInfo& operator=(const PLumoKomaInfo&) = default;
    PLumoKomaInfo& operator=(PLumoKomaInfo&&) = default;
    virtual ~PLumoKomaInfo();

    bool operator==(const PLumoKomaInfo& other) const { return entries == other.entries; }
    bool operator!=(const PLumoKomaInfo& other) const { return !(*this == other); }

    const LumoCellEntry& Entry(int entry) const { return entries.at(entry); }
    int EntryCount() const { return entries.size(); }

    // Sets one value and the entry's id; the font colour id only for value 0, since it colours
    // the cell's main text.
    void SetValue(int entry, int valueIndex, const QString& text, int id, int fontColorId);
    void SetAttention(int entry, bool on);
    void SetFontColorId(int entry, int fontColorId);
    // The entry's memo for editing in place, detached from every copy. Use it at once: it dies when
    // the row is assigned, resized or destroyed, and a copy of the row taken meanwhile would share
    // what is written through it.
    PLumoMemoInfo* MutableMemo(int entry);

    QVector<LumoCellEntry> entries; // size fixed at construction
};

} // namespace vask
