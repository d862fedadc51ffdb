/*
 * Computes where the main window goes and how large it is, from the style's metrics, the field
 * constants and the screen; only ResizeToStandardWidth changes a window.
 */
#include "main_window_geometry.h"

#include "model/lumo_constants.h"

#include <QStyle>
#include <QWidget>

namespace application {

namespace {

constexpr int DefaultWindowTop = 60;

} // namespace

int StandardWindowWidth(const QStyle* style) {
    int width = 0;
    for (int field = 0; field < vask::FieldCount; ++field) {
        width += vask::DefaultTrackCounts.value(field) * vask::FieldColumnWidths.value(field);
    }
    return width + style->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void ResizeToStandardWidth(QWidget* window, int height) {
    window->resize(StandardWindowWidth(window->style()), height);
}

QRect DefaultMainWindowGeometry(const QRect& availableArea, const QSize& size) {
    QRect geometry(QPoint(0, 0), size);
    // moveCenter sets both axes, and moveTop then replaces only the vertical one; in the other
    // order the fixed top would be lost.
    geometry.moveCenter(availableArea.center());
    geometry.moveTop(DefaultWindowTop);
    return geometry;
}

int FittedWindowHeight(const QRect& screen, const QRect& window, int bottomMargin) {
    // Top plus height, because QRect::bottom() is one pixel less. With a screen of 0 to 1080, a
    // window at top 60 of height 1100 and a margin of 10, 1160 passes 1080 and the result is 1080
    // - 60 - 10 = 1010.
    const int screenBottom = screen.top() + screen.height();
    if (screenBottom < window.top() + window.height()) {
        return screenBottom - window.top() - bottomMargin;
    }
    return window.height();
}

} // namespace application
