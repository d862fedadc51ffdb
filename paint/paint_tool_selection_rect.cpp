/*
 * Lets a rectangular piece of the layer be moved, scaled or erased. The state goes from Idle
 * through Dragging to Selected, and a commit or cancel leads back to Idle. `selection` stays the
 * source area while the handles change `target`; the base class does the dragging. DrawSelection
 * serves both the preview and Commit, so the committed result matches what was shown, without the
 * frames.
 */
#include "paint_tool_selection_rect.h"

#include "paint_core.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace application {

void PaintToolSelectionRect::Reset(PaintCore* /*core*/) {
    pressPoints.clear();
    state = Idle;
}

// A piece left where it was selected would change nothing; it records nothing either.
void PaintToolSelectionRect::Finish(PaintCore* core) {
    // `selection` was normalised at the release, but `target` may be inverted after an edge was
    // dragged past its opposite, so it is normalised before comparing. Return, unlike this,
    // commits an unmoved piece as well.
    if (state == Selected && Normalise(target) != selection)
        Commit(core, true);
}

void PaintToolSelectionRect::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* /*core*/) {
    if (!IsLeftButton())
        return;
    if (state == Idle) {
        BeginBand(position);
        state = Dragging;
    } else if (state == Selected)
        pressPoints = {position};
}

void PaintToolSelectionRect::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (MoveBandOrTarget(position, core, state == Dragging, state == Selected, AllHandles))
        ReportShown(core, Shown());
}

void PaintToolSelectionRect::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton() || state != Dragging)
        return;
    EndBand(core);
    state = Selected;
    ReportShown(core, Shown());
}

void PaintToolSelectionRect::MouseDoubleClick(QMouseEvent* event, const QPoint& /*position*/, PaintCore* core) {
    CommitOnDoubleClick(event, core, state == Selected);
}

void PaintToolSelectionRect::KeyPress(QKeyEvent* event, PaintCore* core) {
    const int key = event->key();
    if (key == Qt::Key_Escape && (state == Dragging || state == Selected))
        Cancel(core);
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state == Selected)
        Commit(core, true);
    else if (key == Qt::Key_Delete && state == Selected) {
        // The piece lands nowhere: the selected pixels are erased and nothing is drawn back.
        target = QRect(-1, -1, 0, 0);
        Commit(core, false);
    }
}

void PaintToolSelectionRect::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex,
                                   PaintCore* core) {
    if (state == Dragging) {
        PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& /*area*/) {
            Band(preview, Normalise(selection), bandPens);
        });
    } else if (state == Selected) {
        // No snapshot is kept, unlike in the rotation tool: the piece is cut from the layer at
        // each paint and again in Commit, so both follow a layer that has changed meanwhile.
        const QImage& layer = memo->layers.at(layerIndex).Pixmap();
        PaintWithPreview(memo, painter, layerIndex, core,
                         [&](QPainter& preview, const QRect& /*area*/) { DrawSelection(preview, layer, true, true); });
    } else
        PaintPlain(memo, painter, layerIndex, core);
}

// The selection's own rectangle is cleared, so no strip of unselected drawing is erased beside it
// and no strip of the source is left behind.
void PaintToolSelectionRect::DrawSelection(QPainter& painter, const QImage& source, bool frames, bool withPiece) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect shownTarget = Normalise(target);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(selection, Qt::transparent);
    painter.restore();
    if (frames)
        Band(painter, selection, bandPens);
    if (withPiece) {
        // The piece comes from `source`, since the painter's own copy of the area has just been
        // cleared. It is scaled from the original pixels each time, so repeated drags do not blur
        // it further: 100 x 50 dragged to 200 x 50 is stretched once. The normalised size is at
        // least 1 x 1 and positive, so dragging an edge across does not mirror the piece.
        const QImage piece =
            source.copy(selection).scaled(shownTarget.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(shownTarget.topLeft(), piece);
    }
    if (frames)
        Band(painter, shownTarget, framePens);
    painter.restore();
}

void PaintToolSelectionRect::Commit(PaintCore* core, bool withPiece) {
    const QImage* layer = ReadLayer(core);
    if (layer == nullptr)
        return;
    // The painter's first write detaches this copy, so *layer keeps the pixels that DrawSelection
    // reads after clearing the area.
    QImage committed = *layer;
    {
        QPainter painter(&committed);
        DrawSelection(painter, *layer, false, withPiece);
    }
    core->ReplaceCurrentLayer(committed);
    ChangeCursor();
    state = Idle;
    core->Update();
}

QRect PaintToolSelectionRect::Shown() const {
    // Until the release sets it, `target` still holds the rectangle of the previous selection, so
    // it is left out here.
    if (state == Dragging)
        return Normalise(selection);
    return Normalise(selection) | Normalise(target);
}

} // namespace application
