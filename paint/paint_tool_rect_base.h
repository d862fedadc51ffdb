#pragma once

#include "paint_tool_base.h"

#include <array>

namespace application {

// Base of the tools that work on a rectangle of the layer (selection, rotation, text, area size):
// the nine area handles with their hover cursors, the dashed outlines and normalising.
class PaintToolRectBase : public PaintToolBase {
public:
    // Area handles; bit k of a handle mask enables handle k.
    enum Handle {
        HandleTopLeft = 0,
        HandleTop = 1,
        HandleTopRight = 2,
        HandleLeft = 3,
        HandleRight = 4,
        HandleBottomLeft = 5,
        HandleBottom = 6,
        HandleBottomRight = 7,
        HandleInside = 8,
        HandleNone = 9,
    };
    static constexpr int AllHandles = 511;
    static constexpr int EdgeHandles = 255;

    PaintToolRectBase();

    // Outlines stay one screen pixel wide.
    void SetScale(double zoom) override;

    // The rectangle from its smallest to its largest corner coordinates.
    static QRect Normalise(const QRect& rect);
    // The handle zone of the area that holds the point: corner zones are 20 x 20 squares centred on
    // the corners, edge zones run along the edges, the rest of the inside moves.
    static int HitTest(const QRect& area, const QPoint& point);
    // Sets the handle under the pointer (none where the mask disables it) and shows its cursor.
    int Hover(const QRect& area, const QPoint& point, int mask);
    // The rectangle's bottom-right corner becomes the point, kept inside the canvas.
    static void ClampCorner(PaintCore* core, const QPoint& point, QRect& rect);
    // The rectangle drawn with the first pen, then the second.
    static void Band(QPainter& painter, const QRect& rect, const std::array<QPen, 2>& pens);

    int CurrentHandle() const { return handle; }
    const QRect& Selection() const { return selection; }
    const QRect& Target() const { return target; }

protected:
    // The steps the selection, rotation and text tools share. A band starts at the press and ends
    // normalised as the target at the release, with the pointer tracked for the hover cursors.
    void BeginBand(const QPoint& position);
    void EndBand(PaintCore* core);
    // A left-button move grows the band while it is drawn or drags the placed target by the
    // handle under the pointer; a plain move over the placed target shows the handle's cursor.
    // Says whether the band or the target changed.
    bool MoveBandOrTarget(const QPoint& position, PaintCore* core, bool drawing, bool placed, int hoverMask);
    // A double-click on the placed target commits it as Return does.
    void CommitOnDoubleClick(QMouseEvent* event, PaintCore* core, bool placed);
    // Drops the band or the placed target, as Escape does.
    void Cancel(PaintCore* core);
    // Moves the target's edges by the handle under the pointer (HandleInside moves it whole).
    void DragTarget(const QPoint& position);
    // Reports the area shown now and the one shown before (for the repaint), then remembers it.
    void ReportShown(PaintCore* core, const QRect& shown);

    int handle = HandleNone;
    QVector<QPoint> pressPoints;
    QRect selection;
    QRect target;
    std::array<QPen, 2> bandPens;
    std::array<QPen, 2> framePens;
    QRect lastDrawn;
};

} // namespace application
