#pragma once

#include <QTabBar>

namespace application {

// The tab bar of the current sheet's time tables; the last tab adds a time table while fewer than
// the maximum exist. LumoApp fills it.
class TimeTableTab : public QTabBar {
    Q_OBJECT
public:
    explicit TimeTableTab(QWidget* parent = nullptr);
};

} // namespace application
