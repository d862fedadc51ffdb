/*
 * Turns a point of the list view's scene into a frame number and a horizontal ratio. The point
 * picks a row and column, then a page, then an offset inside that page's grid. Page and offset
 * together give the frame.
 */
#include "header/list_view_hit.h"

#include <algorithm>

namespace application {

ListViewHit MapListViewHit(const QPointF& scenePos, const ListViewPages& pages) {
    ListViewHit hit;
    const int width = pages.pageSize.width();
    const int height = pages.pageSize.height();
    // An unusable layout returns the default hit, ratio 0 and frame 0, before any of these values
    // is used as a divisor.
    if (width <= 0 || height <= 0 || pages.pageCount <= 0 || pages.frameHeight <= 0)
        return hit;
    const int x = static_cast<int>(scenePos.x());
    const int y = static_cast<int>(scenePos.y());
    const int lastRow = (pages.pageCount - 1) / ListViewPages::PagesPerRow;
    const int band = ListViewPages::FramesPerPage * pages.frameHeight;

    int row = std::max(0, y / height);
    int column = std::clamp(x / width, 0, ListViewPages::PagesPerRow - 1);
    bool belowPages = false;
    if (row > lastRow) {
        row = lastRow;
        belowPages = true;
    }
    int page = ListViewPages::PagesPerRow * row + column;
    if (page >= pages.pageCount) {
        // An empty place of the last row: the last page is the nearest.
        page = pages.pageCount - 1;
        // The column must follow the page, or the offset would be measured from the empty place.
        // With 6 pages, column 3 of row 1 means page 7, which becomes page 5 in column 1, and the
        // ratio clamps to 1.
        column = page % ListViewPages::PagesPerRow;
    }

    const int gridWidth = std::max(1, width - 2 * pages.gridLeft);
    const int u = std::clamp(x - pages.gridLeft - column * width, 0, gridWidth);
    hit.ratio = static_cast<float>(u) / static_cast<float>(gridWidth);

    // Below the pages the nearest place is the bottom row of the page above.
    const int v = belowPages ? band - 1 : std::clamp(y - pages.gridTop - row * height, 0, band);
    const int inPage = v % band;
    int frame = 0;
    if (pages.headDummyPageFirst) {
        // Later pages start after the dummy page's shorter band. With 8 dummy frames of height 10,
        // offset 25 on page 1 gives (80 + 0 + 25) / 10 = frame 10.
        const int dummyBand = pages.headDummyKomas * pages.frameHeight;
        frame = page == 0 ? std::min(v, dummyBand) / pages.frameHeight
                          : (dummyBand + (page - 1) * band + inPage) / pages.frameHeight;
    } else {
        frame = (page * band + inPage) / pages.frameHeight + pages.headDummyKomas;
    }
    if (pages.frameCount > 0)
        frame = std::min(frame, pages.frameCount - 1);
    hit.frame = std::max(0, frame);
    return hit;
}

} // namespace application
