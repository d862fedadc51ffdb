#pragma once

namespace application {

// The enable conditions a menu command carries: checked for every entry of a menu when it opens
// and again whenever the command fires, by menu, key or button.
enum CommandCondition {
    AlwaysEnabled = 0,
    NoMemoEditingCondition = 1,
    SaveToCurrentProjectCondition = 2,
    AppendTimeSheetCondition = 3,
    SeveralTimeSheetsCondition = 4,
    CurrentTimeTableCondition = 5,
    UndoHeaderCondition = 6,
    RedoHeaderCondition = 7,
    UndoCondition = 8,
    RedoCondition = 9,
    RecoverTimeTableCondition = 10,
    ApplyToClipStudioCondition = 11,
    LoadFromClipStudioCondition = 12,
    EnlargeCondition = 13,
    ReduceCondition = 14,
    ActualSizeCondition = 15,
    MemoDisplayCondition = 16,
    LinkedClipFileCondition = 17,
};

// What the conditions look at, gathered from the document, the grid and the header at the moment
// of asking. The defaults are a new sheet with nothing to undo.
struct CommandConditionInputs {
    // A pointer button is held on a memo canvas: what is drawn is not in the memo until the release.
    bool strokeHeld = false;
    bool timeTableMemoEditing = false;
    bool headerMemoEditing = false;
    // The memo being drawn on: its own history.
    bool memoCanUndo = false;
    bool memoCanRedo = false;
    int timeSheetCount = 1;
    int timeTableCount = 1;
    int currentTimeTableIndex = 0;
    bool hasCurrentProject = false;
    bool canUndoHeader = false;
    bool canRedoHeader = false;
    bool canUndo = false;
    bool canRedo = false;
    bool canRecoverDeletedTimeTable = false;
    int zoomPercent = 100;
    bool hasLinkedClipFile = false;
};

// Whether a command of that condition may run now; false for a number outside 0 to 17, and for
// every command while a stroke is held.
bool IsCommandConditionMet(int condition, const CommandConditionInputs& inputs);

} // namespace application
