/*
 * Tests the stamp, area size and text tools from the user's side: pointer and key events go to a
 * shown canvas, and the results are read from the layer's ink, the widget geometry, the memo's
 * offsets and the history count. Text tests follow one path: a click or drag opens an editor
 * widget, letters go into it, and Return or a press elsewhere moves them into the layer, while
 * Escape drops them. Pointer positions and editor geometry are widget pixels, whereas ink is
 * measured in layer pixels, so the zoom lies between the two. Tests that type into the focus
 * widget must activate the window first.
 */
#include "common/test_main.h"
#include "paint/paint_tool_area_size.h"
#include "paint/paint_tool_text.h"
#include "paint/paint_tool_text_edit.h"
#include "paint_test_support.h"

#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

using application::PaintCore;
using application::PaintToolAreaSize;
using application::PaintToolText;
using namespace painttest;

namespace {

// Builds the expected stamp with plain QPainter calls on a blank layer of 100 x 80, the size of
// the default canvas. The pen is one pixel wide whatever pen size the test sets.
QImage StampReference(int tool, const QPoint& p, const QColor& color) {
    QImage image = BlankLayer(QSize(100, 80));
    QPainter painter(&image);
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tool == PaintCore::PenTypeStampCircle)
        painter.drawEllipse(QRectF(p.x() - 10, p.y() - 10, 20, 20));
    else {
        // For a stamp at (50, 50) the corners are (40, 60), (50, 40) and (60, 60): the tip points
        // up, and the triangle fills the same square as the circle.
        const QPoint corners[] = {{p.x() - 10, p.y() + 10}, {p.x(), p.y() - 10}, {p.x() + 10, p.y() + 10}};
        painter.drawConvexPolygon(corners, 3);
    }
    return image;
}

void EnterCanvas(QWidget* canvas) {
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event before it returns, so callers can check its effects at once.
    QApplication::sendEvent(canvas, &enter);
}

// A click activates the window it lands in; offscreen, nothing does that for the test.
bool ActiveWindow(QWidget* widget) {
    QApplication::setActiveWindow(widget->window());
    // Gives false if the window does not become active in time. Without an active window
    // QApplication::focusWidget() is null, and the tests that type into it would have no receiver.
    return QTest::qWaitForWindowActive(widget->window());
}

// Where a side of the text box lies after the box was opened.
enum Side {
    AsDragged,  // from the press to the release
    AtClick,    // from the click, one line high or several characters wide
    PulledBack, // as long, ending at the canvas's far edge
    WholeCanvas // cut to the canvas, which is shorter
};

// Checks one side of the box in widget pixels: its start and length, given the click, the release,
// the canvas's length and the least length a usable box has.
QString SideFault(Side side, int start, int length, int from, int to, int canvas, int usable) {
    const auto fault = [&](const char* what) {
        return QStringLiteral("%1: starts at %2, %3 long").arg(QLatin1String(what)).arg(start).arg(length);
    };
    // Holds for all four expectations, so it is checked before them. The sum is one past the last
    // pixel and may equal the canvas length.
    if (start < 0 || start + length > canvas)
        return fault("off the canvas");
    switch (side) {
    case AsDragged:
        // Both end pixels belong to the box, hence the added one: a drag from 20 to 120 gives a
        // start of 20 and a length of 101. The minimum and the absolute value let the drag run
        // either way.
        return start == qMin(from, to) && length == qAbs(to - from) + 1 ? QString() : fault("not as dragged");
    case AtClick:
        // A click that slipped starts the box where the band began.
        return start == qMin(from, to) && length >= usable ? QString() : fault("not a usable box at the click");
    // For a click at 195 on a canvas 200 wide, the box must start left of 195 and end at 198 or
    // beyond.
    case PulledBack:
        // Layer pixels rounded to the zoom may leave the last one free.
        return start < from && start + length >= canvas - 2 && length >= usable ? QString() : fault("not pulled back");
    case WholeCanvas:
        return start == 0 && length >= canvas - 2 ? QString() : fault("not the whole canvas");
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return QString();
}

Qt::CursorShape ShownCursor() {
    // The cursor is read from the application's override stack; with nothing on it, the plain
    // arrow stands for no override.
    return QGuiApplication::overrideCursor() != nullptr ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

} // namespace

// Qt Test pairs each test slot with the _data slot of the same name, and runs init and cleanup
// around every data row.
class TestPaintStampsText : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stampsOutlineTheirShapeWithOnePixel_data();
    void stampsOutlineTheirShapeWithOnePixel();
    void areaHandlesFollowTheMask_data();
    void areaHandlesFollowTheMask();
    void movingTheAreaKeepsTheAnchorInside_data();
    void movingTheAreaKeepsTheAnchorInside();
    void wideningFromTheLeftKeepsTheDrawingInPlace();
    void textAtZoomTwoLandsAtLayerScale();
    void clickOpensAOneLineBoxOnTheCanvas_data();
    void clickOpensAOneLineBoxOnTheCanvas();
    void returnCommitsTheTextWithoutARepaint_data();
    void returnCommitsTheTextWithoutARepaint();
    void escapeAbandonsTheText_data();
    void escapeAbandonsTheText();
    void zoomChangeWhileTypingPutsTheEditorOverTheFirstBox();
    void boxHoldsTheWholeText_data();
    void boxHoldsTheWholeText();
    void pressOutsideTheBoxKeepsTheTextAndOpensTheNext();
    void typingGoesOnAfterThePointerComesBack();

private:
    // Held from init to cleanup, so each data row begins with its own table.
    std::unique_ptr<FreshTable> table;
};

void TestPaintStampsText::init() {
    table = std::make_unique<FreshTable>();
}

void TestPaintStampsText::cleanup() {
    table.reset();
    // Editors are removed by deferred deletion, which otherwise waits for an event loop.
    // Delivering those events here destroys leftover widgets before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TestPaintStampsText::stampsOutlineTheirShapeWithOnePixel_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("button");
    QTest::newRow("circle, left button") << int(PaintCore::PenTypeStampCircle) << int(Qt::LeftButton);
    // The right button must draw the very same stamp as the left one, since both rows are compared
    // with the same reference.
    QTest::newRow("circle, right button") << int(PaintCore::PenTypeStampCircle) << int(Qt::RightButton);
    QTest::newRow("triangle, left button") << int(PaintCore::PenTypeStampTriangle) << int(Qt::LeftButton);
}

void TestPaintStampsText::stampsOutlineTheirShapeWithOnePixel() {
    QFETCH(int, tool);
    QFETCH(int, button);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(tool);
    // The width of 12 is there to be ignored: the reference outline is one pixel wide.
    canvas->SetPenSize(12);
    canvas->SetPenColor(Qt::darkGreen);

    Press(canvas.get(), QPoint(50, 50), Qt::MouseButton(button));
    Release(canvas.get(), QPoint(50, 50), Qt::MouseButton(button));

    QCOMPARE(Normalised(BoardLayer()), Normalised(StampReference(tool, QPoint(50, 50), Qt::darkGreen)));
    QVERIFY(QRect(40, 40, 21, 21).contains(InkBounds(BoardLayer())));
    // The containment check alone would accept a stamp that is too small.
    QVERIFY(InkBounds(BoardLayer()).width() >= 20);
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintStampsText::areaHandlesFollowTheMask_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QSize>("layerSize");
    // The canvas is 100 x 80; the drag moves the pointer 20 pixels right and 20 down.
    QTest::newRow("header: bottom edge") << 64 << QPoint(50, 75) << 6 << int(Qt::SizeVerCursor) << QSize(100, 95);
    // 64 is 1 << 6, and with it handle 6 is offered in the row above while the right edge is
    // refused here. Handle 9 is the answer where nothing can be grabbed.
    QTest::newRow("header: right edge refused") << 64 << QPoint(95, 40) << 9 << int(Qt::CrossCursor) << QSize(100, 80);
    QTest::newRow("time-table memo: right edge")
        << 511 << QPoint(95, 40) << 4 << int(Qt::SizeHorCursor) << QSize(115, 80);
    QTest::newRow("time-table memo: bottom-right")
        << 511 << QPoint(95, 75) << 7 << int(Qt::SizeFDiagCursor) << QSize(115, 95);
    // With an empty mask even the corner that works under 511 must give the cross cursor and leave
    // the size as it was.
    QTest::newRow("white board: nothing") << 0 << QPoint(95, 75) << 9 << int(Qt::CrossCursor) << QSize(100, 80);
}

void TestPaintStampsText::areaHandlesFollowTheMask() {
    QFETCH(int, mask);
    QFETCH(QPoint, hover);
    QFETCH(int, handle);
    QFETCH(int, cursor);
    QFETCH(QSize, layerSize);
    CanvasOptions options;
    options.handleMask = mask;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeAreaSize);
    auto* tool = static_cast<PaintToolAreaSize*>(canvas->CurrentTool());
    EnterCanvas(canvas.get());
    // The spy is attached after the tool is set up, so it counts only what the drag causes.
    QSignalSpy areaChanged(canvas.get(), &MemoSurface::AreaSizeChangedSignal);

    Move(canvas.get(), hover, Qt::NoButton);
    QCOMPARE(tool->CurrentHandle(), handle);
    QCOMPARE(int(ShownCursor()), cursor);
    Drag(canvas.get(), {hover, hover + QPoint(20, 20)});

    QCOMPARE(BoardLayer().size(), layerSize);
    // At zoom 1 the widget has to take the same size as the layer.
    QCOMPARE(canvas->size(), layerSize);
    // A refused handle must leave no trace: no signal here and no history entry below.
    QCOMPARE(areaChanged.isEmpty(), handle == 9);
    QCOMPARE(canvas->History()->Count(), handle == 9 ? 0 : 1);
}

void TestPaintStampsText::movingTheAreaKeepsTheAnchorInside_data() {
    QTest::addColumn<QPoint>("startOffset");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("offset");
    // The offset moves with the drag: -30 + 10 = -20 and -20 - 15 = -35.
    QTest::newRow("inside the range") << QPoint(-30, -20) << QPoint(10, -15) << QPoint(-20, -35);
    // The sums are -30 + 45 = 15 and -20 + 35 = 15, both above the upper limit of 0.
    QTest::newRow("clamped at 0") << QPoint(-30, -20) << QPoint(45, 35) << QPoint(0, 0);
    // The sums are -30 - 90 = -120 and -20 - 70 = -90, which stop at -100 and -80 for the 100 x 80
    // layer.
    QTest::newRow("clamped at minus the layer size") << QPoint(-30, -20) << QPoint(-90, -70) << QPoint(-100, -80);
}

void TestPaintStampsText::movingTheAreaKeepsTheAnchorInside() {
    QFETCH(QPoint, startOffset);
    QFETCH(QPoint, drag);
    QFETCH(QPoint, offset);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    // The start offset is written straight into the memo, before the tool is chosen and the drag
    // begins.
    canvas->GetMemo(0)->offsetX = startOffset.x();
    canvas->GetMemo(0)->offsetY = startOffset.y();
    canvas->SetPenType(PaintCore::PenTypeAreaSize);
    const QPoint inside(50, 40);

    Move(canvas.get(), inside, Qt::NoButton);
    Drag(canvas.get(), {inside, inside + drag});

    QCOMPARE(QPoint(Board().offsetX, Board().offsetY), offset);
    // Moving the area changes its offset only; the layer keeps its size.
    QCOMPARE(BoardLayer().size(), QSize(100, 80));
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintStampsText::wideningFromTheLeftKeepsTheDrawingInPlace() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(30, 30, 5, 5));
    canvas->GetMemo(0)->offsetX = -20;
    canvas->SetPenType(PaintCore::PenTypeAreaSize);
    QSignalSpy areaChanged(canvas.get(), &MemoSurface::AreaSizeChangedSignal);

    Move(canvas.get(), QPoint(3, 40), Qt::NoButton);
    Press(canvas.get(), QPoint(3, 40));
    // The left edge follows the pointer: 10 layer pixels left of the old edge.
    Move(canvas.get(), QPoint(-10, 40));
    // While the button is held, the widget and the offset already show the wider area, but the
    // layer still has its old 100 pixels. The 10 missing columns are kept in pendingShiftX until
    // the release.
    QCOMPARE(canvas->size(), QSize(110, 80));
    QCOMPARE(Board().pendingShiftX, 10);
    QCOMPARE(Board().offsetX, -30);
    QCOMPARE(BoardLayer().size(), QSize(100, 80));
    Release(canvas.get(), QPoint(-10, 40));

    QCOMPARE(areaChanged.count(), 1);
    QCOMPARE(BoardLayer().size(), QSize(110, 80));
    // The release moves the ink from 30 to 40 as the layer grows on the left. Ink plus offset
    // stays the same, 30 - 20 = 10 before and 40 - 30 = 10 after, so the drawing keeps its place.
    QCOMPARE(InkBounds(BoardLayer()), QRect(40, 30, 5, 5));
    // The shift must be cleared once it is in the pixels, and the offset must not be moved a
    // second time.
    QCOMPARE(Board().pendingShiftX, 0);
    QCOMPARE(Board().offsetX, -30);
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintStampsText::textAtZoomTwoLandsAtLayerScale() {
    CanvasOptions options;
    options.layerSize = QSize(150, 100);
    options.zoom = 2.0;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    canvas->SetFontSize(20);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());

    Drag(canvas.get(), {QPoint(20, 20), QPoint(200, 120)});
    QCOMPARE(tool->CurrentState(), int(PaintToolText::Typing));
    QVERIFY(tool->Editor() != nullptr);
    // The editor lies over the canvas in widget pixels, so its geometry is the dragged rectangle
    // itself, not half of it.
    QCOMPARE(tool->Editor()->geometry(), QRect(QPoint(20, 20), QPoint(200, 120)));
    QTest::keyClicks(tool->Editor()->TextEdit(), QStringLiteral("HH"));
    Key(canvas.get(), Qt::Key_Return);

    QCOMPARE(canvas->History()->Count(), 1);
    const QRect ink = InkBounds(BoardLayer());
    QVERIFY(!ink.isNull());
    // Inside the box (10, 10)-(100, 60) in layer pixels, two 20-pixel letters high, not 40.
    QVERIFY2(QRect(QPoint(10, 10), QPoint(102, 62)).contains(ink),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The limits are loose because the glyph sizes depend on the font at hand.
    QVERIFY(ink.height() >= 8 && ink.height() <= 24);
    QVERIFY(ink.width() <= 40);
}

void TestPaintStampsText::clickOpensAOneLineBoxOnTheCanvas_data() {
    QTest::addColumn<QSize>("layerSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // The two axes are judged apart, since one side can be dragged out while the other is still as
    // small as a click.
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    // Positions are widget pixels; the canvas is the layer size times the zoom.
    QTest::newRow("click in the open") << QSize(200, 100) << 1.0 << QPoint(20, 20) << QPoint(20, 20) << int(AtClick)
                                       << int(AtClick);
    // A slip of 4 pixels still counts as a click, whereas the row with 5 pixels each way is a
    // drag; the two rows pin the limit from both sides.
    QTest::newRow("click that slips 4 pixels")
        << QSize(200, 100) << 1.0 << QPoint(20, 20) << QPoint(24, 24) << int(AtClick) << int(AtClick);
    QTest::newRow("click that slips back up and left")
        << QSize(200, 100) << 1.0 << QPoint(30, 30) << QPoint(27, 28) << int(AtClick) << int(AtClick);
    QTest::newRow("click at zoom 2") << QSize(150, 100) << 2.0 << QPoint(40, 30) << QPoint(40, 30) << int(AtClick)
                                     << int(AtClick);
    QTest::newRow("click by the right edge")
        << QSize(200, 100) << 1.0 << QPoint(195, 20) << QPoint(195, 20) << int(PulledBack) << int(AtClick);
    QTest::newRow("click by the bottom-right corner")
        << QSize(200, 100) << 1.0 << QPoint(195, 95) << QPoint(195, 95) << int(PulledBack) << int(PulledBack);
    QTest::newRow("click on a canvas smaller than the box")
        << QSize(40, 20) << 1.0 << QPoint(10, 5) << QPoint(10, 5) << int(WholeCanvas) << int(WholeCanvas);
    // The width was dragged and stays at 101 pixels, but a height of one pixel is unusable and
    // becomes a full line.
    QTest::newRow("drag across, 1 pixel high")
        << QSize(200, 100) << 1.0 << QPoint(20, 20) << QPoint(120, 20) << int(AsDragged) << int(AtClick);
    QTest::newRow("drag down, 1 pixel wide")
        << QSize(200, 100) << 1.0 << QPoint(20, 20) << QPoint(20, 90) << int(AtClick) << int(AsDragged);
    QTest::newRow("drag of 5 pixels each way")
        << QSize(200, 100) << 1.0 << QPoint(20, 20) << QPoint(25, 25) << int(AsDragged) << int(AsDragged);
    QTest::newRow("drag of a big box") << QSize(200, 100) << 1.0 << QPoint(10, 10) << QPoint(150, 80) << int(AsDragged)
                                       << int(AsDragged);
}

// A click opens a text box that shows one line of several letters, on the canvas; what is typed
// there lands in the layer inside the box. The sides the pointer dragged out keep their size.
void TestPaintStampsText::clickOpensAOneLineBoxOnTheCanvas() {
    QFETCH(QSize, layerSize);
    QFETCH(double, zoom);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, across);
    QFETCH(int, down);
    CanvasOptions options;
    options.layerSize = layerSize;
    options.zoom = zoom;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    canvas->SetFontSize(16);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));

    Press(canvas.get(), from);
    // A plain click sends no move between press and release, so the rows with equal points skip
    // it.
    if (to != from)
        Move(canvas.get(), to);
    Release(canvas.get(), to);

    QCOMPARE(tool->CurrentState(), int(PaintToolText::Typing));
    QVERIFY(tool->Editor() != nullptr);
    const QRect box = tool->Editor()->geometry();
    const QFontMetrics metrics(tool->Font());
    // The least usable width is six letters in the tool's font, scaled to widget pixels by the
    // zoom as the box is measured there.
    const int letters = int(zoom * metrics.horizontalAdvance(QStringLiteral("abcdef")));
    const int line = int(zoom * metrics.lineSpacing());
    const QString acrossFault =
        SideFault(Side(across), box.left(), box.width(), from.x(), to.x(), canvas->width(), letters);
    QVERIFY2(acrossFault.isEmpty(), qPrintable(QStringLiteral("across ") + acrossFault));
    const QString downFault = SideFault(Side(down), box.top(), box.height(), from.y(), to.y(), canvas->height(), line);
    QVERIFY2(downFault.isEmpty(), qPrintable(QStringLiteral("down ") + downFault));
    // SideFault sets only a lower limit for a clicked box; this adds the upper one, below two
    // lines. A box cut to the whole canvas may be higher.
    if (down != AsDragged)
        QVERIFY2(box.height() < 2 * line || down == WholeCanvas, qPrintable(QString::number(box.height())));

    // Typing into the focus widget, not into the editor directly, also proves that opening the box
    // gave the text the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(tool->Editor()->TextEdit()->toPlainText(), QStringLiteral("abc"));
    // The line shows whole: the text needs no scrolling in a box of usable size.
    if (across != WholeCanvas && down != WholeCanvas && down != AsDragged)
        QCOMPARE(tool->Editor()->TextEdit()->verticalScrollBar()->maximum(), 0);
    Key(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(canvas->History()->Count(), 1);
    const QRect ink = InkBounds(BoardLayer());
    QVERIFY(!ink.isNull());
    // A box dragged smaller than the text edit's least size shows only a part of its text.
    if (box.width() < letters || box.height() < line)
        return;
    // Converts the box to layer pixels, rounding outward so that a partly covered pixel counts: at
    // zoom 2 a right edge at 141 gives 70.5 and so 71.
    const QRect layerBox(QPoint(qFloor(box.left() / zoom), qFloor(box.top() / zoom)),
                         QPoint(qCeil(box.right() / zoom), qCeil(box.bottom() / zoom)));
    // The margin of a few pixels allows for rounding and for glyph edges that reach slightly past
    // the box.
    QVERIFY2(layerBox.adjusted(-2, -2, 3, 3).contains(ink),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

void TestPaintStampsText::returnCommitsTheTextWithoutARepaint_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toCanvas");
    QTest::newRow("Return typed into the text") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    // The keypad key has its own code, Key_Enter, and carries the keypad modifier, so it needs a
    // row beside Return.
    QTest::newRow("keypad Enter typed into the text") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Shift+Return typed into the text") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    // The pointer that comes back over the canvas gives it the focus.
    QTest::newRow("Return on the canvas") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter on the canvas") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
}

// The commit happens at the key, so leaving edit mode straight after it loses nothing.
void TestPaintStampsText::returnCommitsTheTextWithoutARepaint() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, toCanvas);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));
    Drag(canvas.get(), {QPoint(5, 5), QPoint(90, 60)});
    QVERIFY(tool->Editor() != nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Memo"));
    // Attached after the typing, so the single signal expected below belongs to the commit.
    QSignalSpy drawn(canvas.get(), &MemoSurface::DrawnSignal);
    // The editor goes only at the next turn of the event loop.
    const QPointer<QTextEdit> text = tool->Editor()->TextEdit();

    // Read before the key is sent, because the commit moves the focus.
    QWidget* receiver = toCanvas ? canvas.get() : QApplication::focusWidget();
    QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // No events are processed between the key and this check, so the commit cannot be waiting for
    // a later repaint.
    QVERIFY(tool->Editor() == nullptr);
    canvas->SetEditMode(false);

    // One signal in all means that leaving edit mode did not commit the same text again.
    QCOMPARE(drawn.count(), 1);
    QVERIFY(InkCount(BoardLayer()) > 0);
    QCOMPARE(canvas->History()->Count(), 1);
    // The key ended the text; it broke no line in it.
    QVERIFY(text);
    // The editor is only waiting for deletion here, so its document can still be read.
    QCOMPARE(text->document()->blockCount(), 1);
    // The next keys go to the canvas, not to another widget of the window.
    QCOMPARE(QApplication::focusWidget(), canvas.get());
}

void TestPaintStampsText::escapeAbandonsTheText_data() {
    QTest::addColumn<bool>("toCanvas");
    QTest::newRow("typed into the text") << false;
    QTest::newRow("on the canvas") << true;
}

void TestPaintStampsText::escapeAbandonsTheText() {
    QFETCH(bool, toCanvas);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));
    Drag(canvas.get(), {QPoint(5, 5), QPoint(90, 60)});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Memo"));

    // Escape has to work from both places, as the focus can be on the canvas while a text is open.
    QTest::keyClick(toCanvas ? canvas.get() : QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(tool->Editor() == nullptr);
    // The focus may be nowhere once the editor is gone, so the canvas serves as the fallback. This
    // Return must not bring the abandoned text back.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : canvas.get(),
                    Qt::Key_Return);

    QCOMPARE(InkCount(BoardLayer()), 0);
    QCOMPARE(canvas->History()->Count(), 0);
}

void TestPaintStampsText::zoomChangeWhileTypingPutsTheEditorOverTheFirstBox() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    Drag(canvas.get(), {QPoint(10, 10), QPoint(60, 40)});
    // The box grows by its bottom edge first.
    Move(canvas.get(), QPoint(35, 40), Qt::NoButton);
    // The pointer first hovers over the bottom edge at y 40, then pulls it to 70, while the sides
    // and the top stay.
    Drag(canvas.get(), {QPoint(35, 40), QPoint(35, 70)});
    QCOMPARE(tool->Editor()->geometry(), QRect(QPoint(10, 10), QPoint(60, 70)));

    canvas->SetScale(1.5);

    // The result is the first box times 1.5: (10, 10) becomes (15, 15) and (60, 40) becomes (90,
    // 60). The pulled edge at 70 would have given 105, so the growth is not carried over.
    QCOMPARE(tool->Editor()->geometry(), QRect(QPoint(15, 15), QPoint(90, 60)));
}

// How the box lies after the text was typed, in widget pixels.
enum Fit {
    OneLongLine,   // from the click, as wide as the text, one line high
    BrokenAtEdge,  // from the click to the canvas's right edge, lines broken there
    PushedUp,      // from the click to the right edge, lifted so its lines end on the canvas
    SizeAsDragged, // as dragged: the text fits
    DraggedWidth,  // as wide as dragged, higher: as high as the text
};

void TestPaintStampsText::boxHoldsTheWholeText_data() {
    QTest::addColumn<QSize>("layerSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fit");
    // The three texts break differently: the sentence has spaces to break at, the Japanese one has
    // none but may break between characters, and the long word has no break point at all.
    const QString sentence = QStringLiteral("Eyeline check, open the mouth a bit more");
    const QString japanese = QStringLiteral("目線確認、口元もう少し開く。背景の色を少し明るくする");
    const QString word = QStringLiteral("Take2Take2Take2Take2Take2Take2");
    QTest::newRow("click, a line that fits")
        << QSize(500, 100) << 1.0 << QPoint(20, 20) << QPoint(20, 20) << sentence << int(OneLongLine);
    QTest::newRow("click, japanese reaching the edge")
        << QSize(160, 200) << 1.0 << QPoint(20, 20) << QPoint(20, 20) << japanese << int(BrokenAtEdge);
    QTest::newRow("click at zoom 2") << QSize(160, 200) << 2.0 << QPoint(40, 40) << QPoint(40, 40) << sentence
                                     << int(BrokenAtEdge);
    // At zoom 1.5 the click at 31 falls between layer pixels, 31 / 1.5 being about 20.7, so
    // rounding comes into play.
    QTest::newRow("click at zoom 1.5, japanese")
        << QSize(160, 200) << 1.5 << QPoint(31, 31) << QPoint(31, 31) << japanese << int(BrokenAtEdge);
    QTest::newRow("dragged box at zoom 0.75")
        << QSize(200, 150) << 0.75 << QPoint(10, 10) << QPoint(85, 40) << japanese << int(DraggedWidth);
    // On a canvas 120 high a click at y 100 leaves 20 pixels below it, too few for the broken
    // lines, so the box has to rise.
    QTest::newRow("click by the bottom") << QSize(160, 120) << 1.0 << QPoint(20, 100) << QPoint(20, 100) << japanese
                                         << int(PushedUp);
    QTest::newRow("dragged box the text fits") << QSize(200, 150) << 1.0 << QPoint(10, 10) << QPoint(190, 80)
                                               << QStringLiteral("Take 2") << int(SizeAsDragged);
    QTest::newRow("dragged box, more lines than it has")
        << QSize(200, 150) << 1.0 << QPoint(10, 10) << QPoint(110, 40) << japanese << int(DraggedWidth);
    QTest::newRow("dragged box, a word longer than its width")
        << QSize(200, 150) << 1.0 << QPoint(10, 10) << QPoint(90, 40) << word << int(DraggedWidth);
}

// However long the text, the box shows all of it and the layer gets all of it: a clicked box grows
// along its line and breaks it at the canvas's edge, a dragged one keeps its width and grows down.
void TestPaintStampsText::boxHoldsTheWholeText() {
    QFETCH(QSize, layerSize);
    QFETCH(double, zoom);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, text);
    QFETCH(int, fit);
    CanvasOptions options;
    options.layerSize = layerSize;
    options.zoom = zoom;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    canvas->SetFontSize(15);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));
    Press(canvas.get(), from);
    if (to != from)
        Move(canvas.get(), to);
    Release(canvas.get(), to);
    QVERIFY(tool->Editor() != nullptr);
    // Kept as the reference for the growth checks, which compare the box after typing with the box
    // as it opened.
    const QRect opened = tool->Editor()->geometry();

    // Characters are sent one by one as event text with an unknown key, since Japanese characters
    // have no key code. The box must follow the text with each of them.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(character),
                            Qt::NoModifier);

    QTextEdit* edit = tool->Editor()->TextEdit();
    QCOMPARE(edit->toPlainText(), text);
    // A scroll bar whose maximum is 0 has nothing to scroll to, so the two checks together show
    // that the whole text is visible.
    QCOMPARE(edit->verticalScrollBar()->maximum(), 0);
    QCOMPARE(edit->horizontalScrollBar()->maximum(), 0);
    const QRect box = tool->Editor()->geometry();
    const auto shown = [&box] {
        return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    const int line = int(zoom * QFontMetrics(tool->Font()).lineSpacing());
    // Whatever way the box grew, it has to stay on the canvas.
    QVERIFY2(QRect(QPoint(0, 0), canvas->size()).contains(box), qPrintable(shown()));
    switch (Fit(fit)) {
    case OneLongLine:
        QVERIFY2(box.topLeft() == opened.topLeft() && box.width() > opened.width() && box.height() == opened.height(),
                 qPrintable(shown()));
        break;
    case BrokenAtEdge:
        // The two pixels of slack allow for layer pixels rounded to the zoom. More than two lines
        // of height show that the text really was broken.
        QVERIFY2(box.topLeft() == opened.topLeft() && box.right() >= canvas->width() - 2 && box.height() > 2 * line,
                 qPrintable(shown()));
        break;
    case PushedUp:
        // The top has to rise while the left side stays at the click, and the lower edge ends at
        // the canvas's bottom.
        QVERIFY2(box.left() == opened.left() && box.top() < opened.top() && box.bottom() >= canvas->height() - 2,
                 qPrintable(shown()));
        break;
    case SizeAsDragged:
        QCOMPARE(box, opened);
        break;
    case DraggedWidth:
        // The width must match exactly, so a word longer than the box has to be broken inside.
        QVERIFY2(box.topLeft() == opened.topLeft() && box.width() == opened.width() && box.height() > opened.height(),
                 qPrintable(shown()));
        break;
    }
    const qint64 whole = WholeTextMass(text, tool->Font(), tool->Pen().color());
    Key(QApplication::focusWidget(), Qt::Key_Return);

    const qint64 kept = InkMass(BoardLayer());
    // Text that was cut off would lower the kept ink, and text drawn twice would raise it, so both
    // sides are limited to a tenth. Multiplying before dividing keeps the integer limits precise:
    // 1000 gives 900 to 1100.
    QVERIFY2(kept >= whole * 9 / 10 && kept <= whole * 11 / 10,
             qPrintable(QStringLiteral("kept ink %1 of the whole text's %2").arg(kept).arg(whole)));
}

// A press away from the box keeps its text, as Return would, and opens the next box where it
// lands; the letters typed next go there.
void TestPaintStampsText::pressOutsideTheBoxKeepsTheTextAndOpensTheNext() {
    CanvasOptions options;
    options.layerSize = QSize(300, 200);
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));
    Drag(canvas.get(), {QPoint(10, 10), QPoint(120, 50)});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Memo"));

    // This one press has two effects: it commits the first text and opens the box for the second.
    Press(canvas.get(), QPoint(150, 150));
    Release(canvas.get(), QPoint(150, 150));

    QCOMPARE(canvas->History()->Count(), 1);
    const QRect first = InkBounds(BoardLayer());
    QVERIFY(QRect(QPoint(10, 10), QPoint(120, 50)).contains(first));
    QVERIFY(tool->Editor() != nullptr);
    // The new box must start exactly at the press, with room to its right and below on the 300 x
    // 200 canvas.
    QCOMPARE(tool->Editor()->geometry().topLeft(), QPoint(150, 150));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Take"));
    QCOMPARE(tool->Editor()->TextEdit()->toPlainText(), QStringLiteral("Take"));
    Key(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(canvas->History()->Count(), 2);
    // The copied part starts at the layer's origin, so its bounds compare directly with the
    // earlier ones. It ends before 150, where the second text begins, and so shows that the first
    // was neither moved nor drawn again.
    QCOMPARE(InkBounds(BoardLayer().copy(0, 0, 140, 140)), first);
    // This rectangle runs from the second press to the layer's bottom-right corner.
    QVERIFY(InkCount(BoardLayer(), QRect(150, 150, 150, 50)) > 0);
}

// The pointer that leaves the canvas and comes back gives the canvas the focus; the letters typed
// next still go into the text.
void TestPaintStampsText::typingGoesOnAfterThePointerComesBack() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeText);
    auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
    QVERIFY(ActiveWindow(canvas.get()));
    Drag(canvas.get(), {QPoint(5, 5), QPoint(90, 60)});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Me"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas.get(), &leave);
    EnterCanvas(canvas.get());
    // Makes sure that the canvas and not the editor has the focus; otherwise the next letters
    // would reach the text directly and prove nothing.
    QVERIFY(canvas->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mo"));

    // The letters sent to the canvas must be appended in order, with nothing lost or replaced when
    // the focus changed.
    QCOMPARE(tool->Editor()->TextEdit()->toPlainText(), QStringLiteral("Memo"));
}

LUMO_TEST_MAIN(TestPaintStampsText)
#include "tst_paint_stamps_text.moc"
