#include "paint_tool_text_edit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

#include <memory>

namespace application {

namespace {

// The keys that end the text: the tool commits it or drops it.
bool EndsTheText(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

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
    // The box is sized to hold the whole text (the tool fits it), so none of it ever scrolls out of
    // sight; a long word breaks where the box ends.
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textEdit->installEventFilter(this);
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

// The text edit has the focus while the user types, so Return would break the line and the tool
// would never see it. The keys that end the text go to the canvas instead, which hands them to the
// tool as any key it gets itself; no shortcut of the window takes them first.
bool PaintToolTextEdit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != textEdit || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) ||
        !EndsTheText(static_cast<QKeyEvent*>(event)))
        return QGraphicsView::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride)
        event->accept();
    else if (QWidget* canvas = parentWidget())
        QCoreApplication::sendEvent(canvas, event);
    return true;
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

int PaintToolTextEdit::Frames() const {
    const double zoom = transform().m11() > 0.0 ? transform().m11() : 1.0;
    // The view's own frame is drawn at the canvas's zoom, the text edit's at layer scale.
    return qCeil(2 * frameWidth() / zoom) + 2 * textEdit->frameWidth();
}

QSize PaintToolTextEdit::OneLineSize(int characters) const {
    const QFontMetrics metrics(textEdit->document()->defaultFont());
    const int frames = Frames();
    const int margins = 2 * qCeil(textEdit->document()->documentMargin());
    return QSize(characters * metrics.averageCharWidth() + frames + margins,
                 metrics.lineSpacing() + 1 + frames + margins);
}

QSize PaintToolTextEdit::FittingSize(int width) const {
    const int frames = Frames();
    // Laid out on a copy, so the text shown is not laid out again at each trial. The text edit's
    // area is the box less its own frame; the view's frame covers the far edges of that area.
    const std::unique_ptr<QTextDocument> copy(textEdit->document()->clone());
    copy->setTextWidth(width < 0 ? -1.0 : qMax(1, width - 2 * textEdit->frameWidth()));
    const QSizeF text = copy->size();
    // One pixel more for the cursor at the end of the longest line.
    return QSize(width < 0 ? qCeil(text.width()) + 1 + frames : width, qCeil(text.height()) + frames);
}

void PaintToolTextEdit::SetTextColor(const QColor& color) {
    QPalette palette = textEdit->palette();
    palette.setColor(QPalette::Text, color);
    textEdit->setPalette(palette);
    textEdit->setTextColor(color);
}

} // namespace application
