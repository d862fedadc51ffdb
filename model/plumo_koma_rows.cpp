#include "plumo_koma_rows.h"

#include <algorithm>
#include <utility>

namespace vask {

namespace {

// A few recently made blank row sets on this thread, by size and value: a table's tracks alternate
// between the few blank rows their inlines hold (CELL has two), so one slot would keep missing.
template <typename Storage>
class RecentBlanks {
public:
    // The storage made for `size` copies of `value`, made by `make` unless one is at hand.
    template <typename Make>
    Storage Get(int size, const PLumoKomaInfo& value, const Make& make) {
        for (Slot& slot : held) {
            if (slot.size == size && slot.value == value)
                return slot.storage;
        }
        Slot& slot = held[next];
        next = (next + 1) % SlotCount;
        slot.storage = make();
        slot.size = size;
        slot.value = value;
        return slot.storage;
    }

    // The value of the held storage `storage` is made of, or null when it is none of them.
    const PLumoKomaInfo* ValueOf(const Storage& storage, int size) const {
        for (const Slot& slot : held) {
            if (slot.size == size && slot.storage.isSharedWith(storage))
                return &slot.value;
        }
        return nullptr;
    }

private:
    static constexpr int SlotCount = 8;
    struct Slot {
        int size = -1;
        PLumoKomaInfo value;
        Storage storage;
    };
    Slot held[SlotCount];
    int next = 0;
};

// `size` copies of `value` (at most a chunk), sharing the storage of a recent such chunk: the blank
// rows of the hundreds of tracks a table holds then take one chunk, not one each, and a write
// detaches only the chunk it lands in, as ever.
PLumoKomaRows::Chunk BlankChunk(int size, const PLumoKomaInfo& value) {
    thread_local RecentBlanks<PLumoKomaRows::Chunk> recent;
    return recent.Get(size, value, [&] { return PLumoKomaRows::Chunk(size, value); });
}

constexpr int GroupRows = PLumoKomaRows::ChunkRows * PLumoKomaRows::GroupChunks;

// `size` copies of `value` (at most a group) in blank chunks; the full groups of a long blank inline
// share one storage, as its chunks do.
PLumoKomaRows::Group BlankGroup(int size, const PLumoKomaInfo& value) {
    thread_local RecentBlanks<PLumoKomaRows::Group> recent;
    return recent.Get(size, value, [&] {
        PLumoKomaRows::Group made;
        made.reserve((size + PLumoKomaRows::ChunkRows - 1) / PLumoKomaRows::ChunkRows);
        for (int left = size; left > 0; left -= PLumoKomaRows::ChunkRows)
            made.append(BlankChunk(qMin(left, int(PLumoKomaRows::ChunkRows)), value));
        return made;
    });
}

bool AllEqual(const PLumoKomaRows::Chunk& chunk, const PLumoKomaInfo& value) {
    return std::all_of(chunk.cbegin(), chunk.cend(), [&value](const PLumoKomaInfo& row) { return row == value; });
}

// A new table builds every track of every field with the same blank rows: they share the group
// index too, until one of them is written.
RecentBlanks<QVector<PLumoKomaRows::Group>>& RecentBlankIndexes() {
    thread_local RecentBlanks<QVector<PLumoKomaRows::Group>> recent;
    return recent;
}

} // namespace

PLumoKomaRows::PLumoKomaRows(int count, const PLumoKomaInfo& value) {
    count = qMax(0, count);
    rows = count;
    groups = RecentBlankIndexes().Get(count, value, [&] {
        QVector<Group> made;
        made.reserve((count + GroupRows - 1) / GroupRows);
        for (int left = count; left > 0; left -= GroupRows)
            made.append(BlankGroup(qMin(left, GroupRows), value));
        return made;
    });
}

bool PLumoKomaRows::operator==(const PLumoKomaRows& other) const {
    if (rows != other.rows)
        return false;
    if (isSharedWith(other))
        return true;
    // Same row count means the same group and chunk borders.
    for (int g = 0; g < groups.size(); ++g) {
        const Group& mine = groups.at(g);
        const Group& theirs = other.groups.at(g);
        if (mine.isSharedWith(theirs))
            continue;
        for (int c = 0; c < mine.size(); ++c) {
            if (!mine.at(c).isSharedWith(theirs.at(c)) && mine.at(c) != theirs.at(c))
                return false;
        }
    }
    return true;
}

PLumoKomaRows::Chunk PLumoKomaRows::TakeTail(int firstChunk) {
    Chunk tail;
    tail.reserve(rows - firstChunk * ChunkRows);
    const ChunkList list = Chunks();
    for (int c = firstChunk; c < list.size(); ++c)
        tail += list.at(c);
    groups.resize((firstChunk + GroupChunks - 1) >> GroupShift);
    if ((firstChunk & (GroupChunks - 1)) != 0)
        groups.last().resize(firstChunk & (GroupChunks - 1));
    rows = firstChunk * ChunkRows;
    return tail;
}

void PLumoKomaRows::AppendChunk(const Chunk& chunk) {
    if (groups.isEmpty() || groups.constLast().size() == GroupChunks)
        groups.append(Group(1, chunk));
    else
        groups.last().append(chunk);
}

void PLumoKomaRows::AppendChunked(const Chunk& tail) {
    for (int from = 0; from < tail.size(); from += ChunkRows)
        AppendChunk(tail.mid(from, ChunkRows));
    rows += tail.size();
}

void PLumoKomaRows::Append(int count, const PLumoKomaInfo& value) {
    if (rows % ChunkRows != 0) {
        Chunk& last = LastChunk();
        const int filled = qMin(count, ChunkRows - last.size());
        // A blank end stays shared with the other blank rows instead of being copied to grow.
        if (AllEqual(std::as_const(last), value))
            last = BlankChunk(last.size() + filled, value);
        else
            last.insert(last.size(), filled, value);
        rows += filled;
        count -= filled;
    }
    if (count <= 0)
        return;
    // Lengthening a table by minutes adds thousands of equal rows: the full chunks and groups share
    // one storage, as new rows do, instead of being copied row by row.
    for (int left = count; left > 0;) {
        if (left >= GroupRows && (groups.isEmpty() || groups.constLast().size() == GroupChunks)) {
            groups.append(BlankGroup(GroupRows, value));
            left -= GroupRows;
            continue;
        }
        AppendChunk(BlankChunk(qMin(left, int(ChunkRows)), value));
        left -= ChunkRows;
    }
    rows += count;
}

const PLumoKomaInfo* PLumoKomaRows::FillValue() const {
    return RecentBlankIndexes().ValueOf(groups, rows);
}

void PLumoKomaRows::insert(int at, int count, const PLumoKomaInfo& value) {
    if (count <= 0)
        return;
    // Blank rows into blank rows, as a load lengthens every track of a new table: made anew, which
    // shares the storage of the other tracks instead of copying every row.
    if (const PLumoKomaInfo* blank = FillValue(); blank != nullptr && *blank == value) {
        *this = PLumoKomaRows(rows + count, value);
        return;
    }
    at = qBound(0, at, rows);
    if (at == rows) {
        Append(count, value);
        return;
    }
    // Only the chunks from the one holding row at change; the ones before keep their storage.
    const int firstChunk = at >> ChunkShift;
    Chunk tail = TakeTail(firstChunk);
    tail.insert(at - firstChunk * ChunkRows, count, value);
    AppendChunked(tail);
}

void PLumoKomaRows::remove(int at, int count) {
    at = qBound(0, at, rows);
    count = qBound(0, count, rows - at);
    if (count == 0)
        return;
    if (const PLumoKomaInfo* blank = FillValue()) {
        *this = PLumoKomaRows(rows - count, PLumoKomaInfo(*blank));
        return;
    }
    const int firstChunk = at >> ChunkShift;
    Chunk tail = TakeTail(firstChunk);
    tail.remove(at - firstChunk * ChunkRows, count);
    AppendChunked(tail);
}

void PLumoKomaRows::clear() {
    groups.clear();
    rows = 0;
}

} // namespace vask
