#include "edit_time_table_cell.h"

namespace application {

EditTimeTableCell::EditTimeTableCell(EditTimeTable* engine)
    : EditTimeTableCutNo(engine) {}

EditTimeTableCell::~EditTimeTableCell() = default;

bool EditTimeTableCell::ShouldClearOnFirstKey(int key, const QString& text) const {
    // The symbol keys write their mark over the run themselves.
    if (key == Qt::Key_F1 || key == Qt::Key_F2 || key == Qt::Key_F3)
        return false;
    return TypesOrErases(key, text);
}

} // namespace application
