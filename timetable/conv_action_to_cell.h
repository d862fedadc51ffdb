#pragma once

namespace application {

class EditTimeTable;

// Fills empty CELL tracks from the ACTION tracks of the same names (names compared as CELL shows
// them, the n-th track of a name matched with the n-th), so the cel sheet need not be typed again:
// each frame gets the number of the drawing the ACTION track shows there. A CELL track that holds
// anything is never written.
class ConvActionToCell {
public:
    explicit ConvActionToCell(EditTimeTable* engine);
    virtual ~ConvActionToCell();

    // Every ACTION track; the caller commits.
    void ConvertAll();
    // The ACTION tracks with a selected cell; the caller commits.
    void ConvertSelected();
    // One ACTION track of the current time table; the caller commits.
    void ConvertTrack(int actionTrack);
    // True when value 0 of CELL track `track`'s drawing column is empty on every frame.
    bool IsCellTrackEmpty(int track) const;

private:
    EditTimeTable* engine;
};

} // namespace application
