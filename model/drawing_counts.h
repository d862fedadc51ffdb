#pragma once

#include "core/text/text_catalogue.h"
#include "drawing_numbers.h"
#include "plumo_koma_rows.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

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

// The figures of CountActionDrawings, kept between counts so that a count after an edit numbers
// only the layers the edit changed; the grid's display counts after every finished input.
//
// A layer keeps what its numbering read: per sheet, the row count of the time table read and the
// rows of the layer's tracks there, held as copies that share the document's storage. The document
// detaches storage before it writes to it, and storage held here is never freed and reused, so
// rows that still share storage with the held copies hold the same values and the layer's figures
// stand; any other layer is numbered again. The figures are thus always those of a full recount,
// whatever changed the document (an edit, undo, another sheet or time table, a load).
class ActionDrawingCounter {
public:
    ActionDrawingFigures Count(const LumoDocument& document,
                               const TextCatalogue& catalogue = TextCatalogue::Instance());
    // The layers the last Count numbered afresh; the others kept their figures.
    int LayersNumbered() const { return layersNumbered; }
    // Forgets every layer, so the next Count numbers them all.
    void Clear();

private:
    // What one sheet gave a layer's numbering.
    struct SheetRows {
        int rowCount = -1;              // of the time table read; -1 when the sheet has none
        QVector<PLumoKomaRows> columns; // the first inline of each track of the layer, in track order
        bool IsSharedWith(const SheetRows& other) const;
    };
    struct Layer {
        QVector<SheetRows> read; // one per sheet
        int next = 1;            // the numbering's next free number
        DrawingRunTable runTable;
        QList<QStringList> tickLists;
        // Sheet -> the distinct numbers on the rows of the time table read there, once asked for.
        QHash<int, int> distinctNumbers;
        bool used = false;
    };

    // The layer `name` numbered as NumberTrackDrawings numbers it for (sheet, timeTable), numbered
    // again only when what it reads has changed.
    Layer& Numbered(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                    const TextCatalogue& catalogue);

    QHash<QString, Layer> layers;
    QString tick1Text; // the numbering's run keys depend on it
    int layersNumbered = 0;
};

} // namespace vask
