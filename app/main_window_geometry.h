#pragma once

#include <QRect>

class QStyle;
class QWidget;

namespace application {

// Width in pixels that shows the default tracks of every field side by side: the fields' default
// track counts times their column widths (900), plus the style's scroll bar, layout margins and
// frame.
int StandardWindowWidth(const QStyle* style);
// Resizes the window to the standard width and the given height.
void ResizeToStandardWidth(QWidget* window, int height);
// Where a window of the size goes on a first start: centred on the screen's available area, its
// top at y 60.
QRect DefaultMainWindowGeometry(const QRect& availableArea, const QSize& size);
// The height that fits the window on the screen: when its bottom reaches past the screen's, it ends
// bottomMargin pixels above the screen's bottom; otherwise it keeps its height.
int FittedWindowHeight(const QRect& screen, const QRect& window, int bottomMargin);

} // namespace application
