#include "time_table_view.h"

#include <QBoxLayout>

namespace application {

TimeTableView::TimeTableView(QWidget* parent)
    : QTableView(parent) {}

// The grid has no model yet: there is no cell to move to and nothing to rebuild or end.
void TimeTableView::SetCurrentCell(int, int) {}
void TimeTableView::ReloadTimeTable() {}
void TimeTableView::EndPendingInput() {}
void TimeTableView::ReleaseRepeatMode() {}

// No status displays, book strip, zoom or memos exist yet.
void TimeTableView::AddStatusWidgets(QBoxLayout*) {}

void TimeTableView::AddToLayout(QBoxLayout* layout) {
    layout->addWidget(this);
}

void TimeTableView::RefreshStatusWidgets() {}
void TimeTableView::SetScale(int) {}

bool TimeTableView::IsMemoEditing() const {
    return false;
}

} // namespace application
