// The text tool on the four memo surfaces of the real main window, used as a user uses it: the
// surface opened through its own road, the tool chosen on its palette, a box dragged on the
// canvas, and every key sent to the widget that has the focus.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/white_board_sub_window_handle.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/widgets/pslider_spin.h"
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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace application;
using vask::PPrefInfo;

using namespace memotest;

namespace {

// Every memo surface that has the text tool, by the name its test rows give it.
const struct {
    const char* name;
    Surface surface;
} Surfaces[] = {
    {"time-table memo", TimeTableMemoSurface},
    {"header memo", HeaderMemoSurface},
    {"white board", WhiteBoardSurface},
    {"combined-cut slip", CompositeSlipSurface},
};

// How the typing ends before the surface is finished.
enum Ending { ReturnKey, KeypadEnter, EscapeKey, NoKey };

// The text box, in canvas pixels.
const QRect TextBox(QPoint(12, 10), QPoint(140, 60));

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(CommandLevelMain, id);
}

int InkOf(Surface surface, QRect* bounds = nullptr) {
    const vask::PLumoMemoInfo::Layer* layer = DrawnLayer(surface);
    return layer != nullptr ? InkCount(layer->Pixmap(), bounds) : 0;
}

void EndTyping(Ending ending) {
    switch (ending) {
    case ReturnKey:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case KeypadEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case EscapeKey:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case NoKey:
        break;
    }
}

// Chooses the text tool on the palette, drags the text box on the canvas and types the text, then
// the ending key, into whatever widget has the focus.
void TypeText(PaintToolBox* palette, PaintNormal* canvas, const QString& text, Ending ending) {
    OpenTextBox(palette, canvas, TextBox.topLeft(), TextBox.bottomRight());
    if (QTest::currentTestFailed())
        return;
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClicks(focus, text);
    EndTyping(ending);
}

// The bounds of the pixels that differ between two pictures of one size; null when none do.
QRect ChangedBounds(const QImage& before, const QImage& after) {
    QRect changed;
    const QImage a = before.convertToFormat(QImage::Format_ARGB32);
    const QImage b = after.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

QString RectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The ink of the layer the text tool writes into.
qint64 InkMassOf(Surface surface) {
    const vask::PLumoMemoInfo::Layer* layer = DrawnLayer(surface);
    return layer != nullptr ? painttest::InkMass(layer->Pixmap()) : 0;
}

// The texts a user types, 40 characters each.
const QString LatinText = QStringLiteral("Eyeline check, open the mouth a bit more");
const QString JapaneseText =
    QStringLiteral("目線確認、口元もう少し開く。目線確認、口元もう少し開く。背景の色を少し明るくする");

// How the typing is ended: by a key, by finishing the surface, by picking another tool or by a
// click on the canvas outside the box.
enum Closing { ClosedByReturn, ClosedByFinish, ClosedByToolSwitch, ClosedByClickOutside };

} // namespace

class TestMemoTextEntry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedTextReachesTheDocument_data();
    void typedTextReachesTheDocument();
    void clickOpensAUsableTextBox_data();
    void clickOpensAUsableTextBox();
    void wholeTypedTextIsKept_data();
    void wholeTypedTextIsKept();
    void savedProjectHoldsTheWholeText();
    void movedSelectionIsKeptWhenTheUserMovesOn_data();
    void movedSelectionIsKeptWhenTheUserMovesOn();
    void keysReachTheHeaderWhenItsMemoEditEnds();

private:
    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestMemoTextEntry::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestMemoTextEntry::init() {
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
    // The deferred start lays the header out.
    QCoreApplication::processEvents();
}

void TestMemoTextEntry::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestMemoTextEntry::typedTextReachesTheDocument_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("kept");
    const struct {
        const char* name;
        Ending ending;
        bool kept;
    } endings[] = {
        {"Return commits", ReturnKey, true},
        {"keypad Enter commits", KeypadEnter, true},
        {"Escape drops", EscapeKey, false},
        {"finishing while typing keeps", NoKey, true},
    };
    for (const auto& surface : Surfaces) {
        for (const auto& ending : endings) {
            QTest::addRow("%s, %s", surface.name, ending.name)
                << int(surface.surface) << int(ending.ending) << ending.kept;
        }
    }
}

// Text ended by a key or by finishing the surface is in the layer when the surface is finished,
// and the commit that ends the edit recorded it; text dropped with Escape is gone.
void TestMemoTextEntry::typedTextReachesTheDocument() {
    QFETCH(int, surface);
    QFETCH(int, ending);
    QFETCH(bool, kept);
    const auto on = Surface(surface);
    int commitsBefore = 0;
    int inkWhileOpen = -1;
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        commitsBefore = DocumentHolder::Instance().EditCount();
        TypeText(palette, canvas, QStringLiteral("Take 2"), Ending(ending));
        inkWhileOpen = InkOf(on);
    });
    if (QTest::currentTestFailed())
        return;

    QRect bounds;
    const int ink = InkOf(on, &bounds);
    if (!kept) {
        QCOMPARE(inkWhileOpen, 0);
        QCOMPARE(ink, 0);
        return;
    }
    if (ending != NoKey)
        QVERIFY2(inkWhileOpen > 0, "the key did not commit the text");
    QVERIFY(ink > 0);
    // The text lies in the box it was typed in (every surface shows its memo at zoom 1 here).
    QVERIFY2(TextBox.adjusted(-2, -2, 3, 3).contains(bounds), qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                                                                             .arg(bounds.x())
                                                                             .arg(bounds.y())
                                                                             .arg(bounds.width())
                                                                             .arg(bounds.height())));
    QVERIFY(DocumentHolder::Instance().EditCount() > commitsBefore);

    // The step the edit committed holds the text: undone it goes, redone it comes back.
    const bool header = on == CompositeSlipSurface;
    Command(header ? ShortcutMenuUndoHeader : ShortcutMenuUndo)->trigger();
    QCOMPARE(InkOf(on), 0);
    Command(header ? ShortcutMenuRedoHeader : ShortcutMenuRedo)->trigger();
    QCOMPARE(InkOf(on), ink);
}

void TestMemoTextEntry::clickOpensAUsableTextBox_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("dragged");
    const struct {
        const char* name;
        QPoint from;
        QPoint to;
        bool dragged;
    } gestures[] = {
        {"plain click", QPoint(20, 14), QPoint(20, 14), false},
        {"click that slips 2 pixels", QPoint(20, 14), QPoint(22, 15), false},
        {"box dragged out", TextBox.topLeft(), TextBox.bottomRight(), true},
    };
    for (const auto& surface : Surfaces) {
        for (const auto& gesture : gestures) {
            QTest::addRow("%s, %s", surface.name, gesture.name)
                << int(surface.surface) << gesture.from << gesture.to << gesture.dragged;
        }
    }
}

// A click with the text tool opens a box at the click that shows what is typed into it, and the
// text is kept when the box is ended; a box dragged out keeps the size it was dragged to.
void TestMemoTextEntry::clickOpensAUsableTextBox() {
    QFETCH(int, surface);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, dragged);
    const auto on = Surface(surface);
    QRect box;
    QRect typedChange;
    QFont font;
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        OpenTextBox(palette, canvas, from, to);
        auto* tool = dynamic_cast<PaintToolText*>(canvas->CurrentTool());
        QVERIFY(tool != nullptr);
        QVERIFY(tool->Editor() != nullptr);
        box = tool->Editor()->geometry();
        font = tool->Font();
        const QImage before = canvas->grab().toImage();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        typedChange = ChangedBounds(before, canvas->grab().toImage());
        EndTyping(ReturnKey);
    });
    if (QTest::currentTestFailed())
        return;

    const QFontMetrics metrics(font);
    // The letters show in the box as they are typed.
    QVERIFY2(!typedChange.isNull() && box.contains(typedChange), qPrintable(RectText(typedChange)));
    QVERIFY2(typedChange.width() >= metrics.horizontalAdvance(QStringLiteral("ab")), qPrintable(RectText(typedChange)));
    if (dragged)
        QCOMPARE(box, QRect(from, to));
    else {
        QCOMPARE(box.topLeft(), from);
        QVERIFY2(box.width() >= metrics.horizontalAdvance(QStringLiteral("abcd")) && box.height() >= metrics.height(),
                 qPrintable(RectText(box)));
    }
    // The memo holds them where they were typed (every surface shows its memo at zoom 1 here).
    QRect bounds;
    QVERIFY(InkOf(on, &bounds) > 0);
    QVERIFY2(box.adjusted(-2, -2, 3, 3).contains(bounds), qPrintable(RectText(bounds)));
}

void TestMemoTextEntry::wholeTypedTextIsKept_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("closing");
    const struct {
        const char* name;
        QString text;
    } texts[] = {{"latin", LatinText}, {"japanese", JapaneseText}};
    const struct {
        const char* name;
        Closing closing;
    } closings[] = {
        {"Return", ClosedByReturn},
        {"finish", ClosedByFinish},
        {"tool switch", ClosedByToolSwitch},
        {"click outside", ClosedByClickOutside},
    };
    for (const auto& surface : Surfaces) {
        for (const bool dragged : {false, true}) {
            for (const auto& text : texts) {
                for (const auto& closing : closings) {
                    QTest::addRow("%s, %s, %s, %s", surface.name, dragged ? "dragged box" : "plain click", text.name,
                                  closing.name)
                        << int(surface.surface) << dragged << text.text << int(closing.closing);
                }
            }
        }
    }
}

// Forty characters typed into a box opened by a click or by a drag are all in the memo once the
// typing ends, whichever way it ends: none is cut off by the box or dropped with the editor.
void TestMemoTextEntry::wholeTypedTextIsKept() {
    QFETCH(int, surface);
    QFETCH(bool, dragged);
    QFETCH(QString, text);
    QFETCH(int, closing);
    const auto on = Surface(surface);
    const QPoint click(20, 14);
    qint64 whole = 0;
    int lineSpacing = 0;
    qint64 massAtClickOutside = -1;
    QRect secondBox;
    QString secondText = QStringLiteral("unread");
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        if (dragged)
            OpenTextBox(palette, canvas, TextBox.topLeft(), TextBox.bottomRight());
        else
            OpenTextBox(palette, canvas, click, click);
        auto* tool = dynamic_cast<PaintToolText*>(canvas->CurrentTool());
        QVERIFY(tool != nullptr && tool->Editor() != nullptr);
        whole = painttest::WholeTextMass(text, tool->Font(), tool->Pen().color());
        lineSpacing = QFontMetrics(tool->Font()).lineSpacing();
        TypeIntoFocus(text);
        QCOMPARE(tool->Editor()->TextEdit()->toPlainText(), text);
        switch (Closing(closing)) {
        case ClosedByReturn:
            EndTyping(ReturnKey);
            break;
        case ClosedByFinish:
            break;
        case ClosedByToolSwitch:
            palette->ToolGroup()->button(PaintCore::PenTypePen)->click();
            QCOMPARE(canvas->CurrentTool(), canvas->Tool(PaintCore::PenTypePen));
            break;
        case ClosedByClickOutside: {
            const QPoint outside(canvas->width() - 12, canvas->height() - 12);
            QVERIFY(!tool->Editor()->geometry().adjusted(-12, -12, 12, 12).contains(outside));
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, outside);
            massAtClickOutside = InkMassOf(on);
            // The click opens the next box there, which takes the next letters.
            if (tool->Editor() != nullptr) {
                secondBox = tool->Editor()->geometry();
                secondText = tool->Editor()->TextEdit()->toPlainText();
            }
            break;
        }
        }
    });
    if (QTest::currentTestFailed())
        return;

    const qint64 kept = InkMassOf(on);
    const QString shares = QStringLiteral("kept ink %1 of the whole text's %2").arg(kept).arg(whole);
    QVERIFY2(whole > 0 && kept >= whole * 9 / 10 && kept <= whole * 11 / 10, qPrintable(shares));
    QRect bounds;
    InkOf(on, &bounds);
    const QPoint start = dragged ? TextBox.topLeft() : click;
    // The first line starts where the box was opened, inside its frame and margin.
    QVERIFY2(QRect(start, QSize(12, lineSpacing)).contains(bounds.topLeft()), qPrintable(RectText(bounds)));
    if (closing == ClosedByClickOutside) {
        QCOMPARE(massAtClickOutside, kept);
        QVERIFY2(!secondBox.isNull(), "the click outside opened no new box");
        QCOMPARE(secondText, QString());
    }
}

// The header memo's text goes into the saved project whole, and comes back from it so.
void TestMemoTextEntry::savedProjectHoldsTheWholeText() {
    const QPoint click(20, 14);
    qint64 whole = 0;
    EditOn(HeaderMemoSurface, [&](PaintToolBox* palette, PaintNormal* canvas) {
        OpenTextBox(palette, canvas, click, click);
        auto* tool = dynamic_cast<PaintToolText*>(canvas->CurrentTool());
        QVERIFY(tool != nullptr);
        whole = painttest::WholeTextMass(JapaneseText, tool->Font(), tool->Pen().color());
        TypeIntoFocus(JapaneseText);
    });
    if (QTest::currentTestFailed())
        return;
    const QImage committed = DrawnLayer(HeaderMemoSurface)->Pixmap();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("memo.lumo"));
    {
        lumotest::FileDialogAnswers dialogs({{path}});
        Command(ShortcutMenuSaveAsProject)->trigger();
    }
    window.reset();
    DocumentHolder::ResetDocument();
    window = std::make_unique<GavoDigitalTimeSheet>(path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const vask::PLumoMemoInfo::Layer* reopened = DrawnLayer(HeaderMemoSurface);
    QVERIFY(reopened != nullptr);
    QCOMPARE(reopened->Pixmap().convertToFormat(QImage::Format_ARGB32),
             committed.convertToFormat(QImage::Format_ARGB32));
    const qint64 kept = painttest::InkMass(reopened->Pixmap());
    QVERIFY2(kept >= whole * 9 / 10 && kept <= whole * 11 / 10,
             qPrintable(QStringLiteral("kept ink %1 of the whole text's %2").arg(kept).arg(whole)));
}

void TestMemoTextEntry::movedSelectionIsKeptWhenTheUserMovesOn_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<bool>("switchTool");
    for (const auto& surface : Surfaces) {
        QTest::addRow("%s, tool switch", surface.name) << int(surface.surface) << true;
        QTest::addRow("%s, finish", surface.name) << int(surface.surface) << false;
    }
}

// A part of the drawing moved with the rectangle selection stays where it was put when the user
// picks another tool or finishes the surface without pressing Return.
void TestMemoTextEntry::movedSelectionIsKeptWhenTheUserMovesOn() {
    QFETCH(int, surface);
    QFETCH(bool, switchTool);
    const auto on = Surface(surface);
    const QPoint shift(40, 30);
    QRect drawn;
    EditOn(on, [&](PaintToolBox* palette, PaintNormal* canvas) {
        palette->ToolGroup()->button(PaintCore::PenTypePen)->click();
        ActivateOffscreenWindowOf(canvas);
        palette->PenSizeSpin()->setValue(5);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        for (int x = 32; x <= 60; x += 2) {
            QMouseEvent move(QEvent::MouseMove, QPoint(x, 30), canvas->mapToGlobal(QPoint(x, 30)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
        QVERIFY(InkOf(on, &drawn) > 0);

        palette->ToolGroup()->button(PaintCore::PenTypeSelectionRect)->click();
        const QList<QPoint> band = {QPoint(20, 10), QPoint(70, 60)};
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, band.first());
        QMouseEvent stretch(QEvent::MouseMove, band.last(), canvas->mapToGlobal(band.last()), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &stretch);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, band.last());
        // Hovering inside the selection picks its move handle; the drag moves the piece.
        const QPoint grab(45, 35);
        QMouseEvent hover(QEvent::MouseMove, grab, canvas->mapToGlobal(grab), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &hover);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, grab);
        QMouseEvent drag(QEvent::MouseMove, grab + shift, canvas->mapToGlobal(grab + shift), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &drag);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, grab + shift);
        if (switchTool)
            palette->ToolGroup()->button(PaintCore::PenTypePen)->click();
    });
    if (QTest::currentTestFailed())
        return;

    QRect kept;
    QVERIFY(InkOf(on, &kept) > 0);
    QCOMPARE(kept, drawn.translated(shift));
}

// The canvas took the focus from the text it ended; once the edit is over, the header's own keys
// work again: Return opens the current cell's editor.
void TestMemoTextEntry::keysReachTheHeaderWhenItsMemoEditEnds() {
    EditOn(HeaderMemoSurface, [](PaintToolBox* palette, PaintNormal* canvas) {
        TypeText(palette, canvas, QStringLiteral("Take 2"), ReturnKey);
    });
    HeaderView* header = LumoApp::Instance().HeaderViewWidget();
    const QModelIndex episode = header->model()->index(HeaderModel::ValueRow, 0);
    QVERIFY(header->model()->flags(episode) & Qt::ItemIsEditable);
    header->setCurrentIndex(episode);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);

    QTest::keyClick(focus, Qt::Key_Return);

    const QList<QWidget*> opened = header->viewport()->findChildren<QWidget*>();
    QVERIFY(std::any_of(opened.cbegin(), opened.cend(), [](const QWidget* widget) {
        return widget->isVisible() &&
               (widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox") || widget->inherits("QComboBox"));
    }));
}

LUMO_TEST_MAIN(TestMemoTextEntry)
#include "tst_memo_text_entry.moc"
