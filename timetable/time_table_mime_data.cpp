/*
 * Fills in the payload when a drag starts: the anchor and the row span are resolved once against
 * the current document, and a drop later recognises the object by its type.
 */
#include "time_table_mime_data.h"

#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_document.h"

namespace application {

TimeTableMimeData::TimeTableMimeData(const QModelIndex& anchor, const QList<QModelIndex>& indexes, int rowOffset,
                                     int columnOffset, int mode)
    : indexes(indexes)
    , rowOffset(rowOffset)
    , columnOffset(columnOffset)
    , mode(mode) {
    const vask::LumoDocument* document = CurrentDocument();
    vask::ToColumnAndFrame(anchor.row(), anchor.column(), &anchorColumn, &anchorFrame);
    // ColumnAt is asked only for a column the table has; otherwise the default record stays.
    if (anchorColumn >= 0 && anchorColumn < document->ColumnCount())
        anchorRecord = document->ColumnAt(anchorColumn);
    vask::SelectedRowRange(*document, indexes, &firstRow, &lastRow);
}

TimeTableMimeData::~TimeTableMimeData() = default;

const TimeTableMimeData* TimeTableMimeData::FromDrop(const QMimeData* data) {
    return qobject_cast<const TimeTableMimeData*>(data);
}

} // namespace application
