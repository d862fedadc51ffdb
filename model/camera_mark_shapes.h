#pragma once

#include <QPointF>
#include <QRect>
#include <QVector>

namespace vask {

// The figures drawn over a camera work in the CAMERA field, one slice per frame of its run: a slice
// is the part of the figure inside one cell rectangle r (QRect conventions, centre r.center()), and
// the slices of a run join into one figure. n is the run's length in frames (at least 1), i the
// frame's place in it (0 <= i < n). Apart from the inset box and the tag every slice reaches from
// r.top() - 1 to r.bottom(), so consecutive slices overlap by one pixel. Step widths and fractional
// heights are computed in single precision, as the sheet has always drawn them; the grid and the
// printed page call the same functions and pick points by their index, so the point order is fixed.

// A bar two pixels wide through the centre.
QVector<QPointF> CameraMarkCentreLine(const QRect& r);
// Widens from nothing at the top of the run to the cell's width less 4 at its bottom.
QVector<QPointF> CameraMarkOpeningWedge(const QRect& r, int n, int i);
// The opening wedge mirrored in time.
QVector<QPointF> CameraMarkClosingWedge(const QRect& r, int n, int i);
// Narrows to a point at the middle of the run and widens again; the crossing slice shows two
// triangles under the winding fill.
QVector<QPointF> CameraMarkCrossWedge(const QRect& r, int n, int i);
// The same box inside every cell of the run.
QVector<QPointF> CameraMarkInsetBox(const QRect& r);
// A triangle pointing left (points 0 to 2) beside a box (points 3 to 6).
QVector<QPointF> CameraMarkTag(const QRect& r);
// A bar with an arrow head at each end of the run: seven points (head 0 to 2, bar 3 to 6) on the
// first and the last frame, the centre line's four in between.
QVector<QPointF> CameraMarkRunArrow(const QRect& r, int n, int i);
// As the run arrow, with a head one pixel narrower a side and only at the end of the run.
QVector<QPointF> CameraMarkRunArrowNarrow(const QRect& r, int n, int i);
// An open zigzag of five points; level 0, 1 or 2 swings 2, 8 or 18 pixels to each side.
QVector<QPointF> CameraMarkZigzag(const QRect& r, int level);
// Two wedges side by side (points 0 to 3 and 4 to 7): the left one closes over the run, the right
// one opens.
QVector<QPointF> CameraMarkWedgePairOpeningRight(const QRect& r, int n, int i);
// The left wedge opens, the right one closes.
QVector<QPointF> CameraMarkWedgePairOpeningLeft(const QRect& r, int n, int i);

// Which figure a camera-work code draws and how it is filled.
enum class CameraMarkShape {
    None, // a code outside the camera-work table: nothing is drawn, label included
    CentreLine,
    OpeningWedge,
    ClosingWedge,
    CrossWedge,
    InsetBox,
    Tag,
    RunArrow,
    RunArrowNarrow,
    Zigzag,
    WedgePairOpeningRight,
    WedgePairOpeningLeft,
};

enum class CameraMarkFill {
    Grey,
    White,
    // White with a white pen, then the wedge's edges in grey (the white fades).
    WhiteOutlined,
    // A grey polyline two pixels wide.
    Line,
};

struct CameraMarkStyle {
    CameraMarkShape shape = CameraMarkShape::None;
    CameraMarkFill fill = CameraMarkFill::Grey;
    int zigzagLevel = 0;
    // The camera work's name is written over the mark on the run's first two frames.
    bool labelled = false;
};

// The figure of a camera-work code (0 to 95); every other code gives shape None.
CameraMarkStyle CameraMarkStyleOfCode(int code);

} // namespace vask
