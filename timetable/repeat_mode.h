#pragma once

namespace vask {
struct LumoColumn;
}

namespace application {

class TimeTableView;

// The grid's repeat-edit state: a range of one column that the user marked to repeat. A press on
// a frame below the range in its column fills everything down to that frame with copies of the
// range, through the clipboard as a copy and paste would; any other press cancels. While an ACTION
// range is active its frames carry the repeat-editing mark in entry 1, which is never copied or
// saved. Separately, a document may carry repeat markings (a null mark followed by hyphens in
// entry 1), which Release removes.
class RepeatMode {
public:
    explicit RepeatMode(TimeTableView* view);
    virtual ~RepeatMode();

    bool IsActive() const { return active; }
    int Column() const { return column; }
    int FirstFrame() const { return firstFrame; }
    int LastFrame() const { return lastFrame; }

    // Whether repeat editing may start at the cell: an ACTION drawing cell without a marking, any
    // CELL drawing cell, or a CAMERA selection of two frames or more with more than two rows below.
    bool CanStart(const vask::LumoColumn& record, int frame) const;
    // Begins repeat editing over first .. last of the column, ending a range still active. Nothing
    // happens for an empty range (first > last).
    void Start(int column, int first, int last);
    // A press at (column, endFrame): below the range in its column the range is repeated down to
    // endFrame (never past the last row) and committed as one edit: true. Anywhere else repeat
    // editing ends without repeating: false.
    bool ExtendTo(int column, int endFrame);
    // Ends repeat editing without repeating.
    void End();
    // Empties the repeat-editing marks of the current time table that no active range owns: a step
    // of the history taken while a range stood marked brings its marks back with it.
    void ClearStrayMarks();
    // Whether the cell lies in a repeat marking: entry 1 of an ACTION main column with id 1 and
    // the null-cell or hyphen token.
    bool CanRelease(const vask::LumoColumn& record, int frame) const;
    // Removes the repeat marking that holds the cell, from its first null mark to its last hyphen,
    // and ends an active range; false when the cell lies in none.
    bool Release(int column, int frame);

    TimeTableView* View() const { return view; }

private:
    // The one step that goes through the clipboard: copy first .. last, paste it over the frames
    // from last + 1 to endFrame.
    void RepeatThroughClipboard(int first, int last, int endFrame);
    // Empties the repeat-editing marks of the range, leaving id on the cells.
    void ClearRangeMarks(int id);

    bool active = false;
    int fieldId = -1;
    int column = -1;
    int firstFrame = -1;
    int lastFrame = -1;
    TimeTableView* view;
};

} // namespace application
