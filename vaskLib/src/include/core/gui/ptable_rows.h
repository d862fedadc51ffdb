#pragma once

class QTableWidget;

namespace vask {

// Most rows AppendTableRow and InsertTableRow let a table grow to (a drop may pass it).
constexpr int TableRowLimit = 10;

// Removes the current row and makes column 0 of the row now in its place current (the new last
// row when the last one went; none once the table is empty), then focuses the table. Nothing
// without a current row. Always false, so a key handler can hand the result on as "not handled".
bool RemoveCurrentTableRow(QTableWidget* table);

// Appends a row with one empty item, makes it current and focuses the table; nothing at the limit.
void AppendTableRow(QTableWidget* table);

// Inserts a row with one empty item at the current row (the top without one), makes it current
// and focuses the table; nothing at the limit.
void InsertTableRow(QTableWidget* table);

} // namespace vask
