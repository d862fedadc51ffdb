/*
 * Cuts the rows of same-named ACTION tracks into runs, numbers the runs over the whole cut, and
 * writes the numbers back onto the rows. DrawingRunReader delivers the runs, NumberDrawingRun
 * fills a run table and tick lists from them, and BuildDrawingTable walks the columns a second
 * time to look the numbers up. That second walk must get the same sheet, time table and name as
 * the numbering, because it uses up the tick numbers in the order they were handed out. The entry
 * points at the end check the indices first and keep no state between calls.
 */
#include "drawing_numbers.h"

#include "lumo_constants.h"
#include "lumo_document.h"
#include "symbol_tokens.h"

#include <algorithm>

namespace vask {

namespace {

// EscapedKeyPart must keep this character out of both key ends, since NumberDrawingRun splits the
// key at it and expects exactly three parts.
const QString RunKeySeparator = QStringLiteral("_");
const QString ActTrackSuffix = QStringLiteral("_") + ActTrackName;
// Holds the place of a Tick2Token in a stored list, so that list and run stay equally long.
// NumberTrackDrawings counts from 1, so no number handed out equals it.
const QString NoHoldNumber = QStringLiteral("-1");

// The time table the numbering reads in a sheet: `timeTable` in the asked sheet, the last one in
// the others; null when the sheet has none.
const PLumoTimeTableInfo* TableOfSheet(const LumoDocument& document, int sheetIndex, int askedSheet, int timeTable) {
    const TimeSheetRecord& sheet = document.TimeSheetAt(sheetIndex);
    const int index = sheetIndex == askedSheet ? timeTable : sheet.TimeTableCount() - 1;
    if (index < 0 || index >= sheet.TimeTableCount())
        return nullptr;
    return sheet.TimeTableAt(index).data();
}

// The cell values of every row of each ACTION track named `name`, in track order.
QList<QStringList> SameNameTrackColumns(const PLumoTimeTableInfo* table, const QString& name) {
    QList<QStringList> columns;
    if (table == nullptr)
        return columns;
    const int rows = table->RowCount();
    for (int track = 0; track < table->TrackCount(ActionFieldId); ++track) {
        if (table->TrackName(ActionFieldId, track) != name)
            continue;
        QStringList values;
        values.reserve(rows);
        for (int row = 0; row < rows; ++row)
            values.append(table->CellValue(ActionFieldId, track, 0, row, 0, 0));
        columns.append(values);
    }
    return columns;
}

// The time table of the asked sheet when every index is inside the document, else null.
const PLumoTimeTableInfo* CheckedTable(const LumoDocument& document, int sheet, int timeTable) {
    if (sheet < 0 || sheet >= document.TimeSheetCount())
        return nullptr;
    return TableOfSheet(document, sheet, sheet, timeTable);
}

// The name of ACTION track `track` of the table; false when there is no such track or it is no drawing
// track.
bool DrawingTrackNameOf(const PLumoTimeTableInfo* table, int track, QString* name) {
    if (table == nullptr || track < 0 || track >= table->TrackCount(ActionFieldId))
        return false;
    *name = table->TrackName(ActionFieldId, track);
    return IsDrawingTrackName(*name);
}

QString EscapedKeyPart(QString text) {
    // The percent sign goes first, otherwise the one in a fresh %5F would be escaped again. The
    // name a_b becomes a%5Fb and a literal a%5Fb becomes a%255Fb, so the two stay apart.
    return text.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('_'), QLatin1String("%5F"));
}

QString KeyEnd(const QString& value, const TextCatalogue& catalogue) {
    // Both kinds of tick give the same end text, so runs that differ only there share a key;
    // NumberDrawingRun then fills in a number the stored run lacks.
    return EscapedKeyPart(IsPlainCellValue(value) ? value : DisplayTextOfValue(Tick1Token, catalogue));
}

bool IsRunNumber(const QString& number) {
    return !number.isEmpty() && number != NoHoldNumber;
}

QString TakeNumber(int* counter) {
    return QString::number((*counter)++);
}

} // namespace

bool IsDrawingTrackName(const QString& name) {
    // FACT and ACT2 count as drawing tracks, A_ACT does not.
    return name != ActTrackName && !name.endsWith(ActTrackSuffix);
}

bool IsDrawingTrack(const LumoDocument& document, int track) {
    if (track < 0 || track >= document.TrackCount(ActionFieldId))
        return false;
    return IsDrawingTrackName(document.TrackName(ActionFieldId, track));
}

// --- DrawingRunReader ------------------------------------------------------------------------------

DrawingRunReader::DrawingRunReader(const QList<QStringList>& columns)
    : columns(columns)
    , rowCount(columns.isEmpty() ? 0 : columns.first().size()) {
    // A shorter column would be read past its end; the layer is read as long as its shortest one.
    for (const QStringList& values : columns)
        rowCount = std::min(rowCount, int(values.size()));
}

void DrawingRunReader::Advance() {
    if (++column >= columns.size()) {
        column = 0;
        ++row;
    }
}

bool DrawingRunReader::NextRun() {
    run.clear();
    filteredRun.clear();
    while (!Exhausted()) {
        const QString& value = Current();
        // Empty cells and hyphens before a run belong to none. A null cell is not skipped: it
        // becomes a run with an empty filtered list, which takes no number but lets
        // BuildDrawingTable mark the row.
        if (value.isEmpty() || value == HyphenToken) {
            Advance();
            continue;
        }
        runStart = Position();
        CollectRun();
        for (const QString& element : run) {
            if (!element.isEmpty() && element != NullCellToken)
                filteredRun.append(element);
        }
        return true;
    }
    return false;
}

// The flag held is true while only empty cells have followed the opening drawing. For 1, tick,
// tick, 2 the run takes all four cells and the cursor stays on 2, which then opens the next run.
// For 1, empty, 2 the run is just 1 and the empty cell. The first cell is always stepped over, so
// every run moves the cursor on.
void DrawingRunReader::CollectRun() {
    bool held = false;
    bool first = true;
    while (!Exhausted()) {
        const QString value = Current();
        if (IsPlainCellValue(value)) {
            if (held)
                return;
            run.append(value);
            // The drawing that ends a run also begins the next one.
            if (!first)
                return;
            held = true;
        } else if (value == NullCellToken) {
            run.append(value);
            Advance();
            return;
        } else {
            run.append(value);
            if (!value.isEmpty())
                held = false;
        }
        Advance();
        first = false;
    }
}

// --- Runs and their numbers --------------------------------------------------------------------------

QString DrawingRunKey(const QStringList& filteredRun, const TextCatalogue& catalogue) {
    if (filteredRun.isEmpty())
        return QString();
    // The run 1, tick, tick, 2 gives 1_2_2, a lone 1 gives 1_0_, and 1 with a single tick gives
    // 1_0_ followed by the tick's display text.
    QString key = KeyEnd(filteredRun.first(), catalogue) + RunKeySeparator;
    if (filteredRun.size() == 1)
        return key + QStringLiteral("0") + RunKeySeparator;
    return key + QString::number(filteredRun.size() - 2) + RunKeySeparator + KeyEnd(filteredRun.last(), catalogue);
}

// With the counter at 1, the run 1, Tick1Token, Tick1Token, 2 stores 1, 2, 3, 4 under 1_2_2 and 4,
// 3, 2, 1 under 2_2_1. If 2, Tick1Token, Tick1Token, 1 comes later, it finds the second list and
// the counter stays at 5. The reader puts drawing names only at the ends of a run and the key
// holds both ends, so a stored list already has the numbers of its names.
void NumberDrawingRun(const QStringList& filteredRun, int* counter, QHash<QString, QString>& nameNumbers,
                      DrawingRunTable& runTable, QStringList& tickList, const TextCatalogue& catalogue) {
    if (filteredRun.isEmpty())
        return;
    if (filteredRun.size() == 1 && filteredRun.first() == Tick2Token) {
        tickList.append(TakeNumber(counter));
        return;
    }
    const QString key = DrawingRunKey(filteredRun, catalogue);
    QStringList numbers = runTable.value(key);
    // Numbers stored for a run of another length (or none) cannot be reused position by position.
    const bool known = numbers.size() == filteredRun.size();
    if (!known)
        numbers = QStringList();
    for (int i = 0; i < filteredRun.size(); ++i) {
        const QString& element = filteredRun.at(i);
        if (element == Tick2Token) {
            // Every occurrence is a drawing of its own.
            tickList.append(TakeNumber(counter));
            if (!known)
                numbers.append(NoHoldNumber);
        } else if (known) {
            // An in-between met where the stored run had none gets a number now.
            if (element == Tick1Token && !IsRunNumber(numbers.at(i)))
                numbers[i] = TakeNumber(counter);
        } else if (IsPlainCellValue(element)) {
            auto name = nameNumbers.find(element);
            if (name == nameNumbers.end())
                name = nameNumbers.insert(element, TakeNumber(counter));
            numbers.append(name.value());
        } else if (element == Tick1Token) {
            numbers.append(TakeNumber(counter));
        } else {
            // A hold line takes no number; its place keeps the list in step with the run.
            numbers.append(QString());
        }
    }
    // Written back for a known run too, since the loop may have filled in numbers.
    runTable.insert(key, numbers);

    const QStringList parts = key.split(RunKeySeparator);
    const QString tick1 = EscapedKeyPart(DisplayTextOfValue(Tick1Token, catalogue));
    // A one-element key ends in the separator, so its third part is empty and there is nothing to
    // reverse. With ticks at both ends the swapped key would be the same key, and the insert would
    // replace the forward list.
    if (parts.size() != 3 || parts.at(2).isEmpty() || (parts.at(0) == tick1 && parts.at(2) == tick1))
        return;
    QStringList reversed = numbers;
    std::reverse(reversed.begin(), reversed.end());
    runTable.insert(parts.at(2) + RunKeySeparator + parts.at(1) + RunKeySeparator + parts.at(0), reversed);
}

int NumberTrackDrawings(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                        DrawingRunTable& runTable, QList<QStringList>& tickLists, const TextCatalogue& catalogue) {
    int counter = 1;
    QHash<QString, QString> nameNumbers;
    for (int s = 0; s < document.TimeSheetCount(); ++s) {
        const QList<QStringList> columns = SameNameTrackColumns(TableOfSheet(document, s, sheet, timeTable), name);
        // Appended even for a sheet without such tracks, because BuildDrawingTable picks the list
        // by sheet index. For the same reason the caller must pass tickLists in empty.
        tickLists.append(QStringList());
        if (columns.isEmpty())
            continue;
        DrawingRunReader reader(columns);
        while (reader.NextRun())
            NumberDrawingRun(reader.FilteredRun(), &counter, nameNumbers, runTable, tickLists.last(), catalogue);
    }
    return counter;
}

QList<QStringList> BuildDrawingTable(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                                     const DrawingRunTable& runTable, const QList<QStringList>& tickLists,
                                     const TextCatalogue& catalogue) {
    const QList<QStringList> columns = SameNameTrackColumns(CheckedTable(document, sheet, timeTable), name);
    QList<QStringList> table;
    for (const QStringList& values : columns) {
        QStringList empty;
        for (int row = 0; row < values.size(); ++row)
            empty.append(QString());
        table.append(empty);
    }
    if (columns.isEmpty())
        return table;
    const QStringList ticks = tickLists.value(sheet);
    int tickIndex = 0;
    const int columnCount = columns.size();
    DrawingRunReader reader(columns);
    while (reader.NextRun()) {
        const QStringList& run = reader.Run();
        const QStringList numbers = runTable.value(DrawingRunKey(reader.FilteredRun(), catalogue));
        // Index into the numbers, which follow the filtered run: it moves past ticks and hold
        // lines but not past empty or null cells. In 1, empty, tick the tick has i = 2 but k = 1.
        int k = 0;
        for (int i = 0; i < run.size(); ++i) {
            const QString& value = run.at(i);
            const int position = reader.RunStart() + i;
            // With two columns, position 5 is column 1, row 2. A drawing that closes one run and
            // opens the next is reached twice.
            QString& target = table[position % columnCount][position / columnCount];
            if (value == NullCellToken) {
                target = NullCellToken;
                continue;
            }
            if (value.isEmpty())
                continue;
            // A tick cell belongs to exactly one run, so counting them here follows the order in
            // which their numbers were taken.
            if (value == Tick2Token) {
                if (tickIndex < ticks.size())
                    target = ticks.at(tickIndex);
                ++tickIndex;
            } else if ((IsPlainCellValue(value) || value == Tick1Token) && k < numbers.size() &&
                       IsRunNumber(numbers.at(k))) {
                target = numbers.at(k);
            }
            ++k;
        }
    }
    return table;
}

// --- The entry points ------------------------------------------------------------------------------------

QList<QStringList> TrackDrawingTable(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                                     const TextCatalogue& catalogue) {
    // Stops before NumberTrackDrawings, which does not reject bad indices and would number the
    // other sheets to no use.
    if (CheckedTable(document, sheet, timeTable) == nullptr || !IsDrawingTrackName(name))
        return {};
    DrawingRunTable runTable;
    QList<QStringList> tickLists;
    NumberTrackDrawings(document, sheet, timeTable, name, runTable, tickLists, catalogue);
    return BuildDrawingTable(document, sheet, timeTable, name, runTable, tickLists, catalogue);
}

QStringList TrackDrawingNames(const LumoDocument& document, int sheet, int timeTable, int track,
                              const TextCatalogue& catalogue) {
    const PLumoTimeTableInfo* table = CheckedTable(document, sheet, timeTable);
    QString name;
    if (!DrawingTrackNameOf(table, track, &name))
        return {};
    // The track's place among the tracks of its name.
    int sameName = -1;
    // With tracks A, B, A, asking for track 2 ends at 1 and so picks the second list.
    for (int t = 0; t <= track; ++t) {
        if (table->TrackName(ActionFieldId, t) == name)
            ++sameName;
    }
    return TrackDrawingTable(document, sheet, timeTable, name, catalogue).value(sameName);
}

int LastTrackDrawingIndex(const LumoDocument& document, int sheet, int timeTable, int track,
                          const TextCatalogue& catalogue) {
    QString name;
    if (!DrawingTrackNameOf(CheckedTable(document, sheet, timeTable), track, &name))
        return 0;
    DrawingRunTable runTable;
    QList<QStringList> tickLists;
    // A layer without drawings leaves the next free number at 1, which gives 0.
    return NumberTrackDrawings(document, sheet, timeTable, name, runTable, tickLists, catalogue) - 1;
}

} // namespace vask
