#pragma once

#include <QVector>

class QAbstractItemModel;

namespace vask {
class LumoDocument;
}

namespace application {

// One main column of the grid as the list view's jump sees it.
struct JumpColumn {
    int column = 0;
    int width = 0;
};

// The column that a double click on a list-view page lands on: fraction (0 to 1) is the place
// across the page's grid, fields holds for the fields 0 to 5 in order the main columns of their
// tracks. The page is as wide as each field's first column times its track count; the walk adds
// the widths track by track and stops at the first column that reaches the place, else at the
// last column. -1 when there is no column.
int ListViewJumpColumn(const QVector<QVector<JumpColumn>>& fields, double fraction);

// The main column of every track of the fields 0 to 5 of the current time table, each as wide as
// the grid model's size hint for it (hidden sub-columns are not main columns and do not count).
QVector<QVector<JumpColumn>> GridJumpColumns(const vask::LumoDocument& document, const QAbstractItemModel& model);

} // namespace application
