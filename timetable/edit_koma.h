#pragma once

namespace application {

class EditTimeTable;

// Inserts and removes frames inside one column, keeping the table's length: frames pushed past the
// end are lost, removed ones come back empty at the end. The blocks of SOUND, CAMERA and the CELL
// moves stay whole (a block cut by an insertion grows, one cut by a removal shrinks or goes), and
// with "AppIsAutoComplete" a removal keeps the drawing held above the gap from being typed again
// right below it.
class EditKoma {
public:
    explicit EditKoma(EditTimeTable* engine);
    virtual ~EditKoma();

    // Inserts to - from + 1 frames at from of the display column; the caller commits.
    void InsertKomas(int column, int from, int to);
    // Removes frames from .. to of the display column; the caller commits.
    void RemoveKomas(int column, int from, int to);

private:
    // Empties the held drawing where it comes again first below the gap, unless another value
    // stands before it.
    void DropRepeatedHeldDrawing(int column, int from);

    EditTimeTable* engine;
};

} // namespace application
