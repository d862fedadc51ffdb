/*
 * Drives the rectangle selection and rotation tools with synthetic pointer and key input, then
 * judges them by the pixels left in the layer and by the history count. The usual path is to show
 * a canvas, put ink on the board, pick the pen type, fetch the tool that choice made current, drag
 * out a selection and end it with a key or a double click. Tool state such as the handle, target
 * or step angle is read between those steps. A new table is made before each test and released
 * after it.
 */
#include "common/test_main.h"
#include "paint/paint_tool_rotation.h"
#include "paint/paint_tool_selection_rect.h"
#include "paint_test_support.h"

#include <cmath>

using application::PaintCore;
using application::PaintToolRotation;
using application::PaintToolSelectionRect;
using namespace painttest;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The angle the rotation tool turns by when dragged from `from` to `to` about `centre`.
double DragAngle(const QPointF& centre, const QPoint& from, const QPoint& to) {
    const QPointF a = QPointF(from) - centre;
    const QPointF b = QPointF(to) - centre;
    // The cross product comes first and the dot product second, so atan2 gives the signed angle
    // from a to b, between -Pi and Pi. As y runs down, a positive angle is clockwise on screen.
    // About (60, 60), a drag from (100, 60) to (60, 100) has a = (40, 0) and b = (0, 40), and
    // atan2(1600, 0) is Pi / 2.
    return std::atan2(b.y() * a.x() - b.x() * a.y(), a.x() * b.x() + a.y() * b.y());
}

// A pointer position at `degrees` on a circle of radius 40 about the centre.
QPoint OnCircle(const QPointF& centre, double degrees) {
    const double radians = degrees * Pi / 180.0;
    // Rounding to whole pixels shifts the angle slightly: 120 degrees about (60, 60) gives (40,
    // 95), which lies at about 119.7 degrees. Expected angles must therefore be computed from the
    // rounded points.
    return QPoint(qRound(centre.x() + 40.0 * std::cos(radians)), qRound(centre.y() + 40.0 * std::sin(radians)));
}

// A drawing that shows any shift, scaling or leftover: dots, lines and a filled shape.
void DrawPattern() {
    std::unique_ptr<QPainter> painter(LayerPainter());
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The colours are translucent, so a piece drawn twice over itself would come out denser and
    // fail the comparison.
    painter->setPen(QPen(QColor(200, 30, 30, 200), 3));
    painter->drawLine(5, 5, 95, 75);
    painter->setBrush(QColor(0, 0, 255, 150));
    painter->drawEllipse(QRect(30, 20, 35, 30));
    for (int x = 0; x < 100; x += 7)
        painter->fillRect(QRect(x, (x * 3) % 80, 2, 2), Qt::black);
}

} // namespace

class TestPaintSelection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reversedDragSelectsTheSameArea_data();
    void reversedDragSelectsTheSameArea();
    void handlesScaleThePieceIntoTheNormalisedTarget_data();
    void handlesScaleThePieceIntoTheNormalisedTarget();
    void movedPieceLeavesNoStripBehind();
    void deleteErasesExactlyTheSelection();
    void commitWithoutAMoveLeavesTheLayerUnchanged_data();
    void commitWithoutAMoveLeavesTheLayerUnchanged();
    void escapeAbandonsTheSelection();
    void quarterTurnIsCentredOnTheSelection();
    void twoCentresTurnInTurn();
    void nextDragStartsWhereThePieceStands();

private:
    std::unique_ptr<MemoSurface> RotationCanvas();

    std::unique_ptr<FreshTable> table;
};

void TestPaintSelection::init() {
    table = std::make_unique<FreshTable>();
}

void TestPaintSelection::cleanup() {
    table.reset();
    // Override cursors form an application-wide stack, so one left behind by a tool would still be
    // there in the next test.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TestPaintSelection::reversedDragSelectsTheSameArea_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("top-left to bottom-right") << QPoint(20, 10) << QPoint(60, 50);
    QTest::newRow("bottom-right to top-left") << QPoint(60, 50) << QPoint(20, 10);
    QTest::newRow("bottom-left to top-right") << QPoint(20, 50) << QPoint(60, 10);
}

void TestPaintSelection::reversedDragSelectsTheSameArea() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    auto* tool = static_cast<PaintToolSelectionRect*>(canvas->CurrentTool());

    Drag(canvas.get(), {from, QPoint(40, 30), to});

    QCOMPARE(tool->CurrentState(), int(PaintToolSelectionRect::Selected));
    // A QRect built from two points includes both, so all three drags must give the same 41 x 41
    // area.
    QCOMPARE(tool->Selection(), QRect(QPoint(20, 10), QPoint(60, 50)));
    QCOMPARE(tool->Target(), tool->Selection());
}

void TestPaintSelection::handlesScaleThePieceIntoTheNormalisedTarget_data() {
    QTest::addColumn<QPoint>("grab");
    QTest::addColumn<QPoint>("dropAt");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QRect>("target");
    // The selection (20, 20)-(59, 49): black left half, red right half.
    QTest::newRow("bottom-right corner") << QPoint(60, 50) << QPoint(99, 79) << 7
                                         << QRect(QPoint(20, 20), QPoint(99, 79));
    // The left edge goes from 20 to 90, past the right edge at 59, so the normalised target runs
    // from 59 to 90. Black must still be on the left.
    QTest::newRow("left edge past the right edge mirrors nothing")
        << QPoint(20, 35) << QPoint(90, 35) << 3 << QRect(QPoint(59, 20), QPoint(90, 49));
    QTest::newRow("inside moves") << QPoint(40, 35) << QPoint(50, 45) << 8 << QRect(QPoint(30, 30), QPoint(69, 59));
}

void TestPaintSelection::handlesScaleThePieceIntoTheNormalisedTarget() {
    QFETCH(QPoint, grab);
    QFETCH(QPoint, dropAt);
    QFETCH(int, handle);
    QFETCH(QRect, target);
    CanvasOptions options;
    // The larger layer leaves room beyond (99, 79), so ink spilling past that target would show in
    // InkBounds and not be cut off.
    options.layerSize = QSize(120, 90);
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    FillBoard(QRect(20, 20, 20, 30), Qt::black);
    FillBoard(QRect(40, 20, 20, 30), Qt::red);
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    auto* tool = static_cast<PaintToolSelectionRect*>(canvas->CurrentTool());
    Drag(canvas.get(), {QPoint(20, 20), QPoint(59, 49)});

    // A move without a button is enough to pick the handle, so it can be checked before the drag
    // begins.
    Move(canvas.get(), grab, Qt::NoButton);
    QCOMPARE(tool->CurrentHandle(), handle);
    Drag(canvas.get(), {grab, dropAt});
    Key(canvas.get(), Qt::Key_Return);

    QCOMPARE(canvas->History()->Count(), 1);
    const QImage layer = BoardLayer();
    // Sampling two pixels inside the target keeps clear of edges where scaling may blend colours.
    const QRect inner = target.adjusted(2, 2, -2, -2);
    QCOMPARE(layer.pixelColor(inner.left(), inner.center().y()), QColor(Qt::black));
    QCOMPARE(layer.pixelColor(inner.right(), inner.center().y()), QColor(Qt::red));
    // This also proves that the source was cleared, since leftover ink outside the target would
    // widen the bounds.
    QCOMPARE(InkBounds(layer), target);
}

// The source is cleared over exactly its own rectangle: nothing of it is left right of or below
// the moved piece.
void TestPaintSelection::movedPieceLeavesNoStripBehind() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(20, 20, 40, 30));
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    auto* tool = static_cast<PaintToolSelectionRect*>(canvas->CurrentTool());
    Drag(canvas.get(), {QPoint(20, 20), QPoint(59, 49)});
    Move(canvas.get(), QPoint(40, 35), Qt::NoButton);
    QCOMPARE(tool->CurrentHandle(), int(PaintToolSelectionRect::HandleInside));
    // Moving down by 30 puts the piece on rows 50 to 79, directly below its old rows 20 to 49 and
    // down to the layer's last row.
    Drag(canvas.get(), {QPoint(40, 35), QPoint(40, 65)});

    DoubleClick(canvas.get(), QPoint(40, 65));

    QCOMPARE(canvas->History()->Count(), 1);
    QCOMPARE(InkBounds(BoardLayer()), QRect(20, 50, 40, 30));
    // The bounds alone would miss a hole inside the piece; the count of 1200 pixels does not.
    QCOMPARE(InkCount(BoardLayer()), 40 * 30);
}

void TestPaintSelection::deleteErasesExactlyTheSelection() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(BoardLayer().rect());
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    Drag(canvas.get(), {QPoint(20, 20), QPoint(59, 49)});

    Key(canvas.get(), Qt::Key_Delete);

    const QRect selected(QPoint(20, 20), QPoint(59, 49));
    QCOMPARE(InkCount(BoardLayer(), selected), 0);
    // The selection is 40 x 30, so 8000 - 1200 = 6800 pixels must remain.
    QCOMPARE(InkCount(BoardLayer()), 100 * 80 - selected.width() * selected.height());
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintSelection::commitWithoutAMoveLeavesTheLayerUnchanged_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("inner area, Return") << QPoint(25, 15) << QPoint(70, 60) << false;
    QTest::newRow("whole layer, double click") << QPoint(0, 0) << QPoint(99, 79) << true;
}

void TestPaintSelection::commitWithoutAMoveLeavesTheLayerUnchanged() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, byDoubleClick);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    DrawPattern();
    // The deep copy keeps the earlier pixels apart from whatever the commit paints later.
    const QImage before = BoardLayer().copy();
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    Drag(canvas.get(), {from, to});

    if (byDoubleClick)
        DoubleClick(canvas.get(), QPoint(50, 40));
    else
        Key(canvas.get(), Qt::Key_Return);

    // A commit is recorded even when the piece was not moved.
    QCOMPARE(canvas->History()->Count(), 1);
    QCOMPARE(Normalised(BoardLayer()), Normalised(before));
}

void TestPaintSelection::escapeAbandonsTheSelection() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    DrawPattern();
    const QImage before = BoardLayer().copy();
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    Drag(canvas.get(), {QPoint(20, 20), QPoint(60, 50)});
    Move(canvas.get(), QPoint(40, 35), Qt::NoButton);
    Drag(canvas.get(), {QPoint(40, 35), QPoint(10, 5)});

    Key(canvas.get(), Qt::Key_Escape);
    // Return after Escape must find nothing left to commit.
    Key(canvas.get(), Qt::Key_Return);

    QCOMPARE(BoardLayer(), before);
    QCOMPARE(canvas->History()->Count(), 0);
}

// Returns a canvas whose rotation tool already holds the selection, or null if none could be
// shown. QVERIFY expands to a plain return and cannot be used in a function with a result, so the
// callers check the pointer.
std::unique_ptr<MemoSurface> TestPaintSelection::RotationCanvas() {
    CanvasOptions options;
    options.layerSize = QSize(200, 200);
    auto canvas = ShownCanvas(options);
    if (!canvas)
        return nullptr;
    // A bar along the top of the selection (10, 10)-(109, 109).
    FillBoard(QRect(20, 15, 80, 10));
    canvas->SetPenType(PaintCore::PenTypeRotation);
    Drag(canvas.get(), {QPoint(10, 10), QPoint(109, 109)});
    return canvas;
}

void TestPaintSelection::quarterTurnIsCentredOnTheSelection() {
    auto canvas = RotationCanvas();
    QVERIFY(canvas);
    auto* tool = static_cast<PaintToolRotation*>(canvas->CurrentTool());
    QCOMPARE(tool->CurrentState(), int(PaintToolRotation::Rotating));
    // The selection is 100 pixels wide from 10, so its middle is 10 + 50 = 60. QRectF keeps the
    // half pixels that an integer QRect centre would drop.
    QCOMPARE(QRectF(tool->StepCentres().last()).center(), QPointF(60, 60));

    Drag(canvas.get(), {QPoint(100, 60), QPoint(60, 100)});
    QCOMPARE(tool->StepAngles().last(), Pi / 2);
    Key(canvas.get(), Qt::Key_Return);

    // The bar turned a quarter clockwise about (60, 60): it now runs down the right side.
    QCOMPARE(canvas->History()->Count(), 1);
    // A clockwise quarter about (60, 60) takes (x, y) to (120 - y, x). The bar's edges x 20 to 100
    // and y 15 to 25 become x 95 to 105 and y 20 to 100.
    QCOMPARE(InkBounds(BoardLayer()), QRect(95, 20, 10, 80));
    QCOMPARE(InkCount(BoardLayer()), 80 * 10);
}

void TestPaintSelection::twoCentresTurnInTurn() {
    auto canvas = RotationCanvas();
    QVERIFY(canvas);
    auto* tool = static_cast<PaintToolRotation*>(canvas->CurrentTool());
    Drag(canvas.get(), {QPoint(100, 60), QPoint(60, 100)});
    // The centre handle is carried to (111, 60), then the piece turns a quarter about it.
    Drag(canvas.get(), {QPoint(60, 60), QPoint(110, 60)});
    const QPointF second = QRectF(tool->StepCentres().last()).center();
    QCOMPARE(tool->StepCentres().size(), 2);
    // The drag starts 49 pixels right of the second centre and ends 49 below it, which is exactly
    // a quarter turn.
    Drag(canvas.get(), {QPoint(160, qRound(second.y())), QPoint(qRound(second.x()), 110)});
    Key(canvas.get(), Qt::Key_Return);

    // About (60, 60) the bar runs down x 95..104; the handle's centre lands on (111, 61), and a
    // quarter about it lays the bar along y 45..54 from x 72.
    QCOMPARE(second, QPointF(111, 61));
    QCOMPARE(canvas->History()->Count(), 1);
    // About (111, 61) a quarter takes (x, y) to (172 - y, x - 50), so x 95 to 105 and y 20 to 100
    // become x 72 to 152 and y 45 to 55.
    QCOMPARE(InkBounds(BoardLayer()), QRect(72, 45, 80, 10));
    QCOMPARE(InkCount(BoardLayer()), 80 * 10);
}

// A drag that ends past a half turn keeps the piece where it stands; the next drag starts there.
void TestPaintSelection::nextDragStartsWhereThePieceStands() {
    auto canvas = RotationCanvas();
    QVERIFY(canvas);
    auto* tool = static_cast<PaintToolRotation*>(canvas->CurrentTool());
    const QPointF centre(60, 60);
    const QPoint first0 = OnCircle(centre, 0);
    const QPoint first1 = OnCircle(centre, 120);
    const QPoint second0 = OnCircle(centre, 10);
    const QPoint second1 = OnCircle(centre, 110);
    const double total = DragAngle(centre, first0, first1) + DragAngle(centre, second0, second1);
    // Guards the test's own input: the two drags add up to about 220 degrees, and without passing
    // a half turn there would be no wrap to check.
    QVERIFY(total > Pi);

    Drag(canvas.get(), {first0, first1});
    Drag(canvas.get(), {second0, OnCircle(centre, 60), second1});
    QCOMPARE(tool->StepAngles().size(), 1);
    const double standing = tool->StepAngles().last();
    QVERIFY(qAbs(standing) <= Pi);
    // The standing angle may differ from the total by a full turn, about -140 against 220 degrees.
    // Cosine and sine together fix the direction, while cosine alone would also accept the
    // mirrored angle.
    QVERIFY(qAbs(std::cos(standing) - std::cos(total)) < 1e-9);
    QVERIFY(qAbs(std::sin(standing) - std::sin(total)) < 1e-9);

    // A third drag that ends where it began leaves the piece standing.
    Press(canvas.get(), OnCircle(centre, 200));
    Move(canvas.get(), OnCircle(centre, 200));
    // Read while the button is still down: pressing at 200 degrees must not make the piece jump to
    // the pointer.
    QVERIFY(qAbs(tool->StepAngles().last() - standing) < 1e-9);
    Release(canvas.get(), OnCircle(centre, 200));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below.
LUMO_TEST_MAIN(TestPaintSelection)
#include "tst_paint_selection.moc"
