/*
 * Tests the paint engine behind the canvas: undo history, tool changes, layer rules, stylus input
 * and the hand that scrolls. Most tests use the shown canvas widget, whose strokes land in the
 * board memo of the current document and in the canvas's own history, and compare the two after
 * each step. A second, minimal canvas in this file owns its memo and is driven by calling the
 * engine's handlers directly. Undo goes back to the memo taken at edit start, so the order of
 * filling the board, entering edit mode and drawing decides what a test gets back.
 */
#include "common/test_main.h"
#include "paint/paint_tool_base.h"
#include "paint/paint_tool_line.h"
#include "paint/paint_tool_pen.h"
#include "paint/paint_tool_text.h"
#include "paint/paint_tool_text_edit.h"
#include "paint/paint_undo.h"
#include "paint_test_support.h"

#include <QSignalSpy>
#include <QTabletEvent>

using application::PaintCore;
using application::PaintUndo;
using namespace painttest;

namespace {

// Builds a stylus event at half pressure without tilt. The pointer argument tells the pen tip from
// the eraser end.
QTabletEvent Tablet(QEvent::Type type, QTabletEvent::PointerType pointer, const QPoint& position,
                    const QPoint& globalPosition) {
    // Qt's convention: the button is the one that changed, so a move has none, while the buttons
    // are those down after the event, so a release has none left.
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    return QTabletEvent(type, QPointF(position), QPointF(globalPosition), QTabletEvent::Stylus, pointer, 0.5, 0, 0, 0.0,
                        0.0, 0, Qt::NoModifier, 1, button, buttons);
}

// An engine that allows the Space hand, on a plain widget with its own memo. No memo surface of
// the program allows it; the engine still carries it.
class HandCanvas : public QWidget, public PaintCore {
public:
    HandCanvas()
        : PaintCore(QSize(10, 10), QSize(500, 500), 0, true) {
        // The layer must be there before any stroke, because this class answers the request for a
        // first layer with nothing. It has the size of the widget, which lets MapToLayer return
        // positions unchanged.
        GetMemo(0)->layers.append(vask::PLumoMemoInfo::Layer(BlankLayer(QSize(100, 80))));
        resize(100, 80);
        SetPenColor(Qt::black);
    }

    void Update() override { update(); }
    QWidget* Widget() override { return this; }
    void Resize(int width, int height) override { resize(width, height); }
    void ResizeLayers() override {}
    QPoint MapToLayer(const QPoint& widgetPosition) const override { return widgetPosition; }
    void ReportChangedArea(const QImage&, const QVector<QPoint>&, int) override {}
    void DrawPixmap(QPainter& painter, const QPoint& position, const QImage& pixmap) override {
        painter.drawImage(position, pixmap);
    }
    void SetFirstLayerSignal() override {}
    // Counts finished drawing operations, so a test can tell a scroll from a stroke.
    void DrawnSignal(int) override { ++drawn; }
    void AreaSizeChangedSignal() override {}
    // Keeps the single steps instead of their sum, so a test can check that each one is measured
    // from the previous position.
    void ScrollSignal(const QPoint& scroll) override { scrolls.append(scroll); }

    int drawn = 0;
    QVector<QPoint> scrolls;
};

// Unfinished work a tool can show on the canvas.
enum Work { TypedText, EmptyTextBox, MovedPiece, PieceLeftInPlace, TurnedPiece, PieceNotTurned };
// How the user moves on from it.
enum MoveOn { CommitKey, OtherTool, SameToolAgain, EditEnds };

// Does the work on a fresh 200 x 200 board that holds a bar, on a canvas in edit mode, and moves
// on from it; the canvas is returned so the caller reads its history.
std::unique_ptr<MemoSurface> WorkAndMoveOn(Work work, MoveOn moveOn) {
    CanvasOptions options;
    options.layerSize = QSize(200, 200);
    auto canvas = ShownCanvas(options);
    // The check macros of Qt Test return without a value and cannot be used here, so the caller
    // gets null and checks it.
    if (!canvas)
        return nullptr;
    FillBoard(QRect(20, 15, 80, 10));
    // Keyboard focus needs an active window; without it the typed text and the commit key might
    // find no focus widget.
    QApplication::setActiveWindow(canvas.get());
    // Remembers the pen type of the work for SameToolAgain. The two text cases keep this initial
    // value.
    int tool = PaintCore::PenTypeText;
    switch (work) {
    case TypedText:
    case EmptyTextBox:
        canvas->SetPenType(PaintCore::PenTypeText);
        // Dragging out the box opens the text editor, which takes the focus; the typed keys go to
        // that widget and not to the canvas.
        Drag(canvas.get(), {QPoint(20, 120), QPoint(150, 170)});
        if (work == TypedText)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Memo"));
        break;
    case MovedPiece:
    case PieceLeftInPlace:
        tool = PaintCore::PenTypeSelectionRect;
        canvas->SetPenType(tool);
        // The square from 10 to 109 encloses the bar, which covers x 20 to 99 and y 15 to 24, and
        // its middle is close to (60, 60).
        Drag(canvas.get(), {QPoint(10, 10), QPoint(109, 109)});
        if (work == MovedPiece) {
            // Hovers over the piece with no button down, as a real pointer would before the press.
            // The drag then moves the piece by (30, 20).
            Move(canvas.get(), QPoint(60, 60), Qt::NoButton);
            Drag(canvas.get(), {QPoint(60, 60), QPoint(90, 80)});
        }
        break;
    case TurnedPiece:
    case PieceNotTurned:
        tool = PaintCore::PenTypeRotation;
        canvas->SetPenType(tool);
        Drag(canvas.get(), {QPoint(10, 10), QPoint(109, 109)});
        // Goes from the right of the selection's middle to a point below it, which is a quarter
        // turn, so the wide bar ends up upright.
        if (work == TurnedPiece)
            Drag(canvas.get(), {QPoint(100, 60), QPoint(60, 100)});
        break;
    }
    switch (moveOn) {
    case CommitKey:
        // While text is edited the key belongs to the editor with the focus; without a focus
        // widget the canvas gets it directly.
        Key(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : canvas.get(), Qt::Key_Return);
        break;
    case OtherTool:
        canvas->SetPenType(PaintCore::PenTypePen);
        break;
    case SameToolAgain:
        canvas->SetPenType(tool);
        break;
    case EditEnds:
        canvas->SetEditMode(false);
        break;
    }
    return canvas;
}

// Calls the handlers of the engine itself, since the plain widget above does not pass its own
// events on to them.
void SendToEngine(PaintCore& engine, QEvent::Type type, const QPoint& position) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, position, button, buttons, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
        engine.MousePress(&event);
    else if (type == QEvent::MouseMove)
        engine.MouseMove(&event);
    else
        engine.MouseRelease(&event);
}

void SendKey(PaintCore& engine, QEvent::Type type, Qt::Key key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    if (type == QEvent::KeyPress)
        engine.KeyPress(&event);
    else
        engine.KeyRelease(&event);
}

// Indices start at 1, as in the history. An entry of another type gives null.
PaintUndo* EntryAt(const MemoSurface& canvas, int oneBasedIndex) {
    return dynamic_cast<PaintUndo*>(canvas.History()->Entry(oneBasedIndex));
}

// Adds up what the entries report about themselves, first to last inclusive.
qint64 HistoryBytes(const MemoSurface& canvas) {
    qint64 bytes = 0;
    for (int i = 1; i <= canvas.History()->Count(); ++i)
        bytes += canvas.History()->Entry(i)->Size();
    return bytes;
}

} // namespace

class TestPaintEngine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoRightAfterEnteringEditModeDoesNothing();
    void undoRestoresTheMemoOfEditStart_data();
    void undoRestoresTheMemoOfEditStart();
    void strokeAfterUndoingEverythingDropsTheUndoneEntries();
    void undoAndRedoResizeTheCanvasAndSignal();
    void selectingTheCurrentToolAgainResetsIt();
    void movingOnKeepsWhatTheToolShows_data();
    void movingOnKeepsWhatTheToolShows();
    void clearingRecordsOneEntryWithoutDrawnSignal();
    void strokesClearingAndUndoActOnTheCurrentLayerOnly();
    void refusedLayersIgnoreInput_data();
    void refusedLayersIgnoreInput();
    void pressOnAMemoWithoutLayersAsksForOne();
    void historyOfLargeStrokesStaysUnderTheMemoryLimit();
    void tabletEventsStayUnaccepted_data();
    void tabletEventsStayUnaccepted();
    void stylusEraserReturnsToTheChosenTool_data();
    void stylusEraserReturnsToTheChosenTool();
    void stylusEraserStrokeIsRecorded();
    void spaceHandScrollsInsteadOfDrawing();
    void undoOnACanvasWithItsOwnMemoRestoresIt();

private:
    // Rebuilt for each row, so strokes and fills of one test do not reach the next.
    std::unique_ptr<FreshTable> table;
};

void TestPaintEngine::init() {
    table = std::make_unique<FreshTable>();
}

void TestPaintEngine::cleanup() {
    table.reset();
    // Tests that call Enter put a cursor on the application's stack, and a failed check skips the
    // matching Leave. Emptying the stack keeps the following cursor checks meaningful.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TestPaintEngine::undoRightAfterEnteringEditModeDoesNothing() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    // Entering edit mode takes the start memo but must not count as a step of its own.
    QVERIFY(!canvas->CanUndo());
    QVERIFY(!canvas->Undo());
    QVERIFY(!canvas->Redo());
    QCOMPARE(canvas->History()->Count(), 0);
}

void TestPaintEngine::undoRestoresTheMemoOfEditStart_data() {
    QTest::addColumn<bool>("changedOutside");
    QTest::newRow("memo as it was") << false;
    QTest::newRow("memo changed outside the canvas before the first stroke") << true;
}

void TestPaintEngine::undoRestoresTheMemoOfEditStart() {
    QFETCH(bool, changedOutside);
    SetBoard(QSize(100, 80));
    FillBoard(QRect(0, 0, 10, 10));
    // A copy with pixels of its own, which later strokes cannot touch.
    const QImage atStart = BoardLayer().copy();
    // Set up by hand because the board has to be filled before edit mode begins; the filled board
    // then is the memo of the edit start.
    MemoSurface canvas(QSize(10, 10), QSize(500, 500), 511);
    canvas.SetScale(1.0);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.SetEditMode(true);
    canvas.SetPenColor(Qt::red);
    // Falls between the edit start and the first stroke. Undo has to take this blue square away
    // together with the stroke, since it returns to the start and not to the moment before the
    // press.
    if (changedOutside)
        FillBoard(QRect(50, 50, 5, 5), Qt::blue);

    Drag(&canvas, {QPoint(20, 20), QPoint(60, 40)});
    // Makes sure the stroke changed the layer, otherwise the comparison after undo would prove
    // nothing.
    QVERIFY(BoardLayer() != atStart);
    QVERIFY(canvas.Undo());

    QCOMPARE(Normalised(BoardLayer()), Normalised(atStart));
    QVERIFY(canvas.CanRedo());
    QVERIFY(canvas.Redo());
    // The start of the red stroke is opaque again, so redo brought the stroke itself back.
    QCOMPARE(qAlpha(BoardLayer().pixel(20, 20)), 255);
}

void TestPaintEngine::strokeAfterUndoingEverythingDropsTheUndoneEntries() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    const QImage atStart = BoardLayer().copy();
    Drag(canvas.get(), {QPoint(10, 10), QPoint(50, 10)});
    Drag(canvas.get(), {QPoint(10, 30), QPoint(50, 30)});
    QVERIFY(canvas->Undo());
    QVERIFY(canvas->Undo());
    // Holds on to the memo before the new stroke drops the entry that refers to it.
    const QSharedPointer<vask::PLumoMemoInfo> firstBefore = EntryAt(*canvas, 1)->Before();

    Drag(canvas.get(), {QPoint(10, 60), QPoint(50, 60)});

    // Two undone entries went and one came, so count and index are both 1 and nothing is left to
    // redo.
    QCOMPARE(canvas->History()->Count(), 1);
    QCOMPARE(canvas->History()->Index(), 1);
    // Shared pointers compare by address: the new first entry must take over the very same memo
    // object, not an equal copy.
    QCOMPARE(EntryAt(*canvas, 1)->Before(), firstBefore);
    QCOMPARE(Normalised(EntryAt(*canvas, 1)->Before()->layers.at(0).Pixmap()), Normalised(atStart));
}

void TestPaintEngine::undoAndRedoResizeTheCanvasAndSignal() {
    CanvasOptions options;
    options.zoom = 2.0;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    QCOMPARE(canvas->size(), QSize(200, 160));
    // The area grows to 150 x 80 layer pixels; the entry records it.
    canvas->Resize(300, 160);
    canvas->ResizeLayers();
    // Recorded after the layers have their new size, so undo leads from 150 x 80 back to 100 x 80
    // layer pixels.
    canvas->PushUndo(canvas->GetMemo(0));
    QCOMPARE(BoardLayer().size(), QSize(150, 80));
    // The spies start after the setup, so resizing and recording do not add to their counts.
    QSignalSpy areaChanged(canvas.get(), &MemoSurface::AreaSizeChangedSignal);
    QSignalSpy drawn(canvas.get(), &MemoSurface::DrawnSignal);

    QVERIFY(canvas->Undo());
    QCOMPARE(BoardLayer().size(), QSize(100, 80));
    // The widget follows the layer: 100 x 80 at zoom 2 is 200 x 160.
    QCOMPARE(canvas->size(), QSize(200, 160));
    QCOMPARE(areaChanged.count(), 1);
    QCOMPARE(drawn.count(), 1);
    // The signal carries the index of the current layer.
    QCOMPARE(drawn.at(0).at(0).toInt(), 0);

    QVERIFY(canvas->Redo());
    QCOMPARE(canvas->size(), QSize(300, 160));
    // The spies go on counting, so 2 means one signal from undo and one from redo.
    QCOMPARE(areaChanged.count(), 2);
    QCOMPARE(drawn.count(), 2);
}

void TestPaintEngine::selectingTheCurrentToolAgainResetsIt() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeLine);
    auto* line = static_cast<application::PaintToolLine*>(canvas->CurrentTool());
    Press(canvas.get(), QPoint(10, 10));
    Move(canvas.get(), QPoint(60, 40));
    QCOMPARE(line->CurrentState(), int(application::PaintToolLine::Dragging));

    canvas->SetPenType(PaintCore::PenTypeLine);
    QCOMPARE(line->CurrentState(), int(application::PaintToolLine::Idle));
    // The button was still down at the reset. Its late release finds an idle tool and must not
    // commit the line after all.
    Release(canvas.get(), QPoint(60, 40));
    QCOMPARE(InkCount(BoardLayer()), 0);
    QCOMPARE(canvas->History()->Count(), 0);
}

void TestPaintEngine::movingOnKeepsWhatTheToolShows_data() {
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("moveOn");
    QTest::addColumn<bool>("changes");
    // The last field tells whether the work alters the board, and with it whether moving on has to
    // leave a history entry.
    const struct {
        const char* name;
        Work work;
        bool changes;
    } works[] = {
        // clang-format off
        {"typed text",          TypedText,        true},
        {"empty text box",      EmptyTextBox,     false},
        {"moved piece",         MovedPiece,       true},
        {"piece left in place", PieceLeftInPlace, false},
        {"turned piece",        TurnedPiece,      true},
        {"piece not turned",    PieceNotTurned,   false},
        // clang-format on
    };
    // The commit key is not among the moves, because the test uses it to make the result the
    // others are measured against.
    const struct {
        const char* name;
        MoveOn moveOn;
    } moves[] = {{"another tool", OtherTool}, {"the same tool again", SameToolAgain}, {"the edit ends", EditEnds}};
    // Six kinds of work times three ways to move on give 18 rows.
    for (const auto& work : works) {
        for (const auto& move : moves)
            QTest::addRow("%s, %s", work.name, move.name) << int(work.work) << int(move.moveOn) << work.changes;
    }
}

// Picking a tool (the palette names the one it leaves first) or ending the edit keeps what the
// tool shows unfinished, as its commit key would; work that changes nothing records nothing.
void TestPaintEngine::movingOnKeepsWhatTheToolShows() {
    QFETCH(int, work);
    QFETCH(int, moveOn);
    QFETCH(bool, changes);
    QImage committed;
    {
        // The inner scope destroys this canvas before the second one is made, as both draw on the
        // same document. The board is copied first because the second run starts on a fresh one.
        auto reference = WorkAndMoveOn(Work(work), CommitKey);
        QVERIFY(reference);
        committed = BoardLayer().copy();
    }
    auto canvas = WorkAndMoveOn(Work(work), MoveOn(moveOn));
    QVERIFY(canvas);

    if (!changes) {
        QCOMPARE(canvas->History()->Count(), 0);
        // The bar is still where it was filled in, so work without effect has not even lifted it
        // and put it down elsewhere.
        QCOMPARE(InkBounds(BoardLayer()), QRect(20, 15, 80, 10));
        return;
    }
    QCOMPARE(canvas->History()->Count(), 1);
    QCOMPARE(Normalised(BoardLayer()), Normalised(committed));
    // Rules out that both runs simply lost the work, in which case the two boards would be equal
    // as well.
    QVERIFY(InkBounds(BoardLayer()) != QRect(20, 15, 80, 10));
}

void TestPaintEngine::clearingRecordsOneEntryWithoutDrawnSignal() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(0, 0, 30, 30));
    // Comes after the fill, so the filled board is the edit start and undo can bring back its 900
    // pixels.
    canvas->SetEditMode(true);
    QSignalSpy drawn(canvas.get(), &MemoSurface::DrawnSignal);

    canvas->ClearCurrentLayer();

    QCOMPARE(InkCount(BoardLayer()), 0);
    QCOMPARE(canvas->History()->Count(), 1);
    // Clearing is recorded for undo but is not announced as a drawing.
    QCOMPARE(drawn.count(), 0);
    QVERIFY(canvas->Undo());
    QCOMPARE(InkCount(BoardLayer()), 30 * 30);
}

void TestPaintEngine::strokesClearingAndUndoActOnTheCurrentLayerOnly() {
    CanvasOptions options;
    options.layerCount = 2;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    FillBoard(QRect(0, 0, 10, 10), Qt::blue, 0);
    canvas->SetCurrentLayer(1);
    // Created before the stroke, so that its one signal and the layer index in it can be checked.
    QSignalSpy drawn(canvas.get(), &MemoSurface::DrawnSignal);

    Drag(canvas.get(), {QPoint(20, 20), QPoint(70, 20)});
    QVERIFY(InkCount(BoardLayer(1)) > 0);
    // The 10 x 10 blue square on the other layer, 100 pixels, serves as a witness through stroke,
    // clearing and undo.
    QCOMPARE(InkCount(BoardLayer(0)), 100);
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(drawn.at(0).at(0).toInt(), 1);

    canvas->ClearCurrentLayer();
    QCOMPARE(InkCount(BoardLayer(1)), 0);
    QCOMPARE(InkCount(BoardLayer(0)), 100);

    // Takes back the clearing alone, so the stroke made before it shows again.
    QVERIFY(canvas->Undo());
    QVERIFY(InkCount(BoardLayer(1)) > 0);
    QCOMPARE(InkCount(BoardLayer(0)), 100);
}

void TestPaintEngine::refusedLayersIgnoreInput_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("currentLayer");
    QTest::newRow("disabled memo") << false << true << 0;
    QTest::newRow("hidden current layer") << true << false << 0;
    // The memo has a single layer, so index 3 points past the end and the input must be dropped
    // before the layer is read.
    QTest::newRow("no layer at the current index") << true << true << 3;
}

void TestPaintEngine::refusedLayersIgnoreInput() {
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(int, currentLayer);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    vask::PLumoMemoInfo* memo = canvas->GetMemo(0);
    memo->enabled = enabled;
    memo->layers[0].visible = visible;
    canvas->SetCurrentLayer(currentLayer);

    Drag(canvas.get(), {QPoint(10, 10), QPoint(60, 40)});
    // Sends a key as well, since keyboard input has to be refused under the same conditions as the
    // mouse.
    Key(canvas.get(), Qt::Key_Escape);

    QCOMPARE(InkCount(BoardLayer()), 0);
    QCOMPARE(canvas->History()->Count(), 0);
}

void TestPaintEngine::pressOnAMemoWithoutLayersAsksForOne() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    // Replaces the memo after the canvas was set up, so the canvas meets a memo without layers at
    // the press.
    application::CurrentDocument()->SetWhiteBoardMemo(vask::PLumoMemoInfo());
    QSignalSpy firstLayer(canvas.get(), &MemoSurface::SetFirstLayerSignal);
    // An owner that adds the layer at once lets the same press reach the tool.
    connect(canvas.get(), &MemoSurface::SetFirstLayerSignal, this, [] { SetBoard(QSize(100, 80)); });

    Press(canvas.get(), QPoint(30, 30));

    QCOMPARE(firstLayer.count(), 1);
    auto* pen = static_cast<application::PaintToolPen*>(canvas->CurrentTool());
    // The direct connection adds the layer while the signal is still being sent, so the press can
    // go on and leave its point in the pen.
    QCOMPARE(pen->Points(), QVector<QPoint>{QPoint(30, 30)});
    Release(canvas.get(), QPoint(30, 30));
    // A press and release at one spot already make a recorded stroke, here a dot.
    QCOMPARE(canvas->History()->Count(), 1);
}

void TestPaintEngine::historyOfLargeStrokesStaysUnderTheMemoryLimit() {
    CanvasOptions options;
    options.layerSize = QSize(1280, 800);
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    // 1280 * 800 * 4 bytes per pixel is 4,096,000 bytes. The arithmetic is done in 64 bits, which
    // leaves no room for overflow in the product or in the limit below.
    const qint64 layerBytes = qint64(1280) * 800 * 4;
    const qint64 limit = qint64(PaintCore::UndoMemoryLimitMB) * 1024 * 1024;

    // The strokes lie 15 pixels apart, the last one at 10 + 39 * 15 = 595, well inside the layer
    // of 800 rows.
    for (int i = 0; i < 40; ++i)
        Drag(canvas.get(), {QPoint(10, 10 + i * 15), QPoint(600, 10 + i * 15)});

    // Every stroke redraws the layer, so every entry keeps one layer image of its own.
    QVERIFY(canvas->History()->Count() < 40);
    // Whole division gives the number of entries that fit, each charged with one layer image plus
    // the fixed cost of an entry. The check before makes sure that 40 strokes do exceed the limit.
    QCOMPARE(canvas->History()->Count(), int(limit / (layerBytes + PaintUndo::EntryBytes)));
    for (int i = 1; i <= canvas->History()->Count(); ++i)
        QVERIFY(canvas->History()->Entry(i)->Size() >= layerBytes);
    // Sums the sizes the entries report, so the limit is checked independently of the count worked
    // out above.
    QVERIFY(HistoryBytes(*canvas) <= limit);
}

void TestPaintEngine::tabletEventsStayUnaccepted_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pointer");
    QTest::newRow("pen press") << int(QEvent::TabletPress) << int(QTabletEvent::Pen);
    QTest::newRow("pen move") << int(QEvent::TabletMove) << int(QTabletEvent::Pen);
    QTest::newRow("pen release") << int(QEvent::TabletRelease) << int(QTabletEvent::Pen);
    QTest::newRow("eraser press") << int(QEvent::TabletPress) << int(QTabletEvent::Eraser);
    QTest::newRow("eraser release") << int(QEvent::TabletRelease) << int(QTabletEvent::Eraser);
}

// An accepted tablet event would stop the mouse events the toolkit makes from it, and with them
// every stroke of the stylus.
void TestPaintEngine::tabletEventsStayUnaccepted() {
    QFETCH(int, type);
    QFETCH(int, pointer);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    const QPoint position(20, 20);
    QTabletEvent event =
        Tablet(QEvent::Type(type), QTabletEvent::PointerType(pointer), position, canvas->mapToGlobal(position));
    // Starts out accepted, so the check below proves that handling the event cleared the mark.
    event.accept();

    QApplication::sendEvent(canvas.get(), &event);

    QVERIFY(!event.isAccepted());
}

void TestPaintEngine::stylusEraserReturnsToTheChosenTool_data() {
    QTest::addColumn<int>("chosen");
    QTest::newRow("pen") << int(PaintCore::PenTypePen);
    // The chosen tool and the borrowed one are the same here, and the return must still end at
    // this eraser.
    QTest::newRow("medium eraser itself") << int(PaintCore::PenTypeEraserM);
    QTest::newRow("line") << int(PaintCore::PenTypeLine);
}

void TestPaintEngine::stylusEraserReturnsToTheChosenTool() {
    QFETCH(int, chosen);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(chosen);
    const QPoint position(20, 20);
    const QPoint global = canvas->mapToGlobal(position);

    QTabletEvent press = Tablet(QEvent::TabletPress, QTabletEvent::Eraser, position, global);
    QApplication::sendEvent(canvas.get(), &press);
    // The eraser is only borrowed: the current tool changes while the chosen pen type stays, and
    // that type tells the release where to return.
    QCOMPARE(canvas->CurrentTool(), canvas->Tool(PaintCore::PenTypeEraserM));
    QCOMPARE(canvas->ChosenPenType(), chosen);

    QTabletEvent release = Tablet(QEvent::TabletRelease, QTabletEvent::Eraser, position, global);
    QApplication::sendEvent(canvas.get(), &release);
    QCOMPARE(canvas->CurrentTool(), canvas->Tool(chosen));
    QCOMPARE(canvas->ChosenPenType(), chosen);
}

// The mouse events made from the stylus follow the tablet events: the release reaches the chosen
// tool, so the borrowed eraser ends its stroke at the tablet release.
void TestPaintEngine::stylusEraserStrokeIsRecorded() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(BoardLayer().rect());
    // Follows the fill, so the full layer is the edit start that undo restores at the end.
    canvas->SetEditMode(true);
    const QPoint start(20, 20);
    const QPoint end(60, 20);

    QTabletEvent press = Tablet(QEvent::TabletPress, QTabletEvent::Eraser, start, canvas->mapToGlobal(start));
    QApplication::sendEvent(canvas.get(), &press);
    // Keeps the order in which the toolkit delivers them: tablet press, then mouse press, and at
    // the end tablet release before mouse release.
    Press(canvas.get(), start);
    Move(canvas.get(), end);
    QTabletEvent release = Tablet(QEvent::TabletRelease, QTabletEvent::Eraser, end, canvas->mapToGlobal(end));
    QApplication::sendEvent(canvas.get(), &release);
    Release(canvas.get(), end);

    QCOMPARE(canvas->CurrentTool(), canvas->Tool(PaintCore::PenTypePen));
    // One entry in total: the tablet release has recorded the stroke, and the mouse release that
    // then reaches the pen adds no dot of its own.
    QCOMPARE(canvas->History()->Count(), 1);
    QCOMPARE(qAlpha(BoardLayer().pixel(start + QPoint(2, 2))), 0);
    QCOMPARE(qAlpha(BoardLayer().pixel(end + QPoint(2, 2))), 0);
    // A pixel far below the stroke at y 20 stays opaque, so the eraser kept to its path.
    QCOMPARE(qAlpha(BoardLayer().pixel(40, 60)), 255);
    QVERIFY(canvas->Undo());
    QCOMPARE(InkCount(BoardLayer()), 100 * 80);
}

void TestPaintEngine::spaceHandScrollsInsteadOfDrawing() {
    HandCanvas canvas;
    // Called directly, as the plain widget does not forward its enter event to the engine.
    canvas.Enter();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    SendKey(canvas, QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(canvas.IsHandActive());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::OpenHandCursor);
    SendToEngine(canvas, QEvent::MouseButtonPress, QPoint(50, 50));
    SendToEngine(canvas, QEvent::MouseMove, QPoint(40, 45));
    SendToEngine(canvas, QEvent::MouseMove, QPoint(42, 30));
    SendToEngine(canvas, QEvent::MouseButtonRelease, QPoint(42, 30));
    // Each step is the previous position minus the new one: (50, 50) - (40, 45) = (10, 5), then
    // (40, 45) - (42, 30) = (-2, 15). Content dragged to the left thus scrolls to the right.
    QCOMPARE(canvas.scrolls, (QVector<QPoint>{QPoint(10, 5), QPoint(-2, 15)}));
    QCOMPARE(InkCount(canvas.GetMemo(0)->layers.at(0).Pixmap()), 0);

    SendKey(canvas, QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(!canvas.IsHandActive());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    SendToEngine(canvas, QEvent::MouseButtonPress, QPoint(10, 10));
    SendToEngine(canvas, QEvent::MouseMove, QPoint(60, 10));
    SendToEngine(canvas, QEvent::MouseButtonRelease, QPoint(60, 10));
    // Counts the stroke after the key was let go; the hand drag before it has added nothing.
    QCOMPARE(canvas.drawn, 1);
    QVERIFY(InkCount(canvas.GetMemo(0)->layers.at(0).Pixmap()) > 0);

    // Leaving in hand state drops both the hand and the tool's cursor.
    SendKey(canvas, QEvent::KeyPress, Qt::Key_Space);
    canvas.Leave();
    QVERIFY(!canvas.IsHandActive());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// A canvas bound to no document keeps its memo itself; undo and redo must write there.
void TestPaintEngine::undoOnACanvasWithItsOwnMemoRestoresIt() {
    HandCanvas canvas;
    // Sets the blank memo as edit start by hand, since this canvas goes through no edit mode. It
    // has to happen before the stroke, or undo would have the wrong state to return to.
    canvas.SetEditStartMemo(*canvas.GetMemo(0));
    canvas.Enter();
    SendToEngine(canvas, QEvent::MouseButtonPress, QPoint(10, 10));
    SendToEngine(canvas, QEvent::MouseMove, QPoint(60, 10));
    SendToEngine(canvas, QEvent::MouseButtonRelease, QPoint(60, 10));
    // Measured instead of written as a number, because the ink depends on the pen. Redo must bring
    // back the same count.
    const int inked = InkCount(canvas.GetMemo(0)->layers.at(0).Pixmap());
    QVERIFY(inked > 0);

    QVERIFY(canvas.Undo());
    QCOMPARE(InkCount(canvas.GetMemo(0)->layers.at(0).Pixmap()), 0);
    QVERIFY(canvas.Redo());
    QCOMPARE(InkCount(canvas.GetMemo(0)->layers.at(0).Pixmap()), inked);
    // Drops the cursor that Enter put on the application's stack.
    canvas.Leave();
}

LUMO_TEST_MAIN(TestPaintEngine)
#include "tst_paint_engine.moc"
