#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace application {

// Where the tool windows open, from the geometries involved (global coordinates). frameSize is the
// tool window's size with its frame; QRect's right() and bottom() are the last pixels inside.

// The memo palette: at the main window's top right outside edge, pushed back inside the available
// area of its screen.
QPoint PalettePosition(const QSize& frameSize, const QRect& mainFrame, const QRect& available);

// The search window: its right edge on the main window's, kept inside the available area, and below
// the grid pane's top (paneTop, in the splitter) by the window's own height.
QPoint SearchWindowPosition(const QSize& frameSize, const QRect& mainFrame, const QRect& available, int paneTop,
                            int mainGeometryTop);

// The ten-key pad at anchor + offset; near the right edge of the available area it flips to the
// left of the anchor, near the bottom it is pushed up to end there.
QPoint TenKeyPadPosition(const QPoint& anchor, const QPoint& offset, const QSize& frameSize, const QRect& available);

} // namespace application
