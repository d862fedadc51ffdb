/*
 * Finds how far a stretch of empty or hyphen cells reaches up or down from a row without visiting
 * each row. The rows are stored in chunks; the row's own chunk is walked cell by cell, and further
 * chunks are judged by a summary that SummaryOf builds once and keeps.
 */
#include "column_run_index.h"

#include "model/lumo_constants.h"

namespace application {

using vask::PLumoKomaInfo;
using vask::PLumoKomaRows;

namespace {

// About 8 MB of row handles at most; a 600-second table has 57 chunks an inline, so this holds the
// columns of a full screen.
constexpr int MaxSummaries = 4096;

} // namespace

// Only value 0 of the first entry counts. A row without entries is empty and never a hyphen.
bool ColumnRunIndex::IsKind(const PLumoKomaInfo& row, Kind kind) {
    if (row.EntryCount() == 0)
        return kind == Empty;
    const QString& value = row.Entry(0).values[0];
    return kind == Empty ? value.isEmpty() : value == vask::HyphenToken;
}

const ColumnRunIndex::Summary& ColumnRunIndex::SummaryOf(const QVector<PLumoKomaInfo>& chunk) {
    const PLumoKomaInfo* key = chunk.constData();
    auto found = summaries.constFind(key);
    if (found != summaries.constEnd())
        return found.value();
    // Drops all summaries at once when full. A returned reference must therefore be used before
    // the next call.
    if (summaries.size() >= MaxSummaries)
        summaries.clear();
    Summary summary;
    // The key is the address of the chunk's data. Keeping a copy holds that data alive, so the
    // address can't be reused, and a later write through another QVector handle detaches to a new
    // address and misses the old summary.
    summary.chunk = chunk;
    for (int kind = Empty; kind <= Hyphen; ++kind) {
        for (int r = 0; r < chunk.size(); ++r) {
            if (!IsKind(chunk.at(r), Kind(kind))) {
                if (summary.firstOther[kind] < 0)
                    summary.firstOther[kind] = r;
                summary.lastOther[kind] = r;
            }
        }
    }
    return summaries.insert(key, summary).value();
}

// The row itself is not tested, only those above. If rows 39 and 38 are of the kind and 37 is not,
// row 40 gives 38.
int ColumnRunIndex::StretchTop(const PLumoKomaRows& rows, int row, Kind kind) {
    const PLumoKomaRows::ChunkList chunks = rows.Chunks();
    int chunkIndex = row >> PLumoKomaRows::ChunkShift;
    // Inside the row's own chunk a short walk is cheaper than a summary.
    const QVector<PLumoKomaInfo>& own = chunks.at(chunkIndex);
    for (int r = row & (PLumoKomaRows::ChunkRows - 1); r > 0; --r) {
        if (!IsKind(own.at(r - 1), kind))
            return (chunkIndex << PLumoKomaRows::ChunkShift) + r;
    }
    while (chunkIndex > 0) {
        --chunkIndex;
        const Summary& summary = SummaryOf(chunks.at(chunkIndex));
        // A negative value means the whole chunk is of the kind, so the search goes on to the
        // chunk above.
        if (summary.lastOther[kind] >= 0)
            return (chunkIndex << PLumoKomaRows::ChunkShift) + summary.lastOther[kind] + 1;
    }
    return 0;
}

int ColumnRunIndex::StretchBottom(const PLumoKomaRows& rows, int row, Kind kind) {
    const PLumoKomaRows::ChunkList chunks = rows.Chunks();
    int chunkIndex = row >> PLumoKomaRows::ChunkShift;
    const QVector<PLumoKomaInfo>& own = chunks.at(chunkIndex);
    // Bounded by the chunk's real size, as a chunk may hold fewer rows than ChunkRows.
    for (int r = (row & (PLumoKomaRows::ChunkRows - 1)) + 1; r < own.size(); ++r) {
        if (!IsKind(own.at(r), kind))
            return (chunkIndex << PLumoKomaRows::ChunkShift) + r - 1;
    }
    while (chunkIndex + 1 < chunks.size()) {
        ++chunkIndex;
        const Summary& summary = SummaryOf(chunks.at(chunkIndex));
        if (summary.firstOther[kind] >= 0)
            return (chunkIndex << PLumoKomaRows::ChunkShift) + summary.firstOther[kind] - 1;
    }
    // Nothing else was found below, so the stretch runs to the last row.
    return rows.size() - 1;
}

} // namespace application
