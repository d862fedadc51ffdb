#pragma once

#include "plumo_koma_info.h"

#include <QVector>

#include <iterator>

namespace vask {

// The frame rows of one inline, kept in implicitly shared chunks of ChunkRows rows, and the chunks
// in shared groups of GroupChunks. Copies share everything; a write through operator[] detaches the
// group index, the row's group and the one chunk it lands in, so an edit right after an undo
// snapshot copies a few hundred bytes instead of every row of a long time table, and touches a few
// dozen chunk handles instead of the thousand a flat index of a ten-minute table holds. Every chunk
// but the last holds exactly ChunkRows rows and every group but the last GroupChunks chunks, so row
// r always lives in chunk r / ChunkRows.
class PLumoKomaRows {
public:
    // Less than a second of frames: a drawing held for a second or more leaves whole chunks blank
    // and shared, where larger chunks made a file of held drawings load into several times its
    // size, every chunk copied for the one value it holds.
    static constexpr int ChunkShift = 4;
    static constexpr int ChunkRows = 1 << ChunkShift;
    // A group spans 1,024 rows, so even a ten-minute inline holds a few dozen groups.
    static constexpr int GroupShift = 6;
    static constexpr int GroupChunks = 1 << GroupShift;

    using Chunk = QVector<PLumoKomaInfo>;
    using Group = QVector<Chunk>;

    // Reads owner->at(index) from a first index on; valid while the owner is unchanged.
    template <typename Owner, typename Value>
    class IndexIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = int;
        using pointer = const Value*;
        using reference = const Value&;

        IndexIterator(const Owner* owner, int index)
            : owner(owner)
            , index(index) {}
        reference operator*() const { return owner->at(index); }
        pointer operator->() const { return &owner->at(index); }
        IndexIterator& operator++() {
            ++index;
            return *this;
        }
        IndexIterator operator++(int) {
            IndexIterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const IndexIterator& other) const { return index == other.index && owner == other.owner; }
        bool operator!=(const IndexIterator& other) const { return !(*this == other); }

    private:
        const Owner* owner;
        int index;
    };

    // The chunks in row order, read through the groups; valid while the rows are unchanged.
    class ChunkList {
    public:
        using const_iterator = IndexIterator<ChunkList, Chunk>;

        ChunkList(const QVector<Group>& groups, int count)
            : groups(&groups)
            , count(count) {}
        int size() const { return count; }
        bool isEmpty() const { return count == 0; }
        const Chunk& at(int chunk) const { return groups->at(chunk >> GroupShift).at(chunk & (GroupChunks - 1)); }
        const Chunk& operator[](int chunk) const { return at(chunk); }
        const_iterator begin() const { return const_iterator(this, 0); }
        const_iterator end() const { return const_iterator(this, count); }

    private:
        const QVector<Group>* groups;
        int count;
    };

    using const_iterator = IndexIterator<PLumoKomaRows, PLumoKomaInfo>;

    PLumoKomaRows() = default;
    // count copies of value; the full chunks share one storage until written.
    PLumoKomaRows(int count, const PLumoKomaInfo& value);

    bool operator==(const PLumoKomaRows& other) const;
    bool operator!=(const PLumoKomaRows& other) const { return !(*this == other); }

    int size() const { return rows; }
    int count() const { return rows; }
    bool isEmpty() const { return rows == 0; }
    const PLumoKomaInfo& at(int row) const {
        return groups.at(row >> (ChunkShift + GroupShift))
            .at((row >> ChunkShift) & (GroupChunks - 1))
            .at(row & (ChunkRows - 1));
    }
    const PLumoKomaInfo& operator[](int row) const { return at(row); }
    // Detaches the group index, the row's group and the row's chunk.
    PLumoKomaInfo& operator[](int row) {
        return groups[row >> (ChunkShift + GroupShift)][(row >> ChunkShift) & (GroupChunks - 1)][row & (ChunkRows - 1)];
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, rows); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    // Inserts count copies of value before row at (clamped to 0 .. size).
    void insert(int at, int count, const PLumoKomaInfo& value);
    // Removes count rows from row at (both clamped).
    void remove(int at, int count);
    void clear();

    // True when both are copies of one storage.
    bool isSharedWith(const PLumoKomaRows& other) const { return groups.isSharedWith(other.groups); }
    ChunkList Chunks() const { return ChunkList(groups, (rows + ChunkRows - 1) >> ChunkShift); }
    // The storage itself, for the undo history's size estimates.
    const QVector<Group>& Groups() const { return groups; }

    // The row every row is, when the rows are still a storage that the constructor made on this
    // thread lately, shared since and never written; null otherwise, also when every row is equal
    // by chance (a quick look, not a search). Valid until the next row set is made on the thread.
    const PLumoKomaInfo* FillValue() const;

private:
    int ChunkCount() const { return (rows + ChunkRows - 1) >> ChunkShift; }
    Chunk& LastChunk() { return groups.last().last(); }
    // Rows from chunk first on, as one vector; the chunks from first on are dropped.
    Chunk TakeTail(int firstChunk);
    // Appends a chunk after the last one, which must be full.
    void AppendChunk(const Chunk& chunk);
    // count copies of value after the last row.
    void Append(int count, const PLumoKomaInfo& value);
    // Appends rows after the last chunk, which must be full.
    void AppendChunked(const Chunk& tail);

    QVector<Group> groups;
    int rows = 0;
};

} // namespace vask
