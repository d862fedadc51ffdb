#pragma once

#include <QWidget>

namespace application {

// The sheet header above the grid. Its table, editors and memo arrive with the header itself;
// until then it draws nothing, and a refresh only asks the main window to rebuild the tabs.
class HeaderView : public QWidget {
    Q_OBJECT
public:
    explicit HeaderView(QWidget* parent = nullptr);

    // Rebuilds the header, then asks for the time-table tabs of the current sheet.
    void Refresh();
    // Lays the header out again from the current sheet.
    void Rebuild();

signals:
    // The main window rebuilds the tabs from the current sheet and selects the current time table.
    void RebuildTimeTableTabsSignal();
};

} // namespace application
