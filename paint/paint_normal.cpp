/*
 * Shows a memo as a scaled stack of layers and, while editing, feeds widget events to the engine
 * it inherits. Mouse positions go from widget to layer pixels through the inverse zoom, and
 * changed layer areas come back through the zoom as repaint requests. The edit flag gates keys,
 * cursor changes and enter or leave handling, while mouse input is held off by a widget attribute
 * that is switched together with it. Code that only looks at the memo uses ReadMemo; GetMemo is
 * asked for just before a layer rebuild writes to it.
 */
#include "paint_normal.h"

#include "core/gui/ptap_and_hold.h"

#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace application {

namespace {

// Smoothed scaling reads a neighbour pixel beyond each edge of the exposed area.
constexpr int ExposedMargin = 2;

} // namespace

PaintNormal::PaintNormal(const QSize& minimumArea, const QSize& maximumArea, int areaHandleMask, QWidget* parent,
                         Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , PaintCore(minimumArea, maximumArea, areaHandleMask, false) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QGuiApplication::restoreOverrideCursor();
    ResetTool();
    // A new canvas is shown only: this attribute and the flag below must agree, because IsEditMode
    // reads the attribute and the event handlers read the flag.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    editMode = false;
    releaseMouse();
    // A held press on a touch screen acts as a double click.
    vask::GrabTapAndHold(this);
}

PaintNormal::~PaintNormal() {
    if (editMode)
        QGuiApplication::restoreOverrideCursor();
}

// Asking for edit mode while it is already on takes the reset branch, so the tool's unfinished
// work is not finished first and the history starts empty again.
void PaintNormal::SetEditMode(bool on) {
    QGuiApplication::restoreOverrideCursor();
    // The edit ends with what the tool shows kept; a new start (the memo may be another one now)
    // begins with nothing pending.
    if (editMode && !on)
        FinishTool();
    else
        ResetTool();
    if (on)
        RestartEdit();
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    // Changed only after FinishTool, so cursor calls made while the tool finishes still count as
    // made in edit mode.
    editMode = on;
    if (!on)
        releaseMouse();
}

// Without a memo the earlier edit-start copy stays, but the history is emptied all the same.
void PaintNormal::RestartEdit() {
    if (const vask::PLumoMemoInfo* memo = ReadMemo(0))
        SetEditStartMemo(*memo);
    History()->Clear();
}

bool PaintNormal::IsEditMode() const {
    return !testAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintNormal::SetBackgroundColor(const QColor& color) {
    setPalette(QPalette(QColor(0, 0, 10), color));
}

void PaintNormal::SetPenType(int type) {
    PaintCore::SetPenType(type, false);
}

void PaintNormal::Update() {
    update();
}

QWidget* PaintNormal::Widget() {
    return this;
}

void PaintNormal::Resize(int width, int height) {
    resize(width, height);
}

void PaintNormal::ResizeLayers() {
    // The new layer size comes from the widget, which the area-size drag has already resized. At
    // zoom 2 a widget 300 wide gives int(300 * 0.5) = 150 layer pixels.
    const QSize size(int(width() * layerScale), int(height() * layerScale));
    // Rebuilding layers that fit already changes nothing; skipping it keeps the memo's storage
    // shared with the document's undo snapshots.
    const vask::PLumoMemoInfo* shown = ReadMemo(0);
    if (shown == nullptr ||
        (shown->pendingShiftX == 0 && shown->pendingShiftY == 0 &&
         std::all_of(shown->layers.cbegin(), shown->layers.cend(),
                     [&size](const vask::PLumoMemoInfo::Layer& layer) { return layer.Size() == size; })))
        return;
    vask::PLumoMemoInfo* memo = GetMemo(0);
    if (memo == nullptr)
        return;
    // Where the old drawing lands in the new layer. With a shift of 20, a layer 100 wide rebuilt
    // at 120 keeps its pixels in columns 20 to 119, and columns 0 to 19 stay transparent.
    const QPoint shift(memo->pendingShiftX, memo->pendingShiftY);
    for (vask::PLumoMemoInfo::Layer& layer : memo->layers) {
        const QImage kept = layer.Pixmap();
        QImage rebuilt(size, vask::PLumoMemoInfo::Layer::Format);
        // A new QImage holds undefined pixels, so the area the old drawing does not cover has to
        // be cleared.
        rebuilt.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has ended before the image is handed
            // to the layer.
            QPainter painter(&rebuilt);
            DrawPixmap(painter, shift, kept);
        }
        layer.SetPixmap(rebuilt);
    }
    // The shift is now part of the pixels; left in place, it would move the drawing again at the
    // next rebuild.
    memo->pendingShiftX = 0;
    memo->pendingShiftY = 0;
}

// Expects a zoom above 0, as it is also used as a divisor. At zoom 2 a layer 150 wide makes the
// widget 300 wide and layerScale 0.5.
void PaintNormal::SetScale(double zoom) {
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    if (memo != nullptr && !memo->layers.isEmpty()) {
        const QSize size = memo->layers.at(0).Size();
        resize(qRound(size.width() * zoom), qRound(size.height() * zoom));
    }
    layerScale = 1.0 / zoom;
    PaintCore::SetScale(zoom);
}

void PaintNormal::PushToolCursor() {
    if (editMode)
        PaintCore::PushToolCursor();
}

void PaintNormal::ChangeToolCursor() {
    if (editMode)
        PaintCore::ChangeToolCursor();
}

void PaintNormal::KeyPress(QKeyEvent* event) {
    if (editMode)
        PaintCore::KeyPress(event);
}

void PaintNormal::KeyRelease(QKeyEvent* event) {
    if (editMode)
        PaintCore::KeyRelease(event);
}

// At layerScale 0.5, widget x 300 becomes layer x 150. The result is not limited to the layer, so
// a drag outside the widget gives positions outside it.
QPoint PaintNormal::MapToLayer(const QPoint& widgetPosition) const {
    return QPoint(qRound(widgetPosition.x() * layerScale), qRound(widgetPosition.y() * layerScale));
}

// Repaints the box around the points, widened by the radius, instead of the whole canvas; no
// points means the extent is unknown and everything is repainted. For one point at x 10 with
// radius 3, no shift and zoom 2, the layer span is 6 to 15, the widget span 12 to 30, and with the
// margin 10 to 32.
void PaintNormal::ReportChangedArea(const QImage& /*layer*/, const QVector<QPoint>& points, int radius) {
    if (points.isEmpty()) {
        update();
        return;
    }
    int left = points.first().x();
    int right = left;
    int top = points.first().y();
    int bottom = top;
    for (const QPoint& point : points) {
        left = qMin(left, point.x());
        right = qMax(right, point.x());
        top = qMin(top, point.y());
        bottom = qMax(bottom, point.y());
    }
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    const QPoint shift = memo != nullptr ? QPoint(memo->pendingShiftX, memo->pendingShiftY) : QPoint();
    const int reach = qMax(0, radius) + 1;
    // The extra 1 on the right and bottom is there because the pixel at x covers the span from x
    // to x + 1.
    const QRectF layerArea(QPointF(left - reach + shift.x(), top - reach + shift.y()),
                           QPointF(right + reach + 1 + shift.x(), bottom + reach + 1 + shift.y()));
    const double zoom = Zoom();
    const QRectF widgetArea(layerArea.topLeft() * zoom, layerArea.bottomRight() * zoom);
    update(widgetArea.toAlignedRect().adjusted(-ExposedMargin, -ExposedMargin, ExposedMargin, ExposedMargin));
}

void PaintNormal::DrawPixmap(QPainter& painter, const QPoint& position, const QImage& pixmap) {
    painter.drawImage(QPointF(position), pixmap);
}

bool PaintNormal::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        if (QGesture* hold = vask::StartedTapAndHold(this, gestureEvent)) {
            // The gesture's hot spot is in screen coordinates, while the engine expects widget
            // positions.
            const QPoint position = mapFromGlobal(hold->hotSpot().toPoint());
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, position, Qt::LeftButton, Qt::LeftButton,
                                    Qt::NoModifier);
            MouseDoubleClick(&doubleClick);
            return true;
        }
    }
    return QWidget::event(event);
}

bool PaintNormal::eventFilter(QObject* watched, QEvent* event) {
    if (editMode && watched->isWidgetType() && event->type() == QEvent::InputMethodQuery && mouseGrabber() != this)
        grabMouse();
    // The watched object still receives its event; the filter only uses it as the moment to take
    // the mouse.
    return false;
}

void PaintNormal::mousePressEvent(QMouseEvent* event) {
    MousePress(event);
}

void PaintNormal::mouseReleaseEvent(QMouseEvent* event) {
    // The engine handles the release before the grab taken in eventFilter is given up, so the
    // stroke is closed first.
    MouseRelease(event);
    if (editMode && mouseGrabber() == this)
        releaseMouse();
}

void PaintNormal::mouseDoubleClickEvent(QMouseEvent* event) {
    MouseDoubleClick(event);
}

void PaintNormal::mouseMoveEvent(QMouseEvent* event) {
    MouseMove(event);
}

// A canvas that is only shown lets keys through to the widget underneath, as it does the mouse: it
// may still hold the focus when its edit ends.
void PaintNormal::keyPressEvent(QKeyEvent* event) {
    if (!editMode)
        event->ignore();
    else if (!event->isAutoRepeat())
        KeyPress(event);
}

// A held key also sends repeated releases. Passing them on would drop the Space hand while the key
// is still down.
void PaintNormal::keyReleaseEvent(QKeyEvent* event) {
    if (!editMode)
        event->ignore();
    else if (!event->isAutoRepeat())
        KeyRelease(event);
}

void PaintNormal::enterEvent(QEvent* /*event*/) {
    if (editMode)
        Enter();
}

void PaintNormal::leaveEvent(QEvent* /*event*/) {
    if (editMode)
        Leave();
}

void PaintNormal::paintEvent(QPaintEvent* event) {
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    const double zoom = Zoom();
    if (memo != nullptr && !memo->layers.isEmpty() && zoom > 0.0) {
        QPainter painter(this);
        painter.setOpacity(DisplayOpacity(*memo) * 0.01);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QTransform scale = QTransform::fromScale(zoom, zoom);
        // From here on everything is drawn in layer pixels, including what the tools add.
        painter.setWorldTransform(scale, false);
        // Tools copy only the exposed part of the layer for their previews.
        const QRect exposed = scale.inverted().mapRect(QRectF(event->rect())).toAlignedRect();
        // At zoom 2, an exposed widget span of 40 to 80 becomes 20 to 40 in the layer and the clip
        // 18 to 42. ExposedArea in the tools reads this clip back.
        painter.setClipRect(exposed.adjusted(-ExposedMargin, -ExposedMargin, ExposedMargin, ExposedMargin));
        const int current = CurrentLayer();
        for (int i = 0; i < memo->layers.size(); ++i) {
            const vask::PLumoMemoInfo::Layer& layer = memo->layers.at(i);
            if (!editMode)
                DrawPixmap(painter, QPoint(0, 0), layer.Pixmap());
            else if (i == current) {
                if (layer.visible)
                    PaintCurrentLayer(memo, painter, i);
            } else if (layer.visible)
                DrawPixmap(painter, QPoint(0, 0), layer.Pixmap());
        }
    }
    QWidget::paintEvent(event);
}

void PaintNormal::tabletEvent(QTabletEvent* event) {
    TabletInput(event);
}

} // namespace application
