#pragma once

namespace application {

class EditTimeTable;

// Writes the CELL tracks from the ACTION tracks of the same names. The conversion arrives with
// its command; until then the calls change nothing.
class ConvActionToCell {
public:
    explicit ConvActionToCell(EditTimeTable* engine);
    virtual ~ConvActionToCell();

    // Every ACTION track; the caller commits.
    void ConvertAll();
    // The selected ACTION tracks; the caller commits.
    void ConvertSelected();

private:
    EditTimeTable* engine;
};

} // namespace application
