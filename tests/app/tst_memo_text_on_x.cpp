// The text tool on the four memo surfaces of the real main window on a virtual X server: the clicks
// and keys come from the X server (XTEST) as a user's do, so the box is opened, typed into, left by
// a click beside it and finished with the pointer and the keyboard alone.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/white_board_sub_window_handle.h"
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "header/header_memo.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "memo_surfaces_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_test_support.h"
#include "paint/paint_tool_box.h"
#include "paint/paint_tool_text.h"
#include "paint/paint_tool_text_edit.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "paint/white_board.h"
#include "paint/white_board_memo.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/dialog_answer.h"
#include "timetable/time_table_view.h"
#include "x11_clicks.h"
#include "x11_input.h"
#include <X11/keysym.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

using namespace application;

using xinput::ClickAt;
using xinput::WaitOutDoubleClick;
using namespace memotest;

namespace {

// Forty characters a keyboard types without a modifier.
const QString Typed = QStringLiteral("eyeline check, open the mouth a bit more");
// Like the first text, it needs no Shift key. At 8 characters against 40 it adds clearly less ink
// than the first.
const QString TypedNext = QStringLiteral("take two");

// Asks for the current document on every call instead of caching it, since the document is reset
// after each data row.
vask::LumoDocument* Document() {
    return CurrentDocument();
}

// The picture of the layer the text tool writes into; null when there is none.
QImage DrawnImage(Surface surface) {
    const vask::PLumoMemoInfo::Layer* layer = DrawnLayer(surface);
    return layer != nullptr ? layer->Pixmap() : QImage();
}

// A window manager gives a window the keyboard when it is clicked; the virtual X server runs none.
void ActivateWindowOf(QWidget* widget) {
    // Keys sent by the X server go to whichever window has the focus, so activation is requested
    // on the top-level window and then polled: it takes effect only after a round trip to the
    // server. Typing before that could lose the first letters.
    QWidget* window = widget->window();
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
}

// Passes each character's code as the X key symbol. The two agree for plain Latin letters, digits
// and punctuation ('e' is 0x65 in both), so the texts must stay within that range.
void TypeKeys(const QString& text) {
    for (const QChar character : text)
        xinput::TapKey(character.unicode());
}

} // namespace

// Each test hands EditOn a typing function, which EditOn runs once the surface is open and before
// it presses the closing button. The tests then measure the ink in the memo's layer, so they check
// what was stored after closing and not what an open box displayed.
class TestMemoTextOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickBesideTheBoxKeepsTheTextAndOpensTheNext_data();
    void clickBesideTheBoxKeepsTheTextAndOpensTheNext();
    void heldRightButtonKeepsTheBoxOpen_data();
    void heldRightButtonKeepsTheBoxOpen();

private:
    // Opens the surface, runs the typing on its palette and canvas, then clicks the surface's
    // finish (or OK) button.
    void EditOn(Surface surface, const std::function<void(PaintToolBox*, PaintNormal*)>& typing);

    // Owned by the fixture: built anew in init for each data row and destroyed in cleanup.
    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestMemoTextOnX::initTestCase() {
    // XTEST events reach only X clients, so under another platform plugin no click would arrive. A
    // failure here makes Qt Test skip all the test functions.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// Runs before every data row, so no row sees the preferences or window of the one before. The
// preferences are reset ahead of the window's construction, and the window has to be exposed and
// active before real clicks and keys can reach it.
void TestMemoTextOnX::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(lumotest::WaitForQueuedEvents());
    ActivateWindowOf(window.get());
}

// Also runs after a failed row, when a surface may still be open. The window goes before the
// document is reset, so no view outlives the document it displays. The data directory is deleted
// with everything in it, so the preferences must point at one that belongs to the test.
void TestMemoTextOnX::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

// A failed check inside this function returns from this function only, so callers must test
// currentTestFailed() before they look at the memo.
void TestMemoTextOnX::EditOn(Surface surface, const std::function<void(PaintToolBox*, PaintNormal*)>& typing) {
    LumoApp& app = LumoApp::Instance();
    MemoToolSubWindowHandle* memoTool = app.MemoToolHandle();
    switch (surface) {
    case TimeTableMemoSurface: {
        TimeTableView* view = app.TimeTableViewWidget();
        // The cell is made current before the command is executed, because the command is given no
        // cell of its own.
        view->SetCurrentCellAndScroll(Document()->ColumnOf(vask::CellFieldId, MemoTrack, 0), MemoFrame);
        vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutActivateTimetableMemo);
        // The guarded pointer turns null when the palette is destroyed, which is how the wait
        // after the finish click knows that the palette has gone.
        QPointer<MemoToolDialog> palette = memoTool->Palette();
        QVERIFY(palette);
        QVERIFY(QTest::qWaitForWindowExposed(palette->window()));
        QVERIFY(lumotest::WaitForQueuedEvents());
        typing(palette->ToolBox(), view->MemoManager()->ActiveMemo());
        // A failed check in the typing function leaves only that function, so the flag is the one
        // sign of it here. Returning early avoids a click on the finish button after a failed
        // edit.
        if (QTest::currentTestFailed())
            return;
        ClickAt(palette->FinishButton(), palette->FinishButton()->rect().center());
        QTRY_VERIFY(palette.isNull());
        break;
    }
    case HeaderMemoSurface: {
        HeaderView* header = app.HeaderViewWidget();
        EditHeaderMemoFromItsMenu(header);
        QPointer<MemoToolDialog> palette = memoTool->Palette();
        QVERIFY(palette);
        QVERIFY(QTest::qWaitForWindowExposed(palette->window()));
        QVERIFY(lumotest::WaitForQueuedEvents());
        // The header memo is drawn on in place: the canvas is a child of the header view, while
        // the palette supplies only the tools and the finish button.
        auto* canvas = header->findChild<HeaderMemo*>();
        QVERIFY(canvas != nullptr);
        typing(palette->ToolBox(), canvas);
        if (QTest::currentTestFailed())
            return;
        ClickAt(palette->FinishButton(), palette->FinishButton()->rect().center());
        QTRY_VERIFY(palette.isNull());
        break;
    }
    case WhiteBoardSurface: {
        WhiteBoardSubWindowHandle* handle = app.WhiteBoardHandle();
        // The board carries its own tool box, canvas and finish button, so the separate memo
        // palette plays no part in this case.
        handle->OnShow();
        QPointer<WhiteBoard> board = handle->Board();
        QVERIFY(board);
        QVERIFY(QTest::qWaitForWindowExposed(board->window()));
        QVERIFY(lumotest::WaitForQueuedEvents());
        typing(board->ToolBox(), board->Canvas());
        if (QTest::currentTestFailed())
            return;
        ClickAt(board->FinishButton(), board->FinishButton()->rect().center());
        QTRY_VERIFY(board.isNull());
        break;
    }
    case CompositeSlipSurface: {
        // The answer is set up before the action is triggered, so it is already waiting when the
        // dialog appears. The typing and the OK click both happen inside it.
        gridtest::DialogAnswer<CompositeSlipDialog> answer([&typing](CompositeSlipDialog* dialog) {
            // Accepting the dialog may either delete it or just hide it. The guard lets the last
            // wait accept both outcomes without touching a deleted dialog.
            const QPointer<CompositeSlipDialog> guarded(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog->window()));
            typing(dialog->ToolBox(), dialog->Canvas());
            QPushButton* ok = gridtest::ButtonWithText(dialog, QStringLiteral("Ok"));
            if (ok == nullptr || QTest::currentTestFailed()) {
                // Closes the dialog without its OK button, so a failed edit does not leave it
                // open.
                dialog->reject();
                return;
            }
            ClickAt(ok, ok->rect().center());
            QTRY_VERIFY(guarded.isNull() || !guarded->isVisible());
        });
        vask::PCommander::Instance().Action(CommandLevelMain, ShortcutMenuCompositeSlip)->trigger();
        // Without this count, a dialog that never appeared would skip the typing and all its
        // checks unnoticed.
        QCOMPARE(answer.Seen(), 1);
        break;
    }
    }
}

// The surface travels as a plain int, which needs no metatype registration, and the test casts it
// back to Surface.
void TestMemoTextOnX::clickBesideTheBoxKeepsTheTextAndOpensTheNext_data() {
    QTest::addColumn<int>("surface");
    QTest::newRow("time-table memo") << int(TimeTableMemoSurface);
    QTest::newRow("header memo") << int(HeaderMemoSurface);
    QTest::newRow("white board") << int(WhiteBoardSurface);
    QTest::newRow("combined-cut slip") << int(CompositeSlipSurface);
}

// Text tool, a click, forty characters, a click beside the box, more letters, then the finish
// button: both texts are in the memo whole, the first where it was typed.
void TestMemoTextOnX::clickBesideTheBoxKeepsTheTextAndOpensTheNext() {
    QFETCH(int, surface);
    const auto on = Surface(surface);
    const QPoint click(20, 14);
    qint64 whole = 0;
    // Starts below zero so that the later check for a positive value fails if the measurement was
    // never taken.
    qint64 firstKept = -1;
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        QAbstractButton* textTool = palette->ToolGroup()->button(PaintCore::PenTypeText);
        QVERIFY(textTool != nullptr);
        ClickAt(textTool, textTool->rect().center());
        // The click is handled asynchronously, so the canvas is polled until it has the text tool.
        // That also makes the cast below valid.
        QTRY_COMPARE(canvas->CurrentTool(), canvas->Tool(PaintCore::PenTypeText));
        auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
        ActivateWindowOf(canvas);
        ClickAt(canvas, click);
        QTRY_VERIFY(tool->Editor() != nullptr);
        // Remembers the first box by its text edit. If that widget is destroyed the pointer turns
        // null, so even a new widget at the same address cannot be mistaken for it.
        const QPointer<QTextEdit> first = tool->Editor()->TextEdit();
        TypeKeys(Typed);
        QTRY_COMPARE(first->toPlainText(), Typed);
        // The expected ink is worked out now, while the tool with its font and colour is at hand;
        // the comparison comes after the surface has closed.
        whole = painttest::WholeTextMass(Typed, tool->Font(), tool->Pen().color()) +
                painttest::WholeTextMass(TypedNext, tool->Font(), tool->Pen().color());

        // Below the box, on the part of the canvas the window shows.
        const QRect box = tool->Editor()->geometry();
        const QRect seen = canvas->visibleRegion().boundingRect();
        // Aims 60 pixels below the box but stays 12 above the visible bottom edge. With the box
        // ending at 40 and the view at 300, y is 100; with the view ending at 70, y is 58, which
        // is not beyond 64, and the next check stops the test.
        const QPoint beside(box.left() + 4, qMin(seen.bottom() - 12, box.bottom() + 60));
        QVERIFY2(beside.y() > box.bottom() + 24, "no room on screen below the box");
        ClickAt(canvas, beside);
        // A non-null editor alone would also be true of the first box, so the wait asks for a
        // different text edit.
        QTRY_VERIFY(tool->Editor() != nullptr && tool->Editor()->TextEdit() != first.data());
        // Measured after the second box has opened but before anything is typed in it, so this ink
        // can come only from the first text.
        firstKept = painttest::InkMass(DrawnImage(on));
        TypeKeys(TypedNext);
        QTRY_COMPARE(tool->Editor()->TextEdit()->toPlainText(), TypedNext);
    });
    if (QTest::currentTestFailed())
        return;

    const QImage layer = DrawnImage(on);
    const qint64 kept = painttest::InkMass(layer);
    // The second text must add ink to the first, not replace it.
    QVERIFY2(firstKept > 0 && kept > firstKept, qPrintable(QStringLiteral("%1 then %2").arg(firstKept).arg(kept)));
    // Allows a tenth either way: for an expected 1000, anything from 900 to 1100 passes. Lost
    // letters fall below the range, and text drawn twice rises above it.
    QVERIFY2(kept >= whole * 9 / 10 && kept <= whole * 11 / 10,
             qPrintable(QStringLiteral("kept ink %1 of the two texts' %2").arg(kept).arg(whole)));
    const QRect bounds = painttest::InkBounds(layer);
    // The ink's top left corner must lie just right of and below the click: x from 20 to 31 and y
    // from 14 to 37. The slack covers the box's margin and the space above the letters.
    QVERIFY2(QRect(click, QSize(12, 24)).contains(bounds.topLeft()),
             qPrintable(QStringLiteral("%1,%2").arg(bounds.x()).arg(bounds.y())));
}

void TestMemoTextOnX::heldRightButtonKeepsTheBoxOpen_data() {
    // Shares the four surface rows, so a surface added there is covered by both tests.
    clickBesideTheBoxKeepsTheTextAndOpensTheNext_data();
}

// Text tool, a click, some letters, the right button held beside the box for longer than a
// tap-and-hold takes, then the rest of the text: the box stays open through the hold and the
// memo keeps the whole text. A long press counts as a double click only from the left button.
void TestMemoTextOnX::heldRightButtonKeepsTheBoxOpen() {
    QFETCH(int, surface);
    const auto on = Surface(surface);
    // The first 13 characters are "eyeline check"; the remaining 27 are typed after the hold.
    const QString start = Typed.left(13);
    qint64 whole = 0;
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        QAbstractButton* textTool = palette->ToolGroup()->button(PaintCore::PenTypeText);
        QVERIFY(textTool != nullptr);
        ClickAt(textTool, textTool->rect().center());
        QTRY_COMPARE(canvas->CurrentTool(), canvas->Tool(PaintCore::PenTypeText));
        auto* tool = static_cast<PaintToolText*>(canvas->CurrentTool());
        ActivateWindowOf(canvas);
        ClickAt(canvas, QPoint(20, 14));
        QTRY_VERIFY(tool->Editor() != nullptr);
        const QPointer<QTextEdit> box = tool->Editor()->TextEdit();
        TypeKeys(start);
        QTRY_COMPARE(box->toPlainText(), start);
        whole = painttest::WholeTextMass(Typed, tool->Font(), tool->Pen().color());

        const QRect shown = tool->Editor()->geometry();
        const QRect seen = canvas->visibleRegion().boundingRect();
        const QPoint beside(shown.left() + 4, qMin(seen.bottom() - 12, shown.bottom() + 60));
        QVERIFY2(beside.y() > shown.bottom() + 24, "no room on screen below the box");
        // Lets the double-click interval run out after the click that opened the box, so that the
        // press below starts afresh.
        WaitOutDoubleClick();
        // Button 3 is the right button in X numbering. Press and release are sent separately,
        // since the time between them is what is being tested.
        xinput::Press(canvas->mapToGlobal(beside), 3);
        // The polling below keeps the event loop running, so a tap-and-hold timer can fire during
        // the hold, which a plain sleep would prevent. Its limit of ten hold times leaves ample
        // room for the three it waits for.
        QElapsedTimer held;
        held.start();
        // Until the hold's timer has surely run out while the button is down.
        QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() > 3 * vask::TapAndHoldMilliseconds, 10 * vask::TapAndHoldMilliseconds);
        xinput::Release(3);
        // The release must have reached the application before the popup check, or a menu opened
        // by it could be missed.
        QTRY_VERIFY(!QApplication::mouseButtons());
        // The right button may bring up a menu, depending on the surface. An open popup takes the
        // keyboard, so it is closed first or the remaining letters would go to it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            xinput::TapKey(XK_Escape);
            QTRY_VERIFY(QApplication::activePopupWidget() != popup);
        }
        // The text edit must be the very same one: a box that closed and was replaced by a new one
        // fails here too.
        QVERIFY2(box && tool->Editor() != nullptr && tool->Editor()->TextEdit() == box.data(),
                 "the box closed while the right button was held");
        TypeKeys(Typed.mid(start.size()));
        // Compares the whole text, which shows that the box kept its first 13 characters and took
        // the rest after them.
        QTRY_COMPARE(box->toPlainText(), Typed);
    });
    if (QTest::currentTestFailed())
        return;

    const qint64 kept = painttest::InkMass(DrawnImage(on));
    // The same tolerance of a tenth, here against a single text. Had only the first 13 of the 40
    // characters been kept, the ink would fall far below it.
    QVERIFY2(kept >= whole * 9 / 10 && kept <= whole * 11 / 10,
             qPrintable(QStringLiteral("kept ink %1 of the text's %2").arg(kept).arg(whole)));
}

// The test class is declared in a source file and not a header, so its generated meta-object code
// has to be included here, after the class.
LUMO_TEST_MAIN(TestMemoTextOnX)
#include "tst_memo_text_on_x.moc"
