#include "paint_tool_text_edit.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextEdit>

namespace application {

PaintToolTextEdit::PaintToolTextEdit(QWidget* parent)
    : QGraphicsView(parent)
    , scene(new QGraphicsScene())
    , textEdit(new QTextEdit()) {
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    setInteractive(true);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(QStringLiteral("background: transparent"));
    scene->setBackgroundBrush(QBrush(QColor(255, 255, 0, 0), Qt::SolidPattern));
    textEdit->viewport()->setAutoFillBackground(false);
    textEdit->setPalette(QPalette(QColor(0, 0, 10), QColor(Qt::transparent)));
    textEdit->setContentsMargins(0, 0, 0, 0);
    proxy = scene->addWidget(textEdit);
    setScene(scene);
    show();
    setFocus();
    textEdit->setFocus(Qt::OtherFocusReason);
}

// The scene has no parent; deleting it deletes the proxy and the text edit.
PaintToolTextEdit::~PaintToolTextEdit() {
    setScene(nullptr);
    delete scene;
}

QImage PaintToolTextEdit::RenderText() {
    QWidget* area = textEdit->viewport();
    QImage image(area->size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    textEdit->setCursorWidth(0);
    area->render(&image, QPoint(2, 2), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void PaintToolTextEdit::SetGeometry(const QRect& rect) {
    setGeometry(rect);
    SetScale(transform().m11());
}

void PaintToolTextEdit::SetScale(double zoom) {
    if (zoom <= 0.0)
        return;
    setTransform(QTransform::fromScale(zoom, zoom));
    const QRect area = rect();
    proxy->setGeometry(QRectF(area.x(), area.y(), area.width() / zoom, area.height() / zoom));
    scene->setSceneRect(0, 0, 1, 1);
}

void PaintToolTextEdit::SetTextFont(const QFont& font) {
    textEdit->setFont(font);
    textEdit->document()->setDefaultFont(font);
    textEdit->setCurrentFont(font);
}

void PaintToolTextEdit::SetTextColor(const QColor& color) {
    QPalette palette = textEdit->palette();
    palette.setColor(QPalette::Text, color);
    textEdit->setPalette(palette);
    textEdit->setTextColor(color);
}

} // namespace application
