#pragma once

#include "plumo_koma_info.h"

#include <QVector>

#include <iterator>

namespace vask {

// The frame rows of one inline, kept in implicitly shared chunks of ChunkRows rows. Copies share
// everything; a write through operator[] detaches the chunk index and the one chunk it lands in,
// so an edit right after an undo snapshot copies a few hundred bytes instead of every row of a long
// time table. Every chunk but the last holds exactly ChunkRows rows, so row r always lives in
// chunk r / ChunkRows.
class PLumoKomaRows {
public:
    // Little more than a second of frames: a drawing held for a second or more leaves whole chunks
    // blank and shared, where larger chunks made a file of held drawings load into several times
    // its size, every chunk copied for the one value it holds.
    static constexpr int ChunkShift = 5;
    static constexpr int ChunkRows = 1 << ChunkShift;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PLumoKomaInfo;
        using difference_type = int;
        using pointer = const PLumoKomaInfo*;
        using reference = const PLumoKomaInfo&;

        const_iterator(const PLumoKomaRows* rows, int index)
            : rows(rows)
            , index(index) {}
        reference operator*() const { return rows->at(index); }
        pointer operator->() const { return &rows->at(index); }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index && rows == other.rows; }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        const PLumoKomaRows* rows;
        int index;
    };

    PLumoKomaRows() = default;
    // count copies of value; the full chunks share one storage until written.
    PLumoKomaRows(int count, const PLumoKomaInfo& value);

    bool operator==(const PLumoKomaRows& other) const;
    bool operator!=(const PLumoKomaRows& other) const { return !(*this == other); }

    int size() const { return rows; }
    int count() const { return rows; }
    bool isEmpty() const { return rows == 0; }
    const PLumoKomaInfo& at(int row) const { return chunks.at(row >> ChunkShift).at(row & (ChunkRows - 1)); }
    const PLumoKomaInfo& operator[](int row) const { return at(row); }
    // Detaches the chunk index and the row's chunk.
    PLumoKomaInfo& operator[](int row) { return chunks[row >> ChunkShift][row & (ChunkRows - 1)]; }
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
    bool isSharedWith(const PLumoKomaRows& other) const { return chunks.isSharedWith(other.chunks); }
    // The storage itself, for the undo history's size estimates.
    const QVector<QVector<PLumoKomaInfo>>& Chunks() const { return chunks; }

    // The row every row is, when the rows are still a storage that the constructor made on this
    // thread lately, shared since and never written; null otherwise, also when every row is equal
    // by chance (a quick look, not a search). Valid until the next row set is made on the thread.
    const PLumoKomaInfo* FillValue() const;

private:
    // Rows from chunk first on, as one vector; the chunks from first on are dropped.
    QVector<PLumoKomaInfo> TakeTail(int firstChunk);
    // count copies of value after the last row.
    void Append(int count, const PLumoKomaInfo& value);
    // Appends rows after the last chunk, which must be full.
    void AppendChunked(const QVector<PLumoKomaInfo>& tail);

    QVector<QVector<PLumoKomaInfo>> chunks;
    int rows = 0;
};

} // namespace vask
