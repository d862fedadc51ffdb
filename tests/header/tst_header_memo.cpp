/*
 * Drives the header view's memo as a user does, through the context menu of the direction area,
 * the clipboard, the scroll bars and the mouse, and checks what became of the document, the canvas
 * widget and the undo depth. A test makes a FreshSheet and then a ShownHeader, sets a starting
 * memo directly on the document where it needs one, and acts through ChooseFromMenu, which
 * installs the answer to the modal menu before it opens that menu. Expected canvas positions come
 * from ExpectedCanvasPos, which reads the view's scroll state at the time of the call. The
 * clipboard is shared by the tests, so a test that pastes fills it first.
 */
#include "common/allocation_test_support.h"
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "header/header_color_button.h"
#include "header/header_memo.h"
#include "header/header_memo_text.h"
#include "header_test_support.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

using headertest::FreshSheet;
using headertest::ShownHeader;
using headertest::UndoDepth;

namespace {

// A memo of one layer of the header's size with a red block at (10, 20).
vask::PLumoMemoInfo DrawnMemo(int offsetX = 0, int offsetY = 0) {
    // The image is made in Layer::Format because QImage equality also compares the format; in
    // another format, a memo read back would differ from this one even with the same pixels.
    QImage image(768, 390, vask::PLumoMemoInfo::Layer::Format);
    // A QImage made from a size has uninitialised pixels. Without the fill, two calls could return
    // unequal memos, and the comparisons with a second DrawnMemo() would fail at random.
    image.fill(Qt::transparent);
    // The block covers x 10 to 39 and y 20 to 29. canvasShowsTheMemoAtItsOffset counts on (15, 25)
    // lying inside it and on (5, 25) and (300, 200) lying outside.
    for (int y = 20; y < 30; ++y)
        for (int x = 10; x < 40; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0));
    vask::PLumoMemoInfo memo;
    memo.layers.append({image, true, 100});
    memo.offsetX = offsetX;
    memo.offsetY = offsetY;
    // An index into MemoBackgroundColors. The copy test expects it to survive the clipboard, and
    // the painting test blends with that entry.
    memo.color = 3;
    return memo;
}

// Null means that the view has no canvas at the moment, as after a delete or on a table without a
// memo. Ask again after an action that may remove or remake the canvas instead of keeping the
// pointer.
application::HeaderMemo* Canvas(ShownHeader& header) {
    return header.view.findChild<application::HeaderMemo*>();
}

// Opens the direction area's context menu; returns its entries and triggers the one named, if any.
QStringList ChooseFromMenu(ShownHeader& header, const QString& entry = QString()) {
    QStringList texts;
    // The answer is installed before the event that opens the menu, since the menu has to be read
    // and closed before sendEvent below returns. That is also why texts can be captured by
    // reference, while entry is copied.
    headertest::AnswerModal([&texts, entry](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        // A popup that is not a QMenu is declined, and texts stays untouched.
        if (menu == nullptr)
            return false;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // Separators are skipped, so the expected lists hold just the entries with a text.
            // onePressOpensOneMenu in the view's tests keeps them as empty strings.
            if (action->isSeparator())
                continue;
            texts << action->text();
            // With the default empty entry no action with a text matches, so the call reads the
            // menu and closes it without choosing.
            if (action->text() == entry)
                chosen = action;
        }
        // Activating an action from code does not close its menu, so close() is called whether or
        // not something was chosen.
        if (chosen != nullptr)
            chosen->activate(QAction::Trigger);
        menu->close();
        return true;
    });
    // visualRect gives viewport coordinates, so the event goes to the viewport and its global
    // position is mapped from there. Row 3, column 0 is the direction cell.
    const QPoint pos = header.view.visualRect(header.Index(3, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, header.view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(header.view.viewport(), &event);
    return texts;
}

// Header-memo copy data written by hand: a memo whose picture's header declares `size`.
QString MemoTextDeclaring(const QSize& size, const QString& offsets = QString()) {
    // The offsets are spliced in right behind the imageData string, so a text passed in must bring
    // its own leading comma, as in ,"offsetX":1. Left empty, the memo object holds the picture
    // alone.
    return vask::HeaderMemoCopyMarker + QStringLiteral("\n{\"memo\":{\"imageData\":\"") +
           QString::fromLatin1(pngtest::PngWithBrokenBody(size).toBase64()) + QStringLiteral("\"") + offsets +
           QStringLiteral("}}");
}

// Looks through the view's labels at every depth for an exact match. A label that exists but is
// hidden does not count.
bool ShowsFlash(ShownHeader& header, const QString& text) {
    for (const QLabel* label : header.view.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// The canvas belongs at the memo's offset plus 2 pixels from the corner of the direction cell.
// Unscrolled, column 0 starts at 0, so an offset of 5 gives x = 5 + 2 + 0 = 7. The cell's position
// moves with the scroll bars, so call this after scrolling, not before.
QPoint ExpectedCanvasPos(ShownHeader& header, const vask::PLumoMemoInfo& memo) {
    return QPoint(memo.offsetX + 2 + header.view.columnViewportPosition(0),
                  memo.offsetY + 2 + header.view.rowViewportPosition(3));
}

} // namespace

// The tests hold the sheet and the header as locals, the sheet first, so the header is destroyed
// before the sheet it shows.
class TestHeaderMemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void menuEntriesFollowTheLayer_data();
    void menuEntriesFollowTheLayer();
    void firstEditGivesATransparentLayer();
    void copyThenPasteOnAnotherTable();
    void badPastesKeepTheMemo_data();
    void badPastesKeepTheMemo();
    void picturesLargerThanAHeaderMemoAreRefused_data();
    void picturesLargerThanAHeaderMemoAreRefused();
    void offsetsPastAnyGridArePlaced_data();
    void offsetsPastAnyGridArePlaced();
    void deleteAndPasteAreOneStepEach();
    void canvasFollowsTheScrollBars();
    void hiddenCanvasStaysHidden();
    void canvasShowsTheMemoAtItsOffset();
    void wheelScrollsWhileEditing();
    void finishedEditIsOneStep();
};

void TestHeaderMemo::menuEntriesFollowTheLayer_data() {
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QStringList>("entries");
    // Without a memo there is nothing to delete or copy, so those two entries are missing. The
    // lists are compared in order, so moving an entry in the menu fails the test too.
    QTest::newRow("no memo") << false << QStringList{"Edit direction", "Edit header memo", "Paste header memo"};
    QTest::newRow("a memo") << true
                            << QStringList{"Edit direction", "Edit header memo", "Delete header memo",
                                           "Copy header memo", "Paste header memo"};
}

void TestHeaderMemo::menuEntriesFollowTheLayer() {
    QFETCH(bool, drawn);
    QFETCH(QStringList, entries);
    FreshSheet sheet;
    if (drawn)
        sheet.Document().SetHeaderMemo(DrawnMemo());
    ShownHeader header;
    QCOMPARE(ChooseFromMenu(header), entries);
    // Opening the menu must not make a memo: afterwards a canvas exists just when the document had
    // one before.
    QCOMPARE(Canvas(header) != nullptr, drawn);
}

void TestHeaderMemo::firstEditGivesATransparentLayer() {
    FreshSheet sheet;
    ShownHeader header;
    QSignalSpy started(&header.view, &application::HeaderView::HeaderMemoEditingStarted);
    ChooseFromMenu(header, QStringLiteral("Edit header memo"));
    // The test does not call StartMemoEditing, so the signal, the new layer and the canvas checked
    // below all come from the menu entry.
    QCOMPARE(started.size(), 1);
    const vask::PLumoMemoInfo* memo = sheet.Document().HeaderMemo();
    QCOMPARE(memo->layers.size(), 1);
    const QImage& layer = memo->layers.first().Pixmap();
    QCOMPARE(layer.size(), QSize(768, 390));
    // Steps of 7 sample 56 rows by 110 columns, 6,160 pixels instead of 299,520, which keeps the
    // loop of QCOMPARE calls short.
    for (int y = 0; y < layer.height(); y += 7)
        for (int x = 0; x < layer.width(); x += 7)
            QCOMPARE(qAlpha(layer.pixel(x, y)), 0);
    QVERIFY(Canvas(header) != nullptr);
    QCOMPARE(Canvas(header)->size(), QSize(768, 390));
}

void TestHeaderMemo::copyThenPasteOnAnotherTable() {
    FreshSheet sheet(2);
    sheet.Document().SetHeaderMemo(DrawnMemo(4, 6));
    ShownHeader header;
    ChooseFromMenu(header, QStringLiteral("Copy header memo"));
    const QString text = QApplication::clipboard()->text();
    // The marker stands on a line of its own ahead of the JSON. It tells a header memo from other
    // text, as the rows of badPastesKeepTheMemo show.
    QVERIFY(text.startsWith(vask::HeaderMemoCopyMarker + QLatin1Char('\n')));

    // The switch is followed by a refresh of the view. Table 1 has no memo, so the canvas of table
    // 0 must be gone before the paste makes a new one.
    sheet.Document().SetCurrentTimeTableIndex(1);
    header.view.RefreshForTimeTableChange();
    QVERIFY(Canvas(header) == nullptr);
    ChooseFromMenu(header, QStringLiteral("Paste header memo"));
    const vask::PLumoMemoInfo* pasted = sheet.Document().HeaderMemo();
    QCOMPARE(pasted->layers.size(), 1);
    // The reference is made without offsets, as these do not touch the pixels. The offsets are
    // checked by themselves below.
    QCOMPARE(pasted->layers.first().Pixmap(), DrawnMemo().layers.first().Pixmap());
    QCOMPARE(pasted->offsetX, 4);
    QCOMPARE(pasted->offsetY, 6);
    QCOMPARE(pasted->color, 3);
    QVERIFY(Canvas(header) != nullptr);
    QCOMPARE(Canvas(header)->pos(), ExpectedCanvasPos(header, *pasted));
}

void TestHeaderMemo::badPastesKeepTheMemo_data() {
    QTest::addColumn<QString>("clipboard");
    const QString marker = vask::HeaderMemoCopyMarker + QLatin1Char('\n');
    // The rows fail at successive stages of reading: no text, no marker, the marker of another
    // kind of memo, JSON that is cut off, JSON without a memo, and a memo whose picture cannot be
    // decoded.
    QTest::newRow("empty") << QString();
    QTest::newRow("no marker") << QStringLiteral("{\"memo\":{}}");
    QTest::newRow("another marker") << vask::TimeTableMemoCopyMarker + QStringLiteral("\n{}");
    QTest::newRow("not JSON") << marker + QStringLiteral("{\"memo\":");
    QTest::newRow("no memo") << marker + QStringLiteral("{}");
    QTest::newRow("unreadable picture") << marker + QStringLiteral("{\"memo\":{\"imageData\":\"AAAA\"}}");
}

// The clipboard is read before the old memo goes.
void TestHeaderMemo::badPastesKeepTheMemo() {
    QFETCH(QString, clipboard);
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo());
    ShownHeader header;
    // The pointer is kept so that the comparison after the paste shows the same canvas still in
    // place, not an equal one made anew.
    application::HeaderMemo* canvas = Canvas(header);
    QVERIFY(canvas != nullptr);
    QApplication::clipboard()->setText(clipboard);
    ChooseFromMenu(header, QStringLiteral("Paste header memo"));
    QCOMPARE(*sheet.Document().HeaderMemo(), DrawnMemo());
    QCOMPARE(Canvas(header), canvas);
    // The setup committed nothing, so a depth of 0 means that the refused paste did not commit
    // either. A commit would also have swept up the memo set above.
    QCOMPARE(UndoDepth(), 0);
    QVERIFY(!sheet.Document().IsModified());
}

void TestHeaderMemo::picturesLargerThanAHeaderMemoAreRefused_data() {
    QTest::addColumn<QSize>("size");
    // A picture of 400 MB declared in a few bytes, and one pixel more than a header memo has.
    QTest::newRow("6 x 16515072") << QSize(6, 16515072);
    // Width and height go over 768 x 390 one at a time, so a check that looks at just one of them
    // fails a row. The limit itself is accepted, as offsetsPastAnyGridArePlaced shows.
    QTest::newRow("769 x 390") << QSize(769, 390);
    QTest::newRow("768 x 391") << QSize(768, 391);
}

// A pasted picture is bounded as a header memo read from a project is: a larger one is refused
// before anything is made of it, the user is told, and the memo stays as it was.
void TestHeaderMemo::picturesLargerThanAHeaderMemoAreRefused() {
    QFETCH(QSize, size);
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo());
    ShownHeader header;
    header.view.SetMemoVisible(true);
    application::HeaderMemo* canvas = Canvas(header);
    QApplication::clipboard()->setText(MemoTextDeclaring(size));
    // The measured stretch includes a repaint, so memory taken when a picture is first drawn
    // counts as well as memory taken while reading.
    const long long peak = lumotest::PeakAllocatedDuring([&] {
        ChooseFromMenu(header, QStringLiteral("Paste header memo"));
        header.view.viewport()->grab();
    });
    QCOMPARE(*sheet.Document().HeaderMemo(), DrawnMemo());
    QCOMPARE(Canvas(header), canvas);
    QVERIFY(ShowsFlash(header, vask::PasteFailedText));
    QCOMPARE(UndoDepth(), 0);
    QVERIFY(!sheet.Document().IsModified());
    // A negative peak is left out of the check. The limit of 33,554,432 bytes lies far from both
    // sides: at 4 bytes a pixel, a full 768 x 390 layer takes about 1.2 MB and the 6 x 16515072
    // picture about 396 MB.
    if (peak >= 0)
        QVERIFY2(peak < 32 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes").arg(peak)));
}

void TestHeaderMemo::offsetsPastAnyGridArePlaced_data() {
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<QPoint>("offset");
    constexpr int Far = vask::MaxMemoOffset;
    // The text stores offsets negated.
    QTest::newRow("past any int") << ",\"offsetX\":-1e300,\"offsetY\":1e300" << QPoint(Far, -Far);
    // Negating -2147483648 does not fit in an int, so a reader that negates in int arithmetic
    // before bounding the value fails here. Negated and bounded, y becomes Far and x becomes -Far.
    QTest::newRow("ends of the int range") << ",\"offsetX\":2147483647,\"offsetY\":-2147483648" << QPoint(-Far, Far);
}

// Offsets beyond where any memo can be seen are read to that bound, and the canvas is placed
// without overflow.
void TestHeaderMemo::offsetsPastAnyGridArePlaced() {
    QFETCH(QString, offsets);
    QFETCH(QPoint, offset);
    FreshSheet sheet;
    ShownHeader header;
    header.view.SetMemoVisible(true);
    // The declared size is exactly the largest one allowed, so the same kind of text that is
    // refused in the test above gives a memo with one layer here.
    QApplication::clipboard()->setText(MemoTextDeclaring(QSize(768, 390), offsets));
    ChooseFromMenu(header, QStringLiteral("Paste header memo"));
    const vask::PLumoMemoInfo* pasted = sheet.Document().HeaderMemo();
    QCOMPARE(pasted->layers.size(), 1);
    QCOMPARE(QPoint(pasted->offsetX, pasted->offsetY), offset);
    QVERIFY(Canvas(header) != nullptr);
    QCOMPARE(Canvas(header)->pos(), ExpectedCanvasPos(header, *pasted));
    // The canvas must lie wholly outside the viewport. A sum that had wrapped round could bring it
    // back into sight.
    QVERIFY(!Canvas(header)->geometry().intersects(header.view.viewport()->rect()));
}

void TestHeaderMemo::deleteAndPasteAreOneStepEach() {
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo());
    // Makes the starting memo a step of its own. Otherwise the delete would share a step with the
    // setup, and the second undo would go back past DrawnMemo().
    application::DocumentHolder::CommitEdit();
    // Clears the flag after the setup, so that IsModified further down tells of the delete.
    sheet.Document().SetModified(false);
    const int base = UndoDepth();
    ShownHeader header;
    // The offset (1, 2) sets the pasted memo apart from the deleted one, whose offset is (0, 0).
    QApplication::clipboard()->setText(application::HeaderMemoClipboardText(DrawnMemo(1, 2)));
    ChooseFromMenu(header, QStringLiteral("Delete header memo"));
    QVERIFY(sheet.Document().HeaderMemo()->layers.isEmpty());
    QVERIFY(Canvas(header) == nullptr);
    QCOMPARE(UndoDepth(), base + 1);
    QVERIFY(sheet.Document().IsModified());
    ChooseFromMenu(header, QStringLiteral("Paste header memo"));
    QCOMPARE(sheet.Document().HeaderMemo()->offsetX, 1);
    QCOMPARE(UndoDepth(), base + 2);
    // The steps come back in reverse order: the first undo takes away the paste and leaves the
    // empty memo, the second takes back the delete.
    QVERIFY(sheet.Document().Undo());
    QVERIFY(sheet.Document().HeaderMemo()->layers.isEmpty());
    QVERIFY(sheet.Document().Undo());
    QCOMPARE(*sheet.Document().HeaderMemo(), DrawnMemo());
}

void TestHeaderMemo::canvasFollowsTheScrollBars() {
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo(5, 7));
    // The pane is smaller than the grid of 900 x 196 that the model asks for, so both scroll bars
    // get a range.
    ShownHeader header(QSize(500, 150));
    header.view.SetMemoVisible(true);
    application::HeaderMemo* canvas = Canvas(header);
    QVERIFY(canvas != nullptr);
    QCOMPARE(canvas->pos(), ExpectedCanvasPos(header, DrawnMemo(5, 7)));
    QVERIFY(header.view.verticalScrollBar()->maximum() > 0);
    QVERIFY(header.view.horizontalScrollBar()->maximum() > 0);
    header.view.verticalScrollBar()->setValue(header.view.verticalScrollBar()->maximum());
    header.view.horizontalScrollBar()->setValue(header.view.horizontalScrollBar()->maximum());
    // The same expression as before scrolling, but the cell's viewport position has changed, so it
    // passes only if the canvas has moved by the same distance.
    QCOMPARE(canvas->pos(), ExpectedCanvasPos(header, DrawnMemo(5, 7)));
    QVERIFY(header.view.rowViewportPosition(3) < 96);
    QVERIFY(canvas->isVisible());
}

// Scrolling and rebuilding both touch the canvas, and neither may bring back one that was hidden.
// The canvas has to exist, since a missing one would make the visibility check meaningless.
void TestHeaderMemo::hiddenCanvasStaysHidden() {
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo());
    ShownHeader header(QSize(500, 150));
    header.view.SetMemoVisible(false);
    header.view.verticalScrollBar()->setValue(1);
    header.view.Rebuild();
    QVERIFY(Canvas(header) != nullptr);
    QVERIFY(!Canvas(header)->isVisible());
}

void TestHeaderMemo::canvasShowsTheMemoAtItsOffset() {
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo(3, 4));
    ShownHeader header;
    header.view.SetMemoVisible(true);
    // Grabbing a widget renders its children too, so the picture holds the canvas as well as the
    // cells.
    const QImage image = header.view.viewport()->grab().toImage();
    const QPoint origin = ExpectedCanvasPos(header, DrawnMemo(3, 4));
    QCOMPARE(image.pixelColor(origin + QPoint(15, 25)), QColor(255, 0, 0));
    QVERIFY(image.pixelColor(origin + QPoint(5, 25)) != QColor(255, 0, 0));
    // With the background shown, the memo's colour (3, yellow at alpha 16) lies under the drawing.
    header.view.SetMemoAutoFillBackground(true);
    const QImage filled = header.view.viewport()->grab().toImage();
    // The point (300, 200) is clear of the red block, so the first picture gives the bare ground
    // there and the second the ground under the tint.
    const QColor ground = image.pixelColor(origin + QPoint(300, 200));
    const QColor tinted = filled.pixelColor(origin + QPoint(300, 200));
    const QColor yellow = vask::MemoBackgroundColors[3];
    // Blending gives top * a + ground * (1 - a). Yellow has no blue, so that term drops out. With
    // alpha 16, a is about 0.063: over white, blue falls from 255 to 239 while red stays at 255.
    // The tolerance of 2 absorbs rounding.
    const double a = yellow.alphaF();
    QVERIFY(qAbs(tinted.blue() - qRound(ground.blue() * (1 - a))) <= 2);
    QVERIFY(qAbs(tinted.red() - qRound(255 * a + ground.red() * (1 - a))) <= 2);
}

void TestHeaderMemo::wheelScrollsWhileEditing() {
    FreshSheet sheet;
    sheet.Document().SetHeaderMemo(DrawnMemo());
    // The pane is lower than the grid's 196 pixels, so the vertical bar has somewhere to go.
    ShownHeader header(QSize(900, 150));
    header.view.SetMemoVisible(true);
    header.view.StartMemoEditing();
    application::HeaderMemo* canvas = Canvas(header);
    QVERIFY(header.view.IsMemoEditing());
    const int before = header.view.verticalScrollBar()->value();
    const QPoint local(50, 50);
    // An angle delta of -120 is one notch of the wheel towards the user, which scrolls down. The
    // event is sent to the canvas, which has to let the view scroll although it takes the mouse
    // for drawing.
    QWheelEvent wheel(local, canvas->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    QCoreApplication::processEvents();
    QVERIFY(header.view.verticalScrollBar()->value() > before);
    header.view.FinishMemoEditing();
}

void TestHeaderMemo::finishedEditIsOneStep() {
    FreshSheet sheet;
    ShownHeader header;
    header.view.SetMemoVisible(true);
    // The menu entry makes the empty layer and signals the start; the test then starts the editing
    // itself.
    ChooseFromMenu(header, QStringLiteral("Edit header memo"));
    header.view.StartMemoEditing();
    // While the memo is drawn, the rest of the header is locked: the direction cell has no flags,
    // the context menu is off and the cell buttons are disabled. The flags, the menu and the
    // button at (2, 11) are checked again once the edit is finished.
    QCOMPARE(header.Model().flags(header.Index(3, 0)), Qt::ItemFlags());
    QCOMPARE(header.view.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!header.view.indexWidget(header.Index(2, 11))->isEnabled());
    QVERIFY(!header.view.indexWidget(header.Index(5, 11))->isEnabled());

    application::HeaderMemo* canvas = Canvas(header);
    canvas->SetPenType(application::PaintCore::PenTypePen);
    canvas->SetPenSize(5);
    canvas->SetPenColor(QColor(0, 0, 0));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 30));
    // Qt 5's QTest::mouseMove only moves the cursor; the move goes as an event with the button held.
    QMouseEvent move(QEvent::MouseMove, QPoint(80, 40), canvas->mapToGlobal(QPoint(80, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(80, 40));
    // The stroke can be undone within the memo's own history, while the document's undo depth
    // stays at 0. Finishing the edit is what turns the drawing into one step of the document.
    QVERIFY(header.view.CanUndoMemo());
    QCOMPARE(UndoDepth(), 0);
    header.view.FinishMemoEditing();
    QVERIFY(!header.view.IsMemoEditing());
    QCOMPARE(UndoDepth(), 1);
    QVERIFY(sheet.Document().IsModified());
    // The layer began fully transparent, so a content height above 0 shows that the stroke has
    // reached the document.
    QVERIFY(vask::PixmapContentHeight(sheet.Document().HeaderMemo()->layers.first().Pixmap()) > 0);
    QVERIFY(header.Model().flags(header.Index(3, 0)) & Qt::ItemIsEditable);
    QCOMPARE(header.view.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(header.view.indexWidget(header.Index(2, 11))->isEnabled());
}

LUMO_TEST_MAIN(TestHeaderMemo)
#include "tst_header_memo.moc"
