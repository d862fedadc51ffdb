#include "time_table_context_menu.h"

namespace application {

TimeTableContextMenu::TimeTableContextMenu(TimeTableView* view)
    : view(view) {}

TimeTableContextMenu::~TimeTableContextMenu() = default;

void TimeTableContextMenu::Popup(const QPoint&) {}

} // namespace application
