#include "edit_time_table_camera.h"

namespace application {

EditTimeTableCamera::EditTimeTableCamera(EditTimeTable* engine, TimeTableView* view)
    : QObject(nullptr)
    , engine(engine)
    , view(view) {}

EditTimeTableCamera::~EditTimeTableCamera() = default;

void EditTimeTableCamera::Input(const QModelIndex&, const QList<QModelIndex>&, int, bool) {}

void EditTimeTableCamera::WriteCameraWork(const QModelIndex&, const QList<QModelIndex>&, const CameraWorkInfo&, bool,
                                          int) {}

} // namespace application
