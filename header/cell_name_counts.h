#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace application {

// Layer name -> the distinct drawing names of that layer.
using CellNameMap = QMap<QString, QStringList>;

// The layers of field fieldId of the current time table, one entry per track name. The drawing
// counts of the grid are not written yet: every entry's list stays empty until they are, so the
// dialogs show their layers with a count of 0.
CellNameMap CollectCellNamesOfSheet(int fieldId);
// One map per sheet in sheet order: the current sheet in its current time table, every other one
// in its last time table; a sheet without time tables gives an empty map.
QList<CellNameMap> CollectCellNamesAllSheets(int fieldId);
// Layer name -> the concatenation of that name's lists, in map order (duplicates kept).
CellNameMap MergeCellNameMaps(const QList<CellNameMap>& maps);
// Sum over the layers of the number of distinct names in each list.
int CountDistinctCells(const CellNameMap& map);

} // namespace application
