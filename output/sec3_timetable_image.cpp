/*
 * Renders one time table as a series of equally sized page images by moving the rows past a fixed
 * window. RenderPages makes the wanted time table current, lays out columns and rows and derives
 * the page size; RenderAllPages counts the pages and goes through the parts, and RenderPartPages
 * draws the pages of one part. They share the layout fields of the base class, so the layout has
 * to be complete before the first page is drawn.
 */
#include "sec3_timetable_image.h"

#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QPainter>

#include <algorithm>

namespace application {

namespace {

// Divides the rows into pages, sets the page height and is the distance the rows move between
// pages; these uses must agree, or rows would be repeated or left out.
constexpr int RowsPerPage = 72;

} // namespace

Sec3TimetableImage::Sec3TimetableImage(float scale, QWidget* parent)
    : Sec3LPrintDrawer(-1, -1, scale, parent) {}

void Sec3TimetableImage::RenderPages(QList<QImage>& pages, int timeTableIndex, int drawType) {
    NormalPrintDrawer::SetupMetrics(nullptr);
    vask::LumoDocument& document = Document();
    const int remembered = document.CurrentTimeTableIndex();
    document.SetCurrentTimeTableIndex(timeTableIndex);

    NormalPrintDrawer::LayoutColumns();
    SetupPageRange();
    // The closing line belongs to the grid, hence the + 1: with gridLeft 10 and ClosingX(0) 209
    // the grid is 200 wide and the page below becomes 220, which leaves 10 on both sides.
    gridWidth = ClosingX(0) - gridLeft + 1;
    headerBlockBottom = 0;
    for (PrintPart& part : parts) {
        part.headingTop = marginHeight;
        part.partTop = marginHeight;
    }
    gridTop = marginHeight;
    LayoutRows(3);
    PrintPart& mainPart = parts[MainPart];
    mainPart.rowTops.resize(std::min(mainPart.rowTops.size(), PartRowCount(MainPart)));
    firstFrameTop = headingRowTops[2];

    // No fixed page: the page is as large as the grid, so nothing is clipped away.
    pageSize = QSize(ClosingX(0) + gridLeft + 1, marginHeight + 2 * headingBlockHeight + RowsPerPage * rowHeight);
    pageWidth = pageSize.width();
    pageHeight = pageSize.height();
    contentRight = pageWidth - marginWidth;
    contentBottom = pageHeight - marginHeight;

    RenderAllPages(pages, drawType);
    document.SetCurrentTimeTableIndex(remembered);
}

void Sec3TimetableImage::RenderAllPages(QList<QImage>& pages, int drawType) {
    const bool headHasRows = parts[HeadDummyPart].rowCount > 0;
    // Rounds up: 144 rows make 2 pages, 145 make 3, and an empty part makes none.
    const auto pageCount = [](const PrintPart& part) { return (part.rowCount + RowsPerPage - 1) / RowsPerPage; };
    headDummyPageFirst = headHasRows;
    headDummyPages = headHasRows ? pageCount(parts[HeadDummyPart]) : 0;
    progress->SetRangeAndProcess(0, headDummyPages + pageCount(parts[MainPart]));
    progress->setWindowTitle(texts.Text(QStringLiteral("MenuTimetableListView")));
    progress->show();
    if (headHasRows)
        RenderPartPages(pages, HeadDummyPart, 0, drawType);
    RenderPartPages(pages, MainPart, 0, drawType);
    progress->close();
}

void Sec3TimetableImage::PreparePart(int part, QPoint* memoExtent) {
    const PrintPart& p = parts[part];
    const int headingHeight = headingRowHeights[0];
    headingRowTops = {{p.headingTop, p.headingTop + headingHeight, p.headingTop + 2 * headingHeight}};
    headingRowList = {{headingRowTops[0], headingRowTops[1]}};
    rowAreaTop = headingRowTops[2];
    NormalPrintDrawer::LayoutColumns();
    clipLeft = gridLeft;
    clipRight = contentRight;
    gridOriginX = gridLeft;
    gridBottom = (p.rowTops.size() - p.firstOwnRowIndex) * rowHeight + headingRowTops[2];
    *memoExtent = MemoExtent(part);
}

void Sec3TimetableImage::RenderPartPages(QList<QImage>& pages, int part, int group, int drawType) {
    QPoint memoExtent;
    PreparePart(part, &memoExtent);
    const PrintPart& p = parts[part];
    const int pageCount = (p.rowCount + RowsPerPage - 1) / RowsPerPage;
    int moved = 0;
    for (int page = 0; page < pageCount; ++page) {
        // The first page takes the rows as laid out, later ones pull them up by a full page; with
        // rowHeight 10, three pages add up to -1440 in moved.
        const int dy = page == 0 ? 0 : -RowsPerPage * rowHeight;
        StepPage(part, 0, &memoExtent, dy);
        moved += dy;
        QImage image(pageSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const int pageEnd = headingRowTops[2] + RowsPerPage * rowHeight;
        bool frameRows = false;
        for (int j = p.firstOwnRowIndex; j < p.rowTops.size() && !frameRows; ++j)
            frameRows = p.rowTops.at(j) >= headingRowTops[2] && p.rowTops.at(j) < pageEnd;
        if (frameRows) {
            clipTop = headingRowTops[0];
            DrawHeadings(&painter, group, false, drawType);
        }
        // The clip edge moves below the headings, since the rows of earlier pages now lie above
        // it.
        clipTop = headingRowTops[2];
        DrawPageBody(&painter, part, group, false, drawType);
        DrawMemosOnPage(&painter, part, group, drawType);
        painter.end();
        pages.append(image.copy());
        progress->OnAddValue(1);
    }
    // Takes the steps back, +1440 in the example above, so the part's rows return to where the
    // layout put them.
    ShiftRows(part, -moved);
}

} // namespace application
