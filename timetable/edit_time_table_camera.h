#pragma once

#include "camera_work_info.h"

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QString>

namespace application {

class EditTimeTable;
class TimeTableView;

// The CAMERA field's editor. The field holds camera works (id 0: a kind with start and end values
// spread over its frames) and instruction texts (id 1), each a block of a head frame and hyphen
// frames. Keys clear blocks or open CameraWorkDialog or CameraTextEditDialog, whose result is
// written here; the editor commits what its keys and dialogs finish.
class EditTimeTableCamera : public QObject {
    Q_OBJECT
public:
    // view: the parent of the editor's dialogs. The engine owns the editor; it has no parent.
    EditTimeTableCamera(EditTimeTable* engine, TimeTableView* view);
    ~EditTimeTableCamera() override;

    // One key for the current cell and the selection: 0 and Delete clear the blocks under the
    // selection and commit; Return edits the camera work under one frame or asks for a new one
    // over several; Ctrl+Return edits either kind of block (EditBlock).
    void Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool ctrl);
    // Edits the block under the selection, or asks for a new one of the kind of its first frame.
    void EditBlock(const QModelIndex& current, const QList<QModelIndex>& selection);
    // Run the dialog, write what it gave and finish the edit through the engine.
    void EditCameraWork(const QModelIndex& current, const QList<QModelIndex>& selection, const CameraWorkInfo& info,
                        bool edit);
    void EditInstruction(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& text,
                         bool edit);

    // A new camera work: no kind, no move, scale 100, the anchors of the last accepted one.
    CameraWorkInfo DefaultCameraWork() const;
    // The camera work whose block runs from start to end of the display column.
    CameraWorkInfo ReadCameraWork(int column, int start, int end) const;

    // Writes a camera work over the selection (one frame widens to two), repeated repeatCount
    // times one after the other while two rows or more are left after a block; a block is cut at
    // the table's last row, and a range without a second frame in the table writes nothing.
    // edit clears the blocks under the first range whole, otherwise they are trimmed. The view
    // then selects the last range written. The caller commits.
    void WriteCameraWork(const QModelIndex& current, const QList<QModelIndex>& selection, const CameraWorkInfo& info,
                         bool edit, int repeatCount);
    // Writes an instruction text over the selection; the caller commits.
    void WriteInstruction(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& text,
                          bool edit);

private:
    // Clears the camera works and instructions under frames from .. to of the column.
    void ClearBlocksUnder(const QModelIndex& current, int column, int from, int to, bool edit);

    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
