#include "memo_arrow_icon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace application {

namespace {

constexpr int Side = 20;
constexpr qreal StrokeWidth = 2.0;
// The arc runs clockwise over the top of a circle around the centre, from its start to its end
// angle (degrees, counter-clockwise from three o'clock as Qt counts them).
constexpr qreal CentreX = 9.5;
constexpr qreal CentreY = 11.5;
constexpr qreal Radius = 6.0;
constexpr qreal StartAngle = 200.0;
constexpr qreal EndAngle = 10.0;
constexpr qreal HeadLength = 5.0;
constexpr qreal HeadHalfWidth = 4.0;

} // namespace

QPixmap MemoArrowPixmap(const QWidget* widget, bool mirrored) {
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(QSize(Side, Side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    const QColor color = widget->palette().color(QPalette::Active, QPalette::ButtonText);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(CentreX - Radius, CentreY - Radius, 2 * Radius, 2 * Radius);
    QPainterPath arc;
    arc.arcMoveTo(circle, StartAngle);
    arc.arcTo(circle, StartAngle, EndAngle - StartAngle);
    painter.setPen(QPen(color, StrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arc);

    // The head sits on the arc's end and points along it, clockwise.
    const qreal angle = qDegreesToRadians(EndAngle);
    const QPointF end(CentreX + Radius * std::cos(angle), CentreY - Radius * std::sin(angle));
    const QPointF along(std::sin(angle), std::cos(angle));
    const QPointF across(along.y(), -along.x());
    QPolygonF head;
    head << end + along * (HeadLength / 2) << end - along * (HeadLength / 2) + across * HeadHalfWidth
         << end - along * (HeadLength / 2) - across * HeadHalfWidth;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(head);
    painter.end();
    // Mirrored as an image, so undo is exactly redo's mirror whatever the antialiasing does.
    return QPixmap::fromImage(mirrored ? image.mirrored(true, false) : image);
}

} // namespace application
