#pragma once

#include <QEvent>

class QLabel;
class QObject;
class QWidget;

namespace vask {
class PSliderSpin;
}

namespace application {

class TimeTableView;

// The row of boxes the current-frame and selection displays share: a number of frames, then in
// brackets the whole seconds and the frames beyond, each with its unit. Frames count 24 a second.
class FrameCountBoxes {
public:
    // Lays the boxes out in a new layout of owner; withPlus puts "+" between seconds and frames.
    FrameCountBoxes(QWidget* owner, bool withPlus);

    // Showing a value never edits: the boxes' signals are held meanwhile.
    void BlockSignals(bool block);
    // Every box 0 .. 0 at 0.
    void Clear();
    // Shows value in minimum .. maximum in the box. A spin box repaints itself and asks its row for
    // a new layout at every change of its range, even to the range it had: only what differs is
    // set, so a key that moves the cursor repaints only the boxes whose text changes.
    static void Show(vask::PSliderSpin* box, int minimum, int maximum, int value);
    // The unit words from the values shown.
    void Retranslate();
    void MoveCursorsToEnd();
    // seconds × 24 + frames into the frame box; its own change signal moves the grid.
    void TakeSecondsAndFractions();
    // Every child's line of text is 20 pixels high.
    static constexpr int RowHeight = 20;

    vask::PSliderSpin* komas;
    QLabel* komasUnit;
    vask::PSliderSpin* seconds;
    QLabel* secondsUnit;
    vask::PSliderSpin* fractions;
    QLabel* fractionUnit;
};

// Posted by a frame display to itself so that Return hands the keyboard back to the grid after the
// spin box has taken the typed number.
constexpr QEvent::Type FocusGridEvent = QEvent::Type(QEvent::User + 1000);

// True when the grid's current cell lies in an ACTION or CELL column.
bool IsDrawingColumnCurrent(const TimeTableView* grid);
// The event handling both displays share: the grid takes the focus on FocusGridEvent.
bool HandleFocusGridEvent(TimeTableView* grid, QEvent* event);

} // namespace application
