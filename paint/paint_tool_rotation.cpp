/*
 * Turns a selected piece of the layer through a list of steps, each an angle in `stepAngles` about
 * the centre of the rectangle at the same index in `stepCentres`. The two lists are filled and
 * extended together, and drags change only their last entries. `snapshot` holds the layer as it
 * was at the press; the preview and Commit both cut the piece from it through DrawRotated, so they
 * show the same result. The layer itself is replaced only in Commit.
 */
#include "paint_tool_rotation.h"

#include "paint_core.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace application {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 57.29577951308232;
// Corners computed by sines and cosines land a hair off whole pixels.
constexpr double PixelTolerance = 1e-6;

// With y pointing down, a positive angle turns clockwise on screen, as QPainter::rotate does: (1,
// 0) turned by pi / 2 becomes (0, 1), which points down.
QPointF Turned(const QPointF& vector, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QPointF(c * vector.x() - s * vector.y(), s * vector.x() + c * vector.y());
}

// The size of a w x h piece turned about its centre.
QSize TurnedSize(const QSize& size, double radians) {
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    const QPointF corners[] = {
        {0, 0}, {double(size.width()), 0}, {0, double(size.height())}, {double(size.width()), double(size.height())}};
    for (int i = 0; i < 4; ++i) {
        const QPointF turned = Turned(corners[i] - centre, radians);
        if (i == 0 || turned.x() < minX)
            minX = turned.x();
        if (i == 0 || turned.x() > maxX)
            maxX = turned.x();
        if (i == 0 || turned.y() < minY)
            minY = turned.y();
        if (i == 0 || turned.y() > maxY)
            maxY = turned.y();
    }
    // The tolerance stops rounding noise from adding a pixel: a corner at 25.000000001 would
    // otherwise be rounded up to 26. So a 100 x 50 piece at a quarter turn measures 50 x 100.
    const int width = int(std::ceil(maxX - PixelTolerance) - std::floor(minX + PixelTolerance));
    const int height = int(std::ceil(maxY - PixelTolerance) - std::floor(minY + PixelTolerance));
    return QSize(qMax(1, width), qMax(1, height));
}

} // namespace

double PaintToolRotation::FoldAngle(double radians) {
    // An angle of 3.5 becomes about -2.78, the same orientation; exactly pi or -pi is left as it
    // is.
    while (radians > Pi)
        radians -= 2.0 * Pi;
    while (radians < -Pi)
        radians += 2.0 * Pi;
    return radians;
}

void PaintToolRotation::Reset(PaintCore* /*core*/) {
    // The steps and the snapshot may stay: they are not read while idle, and the next press and
    // release replace them.
    pressPoints.clear();
    state = Idle;
}

// A piece not turned at all would change nothing; it records nothing either.
void PaintToolRotation::Finish(PaintCore* core) {
    // The steps are tested one by one, not by their sum: 30 degrees about one centre and -30 about
    // another add up to zero but still move the piece.
    const bool turned = std::any_of(stepAngles.cbegin(), stepAngles.cend(), [](double angle) { return angle != 0.0; });
    if ((state == Rotating || state == MovingCentre) && turned)
        Commit(core);
}

// The piece is drawn from the snapshot, not from the live layer. Without this refresh, a commit
// after an undo would write the undone pixels back.
void PaintToolRotation::OnUndo(PaintCore* core) {
    const QImage* layer = ReadLayer(core);
    snapshot = layer != nullptr ? *layer : QImage();
}

void PaintToolRotation::OnRedo(PaintCore* core) {
    OnUndo(core);
}

void PaintToolRotation::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton())
        return;
    if (state == Idle) {
        BeginBand(position);
        state = Dragging;
        const QImage* layer = ReadLayer(core);
        snapshot = layer != nullptr ? *layer : QImage();
    } else if (state == Rotating) {
        if (!stepCentres.isEmpty() && stepCentres.last().contains(position)) {
            state = MovingCentre;
            // The finished step stays as it is and a copy of its centre starts the next one, so
            // moving the handle does not shift the piece. The new angle is 0, and baseAngle must
            // restart with it.
            stepCentres.append(stepCentres.last());
            stepAngles.append(0.0);
            baseAngle = 0.0;
            ReportShown(core, Shown());
        } else
            pressPoints = {position};
    }
}

void PaintToolRotation::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton()) {
        if (state == Rotating && !stepCentres.isEmpty()) {
            const bool onCentre = stepCentres.last().contains(position);
            QGuiApplication::changeOverrideCursor(QCursor(onCentre ? Qt::SizeAllCursor : Qt::PointingHandCursor));
        }
        return;
    }
    if (state == Dragging) {
        ClampCorner(core, position, selection);
    } else if (state == Rotating && !pressPoints.isEmpty() && !stepAngles.isEmpty()) {
        // The QRectF centre is the pivot in RotatedBounds as well. QRect::center() rounds to a
        // whole pixel: for 40 x 40 at the origin it gives 19, not 20.
        const QPointF centre = QRectF(stepCentres.last()).center();
        const QPointF a = QPointF(pressPoints.last()) - centre;
        const QPointF b = QPointF(position) - centre;
        // The signed angle from the press direction a to the pointer direction b, from their cross
        // and dot products: a = (10, 0) and b = (0, 10) give atan2(100, 0), a quarter turn
        // clockwise. It is measured from the press at each move, so errors do not add up;
        // baseAngle adds what earlier drags of this step reached.
        const double angle = std::atan2(b.y() * a.x() - b.x() * a.y(), a.x() * b.x() + a.y() * b.y());
        stepAngles.last() = angle + baseAngle;
    } else if (state == MovingCentre && !stepCentres.isEmpty()) {
        stepCentres.last().moveCenter(position);
    } else
        return;
    ReportShown(core, Shown());
}

void PaintToolRotation::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton())
        return;
    if (state == Dragging) {
        EndBand(core);
        QRect centreHandle = handleTemplate;
        centreHandle.moveCenter(selection.center());
        stepCentres = {centreHandle};
        lastHandle = centreHandle;
        stepAngles = {0.0};
        baseAngle = 0.0;
        state = Rotating;
        ReportShown(core, Shown());
    } else if (state == Rotating && !stepAngles.isEmpty()) {
        // Whole turns only: the next drag starts where the piece stands.
        stepAngles.last() = FoldAngle(stepAngles.last());
        baseAngle = stepAngles.last();
    } else if (state == MovingCentre)
        state = Rotating;
}

void PaintToolRotation::MouseDoubleClick(QMouseEvent* event, const QPoint& /*position*/, PaintCore* core) {
    CommitOnDoubleClick(event, core, state == Rotating);
}

void PaintToolRotation::KeyPress(QKeyEvent* event, PaintCore* core) {
    const int key = event->key();
    if (key == Qt::Key_Escape && (state == Dragging || state == Rotating))
        Cancel(core);
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state == Rotating)
        Commit(core);
}

void PaintToolRotation::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    if (state == Dragging) {
        PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& /*area*/) {
            Band(preview, Normalise(selection), bandPens);
        });
    } else if (state == Rotating || state == MovingCentre) {
        PaintWithPreview(memo, painter, layerIndex, core,
                         [&](QPainter& preview, const QRect& /*area*/) { DrawRotated(preview, true); });
    } else
        PaintPlain(memo, painter, layerIndex, core);
}

QRect PaintToolRotation::RotatedBounds() const {
    // Turns about several centres equal one turn by the sum of the angles plus a shift, so the
    // size needs only the total.
    double total = 0.0;
    for (double angle : stepAngles)
        total += angle;
    const QSize size = TurnedSize(selection.size(), total);
    // Where the selection's centre goes: turned about each step's centre in turn.
    const QPointF selectionCentre = QRectF(selection).center();
    QPointF moved(0.0, 0.0);
    for (int i = 0; i < stepAngles.size() && i < stepCentres.size(); ++i) {
        const QPointF stepCentre = QRectF(stepCentres.at(i)).center() - selectionCentre;
        // `moved` is the offset of the piece's centre from where it began. A half turn about a
        // point 10 to the right takes it from (0, 0) to (20, 0). The steps must run in order, as
        // turns about different centres do not commute.
        moved = stepCentre + Turned(moved - stepCentre, stepAngles.at(i));
    }
    const QPointF centre = selectionCentre + moved;
    const QPoint topLeft(qRound(centre.x() - size.width() / 2.0), qRound(centre.y() - size.height() / 2.0));
    return QRect(topLeft, size);
}

void PaintToolRotation::DrawRotated(QPainter& painter, bool frames) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    // Drawing a transparent colour in the default mode would change nothing; Clear erases the
    // pixels. The inner save and restore keep the mode from reaching the drawing below.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(selection, Qt::transparent);
    painter.restore();
    if (frames)
        Band(painter, selection, bandPens);

    const QImage piece = snapshot.copy(selection);
    double total = 0.0;
    for (double angle : stepAngles)
        total += angle;
    const QRect bounds = RotatedBounds();
    QImage turned(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    turned.fill(Qt::transparent);
    {
        QPainter turner(&turned);
        // QPainter applies the last transform first: the piece's centre goes to the origin, is
        // turned there, then moves to the middle of `turned`. However many steps there are, the
        // original pixels are resampled once.
        turner.translate(turned.width() / 2.0, turned.height() / 2.0);
        turner.rotate(total * DegreesPerRadian);
        turner.translate(-piece.width() / 2.0, -piece.height() / 2.0);
        turner.drawImage(0, 0, piece);
    }
    painter.drawImage(bounds.topLeft(), turned);

    if (frames && !stepCentres.isEmpty()) {
        Band(painter, selection, framePens);
        const QRectF centre(stepCentres.last());
        for (const QPen& pen : bandPens) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(centre.center().x(), centre.top()), QPointF(centre.center().x(), centre.bottom()));
            painter.drawLine(QPointF(centre.left(), centre.center().y()), QPointF(centre.right(), centre.center().y()));
            painter.drawEllipse(centre);
        }
    }
    painter.restore();
}

void PaintToolRotation::Commit(PaintCore* core) {
    // The copy shares its pixels with the snapshot until the painter writes to it, then detaches,
    // so DrawRotated still reads the uncleared piece. The block ends the painter before the image
    // is handed over.
    QImage committed = snapshot;
    {
        QPainter painter(&committed);
        DrawRotated(painter, false);
    }
    target = RotatedBounds();
    core->ReplaceCurrentLayer(committed);
    ChangeCursor();
    state = Idle;
    core->Update();
}

QRect PaintToolRotation::Shown() const {
    // The source area counts even when the piece has left it, because it is shown cleared and
    // framed; the handle may lie outside both.
    QRect shown = Normalise(selection);
    if (state == Rotating || state == MovingCentre) {
        shown |= RotatedBounds();
        if (!stepCentres.isEmpty())
            shown |= stepCentres.last();
    }
    return shown;
}

} // namespace application
