#pragma once

namespace application {

class EditTimeTable;

// Inserts and removes frames inside one column, keeping its length. The frame editing arrives
// with the koma commands; until then the calls change nothing.
class EditKoma {
public:
    explicit EditKoma(EditTimeTable* engine);
    virtual ~EditKoma();

    // Frames from .. to of the display column; the caller commits.
    void InsertKomas(int column, int from, int to);
    void RemoveKomas(int column, int from, int to);

private:
    EditTimeTable* engine;
};

} // namespace application
