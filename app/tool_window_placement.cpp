/*
 * Pure arithmetic on rectangles that touches no window: each function starts from the preferred
 * position and corrects it where it would pass an edge it checks.
 */
#include "tool_window_placement.h"

namespace application {

QPoint PalettePosition(const QSize& frameSize, const QRect& mainFrame, const QRect& available) {
    int x = mainFrame.right();
    // With the main window's right at 1900, a palette 300 wide and the area ending at 1919, 2200
    // is too far, so x becomes 1619.
    if (available.right() < mainFrame.right() + frameSize.width())
        x = available.right() - frameSize.width();
    int y = mainFrame.top();
    if (available.bottom() - mainFrame.top() < frameSize.height())
        y = available.bottom() - frameSize.height();
    return QPoint(x, y);
}

QPoint SearchWindowPosition(const QSize& frameSize, const QRect& mainFrame, const QRect& available, int paneTop,
                            int mainGeometryTop) {
    int x = mainFrame.right() - frameSize.width();
    if (mainFrame.right() > available.right())
        x = available.right() - frameSize.width();
    else if (mainFrame.right() - frameSize.width() < available.left())
        x = available.left();
    return QPoint(x, paneTop + mainGeometryTop + frameSize.height());
}

QPoint TenKeyPadPosition(const QPoint& anchor, const QPoint& offset, const QSize& frameSize, const QRect& available) {
    QPoint position = anchor + offset;
    // Anchor 1800, offset 40 and width 200 leave 79 of 1919, so the pad flips to 1800 - 40 - 200 =
    // 1560.
    if (available.right() - position.x() < frameSize.width())
        position.setX(anchor.x() - offset.x() - frameSize.width());
    if (available.bottom() - position.y() < frameSize.height())
        position.setY(available.bottom() - frameSize.height());
    return position;
}

} // namespace application
