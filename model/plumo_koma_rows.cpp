#include "plumo_koma_rows.h"

namespace vask {

PLumoKomaRows::PLumoKomaRows(int count, const PLumoKomaInfo& value) {
    count = qMax(0, count);
    const QVector<PLumoKomaInfo> full(ChunkRows, value);
    chunks.reserve((count + ChunkRows - 1) / ChunkRows);
    for (int left = count; left > 0; left -= ChunkRows)
        chunks.append(left >= ChunkRows ? full : QVector<PLumoKomaInfo>(left, value));
    rows = count;
}

bool PLumoKomaRows::operator==(const PLumoKomaRows& other) const {
    if (rows != other.rows)
        return false;
    if (isSharedWith(other))
        return true;
    // Same row count means the same chunk borders.
    for (int c = 0; c < chunks.size(); ++c) {
        const QVector<PLumoKomaInfo>& mine = chunks.at(c);
        const QVector<PLumoKomaInfo>& theirs = other.chunks.at(c);
        if (!mine.isSharedWith(theirs) && mine != theirs)
            return false;
    }
    return true;
}

QVector<PLumoKomaInfo> PLumoKomaRows::TakeTail(int firstChunk) {
    QVector<PLumoKomaInfo> tail;
    tail.reserve(rows - firstChunk * ChunkRows);
    for (int c = firstChunk; c < chunks.size(); ++c)
        tail += chunks.at(c);
    chunks.resize(firstChunk);
    rows = firstChunk * ChunkRows;
    return tail;
}

void PLumoKomaRows::AppendChunked(const QVector<PLumoKomaInfo>& tail) {
    for (int from = 0; from < tail.size(); from += ChunkRows)
        chunks.append(tail.mid(from, ChunkRows));
    rows += tail.size();
}

void PLumoKomaRows::Append(int count, const PLumoKomaInfo& value) {
    if (rows % ChunkRows != 0) {
        QVector<PLumoKomaInfo>& last = chunks.last();
        const int filled = qMin(count, ChunkRows - last.size());
        last.insert(last.size(), filled, value);
        rows += filled;
        count -= filled;
    }
    if (count <= 0)
        return;
    // Lengthening a table by minutes adds thousands of equal rows: the full chunks share one
    // storage, as new rows do, instead of being copied row by row.
    const QVector<PLumoKomaInfo> full(ChunkRows, value);
    chunks.reserve(chunks.size() + (count + ChunkRows - 1) / ChunkRows);
    for (int left = count; left > 0; left -= ChunkRows)
        chunks.append(left >= ChunkRows ? full : QVector<PLumoKomaInfo>(left, value));
    rows += count;
}

void PLumoKomaRows::insert(int at, int count, const PLumoKomaInfo& value) {
    if (count <= 0)
        return;
    at = qBound(0, at, rows);
    if (at == rows) {
        Append(count, value);
        return;
    }
    // Only the chunks from the one holding row at change; the ones before keep their storage.
    const int firstChunk = at >> ChunkShift;
    QVector<PLumoKomaInfo> tail = TakeTail(firstChunk);
    tail.insert(at - firstChunk * ChunkRows, count, value);
    AppendChunked(tail);
}

void PLumoKomaRows::remove(int at, int count) {
    at = qBound(0, at, rows);
    count = qBound(0, count, rows - at);
    if (count == 0)
        return;
    const int firstChunk = at >> ChunkShift;
    QVector<PLumoKomaInfo> tail = TakeTail(firstChunk);
    tail.remove(at - firstChunk * ChunkRows, count);
    AppendChunked(tail);
}

void PLumoKomaRows::clear() {
    chunks.clear();
    rows = 0;
}

} // namespace vask
