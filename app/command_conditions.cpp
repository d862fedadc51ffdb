/*
 * Answers whether a command may run from a snapshot of the program's state, which it only reads. A
 * held stroke refuses everything first; then a switch ties each condition number to the few inputs
 * it depends on. Two helpers carry the shared rules, and the one for the current time table
 * already includes the one for memos.
 */
#include "command_conditions.h"

#include "model/lumo_constants.h"
#include "timetable/time_table_model.h"

namespace application {

namespace {

bool NoMemoEdited(const CommandConditionInputs& in) {
    return !in.timeTableMemoEditing && !in.headerMemoEditing;
}

bool CurrentTimeTableEditable(const CommandConditionInputs& in) {
    // Index 0 is the first time table and counts; a negative index means that none is current.
    return NoMemoEdited(in) && in.currentTimeTableIndex >= 0;
}

} // namespace

bool IsCommandConditionMet(int condition, const CommandConditionInputs& in) {
    // A command would commit, reset or replace the open memo work, and the stroke with it.
    if (in.strokeHeld)
        return false;
    switch (condition) {
    case AlwaysEnabled:
        return true;
    case NoMemoEditingCondition:
    case LoadFromClipStudioCondition:
    case MemoDisplayCondition:
        return NoMemoEdited(in);
    case SaveToCurrentProjectCondition:
        return CurrentTimeTableEditable(in) && in.hasCurrentProject;
    case AppendTimeSheetCondition:
        // The count is taken before the append, so one below the limit still passes and the limit
        // itself does not.
        return NoMemoEdited(in) && in.timeSheetCount < vask::MaxTimeSheets;
    case SeveralTimeSheetsCondition:
        // Memo editing is not looked at, so this command stays available while a memo is open.
        return in.timeSheetCount > 1;
    case CurrentTimeTableCondition:
    case ApplyToClipStudioCondition:
        return CurrentTimeTableEditable(in);
    case UndoHeaderCondition:
        return NoMemoEdited(in) && in.canUndoHeader;
    case RedoHeaderCondition:
        return NoMemoEdited(in) && in.canRedoHeader;
    // While a memo is drawn on, undo and redo act on the memo's own history.
    case UndoCondition:
        // The two histories never mix: with a memo open and memoCanUndo false, undo is off even if
        // canUndo is true.
        return NoMemoEdited(in) ? CurrentTimeTableEditable(in) && in.canUndo : in.memoCanUndo;
    case RedoCondition:
        return NoMemoEdited(in) ? CurrentTimeTableEditable(in) && in.canRedo : in.memoCanRedo;
    case RecoverTimeTableCondition:
        // No current time table is required, so recovery also works when the index is negative.
        return NoMemoEdited(in) && in.canRecoverDeletedTimeTable && in.timeTableCount < vask::MaxTimeTablesPerSheet;
    case EnlargeCondition:
        return NoMemoEdited(in) && in.zoomPercent < TimeTableModel::MaxScalePercent;
    case ReduceCondition:
        return NoMemoEdited(in) && in.zoomPercent > TimeTableModel::MinScalePercent;
    case ActualSizeCondition:
        return NoMemoEdited(in) && in.zoomPercent != TimeTableModel::ActualScalePercent;
    case LinkedClipFileCondition:
        return CurrentTimeTableEditable(in) && in.hasLinkedClipFile;
    default:
        return false;
    }
}

} // namespace application
