#pragma once

#include <QPointF>
#include <QSize>

namespace application {

// How the list view's pages were laid out by the page renderer; all pages are alike, four to a row.
struct ListViewPages {
    static constexpr int PagesPerRow = 4;
    static constexpr int FramesPerPage = 72;

    QSize pageSize;
    int gridTop = 0;
    int gridLeft = 0;
    int frameHeight = 1;
    int pageCount = 0;
    // Whether the renderer put the head-dummy page first.
    bool headDummyPageFirst = false;
    int headDummyKomas = 0;
    // Frame rows of the time table, dummy frames included.
    int frameCount = 0;
};

struct ListViewHit {
    float ratio = 0.0f; // horizontal position inside the grid, 0 to 1
    int frame = 0;      // frame of the time table, head dummy frames counted
};

// The frame and horizontal position under a point of the list view's scene. A point beside or
// below the pages maps into the nearest page, and the frame never passes the table's last row.
ListViewHit MapListViewHit(const QPointF& scenePos, const ListViewPages& pages);

} // namespace application
