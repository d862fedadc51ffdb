/*
 * Tracks a rectangle that is dragged out on the layer and then moved or resized by its handles,
 * for the tools derived from it. The press starts `selection` as one pixel, moves pull its
 * bottom-right corner, and the release normalises it and copies it to `target`. From then on,
 * moves without the button choose `handle` and moves with the button drag `target` by it, while
 * `selection` keeps marking the source area.
 */
#include "paint_tool_rect_base.h"

#include "paint_core.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace application {

namespace {

// Thickness of a handle zone, and how far the zones reach outside the area.
constexpr int ZoneSide = 20;
constexpr int ZoneReach = 10;
// Repaint margin around outlines.
constexpr int OutlineRadius = 3;

QPen OutlinePen(const QColor& color, Qt::PenStyle style) {
    return QPen(QBrush(color), 0, style, Qt::SquareCap, Qt::BevelJoin);
}

Qt::CursorShape HandleCursor(int handle) {
    switch (handle) {
    case PaintToolRectBase::HandleTopLeft:
    case PaintToolRectBase::HandleBottomRight:
        return Qt::SizeFDiagCursor;
    case PaintToolRectBase::HandleTop:
    case PaintToolRectBase::HandleBottom:
        return Qt::SizeVerCursor;
    case PaintToolRectBase::HandleTopRight:
    case PaintToolRectBase::HandleBottomLeft:
        return Qt::SizeBDiagCursor;
    case PaintToolRectBase::HandleLeft:
    case PaintToolRectBase::HandleRight:
        return Qt::SizeHorCursor;
    case PaintToolRectBase::HandleInside:
        return Qt::SizeAllCursor;
    default:
        return Qt::CrossCursor;
    }
}

} // namespace

PaintToolRectBase::PaintToolRectBase()
    : bandPens{OutlinePen(Qt::white, Qt::SolidLine), OutlinePen(Qt::black, Qt::DashLine)}
    , framePens{OutlinePen(Qt::white, Qt::SolidLine), OutlinePen(Qt::black, Qt::DashDotDotLine)} {}

// The width is 1 / zoom cut to a whole number: zoom 0.25 gives 4, zoom 2 gives 0. Qt treats a pen
// of width 0 as cosmetic and draws it one device pixel wide.
void PaintToolRectBase::SetScale(double zoom) {
    const int width = int(1.0 / zoom);
    for (QPen& pen : bandPens)
        pen.setWidth(width);
    for (QPen& pen : framePens)
        pen.setWidth(width);
}

// QRect's right and bottom are inclusive, so the result is at least 1 x 1. A corner dragged from x
// = 50 back to x = 10 gives left 10, right 50, width 41.
QRect PaintToolRectBase::Normalise(const QRect& rect) {
    return QRect(QPoint(qMin(rect.left(), rect.right()), qMin(rect.top(), rect.bottom())),
                 QPoint(qMax(rect.left(), rect.right()), qMax(rect.top(), rect.bottom())));
}

int PaintToolRectBase::HitTest(const QRect& area, const QPoint& point) {
    // For an area from x = 100 to 149, l is 90 and r is 139: the left zones cover 90 to 109 and
    // the right zones 139 to 158.
    const QRect a = Normalise(area).translated(-ZoneReach, -ZoneReach);
    const int l = a.left();
    const int t = a.top();
    const int r = a.right();
    const int b = a.bottom();
    const int w = a.width();
    const int h = a.height();
    // The order must follow enum Handle, because the index found is returned as the handle. Where
    // zones overlap, the earlier one wins.
    const QRect zones[] = {
        QRect(l, t, ZoneSide, ZoneSide),
        QRect(l + ZoneSide, t, w - ZoneSide, ZoneSide),
        QRect(r, t, ZoneSide, ZoneSide),
        QRect(l, t + ZoneSide, ZoneSide, h - ZoneSide),
        QRect(r, t + ZoneSide, ZoneSide, h - ZoneSide),
        QRect(l, b, ZoneSide, ZoneSide),
        QRect(l + ZoneSide, b, w - ZoneSide, ZoneSide),
        QRect(r, b, ZoneSide, ZoneSide),
        QRect(l + ZoneSide, t + ZoneSide, w - ZoneSide, h - ZoneSide),
    };
    for (int zone = 0; zone < HandleNone; ++zone) {
        if (zones[zone].contains(point))
            return zone;
    }
    return HandleNone;
}

int PaintToolRectBase::Hover(const QRect& area, const QPoint& point, int mask) {
    handle = HitTest(area, point);
    // EdgeHandles, 255, lacks bit 8, so with that mask a pointer over HandleInside ends up with
    // HandleNone.
    if (handle != HandleNone && (mask & (1 << handle)) == 0)
        handle = HandleNone;
    QGuiApplication::changeOverrideCursor(QCursor(HandleCursor(handle)));
    return handle;
}

void PaintToolRectBase::ClampCorner(PaintCore* core, const QPoint& point, QRect& rect) {
    const QWidget* widget = core->Widget();
    const QPoint limit = core->MapToLayer(QPoint(widget->width(), widget->height()));
    // Only this corner moves, so the rectangle is inverted when the pointer goes left of or above
    // the press point; readers normalise it. The qMax calls keep qBound's upper limit from falling
    // below its lower one.
    rect.setBottomRight(QPoint(qBound(0, point.x(), qMax(0, limit.x())), qBound(0, point.y(), qMax(0, limit.y()))));
}

void PaintToolRectBase::Band(QPainter& painter, const QRect& rect, const std::array<QPen, 2>& pens) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const QPen& pen : pens) {
        painter.setPen(pen);
        painter.drawRect(rect);
    }
    painter.restore();
}

void PaintToolRectBase::DragTarget(const QPoint& position) {
    switch (handle) {
    case HandleTopLeft:
    case HandleTop:
    case HandleTopRight:
        target.setTop(position.y());
        break;
    case HandleBottomLeft:
    case HandleBottom:
    case HandleBottomRight:
        target.setBottom(position.y());
        break;
    default:
        break;
    }
    switch (handle) {
    case HandleTopLeft:
    case HandleLeft:
    case HandleBottomLeft:
        target.setLeft(position.x());
        break;
    case HandleTopRight:
    case HandleRight:
    case HandleBottomRight:
        target.setRight(position.x());
        break;
    default:
        break;
    }
    // Each move shifts the target by the distance from the previous point: a press at (30, 30) and
    // moves to (35, 30) and (40, 32) add up to (10, 2). The press has to seed pressPoints, or
    // nothing moves.
    if (handle == HandleInside && !pressPoints.isEmpty()) {
        target.translate(position - pressPoints.last());
        pressPoints.append(position);
    }
}

void PaintToolRectBase::BeginBand(const QPoint& position) {
    selection = QRect(position, position);
    lastDrawn = selection;
}

void PaintToolRectBase::EndBand(PaintCore* core) {
    selection = Normalise(selection);
    target = selection;
    // Without tracking, Qt sends move events only while a button is held, and Hover would not run.
    core->Widget()->setMouseTracking(true);
}

bool PaintToolRectBase::MoveBandOrTarget(const QPoint& position, PaintCore* core, bool drawing, bool placed,
                                         int hoverMask) {
    if (!IsLeftButton()) {
        if (placed)
            Hover(target, position, hoverMask);
        return false;
    }
    if (drawing) {
        ClampCorner(core, position, selection);
        return true;
    }
    // `handle` is not looked up again during a drag, so the pointer may leave the zone it started
    // in.
    if (placed && handle != HandleNone) {
        DragTarget(position);
        return true;
    }
    return false;
}

void PaintToolRectBase::CommitOnDoubleClick(QMouseEvent* event, PaintCore* core, bool placed) {
    if (!placed || event->button() != Qt::LeftButton)
        return;
    QKeyEvent commit(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    KeyPress(&commit, core);
}

void PaintToolRectBase::Cancel(PaintCore* core) {
    ChangeCursor();
    Reset(core);
    core->Update();
}

void PaintToolRectBase::ReportShown(PaintCore* core, const QRect& shown) {
    // The old rectangle is included so that an outline left behind by a shrinking or moving area
    // is repainted too; lastDrawn may only be overwritten afterwards.
    Report(core, {shown.topLeft(), shown.bottomRight(), lastDrawn.topLeft(), lastDrawn.bottomRight()},
           OutlineRadius + qMax(1, bandPens[0].width()));
    lastDrawn = shown;
}

} // namespace application
