/*
 * Formats a colour as style-sheet text and paints half-transparent copies of pixmaps, optionally
 * inside a red frame.
 */
#include "core/base/pcolor_utils.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace vask {

QString ColorToRgbaString(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QPixmap DimmedPixmap(const QPixmap& source, bool framed) {
    QPixmap result(source.size());
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, source);
    if (framed) {
        // The painter works in device-independent units because result carries the source's ratio:
        // a 200-pixel source at ratio 2 gives size 100, and the frame runs from 1 to 98.
        const QSize size = source.size() / source.devicePixelRatio();
        painter.setOpacity(1.0);
        painter.setPen(QPen(QColor(255, 107, 109), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(1, 1, size.width() - 3, size.height() - 3);
    }
    return result;
}

} // namespace vask
