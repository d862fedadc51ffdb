#pragma once

#include "core/text/text_catalogue.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>

namespace vask {

class LumoDocument;

// Questions an exposure sheet keeps asking of the current time table: which drawing is held at a
// frame (an empty cell continues the value above it), where a held value or a continued entry
// ("SYMBOL_HYPHEN" cells under a start cell) begins and ends, which rows and columns a selection
// covers. Cells are addressed by display column and frame (the grid's column and row); a value is
// value 0 of the given entry. -1 means "none". Nothing here keeps state or changes the document,
// except SetCellValueAtIndex, which writes one cell and nothing else (no repaint, no commit).
//
// A frame at or past the row count or a column outside the table has no run: the searches answer
// -1 for it.

// Sets *outColumn = column and *outFrame = row.
void ToColumnAndFrame(int row, int column, int* outColumn, int* outFrame);

// The first frame at or above frame whose value differs from text. An empty text gives the frame of
// the drawing held at frame, or -1 when every cell up to frame 0 is empty. A non-empty text gives
// -1 when the frame's own value is empty, and the frame itself when the run passes frame 0.
int FindRunStart(const LumoDocument& document, int column, int frame, int entry, const QString& text);
// The last frame of the run of values equal to text directly below frame (frame itself when the
// next differs). A run reaching the last row ends there for a non-empty text and gives -1 for an
// empty one; a non-empty text gives -1 when the frame's own value is empty.
int FindRunEnd(const LumoDocument& document, int column, int frame, int entry, const QString& text);
// Both ends from the same frame; false with both -1 when there is no start.
bool FindCellRun(const LumoDocument& document, int column, int frame, int entry, int* start, int* end,
                 const QString& text);
// Value 0 of entry 0 at the start of the empty run at frame: the value in effect there; empty when
// nothing is held.
QString RunHeadText(const LumoDocument& document, int column, int frame, int entry);

// One cell by a grid index (row = frame, column = display column).
const QString& CellValueAtIndex(const LumoDocument& document, const QModelIndex& index, int entry, int valueIndex);
void SetCellValueAtIndex(LumoDocument& document, const QModelIndex& index, int entry, int valueIndex,
                         const QString& text, int cellId, int fontColorId);

// The nearest frame below frame whose value counts as entered for the column's field; -1 when none
// or for a sub-column.
int FindNextFilledFrame(const LumoDocument& document, int column, int frame);
// The nearest such frame above frame, never above the first shown frame; -1 when none or for a
// sub-column. defaultHeadDummyKomas is used without a current time table.
int FindPrevFilledFrame(const LumoDocument& document, int column, int frame, int defaultHeadDummyKomas);
// The first frame the grid shows: 0 while the sheet shows its head dummy frames, else their count.
int FirstFrameOffset(const LumoDocument& document, int defaultHeadDummyKomas);

// The distinct columns of the indexes, ascending.
QList<int> SelectedColumnsSorted(const QList<QModelIndex>& indexes);
// The lowest and highest row of the indexes; (row count, -1) for an empty list.
void SelectedRowRange(const LumoDocument& document, const QList<QModelIndex>& indexes, int* minRow, int* maxRow);
// The anchor's column and the row range of the indexes inside it; (row count, -1) when none lies
// in that column.
void AnchorColumnRowRange(const LumoDocument& document, const QModelIndex& anchor, const QList<QModelIndex>& indexes,
                          int* column, int* minRow, int* maxRow);
// The distinct rows, ascending, cut into runs of consecutive rows.
QList<QList<int>> SelectedRowRuns(const QList<QModelIndex>& indexes);
// The same per column (columns ascending).
QMap<int, QList<QList<int>>> SelectedRowRunsByColumn(const QList<QModelIndex>& indexes);
// True when the selection is not empty and its lowest column is a main column (inline 0) of the
// ACTION or CELL field; the other columns are not examined.
bool IsSingleMainColumnSelection(const LumoDocument& document, const QList<QModelIndex>& indexes);

// The text of "Koma" below 2, else of "Komas".
QString KomaUnitWord(int count, const TextCatalogue& catalogue = TextCatalogue::Instance());
// " (" + seconds + " " + "Sec" + " + " + frames + " " + unit word + ")", 24 frames a second.
QString FormatSecondsAndKomas(int frames, const TextCatalogue& catalogue = TextCatalogue::Instance());

// The height of the drawn part of an image: 1 + the lowest scan line holding a non-zero byte; 0 for
// a null or blank image.
int PixmapContentHeight(const QImage& image);

} // namespace vask
