/*
 * Supplies what the drawing tools share: pen, font, press state, crosshair cursor, and event
 * handlers that do nothing unless a tool overrides them. The engine calls SetPressed before a
 * tool's MousePress and ClearPressed after its MouseRelease. The static helpers reach the current
 * layer with its index checked and paint it plain or with an unfinished stroke on a copy.
 */
#include "paint_tool_base.h"

#include "paint_core.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace application {

namespace {

// The tools' font family; a machine without it gets the toolkit's substitute.
const QString ToolFontFamily = QStringLiteral("MS UI Gothic");

} // namespace

PaintToolBase::PaintToolBase() {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    font.setFamily(ToolFontFamily);
    font.setPixelSize(24);
}

PaintToolBase::~PaintToolBase() = default;

void PaintToolBase::Reset(PaintCore* /*core*/) {}

void PaintToolBase::Finish(PaintCore* /*core*/) {}

void PaintToolBase::SetScale(double /*zoom*/) {}

// Adds an entry to the application's cursor stack, so it needs a matching restoreOverrideCursor;
// ChangeCursor only replaces the top entry.
void PaintToolBase::PushCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
}

void PaintToolBase::ChangeCursor() {
    QGuiApplication::changeOverrideCursor(QCursor(Qt::CrossCursor));
}

void PaintToolBase::OnUndo(PaintCore* /*core*/) {}

void PaintToolBase::OnRedo(PaintCore* /*core*/) {}

void PaintToolBase::SetPenColor(const QColor& color) {
    pen.setColor(color);
}

void PaintToolBase::SetFontSize(int pixels) {
    // QFont refuses sizes below 1 with a warning.
    font.setPixelSize(qMax(1, pixels));
}

void PaintToolBase::MousePress(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* /*core*/) {}

void PaintToolBase::MouseMove(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* /*core*/) {}

void PaintToolBase::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* /*core*/) {}

void PaintToolBase::MouseDoubleClick(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* /*core*/) {}

void PaintToolBase::KeyPress(QKeyEvent* /*event*/, PaintCore* /*core*/) {}

void PaintToolBase::KeyRelease(QKeyEvent* /*event*/, PaintCore* /*core*/) {}

void PaintToolBase::Paint(const vask::PLumoMemoInfo* /*memo*/, QPainter& /*painter*/, int /*layerIndex*/,
                          PaintCore* /*core*/) {}

void PaintToolBase::SetPenSize(int width) {
    pen.setWidth(width);
    // The radius grows with half the pen width plus 3 and is cut to a whole number: width 5 gives
    // 5.5, stored as 5.
    hitRadius = int(width * 0.5 + 3);
}

void PaintToolBase::SetPressed(QMouseEvent* event) {
    pressed = true;
    // Remembered from the press because a mouse move event names no button of its own.
    leftButton = event->button() == Qt::LeftButton;
}

void PaintToolBase::ClearPressed() {
    pressed = false;
    leftButton = false;
}

// Returns null when there is no such layer. The range is checked through ReadMemo first, so the
// writable memo is not requested for nothing. The pointer leads into the memo's own layer list and
// must not be kept once that list changes.
QImage* PaintToolBase::MutableLayer(PaintCore* core) {
    const int layer = core->CurrentLayer();
    const vask::PLumoMemoInfo* reader = core->ReadMemo(core->MemoIndex());
    if (reader == nullptr || layer < 0 || layer >= reader->layers.size())
        return nullptr;
    vask::PLumoMemoInfo* memo = core->GetMemo(core->MemoIndex());
    if (memo == nullptr || layer >= memo->layers.size())
        return nullptr;
    return &memo->layers[layer].EditablePixmap();
}

const QImage* PaintToolBase::ReadLayer(const PaintCore* core) {
    const int layer = core->CurrentLayer();
    const vask::PLumoMemoInfo* memo = core->ReadMemo(core->MemoIndex());
    if (memo == nullptr || layer < 0 || layer >= memo->layers.size())
        return nullptr;
    return &memo->layers.at(layer).Pixmap();
}

QPoint PaintToolBase::PendingShift(const vask::PLumoMemoInfo* memo) {
    return memo != nullptr ? QPoint(memo->pendingShiftX, memo->pendingShiftY) : QPoint();
}

// The part of the layer to draw, in layer pixels; without a clip it is the whole layer. A clip
// from x 18 to 42 with shift 20 becomes -2 to 22, then 0 to 22 within the layer.
QRect PaintToolBase::ExposedArea(const QPainter& painter, const QImage& layer, const QPoint& shift) {
    if (!painter.hasClipping())
        return layer.rect();
    return painter.clipBoundingRect().toAlignedRect().translated(-shift) & layer.rect();
}

// Needs a memo and a valid layer index. The draw callback works on a copy, so the stored layer
// keeps its pixels until the tool commits.
void PaintToolBase::PaintWithPreview(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex,
                                     PaintCore* core, const std::function<void(QPainter&, const QRect&)>& draw) {
    const QImage& layer = memo->layers.at(layerIndex).Pixmap();
    const QPoint shift = PendingShift(memo);
    const QRect area = ExposedArea(painter, layer, shift);
    // Needed before the copy, since QImage::copy takes a null rectangle to mean the whole image.
    if (area.isEmpty())
        return;
    QImage part = layer.copy(area);
    {
        QPainter preview(&part);
        // Lets the callback use layer coordinates: with the area starting at (20, 30), that layer
        // pixel lands at (0, 0) of the part.
        preview.translate(-area.topLeft());
        draw(preview, area);
    }
    core->DrawPixmap(painter, area.topLeft() + shift, part);
}

void PaintToolBase::PaintPlain(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    core->DrawPixmap(painter, PendingShift(memo), memo->layers.at(layerIndex).Pixmap());
}

void PaintToolBase::Report(PaintCore* core, const QVector<QPoint>& points, int radius) {
    // Without a current layer an empty image is passed, and the change is still reported.
    const QImage* layer = ReadLayer(core);
    core->ReportChangedArea(layer != nullptr ? *layer : QImage(), points, radius);
}

} // namespace application
