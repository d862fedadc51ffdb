#pragma once

// The four memo surfaces that have the text tool, the layer each writes into (as the document holds
// it and as a saved file holds it), a context menu's entry chosen as a user chooses it, the
// surfaces opened for drawing through their own roads, and a text box opened and typed into as a
// user does.

#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/white_board_sub_window_handle.h"
#include "core/commands/pcommander.h"
#include "formats/document_holder.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "header/header_memo.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_normal.h"
#include "paint/paint_tool_box.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "paint/white_board.h"
#include "paint/white_board_memo.h"
#include "settings/command_ids.h"
#include "timetable/dialog_answer.h"
#include "timetable/time_table_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace memotest {

enum Surface { TimeTableMemoSurface, HeaderMemoSurface, WhiteBoardSurface, CompositeSlipSurface };

// The memo cell the grid's memo command anchors on.
constexpr int MemoTrack = 0;
constexpr int MemoFrame = 40;

// The main window a test opens afresh, with a folder of the test's own for what it saves and the
// project's path in it.
inline void OpenMainWindowWithFolder(std::unique_ptr<application::GavoDigitalTimeSheet>& window,
                                     std::unique_ptr<QTemporaryDir>& dir, QString& project) {
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(ShowMainWindowForTest(window));
    QCoreApplication::processEvents();
    project = dir->filePath(QStringLiteral("project.lumo"));
}

// The main window closed, and the document, the current project and the data folder it leaves
// forgotten.
inline void CloseMainWindowAndForget(std::unique_ptr<application::GavoDigitalTimeSheet>& window) {
    window.reset();
    application::DocumentHolder::ResetDocument();
    vask::PPrefInfo::Instance().ClearCurrentProject();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

// The layer the text tool writes into, as the document holds it now; null when there is none.
inline const vask::PLumoMemoInfo::Layer* DrawnLayer(Surface surface) {
    vask::LumoDocument* document = application::CurrentDocument();
    const vask::PLumoMemoInfo* memo = nullptr;
    switch (surface) {
    case TimeTableMemoSurface:
        memo = document->CellMemo(vask::CellFieldId, MemoTrack, 0, MemoFrame, 0);
        break;
    case HeaderMemoSurface:
        memo = document->HeaderMemo();
        break;
    case WhiteBoardSurface:
        memo = document->WhiteBoardMemo();
        break;
    case CompositeSlipSurface:
        memo = document->CompositeSlipMemo();
        break;
    }
    // The slip's handwriting is its last layer, the form lying under it while the dialog is open.
    return memo != nullptr && !memo->layers.isEmpty() ? &memo->layers.last() : nullptr;
}

// The entry of the menu the work opens, chosen as a user chooses it.
inline void ChooseMenuEntry(const QString& entry, const std::function<void()>& openMenu) {
    gridtest::DialogAnswer<QMenu> answer([entry](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                action->activate(QAction::Trigger);
                break;
            }
        }
        menu->close();
    });
    openMenu();
    QCOMPARE(answer.Seen(), 1);
}

// "Edit header memo" from the menu a right click on the direction area opens.
inline void EditHeaderMemoFromItsMenu(application::HeaderView* header) {
    const QPoint at = header->visualRect(header->model()->index(3, 0)).center();
    ChooseMenuEntry(QStringLiteral("Edit header memo"), [header, at] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &event);
    });
}

// A surface open for drawing: the tool palette it is drawn with, its canvas, and the window whose
// Finish button ends the drawing (the memo tool palette, or the white board itself).
struct OpenSurface {
    application::PaintToolBox* palette = nullptr;
    application::PaintNormal* canvas = nullptr;
    QPointer<vask::PModelessDialogBase> window;
    QPushButton* finish = nullptr;
};

// Opens the surface as its user does: the time-table memo by the memo command on the memo cell
// (which makes the memo), the header memo from the header's context menu, the white board from its
// handle. Not the combined-cut slip, a modal dialog.
inline void OpenForDrawing(Surface surface, OpenSurface& opened) {
    using namespace application;
    LumoApp& app = LumoApp::Instance();
    switch (surface) {
    case TimeTableMemoSurface: {
        TimeTableView* view = app.TimeTableViewWidget();
        view->SetCurrentCellAndScroll(CurrentDocument()->ColumnOf(vask::CellFieldId, MemoTrack, 0), MemoFrame);
        // The memo command on a cell without a memo makes one and starts drawing on it.
        vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutActivateTimetableMemo);
        QVERIFY(view->IsMemoEditing());
        MemoToolDialog* palette = app.MemoToolHandle()->Palette();
        QVERIFY(palette != nullptr);
        opened = {palette->ToolBox(), view->MemoManager()->ActiveMemo(), palette, palette->FinishButton()};
        break;
    }
    case HeaderMemoSurface: {
        HeaderView* header = app.HeaderViewWidget();
        EditHeaderMemoFromItsMenu(header);
        QVERIFY(header->IsMemoEditing());
        MemoToolDialog* palette = app.MemoToolHandle()->Palette();
        QVERIFY(palette != nullptr);
        auto* canvas = header->findChild<HeaderMemo*>();
        QVERIFY(canvas != nullptr);
        opened = {palette->ToolBox(), canvas, palette, palette->FinishButton()};
        break;
    }
    case WhiteBoardSurface: {
        WhiteBoardSubWindowHandle* handle = app.WhiteBoardHandle();
        handle->OnShow();
        WhiteBoard* board = handle->Board();
        QVERIFY(board != nullptr);
        opened = {board->ToolBox(), board->Canvas(), board, board->FinishButton()};
        break;
    }
    case CompositeSlipSurface:
        QFAIL("the combined-cut slip is a modal dialog");
    }
    QCoreApplication::processEvents();
}

// Ends the drawing with the Finish button of the surface's window, as its user does.
inline void FinishDrawing(OpenSurface& opened) {
    QVERIFY(opened.window);
    opened.finish->click();
    QTRY_VERIFY(opened.window.isNull());
}

// Opens the surface for drawing through its own road, hands its palette and canvas to the work and
// ends the drawing as its user does: Finish, or the combined-cut slip's OK (the slip is modal, so
// the work runs while its dialog is up).
inline void EditOn(Surface surface,
                   const std::function<void(application::PaintToolBox*, application::PaintNormal*)>& work) {
    using namespace application;
    if (surface == CompositeSlipSurface) {
        gridtest::DialogAnswer<CompositeSlipDialog> answer([&work](CompositeSlipDialog* dialog) {
            work(dialog->ToolBox(), dialog->Canvas());
            gridtest::Press(dialog, QStringLiteral("Ok"));
        });
        vask::PCommander::Instance().Action(CommandLevelMain, ShortcutMenuCompositeSlip)->trigger();
        QCOMPARE(answer.Seen(), 1);
        return;
    }
    OpenSurface opened;
    OpenForDrawing(surface, opened);
    if (QTest::currentTestFailed())
        return;
    work(opened.palette, opened.canvas);
    FinishDrawing(opened);
    LumoApp& app = LumoApp::Instance();
    QVERIFY(!app.TimeTableViewWidget()->IsMemoEditing() && !app.HeaderViewWidget()->IsMemoEditing());
}

// A click activates the window it lands in; offscreen, nothing does that for the test.
inline void ActivateOffscreenWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Chooses the text tool on the palette and opens the text box with the left button pressed at
// `from` and released at `to`, moved there with the button held when they differ.
inline void OpenTextBox(application::PaintToolBox* palette, application::PaintNormal* canvas, const QPoint& from,
                        const QPoint& to) {
    QAbstractButton* textTool = palette->ToolGroup()->button(application::PaintCore::PenTypeText);
    QVERIFY(textTool != nullptr);
    textTool->click();
    ActivateOffscreenWindowOf(canvas);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    if (to != from) {
        QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
}

// Types the text into the widget that has the focus a key at a time, as a keyboard sends it: the
// letters outside ASCII come as keys without a code that carry the character.
inline void TypeIntoFocus(const QString& text) {
    for (const QChar character : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        const Qt::Key key =
            character.unicode() < 0x80 ? Qt::Key(QTest::asciiToKey(char(character.unicode()))) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, focus, key, QString(character), Qt::NoModifier);
    }
}

// The layer the surface writes into, in a document read from a saved file, on its first time table;
// null when there is none.
inline QImage SavedLayer(const QString& path, Surface surface) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QByteArray bytes = file.readAll();
    // The file's first line names the format; the JSON follows it.
    bytes.remove(0, bytes.indexOf('\n') + 1);
    vask::LumoDocument saved(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    QList<QColor> colors;
    if (!saved.LoadJsonUtf8(bytes, 24, 24, false, false, colors) || saved.TimeTableCount() == 0)
        return QImage();
    saved.SetCurrentTimeTableIndex(0);
    const vask::PLumoMemoInfo* memo = nullptr;
    switch (surface) {
    case TimeTableMemoSurface:
        memo = saved.CellMemo(vask::CellFieldId, MemoTrack, 0, MemoFrame, 0);
        break;
    case HeaderMemoSurface:
        memo = saved.HeaderMemo();
        break;
    case WhiteBoardSurface:
        memo = saved.WhiteBoardMemo();
        break;
    case CompositeSlipSurface:
        memo = saved.CompositeSlipMemo();
        break;
    }
    return memo != nullptr && !memo->layers.isEmpty() ? memo->layers.last().Pixmap() : QImage();
}

// Pixels that are not fully transparent, and their bounds.
inline int InkCount(const QImage& image, QRect* bounds = nullptr) {
    int count = 0;
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ++count;
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    if (bounds != nullptr)
        *bounds = found;
    return count;
}

} // namespace memotest
