/*
 * Counts drawings in two ways. The name maps collect the plain values in the body of a table's
 * tracks by track name, and are merged and counted as text. The figures of CountActionDrawings
 * come instead from numbering the ACTION layers through NumberTrackDrawings, and
 * ActionDrawingCounter keeps those results between calls. Its Count marks the kept layers unused,
 * asks Numbered for the layers it meets, which reuses or renumbers them and marks them used, and
 * drops the rest at the end. Both ways read sheets other than the current one in their last time
 * table.
 */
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

// Gives -1 for a sheet without tables, which TableOfSheet answers with null. The sheet index
// itself has to be valid.
int LastTableIndex(const LumoDocument& document, int sheet) {
    return document.TimeSheetAt(sheet).TimeTableCount() - 1;
}

const PLumoKomaRows& FirstInlineRows(const PLumoTrackInfo& track) {
    static const PLumoKomaRows none;
    return track.inlines.isEmpty() ? none : track.inlines.first().komas;
}

QStringList BodyCellValues(const PLumoTimeTableInfo& table, int fieldId, int track) {
    QStringList values;
    if (track < 0 || track >= table.TrackCount(fieldId))
        return values;
    if (fieldId == ActionFieldId && !IsDrawingTrackName(table.TrackName(fieldId, track)))
        return values;
    // The body follows the head dummy frames: 10 of them and a duration of 48 give frames 10 to
    // 57. Both limits are clamped, so a negative head count or a table with fewer rows than the
    // duration leads to no read outside the rows.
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
        // Tracks of one name share an entry, and a track without plain values still gets an empty
        // one. The names gathered so far pass through DistinctPlainNames again, which turns their
        // order round: 3, 1, 2 followed by a new 4 becomes 4, 2, 1, 3.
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
    // Walking from the end puts the latest name first and keeps the last of repeated ones: 1, 2,
    // 1, 3 gives 3, 1, 2.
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
        // A sheet without a table adds an empty map, so a position in the list is the sheet's
        // index.
        maps.append(CellNamesOfTable(TableOfSheet(document, sheet, index), fieldId));
    }
    return maps;
}

CellNameMap MergeCellNameMaps(const QList<CellNameMap>& maps) {
    CellNameMap merged;
    for (const CellNameMap& map : maps) {
        // Lists are joined with their repeats; CountDistinctNames drops them when it counts.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            merged[it.key()] += it.value();
    }
    return merged;
}

int CountDistinctCells(const CellNameMap& map) {
    int count = 0;
    // Names are told apart within one track name, so 1 and 2 in A and 1 in B count as 3.
    for (const QStringList& names : map)
        count += CountDistinctNames(names);
    return count;
}

ActionDrawingFigures CountActionDrawings(const LumoDocument& document, const TextCatalogue& catalogue) {
    // A counter that keeps nothing yet numbers every layer.
    return ActionDrawingCounter().Count(document, catalogue);
}

// --- ActionDrawingCounter ---------------------------------------------------------------------------

bool ActionDrawingCounter::SheetRows::IsSharedWith(const SheetRows& other) const {
    if (rowCount != other.rowCount || columns.size() != other.columns.size())
        return false;
    for (int i = 0; i < columns.size(); ++i) {
        // Compares storage, not cells. A kept copy shares the document's rows until one side is
        // written, since the write detaches that side, so shared storage means unchanged rows.
        // Equal rows in separate storage read as changed, which costs a new numbering but gives no
        // wrong count.
        if (!columns.at(i).isSharedWith(other.columns.at(i)))
            return false;
    }
    return true;
}

ActionDrawingCounter::Layer& ActionDrawingCounter::Numbered(const LumoDocument& document, int sheet, int timeTable,
                                                            const QString& name, const TextCatalogue& catalogue) {
    // What the numbering reads: the asked sheet in the asked time table, the others in their last.
    QVector<SheetRows> read(document.TimeSheetCount());
    for (int s = 0; s < read.size(); ++s) {
        const PLumoTimeTableInfo* table =
            TableOfSheet(document, s, s == sheet ? timeTable : LastTableIndex(document, s));
        if (table == nullptr)
            continue;
        read[s].rowCount = table->RowCount();
        for (const PLumoTrackInfo& track : table->Field(ActionFieldId).tracks) {
            if (track.name == name)
                read[s].columns.append(FirstInlineRows(track));
        }
    }
    Layer& layer = layers[name];
    // Set before the early return below, or Count would drop a reused layer at its end.
    layer.used = true;
    bool same = layer.read.size() == read.size();
    for (int s = 0; same && s < read.size(); ++s)
        same = layer.read.at(s).IsSharedWith(read.at(s));
    if (same)
        return layer;
    // A fresh Layer also drops the distinct counts, which belonged to the old numbering.
    layer = Layer();
    layer.used = true;
    // The sharing test of the next call relies on these copies: while they are held, a write in
    // the document has to detach.
    layer.read = read;
    layer.next = NumberTrackDrawings(document, sheet, timeTable, name, layer.runTable, layer.tickLists, catalogue);
    ++layersNumbered;
    return layer;
}

ActionDrawingFigures ActionDrawingCounter::Count(const LumoDocument& document, const TextCatalogue& catalogue) {
    const QString tick1 = DisplayTextOfValue(Tick1Token, catalogue);
    // The kept numberings were made with this display text, and the rows would not show that it
    // changed, so a new text discards them.
    if (tick1 != tick1Text) {
        layers.clear();
        tick1Text = tick1;
    }
    layersNumbered = 0;
    for (Layer& layer : layers)
        layer.used = false;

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
            // Both figures from one numbering pass: the numbers on this table's rows and the last one.
            Layer& layer = Numbered(document, currentSheet, currentTable, name, catalogue);
            // Kept by sheet, because one numbering covers the rows of several sheets and can be
            // reused when the current sheet changes. The numbers of the columns are pooled first,
            // so one that stands in two columns counts once.
            auto distinct = layer.distinctNumbers.find(currentSheet);
            if (distinct == layer.distinctNumbers.end()) {
                QStringList numbers;
                for (const QStringList& column : BuildDrawingTable(document, currentSheet, currentTable, name,
                                                                   layer.runTable, layer.tickLists, catalogue))
                    numbers += column;
                distinct = layer.distinctNumbers.insert(currentSheet, CountDistinctNames(numbers));
            }
            figures.currentTable += distinct.value();
            // A next of 8 means that 7 was the last number given, so 7 is added.
            figures.wholeCut += layer.next - 1;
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
            // With A at 5 and B at 3 in the current table, a sheet that shows B and C at 4 adds
            // just the 4: the whole cut has 12, and currentTable is left alone.
            figures.wholeCut += Numbered(document, sheet, last, name, catalogue).next - 1;
        }
    }

    // Layers no longer shown would only keep old rows alive.
    for (auto it = layers.begin(); it != layers.end();) {
        // erase already returns the next element, so the iterator is advanced for kept layers
        // only.
        if (it->used)
            ++it;
        else
            it = layers.erase(it);
    }
    return figures;
}

void ActionDrawingCounter::Clear() {
    layers.clear();
    tick1Text.clear();
    layersNumbered = 0;
}

} // namespace vask
