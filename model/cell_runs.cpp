/*
 * Finds runs of equal cells in a document column and turns grid selections into sorted rows,
 * columns and runs. The run searches check the position with HasCell and then step one frame at a
 * time through ValueAt, which fixes the value index at 0. FindCellRun joins the start and end
 * searches, and RunHeadText uses the start search with an empty text to reach the value held at a
 * frame. The searches for filled frames leave it to the column's field what counts as entered. The
 * selection functions work on the index list, and the two that return runs share RunsOfRows.
 */
#include "cell_runs.h"

#include "lumo_constants.h"
#include "lumo_document.h"
#include "symbol_tokens.h"

#include <algorithm>

namespace vask {

namespace {

bool HasCell(const LumoDocument& document, int column, int frame) {
    return column >= 0 && column < document.ColumnCount() && frame >= 0 && frame < document.RowCount();
}

const QString& ValueAt(const LumoDocument& document, int column, int frame, int entry) {
    return document.CellValueAtColumn(column, frame, entry, 0);
}

// The rows ascending and without repeats, cut wherever a row does not follow the one before.
QList<QList<int>> RunsOfRows(QList<int> rows) {
    // Sorting comes first because std::unique drops equal neighbours only. Rows 5, 3, 4, 3, 8
    // become 3, 4, 5, 8 and give the runs 3 to 5 and 8.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<QList<int>> runs;
    for (int row : rows) {
        if (runs.isEmpty() || runs.last().last() + 1 != row)
            runs.append(QList<int>());
        runs.last().append(row);
    }
    return runs;
}

} // namespace

void ToColumnAndFrame(int row, int column, int* outColumn, int* outFrame) {
    *outColumn = column;
    *outFrame = row;
}

int FindRunStart(const LumoDocument& document, int column, int frame, int entry, const QString& text) {
    if (!HasCell(document, column, frame))
        return -1;
    const int fallback = text.isEmpty() ? -1 : frame;
    if (!text.isEmpty() && ValueAt(document, column, frame, entry).isEmpty())
        return -1;
    int f = frame;
    // The frame's own value is compared too, so a value other than text ends the search at once
    // with frame itself. With "A", "", "" in frames 0 to 2 and an empty text, frame 2 steps up to
    // 0.
    while (ValueAt(document, column, f, entry) == text) {
        --f;
        if (f < 0)
            return fallback;
    }
    return f;
}

int FindRunEnd(const LumoDocument& document, int column, int frame, int entry, const QString& text) {
    if (!HasCell(document, column, frame))
        return -1;
    if (!text.isEmpty() && ValueAt(document, column, frame, entry).isEmpty())
        return -1;
    const int rows = document.RowCount();
    const int fallback = text.isEmpty() ? -1 : rows - 1;
    int f = frame;
    // The frame's own value is not compared with text here; the search looks one row ahead and
    // tests the row count before it reads. With "A", "", "", "B" in frames 0 to 3 and an empty
    // text, frames 0 and 2 both give 2.
    while (true) {
        if (f + 1 >= rows)
            return fallback;
        if (ValueAt(document, column, f + 1, entry) != text)
            return f;
        ++f;
    }
}

bool FindCellRun(const LumoDocument& document, int column, int frame, int entry, int* start, int* end,
                 const QString& text) {
    *start = FindRunStart(document, column, frame, entry, text);
    if (*start == -1) {
        *end = -1;
        return false;
    }
    *end = FindRunEnd(document, column, frame, entry, text);
    // True promises a start but not an end: an empty run that reaches the last row leaves *end at
    // -1.
    return true;
}

QString RunHeadText(const LumoDocument& document, int column, int frame, int entry) {
    const int head = FindRunStart(document, column, frame, entry, QString());
    if (head < 0)
        return QString();
    return ValueAt(document, column, head, 0);
}

const QString& CellValueAtIndex(const LumoDocument& document, const QModelIndex& index, int entry, int valueIndex) {
    return document.CellValueAtColumn(index.column(), index.row(), entry, valueIndex);
}

void SetCellValueAtIndex(LumoDocument& document, const QModelIndex& index, int entry, int valueIndex,
                         const QString& text, int cellId, int fontColorId) {
    document.SetCellValueAtColumn(index.column(), index.row(), entry, valueIndex, text, cellId, fontColorId);
}

int FindNextFilledFrame(const LumoDocument& document, int column, int frame) {
    if (column < 0 || column >= document.ColumnCount())
        return -1;
    const LumoColumn& at = document.ColumnAt(column);
    if (at.inlineIndex != 0)
        return -1;
    const int rows = document.RowCount();
    // A negative frame starts the search at 0, so -1 asks for the first filled frame of the
    // column.
    for (int f = std::max(frame + 1, 0); f < rows; ++f) {
        if (IsFilledCellValue(ValueAt(document, column, f, 0), at.fieldId))
            return f;
    }
    return -1;
}

int FindPrevFilledFrame(const LumoDocument& document, int column, int frame, int defaultHeadDummyKomas) {
    if (column < 0 || column >= document.ColumnCount())
        return -1;
    const LumoColumn& at = document.ColumnAt(column);
    if (at.inlineIndex != 0)
        return -1;
    const int first = FirstFrameOffset(document, defaultHeadDummyKomas);
    // A frame past the table starts at the last row: frame 250 of 100 rows begins at 99. With
    // first at 10, frame 10 begins at 9 and gives -1 at once.
    for (int f = std::min(frame, document.RowCount()) - 1; f >= first; --f) {
        if (IsFilledCellValue(ValueAt(document, column, f, 0), at.fieldId))
            return f;
    }
    return -1;
}

int FirstFrameOffset(const LumoDocument& document, int defaultHeadDummyKomas) {
    return document.ShowHeadDummy() ? 0 : document.HeadDummyKomas(defaultHeadDummyKomas);
}

QList<int> SelectedColumnsSorted(const QList<QModelIndex>& indexes) {
    QList<int> columns;
    for (const QModelIndex& index : indexes)
        columns.append(index.column());
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

void SelectedRowRange(const LumoDocument& document, const QList<QModelIndex>& indexes, int* minRow, int* maxRow) {
    *minRow = document.RowCount();
    *maxRow = -1;
    // With no index the minimum stays above the maximum, so a loop from one to the other does
    // nothing.
    for (const QModelIndex& index : indexes) {
        *minRow = std::min(*minRow, index.row());
        *maxRow = std::max(*maxRow, index.row());
    }
}

void AnchorColumnRowRange(const LumoDocument& document, const QModelIndex& anchor, const QList<QModelIndex>& indexes,
                          int* column, int* minRow, int* maxRow) {
    *column = anchor.column();
    *minRow = document.RowCount();
    *maxRow = -1;
    for (const QModelIndex& index : indexes) {
        if (index.column() != *column)
            continue;
        *minRow = std::min(*minRow, index.row());
        *maxRow = std::max(*maxRow, index.row());
    }
}

QList<QList<int>> SelectedRowRuns(const QList<QModelIndex>& indexes) {
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        rows.append(index.row());
    return RunsOfRows(rows);
}

QMap<int, QList<QList<int>>> SelectedRowRunsByColumn(const QList<QModelIndex>& indexes) {
    // QMap keeps its keys sorted, which gives the ascending columns; the rows may arrive in any
    // order, as RunsOfRows sorts them.
    QMap<int, QList<int>> rowsByColumn;
    for (const QModelIndex& index : indexes)
        rowsByColumn[index.column()].append(index.row());
    QMap<int, QList<QList<int>>> runs;
    for (auto it = rowsByColumn.cbegin(); it != rowsByColumn.cend(); ++it)
        runs.insert(it.key(), RunsOfRows(it.value()));
    return runs;
}

bool IsSingleMainColumnSelection(const LumoDocument& document, const QList<QModelIndex>& indexes) {
    if (indexes.isEmpty())
        return false;
    const int column = SelectedColumnsSorted(indexes).first();
    if (column < 0 || column >= document.ColumnCount())
        return false;
    const LumoColumn& at = document.ColumnAt(column);
    return (at.fieldId == ActionFieldId || at.fieldId == CellFieldId) && at.inlineIndex == 0;
}

QString KomaUnitWord(int count, const TextCatalogue& catalogue) {
    return catalogue.Text(count < 2 ? QStringLiteral("Koma") : QStringLiteral("Komas"));
}

QString FormatSecondsAndKomas(int frames, const TextCatalogue& catalogue) {
    // 50 frames are 2 seconds and 2 frames, with "Komas"; 48 leave a rest of 0, which takes
    // "Koma".
    const int seconds = frames / FramesPerSecond;
    const int rest = frames % FramesPerSecond;
    return QStringLiteral(" (") + QString::number(seconds) + QLatin1Char(' ') + catalogue.Text(QStringLiteral("Sec")) +
           QStringLiteral(" + ") + QString::number(rest) + QLatin1Char(' ') + KomaUnitWord(rest, catalogue) +
           QLatin1Char(')');
}

int PixmapContentHeight(const QImage& image) {
    if (image.isNull())
        return 0;
    // Only the bytes that hold pixels: the padding at the end of a line is not initialised.
    const int usedBytes = (image.width() * image.depth() + 7) / 8;
    // Going up from the bottom, the first line with a non-zero byte decides the height. The test
    // is on raw bytes, so opaque black in a 32-bit ARGB image counts as drawn through its alpha
    // byte. In a 1-bit image 10 pixels wide, (10 + 7) / 8 = 2 bytes a line are read.
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        if (std::any_of(line, line + usedBytes, [](uchar byte) { return byte != 0; }))
            return y + 1;
    }
    return 0;
}

} // namespace vask
