/*
 * Drives a paint canvas widget through the events and calls it meets in use and checks the pixels
 * it paints, the layer it changes and the process-wide state it leaves behind. Helpers make a
 * shown canvas, which reads and writes the board memo of the current document, so a test can fill
 * the board directly and look at the result through either side. A stroke runs from press over
 * moves to release, and several tests stop between these steps to inspect the preview, the
 * repainted area or the held state. Cursor stack, mouse grabber and held stroke outlive a single
 * canvas, so tests check them or clean them up.
 */
#include "common/test_main.h"
#include "formats/document_holder.h"
#include "paint/paint_tool_line.h"
#include "paint/paint_tool_selection_rect.h"
#include "paint_test_support.h"

#include <QSignalSpy>

using application::PaintCore;
using namespace painttest;

namespace {

// The canvas drawn over an opaque white ground.
QImage RenderedOnWhite(QWidget* canvas) {
    // The image has the size of the widget, not of the layer, so sample positions in the callers
    // are widget pixels.
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Leaving out DrawWindowBackground keeps the white fill wherever the canvas paints nothing;
    // with the default flags the widget's own background could cover it.
    canvas->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the slot of
// the same name without the suffix, and QFETCH reads the columns by name and type.
class TestPaintCanvas : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, not just once per test function, so a row starts from its own
    // table.
    void init();
    void cleanup();

    void hiddenLayersArePaintedOnlyOutsideEditMode_data();
    void hiddenLayersArePaintedOnlyOutsideEditMode();
    void memoOpacityIsPaintedOverTheGround_data();
    void memoOpacityIsPaintedOverTheGround();
    void zoomSizesTheCanvasAndMapsToLayerPixels();
    void resizeLayersDrawsAtThePendingShift();
    void leavingEditModeRestoresTheCursorAndReleasesTheMouse();
    void autoRepeatedKeysNeverReachTheTool();
    void keysPassThroughACanvasOnlyShown_data();
    void keysPassThroughACanvasOnlyShown();
    void tapAndHoldCommitsASelection();
    void paintingDoesNotDetachSharedStorage();
    void aStrokeRepaintsOnlyTheAreaItChanged();
    void previewOfAPartShowsWhatTheStrokeCommits_data();
    void previewOfAPartShowsWhatTheStrokeCommits();
    void heldStrokeLastsFromPressToRelease_data();
    void heldStrokeLastsFromPressToRelease();

private:
    // Held by pointer so that init can build it and cleanup can destroy it around each row, while
    // the test object itself lives for the whole run.
    std::unique_ptr<FreshTable> table;
};

void TestPaintCanvas::init() {
    table = std::make_unique<FreshTable>();
}

void TestPaintCanvas::cleanup() {
    table.reset();
    // Override cursors form a stack in the application, and a failed check returns from a test
    // early. Popping until the stack is empty keeps such a leftover from changing the cursor
    // checks of the next test.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TestPaintCanvas::hiddenLayersArePaintedOnlyOutsideEditMode_data() {
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("hiddenShown");
    QTest::newRow("shown only") << false << true;
    QTest::newRow("edit mode") << true << false;
}

void TestPaintCanvas::hiddenLayersArePaintedOnlyOutsideEditMode() {
    QFETCH(bool, editMode);
    QFETCH(bool, hiddenShown);
    CanvasOptions options;
    options.layerCount = 2;
    options.editMode = editMode;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    FillBoard(QRect(0, 0, 20, 20), Qt::blue, 0);
    FillBoard(QRect(40, 40, 20, 20), Qt::red, 1);
    // Hidden only after the fill, so the layer does hold ink. The red square covers 40 to 59 both
    // ways and the blue one 0 to 19, so the samples at (50, 50) and (10, 10) each depend on one
    // layer alone.
    canvas->GetMemo(0)->layers[1].visible = false;

    const QImage shown = RenderedOnWhite(canvas.get());

    QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(50, 50), hiddenShown ? QColor(Qt::red) : QColor(Qt::white));
}

void TestPaintCanvas::memoOpacityIsPaintedOverTheGround_data() {
    QTest::addColumn<bool>("editMode");
    QTest::newRow("shown only") << false;
    QTest::newRow("edit mode") << true;
}

void TestPaintCanvas::memoOpacityIsPaintedOverTheGround() {
    QFETCH(bool, editMode);
    CanvasOptions options;
    options.editMode = editMode;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    FillBoard(BoardLayer().rect());
    canvas->GetMemo(0)->opacity = 40;

    // The opacity is a percentage: 255 * (1 - 0.40) = 153. The check allows 2 either way for
    // rounding in premultiplied colours.
    const QColor shown = RenderedOnWhite(canvas.get()).pixelColor(30, 30);

    // 40 % black over white.
    QVERIFY2(qAbs(shown.red() - 153) <= 2, qPrintable(shown.name()));
    // Equal channels show that the result is a plain grey, with no tint from the blending.
    QCOMPARE(shown.red(), shown.blue());
}

void TestPaintCanvas::zoomSizesTheCanvasAndMapsToLayerPixels() {
    SetBoard(QSize(100, 50));
    MemoSurface canvas(QSize(10, 10), QSize(500, 500), 511);

    canvas.SetScale(2.0);

    // 100 x 50 layer pixels at zoom 2 give 200 x 100 widget pixels, and LayerScale is the inverse
    // factor that leads back, 1 / 2 = 0.5.
    QCOMPARE(canvas.size(), QSize(200, 100));
    QCOMPARE(canvas.Zoom(), 2.0);
    QCOMPARE(canvas.LayerScale(), 0.5);
    // 51 * 0.5 = 25.5 goes to 26, so mapping rounds to the nearest layer pixel; cutting off would
    // give 25.
    QCOMPARE(canvas.MapToLayer(QPoint(51, 51)), QPoint(26, 26));
    // The far corner maps to (100, 50), one past the last layer pixel in both directions, so
    // mapping does not clamp to the layer.
    QCOMPARE(canvas.MapToLayer(QPoint(200, 100)), QPoint(100, 50));
}

void TestPaintCanvas::resizeLayersDrawsAtThePendingShift() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(5, 5, 1, 1));
    vask::PLumoMemoInfo* memo = canvas->GetMemo(0);
    // The shift waits in the memo until the layers are resized. Growing the width from 100 to 112
    // with a shift of 12 puts the new columns on the left: the pixel at x 5 ends at 5 + 12 = 17.
    memo->pendingShiftX = 12;
    canvas->Resize(112, 80);

    canvas->ResizeLayers();

    QCOMPARE(BoardLayer().size(), QSize(112, 80));
    QCOMPARE(BoardLayer().format(), vask::PLumoMemoInfo::Layer::Format);
    QCOMPARE(InkBounds(BoardLayer()), QRect(17, 5, 1, 1));
    // The shift is used up by the resize; if it stayed, the next resize would move the ink again.
    QCOMPARE(Board().pendingShiftX, 0);
    QCOMPARE(Board().pendingShiftY, 0);
}

void TestPaintCanvas::leavingEditModeRestoresTheCursorAndReleasesTheMouse() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(canvas.get(), &enter);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Grabs the mouse explicitly, so that leaving edit mode has a grab to release.
    canvas->grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), canvas.get());

    canvas->SetEditMode(false);

    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    QVERIFY(!canvas->IsEditMode());
    // With this attribute Qt hands mouse events to whatever lies beneath the canvas.
    QVERIFY(canvas->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestPaintCanvas::autoRepeatedKeysNeverReachTheTool() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    canvas->SetPenType(PaintCore::PenTypeLine);
    // The cast is unchecked, so it relies on the line tool having been picked just before.
    auto* line = static_cast<application::PaintToolLine*>(canvas->CurrentTool());
    Press(canvas.get(), QPoint(10, 10));
    Move(canvas.get(), QPoint(50, 50));

    // The last argument marks the event as auto-repeat. The same key without that mark follows
    // below and does cancel the line, which shows that the mark, and not the key, kept the first
    // one away.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(canvas.get(), &repeated);
    QCOMPARE(line->CurrentState(), int(application::PaintToolLine::Dragging));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(canvas.get(), &escape);
    QCOMPARE(line->CurrentState(), int(application::PaintToolLine::Idle));
}

void TestPaintCanvas::keysPassThroughACanvasOnlyShown_data() {
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<int>("underneath");
    QTest::newRow("shown only: the widget underneath gets the key") << false << 1;
    QTest::newRow("in edit mode: the canvas keeps it") << true << 0;
}

// A canvas keeps the focus it took while it was drawn on; once the edit is over, the keys typed
// next belong to the view it lies on.
void TestPaintCanvas::keysPassThroughACanvasOnlyShown() {
    QFETCH(bool, editMode);
    QFETCH(int, underneath);
    // Stands in for the view below the canvas and counts the keys that Qt passes on to the parent
    // when the canvas ignores them.
    struct Underneath : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent* /*event*/) override { ++keys; }
    } view;
    view.resize(200, 200);
    CanvasOptions options;
    options.editMode = editMode;
    // Declared after the view, so it is destroyed first and takes itself off the view's children.
    // The other way round, the view would delete its child and the unique_ptr would delete it
    // again.
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    // setParent hides the widget and turns the window into a child, hence the second show.
    canvas->setParent(&view);
    canvas->show();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::keyClick(canvas.get(), Qt::Key_A);

    QCOMPARE(view.keys, underneath);
}

void TestPaintCanvas::tapAndHoldCommitsASelection() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(20, 20, 30, 20));
    canvas->SetPenType(PaintCore::PenTypeSelectionRect);
    auto* selection = static_cast<application::PaintToolSelectionRect*>(canvas->CurrentTool());
    // The rectangle encloses the whole 30 x 20 block, so the later press at (35, 30) falls inside
    // the selection.
    Drag(canvas.get(), {QPoint(10, 10), QPoint(60, 50)});
    QCOMPARE(selection->CurrentState(), int(application::PaintToolSelectionRect::Selected));

    // The press is held: after the time-out the gesture acts as a double click.
    Press(canvas.get(), QPoint(35, 30));
    // The macro runs the event loop while it waits, which lets the time-out fire although no
    // further event is sent. The release must come after it, or the press would not count as held.
    QTRY_COMPARE_WITH_TIMEOUT(canvas->History()->Count(), 1, 3000);
    Release(canvas.get(), QPoint(35, 30));

    QCOMPARE(selection->CurrentState(), int(application::PaintToolSelectionRect::Idle));
    // The piece was not moved, so committing it has to give back exactly the 600 pixels of the
    // block, none lost in lifting it.
    QCOMPARE(InkCount(BoardLayer()), 30 * 20);
}

// Painting reads the memo through the const reader: the document's table, its layer vector and
// the pixels stay shared with the undo snapshot of the last commit.
void TestPaintCanvas::paintingDoesNotDetachSharedStorage() {
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    FillBoard(QRect(0, 0, 40, 40));
    application::DocumentHolder::CommitEdit();
    vask::LumoDocument* document = application::CurrentDocument();
    // Qt containers and images share storage until one owner asks for write access, and that
    // access then copies the data. An address that stays the same therefore proves that no such
    // access happened while the snapshot shared it.
    const vask::PLumoTimeTableInfo* tableBefore = document->TimeTableAt(0).data();
    const void* layersBefore = document->WhiteBoardMemo()->layers.constData();
    const uchar* pixelsBefore = document->WhiteBoardMemo()->layers.at(0).Pixmap().constBits();
    // Leaves a stroke open, so the repaints below also go through the drawing of a stroke in
    // progress.
    Press(canvas.get(), QPoint(50, 50));
    Move(canvas.get(), QPoint(70, 60));

    canvas->repaint();
    (void)canvas->grab();

    QCOMPARE(document->TimeTableAt(0).data(), tableBefore);
    QCOMPARE(static_cast<const void*>(document->WhiteBoardMemo()->layers.constData()), layersBefore);
    QCOMPARE(document->WhiteBoardMemo()->layers.at(0).Pixmap().constBits(), pixelsBefore);
    Release(canvas.get(), QPoint(70, 60));
}

void TestPaintCanvas::aStrokeRepaintsOnlyTheAreaItChanged() {
    CanvasOptions options;
    options.layerSize = QSize(400, 300);
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    Press(canvas.get(), QPoint(100, 100));
    // Delivers the repaint that the press has queued before the list is emptied, so the rectangles
    // gathered afterwards belong to the move alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    canvas->paintedRects.clear();

    Move(canvas.get(), QPoint(110, 104));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

    // Without this check the loop below would pass on an empty list, that is, when the move
    // repainted nothing.
    QVERIFY(!canvas->paintedRects.isEmpty());
    for (const QRect& rect : canvas->paintedRects) {
        // The move spans 11 x 5 pixels. The bound of 40 leaves room for pen width and margins, yet
        // stays far below the 400 x 300 canvas.
        QVERIFY2(rect.width() < 40 && rect.height() < 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(rect.width()).arg(rect.height())));
        QVERIFY(rect.intersects(QRect(100, 100, 11, 5)));
    }
    Release(canvas.get(), QPoint(110, 104));
}

void TestPaintCanvas::previewOfAPartShowsWhatTheStrokeCommits_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("part");
    QTest::newRow("zoom 1, middle") << 1.0 << QRect(30, 20, 25, 30);
    // Parts are given in widget pixels. The odd origin is deliberate in effect: 61 / 2 = 30.5, so
    // at zoom 2 the part begins in the middle of a layer pixel.
    QTest::newRow("zoom 2, middle") << 2.0 << QRect(61, 37, 50, 41);
    QTest::newRow("zoom 0.5, corner") << 0.5 << QRect(0, 0, 20, 15);
}

// A repaint of part of the canvas draws the stroke in progress over that part of the layer only,
// as the stroke looks once committed.
void TestPaintCanvas::previewOfAPartShowsWhatTheStrokeCommits() {
    QFETCH(double, zoom);
    QFETCH(QRect, part);
    CanvasOptions options;
    options.zoom = zoom;
    auto canvas = ShownCanvas(options);
    QVERIFY(canvas);
    // The stroke runs down to y 70 and the green ends at 40, so the half-transparent pen is
    // blended over both opaque and empty layer pixels.
    FillBoard(QRect(0, 0, 100, 40), QColor(0, 160, 0));
    canvas->SetEditMode(true);
    canvas->SetPenColor(QColor(200, 0, 0, 140));
    canvas->SetPenSize(7);
    // Scaling both ends by the zoom keeps the stroke at (10, 10) to (90, 70) in layer pixels for
    // all rows.
    const QPoint from = QPoint(10, 10) * zoom;
    const QPoint to = QPoint(90, 70) * zoom;
    // Rendering a source region puts its top left corner at the image's origin, so image positions
    // are relative to the part.
    const auto renderPart = [&] {
        QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        canvas->render(&image, QPoint(), QRegion(part), QWidget::DrawChildren);
        return image;
    };
    Press(canvas.get(), from);
    Move(canvas.get(), to);

    // Has to be taken before the release, which commits the stroke and ends the preview.
    const QImage preview = renderPart();
    Release(canvas.get(), to);
    const QImage committed = renderPart();

    // The preview lays the stroke's alpha on in a second step: components may round apart by 2.
    QCOMPARE(preview.size(), committed.size());
    int worst = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb a = preview.pixel(x, y);
            const QRgb b = committed.pixel(x, y);
            // The largest gap of the three colour channels counts, so a shift in one channel
            // cannot hide behind the others.
            const int d = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
            worst = qMax(worst, d);
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // Two blank images would agree as well. The centre of the part lies on the green ground in all
    // rows, for example widget y 57 at zoom 2 is about layer y 28, above the edge at 40.
    QVERIFY(preview.pixelColor(part.center() - part.topLeft()) != QColor(Qt::white));
}

namespace {

// How a held stroke ends.
enum StrokeEnd { ReleasedOnTheCanvas, CanvasDeleted, ReleasedElsewhere };

} // namespace

void TestPaintCanvas::heldStrokeLastsFromPressToRelease_data() {
    QTest::addColumn<int>("end");
    // The column is an int because the local enum is not registered as a meta type; the switch
    // below casts it back.
    QTest::newRow("let go on the canvas") << int(ReleasedOnTheCanvas);
    QTest::newRow("the canvas deleted, the button still down") << int(CanvasDeleted);
    QTest::newRow("let go where the canvas never hears it") << int(ReleasedElsewhere);
}

// The process-wide hold lasts from a press a tool takes, as the window system delivers it, to its
// release; a canvas that goes, or a release that never reaches it, leaves nothing held behind, so
// the commands that wait for it do not wait for ever.
void TestPaintCanvas::heldStrokeLastsFromPressToRelease() {
    QFETCH(int, end);
    auto canvas = ShownCanvas();
    QVERIFY(canvas);
    QWindow* window = canvas->windowHandle();
    // The hold is shared by the whole process, so a stroke left over from an earlier row would
    // show up here and not be mistaken for this one.
    QVERIFY(!PaintCore::AnyStrokeHeld());
    // Goes to the window rather than the widget, so the press takes Qt's whole delivery path
    // through the application.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(30, 20));
    QVERIFY(PaintCore::AnyStrokeHeld());

    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    switch (StrokeEnd(end)) {
    case ReleasedOnTheCanvas:
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
        QVERIFY(!PaintCore::AnyStrokeHeld());
        break;
    case CanvasDeleted:
        canvas.reset();
        QVERIFY(!PaintCore::AnyStrokeHeld());
        // The window pointer went with the canvas, so the button is let go on the other window;
        // otherwise Qt would still count it as down.
        QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        break;
    case ReleasedElsewhere:
        QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!PaintCore::AnyStrokeHeld());
        break;
    }
    // A button held on another widget is no stroke. (A canvas that never heard its release counts
    // until its next one, and only a button held elsewhere meanwhile meets that.)
    if (end == ReleasedElsewhere)
        return;
    QTest::mousePress(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The state is stored and checked only after the release, because a failing check returns at
    // once and would leave the button pressed for the tests that follow.
    const bool heldElsewhere = PaintCore::AnyStrokeHeld();
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY2(!heldElsewhere, "a stroke is still held after its end");
}

LUMO_TEST_MAIN(TestPaintCanvas)
#include "tst_paint_canvas.moc"
