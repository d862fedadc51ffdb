/*
 * Draws the square eraser cursors and keeps them in one shared object; since they are made from
 * QPixmap, the first Instance() call needs a running QGuiApplication.
 */
#include "paint_tool_resource.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace application {

namespace {

constexpr int CursorImageSide = 32;

std::unique_ptr<QCursor> EraserCursor(int side) {
    // Hot spot -1, -1: the centre of the image.
    return std::make_unique<QCursor>(QPixmap::fromImage(PaintToolResource::CursorImage(side)), -1, -1);
}

} // namespace

PaintToolResource& PaintToolResource::Instance() {
    static PaintToolResource resource;
    return resource;
}

PaintToolResource::PaintToolResource()
    : smallCursor(EraserCursor(4))
    , mediumCursor(EraserCursor(16))
    , largeCursor(EraserCursor(32)) {}

QImage PaintToolResource::CursorImage(int side) {
    QImage image(CursorImageSide, CursorImageSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int corner = (CursorImageSide - side) / 2;
    painter.fillRect(QRect(corner, corner, side, side), QColor(255, 255, 255, 255));
    painter.setPen(QPen(QBrush(QColor(0, 0, 0, 255)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, hence side - 1: side 4
    // starts at 14 and ends at 17, like the fill.
    painter.drawRect(QRect(corner, corner, side - 1, side - 1));
    return image;
}

} // namespace application
