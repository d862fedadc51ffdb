#pragma once

namespace application {

class TimeTableView;

// The grid's repeat-edit state: a marked range of one column that a click further down repeats.
// Starting a range arrives with repeat editing; until then the mode is never active.
class RepeatMode {
public:
    explicit RepeatMode(TimeTableView* view);
    virtual ~RepeatMode();

    bool IsActive() const { return active; }
    // Ends repeat editing without repeating.
    void End();

    TimeTableView* View() const { return view; }

private:
    bool active = false;
    TimeTableView* view;
};

} // namespace application
