#pragma once

#include <QString>

class QColor;
class QPixmap;

namespace vask {

// "rgba(r,g,b,a)" with every component, alpha included, a decimal 0 to 255 and no spaces; the
// form the style sheets of the program use.
QString ColorToRgbaString(const QColor& color);

// The pixmap drawn at half opacity on transparency, for a disabled look; framed adds a 3-pixel
// rectangle in (255, 107, 109) just inside the edge, for a marked item.
QPixmap DimmedPixmap(const QPixmap& source, bool framed);

} // namespace vask
