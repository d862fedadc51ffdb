/*
 * Decides what a cell drag does, from the first press to the values written, without changing the
 * document. DragKind picks the mode from the pressed cell and the selection; with that mode in the
 * drag's data, AcceptsCellDrag judges each cell under the pointer. For a drop, EdgeDropRange gives
 * the frames for the two fill modes and BlockDropTargetAt the landing area for a moved block,
 * while NumberedFillValues produces the numbers of a counting fill. The functions share no state,
 * so everything they know comes from the document and the arguments.
 */
#include "cell_drag_rules.h"

#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "time_table_mime_data.h"

#include <algorithm>

namespace application {

using vask::LumoDocument;

namespace {

using vask::BlockEntry;
constexpr qint64 MaxCountedNumber = 99999;

// True for an empty text as well, as there is no character to fail. Only the ASCII digits count,
// so "-1" or "3a" fails.
bool IsDigitsOnly(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool InTable(const LumoDocument& document, int column, int frame) {
    return column >= 0 && column < document.ColumnCount() && frame >= 0 && frame < document.RowCount();
}

} // namespace

bool IsDrawingField(int fieldId) {
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

bool IsRunField(int fieldId) {
    return fieldId == vask::SoundFieldId || fieldId == vask::CameraFieldId;
}

int DragKind(const LumoDocument& document, const QModelIndex& pressed, const QList<QModelIndex>& indexes, int pointerY,
             int rowTop, int rowHeight) {
    const int frame = pressed.row();
    // Tested before ColumnAt, which needs a column inside the table. A selection several columns
    // wide can only be moved.
    if (vask::SelectedColumnsSorted(indexes).size() > 1 || !InTable(document, pressed.column(), frame))
        return TimeTableMimeData::BlockMove;
    const int fieldId = document.ColumnAt(pressed.column()).fieldId;
    int column = 0;
    int minRow = 0;
    int maxRow = 0;
    vask::AnchorColumnRowRange(document, pressed, indexes, &column, &minRow, &maxRow);
    if (IsDrawingField(fieldId)) {
        // With rows 10 to 12 selected, a press on row 11 ends up here, one on row 12 goes on to
        // the number check below, and one on row 10 moves the block. Both fills share the one
        // mode.
        if (maxRow == frame + 1)
            return TimeTableMimeData::FillDownward;
        if (maxRow != frame || minRow > maxRow)
            return TimeTableMimeData::BlockMove;
        for (int row = minRow; row <= maxRow; ++row) {
            // One plain value that is not a number, such as "A1", rules out counting for the whole
            // range. Values that are not plain don't matter, since counting copies them.
            const QString& value = document.CellValueAtColumn(column, row, BlockEntry, 0);
            if (vask::IsPlainCellValue(value) && !IsDigitsOnly(value))
                return TimeTableMimeData::BlockMove;
        }
        return TimeTableMimeData::FillDownward;
    }
    if (!IsRunField(fieldId) || document.CellValueAtColumn(pressed.column(), frame, BlockEntry, 0).isEmpty())
        return TimeTableMimeData::BlockMove;
    int start = 0;
    int end = 0;
    // The selection has to match the run exactly: for a run over frames 10 to 20, selecting 10 to
    // 19 moves the block instead of an end.
    if (!vask::FindCellRun(document, pressed.column(), frame, BlockEntry, &start, &end, vask::HyphenToken) ||
        start != minRow || end != maxRow)
        return TimeTableMimeData::BlockMove;
    // The start is tested before the end, so a run of one frame offers its start and never reaches
    // the test below.
    if (frame == start)
        return pointerY - rowTop <= rowHeight ? TimeTableMimeData::FillUpward : TimeTableMimeData::BlockMove;
    if (frame == end)
        return pointerY >= rowTop ? TimeTableMimeData::FillDownward : TimeTableMimeData::BlockMove;
    return TimeTableMimeData::BlockMove;
}

bool AcceptsCellDrag(const LumoDocument& document, const TimeTableMimeData& data, int column, int frame) {
    if (!InTable(document, column, frame))
        return false;
    const vask::LumoColumn& at = document.ColumnAt(column);
    const int fieldId = data.anchorRecord.fieldId;
    if (at.fieldId != fieldId)
        return false;
    if (data.mode == TimeTableMimeData::BlockMove)
        return at.inlineIndex == data.anchorRecord.inlineIndex;
    if (column != data.anchorColumn)
        return false;
    // A fill has to reach past the source block, as the frames up to lastRow are the source
    // itself.
    if (IsDrawingField(fieldId))
        return data.mode == TimeTableMimeData::FillDownward && frame > data.lastRow;
    // For a run over frames 10 to 20, the end may go to 11 or later and the start to 19 or
    // earlier, so at least two frames remain.
    if (IsRunField(fieldId))
        return (data.mode == TimeTableMimeData::FillDownward && frame > data.firstRow) ||
               (data.mode == TimeTableMimeData::FillUpward && frame < data.lastRow);
    return false;
}

// For a run over 10 to 20, dropping the start at 15 gives 15 to 20 and dropping the end at 15
// gives 10 to 15. For a drawing field the drop frame is not used.
void EdgeDropRange(const LumoDocument&, const TimeTableMimeData& data, int frame, int* from, int* to) {
    if (data.mode == TimeTableMimeData::FillUpward) {
        *from = frame;
        *to = data.lastRow;
        return;
    }
    *from = data.firstRow;
    *to = IsDrawingField(data.anchorRecord.fieldId) ? data.lastRow : frame;
}

BlockDropTarget BlockDropTargetAt(const LumoDocument& document, const TimeTableMimeData& data, int column, int frame) {
    BlockDropTarget target;
    const int columns = document.ColumnCount();
    const int fieldId = data.anchorRecord.fieldId;
    const QList<int> sourceColumns = vask::SelectedColumnsSorted(data.indexes);
    // This is the distance from the first to the last column, not their count: 0 for a single
    // column.
    const int sourceWidth = sourceColumns.isEmpty() ? 0 : sourceColumns.last() - sourceColumns.first();

    // The block's first layer would land at left; what lies left of the table or in another field
    // is left out of the paste.
    const int left = column - data.columnOffset;
    int first = std::max(left, 0);
    // Grabbing a block by its fourth column (offset 3) and dropping it on column 1 gives left =
    // -2, so first is 0 and two columns are skipped. The loop then adds those that belong to
    // another field.
    target.skippedColumns = first - left;
    while (first < columns && document.ColumnAt(first).fieldId != fieldId) {
        ++first;
        ++target.skippedColumns;
    }
    // No column of the field lies at or right of the landing place; the default target, with
    // firstColumn -1, tells the caller so.
    if (first >= columns)
        return BlockDropTarget();
    target.firstColumn = first;

    int last = std::min(left + sourceWidth, columns - 1);
    while (last >= first && document.ColumnAt(last).fieldId != fieldId)
        --last;
    target.lastColumn = last;

    // Rows are cut the same way: with frame 2 and offset 5 the top is -3, so three rows are
    // skipped and the paste starts at frame 0.
    const int top = frame - data.rowOffset;
    target.firstFrame = std::max(top, 0);
    target.skippedRows = target.firstFrame - top;
    target.lastFrame = std::min(top + data.lastRow - data.firstRow, document.RowCount() - 1);
    return target;
}

QStringList NumberedFillValues(const QStringList& source, int count) {
    QStringList values;
    if (source.isEmpty() || count <= 0)
        return values;
    // A plain value counts up from its number (0 when it is none); any other value is kept.
    QList<qint64> numbers;
    QList<bool> kept;
    for (const QString& value : source) {
        const bool plain = vask::IsPlainCellValue(value);
        kept.append(!plain);
        numbers.append(plain ? value.toInt() : 0);
    }
    values.reserve(count);
    // The source { "1", "2" } with a count of 5 gives 2, 3, 3, 4, 4: the last repeat stops in
    // mid-block. The sum is made in 64 bits, so a number near the int limit can't overflow before
    // it is clamped.
    for (qint64 repeat = 1; values.size() < count; ++repeat) {
        for (int j = 0; j < source.size() && values.size() < count; ++j) {
            if (kept.at(j))
                values.append(source.at(j));
            else
                values.append(QString::number(std::clamp(numbers.at(j) + repeat, qint64(0), MaxCountedNumber)));
        }
    }
    return values;
}

} // namespace application
