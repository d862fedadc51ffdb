#include "time_table_tab.h"

namespace application {

TimeTableTab::TimeTableTab(QWidget* parent)
    : QTabBar(parent) {}

} // namespace application
