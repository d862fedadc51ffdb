#include "drawing_counts.h"

#include "drawing_numbers.h"
#include "lumo_constants.h"
#include "lumo_document.h"
#include "symbol_tokens.h"

#include <QSet>

#include <algorithm>

namespace vask {

namespace {

// Time table `index` of sheet `sheet`; null when either is outside the document.
const PLumoTimeTableInfo* TableOfSheet(const LumoDocument& document, int sheet, int index) {
    if (sheet < 0 || sheet >= document.TimeSheetCount())
        return nullptr;
    const TimeSheetRecord& record = document.TimeSheetAt(sheet);
    if (index < 0 || index >= record.TimeTableCount())
        return nullptr;
    return record.TimeTableAt(index).data();
}

const PLumoTimeTableInfo* CurrentTable(const LumoDocument& document) {
    return TableOfSheet(document, document.CurrentTimeSheetIndex(), document.CurrentTimeTableIndex());
}

int LastTableIndex(const LumoDocument& document, int sheet) {
    return document.TimeSheetAt(sheet).TimeTableCount() - 1;
}

QStringList BodyCellValues(const PLumoTimeTableInfo& table, int fieldId, int track) {
    QStringList values;
    if (track < 0 || track >= table.TrackCount(fieldId))
        return values;
    if (fieldId == ActionFieldId && !IsDrawingTrackName(table.TrackName(fieldId, track)))
        return values;
    const int first = std::max(0, table.HeadDummyKomas());
    const int end = std::min(table.RowCount(), first + table.layout.DurationFrames());
    for (int frame = first; frame < end; ++frame)
        values.append(table.CellValue(fieldId, track, 0, frame, 0, 0));
    return values;
}

CellNameMap CellNamesOfTable(const PLumoTimeTableInfo* table, int fieldId) {
    CellNameMap map;
    if (table == nullptr)
        return map;
    for (int track = 0; track < table->TrackCount(fieldId); ++track) {
        QStringList& entry = map[table->TrackName(fieldId, track)];
        entry = DistinctPlainNames(entry + BodyCellValues(*table, fieldId, track));
    }
    return map;
}

} // namespace

QStringList TrackBodyCellValues(const LumoDocument& document, int fieldId, int track) {
    const PLumoTimeTableInfo* table = CurrentTable(document);
    return table != nullptr ? BodyCellValues(*table, fieldId, track) : QStringList();
}

QStringList DistinctPlainNames(const QStringList& names) {
    QStringList distinct;
    QSet<QString> seen;
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (IsPlainCellValue(*it) && !seen.contains(*it)) {
            seen.insert(*it);
            distinct.append(*it);
        }
    }
    return distinct;
}

int CountDistinctNames(const QStringList& names) {
    QSet<QString> seen;
    for (const QString& name : names) {
        if (IsPlainCellValue(name))
            seen.insert(name);
    }
    return seen.size();
}

CellNameMap CollectCellNamesOfSheet(const LumoDocument& document, int fieldId) {
    return CellNamesOfTable(CurrentTable(document), fieldId);
}

QList<CellNameMap> CollectCellNamesAllSheets(const LumoDocument& document, int fieldId) {
    QList<CellNameMap> maps;
    const int current = document.CurrentTimeSheetIndex();
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        const int index =
            sheet == current ? document.TimeSheetAt(sheet).CurrentTimeTableIndex() : LastTableIndex(document, sheet);
        maps.append(CellNamesOfTable(TableOfSheet(document, sheet, index), fieldId));
    }
    return maps;
}

CellNameMap MergeCellNameMaps(const QList<CellNameMap>& maps) {
    CellNameMap merged;
    for (const CellNameMap& map : maps) {
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            merged[it.key()] += it.value();
    }
    return merged;
}

int CountDistinctCells(const CellNameMap& map) {
    int count = 0;
    for (const QStringList& names : map)
        count += CountDistinctNames(names);
    return count;
}

ActionDrawingFigures CountActionDrawings(const LumoDocument& document, const TextCatalogue& catalogue) {
    ActionDrawingFigures figures;
    // Layers of one name are counted once, at the first sheet that shows them.
    QSet<QString> counted;
    const int currentSheet = document.CurrentTimeSheetIndex();
    const int currentTable = document.CurrentTimeTableIndex();
    if (const PLumoTimeTableInfo* table = CurrentTable(document)) {
        for (int track = 0; track < table->TrackCount(ActionFieldId); ++track) {
            const QString& name = table->TrackName(ActionFieldId, track);
            if (counted.contains(name))
                continue;
            counted.insert(name);
            if (!IsDrawingTrackName(name))
                continue;
            // One numbering pass gives both figures: the numbers on this table's rows and the last one.
            DrawingRunTable runTable;
            QList<QStringList> tickLists;
            const int next =
                NumberTrackDrawings(document, currentSheet, currentTable, name, runTable, tickLists, catalogue);
            QStringList numbers;
            for (const QStringList& column :
                 BuildDrawingTable(document, currentSheet, currentTable, name, runTable, tickLists, catalogue))
                numbers += column;
            figures.currentTable += CountDistinctNames(numbers);
            figures.wholeCut += next - 1;
        }
    }
    // The other sheets add the layers the current table does not have, read where the numbering
    // reads them: in their last time table.
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        if (sheet == currentSheet)
            continue;
        const int last = LastTableIndex(document, sheet);
        const PLumoTimeTableInfo* table = TableOfSheet(document, sheet, last);
        if (table == nullptr)
            continue;
        for (int track = 0; track < table->TrackCount(ActionFieldId); ++track) {
            const QString& name = table->TrackName(ActionFieldId, track);
            if (counted.contains(name))
                continue;
            counted.insert(name);
            if (!IsDrawingTrackName(name))
                continue;
            DrawingRunTable runTable;
            QList<QStringList> tickLists;
            figures.wholeCut += NumberTrackDrawings(document, sheet, last, name, runTable, tickLists, catalogue) - 1;
        }
    }
    return figures;
}

} // namespace vask
