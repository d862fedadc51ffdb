#pragma once

#include <QObject>

class QPoint;

namespace application {

class TimeTableView;

// The grid's right-click menu and the owner of the grid commands reached by keys. Its entries
// arrive with the menu itself; until then no menu opens.
class TimeTableContextMenu : public QObject {
    Q_OBJECT
public:
    explicit TimeTableContextMenu(TimeTableView* view);
    ~TimeTableContextMenu() override;

    // pos: in the coordinates of the grid's viewport.
    void Popup(const QPoint& pos);

    TimeTableView* View() const { return view; }

private:
    TimeTableView* view;
};

} // namespace application
