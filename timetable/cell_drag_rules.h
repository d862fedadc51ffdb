#pragma once

#include <QList>
#include <QModelIndex>
#include <QStringList>

namespace vask {
class LumoDocument;
}

namespace application {

class TimeTableMimeData;

// The decisions of a cell drag inside the grid, apart from the widgets: which kind of drag a
// tap-and-hold starts, where a drag may go and what a drop covers. Cells are addressed as the grid
// addresses them (row = frame, column = display column); values are value 0 of entry 0.

// ACTION and CELL fill and count drawings; SOUND and CAMERA drag the ends of their runs.
bool IsDrawingField(int fieldId);
bool IsRunField(int fieldId);

// The kind of drag (TimeTableMimeData's mode) that starts on the pressed cell of a selection.
// pointerY, rowTop and rowHeight are viewport pixels: the pointer, the top of the pressed row and
// the row height. ACTION and CELL: a pointer on the last but one row of the selection fills by
// copying, on the last row it fills by counting, provided every plain value of the range is a
// number; SOUND and CAMERA: a selection that is exactly the run of the pressed cell moves the
// run's start from its first frame and its end from its last. Anything else moves the block.
int DragKind(const vask::LumoDocument& document, const QModelIndex& pressed, const QList<QModelIndex>& indexes,
             int pointerY, int rowTop, int rowHeight);

// Whether the grid takes the drag at (column, frame): the same field as the pressed cell; a block
// only onto its own kind of sub-column, an end only along its own column and past the frames the
// run must keep.
bool AcceptsCellDrag(const vask::LumoDocument& document, const TimeTableMimeData& data, int column, int frame);

// The frames an end dropped at frame covers: the run from its new start (mode 0) or to its new end
// (mode 1); for an ACTION or CELL fill, the source block. Only for a drop AcceptsCellDrag takes.
void EdgeDropRange(const vask::LumoDocument& document, const TimeTableMimeData& data, int frame, int* from, int* to);

// Where a moved block lands: its top-left cell, the copied rows and layers that fall above the
// first frame or left of the field (left out of the paste), and the bottom-right cell of what
// landed.
struct BlockDropTarget {
    int firstColumn = -1;
    int firstFrame = 0;
    int skippedColumns = 0;
    int skippedRows = 0;
    int lastColumn = -1;
    int lastFrame = -1;
};

// The grabbed cell of the block lands on (column, frame).
BlockDropTarget BlockDropTargetAt(const vask::LumoDocument& document, const TimeTableMimeData& data, int column,
                                  int frame);

// The values a counting fill writes after a block of source values: count of them, the block
// repeated with every number raised by one more per repeat (kept within 0 .. 99999) and every
// other value (a mark, a symbol, an empty cell) copied as it stands.
QStringList NumberedFillValues(const QStringList& source, int count);

} // namespace application
