#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>

namespace application {

class EditTimeTable;
class TimeTableView;

// The SOUND field's editor: lines of dialogue entered in the dialogue dialog and removed by key.
// The dialogue input arrives with its dialog; until then its keys change nothing.
class EditTimeTableSound {
public:
    // view: the parent of the editor's dialog.
    EditTimeTableSound(EditTimeTable* engine, TimeTableView* view);
    virtual ~EditTimeTableSound();

    // One key for the anchor and the selection; the editor commits its own edits.
    void InputKey(const QModelIndex& anchor, const QList<QModelIndex>& selection, int key, bool ctrl);
    // Writes a line of dialogue over the indexes; the caller commits.
    void WriteSound(const QModelIndex& anchor, const QList<QModelIndex>& indexes, const QString& name,
                    const QString& dialogue, bool edit);

private:
    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
