#pragma once

#include "model/lumo_column.h"

#include <QList>
#include <QMimeData>
#include <QModelIndex>

namespace application {

// The payload of a drag inside the grid: the dragged cells and where the drag started, so the
// grid's drop can decide whether and how to move or fill. It declares no formats and carries
// nothing for other programs; the cells travel as copy data through the clipboard when the drop
// is carried out. The drag owns it.
class TimeTableMimeData : public QMimeData {
    Q_OBJECT
public:
    // Values of mode.
    enum Mode {
        FillUpward = 0,   // drag fill from the upper handle
        FillDownward = 1, // drag fill from the lower handle
        BlockMove = 2,
    };

    // anchor: the cell under the pointer when the drag started. rowOffset and columnOffset: for a
    // block move, the grabbed row counted from the block's top and the anchor column less the
    // first dragged column; 0 for a fill.
    TimeTableMimeData(const QModelIndex& anchor, const QList<QModelIndex>& indexes, int rowOffset, int columnOffset,
                      int mode);
    ~TimeTableMimeData() override;

    // The grid's payload in a drop, or null for any other mime data; decided before any of its
    // data is read.
    static const TimeTableMimeData* FromDrop(const QMimeData* data);

    QList<QModelIndex> indexes;
    int rowOffset = 0;
    int columnOffset = 0;
    int mode = BlockMove;
    // The anchor's display column as the document lays it out; a default record when the anchor
    // lies outside the table.
    vask::LumoColumn anchorRecord;
    int anchorColumn = -1;
    int anchorFrame = -1;
    // The smallest and the largest row of indexes; (row count, -1) for none.
    int firstRow = 0;
    int lastRow = -1;
};

} // namespace application
