#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>

namespace application {

class EditTimeTable;
class TimeTableView;
struct CameraWorkInfo;

// The CAMERA field's editor: camera works and instruction texts typed or chosen in its dialogs.
// The camera editing arrives with the camera dialogs; until then its keys change nothing.
class EditTimeTableCamera : public QObject {
    Q_OBJECT
public:
    // view: the parent of the editor's dialogs. The engine owns the editor; it has no parent.
    EditTimeTableCamera(EditTimeTable* engine, TimeTableView* view);
    ~EditTimeTableCamera() override;

    // One key for the current cell and the selection; the editor commits its own edits.
    void Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool ctrl);
    // Writes a camera work over the selection, repeated count times; the caller commits.
    void WriteCameraWork(const QModelIndex& index, const QList<QModelIndex>& selection, const CameraWorkInfo& info,
                         bool edit, int repeatCount);

private:
    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
