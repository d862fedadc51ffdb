#pragma once

#include "sec3_print_drawer.h"

#include <QImage>
#include <QList>
#include <QSize>

class QWidget;

namespace application {

// The time table cut into three-second pages of the normal column layout, without the header block,
// as images for the time-table list view. The layout readers describe the pages of the last
// RenderPages run; all pages are alike.
class Sec3TimetableImage : public Sec3LPrintDrawer {
    Q_OBJECT

public:
    Sec3TimetableImage(float scale, QWidget* parent);

    // Appends every page of that time table of the current sheet: the head-dummy pages first when
    // its rows hold content, then the main pages. The current time table is restored.
    void RenderPages(QList<QImage>& pages, int timeTableIndex, int drawType);

    void PreparePart(int part, QPoint* memoExtent) override;

    QSize PageSize() const { return pageSize; }
    // y of the first frame row on a page.
    int GridTop() const { return firstFrameTop; }
    // x of the grid's left edge; the grid ends as far before the page's right edge.
    int GridLeft() const { return gridLeft; }
    int FrameHeight() const { return rowHeight; }
    // Whether the first page shows the head-dummy rows.
    bool HeadDummyPageFirst() const { return headDummyPageFirst; }
    int HeadDummyPageCount() const { return headDummyPages; }

private:
    void RenderAllPages(QList<QImage>& pages, int drawType);
    void RenderPartPages(QList<QImage>& pages, int part, int group, int drawType);

    QSize pageSize;
    int firstFrameTop = 0;
    bool headDummyPageFirst = false;
    int headDummyPages = 0;
};

} // namespace application
