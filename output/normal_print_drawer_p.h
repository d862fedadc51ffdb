#pragma once

// Small helpers shared by the page drawer's source files.

#include <QFont>
#include <QPen>

#include <algorithm>

namespace application::print {

// A length in page units at the scale, truncated right after the product.
inline int Scaled(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
}

// One of the shared print pens, its base width times the factor.
inline QPen ScaledPen(const QPen& base, float factor) {
    QPen pen = base;
    pen.setWidth(Scaled(base.width(), factor));
    return pen;
}

// The application's default family at a pixel size (never below one pixel).
inline QFont DefaultFont(int pixelSize) {
    QFont font;
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

} // namespace application::print
