#include "core/dialogs/pinput_history_table_widget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>

namespace vask {

PInputHistoryTableWidget::PInputHistoryTableWidget(QWidget* parent)
    : QTableWidget(parent) {}

void PInputHistoryTableWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A Return the open editor passed on must not start a second one.
        if (state() != EditingState && currentIndex().isValid()) {
            edit(currentIndex());
        }
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void PInputHistoryTableWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this || rowCount() <= 1) {
        event->ignore();
        return;
    }
    QTableWidget::dragEnterEvent(event);
}

void PInputHistoryTableWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableWidget::dragMoveEvent(event);
}

void PInputHistoryTableWidget::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    if (event->source() != this || from < 0) {
        event->ignore();
        return;
    }
    // The target is taken before the removal: a row dropped on a lower row lands just after it,
    // on a higher row just before it.
    int to = indexAt(event->pos()).row();
    if (to < 0) {
        to = rowCount() - 1;
    }
    QList<QTableWidgetItem*> items;
    for (int column = 0; column < columnCount(); ++column) {
        items.append(takeItem(from, column));
    }
    removeRow(from);
    insertRow(to);
    for (int column = 0; column < columnCount(); ++column) {
        setItem(to, column, items.at(column));
    }
    setCurrentCell(to, 0);

    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    // The move is done here; reporting no action keeps the drag's source from removing the
    // (now moved) selected row a second time.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

} // namespace vask
