/*
 * Table that handles just the arrow keys itself, so that a dialog around it, such as the shortcut
 * key editor, receives the other keys.
 */
#include "core/dialogs/pdisp_table_widget.h"

#include <QKeyEvent>

namespace vask {

PDispTableWidget::PDispTableWidget(QWidget* parent)
    : QTableWidget(parent) {}

void PDispTableWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        QTableWidget::keyPressEvent(event);
        break;
    default:
        // Ignored keys travel up to the dialog.
        event->ignore();
        break;
    }
}

} // namespace vask
