#pragma once

#include "core/text/text_catalogue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vask {

class LumoDocument;

// How many drawings a cut needs: per layer (track name), the distinct drawing names written in the
// body frames of a time table, per sheet and over the whole combined cut. The ACTION field gives
// the key-animation counts, the CELL field the in-between counts. Dummy frames are never counted,
// nor the tick marks, spaces, hold lines and null cells.
//
// Like the numbering, everything reads the sheets straight from their records: the document's
// current sheet and time tables stay what they were. The current sheet is read in its current time
// table, every other sheet in its last one.

// Layer name -> the distinct drawing names of that layer.
using CellNameMap = QMap<QString, QStringList>;

// The values of the body frames of track `track` of field `fieldId` of the current time table;
// empty without a current table, for a track outside the field, and for an ACTION track that holds
// no drawings ("ACT", "..._ACT").
QStringList TrackBodyCellValues(const LumoDocument& document, int fieldId, int track);
// The distinct drawing names of the list, in the order of their last occurrence, from the end.
QStringList DistinctPlainNames(const QStringList& names);
int CountDistinctNames(const QStringList& names);

// One entry per track name of the field in the current time table; tracks of one name share their
// entry. An ACTION track without drawings is listed with an empty list. Empty without a current
// time table.
CellNameMap CollectCellNamesOfSheet(const LumoDocument& document, int fieldId);
// One map per sheet in sheet order; a sheet without time tables gives an empty map.
QList<CellNameMap> CollectCellNamesAllSheets(const LumoDocument& document, int fieldId);
// Layer name -> the concatenation of that name's lists in map order (duplicates kept).
CellNameMap MergeCellNameMaps(const QList<CellNameMap>& maps);
// Sum over the layers of the distinct names of each list.
int CountDistinctCells(const CellNameMap& map);

// The two figures of the grid's drawing-count display, both summed over the ACTION layer names.
struct ActionDrawingFigures {
    // The distinct drawing numbers in the current time table.
    int currentTable = 0;
    // The drawing numbers handed out over the whole combined cut.
    int wholeCut = 0;
};
ActionDrawingFigures CountActionDrawings(const LumoDocument& document,
                                         const TextCatalogue& catalogue = TextCatalogue::Instance());

} // namespace vask
