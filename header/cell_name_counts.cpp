/*
 * Builds maps from layer name to drawing names for one field, in one sheet or in every sheet, then
 * merges and counts them. TrackCount and TrackName take no sheet or table, so the walk over all
 * sheets moves the document's own selection and has to put it back.
 */
#include "header/cell_name_counts.h"

#include "formats/document_holder.h"
#include "model/lumo_document.h"

#include <QSet>

namespace application {

namespace {

CellNameMap LayersOfCurrentTable(const vask::LumoDocument& document, int fieldId) {
    CellNameMap map;
    if (document.CurrentTimeTableIndex() < 0)
        return map;
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        map.insert(document.TrackName(fieldId, track), QStringList());
    return map;
}

} // namespace

CellNameMap CollectCellNamesOfSheet(int fieldId) {
    return LayersOfCurrentTable(*CurrentDocument(), fieldId);
}

QList<CellNameMap> CollectCellNamesAllSheets(int fieldId) {
    vask::LumoDocument& document = *CurrentDocument();
    const int currentSheet = document.CurrentTimeSheetIndex();
    QList<CellNameMap> maps;
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        document.SetCurrentTimeSheetIndex(sheet);
        const int currentTable = document.CurrentTimeTableIndex();
        const int count = document.TimeTableCount();
        if (sheet != currentSheet && count > 0)
            document.SetCurrentTimeTableIndex(count - 1);
        maps.append(count > 0 ? LayersOfCurrentTable(document, fieldId) : CellNameMap());
        // Must run while this sheet is still the current one, or the index would be set on another
        // sheet.
        if (sheet != currentSheet && count > 0)
            document.SetCurrentTimeTableIndex(currentTable);
    }
    document.SetCurrentTimeSheetIndex(currentSheet);
    return maps;
}

CellNameMap MergeCellNameMaps(const QList<CellNameMap>& maps) {
    CellNameMap merged;
    for (const CellNameMap& map : maps) {
        // operator[] creates the entry, so a layer with an empty list is kept too. {A: [1, 2]} and
        // {A: [2, 3]} give {A: [1, 2, 2, 3]}.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            merged[it.key()] += it.value();
    }
    return merged;
}

int CountDistinctCells(const CellNameMap& map) {
    int count = 0;
    // The set drops repeats within one layer: [1, 2, 2, 3] counts 3. A name found under two layers
    // counts twice.
    for (const QStringList& names : map)
        count += QSet<QString>(names.cbegin(), names.cend()).size();
    return count;
}

} // namespace application
