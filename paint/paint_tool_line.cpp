/*
 * Draws one straight segment with two states: a left press goes from Idle to Dragging, moves set
 * the end, and the release draws the segment into the layer. Until then it exists only in line and
 * is shown as a preview. Each change reports the old and the new ends, so the old segment is
 * repainted away. Here only Reset returns the state to Idle, and further presses are ignored until
 * it runs.
 */
#include "paint_tool_line.h"

#include "paint_core.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

namespace application {

namespace {

// The end handle: the square the press is tested against and the one the preview shows.
constexpr int HandleHitSide = 8;
constexpr int HandleShownSide = 4;

} // namespace

void PaintToolLine::Reset(PaintCore* /*core*/) {
    state = Idle;
}

void PaintToolLine::ChangeCursor() {
    const bool onHandle = state == Dragging && pressOutsideHandle == 0;
    QGuiApplication::changeOverrideCursor(QCursor(onHandle ? Qt::SizeFDiagCursor : Qt::CrossCursor));
}

void PaintToolLine::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton() || state != Idle)
        return;
    line = QRect(position, position);
    previousLine = line;
    state = Dragging;
    const QPoint end = line.bottomRight();
    // The line has no length yet, so the press lies inside: for (100, 50) the square spans x 96 to
    // 103 and y 46 to 53, pressOutsideHandle becomes 0 and the resize cursor is shown.
    const QRect handle(end - QPoint(HandleHitSide / 2, HandleHitSide / 2), QSize(HandleHitSide, HandleHitSide));
    pressOutsideHandle = handle.contains(position) ? 0 : 1;
    ChangeCursor();
    ReportLine(core);
}

void PaintToolLine::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton() || state != Dragging)
        return;
    line.setBottomRight(position);
    ReportLine(core);
}

// A release after Escape ends a drag that no longer exists: nothing is drawn or recorded.
void PaintToolLine::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton() || state != Dragging)
        return;
    if (QImage* layer = MutableLayer(core)) {
        QPainter painter(layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawLine(line.topLeft(), line.bottomRight());
    }
    core->FinishStroke();
    ChangeCursor();
}

void PaintToolLine::KeyPress(QKeyEvent* event, PaintCore* core) {
    if (event->key() != Qt::Key_Escape || state != Dragging)
        return;
    // Reset comes before the report so that the repaint finds Idle and draws the plain layer; it
    // leaves line as it was, which ReportLine needs to name the area.
    Reset(core);
    ChangeCursor();
    ReportLine(core);
}

void PaintToolLine::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    if (state != Dragging) {
        PaintPlain(memo, painter, layerIndex, core);
        return;
    }
    PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& /*area*/) {
        preview.setRenderHint(QPainter::Antialiasing, true);
        preview.setPen(pen);
        preview.drawLine(line.topLeft(), line.bottomRight());
        const QPoint end = line.bottomRight();
        // The handle has its own pen and brush, whatever the pen settings, and is part of the
        // preview only.
        preview.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        preview.setBrush(Qt::white);
        preview.drawRect(
            QRect(end - QPoint(HandleShownSide / 2, HandleShownSide / 2), QSize(HandleShownSide, HandleShownSide)));
    });
}

void PaintToolLine::ReportLine(PaintCore* core) {
    // At least 5 pixels, so the handle is covered even with a thin pen.
    const int radius = qMax(HitRadius(), HandleShownSide + 1);
    Report(core, {line.topLeft(), line.bottomRight(), previousLine.topLeft(), previousLine.bottomRight()}, radius);
    previousLine = line;
}

} // namespace application
