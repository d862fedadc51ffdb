// The grid's pointer handling.

#include "repeat_mode.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

#include <QMouseEvent>

namespace application {

void TimeTableView::mousePressEvent(QMouseEvent* event) {
    // The middle button pans the grid; every other press decides a running repeat edit: below the
    // range it repeats, anywhere else it cancels.
    if (event->button() != Qt::MiddleButton && !IsMemoEditing() && d->repeatMode->IsActive()) {
        const QModelIndex pressed = indexAt(event->pos());
        d->repeatMode->ExtendTo(pressed.column(), pressed.row());
    }
    QTableView::mousePressEvent(event);
}

} // namespace application
