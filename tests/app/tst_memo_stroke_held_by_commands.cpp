// A drag on a memo surface of the real main window, its button still held, and the key of a command
// that would commit, reset or replace the open memo work: the saves, the exit, printing, page
// pictures, the exports, the painting program, Undo and Redo, a tab switch and another tool. The
// command waits: it does nothing, asks nothing, writes nothing, and the drag goes on with its tool.
// After the release the canvas shows what the same drag shows without the key, and the next save
// holds it as it holds that drag's.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "memo_surfaces_test_support.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/paint_tool_base.h"
#include "paint/paint_tool_ids.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"

#include <QDialog>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

using namespace application;
using namespace memotest;

namespace {

enum Command {
    NoCommand,
    SaveKey,
    // The key typed in the window drawn in: the white board's own window or the slip's dialog.
    SaveKeyWhereDrawn,
    SaveAsKey,
    ExitKey,
    // The window manager's close button on the main window: the exit question.
    MainWindowClosed,
    PrintKey,
    PagePicturesKey,
    XdtsExport,
    SxfExport,
    PaintingProgramKey,
    UndoKey,
    RedoKey,
    UndoKeyWhereDrawn,
    RedoKeyWhereDrawn,
    WheelOverTabs,
    OtherToolKey,
    // The File menu opened by its key and closed again by Escape.
    FileMenuKey,
};

// Where a command's key is typed.
enum Where {
    MainWindow,
    // The window drawn in: the white board's or the slip's own, the main window for the memos.
    WhereDrawn,
    // Only where the board or the slip has keys of its own.
    OwnWindow,
};

const struct {
    const char* name;
    Command command;
    Where where;
} Commands[] = {
    {"Ctrl+S", SaveKey, MainWindow},
    {"Ctrl+S where drawn", SaveKeyWhereDrawn, OwnWindow},
    {"Ctrl+Shift+S", SaveAsKey, MainWindow},
    {"Alt+F4", ExitKey, MainWindow},
    {"the main window closed", MainWindowClosed, MainWindow},
    {"Ctrl+P", PrintKey, MainWindow},
    {"Ctrl+Shift+W", PagePicturesKey, MainWindow},
    {"XDTS export", XdtsExport, MainWindow},
    {"SXF export", SxfExport, MainWindow},
    {"Ctrl+E", PaintingProgramKey, MainWindow},
    {"Ctrl+Z", UndoKey, MainWindow},
    {"Ctrl+Y", RedoKey, MainWindow},
    {"Ctrl+Z where drawn", UndoKeyWhereDrawn, OwnWindow},
    {"Ctrl+Y where drawn", RedoKeyWhereDrawn, OwnWindow},
    {"the wheel over the tabs", WheelOverTabs, MainWindow},
    {"another tool's key", OtherToolKey, WhereDrawn},
    {"Alt+F, Escape", FileMenuKey, MainWindow},
};

const char* CommandName(Command command) {
    for (const auto& row : Commands) {
        if (row.command == command)
            return row.name;
    }
    return "";
}

const struct {
    const char* name;
    Surface surface;
} Surfaces[] = {
    {"white board", WhiteBoardSurface},
    {"time-table memo", TimeTableMemoSurface},
    {"header memo", HeaderMemoSurface},
    {"combined-cut slip", CompositeSlipSurface},
};

// What the held drag does: the tool, and for the selection tools what it moves or turns.
enum Drag { PenStroke, LineDrag, EraserS, EraserM, EraserL, SelectionBand, SelectionMove, Rotation };

const struct {
    const char* name;
    Drag drag;
    int tool;
} Drags[] = {
    {"pen", PenStroke, PaintCore::PenTypePen},
    {"line", LineDrag, PaintCore::PenTypeLine},
    {"small eraser", EraserS, PaintCore::PenTypeEraserS},
    {"medium eraser", EraserM, PaintCore::PenTypeEraserM},
    {"large eraser", EraserL, PaintCore::PenTypeEraserL},
    {"selection band", SelectionBand, PaintCore::PenTypeSelectionRect},
    {"selection moved", SelectionMove, PaintCore::PenTypeSelectionRect},
    {"rotation", Rotation, PaintCore::PenTypeRotation},
};

int ToolOf(Drag drag) {
    for (const auto& row : Drags) {
        if (row.drag == drag)
            return row.tool;
    }
    return -1;
}

// The drag's points in canvas pixels: the press, where the key comes, where the button is let go.
struct DragPath {
    QPoint press;
    QPoint atKey;
    QPoint release;
};

// The part of the drawing the selection tools take, and the first stroke, inside it.
const QRect Selected(QPoint(8, 8), QPoint(48, 40));

DragPath PathOf(Drag drag) {
    switch (drag) {
    case SelectionMove:
        return {QPoint(28, 24), QPoint(44, 30), QPoint(68, 40)};
    case Rotation:
        // About the selection's centre, from its right to below it, outside the centre handle.
        return {QPoint(64, 24), QPoint(56, 44), QPoint(30, 56)};
    default:
        return {QPoint(60, 14), QPoint(88, 30), QPoint(124, 50)};
    }
}

QAction* Action(const QString& id) {
    return vask::PCommander::Instance().Action(CommandLevelMain, id);
}

// The canvas's window: through it the pointer reaches the canvas as the window system delivers it,
// so the application sees the button held.
QWindow* WindowOf(QWidget* canvas) {
    return canvas->window()->windowHandle();
}

QPoint InWindow(QWidget* canvas, const QPoint& at) {
    return canvas->mapTo(canvas->window(), at);
}

void Press(QWidget* canvas, const QPoint& at) {
    QTest::mousePress(WindowOf(canvas), Qt::LeftButton, Qt::NoModifier, InWindow(canvas, at));
}

// The pointer moved in steps of a few pixels, with whatever button is held.
void MoveTo(QWidget* canvas, const QPoint& from, const QPoint& to) {
    const int steps = qMax(1, (to - from).manhattanLength() / 4);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(WindowOf(canvas), InWindow(canvas, from + (to - from) * i / steps));
}

void Release(QWidget* canvas, const QPoint& at) {
    QTest::mouseRelease(WindowOf(canvas), Qt::LeftButton, Qt::NoModifier, InWindow(canvas, at));
}

void DragOn(QWidget* canvas, const QPoint& from, const QPoint& to) {
    Press(canvas, from);
    MoveTo(canvas, from, to);
    Release(canvas, to);
}

void ChooseTool(PaintToolBox* palette, int tool) {
    QAbstractButton* button = palette->ToolGroup()->button(tool);
    QVERIFY(button != nullptr);
    button->click();
}

// The key sent to the widget that has the keyboard in the window, as a keyboard sends it.
void KeyIn(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ActivateOffscreenWindowOf(inWindow);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// What the drawing holds before the held drag: a stroke inside the part the selection tools take,
// and a second one taken back, so Undo and Redo both have a step. The erasers get ink all over.
void Prepare(Drag drag, PaintToolBox* palette, PaintNormal* canvas) {
    QVERIFY2(canvas->width() > 150 && canvas->height() > 60, "the canvas is too small for the drags");
    if (drag == EraserS || drag == EraserM || drag == EraserL) {
        ChooseTool(palette, PaintCore::PenTypeBucket);
        Press(canvas, QPoint(100, 56));
        Release(canvas, QPoint(100, 56));
    } else {
        ChooseTool(palette, PaintCore::PenTypePen);
        DragOn(canvas, Selected.topLeft() + QPoint(6, 6), Selected.bottomRight() - QPoint(6, 6));
    }
    ChooseTool(palette, PaintCore::PenTypePen);
    DragOn(canvas, QPoint(100, 8), QPoint(140, 8));
    QVERIFY(canvas->Undo());
    QVERIFY(canvas->CanUndo() && canvas->CanRedo());

    const int tool = ToolOf(drag);
    ChooseTool(palette, tool);
    if (drag == SelectionMove || drag == Rotation) {
        DragOn(canvas, Selected.topLeft(), Selected.bottomRight());
        // Hovering inside the selection picks its move handle.
        if (drag == SelectionMove)
            QTest::mouseMove(WindowOf(canvas), InWindow(canvas, PathOf(drag).press));
    }
}

// What a run left to compare: the canvas as shown after the release, and the saved layer.
struct Outcome {
    QImage shown;
    QImage saved;
};

// Pixels where two pictures of one size differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            count += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestMemoStrokeHeldByCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandWaitsForTheHeldDrag_data();
    void commandWaitsForTheHeldDrag();

private:
    // The drag on the surface with the command's key while the button is held (none for
    // NoCommand), checked for a command that did nothing, then the drawing ended and saved.
    Outcome Run(Surface surface, Drag drag, Command command);
    // Sends the command's key, or does what stands for it.
    void Send(Command command, Drag drag, QWidget* whereDrawn);

    std::unique_ptr<GavoDigitalTimeSheet> window;
    std::unique_ptr<QTemporaryDir> dir;
    QString project;
    // The same drag without a key, by surface and drag.
    QMap<QPair<int, int>, Outcome> plain;
};

void TestMemoStrokeHeldByCommands::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestMemoStrokeHeldByCommands::init() {
    OpenMainWindowWithFolder(window, dir, project);
    if (QTest::currentTestFailed())
        return;
    // The pointer reaches the canvas where it lies: the grid is tall enough to show the memo.
    window->resize(1400, 1000);
    QCoreApplication::processEvents();
    // A second table for the wheel to go to, and a current project for Ctrl+S.
    TimeTableNameChoice second;
    second.name = QStringLiteral("second");
    LumoApp::Instance().AddTimeTable(second);
    TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    tabs->setCurrentIndex(0);
    QCOMPARE(CurrentDocument()->CurrentTimeTableIndex(), 0);
    lumotest::FileDialogAnswers dialogs({{project}});
    Action(ShortcutMenuSaveAsProject)->trigger();
    QVERIFY(QFileInfo::exists(project));
}

void TestMemoStrokeHeldByCommands::cleanup() {
    CloseMainWindowAndForget(window);
}

void TestMemoStrokeHeldByCommands::Send(Command command, Drag drag, QWidget* whereDrawn) {
    QWidget* main = window.get();
    switch (command) {
    case NoCommand:
        break;
    case SaveKey:
        KeyIn(main, Qt::Key_S, Qt::ControlModifier);
        break;
    case SaveKeyWhereDrawn:
        KeyIn(whereDrawn, Qt::Key_S, Qt::ControlModifier);
        break;
    case SaveAsKey:
        KeyIn(main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case ExitKey:
        KeyIn(main, Qt::Key_F4, Qt::AltModifier);
        break;
    case MainWindowClosed:
        window->close();
        break;
    case PrintKey:
        KeyIn(main, Qt::Key_P, Qt::ControlModifier);
        break;
    case PagePicturesKey:
        KeyIn(main, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case XdtsExport:
        Action(ShortcutMenuSelectAndExportXdtsFileFromAction)->trigger();
        break;
    case SxfExport:
        Action(ShortcutMenuSelectAndExportSxfFromAction)->trigger();
        break;
    case PaintingProgramKey:
        KeyIn(main, Qt::Key_E, Qt::ControlModifier);
        break;
    case UndoKey:
        KeyIn(main, Qt::Key_Z, Qt::ControlModifier);
        break;
    case RedoKey:
        KeyIn(main, Qt::Key_Y, Qt::ControlModifier);
        break;
    case UndoKeyWhereDrawn:
        KeyIn(whereDrawn, Qt::Key_Z, Qt::ControlModifier);
        break;
    case RedoKeyWhereDrawn:
        KeyIn(whereDrawn, Qt::Key_Y, Qt::ControlModifier);
        break;
    case WheelOverTabs: {
        // Toward the next tab, delivered to the tab bar as the window system delivers a wheel
        // over it.
        TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
        const QPoint at = tabs->tabRect(0).center();
        QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::LeftButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs, &wheel);
        break;
    }
    case FileMenuKey:
        KeyIn(main, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        break;
    case OtherToolKey: {
        const int other = ToolOf(drag) == PaintCore::PenTypePen ? PaintCore::PenTypeLine : PaintCore::PenTypePen;
        const int key = PaintToolKeys(vask::PPrefInfo::Instance(), false).at(other);
        KeyIn(whereDrawn, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
              Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        break;
    }
    }
}

Outcome TestMemoStrokeHeldByCommands::Run(Surface surface, Drag drag, Command command) {
    Outcome outcome;
    const int tool = ToolOf(drag);
    const DragPath path = PathOf(drag);
    EditOn(surface, [&](PaintToolBox* palette, PaintNormal* canvas) {
        Prepare(drag, palette, canvas);
        if (QTest::currentTestFailed())
            return;
        const QPointer<QWidget> whereDrawn = canvas->window();
        Press(canvas, path.press);
        MoveTo(canvas, path.press, path.atKey);
        QVERIFY(canvas->CurrentTool()->IsPressed());

        // Whatever the command would open is answered: a save dialog or question cancelled, any
        // other dialog closed, each one counted.
        QFile::remove(project);
        lumotest::FileDialogAnswers fileDialogs;
        lumotest::MessageBoxRecorder questions(vask::CancelButton);
        int strayDialogs = 0;
        QTimer dialogWatch;
        dialogWatch.setInterval(20);
        QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog != whereDrawn.data()) {
                ++strayDialogs;
                dialog->reject();
            }
        });
        dialogWatch.start();
        Send(command, drag, whereDrawn);
        QCoreApplication::processEvents();
        dialogWatch.stop();

        QVERIFY2(!QFileInfo::exists(project), "the command saved the project");
        QVERIFY2(fileDialogs.Requests().isEmpty(), "the command asked for a file");
        QVERIFY2(questions.Count() == 0, qPrintable(QStringLiteral("the command asked: ") + questions.LastText()));
        QVERIFY2(strayDialogs == 0, "the command opened a dialog");
        QVERIFY2(window->isVisible(), "the main window closed");
        QVERIFY2(whereDrawn && whereDrawn->isVisible(), "the window drawn in closed");
        QCOMPARE(CurrentDocument()->CurrentTimeTableIndex(), 0);
        QCOMPARE(LumoApp::Instance().TimeTableTabWidget()->currentIndex(), 0);
        QCOMPARE(palette->ToolGroup()->checkedId(), tool);
        QVERIFY2(canvas->CurrentTool() == canvas->Tool(tool), "the canvas has another tool");

        MoveTo(canvas, path.atKey, path.release);
        Release(canvas, path.release);
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
        outcome.shown = canvas->grab().toImage();
    });
    if (QTest::currentTestFailed())
        return outcome;
    KeyIn(window.get(), Qt::Key_S, Qt::ControlModifier);
    outcome.saved = SavedLayer(project, surface);
    if (outcome.saved.isNull())
        QTest::qFail("the save after the release wrote no layer", __FILE__, __LINE__);
    return outcome;
}

void TestMemoStrokeHeldByCommands::commandWaitsForTheHeldDrag_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("drag");
    QTest::addColumn<int>("command");
    for (const auto& surface : Surfaces) {
        // The slip is modal: the main window takes no key while it is up. The memos lie in the main
        // window, which is where they are drawn.
        const bool modal = surface.surface == CompositeSlipSurface;
        const bool ownWindow = modal || surface.surface == WhiteBoardSurface;
        for (const auto& command : Commands) {
            if ((modal && command.where == MainWindow) || (!ownWindow && command.where == OwnWindow))
                continue;
            QTest::addRow("%s, pen, %s", surface.name, command.name)
                << int(surface.surface) << int(PenStroke) << int(command.command);
        }
        // Every other drag with a save, an undo and another tool, each where the user types it.
        const Command save = modal ? SaveKeyWhereDrawn : SaveKey;
        const Command undo = ownWindow ? UndoKeyWhereDrawn : UndoKey;
        for (const auto& drag : Drags) {
            if (drag.drag == PenStroke)
                continue;
            for (Command command : {save, undo, OtherToolKey})
                QTest::addRow("%s, %s, %s", surface.name, drag.name, CommandName(command))
                    << int(surface.surface) << int(drag.drag) << int(command);
        }
    }
}

void TestMemoStrokeHeldByCommands::commandWaitsForTheHeldDrag() {
    QFETCH(int, surface);
    QFETCH(int, drag);
    QFETCH(int, command);
    const auto on = Surface(surface);
    const QPair<int, int> key(surface, drag);
    if (!plain.contains(key)) {
        const Outcome without = Run(on, Drag(drag), NoCommand);
        if (QTest::currentTestFailed())
            return;
        plain.insert(key, without);
        cleanup();
        init();
    }
    const Outcome with = Run(on, Drag(drag), Command(command));
    if (QTest::currentTestFailed())
        return;
    const Outcome& expected = plain.value(key);
    QVERIFY2(with.shown == expected.shown,
             qPrintable(QStringLiteral("after the release the canvas differs in %1 pixels from the same drag "
                                       "without the key")
                            .arg(DifferentPixels(with.shown, expected.shown))));
    QVERIFY2(with.saved == expected.saved,
             qPrintable(QStringLiteral("the next save's picture differs in %1 pixels from the same drag's "
                                       "without the key")
                            .arg(DifferentPixels(with.saved, expected.saved))));
}

LUMO_TEST_MAIN(TestMemoStrokeHeldByCommands)
#include "tst_memo_stroke_held_by_commands.moc"
