#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>

namespace application {

class EditTimeTable;
class TimeTableView;

// The SOUND field's editor. A line of dialogue is an entry: a start cell holding the character's
// name (value 0) and the line (value 1), followed by hyphen cells over the frames it is heard; its
// id is 0. Entries are written through the dialogue dialog and removed by key, never typed
// character by character.
class EditTimeTableSound {
public:
    // view: the parent of the editor's dialog.
    EditTimeTableSound(EditTimeTable* engine, TimeTableView* view);
    virtual ~EditTimeTableSound();

    // Enter asks for a new entry over several frames or edits the entry under one frame; Ctrl+Enter
    // prefers the entry met in the selection; 0 and Delete remove the entries the selection
    // touches. The editor commits its own edits.
    void InputKey(const QModelIndex& anchor, const QList<QModelIndex>& selection, int key, bool ctrl);
    // Writes a line of dialogue over the indexes (frames of the anchor's column) and selects it.
    // edit replaces the entry met at the first frame as a whole; otherwise the entries the frames
    // cut are trimmed. The caller commits.
    void WriteSound(const QModelIndex& anchor, const QList<QModelIndex>& indexes, const QString& name,
                    const QString& dialogue, bool edit);

private:
    void EditOrCreate(const QModelIndex& anchor, const QList<QModelIndex>& selection);
    // Runs the dialog over the selection; an accepted answer is written and committed.
    void OpenSoundDialog(const QModelIndex& anchor, const QList<QModelIndex>& selection, const QString& name,
                         const QString& dialogue, bool edit);
    void RemoveEntries(const QList<QModelIndex>& selection);
    // The entry at one frame or met in the selection; the view then selects a one-frame find.
    bool FindEntry(const QModelIndex& anchor, const QList<QModelIndex>& selection, int* start) const;

    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
