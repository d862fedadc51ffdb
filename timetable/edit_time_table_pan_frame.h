#pragma once

#include <QList>
#include <QModelIndex>

namespace application {

class EditTimeTable;
class TimeTableView;

// The editor of a CELL track's second sub-column: moves of a cel between two points and typed
// numbers. The move input arrives with its dialog; until then no key finishes an input there.
class EditTimeTablePanFrame {
public:
    // view: the parent of the editor's dialog.
    EditTimeTablePanFrame(EditTimeTable* engine, TimeTableView* view);
    virtual ~EditTimeTablePanFrame();

    // True when the key finished an input that the engine is to commit.
    bool Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key);

private:
    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
