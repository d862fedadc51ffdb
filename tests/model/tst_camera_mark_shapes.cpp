/*
 * Compares the point lists of the camera mark drawing functions with lists worked out for one 80 x
 * 15 cell, and checks that the slices of a mark spread over several frames meet without a gap. The
 * point tables carry a shape as an int, which ShapeOf turns into a call with the cell, the run
 * length n and the frame index i. A separate table goes from a camera work code to the shape,
 * fill, zigzag level and label flag chosen for it. The tests share no changing state, so their
 * order does not matter.
 */
#include "common/test_main.h"
#include "model/camera_mark_shapes.h"
#include "model/camera_work_table.h"

#include <cmath>

using namespace vask;

using Points = QVector<QPointF>;
Q_DECLARE_METATYPE(Points)

namespace {

// The cell of the examples: left 0, top 0, 80 x 15, so right 79, bottom 14, centre (39, 7).
const QRect Cell(0, 0, 80, 15);

// Unscoped, with the values cast to int for the table column. PairLeft has no case of its own in
// ShapeOf and is reached through default, so a value added here without a case would be drawn as
// PairLeft too.
enum ShapeId { Centre, Opening, Closing, Cross, Inset, Tag, Arrow, ArrowNarrow, Zigzag, PairRight, PairLeft };

// Centre, Inset and Tag take the cell alone and ignore n and i. Zigzag does not depend on the
// frame; its level travels in n.
Points ShapeOf(int shape, const QRect& r, int n, int i) {
    switch (shape) {
    case Centre:
        return CameraMarkCentreLine(r);
    case Opening:
        return CameraMarkOpeningWedge(r, n, i);
    case Closing:
        return CameraMarkClosingWedge(r, n, i);
    case Cross:
        return CameraMarkCrossWedge(r, n, i);
    case Inset:
        return CameraMarkInsetBox(r);
    case Tag:
        return CameraMarkTag(r);
    case Arrow:
        return CameraMarkRunArrow(r, n, i);
    case ArrowNarrow:
        return CameraMarkRunArrowNarrow(r, n, i);
    case Zigzag:
        return CameraMarkZigzag(r, n);
    case PairRight:
        return CameraMarkWedgePairOpeningRight(r, n, i);
    default:
        return CameraMarkWedgePairOpeningLeft(r, n, i);
    }
}

// The tolerance is absolute, 1e-3 per coordinate, and points are compared in list order, so the
// same outline started at another corner does not match.
bool SamePoints(const Points& a, const Points& b) {
    // Has to come first, because the loop reads b up to the size of a.
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k) {
        if (std::abs(a.at(k).x() - b.at(k).x()) > 1e-3 || std::abs(a.at(k).y() - b.at(k).y()) > 1e-3)
            return false;
    }
    return true;
}

} // namespace

class TestCameraMarkShapes : public QObject {
    Q_OBJECT

private slots:
    void pointLists_data();
    void pointLists();
    void slicesJoinOverARun_data();
    void slicesJoinOverARun();
    void singlePrecisionSteps();
    void codeStyles_data();
    void codeStyles();
};

void TestCameraMarkShapes::pointLists_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("i");
    QTest::addColumn<Points>("points");

    // The half-width is i * 38 / n at the top and (i + 1) * 38 / n at the bottom. With n 4 a step
    // is 9.5, so frame 0 widens from 0 to 9.5 around x 39 and frame 3 from 28.5 to 38. The top
    // edge lies at y -1, one row above the cell.
    QTest::newRow("opening wedge, n 4, i 0")
        << int(Opening) << 4 << 0 << Points{{39, -1}, {29.5, 14}, {48.5, 14}, {39, -1}};
    QTest::newRow("opening wedge, n 4, i 3")
        << int(Opening) << 4 << 3 << Points{{10.5, -1}, {1, 14}, {77, 14}, {67.5, -1}};
    // Starts at the full half-width of 38 and loses one step of 9.5 by the bottom, so the bottom
    // left point is at 39 - 28.5 = 10.5.
    QTest::newRow("closing wedge, n 4, i 0")
        << int(Closing) << 4 << 0 << Points{{1, -1}, {10.5, 14}, {67.5, 14}, {77, -1}};
    QTest::newRow("one-frame fade in: centre top to full bottom")
        << int(Opening) << 1 << 0 << Points{{39, -1}, {1, 14}, {77, 14}, {39, -1}};
    // The head is 16 wide, with its base on the top edge and its tip at the centre (39, 7). The
    // shaft, x 38 to 40, starts at y 6 and so reaches one row into the head.
    QTest::newRow("run arrow, first frame")
        << int(Arrow) << 4 << 0 << Points{{31, -1}, {47, -1}, {39, 7}, {38, 6}, {40, 6}, {40, 14}, {38, 14}};
    QTest::newRow("run arrow, middle frame") << int(Arrow) << 4 << 1 << Points{{38, -1}, {40, -1}, {40, 14}, {38, 14}};
    // Upside down against the first frame: the head stands on the bottom edge, still pointing at
    // the centre, and the shaft runs from y 8 up to the top edge.
    QTest::newRow("run arrow, last frame")
        << int(Arrow) << 4 << 3 << Points{{31, 14}, {47, 14}, {39, 7}, {38, 8}, {40, 8}, {40, -1}, {38, -1}};
    // With n 1 the frame is both first and last, and the first-frame form wins.
    QTest::newRow("run arrow, one frame: the head form")
        << int(Arrow) << 1 << 0 << Points{{31, -1}, {47, -1}, {39, 7}, {38, 6}, {40, 6}, {40, 14}, {38, 14}};
    QTest::newRow("narrow arrow, first frame: no head")
        << int(ArrowNarrow) << 4 << 0 << Points{{38, -1}, {40, -1}, {40, 14}, {38, 14}};
    QTest::newRow("narrow arrow, last frame")
        << int(ArrowNarrow) << 4 << 3 << Points{{32, 14}, {46, 14}, {39, 7}, {38, 8}, {40, 8}, {40, -1}, {38, -1}};
    QTest::newRow("centre line") << int(Centre) << 1 << 0 << Points{{38, -1}, {40, -1}, {40, 14}, {38, 14}};
    // The middle column holds the level here, not a run length. The points go down in steps of 15
    // / 4 = 3.75 and swing 2, 8 or 18 to either side of x 39 for levels 0, 1 and 2.
    QTest::newRow("zigzag level 0") << int(Zigzag) << 0 << 0
                                    << Points{{37, -1}, {41, 2.75}, {37, 6.5}, {41, 10.25}, {37, 14}};
    QTest::newRow("zigzag level 1") << int(Zigzag) << 1 << 0
                                    << Points{{31, -1}, {47, 2.75}, {31, 6.5}, {47, 10.25}, {31, 14}};
    QTest::newRow("zigzag level 2") << int(Zigzag) << 2 << 0
                                    << Points{{21, -1}, {57, 2.75}, {21, 6.5}, {57, 10.25}, {21, 14}};
    QTest::newRow("inset box") << int(Inset) << 1 << 0 << Points{{3, 2}, {75, 2}, {75, 11}, {3, 11}};
    QTest::newRow("tag") << int(Tag) << 1 << 0
                         << Points{{3, 7}, {10, 2}, {10, 11}, {10, 2}, {75, 2}, {75, 11}, {10, 11}};
    // q = 19, s = 9.5, left wedge centred on 21, right wedge on 58.
    QTest::newRow("pair opening right, n 2, i 0")
        << int(PairRight) << 2 << 0
        << Points{{2, -1}, {11.5, 14}, {30.5, 14}, {40, -1}, {58, -1}, {48.5, 14}, {67.5, 14}, {58, -1}};
    // In frame 1 the left wedge widens from 9.5 to 19 around x 21 while the right one narrows from
    // 9.5 to 0 around x 58, which is why its two bottom points coincide.
    QTest::newRow("pair opening left, n 2, i 1")
        << int(PairLeft) << 2 << 1
        << Points{{11.5, -1}, {2, 14}, {40, 14}, {30.5, -1}, {48.5, -1}, {58, 14}, {58, 14}, {67.5, -1}};
}

void TestCameraMarkShapes::pointLists() {
    QFETCH(int, shape);
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(Points, points);
    const Points actual = ShapeOf(shape, Cell, n, i);
    QVERIFY2(SamePoints(actual, points), qPrintable(QString::number(actual.size()) + QStringLiteral(" points")));
}

void TestCameraMarkShapes::slicesJoinOverARun_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("n");
    QTest::newRow("opening wedge") << int(Opening) << 5;
    QTest::newRow("closing wedge") << int(Closing) << 5;
    QTest::newRow("cross wedge") << int(Cross) << 6;
    QTest::newRow("pair opening right") << int(PairRight) << 3;
    QTest::newRow("pair opening left") << int(PairLeft) << 3;
}

// The bottom edge of one frame's slice is the top edge of the next one's, one row lower.
void TestCameraMarkShapes::slicesJoinOverARun() {
    QFETCH(int, shape);
    QFETCH(int, n);
    for (int i = 0; i + 1 < n; ++i) {
        const Points upper = ShapeOf(shape, Cell, n, i);
        // The next frame's cell lies 15 rows down, so its top edge is at 15 - 1 = 14, the y of the
        // upper slice's bottom edge.
        const Points lower = ShapeOf(shape, Cell.translated(0, 15), n, i + 1);
        // A wedge is listed top left, bottom left, bottom right, top right. The pair shapes list
        // two wedges one after the other, hence the step of 4.
        for (int wedge = 0; wedge < upper.size(); wedge += 4) {
            QCOMPARE(upper.at(wedge + 1).x(), lower.at(wedge).x());
            QCOMPARE(upper.at(wedge + 2).x(), lower.at(wedge + 3).x());
            QCOMPARE(upper.at(wedge + 1).y(), lower.at(wedge).y());
        }
    }
}

void TestCameraMarkShapes::singlePrecisionSteps() {
    // Cross wedge, n 3: s = 76 / 3 in single precision; the middle frame crosses itself.
    const float s = 76.0f / 3.0f;
    // The first side starts 1.5 steps left of the centre and moves one step right per frame: 39 -
    // 38 = 1 at the top, then 39 - 12.667 = 26.333 at the bottom.
    const Points first = CameraMarkCrossWedge(Cell, 3, 0);
    QCOMPARE(first.at(0).x(), double(39.0f - 1.5f * s));
    QCOMPARE(first.at(1).x(), double(39.0f - 0.5f * s));
    const Points middle = CameraMarkCrossWedge(Cell, 3, 1);
    QCOMPARE(middle.at(0).x(), double(39.0f - 0.5f * s));
    QCOMPARE(middle.at(1).x(), double(39.0f + 0.5f * s));
    // The sides have changed places: the point listed as bottom left, x 51.667, is now to the
    // right of the one listed as bottom right.
    QVERIFY(middle.at(1).x() > middle.at(2).x());
    const Points last = CameraMarkCrossWedge(Cell, 3, 2);
    QCOMPARE(last.at(1).x(), double(39.0f + 1.5f * s));
    // The half-widths: 38 and 12.667 at the first frame's top and bottom.
    QVERIFY(std::abs((first.at(3).x() - first.at(0).x()) / 2 - 38.0) < 1e-3);
    QVERIFY(std::abs((first.at(2).x() - first.at(1).x()) / 2 - 12.6667) < 1e-3);
}

void TestCameraMarkShapes::codeStyles_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("labelled");

    using S = CameraMarkShape;
    using F = CameraMarkFill;
    QTest::newRow("0 FI") << 0 << int(S::OpeningWedge) << int(F::Grey) << 0 << true;
    QTest::newRow("62 IrisOut") << 62 << int(S::ClosingWedge) << int(F::Grey) << 0 << true;
    QTest::newRow("2 WI") << 2 << int(S::OpeningWedge) << int(F::WhiteOutlined) << 0 << true;
    QTest::newRow("3 WO") << 3 << int(S::ClosingWedge) << int(F::WhiteOutlined) << 0 << true;
    QTest::newRow("23 Strobo") << 23 << int(S::CrossWedge) << int(F::Grey) << 0 << true;
    QTest::newRow("5 shake S") << 5 << int(S::Zigzag) << int(F::Line) << 0 << true;
    QTest::newRow("27 Handy M") << 27 << int(S::Zigzag) << int(F::Line) << 1 << true;
    QTest::newRow("94 GondolaTB") << 94 << int(S::Zigzag) << int(F::Line) << 2 << true;
    QTest::newRow("29 BL K") << 29 << int(S::InsetBox) << int(F::Grey) << 0 << true;
    QTest::newRow("31 SUBLINA") << 31 << int(S::InsetBox) << int(F::White) << 0 << true;
    QTest::newRow("34 Rack Focus") << 34 << int(S::RunArrowNarrow) << int(F::Grey) << 0 << true;
    QTest::newRow("63 Insert") << 63 << int(S::Tag) << int(F::White) << 0 << true;
    QTest::newRow("69 Bar: no label") << 69 << int(S::CentreLine) << int(F::Grey) << 0 << false;
    QTest::newRow("70 Strobo 1") << 70 << int(S::WedgePairOpeningRight) << int(F::Grey) << 0 << true;
    QTest::newRow("71 Strobo 2") << 71 << int(S::WedgePairOpeningLeft) << int(F::Grey) << 0 << true;
    QTest::newRow("12 PAN: run arrow") << 12 << int(S::RunArrow) << int(F::Grey) << 0 << true;
    QTest::newRow("95 Wxp: run arrow") << 95 << int(S::RunArrow) << int(F::Grey) << 0 << true;
    QTest::newRow("96: nothing") << 96 << int(S::None) << int(F::Grey) << 0 << false;
    QTest::newRow("-1: nothing") << -1 << int(S::None) << int(F::Grey) << 0 << false;
}

void TestCameraMarkShapes::codeStyles() {
    QFETCH(int, code);
    QFETCH(int, shape);
    QFETCH(int, fill);
    QFETCH(int, level);
    QFETCH(bool, labelled);
    const CameraMarkStyle style = CameraMarkStyleOfCode(code);
    QCOMPARE(int(style.shape), shape);
    // A mark without a shape has no fill to compare, so the Grey in the rows for 96 and -1 is a
    // filler. The level and the label flag are still checked.
    if (style.shape != CameraMarkShape::None)
        QCOMPARE(int(style.fill), fill);
    QCOMPARE(style.zigzagLevel, level);
    QCOMPARE(style.labelled, labelled);
}

LUMO_TEST_MAIN(TestCameraMarkShapes)
#include "tst_camera_mark_shapes.moc"
