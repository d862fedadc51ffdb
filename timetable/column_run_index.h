#pragma once

#include "model/plumo_koma_rows.h"

#include <QHash>
#include <QVector>

namespace application {

// Finds where a run of empty cells, or of "SYMBOL_HYPHEN" cells, begins and ends in one inline
// without walking every row of it: the painter asks for the drawing held at the top of the view
// and for the ends of SOUND and CAMERA blocks, which may lie thousands of rows away.
//
// Rows are kept in shared chunks (PLumoKomaRows). The index keeps, per chunk it has seen, a copy of
// the chunk (which shares its storage) and where the chunk's empty and hyphen stretches stop. While
// the copy shares storage with the document's chunk the summary is right: a write to that chunk
// detaches it in the document first, so a changed chunk never matches and is summarised again.
// Values are value 0 of entry 0.
class ColumnRunIndex {
public:
    enum Kind { Empty = 0, Hyphen = 1 };

    // The first row of the stretch of cells of that kind that holds row (row itself when the row
    // above differs; 0 when the stretch reaches the top). Row must hold a value of that kind.
    int StretchTop(const vask::PLumoKomaRows& rows, int row, Kind kind);
    // The last row of that stretch (rows.size() - 1 when it reaches the bottom).
    int StretchBottom(const vask::PLumoKomaRows& rows, int row, Kind kind);

    static bool IsKind(const vask::PLumoKomaInfo& row, Kind kind);

    // Summaries held; they are dropped all at once past a limit, which only costs their rebuild.
    int SummaryCount() const { return summaries.size(); }
    void Clear() { summaries.clear(); }

private:
    struct Summary {
        QVector<vask::PLumoKomaInfo> chunk; // keeps the storage, so its address stays its identity
        // Per kind: the first and last row of the chunk that is not of that kind; -1 when none.
        int firstOther[2] = {-1, -1};
        int lastOther[2] = {-1, -1};
    };

    const Summary& SummaryOf(const QVector<vask::PLumoKomaInfo>& chunk);

    QHash<const vask::PLumoKomaInfo*, Summary> summaries;
};

} // namespace application
