/*
 * Lays a time table out as compact sheets and draws them, either for printing or as page pictures.
 * A sheet holds one or two blocks of RowsPerBlock rows, and tracks that do not fit across it
 * continue on further slices. Layout happens once; drawing then moves columns, rows and texts
 * under a fixed clip area, so every shift has to be undone before the next page or slice relies on
 * the positions. The derived layouts change only sizes, slot counts and the virtual steps for
 * header and grid placement. NewPage, NextPage and SavePage are the points where picture output
 * steps in.
 */
#include "sec3_print_drawer.h"

#include "core/base/ptext_utils.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "normal_print_drawer_p.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace application {

using print::Scaled;
using vask::FieldCount;
using vask::LumoDocument;

namespace {

constexpr int RowsPerBlock = 72;
constexpr int HeaderExtraUnits = 5;
constexpr int BookPitchUnits = 19;

// Rounds up: 15 tracks in 7 slots need 3 groups, and 0 tracks need 0. A divisor of zero or less
// yields 0 instead of a division error.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

Sec3LPrintDrawer::Sec3LPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : NormalPrintDrawer(pageWidth, pageHeight, scale, parent) {
    secondsPerPage = 3;
    baseRowHeight = 15;
    // A page is one block of rows, or two side by side: all of it stays below the header.
    rowsBelowHeader = RowsPerBlock;
}

// --- Metrics and columns -------------------------------------------------------------------------

void Sec3LPrintDrawer::SetupMetrics(QPainter* painter) {
    // Has to run first, since the loop subtracts from the column widths this call leaves behind.
    NormalPrintDrawer::SetupMetrics(painter);
    // Narrower so twelve tracks fit the page; memos follow through the ratios. Sheet units, like
    // every other width: a picture drawn larger keeps the printed page's columns.
    const std::array<std::pair<int, int>, 3> narrower{{{vask::ActionFieldId, Scaled(3, scale)},
                                                       {vask::CellFieldId, Scaled(3, scale)},
                                                       {vask::CameraFieldId, Scaled(1, scale)}}};
    for (const auto& [field, pixels] : narrower) {
        const int old = columnWidths[field];
        columnWidths[field] = old - pixels;
        // The ratio records how far a column shrank: from 20 to 17 pixels gives 0.85. A column of
        // width 0 keeps the ratio 1 and avoids dividing by zero.
        widthRatios[field] = old > 0 ? static_cast<float>(columnWidths[field]) / static_cast<float>(old) : 1.0f;
    }
}

// Calls the base drawer directly, because going through this class's SetupMetrics would apply its
// narrowing on top. The changes in this table are signed and added, unlike the positive amounts
// subtracted there.
void Sec3LPrintDrawer::SetupSec6Metrics(QPainter* painter) {
    NormalPrintDrawer::SetupMetrics(painter);
    longActionTextSize -= Scaled(2, scale);
    longCellTextSize -= Scaled(2, scale);
    const std::array<std::pair<int, int>, 4> narrower{{{vask::ActionFieldId, Scaled(-13, scale)},
                                                       {vask::CellFieldId, Scaled(-13, scale)},
                                                       {vask::SoundFieldId, Scaled(-2, scale)},
                                                       {vask::CameraFieldId, Scaled(-1, scale)}}};
    for (const auto& [field, change] : narrower) {
        const int old = columnWidths[field];
        columnWidths[field] = old + change;
        widthRatios[field] = old > 0 ? static_cast<float>(columnWidths[field]) / static_cast<float>(old) : 1.0f;
    }
}

void Sec3LPrintDrawer::LayoutColumns() {
    const LumoDocument& document = Document();
    // Starts from the default track counts, with 1 for a field that has none listed; the four
    // fields set below follow the layout's own slot numbers.
    std::array<int, FieldCount> slotCounts{};
    for (int field = 0; field < FieldCount; ++field)
        slotCounts[field] = vask::DefaultTrackCounts.value(field, 1);
    slotCounts[vask::ActionFieldId] = actionCellSlots;
    slotCounts[vask::CellFieldId] = actionCellSlots;
    slotCounts[vask::SoundFieldId] = soundSlots;
    slotCounts[vask::CameraFieldId] = cameraSlots;
    // The field that needs the most groups decides. With 7 cell slots, 15 cell tracks make 3
    // groups even if the other fields fit in one, and a table without tracks still gets one group.
    int groups = 1;
    for (const int field : {vask::ActionFieldId, vask::CellFieldId, vask::SoundFieldId, vask::CameraFieldId})
        groups = std::max(groups, CeilDiv(document.TrackCount(field), slotCounts[field]));

    // A group holds one list of slot positions per field and, at index FieldCount, a list with
    // just the closing x. ShiftColumns depends on that last entry.
    ColumnGroup first;
    int x = gridLeft;
    for (int field = 0; field < FieldCount; ++field) {
        QVector<int> xs;
        for (int slot = 0; slot < slotCounts[field]; ++slot) {
            xs.append(x);
            x += columnWidths[field];
        }
        first.append(xs);
    }
    first.append(QVector<int>{x});
    const int width = x - gridLeft;
    columnGroups.clear();
    // Groups stand side by side at first, group g beginning at gridLeft + g * width; ShiftColumns
    // later brings the wanted one into view.
    for (int g = 0; g < groups; ++g) {
        ColumnGroup group = first;
        for (QVector<int>& xs : group) {
            for (int& column : xs)
                column += g * width;
        }
        columnGroups.append(group);
    }
}

// Here the first argument is the group to show, not a page part. With groups 500 wide and dx -500,
// showing group 1 moves it from 520 to 20 while group 0 goes from 20 to -480.
void Sec3LPrintDrawer::ShiftColumns(int part, int dx) {
    if (dx == 0)
        return;
    // Groups before the slice move out of sight to the left by their own width.
    for (int g = 0; g < columnGroups.size(); ++g) {
        ColumnGroup& group = columnGroups[g];
        const int move =
            g < part ? -(group.at(FieldCount).at(0) - group.at(0).value(0, group.at(FieldCount).at(0))) : dx;
        for (QVector<int>& xs : group) {
            for (int& x : xs)
                x += move;
        }
    }
    gridOriginX += dx;
}

// --- Header block and vertical placement -----------------------------------------------------------

void Sec3LPrintDrawer::FixedHeaderBlockHeight(int units) {
    // The parts are summed as floats and cut to an integer once, so rounding losses do not add up.
    headerBlockBottom = static_cast<int>(static_cast<float>(headerY[3]) + static_cast<float>(units) * scale +
                                         static_cast<float>(HeaderExtraUnits) * scale);
    // The block keeps its height: a longer direction text is cut at whole lines above its bottom
    // line instead of running over the grid.
    directionRoom = headerBlockBottom - headerY[3];
    headerCut = DirectionTextHeight() > directionRoom;
}

void Sec3LPrintDrawer::HeaderBlockHeight() {
    FixedHeaderBlockHeight(LargeHeaderUnits);
}

void Sec3LPrintDrawer::PlaceGrid() {
    leftover = contentBottom - RowsPerBlock * rowHeight - headerBlockBottom - marginHeight - headingBlockHeight;
    // Puts the grid at the bottom and the spare height above it. With contentBottom 1500, 72 rows
    // of 15, header bottom 200, margin 20 and headings 60, leftover is 140. A gap of 10 makes the
    // candidate 210 and gridTop 350, so the rows end at 1490.
    gridTop = gridTopCandidate + leftover;
    // The labels start at the candidate, not at gridTop, and so fill the spare height above the
    // grid.
    LayoutBookTexts(MainPart, gridTopCandidate);
    // Labels that would reach into the grid are left out.
    const int pitch = Scaled(BookPitchUnits, scale);
    for (QVector<BookTextItem>& items : parts[MainPart].bookTexts) {
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const BookTextItem& item) { return item.y + pitch + textGap > gridTop; }),
                    items.end());
    }
}

void Sec3LPrintDrawer::FitRowHeight() {
    // The qualified call is essential: the automatic layouts override PlaceGrid with a call to
    // this method, so a virtual call would recurse without end.
    Sec3LPrintDrawer::PlaceGrid();
    const int pitch = Scaled(BookPitchUnits, scale);
    // Becomes the lowest y the labels need, including one line pitch and a gap; the grid may use
    // everything below it.
    int a = gridTopCandidate;
    for (const QVector<BookTextItem>& items : parts[MainPart].bookTexts) {
        for (const BookTextItem& item : items)
            a = std::max(a, item.y + pitch + textGap);
    }
    // The largest base row height that fits, before gridScale. With contentBottom 1500, headings
    // 60, a at 240 and gridScale 1, 1200 / 72 gives 16, which selects 15 below; 22 would select
    // 20, and from 30 on the value is used as it is.
    const int c = static_cast<int>(static_cast<double>(contentBottom - headingBlockHeight - a) /
                                   static_cast<double>(gridScale) / static_cast<double>(RowsPerBlock));
    if (c < 20)
        baseRowHeight = 15;
    else if (c < 25)
        baseRowHeight = 20;
    else if (c < 30)
        baseRowHeight = 25;
    else
        baseRowHeight = c;
    rowHeight = std::max(1, Scaled(baseRowHeight, gridScale));
    // Recomputed with the new row height so that the last row ends exactly at contentBottom.
    gridTop = contentBottom - RowsPerBlock * rowHeight - headingBlockHeight;
}

// The order matters: the header fixes the candidate, PlaceGrid needs the candidate and may still
// change rowHeight, and LayoutRows needs the final values. Both parts get the same tops because
// each of them starts on a page of its own.
void Sec3LPrintDrawer::LayoutPage() {
    LayoutColumns();
    SetupPageRange();
    gridWidth = ClosingX(columnGroups.size() - 1) - gridLeft + 1;
    HeaderBlockHeight();
    gridTopCandidate = headerBlockBottom + textGap;
    PlaceGrid();
    PrintPart& mainPart = parts[MainPart];
    PrintPart& headPart = parts[HeadDummyPart];
    mainPart.headingTop = gridTop;
    mainPart.partTop = gridTop;
    headPart.bookTexts = mainPart.bookTexts;
    headPart.bookRightEdge = mainPart.bookRightEdge;
    headPart.headingTop = gridTop;
    headPart.partTop = gridTop;
    LayoutRows(secondsPerPage);
    rowAreaTop = headingRowTops[2];
}

// --- Pages -----------------------------------------------------------------------------------------

void Sec3LPrintDrawer::CountPages(int part, int* pages, int* slices) {
    *pages = CeilDiv(parts[part].rowCount, secondsPerPage * vask::FramesPerSecond);
    *slices = columnGroups.size();
}

// Resets what drawing an earlier part has moved. The columns are rebuilt because the slices of
// that part pushed them to the left.
void Sec3LPrintDrawer::PreparePart(int part, QPoint* memoExtent) {
    const PrintPart& p = parts[part];
    LayoutColumns();
    headingRowTops = {{gridTop, gridTop + headingRowHeights[0], gridTop + 2 * headingRowHeights[0]}};
    headingRowList = {{headingRowTops[0], headingRowTops[1]}};
    rowAreaTop = headingRowTops[2];
    clipLeft = gridLeft;
    clipRight = contentRight;
    gridOriginX = gridLeft;
    // The last row's height is added to its top; with no rows, the space of one row below the
    // headings is used.
    gridBottom = (p.rowTops.isEmpty() ? headingRowTops[2] : p.rowTops.last()) + rowHeight;
    *memoExtent = MemoExtent(part);
}

// Sets the clip and break limits as well as answering. The limits cover one block, while the
// answer covers the whole page, so with two blocks a row below blockEnd can still belong to this
// page.
bool Sec3LPrintDrawer::FitsOnPage(int part) {
    const PrintPart& p = parts[part];
    const int firstFrameTop = headingRowTops[2];
    const int blockEnd = firstFrameTop + RowsPerBlock * rowHeight;
    clipTop = firstFrameTop;
    clipBottom = blockEnd;
    rowBreak = blockEnd;
    bookBreak = blockEnd;
    const int pageEnd = firstFrameTop + secondsPerPage * vask::FramesPerSecond * rowHeight;
    for (int j = p.firstOwnRowIndex; j < p.rowTops.size(); ++j) {
        if (p.rowTops.at(j) >= pageEnd)
            return false;
    }
    return true;
}

// Printing has nothing to store; picture output overrides this to write the file.
void Sec3LPrintDrawer::SavePage(QPainter&, const QString&, int) {}

void Sec3LPrintDrawer::Print(QPainter* painter, int timeTableIndex, int pageImages, int drawType) {
    SetupMetrics(painter);
    LumoDocument& document = Document();
    const int remembered = document.CurrentTimeTableIndex();
    document.SetCurrentTimeTableIndex(timeTableIndex);
    LayoutPage();
    // The gap of -1 tells DrawPartPages to work out the distance between the blocks from the page
    // width.
    DrawAllPages(painter, -1, pageImages != 0, drawType);
    document.SetCurrentTimeTableIndex(remembered);
}

// Head-dummy pages come first and the main part continues their numbering. Both parts are drawn
// with the same number of slices, and the white-board page, if there is one, follows last.
void Sec3LPrintDrawer::DrawAllPages(QPainter* painter, int gap, bool pageImages, int drawType) {
    int mainPages = 0;
    int mainSlices = 0;
    CountPages(MainPart, &mainPages, &mainSlices);
    int headPages = 0;
    int headSlices = 0;
    const bool headHasRows = parts[HeadDummyPart].rowCount > 0;
    if (headHasRows)
        CountPages(HeadDummyPart, &headPages, &headSlices);
    const int totalPages = mainPages + headPages;
    const int slices = std::max(mainSlices, headSlices);
    const vask::PLumoMemoInfo* whiteBoard = Document().WhiteBoardMemo();
    // A white-board memo without layers counts as none and gets no page.
    const int whiteBoardPage = whiteBoard != nullptr && !whiteBoard->layers.isEmpty() ? 1 : 0;

    progress->SetRangeAndProcess(0, (drawType != InputLayer ? 1 : 0) + slices * totalPages + whiteBoardPage);
    progress->setWindowTitle(
        texts.Text(printFlag ? QStringLiteral("CreatingPrintData") : QStringLiteral("OutputtingImage")));
    progress->show();

    if (headHasRows)
        DrawPartPages(painter, HeadDummyPart, totalPages, whiteBoardPage, 0, slices, gap, pageImages, drawType);
    DrawPartPages(painter, MainPart, totalPages, whiteBoardPage, headPages, slices, gap, pageImages, drawType);

    if (whiteBoardPage != 0) {
        if (pageImages)
            NewPage(*painter, false, drawType);
        else
            NextPage(*painter, drawType);
        DrawWhiteBoardPageHeader(painter, totalPages, drawType);
        DrawWhiteBoardPage(painter, static_cast<int>(30.0f * scale) + headerBlockBottom, drawType);
        // The white board takes the number right after the sheets and the summary picture the one
        // after that: with 4 sheets they are 0005 and 0006. Without a white board the summary is
        // 0005.
        SavePage(*painter, vask::ZeroPaddedNumber(totalPages + 1, 4), drawType);
        progress->OnAddValue(1);
    }
    progress->close();
}

// Loops over slices, then pages, then blocks. A page moves the rows up to its first frame, and
// each block moves the content right and further up, so that all blocks are drawn through the same
// vertical window.
void Sec3LPrintDrawer::DrawPartPages(QPainter* painter, int part, int totalPages, int whiteBoard, int pagesBefore,
                                     int slices, int gap, bool pageImages, int drawType) {
    PrintPart& p = parts[part];
    QPoint memoExtent;
    PreparePart(part, &memoExtent);
    const int groupWidth = ClosingX(0) - gridLeft;
    // Places the last of two blocks flush with the right edge. With contentRight 1000, group width
    // 450 and gridLeft 20 the gap is 80, and the second block runs from 550 to 1000.
    if (gap < 0)
        gap = contentRight - blocksPerPage * groupWidth - gridLeft;
    const int stepX = groupWidth + gap;
    const int stepY = -RowsPerBlock * rowHeight;
    int pages = 0;
    int unusedSlices = 0;
    CountPages(part, &pages, &unusedSlices);
    const int firstFrameTop = headingRowTops[2];
    // Taken before any page shift; rowMove keeps the shift, so the two are added when testing for
    // remaining rows.
    const int lastRowBottom = p.rowTops.isEmpty() ? firstFrameTop : p.rowTops.at(PartRowCount(part) - 1) + rowHeight;
    const bool manySlices = slices > 1;

    for (int slice = 1; slice <= slices; ++slice) {
        const int group = std::min(slice - 1, columnGroups.size() - 1);
        if (slice > 1) {
            // Measured from the current position, which earlier slices have already moved. With
            // groups 500 wide, slices 2 and 3 each shift by -500.
            const int dx = gridLeft - columnGroups.at(group).at(0).value(0, ClosingX(group));
            ShiftBookTextsX(part, dx);
            ShiftColumns(group, dx);
        }
        int rowMove = 0;
        for (int j = 1; j <= pages; ++j) {
            const int page = pagesBefore + j;
            NewPage(*painter, page == 1 && slice == 1, drawType);
            FillPageBackground(painter, true, drawType);
            // The first page needs no move; later ones go up by all blocks of a page, which is 144
            // rows for two blocks.
            const int dy = j > 1 ? blocksPerPage * stepY : 0;
            StepPage(part, 0, &memoExtent, dy);
            rowMove += dy;

            for (int b = 0; b < blocksPerPage; ++b) {
                ShiftBookTextsX(part, b * stepX);
                // The base version is named on purpose: the override would read the argument as a
                // group number and push the groups before it out of sight.
                NormalPrintDrawer::ShiftColumns(part, b * stepX);
                ShiftRows(part, b * stepY);
                // The head-dummy part ends once its last row is drawn.
                const bool rowsLeft = lastRowBottom + rowMove + b * stepY > firstFrameTop;
                // The main part draws its headings and grid even for a block without rows, so a
                // half-filled sheet keeps its full form.
                if (rowsLeft || part == MainPart) {
                    clipLeft = gridLeft;
                    clipRight = contentRight + (pageImages ? 0 : 0);
                    clipBottom = firstFrameTop + RowsPerBlock * rowHeight;
                    if (rowsLeft) {
                        const int blockLeft = columnGroups.at(group).at(0).value(0, ClosingX(group));
                        const int blockRight = ClosingX(group);
                        // Only text lists whose first item lies within this block's columns are
                        // drawn. The full set is swapped back right afterwards, because the shifts
                        // below must move every text.
                        const QVector<QVector<BookTextItem>> allTexts = p.bookTexts;
                        QVector<QVector<BookTextItem>> shown;
                        for (const QVector<BookTextItem>& items : allTexts) {
                            if (!items.isEmpty() && items.first().x >= blockLeft && items.first().x <= blockRight)
                                shown.append(items);
                        }
                        p.bookTexts = shown;
                        // The upper clip edge moves down in step with the drawing: labels from the
                        // candidate, headings from gridTop, rows from the first frame.
                        clipTop = gridTopCandidate;
                        DrawBookTexts(painter, part, blockRight, drawType);
                        p.bookTexts = allTexts;
                    }
                    clipTop = gridTop;
                    DrawHeadings(painter, group, true, drawType);
                    clipTop = firstFrameTop;
                    DrawPageBody(painter, part, group, true, drawType);
                    DrawMemosOnPage(painter, part, group, drawType);
                }
                // Undone before the break below, so leaving the loop early does not carry a
                // block's offset into the next page.
                ShiftRows(part, -b * stepY);
                NormalPrintDrawer::ShiftColumns(part, -b * stepX);
                ShiftBookTextsX(part, -b * stepX);
                if (!rowsLeft && part == HeadDummyPart)
                    break;
            }

            QString labelText = QString::number(page);
            QString fileLabel = vask::ZeroPaddedNumber(page, 4);
            if (manySlices) {
                // Page 3 of slice 2 is labelled "3_2" on the sheet and "0003_02" in the file name;
                // with a single slice both are the bare page number.
                labelText += QLatin1Char('_') + QString::number(slice);
                fileLabel += QLatin1Char('_') + vask::ZeroPaddedNumber(slice, 2);
            }
            DrawSheetHeader(painter, QString::number(totalPages + whiteBoard), labelText, true, drawType);
            DrawDirectionBlock(painter, drawType);
            SavePage(*painter, fileLabel, drawType);
            progress->OnAddValue(1);

            if (!pageImages) {
                if (page == 1 && slice == 1) {
                    // Long-side duplex puts it on the back of the first sheet, so it is drawn upside down.
                    NewPage(*painter, false, drawType);
                    DrawSummaryPage(*painter, false);
                } else {
                    NextPage(*painter, drawType);
                }
            } else if (page == totalPages && slice == slices && drawType != BackgroundLayer) {
                // Pictures get the summary after the last page of the last slice instead of behind
                // sheet 1, and none for the background layer.
                NewPage(*painter, false, drawType);
                DrawSummaryPage(*painter, true);
                SavePage(*painter, vask::ZeroPaddedNumber(whiteBoard + totalPages + 1, 4), drawType);
                progress->OnAddValue(1);
            } else {
                NextPage(*painter, drawType);
            }
        }
        // Returns the rows to the first page; otherwise the next slice would start where this one
        // ended.
        StepPage(part, 0, &memoExtent, -rowMove);
    }
}

// --- The other layouts -----------------------------------------------------------------------------

Sec3SPrintDrawer::Sec3SPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : Sec3LPrintDrawer(pageWidth, pageHeight, scale, parent) {
    // Runs after the base constructor and so replaces its 15.
    baseRowHeight = 20;
}

void Sec3SPrintDrawer::HeaderBlockHeight() {
    FixedHeaderBlockHeight(SmallHeaderUnits);
}

Sec3AutoPrintDrawer::Sec3AutoPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : Sec3LPrintDrawer(pageWidth, pageHeight, scale, parent) {}

void Sec3AutoPrintDrawer::HeaderBlockHeight() {
    NormalPrintDrawer::HeaderBlockHeight();
}

// PlaceGrid is the step where the row height is still open, as LayoutPage lays the rows out only
// after it.
void Sec3AutoPrintDrawer::PlaceGrid() {
    FitRowHeight();
}

Sec6LPrintDrawer::Sec6LPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : Sec3LPrintDrawer(pageWidth, pageHeight, scale, parent) {
    secondsPerPage = 6;
    // The six seconds are split over two blocks, each with RowsPerBlock rows, so the row height
    // stays comparable to the three-second sheets.
    blocksPerPage = 2;
    actionCellSlots = 7;
    soundSlots = vask::DefaultTrackCounts.value(vask::SoundFieldId);
    cameraSlots = vask::DefaultTrackCounts.value(vask::CameraFieldId);
}

// Replaces the three-second narrowing instead of adding to it.
void Sec6LPrintDrawer::SetupMetrics(QPainter* painter) {
    SetupSec6Metrics(painter);
}

Sec6SPrintDrawer::Sec6SPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : Sec6LPrintDrawer(pageWidth, pageHeight, scale, parent) {
    baseRowHeight = 20;
}

void Sec6SPrintDrawer::HeaderBlockHeight() {
    FixedHeaderBlockHeight(SmallHeaderUnits);
}

Sec6AutoPrintDrawer::Sec6AutoPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : Sec6LPrintDrawer(pageWidth, pageHeight, scale, parent) {}

// The header takes the base drawer's height here, so FitRowHeight divides whatever it leaves.
void Sec6AutoPrintDrawer::HeaderBlockHeight() {
    NormalPrintDrawer::HeaderBlockHeight();
}

void Sec6AutoPrintDrawer::PlaceGrid() {
    FitRowHeight();
}

} // namespace application
