/*
 * Computes the points of the marks drawn over a camera work and picks the figure, fill and zigzag
 * level for a work code. The wedge figures all go through Wedge, which turns a step width and two
 * step counts into one four-point slice; a slice ends at the width where the next one begins, so a
 * run joins up. The arrows use whole pixels instead and treat the end frames of the run apart. No
 * function keeps state, so a slice can be computed alone and in any order.
 */
#include "camera_mark_shapes.h"

#include "camera_work_table.h"

namespace vask {

namespace {

// Half the width a wedge may take: the cell less two pixels a side.
float HalfSpan(const QRect& r) {
    return static_cast<float>(r.width() - 4) * 0.5f;
}

QVector<QPointF> Quad(float topLeft, float bottomLeft, float bottomRight, float topRight, const QRect& r) {
    // QRect's bottom is top + height - 1. A cell 20 high at 100 ends at 119, and the slice of the
    // cell below it, at 120, starts at 119, so the two edges meet.
    const qreal top = r.top() - 1;
    const qreal bottom = r.bottom();
    return {QPointF(topLeft, top), QPointF(bottomLeft, bottom), QPointF(bottomRight, bottom), QPointF(topRight, top)};
}

// A wedge centred on x whose half-width is a·s at the top and b·s at the bottom of the cell.
QVector<QPointF> Wedge(float x, float s, float a, float b, const QRect& r) {
    // A negative a or b puts the left point to the right of x, which CameraMarkCrossWedge uses
    // past the middle of the run.
    return Quad(x - a * s, x - b * s, x + b * s, x + a * s, r);
}

// The quarter of the drawable width each wedge of a pair takes, computed in double then stored
// single.
float PairQuarter(const QRect& r) {
    return static_cast<float>(static_cast<double>(r.width() - 4) * 0.25);
}

} // namespace

QVector<QPointF> CameraMarkCentreLine(const QRect& r) {
    // center rounds to whole pixels: a cell 44 wide at 0 has its centre at 21, and the bar goes
    // from 20 to 22.
    const int cx = r.center().x();
    return {QPointF(cx - 1, r.top() - 1), QPointF(cx + 1, r.top() - 1), QPointF(cx + 1, r.bottom()),
            QPointF(cx - 1, r.bottom())};
}

QVector<QPointF> CameraMarkOpeningWedge(const QRect& r, int n, int i) {
    // The step is the half-width gained per frame, so n must not be 0. A cell 44 wide and a run of
    // 4 give 20 / 4 = 5: slice 0 goes from 0 to 5 a side, slice 3 from 15 to 20.
    const float s = HalfSpan(r) / static_cast<float>(n);
    return Wedge(static_cast<float>(r.center().x()), s, static_cast<float>(i), static_cast<float>(i + 1), r);
}

QVector<QPointF> CameraMarkClosingWedge(const QRect& r, int n, int i) {
    const float s = HalfSpan(r) / static_cast<float>(n);
    // The counts run down to 0: with a step of 5 and n = 4, slice 0 goes from 20 to 15 a side and
    // slice 3 from 5 to 0.
    return Wedge(static_cast<float>(r.center().x()), s, static_cast<float>(n - i), static_cast<float>(n - i - 1), r);
}

QVector<QPointF> CameraMarkCrossWedge(const QRect& r, int n, int i) {
    // The step is twice that of the other wedges, as the full width is closed and opened again
    // within one run. For a width of 44 and n = 4 it is 10, and h is 2, 1, 0, -1: the sides go 20
    // to 10, 10 to 0, 0 to -10, -10 to -20. With n = 3 the middle slice goes from h = 0.5 to -0.5,
    // so its sides cross inside the cell.
    const float s = static_cast<float>(r.width() - 4) / static_cast<float>(n);
    const float h = static_cast<float>(n) * 0.5f - static_cast<float>(i);
    return Wedge(static_cast<float>(r.center().x()), s, h, h - 1.0f, r);
}

QVector<QPointF> CameraMarkInsetBox(const QRect& r) {
    return {QPointF(r.left() + 3, r.top() + 2), QPointF(r.right() - 4, r.top() + 2),
            QPointF(r.right() - 4, r.bottom() - 3), QPointF(r.left() + 3, r.bottom() - 3)};
}

QVector<QPointF> CameraMarkTag(const QRect& r) {
    const int cy = r.center().y();
    // Points 3 and 6 repeat points 1 and 2: the box shares its left edge with the triangle's
    // upright side. The repeats let the triangle and the box be picked out by index.
    return {QPointF(r.left() + 3, cy),
            QPointF(r.left() + 10, r.top() + 2),
            QPointF(r.left() + 10, r.bottom() - 3),
            QPointF(r.left() + 10, r.top() + 2),
            QPointF(r.right() - 4, r.top() + 2),
            QPointF(r.right() - 4, r.bottom() - 3),
            QPointF(r.left() + 10, r.bottom() - 3)};
}

// On the first frame the head's base lies on the top edge and its tip points down to the centre;
// the last frame is the mirror image. The bar starts one pixel inside the tip, so the two overlap.
// The first frame is tested first, so a run of one frame gets only the head at its top.
QVector<QPointF> CameraMarkRunArrow(const QRect& r, int n, int i) {
    const QPoint c = r.center();
    // Half the cell's height also sets the head's reach to each side: 20 high gives 10, plus 1
    // here, so the base goes from c.x() - 11 to c.x() + 11.
    const int h2 = r.height() / 2;
    if (i == 0) {
        return {
            QPointF(c.x() - h2 - 1, r.top() - 1), QPointF(c.x() + h2 + 1, r.top() - 1), QPointF(c.x(), c.y()),
            QPointF(c.x() - 1, c.y() - 1),        QPointF(c.x() + 1, c.y() - 1),        QPointF(c.x() + 1, r.bottom()),
            QPointF(c.x() - 1, r.bottom())};
    }
    if (i == n - 1) {
        return {
            QPointF(c.x() - h2 - 1, r.bottom()), QPointF(c.x() + h2 + 1, r.bottom()), QPointF(c.x(), c.y()),
            QPointF(c.x() - 1, c.y() + 1),       QPointF(c.x() + 1, c.y() + 1),       QPointF(c.x() + 1, r.top() - 1),
            QPointF(c.x() - 1, r.top() - 1)};
    }
    return CameraMarkCentreLine(r);
}

QVector<QPointF> CameraMarkRunArrowNarrow(const QRect& r, int n, int i) {
    // A run of one frame is its own last frame and gets the head.
    if (i != n - 1)
        return CameraMarkCentreLine(r);
    const QPoint c = r.center();
    const int h2 = r.height() / 2;
    return {QPointF(c.x() - h2, r.bottom()), QPointF(c.x() + h2, r.bottom()), QPointF(c.x(), c.y()),
            QPointF(c.x() - 1, c.y() + 1),   QPointF(c.x() + 1, c.y() + 1),   QPointF(c.x() + 1, r.top() - 1),
            QPointF(c.x() - 1, r.top() - 1)};
}

QVector<QPointF> CameraMarkZigzag(const QRect& r, int level) {
    // For a height of 20, q is 5 and the points lie at top - 1, + 4, + 9, + 14 and + 19. The last
    // is the cell's bottom edge and has the same x as the first, so the line runs on into the next
    // cell unbroken.
    const float q = static_cast<float>(r.height()) * 0.25f;
    const int dx = 2 * (level + 1) * (level + 1);
    const int cx = r.center().x();
    const float top = static_cast<float>(r.top());
    return {QPointF(cx - dx, top - 1.0f), QPointF(cx + dx, top + q - 1.0f), QPointF(cx - dx, top + 2.0f * q - 1.0f),
            QPointF(cx + dx, top + 3.0f * q - 1.0f), QPointF(cx - dx, top + 4.0f * q - 1.0f)};
}

QVector<QPointF> CameraMarkWedgePairOpeningRight(const QRect& r, int n, int i) {
    // Each wedge reaches q to either side of its own centre. A cell 44 wide at 0 gives q = 10 and
    // centres at 12 and 31, so the wedges span at most 2 to 22 and 21 to 41. The left wedge is
    // added first, which fixes its points as 0 to 3.
    const float q = PairQuarter(r);
    const float s = q / static_cast<float>(n);
    const float left = static_cast<float>(r.left() + 2) + q;
    const float right = static_cast<float>(r.center().x()) + q;
    return Wedge(left, s, static_cast<float>(n - i), static_cast<float>(n - i - 1), r) +
           Wedge(right, s, static_cast<float>(i), static_cast<float>(i + 1), r);
}

QVector<QPointF> CameraMarkWedgePairOpeningLeft(const QRect& r, int n, int i) {
    // Same centres and step as in CameraMarkWedgePairOpeningRight, with the two wedges' counts
    // exchanged; a change of layout has to be made in both.
    const float q = PairQuarter(r);
    const float s = q / static_cast<float>(n);
    const float left = static_cast<float>(r.left() + 2) + q;
    const float right = static_cast<float>(r.center().x()) + q;
    return Wedge(left, s, static_cast<float>(i), static_cast<float>(i + 1), r) +
           Wedge(right, s, static_cast<float>(n - i), static_cast<float>(n - i - 1), r);
}

namespace {

struct CodeStyle {
    int code;
    CameraMarkStyle style;
};

using Shape = CameraMarkShape;
using Fill = CameraMarkFill;

// Codes whose figure is not the run arrow; every other code of the table draws the run arrow in
// grey with its label.
// clang-format off
const CodeStyle SpecialCodes[] = {
    // --- Fades, focus and iris: wedges -----------------------------------------------------
    {0,  {Shape::OpeningWedge,          Fill::Grey,          0, true}},  // FI
    {55, {Shape::OpeningWedge,          Fill::Grey,          0, true}},  // Focus IN
    {61, {Shape::OpeningWedge,          Fill::Grey,          0, true}},  // IrisIN
    {1,  {Shape::ClosingWedge,          Fill::Grey,          0, true}},  // FO
    {56, {Shape::ClosingWedge,          Fill::Grey,          0, true}},  // Focus Out
    {62, {Shape::ClosingWedge,          Fill::Grey,          0, true}},  // IrisOut
    {2,  {Shape::OpeningWedge,          Fill::WhiteOutlined, 0, true}},  // WI
    {3,  {Shape::ClosingWedge,          Fill::WhiteOutlined, 0, true}},  // WO
    {4,  {Shape::CrossWedge,            Fill::Grey,          0, true}},  // OL
    {23, {Shape::CrossWedge,            Fill::Grey,          0, true}},  // Strobo
    {60, {Shape::CrossWedge,            Fill::Grey,          0, true}},  // Wipe
    // --- Shakes: zigzags -----------------------------------------------------------------
    {5,  {Shape::Zigzag,                Fill::Line,          0, true}},  // CAM SHAKE S
    {26, {Shape::Zigzag,                Fill::Line,          0, true}},  // Handy S
    {6,  {Shape::Zigzag,                Fill::Line,          1, true}},  // CAM SHAKE M
    {27, {Shape::Zigzag,                Fill::Line,          1, true}},  // Handy M
    {7,  {Shape::Zigzag,                Fill::Line,          2, true}},  // CAM SHAKE L
    {21, {Shape::Zigzag,                Fill::Line,          2, true}},  // Fairing
    {28, {Shape::Zigzag,                Fill::Line,          2, true}},  // Handy L
    {93, {Shape::Zigzag,                Fill::Line,          2, true}},  // GondolaTU
    {94, {Shape::Zigzag,                Fill::Line,          2, true}},  // GondolaTB
    // --- Boxes ---------------------------------------------------------------------------
    {29, {Shape::InsetBox,              Fill::Grey,          0, true}},  // BL K
    {30, {Shape::InsetBox,              Fill::White,         0, true}},  // W K
    {31, {Shape::InsetBox,              Fill::White,         0, true}},  // SUBLINA
    {63, {Shape::Tag,                   Fill::White,         0, true}},  // Insert
    // --- The rest --------------------------------------------------------------------------
    {34, {Shape::RunArrowNarrow,        Fill::Grey,          0, true}},  // Rack Focus
    {69, {Shape::CentreLine,            Fill::Grey,          0, false}}, // Bar
    {70, {Shape::WedgePairOpeningRight, Fill::Grey,          0, true}},  // Strobo 1
    {71, {Shape::WedgePairOpeningLeft,  Fill::Grey,          0, true}},  // Strobo 2
};
// clang-format on

} // namespace

CameraMarkStyle CameraMarkStyleOfCode(int code) {
    // Checked before the search, because the last return gives a run arrow to whatever is not
    // listed.
    if (code < 0 || code >= CameraWorkCount)
        return CameraMarkStyle();
    // The first match wins, so a code should be listed once; the order of the rows does not
    // matter. Code 6 gives a zigzag of level 1, while 8 is not listed and falls through to the run
    // arrow.
    for (const CodeStyle& special : SpecialCodes) {
        if (special.code == code)
            return special.style;
    }
    return {Shape::RunArrow, Fill::Grey, 0, true};
}

} // namespace vask
