#include "time_table_view.h"

namespace application {

TimeTableView::TimeTableView(QWidget* parent)
    : QTableView(parent) {}

// The grid has no model yet: there is no cell to move to and nothing to rebuild or end.
void TimeTableView::SetCurrentCell(int, int) {}
void TimeTableView::ReloadTimeTable() {}
void TimeTableView::EndPendingInput() {}
void TimeTableView::ReleaseRepeatMode() {}

} // namespace application
