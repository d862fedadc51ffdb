/*
 * Holds the list of time sheets and passes calls for time tables, undo and flags on to the current
 * one. Reading calls go through the const Sheet() and Table(), writing calls through
 * MutableSheet() and MutableTable(), which may detach shared storage. Both paths index the list
 * with currentSheet, so that index must name an existing sheet before nearly any call. The field
 * order map built in the constructor is handed to each new sheet, added table and field rebuild.
 */
#include "lumo_document.h"

#include <utility>

namespace vask {

LumoDocument::LumoDocument(int undoMemoryMB, int undoMaxEntries, const std::array<int, 6>& fieldOrder,
                           const QMap<int, int>& fieldIdMap)
    : undoMemoryMB(undoMemoryMB)
    , undoMaxEntries(undoMaxEntries)
    , fieldOrder(fieldOrder)
    , fieldIdMap(fieldIdMap) {
    // The map must be filled before Reset(), because the first sheet is constructed with it.
    for (int position = 0; position < int(fieldOrder.size()); ++position)
        fieldOrderMap.insert(position, fieldOrder.at(position));
    Reset();
}

// --- Sheets ------------------------------------------------------------------------------------

void LumoDocument::Reset() {
    // Index 0 is valid again only once the append below has run; no sheet may be read in between.
    currentSheet = 0;
    sheets.clear();
    AppendTimeSheet();
}

void LumoDocument::AppendTimeSheet() {
    sheets.append(TimeSheetRecord(undoMemoryMB, undoMaxEntries, fieldOrderMap));
}

void LumoDocument::RemoveCurrentTimeSheet() {
    // currentSheet keeps its number, so a following sheet slides into its place and becomes
    // current. After removing the last of three sheets, index 2 equals the count and must be
    // changed before the next access.
    sheets.remove(currentSheet);
}

void LumoDocument::MoveTimeSheet(int from, int to) {
    // Neighbour swaps shift the sheets in between by one and keep their order: moving 0 to 2 turns
    // A, B, C into B, C, A. Equal indexes swap nothing. currentSheet is not adjusted, so it may
    // name a different sheet afterwards.
    if (from < to) {
        for (int i = from; i < to; ++i)
            std::swap(sheets[i], sheets[i + 1]);
    } else {
        for (int i = from; i > to; --i)
            std::swap(sheets[i], sheets[i - 1]);
    }
}

TimeSheetRecord& LumoDocument::TimeSheetAt(int index) {
    return sheets[index];
}

QVector<TimeSheetRecord> LumoDocument::CopyTimeSheets() const {
    QVector<TimeSheetRecord> copies;
    copies.reserve(sheets.size());
    // Inside this const method the loop iterates without detaching the live list.
    for (const TimeSheetRecord& sheet : sheets) {
        TimeSheetRecord copy;
        sheet.DeepCopyTo(copy);
        copies.append(std::move(copy));
    }
    return copies;
}

// --- Flags -------------------------------------------------------------------------------------

bool LumoDocument::IsModified() const {
    for (const TimeSheetRecord& sheet : sheets) {
        if (sheet.IsModified())
            return true;
    }
    return false;
}

void LumoDocument::SetModified(bool on) {
    MutableSheet().SetModified(on);
}

void LumoDocument::SetAllModified(bool on) {
    for (TimeSheetRecord& sheet : sheets)
        sheet.SetModified(on);
}

bool LumoDocument::IsHeaderLayoutPending() const {
    return Sheet().IsHeaderLayoutPending();
}

void LumoDocument::SetHeaderLayoutPending(bool on) {
    MutableSheet().SetHeaderLayoutPending(on);
}

// --- Time tables of the current sheet ----------------------------------------------------------

int LumoDocument::TimeTableCount() const {
    return Sheet().TimeTableCount();
}

int LumoDocument::CurrentTimeTableIndex() const {
    return Sheet().CurrentTimeTableIndex();
}

void LumoDocument::SetCurrentTimeTableIndex(int index) {
    MutableSheet().SetCurrentTimeTableIndex(index);
}

QSharedPointer<PLumoTimeTableInfo> LumoDocument::TimeTableAt(int index) const {
    return Sheet().TimeTableAt(index);
}

QStringList LumoDocument::TimeTableNames() const {
    return Sheet().TimeTableNames();
}

void LumoDocument::AddTimeTable(const QString& name, int colorId, int copyIndex, int headDummyKomas, int footDummyKomas,
                                bool upperCaseTrackNames) {
    MutableSheet().AddTimeTable(name, colorId, copyIndex, headDummyKomas, footDummyKomas, upperCaseTrackNames,
                                fieldOrderMap);
}

void LumoDocument::ReplaceCurrentTimeTable(const QSharedPointer<PLumoTimeTableInfo>& table) {
    // The test uses the const path, so without a table the sheet vector is not detached.
    if (Table() != nullptr)
        MutableSheet().ReplaceCurrentTimeTable(table);
}

void LumoDocument::RemoveTimeTable() {
    if (Table() != nullptr)
        MutableSheet().RemoveTimeTable();
}

bool LumoDocument::CanRecoverDeletedTimeTable() const {
    return Sheet().CanRecoverDeletedTimeTable();
}

void LumoDocument::RecoverDeletedTimeTable() {
    MutableSheet().RecoverDeletedTimeTable();
}

void LumoDocument::MoveTimeTable(int from, int to) {
    MutableSheet().MoveTimeTable(from, to);
}

void LumoDocument::ClearTimeTables() {
    MutableSheet().ClearTimeTables();
}

void LumoDocument::ReinitTimeTableFields(bool upperCaseTrackNames) {
    // Passes the same order map that AddTimeTable uses, so rebuilt fields follow the document's
    // display order.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->BuildFields(upperCaseTrackNames, fieldOrderMap);
}

// --- Undo --------------------------------------------------------------------------------------

bool LumoDocument::CanUndo() const {
    return Table() != nullptr && Sheet().CanUndo();
}

bool LumoDocument::CanRedo() const {
    return Table() != nullptr && Sheet().CanRedo();
}

bool LumoDocument::CanUndoHeader() const {
    return Sheet().CanUndoHeader();
}

bool LumoDocument::CanRedoHeader() const {
    return Sheet().CanRedoHeader();
}

bool LumoDocument::Undo() {
    // The table test comes first and short-circuits, so a refused undo neither detaches the sheets
    // nor touches the history.
    return Table() != nullptr && MutableSheet().Undo();
}

bool LumoDocument::Redo() {
    return Table() != nullptr && MutableSheet().Redo();
}

bool LumoDocument::UndoHeader() {
    // Header history belongs to the sheet, so it works without a current time table.
    return MutableSheet().UndoHeader();
}

bool LumoDocument::RedoHeader() {
    return MutableSheet().RedoHeader();
}

void LumoDocument::PushTimeTableUndo() {
    MutableSheet().PushTimeTableUndo();
}

void LumoDocument::PushTimeTableUndo(const FreeTexts& freeTextsBefore) {
    MutableSheet().PushTimeTableUndo(freeTextsBefore);
}

void LumoDocument::PushHeaderUndo() {
    MutableSheet().PushHeaderUndo();
}

void LumoDocument::ClearTimeTableUndo() {
    if (Table() != nullptr)
        MutableSheet().ClearTimeTableUndo();
}

void LumoDocument::ClearHeaderUndo() {
    MutableSheet().ClearHeaderUndo();
}

} // namespace vask
