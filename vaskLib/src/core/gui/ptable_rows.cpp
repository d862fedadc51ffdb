/*
 * Removes, appends and inserts rows of a table widget, then gives the table the focus with a cell
 * of its first column current, ready for typing.
 */
#include "core/gui/ptable_rows.h"

#include <QTableWidget>

#include <algorithm>

namespace vask {

namespace {

void StartEmptyRow(QTableWidget* table, int row) {
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(QString()));
    table->setCurrentCell(row, 0);
    table->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool RemoveCurrentTableRow(QTableWidget* table) {
    const int row = table->currentRow();
    if (row < 0)
        return false;
    table->removeRow(row);
    // Counted after the removal: taking row 4 out of rows 0 to 4 leaves lastRow at 3, so row 3
    // becomes current.
    const int lastRow = table->rowCount() - 1;
    if (lastRow >= 0)
        table->setCurrentCell(row < lastRow ? row : lastRow, 0);
    else
        table->setCurrentIndex(QModelIndex());
    table->setFocus(Qt::OtherFocusReason);
    return false;
}

void AppendTableRow(QTableWidget* table) {
    if (table->rowCount() >= TableRowLimit)
        return;
    StartEmptyRow(table, table->rowCount());
}

void InsertTableRow(QTableWidget* table) {
    if (table->rowCount() >= TableRowLimit)
        return;
    // currentRow() is -1 when no cell is current; the new row then goes to the top.
    StartEmptyRow(table, std::max(table->currentRow(), 0));
}

} // namespace vask
