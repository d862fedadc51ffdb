// Draws the default header logo: an exposure-sheet mark beside the program's name, on a
// transparent ground. The picture is three times the logo's size on a sheet at scale 1 (132 x 66),
// so it stays sharp on a page or screen at scale 3; the header and the printed pages scale it into
// their logo box.
//   make_logo <output.png>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_logo <output.png>\n");
        return 2;
    }
    constexpr int Scale = 3;
    QImage image(132 * Scale, 66 * Scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(Scale, Scale);

    const QColor ink(52, 64, 84);
    const QColor accent(214, 72, 54);
    // The sheet: a header band over four columns of frames, a few of them filled.
    const QRectF sheet(3, 5, 40, 56);
    QPainterPath outline;
    outline.addRoundedRect(sheet, 3, 3);
    painter.fillPath(outline, Qt::white);
    painter.setPen(QPen(ink, 1.6));
    painter.drawPath(outline);
    painter.fillRect(QRectF(sheet.left() + 0.8, sheet.top() + 0.8, sheet.width() - 1.6, 10), ink);
    painter.setPen(QPen(ink, 0.6));
    for (int column = 1; column < 4; ++column) {
        const qreal x = sheet.left() + column * sheet.width() / 4;
        painter.drawLine(QPointF(x, sheet.top() + 11), QPointF(x, sheet.bottom()));
    }
    for (int row = 1; row < 9; ++row) {
        const qreal y = sheet.top() + 11 + row * 5;
        painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    const int filled[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {3, 7}};
    for (const auto& cell : filled) {
        painter.fillRect(QRectF(sheet.left() + cell[0] * 10 + 1.5, sheet.top() + 11 + cell[1] * 5 + 1, 7, 3), accent);
    }

    // The name, in two lines beside the sheet.
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setStyleHint(QFont::SansSerif);
    name.setBold(true);
    name.setPixelSize(19);
    painter.setFont(name);
    painter.setPen(ink);
    painter.drawText(QRectF(49, 6, 82, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Time"));
    painter.setPen(accent);
    painter.drawText(QRectF(49, 30, 82, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sheet"));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
