#pragma once

// Small helpers shared by the page drawer's source files.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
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

// The font made smaller, when it must be, until the text fits the box: a caption that is longer
// in one language than in the other then prints whole instead of being cut at the box's edges.
inline QFont FittedFont(QFont font, const QSize& box, const QString& text, const QPaintDevice* device) {
    while (font.pixelSize() > 1) {
        const QSizeF size = QFontMetricsF(font, device).size(0, text);
        if (size.width() <= box.width() && size.height() <= box.height())
            break;
        // Widths do not shrink quite in proportion to the size: from the ratio's size, go on down.
        const double ratio = std::min(box.width() / size.width(), box.height() / size.height());
        font.setPixelSize(std::max(1, std::min(font.pixelSize() - 1, static_cast<int>(font.pixelSize() * ratio))));
    }
    return font;
}

// Draws the caption in the box in the painter's font, or a smaller one where it would not fit.
inline void DrawFittedText(QPainter* painter, const QRect& box, int flags, const QString& text) {
    const QFont font = painter->font();
    painter->setFont(FittedFont(font, box.size(), text, painter->device()));
    painter->drawText(box, flags, text);
    painter->setFont(font);
}

} // namespace application::print
