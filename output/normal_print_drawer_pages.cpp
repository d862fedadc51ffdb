// Cutting the laid-out time table into slices (columns wider than the page) and pages (rows taller
// than the page). Positions are never laid out again inside the loop: the columns, rows and book
// texts are moved by whole offsets so that what belongs to the next page lines up under the header
// block, and the painters draw only what lies inside the clip window.

#include "core/widgets/pprogress_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "normal_print_drawer.h"

#include <QPainter>

#include <algorithm>

namespace application {

using vask::FieldCount;

// Measures how far the memos of one part reach, at the current positions of columns and rows.
// Since RunPageLoop keeps moving those, PreparePart takes the full extent once and the loop then
// shifts the point along, while FitsOnPage measures afresh after the rows have moved.
QPoint NormalPrintDrawer::MemoExtent(int part) const {
    const PrintPart& p = parts[part];
    const vask::LumoDocument& document = Document();
    // The row count of the part and the list of laid-out tops may differ in length; the smaller
    // keeps rowTops.at(k) in range.
    const int rows = std::min(PartRowCount(part), p.rowTops.size());
    int right = 0;
    int bottom = 0;
    for (int g = 0; g < columnGroups.size(); ++g) {
        for (int field = 0; field < FieldCount; ++field) {
            const int columns = PrintedColumnCount(g, field);
            for (int c = 0; c < columns; ++c) {
                const int track = TrackOfColumn(g, field, c);
                const int x = columnGroups.at(g).at(field).at(c);
                for (int k = 0; k < rows; ++k) {
                    const vask::PLumoMemoInfo* memo = document.CellMemo(field, track, 0, FrameOfRow(part, k), 0);
                    if (memo == nullptr || memo->layers.isEmpty())
                        continue;
                    const QRect placed = MemoPlacement(*memo, field, x, p.rowTops.at(k));
                    right = std::max(right, placed.x() + placed.width());
                    bottom = std::max(bottom, placed.y() + placed.height());
                }
            }
        }
    }
    // The right edge gets gridLeft added, so a memo ending less than gridLeft short of
    // contentRight already counts as reaching past the page: with gridLeft 50 and contentRight
    // 1000, an edge at 960 gives 1010. Without memos the result is (gridLeft, 0), which asks for
    // no further slice or page.
    return QPoint(right + gridLeft, bottom);
}

// Sets the starting state of a run through the pages. It must come before any shift: a run leaves
// columns and gridOriginX where its last slice put them, so both have to begin again here, and
// memoExtent is measured last because it depends on the columns.
void NormalPrintDrawer::PreparePart(int part, QPoint* memoExtent) {
    const PrintPart& p = parts[part];
    const int headingHeight = headingRowHeights[0];
    headingRowTops = {{p.headingTop, p.headingTop + headingHeight, p.headingTop + 2 * headingHeight}};
    LayoutColumns();
    clipRight = contentRight;
    gridOriginX = gridLeft;
    // Rows before firstOwnRowIndex do not count towards the grid's height. With 150 tops, 6 of
    // them before the own rows, rowHeight 10 and headings ending at 300, the bottom is 144 * 10 +
    // 300 = 1740.
    gridBottom = (p.rowTops.size() - p.firstOwnRowIndex) * rowHeight + headingRowTops[2];
    *memoExtent = MemoExtent(part);
}

// Moves are relative and add up over the slices. gridOriginX goes along because FindPageBreak
// derives the grid's right edge from it.
void NormalPrintDrawer::ShiftColumns(int, int dx) {
    for (ColumnGroup& group : columnGroups) {
        for (QVector<int>& xs : group) {
            for (int& x : xs)
                x += dx;
        }
    }
    gridOriginX += dx;
}

// gridBottom moves with the rows, so undoing a move with the opposite dy restores both.
void NormalPrintDrawer::ShiftRows(int part, int dy) {
    for (int& top : parts[part].rowTops)
        top += dy;
    gridBottom += dy;
}

void NormalPrintDrawer::ShiftBookTextsX(int part, int dx) {
    PrintPart& p = parts[part];
    for (QVector<BookTextItem>& items : p.bookTexts) {
        for (BookTextItem& item : items)
            item.x += dx;
    }
    p.bookRightEdge += dx;
}

// The headings' and the part's top move with the texts above them, since the page loop compares
// partTop with the break to decide whether headings come on the next page.
void NormalPrintDrawer::ShiftBookTextsY(int part, int dy) {
    PrintPart& p = parts[part];
    for (QVector<BookTextItem>& items : p.bookTexts) {
        for (BookTextItem& item : items)
            item.y += dy;
    }
    p.headingTop += dy;
    p.partTop += dy;
}

// Both shifts come before the test because FitsOnPage reads the moved positions. The memo extent
// follows the rows, not the book texts, as memos are placed by row.
bool NormalPrintDrawer::StepPage(int part, int dyBooks, QPoint* memoExtent, int dyRows) {
    ShiftBookTextsY(part, dyBooks);
    ShiftRows(part, dyRows);
    memoExtent->ry() += dyRows;
    return FitsOnPage(part);
}

// Chooses where the current slice ends, setting clipRight and nextSliceX, and returns true when no
// column remains for another slice. Only the first column group is walked. Columns already printed
// lie left of clipLeft after the shift and do not count as fitted.
bool NormalPrintDrawer::FindPageBreak() {
    const ColumnGroup& group = columnGroups.at(0);
    int lastField = -1;
    for (int field = 0; field < FieldCount; ++field) {
        if (!group.at(field).isEmpty())
            lastField = field;
    }
    int previousEnd = 0;
    int endBefore = 0;
    bool fittedOnSlice = false;
    for (int field = 0; field < FieldCount; ++field) {
        const QVector<int>& xs = group.at(field);
        for (int i = 0; i < xs.size(); ++i) {
            const int x = xs.at(i);
            const int end = x + columnWidths[field];
            if (end > contentRight) {
                // A slice takes at least one column, even one wider than the page.
                if (!fittedOnSlice && x >= clipLeft) {
                    clipRight = end;
                    nextSliceX = end;
                    // Even an oversized column ends the table when it is the last column of the
                    // last field that has any.
                    return field == lastField && i == xs.size() - 1;
                }
                // The column that does not fit goes whole to the next slice. With contentRight
                // 1000 and columns ending at 980 and 1040, the cut is at 980; with gridLeft 50 the
                // next dx is 50 - 980 = -930, which puts the second column's left edge at 50.
                clipRight = previousEnd;
                nextSliceX = previousEnd;
                if (field == 0 && i == 0)
                    clipRight = endBefore;
                return false;
            }
            endBefore = previousEnd;
            previousEnd = end;
            if (x >= clipLeft)
                fittedOnSlice = true;
        }
    }
    clipRight = std::min(gridOriginX + gridWidth, contentRight);
    nextSliceX = clipRight;
    return true;
}

// Finds the end of the current page and leaves it in clipBottom, rowBreak and bookBreak, which the
// caller turns into the move to the next page. Labels are tested before rows because they stand
// above them. Returns false when a further page is needed.
bool NormalPrintDrawer::FitsOnPage(int part) {
    const PrintPart& p = parts[part];
    const auto endPageAt = [this](int y) {
        clipBottom = y;
        rowBreak = y;
        bookBreak = y;
    };
    for (const QVector<BookTextItem>& items : p.bookTexts) {
        for (const BookTextItem& item : items) {
            // Labels above the grid top were printed on an earlier page.
            if (item.y < gridTop)
                continue;
            // A label must leave room below it for the gap and the heading block, not just for its
            // own line.
            if (item.y + bookLinePitch + headingBlockHeight + textGap > contentBottom) {
                // At least one line of labels per page, even on a page too short for one.
                endPageAt(std::max(item.y, gridTop + bookLinePitch));
                return false;
            }
        }
    }
    // A page is full at this many rows even when more would fit by height: 3 seconds at 24 frames
    // would make 72 rows.
    const int pageRows = secondsPerPage * vask::FramesPerSecond;
    int taken = 0;
    int firstTakenBottom = 0;
    for (int j = p.firstOwnRowIndex; j < p.rowTops.size(); ++j) {
        const int top = p.rowTops.at(j);
        if (top < rowAreaTop)
            continue;
        // At least one row per page, even when the labels above the headings leave no room for it.
        if (taken > 0 && (top + rowHeight > contentBottom || taken == pageRows)) {
            endPageAt(top);
            return false;
        }
        if (taken == 0)
            firstTakenBottom = top + rowHeight;
        ++taken;
    }
    // A single row taller than the remaining room moves the clip below contentBottom, so it is not
    // cut.
    endPageAt(std::max(contentBottom, firstTakenBottom));
    if (part == MainPart) {
        // A memo hanging below the last row asks for a further page, when a page has room to show it.
        const int nextRowArea = gridTop + (p.partTop <= contentBottom ? headingBlockHeight : 0);
        if (MemoExtent(part).y() > contentBottom && nextRowArea < contentBottom)
            return false;
    }
    return true;
}

// Runs the loop without a painter. Passing 1 for slices lets the layout alone decide where the
// slices end.
void NormalPrintDrawer::CountPages(int part, int* pages, int* slices) {
    RunPageLoop(nullptr, part, 0, 0, 1, FullPage, pages, slices);
}

void NormalPrintDrawer::DrawPages(QPainter* painter, int part, int totalPages, int pagesBefore, int slices,
                                  int drawType) {
    RunPageLoop(painter, part, totalPages, pagesBefore, slices, drawType, nullptr, nullptr);
}

// Shared by counting and drawing, so both break pages at the same places. The outer loop goes
// through slices, the inner one through the pages of a slice.
void NormalPrintDrawer::RunPageLoop(QPainter* painter, int part, int totalPages, int pagesBefore, int slices,
                                    int drawType, int* pageCount, int* sliceCount) {
    const bool drawing = painter != nullptr;
    const PrintPart& p = parts[part];
    int page = pagesBefore + 1;
    int slice = 1;
    int dx = 0;
    QPoint memoExtent;
    PreparePart(part, &memoExtent);
    int totalRowMove = 0;
    int totalBookMove = 0;
    int pagesInSlice = 0;
    for (;;) {
        // Every slice starts again on its first page, so the headings return to their laid-out
        // place.
        rowAreaTop = headingRowTops[2];
        headingRowList = {{headingRowTops[0], headingRowTops[1]}};
        ShiftBookTextsX(part, dx);
        ShiftColumns(part, dx);
        memoExtent.rx() += dx;
        bool last = FindPageBreak();
        // Book texts or memos reaching past the page ask for a further slice from the page edge.
        if (last && (p.bookRightEdge > contentRight || memoExtent.x() > contentRight) && contentRight > gridLeft) {
            nextSliceX = contentRight;
            last = false;
        }
        // Takes back the vertical moves of the previous slice, so this one starts at the first row
        // again. In the first slice both totals are zero.
        ShiftBookTextsY(part, -totalBookMove);
        ShiftRows(part, -totalRowMove);
        memoExtent.ry() -= totalRowMove;
        totalRowMove = 0;
        totalBookMove = 0;
        int rowMove = 0;
        int bookMove = 0;
        // When drawing, the loop goes on until the counted number of slices is reached, even if
        // the columns end earlier.
        const bool finalSlice = last && slice >= slices;
        pagesInSlice = 0;
        for (;;) {
            ++pagesInSlice;
            if (drawing) {
                NewPage(*painter, page == 1 && slice == 1, drawType);
                FillPageBackground(painter, true, drawType);
            }
            // The move decided at the end of the previous page is applied here; it is zero on the
            // first page.
            ShiftBookTextsY(part, bookMove);
            ShiftRows(part, rowMove);
            memoExtent.ry() += rowMove;
            bool fits = FitsOnPage(part);
            if (drawing) {
                QString label = QString::number(page);
                // A page split over slices is labelled like 3_2, page 3 in slice 2; a table with
                // one slice prints just 3.
                if (!(finalSlice && slice == 1))
                    label += QLatin1Char('_') + QString::number(slice);
                DrawOnePage(painter, part, totalPages, label, drawType);
            }
            if (!fits) {
                int top = gridTop;
                // Once the part's headings have begun before the break, the next page repeats them
                // and its rows start below. With gridTop 200, headingBlockHeight 40 and a break at
                // 980, both moves are 240 - 980 = -740, and the row at 980 lands at 240.
                if (p.partTop <= bookBreak) {
                    top += headingBlockHeight;
                    rowAreaTop = top;
                }
                bookMove = top - bookBreak;
                rowMove = top - rowBreak;
                totalRowMove += rowMove;
                totalBookMove += bookMove;
                // Progress advances once per drawn page: here or in the memo case when another
                // page follows, and after the inner loop for the slice's last page.
                if (drawing)
                    progress->OnAddValue(1);
            } else if (part == MainPart && memoExtent.y() > contentBottom && rowAreaTop < contentBottom) {
                fits = false;
                rowBreak = contentBottom;
                rowMove = rowAreaTop - contentBottom;
                bookMove = rowAreaTop - bookBreak;
                totalRowMove += rowMove;
                totalBookMove += bookMove;
                if (drawing)
                    progress->OnAddValue(1);
            }
            // partTop has not had the pending move yet, so adding bookMove gives its position on
            // the next page.
            if (gridTop < bookMove + p.partTop) {
                // The book texts go on over the next page; the headings follow them.
                headingRowList = {{headingRowTops[0] + totalRowMove, headingRowTops[1] + totalRowMove}};
                rowAreaTop = headingRowTops[2] + totalRowMove;
            } else {
                headingRowList = {{gridTop, gridTop + headingRowHeights[0]}};
            }
            if (fits)
                break;
            ++page;
        }
        if (drawing)
            progress->OnAddValue(1);
        if (finalSlice)
            break;
        // Each slice repeats the same page numbers. The new dx brings the first column not yet
        // printed to gridLeft.
        page = pagesBefore + 1;
        ++slice;
        dx = gridLeft - nextSliceX;
    }
    if (!drawing) {
        // Counting puts rows and texts back at their laid-out heights, because the drawing run
        // starts from those same positions.
        ShiftBookTextsY(part, -totalBookMove);
        ShiftRows(part, -totalRowMove);
        *pageCount = pagesInSlice;
        *sliceCount = slice;
    }
}

// Draws from back to front within the clip window. FullPage and TransparentPage take frames and
// contents together, while BackgroundLayer and InputLayer each take one half.
void NormalPrintDrawer::DrawOnePage(QPainter* painter, int part, int totalPages, const QString& label, int drawType) {
    const PrintPart& p = parts[part];
    const bool frames = drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer;
    const bool contents = drawType == FullPage || drawType == TransparentPage || drawType == InputLayer;
    clipTop = gridTop;
    DrawBookTexts(painter, part, ClosingX(0), drawType);
    // When even the last row lies above rowAreaTop, the page shows no rows and gets no headings.
    if (!p.rowTops.isEmpty() && p.rowTops.last() >= rowAreaTop && frames) {
        FillHeadingBackground(painter, 0, true);
        DrawHeadingTexts(painter, 0, true);
    }
    // From here on the clip starts below the headings, so rows moved up from earlier pages do not
    // show through them.
    clipTop = rowAreaTop;
    DrawRowBackgrounds(painter, part, 0, true, drawType);
    if (frames)
        DrawGridLines(painter, part, 0, true);
    if (contents) {
        DrawAttentionMarks(painter, part, 0);
        DrawCellContents(painter, part, 0, true);
        DrawCellReplaceMarks(painter, part, 0);
    }
    DrawMemosOnPage(painter, part, 0, drawType);
    if (frames) {
        DrawHeaderFrame(painter);
        DrawHeaderTitles(painter);
    }
    if (contents)
        DrawHeaderValues(painter, QString::number(totalPages), label);
    if (frames) {
        DrawDirectionFrame(painter);
        DrawDirectionCaption(painter);
        DrawFontColorLegend(painter);
    }
    if (contents)
        DrawDirectionText(painter);
}

} // namespace application
