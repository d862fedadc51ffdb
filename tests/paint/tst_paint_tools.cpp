/*
 * Sends mouse and key events to a shown paint canvas and compares the board's layer with what the
 * tool should have left there. Pen and line strokes are checked against an image painted by
 * QPainter with the same points and pen, while erasers and fills are checked by counting inked
 * pixels and sampling a few. Most tests also check the number of history entries, since a finished
 * stroke must make exactly one. init creates a FreshTable before each test or data row and cleanup
 * drops it, so no drawing carries over. The last test calls FloodFilled directly, without a
 * canvas.
 */
#include "common/test_main.h"
#include "paint/flood_fill.h"
#include "paint/paint_tool_eraser.h"
#include "paint/paint_tool_line.h"
#include "paint/paint_tool_pen.h"
#include "paint/paint_undo.h"
#include "paint_test_support.h"

using application::PaintCore;
using namespace painttest;

Q_DECLARE_METATYPE(QVector<QPoint>)

namespace {

// Paints the reference for a pen stroke: all points go into one drawPolyline call, so a
// half-transparent colour covers each pixel once even where the stroke crosses itself. Separate
// segments would darken at joints and crossings.
QImage Polyline(const QSize& size, const QVector<QPoint>& points, const QPen& pen) {
    QImage image = BlankLayer(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.drawPolyline(points.constData(), points.size());
    return image;
}

// Width, round caps and round joins all have to match the tools' own pen, because the results are
// compared as whole images.
QPen ToolPen(const QColor& color, int width) {
    QPen pen(color);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A closed one-pixel outline of the rectangle, drawn without antialiasing.
void DrawOutline(const QRect& rect, const QColor& color) {
    std::unique_ptr<QPainter> painter(LayerPainter());
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one column and one row more than the rectangle's size.
    // QRect(20, 20, 40, 30) marks x 20 to 60 and y 20 to 50, which is 41 by 31 pixels around an
    // interior of 39 by 29. The fill tests count with these numbers.
    painter->drawRect(rect);
}

// On a premultiplied image pixel() returns colour channels already scaled by alpha. Converting
// first gives a value that can be compared with QColor::rgba().
QRgb Unpremultiplied(const QImage& image, int x, int y) {
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

class TestPaintTools : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void penCommitsOnePolylineOfItsPoints_data();
    void penCommitsOnePolylineOfItsPoints();
    void shiftPressJoinsThePreviousEnd_data();
    void shiftPressJoinsThePreviousEnd();
    void lineDrawsOneSegmentAsOneEntry();
    void dragKeepsItsStrokeThroughOtherInput_data();
    void dragKeepsItsStrokeThroughOtherInput();
    void pressAfterALostReleaseDraws();
    void escapeThenReleaseLeavesTheLayerAndHistory();
    void eraserClearsItsSquare_data();
    void eraserClearsItsSquare();
    void fastEraserDragErasesItsLastPoints();
    void fillStaysInsideAClosedOutline();
    void fillComparesAlpha_data();
    void fillComparesAlpha();
    void fillSeededOnTheOutlineRecoloursTheOutline();
    void fillReachesTheRightAndBottomEdges_data();
    void fillReachesTheRightAndBottomEdges();
    void fillOutsideTheLayerChangesNothing();

private:
    // Lives from init to cleanup. The canvases are locals of the test functions, so they are gone
    // before it is released.
    std::unique_ptr<FreshTable> table;
};

void TestPaintTools::init() {
    table = std::make_unique<FreshTable>();
}

void TestPaintTools::cleanup() {
    table.reset();
    // Override cursors form a stack and each restore removes one, so the loop runs until none is
    // left. Otherwise a cursor set during one test would still be there in the next.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TestPaintTools::penCommitsOnePolylineOfItsPoints_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::newRow("thin black") << QColor(0, 0, 0) << 1 << QVector<QPoint>{{10, 10}, {40, 12}, {60, 50}, {20, 70}};
    // Overlapping segments of one stroke do not darken each other.
    QTest::newRow("wide half-transparent crossing itself")
        << QColor(200, 0, 0, 128) << 9 << QVector<QPoint>{{10, 40}, {90, 40}, {50, 10}, {50, 75}};
    // A press with no movement still has to make its history entry. The reference image comes from
    // the same one-point list, so the layer must match whatever QPainter draws for it.
    QTest::newRow("single press") << QColor(0, 0, 255) << 6 << QVector<QPoint>{{30, 30}};
}

void TestPaintTools::penCommitsOnePolylineOfItsPoints() {
    QFETCH(QColor, color);
    QFETCH(int, width);
    QFETCH(QVector<QPoint>, points);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    // No tool is selected here: the canvas that ShownCanvas returns already draws with the pen.
    canvas->SetPenColor(color);
    canvas->SetPenSize(width);

    Drag(canvas.get(), points);

    QCOMPARE(Normalised(BoardLayer()), Normalised(Polyline(QSize(100, 80), points, ToolPen(color, width))));
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintTools::shiftPressJoinsThePreviousEnd_data() {
    QTest::addColumn<bool>("strokeBefore");
    QTest::addColumn<QPoint>("expectedStart");
    // With no stroke to continue from, the joining segment starts at the layer's origin.
    QTest::newRow("right after selecting the pen") << false << QPoint(0, 0);
    QTest::newRow("after a stroke") << true << QPoint(40, 30);
}

// A press with Shift draws a straight segment from the end of the last stroke to the pressed
// point. The row with a stroke expects it to run from (40, 30) to (80, 60).
void TestPaintTools::shiftPressJoinsThePreviousEnd() {
    QFETCH(bool, strokeBefore);
    QFETCH(QPoint, expectedStart);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypePen);
    if (strokeBefore) {
        Drag(canvas.get(), {QPoint(10, 30), QPoint(40, 30)});
        canvas->ClearCurrentLayer();
        // Clearing resets the tool; draw the first stroke again.
        Drag(canvas.get(), {QPoint(10, 30), QPoint(40, 30)});
    }
    // Taken after the first stroke, so the expected image below needs only the segment added. The
    // deep copy keeps it apart from later drawing on the layer.
    const QImage before = BoardLayer().copy();

    Press(canvas.get(), QPoint(80, 60), Qt::LeftButton, Qt::ShiftModifier);
    // The move and the release at (5, 70) must leave no mark: the expected image ends at the
    // pressed point.
    Move(canvas.get(), QPoint(5, 70));
    Release(canvas.get(), QPoint(5, 70), Qt::LeftButton, Qt::ShiftModifier);

    QImage expected = before;
    {
        // The inner block ends the painter before the image is compared. The segment is painted
        // over the earlier stroke as a drawing of its own, with black and width 1, which are the
        // canvas settings when nothing has been set.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(ToolPen(Qt::black, 1));
        const QPoint segment[] = {expectedStart, QPoint(80, 60)};
        painter.drawPolyline(segment, 2);
    }
    QCOMPARE(Normalised(BoardLayer()), Normalised(expected));
}

void TestPaintTools::lineDrawsOneSegmentAsOneEntry() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeLine);
    canvas->SetPenSize(3);

    // The middle point is only passed through. The line joins the first and the last point, so
    // nothing may remain of the line shown towards (30, 30).
    Drag(canvas.get(), {QPoint(10, 70), QPoint(30, 30), QPoint(90, 10)});

    QImage expected = BlankLayer(QSize(100, 80));
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(ToolPen(Qt::black, 3));
        painter.drawLine(QPoint(10, 70), QPoint(90, 10));
    }
    QCOMPARE(Normalised(BoardLayer()), Normalised(expected));
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintTools::dragKeepsItsStrokeThroughOtherInput_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("other");
    const int right = int(Qt::RightButton);
    const int middle = int(Qt::MiddleButton);
    QTest::newRow("pen, the right button") << int(PaintCore::PenTypePen) << right;
    QTest::newRow("pen, the middle button") << int(PaintCore::PenTypePen) << middle;
    QTest::newRow("line, the right button") << int(PaintCore::PenTypeLine) << right;
    QTest::newRow("eraser, the right button") << int(PaintCore::PenTypeEraserS) << right;
}

// Another button pressed and let go while the left button draws: the drag goes on as if nothing
// came between, and its release commits the whole stroke.
void TestPaintTools::dragKeepsItsStrokeThroughOtherInput() {
    QFETCH(int, tool);
    QFETCH(int, other);
    const QVector<QPoint> points = {{10, 10}, {40, 20}, {60, 50}, {85, 70}};
    // Runs the same left-button drag on a new canvas, with or without the second button in
    // between, and returns the resulting layer. A null image reports failure, since the QtTest
    // check macros return without a value and cannot be used in a lambda that returns an image.
    const auto draw = [&](bool interrupted) {
        auto canvas = ShownCanvas();
        if (!canvas)
            return QImage();
        canvas->SetPenSize(3);
        // An eraser leaves no trace on an empty layer, so the board is filled first to give the
        // two runs something to compare.
        if (tool == PaintCore::PenTypeEraserS)
            FillBoard(BoardLayer().rect());
        canvas->SetPenType(tool);
        QWidget* widget = canvas.get();
        // Builds the events by hand so that each one states both the button that changed and the
        // buttons held afterwards. A move names no changed button, and a release no longer lists
        // the one let go.
        const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        };
        const Qt::MouseButton button = Qt::MouseButton(other);
        send(QEvent::MouseButtonPress, points.at(0), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, points.at(1), Qt::NoButton, Qt::LeftButton);
        if (interrupted)
            send(QEvent::MouseButtonPress, points.at(1), button, Qt::LeftButton | button);
        // While the second button is down the move reports both as held, so the canvas cannot rely
        // on the left button being the only one.
        send(QEvent::MouseMove, points.at(2), Qt::NoButton, interrupted ? Qt::LeftButton | button : Qt::LeftButton);
        if (interrupted)
            send(QEvent::MouseButtonRelease, points.at(2), button, Qt::LeftButton);
        send(QEvent::MouseMove, points.at(3), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, points.at(3), Qt::LeftButton, Qt::NoButton);
        // The count is taken after the left release, so an entry made by the other button's press
        // or release would show up here as a second one.
        if (canvas->History()->Count() != 1)
            return QImage();
        return Normalised(BoardLayer());
    };
    // The undisturbed run is the reference. It is checked for null first, because a failed
    // reference would say nothing about the interrupted drag.
    const QImage expected = draw(false);
    QVERIFY(!expected.isNull());
    const QImage drawn = draw(true);
    QVERIFY2(!drawn.isNull(), "the drag committed no stroke, or more than one");
    QCOMPARE(drawn, expected);
}

// A release the canvas never heard (the window system gave it elsewhere) must not leave it deaf:
// the next press of that button, or of another once it is up, draws.
void TestPaintTools::pressAfterALostReleaseDraws() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    QWidget* widget = canvas.get();
    const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    // This press and move get no release. The second left press must drop the unfinished stroke:
    // the comparison below allows no pixel of it, and the history holds only the stroke that
    // follows.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    const QVector<QPoint> points = {{30, 40}, {70, 60}};
    send(QEvent::MouseButtonPress, points.at(0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, points.at(1), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.at(1), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Normalised(BoardLayer()), Normalised(Polyline(QSize(100, 80), points, ToolPen(Qt::black, 1))));
    QCOMPARE(canvas->History()->Count(), 1);

    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    // Taken after the right press, so a difference found later comes from the left drag. That drag
    // must draw although no release of the right button was ever sent.
    const QImage before = Normalised(BoardLayer());
    Drag(widget, {QPoint(10, 70), QPoint(90, 70)});
    QVERIFY(Normalised(BoardLayer()) != before);
    QCOMPARE(canvas->History()->Count(), 2);
}

void TestPaintTools::escapeThenReleaseLeavesTheLayerAndHistory() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeLine);

    Press(canvas.get(), QPoint(10, 10));
    Move(canvas.get(), QPoint(70, 50));
    // Escape abandons the line while the button is still down. The release that follows must find
    // nothing to commit, so both the layer and the history stay empty.
    Key(canvas.get(), Qt::Key_Escape);
    Release(canvas.get(), QPoint(70, 50));

    QCOMPARE(InkCount(BoardLayer()), 0);
    QCOMPARE(canvas->History()->Count(), 0);
}

void TestPaintTools::eraserClearsItsSquare_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("widgetPoint");
    QTest::addColumn<QRect>("cleared");
    // The square's top-left lies 2 pixels right of and below (x - side / 2, y - side / 2).
    QTest::newRow("small at (10, 10)") << int(PaintCore::PenTypeEraserS) << 1.0 << QPoint(10, 10)
                                       << QRect(QPoint(10, 10), QPoint(13, 13));
    // The widget point is divided by the zoom, 40 / 2 = 20, and so is the side, 16 / 2 = 8. The
    // square then starts at 20 - 4 + 2 = 18.
    QTest::newRow("medium at zoom 2 keeps its screen size")
        << int(PaintCore::PenTypeEraserM) << 2.0 << QPoint(40, 40) << QRect(18, 18, 8, 8);
    // Zooming out enlarges the square on the layer: the point becomes 20 / 0.5 = 40, the side 16 /
    // 0.5 = 32, and the start 40 - 16 + 2 = 26.
    QTest::newRow("medium at zoom 0.5") << int(PaintCore::PenTypeEraserM) << 0.5 << QPoint(20, 20)
                                        << QRect(26, 26, 32, 32);
    QTest::newRow("large at zoom 1") << int(PaintCore::PenTypeEraserL) << 1.0 << QPoint(50, 40)
                                     << QRect(36, 26, 32, 32);
}

void TestPaintTools::eraserClearsItsSquare() {
    QFETCH(int, tool);
    QFETCH(double, zoom);
    QFETCH(QPoint, widgetPoint);
    QFETCH(QRect, cleared);
    CanvasOptions options;
    options.zoom = zoom;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    FillBoard(BoardLayer().rect());
    canvas->SetPenType(tool);

    Drag(canvas.get(), {widgetPoint});

    QCOMPARE(InkCount(BoardLayer(), cleared), 0);
    // Together with the check above, this shows that nothing outside the square was erased. It
    // needs every row's square to lie wholly within the 100 by 80 layer; the 32 by 32 ones leave
    // 8000 - 1024 = 6976 pixels.
    QCOMPARE(InkCount(BoardLayer()), 100 * 80 - cleared.width() * cleared.height());
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintTools::fastEraserDragErasesItsLastPoints() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(BoardLayer().rect());
    canvas->SetPenType(PaintCore::PenTypeEraserS);
    const QVector<QPoint> points = {{10, 40}, {30, 40}, {50, 40}, {70, 40}, {90, 40}};

    // No repaint happens between the moves and the release.
    Drag(canvas.get(), points);

    // The history entry is examined as well as the layer: the state it recorded must already
    // contain the last points, or a redo would bring back pixels that had been erased.
    auto* entry = dynamic_cast<application::PaintUndo*>(canvas->History()->Entry(1));
    QVERIFY(entry);
    const QImage recorded = entry->After()->layers.at(0).Pixmap();
    for (const QPoint& point : points) {
        const QRect square = application::EraserSquare(point, 4);
        QCOMPARE(InkCount(BoardLayer(), square), 0);
        QCOMPARE(InkCount(recorded, square), 0);
    }
    // The points are 20 pixels apart and the squares 4 wide, so they do not overlap: 8000 - 5 * 16
    // = 7920. The exact count also shows that the gaps between the points are not erased.
    QCOMPARE(InkCount(recorded), 100 * 80 - 5 * 16);
}

void TestPaintTools::fillStaysInsideAClosedOutline() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    DrawOutline(QRect(20, 20, 40, 30), Qt::black);
    canvas->SetPenType(PaintCore::PenTypeBucket);
    canvas->SetPenColor(QColor(0, 200, 0));

    Drag(canvas.get(), {QPoint(40, 35)});

    const QImage layer = BoardLayer();
    // These two pixels are opposite inner corners of the outline, directly beside its border, so
    // the fill has to reach right up to it.
    QCOMPARE(layer.pixelColor(21, 21), QColor(0, 200, 0));
    QCOMPARE(layer.pixelColor(59, 49), QColor(0, 200, 0));
    QCOMPARE(layer.pixelColor(20, 20), QColor(Qt::black));
    QCOMPARE(qAlpha(layer.pixel(19, 35)), 0);
    QCOMPARE(qAlpha(layer.pixel(61, 35)), 0);
    // Border and interior together make 41 * 31 = 1271 inked pixels. A leak through the outline
    // would raise the number, and an unfilled spot would lower it.
    QCOMPARE(InkCount(layer), 41 * 31);
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintTools::fillComparesAlpha_data() {
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("changes");
    QTest::newRow("same colour, same alpha") << QColor(255, 0, 0, 128) << QColor(255, 0, 0, 128) << false;
    QTest::newRow("same colour, other alpha") << QColor(255, 0, 0, 128) << QColor(255, 0, 0, 255) << true;
    QTest::newRow("transparent ground, half-transparent fill") << QColor(0, 0, 0, 0) << QColor(0, 0, 255, 100) << true;
}

void TestPaintTools::fillComparesAlpha() {
    QFETCH(QColor, ground);
    QFETCH(QColor, fill);
    QFETCH(bool, changes);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    {
        std::unique_ptr<QPainter> painter(LayerPainter());
        // Source mode writes the ground colour with its alpha as given. The default mode would
        // blend it with whatever the layer already holds.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(BoardLayer().rect(), ground);
    }
    const QImage before = BoardLayer().copy();
    canvas->SetPenType(PaintCore::PenTypeBucket);
    canvas->SetPenColor(fill);

    Drag(canvas.get(), {QPoint(50, 40)});

    // The ground is uniform, so a fill started at (50, 40) must reach the far corner (99, 79).
    // When colour and alpha both match, the layer must stay identical, which rules out blending
    // the fill over it and raising its alpha.
    if (changes)
        QCOMPARE(Unpremultiplied(BoardLayer(), 99, 79), fill.rgba());
    else
        QCOMPARE(BoardLayer(), before);
    // A fill that changes nothing still records its entry.
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintTools::fillSeededOnTheOutlineRecoloursTheOutline() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    DrawOutline(QRect(20, 20, 40, 30), Qt::black);
    // A block of the same black that does not touch the outline. It must keep its colour, since
    // the fill spreads through connected pixels and does not replace a colour everywhere.
    FillBoard(QRect(80, 10, 5, 5));
    canvas->SetPenType(PaintCore::PenTypeBucket);
    canvas->SetPenColor(Qt::red);

    Drag(canvas.get(), {QPoint(20, 30)});

    const QImage layer = BoardLayer();
    QCOMPARE(layer.pixelColor(60, 50), QColor(Qt::red));
    QCOMPARE(layer.pixelColor(40, 20), QColor(Qt::red));
    QCOMPARE(qAlpha(layer.pixel(40, 35)), 0);
    QCOMPARE(layer.pixelColor(82, 12), QColor(Qt::black));
    // The outline has two rows of 41 pixels and two columns of 29 between them, 140 in all, and
    // the block adds 25. A total of 165 means the interior stayed empty.
    QCOMPARE(InkCount(layer), 2 * 41 + 2 * 29 + 25);
}

void TestPaintTools::fillReachesTheRightAndBottomEdges_data() {
    QTest::addColumn<QPoint>("seed");
    // The layer is 100 by 80, so 99 is the last column and 79 the last row. These seeds catch a
    // fill that stops one pixel short.
    QTest::newRow("right edge") << QPoint(99, 40);
    QTest::newRow("bottom edge") << QPoint(50, 79);
    QTest::newRow("bottom-right corner") << QPoint(99, 79);
}

void TestPaintTools::fillReachesTheRightAndBottomEdges() {
    QFETCH(QPoint, seed);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    DrawOutline(QRect(20, 20, 40, 30), Qt::black);
    canvas->SetPenType(PaintCore::PenTypeBucket);
    canvas->SetPenColor(Qt::blue);

    Drag(canvas.get(), {seed});

    const QImage layer = BoardLayer();
    QCOMPARE(layer.pixelColor(99, 79), QColor(Qt::blue));
    QCOMPARE(layer.pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(qAlpha(layer.pixel(40, 35)), 0);
    // The whole layer carries ink except the 39 by 29 interior: 8000 - 1131 = 6869. The black
    // outline counts as ink too.
    QCOMPARE(InkCount(layer), 100 * 80 - 39 * 29);
}

void TestPaintTools::fillOutsideTheLayerChangesNothing() {
    const QImage layer = BlankLayer(QSize(10, 10));
    QRect box;
    // Column 10 is the first one past a layer 10 pixels wide. A seed outside on either side, or an
    // invalid colour, gives a null image and leaves the box as it was.
    QVERIFY(application::FloodFilled(layer, QPoint(10, 3), Qt::red, &box).isNull());
    QVERIFY(application::FloodFilled(layer, QPoint(-1, 3), Qt::red, &box).isNull());
    QVERIFY(application::FloodFilled(layer, QPoint(3, 3), QColor(), &box).isNull());
    QVERIFY(box.isNull());
    // On a blank layer every pixel matches the seed, so the box reported for the change is the
    // full layer. The result keeps the layer's pixel format.
    const QImage filled = application::FloodFilled(layer, QPoint(3, 3), Qt::red, &box);
    QCOMPARE(box, layer.rect());
    QCOMPARE(filled.format(), layer.format());
}

LUMO_TEST_MAIN(TestPaintTools)
#include "tst_paint_tools.moc"
