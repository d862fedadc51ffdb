#pragma once

namespace vask {
struct LumoColumn;
}

namespace application {

class TimeTableView;

// The grid's repeat-edit state: a marked range of one column that a click further down repeats.
// Starting a range and removing markings arrive with repeat editing; until then the mode is never
// active. Which cells lie in a repeat marking is known already: the keys treat them apart.
class RepeatMode {
public:
    explicit RepeatMode(TimeTableView* view);
    virtual ~RepeatMode();

    bool IsActive() const { return active; }
    // A press at (column, endFrame): below the range in its column the range is repeated down to
    // endFrame (never past the last row) and committed as one edit: true. Anywhere else repeat
    // editing ends without repeating: false.
    bool ExtendTo(int column, int endFrame);
    // Ends repeat editing without repeating.
    void End();
    // Whether the cell lies in a repeat marking: entry 1 of an ACTION main column with id 1 and
    // the null-cell or hyphen token.
    bool CanRelease(const vask::LumoColumn& column, int frame) const;
    // Removes the repeat marking that holds the cell; false when nothing was removed.
    bool Release(int column, int frame);

    TimeTableView* View() const { return view; }

private:
    bool active = false;
    TimeTableView* view;
};

} // namespace application
