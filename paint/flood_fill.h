#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace application {

// The layer with the region of the seed pixel's colour that is connected to the seed (4-connected)
// in the fill colour, in the layer's format; the seed pixel itself is taken whatever its colour.
// Colours are compared in non-premultiplied ARGB, alpha included, so a half-transparent line and the
// transparent ground are different regions. A null image when nothing changes: the seed outside
// the layer, an invalid fill colour, or a seed that already has it. `box` receives the bounds of
// the filled pixels.
QImage FloodFilled(const QImage& layer, const QPoint& seed, const QColor& fill, QRect* box = nullptr);

} // namespace application
