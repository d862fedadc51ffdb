#pragma once

#include "model/lumo_column.h"

#include <QBrush>
#include <QMap>

namespace vask {

// The background of a column's field: the track header of the grid and the column headings of
// printed pages both look it up in a table of their own (usually FieldBackgroundBrushMap). A field
// the table lacks gets an empty brush.
inline QBrush FieldBackgroundBrush(const QMap<int, QBrush>& brushes, const LumoColumn& column) {
    return brushes.value(column.fieldId);
}

} // namespace vask
