#include "edit_time_table_pan_frame.h"

namespace application {

EditTimeTablePanFrame::EditTimeTablePanFrame(EditTimeTable* engine, TimeTableView* view)
    : engine(engine)
    , view(view) {}

EditTimeTablePanFrame::~EditTimeTablePanFrame() = default;

bool EditTimeTablePanFrame::Input(const QModelIndex&, const QList<QModelIndex>&, int) {
    return false;
}

} // namespace application
