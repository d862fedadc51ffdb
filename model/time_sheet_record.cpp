/*
 * Holds the state of one time sheet and routes each edit into the right undo history. An edit
 * changes the live table or header first; the push then snapshots the result, taking the state
 * before it from the history or, while that is empty, from the stored baseline. Tables, histories
 * and baselines sit in parallel vectors, so code that adds, removes or moves a table does the same
 * to all three. Undo and redo write into the live objects in place, which is why those objects are
 * refilled rather than exchanged while their history lives.
 */
#include "time_sheet_record.h"

#include "pundo_memento.h"
#include "table_and_free_texts_memento.h"

#include <utility>

namespace vask {

namespace {

template <typename T>
void SwapAt(QVector<T>& vector, int a, int b) {
    std::swap(vector[a], vector[b]);
}

} // namespace

TimeSheetRecord::TimeSheetRecord() = default;

TimeSheetRecord::TimeSheetRecord(int undoMemoryMB, int undoMaxEntries, const QMap<int, int>& fieldOrder)
    : header(QSharedPointer<PLumoHeaderInfo>::create())
    , headerUndo(QSharedPointer<PUndoManager>::create(undoMemoryMB, undoMaxEntries))
    , undoMemoryMB(undoMemoryMB)
    , undoMaxEntries(undoMaxEntries)
    , defaultText(QStringLiteral("")) {
    // Needs the header and its history to exist already, since the reset writes through both
    // pointers.
    Reset(fieldOrder);
}

QSharedPointer<PUndoManager> TimeSheetRecord::NewHistory() const {
    return QSharedPointer<PUndoManager>::create(undoMemoryMB, undoMaxEntries);
}

void TimeSheetRecord::DeepCopyTo(TimeSheetRecord& target) const {
    target.timeTables.clear();
    target.timeTables.reserve(timeTables.size());
    for (const QSharedPointer<PLumoTimeTableInfo>& table : timeTables)
        target.timeTables.append(QSharedPointer<PLumoTimeTableInfo>::create(*table));
    target.currentTimeTable = currentTimeTable;
    target.freeKeyTexts = freeKeyTexts;
    // A default-constructed record has no header, and the target must then lose its own instead of
    // keeping an outdated one.
    if (header) {
        target.header = QSharedPointer<PLumoHeaderInfo>::create(*header);
    } else {
        target.header.reset();
    }
}

QStringList TimeSheetRecord::TimeTableNames() const {
    QStringList names;
    names.reserve(timeTables.size());
    for (const QSharedPointer<PLumoTimeTableInfo>& table : timeTables)
        names.append(table->name);
    return names;
}

QSharedPointer<PLumoTimeTableInfo> TimeSheetRecord::CurrentTimeTable() const {
    if (currentTimeTable < 0 || currentTimeTable >= timeTables.size())
        return {};
    return timeTables.at(currentTimeTable);
}

PLumoTimeTableInfo* TimeSheetRecord::CurrentTable() const {
    if (currentTimeTable < 0 || currentTimeTable >= timeTables.size())
        return nullptr;
    return timeTables.at(currentTimeTable).data();
}

void TimeSheetRecord::AddTimeTable(const QString& name, int colorId, int copyIndex, int headDummyKomas,
                                   int footDummyKomas, bool upperCaseTrackNames, const QMap<int, int>& fieldOrder) {
    QSharedPointer<PLumoTimeTableInfo> table;
    if (copyIndex == -1) {
        table = QSharedPointer<PLumoTimeTableInfo>::create(name, colorId, headDummyKomas, footDummyKomas,
                                                           upperCaseTrackNames, fieldOrder);
        // A fresh table takes over the operator name and direction of the last table in the list,
        // which need not be the current one.
        if (!timeTables.isEmpty()) {
            const PLumoTimeTableInfo& previous = *timeTables.constLast();
            table->operatorName = previous.operatorName;
            table->direction = previous.direction;
        }
    } else {
        // The dummy counts, the track-name case and the field order passed in are not used here;
        // the copy keeps those of its source.
        table = QSharedPointer<PLumoTimeTableInfo>::create(*timeTables.at(copyIndex));
        table->name = name;
        table->colorId = colorId;
        table->SetViewPosition(0, 0);
    }
    timeTables.append(table);
    timeTableUndos.append(NewHistory());
    // Taken after the name and the other fields are set, so undoing the first edit returns to the
    // finished new table.
    timeTableSnapshots.append(*table);
}

void TimeSheetRecord::ReplaceCurrentTimeTable(const QSharedPointer<PLumoTimeTableInfo>& table) {
    if (!table)
        return;
    PLumoTimeTableInfo& live = *timeTables.at(currentTimeTable);
    if (&live != table.data())
        live = *table;
}

void TimeSheetRecord::RemoveTimeTable() {
    // Emptied first, so only the latest removal can be recovered.
    deletedTimeTables.clear();
    deletedTimeTables.append(timeTables.at(currentTimeTable));
    // The current index is left alone: it now names the table that followed, or lies past the end
    // if the last one was removed. The caller has to select again.
    timeTables.remove(currentTimeTable);
    timeTableUndos.remove(currentTimeTable);
    timeTableSnapshots.remove(currentTimeTable);
    modified = 1;
}

void TimeSheetRecord::RecoverDeletedTimeTable() {
    if (deletedTimeTables.isEmpty())
        return;
    const QSharedPointer<PLumoTimeTableInfo> restored = deletedTimeTables.takeLast();
    timeTables.append(restored);
    timeTableUndos.append(NewHistory());
    // Its history starts from the restored content: undoing the first later edit must give the
    // restored table back, not an empty one.
    timeTableSnapshots.append(*restored);
    // The step goes to the table at the current index, which need not be the restored one at the
    // end of the list.
    PushTimeTableUndo();
    // Also without a current time table, whose push marks nothing.
    modified = 1;
}

// Moves by swapping neighbours, so the tables in between keep their order: moving 0 to 2 turns A B
// C into B C A. The moved table becomes the current one, also when both positions are equal.
void TimeSheetRecord::MoveTimeTable(int from, int to) {
    if (from < to) {
        for (int i = from; i < to; ++i) {
            SwapAt(timeTables, i, i + 1);
            SwapAt(timeTableUndos, i, i + 1);
            SwapAt(timeTableSnapshots, i, i + 1);
        }
    } else {
        for (int i = from; i > to; --i) {
            SwapAt(timeTables, i, i - 1);
            SwapAt(timeTableUndos, i, i - 1);
            SwapAt(timeTableSnapshots, i, i - 1);
        }
    }
    currentTimeTable = to;
}

// Leaves the recoverable table and the modified flag as they are; Reset clears those too.
void TimeSheetRecord::ClearTimeTables() {
    currentTimeTable = -1;
    timeTables.clear();
    timeTableUndos.clear();
    timeTableSnapshots.clear();
}

void TimeSheetRecord::PushTimeTableUndo() {
    // Passing the present texts as the earlier ones makes the comparison equal, so a plain table
    // entry is pushed.
    PushTimeTableUndo(freeKeyTexts);
}

void TimeSheetRecord::PushTimeTableUndo(const QVector<QPair<QString, QString>>& freeTextsBefore) {
    // Also for a stored index outside the list, which SetCurrentTimeTableIndex does not check.
    if (CurrentTable() == nullptr)
        return;
    const QSharedPointer<PLumoTimeTableInfo>& live = timeTables.at(currentTimeTable);
    const QSharedPointer<PUndoManager>& history = timeTableUndos.at(currentTimeTable);
    QSharedPointer<PLumoTimeTableInfo> before;
    QSharedPointer<PLumoTimeTableInfo> after;
    // The baseline counts only while the history has no usable entry; otherwise the new step
    // chains to the state the last step left.
    SnapshotStates(history, *live, timeTableSnapshots.at(currentTimeTable), before, after);
    if (freeTextsBefore == freeKeyTexts)
        history->Push(new PUndoMemento<PLumoTimeTableInfo>(live, before, after));
    else
        history->Push(new TableAndFreeTextsMemento(live, before, after, freeTextsBefore, freeKeyTexts));
    modified = 1;
}

void TimeSheetRecord::PushHeaderUndo() {
    QSharedPointer<PLumoHeaderInfo> before;
    QSharedPointer<PLumoHeaderInfo> after;
    SnapshotStates(headerUndo, *header, headerSnapshot, before, after);
    // The entry targets the live header object itself, so undo changes what holders of Header()
    // see.
    headerUndo->Push(new PUndoMemento<PLumoHeaderInfo>(header, before, after));
    modified = 1;
}

bool TimeSheetRecord::Undo() {
    PUndoManager& history = *timeTableUndos.at(currentTimeTable);
    // Fetched before the step, because Undo moves the index. The pointer stays valid since
    // stepping deletes no entry, and it is null for a plain table entry or when nothing is left to
    // undo.
    const auto* texts = dynamic_cast<const TableAndFreeTextsMemento*>(history.Entry(history.Index()));
    if (!history.Undo())
        return false;
    // Texts edited since through their dialog, which keeps no step, are the user's latest: kept.
    if (texts != nullptr && freeKeyTexts == texts->FreeTextsAfter())
        freeKeyTexts = texts->FreeTextsBefore();
    modified = 1;
    return true;
}

bool TimeSheetRecord::Redo() {
    PUndoManager& history = *timeTableUndos.at(currentTimeTable);
    // Entry counts from 1, so Index() + 1 is the first undone entry: with 2 of 3 entries done it
    // is entry 3. With all 3 done, entry 4 is null and Redo fails as well.
    const auto* texts = dynamic_cast<const TableAndFreeTextsMemento*>(history.Entry(history.Index() + 1));
    if (!history.Redo())
        return false;
    if (texts != nullptr && freeKeyTexts == texts->FreeTextsBefore())
        freeKeyTexts = texts->FreeTextsAfter();
    modified = 1;
    return true;
}

bool TimeSheetRecord::UndoHeader() {
    const bool stepped = headerUndo->Undo();
    if (stepped)
        modified = 1;
    return stepped;
}

bool TimeSheetRecord::RedoHeader() {
    const bool stepped = headerUndo->Redo();
    if (stepped)
        modified = 1;
    return stepped;
}

bool TimeSheetRecord::CanUndo() const {
    return timeTableUndos.at(currentTimeTable)->CanUndo();
}

bool TimeSheetRecord::CanRedo() const {
    return timeTableUndos.at(currentTimeTable)->CanRedo();
}

bool TimeSheetRecord::CanUndoHeader() const {
    return headerUndo->CanUndo();
}

bool TimeSheetRecord::CanRedoHeader() const {
    return headerUndo->CanRedo();
}

void TimeSheetRecord::ClearTimeTableUndo() {
    timeTableUndos.at(currentTimeTable)->Clear();
    // The emptied history makes the next push start from the baseline. Without this line, undoing
    // that edit would jump back to the older baseline and lose the edits whose steps were cleared.
    timeTableSnapshots[currentTimeTable] = *timeTables.at(currentTimeTable);
}

void TimeSheetRecord::ClearHeaderUndo() {
    headerUndo->Clear();
    headerSnapshot = *header;
}

// Resets the fields in the existing object, so shared pointers to the header remain good. The
// baseline is copied last, once all fields hold their reset values.
void TimeSheetRecord::ResetHeader() {
    const QString empty = QStringLiteral("");
    header->episode = empty;
    header->scene = empty;
    header->cut = empty;
    header->backgroundImageFileName = empty;
    header->showHeadDummy = false;
    header->workSlip.Reset();
    headerUndo->Clear();
    headerSnapshot = *header;
}

void TimeSheetRecord::Reset(const QMap<int, int>& fieldOrder) {
    ResetHeader();
    currentTimeTable = -1;
    timeTables.clear();
    timeTableUndos.clear();
    timeTableSnapshots.clear();
    deletedTimeTables.clear();
    freeKeyTexts.clear();
    headerLayoutPending = 1;
    modified = 0;
    // An unnamed table that exists only to build the layout handed out while no table is current,
    // with its fields in the given order.
    const PLumoTimeTableInfo empty(QStringLiteral(""), 0, 0, 0, false, fieldOrder);
    defaultLayout.Rebuild(empty, fieldOrder);
}

} // namespace vask
