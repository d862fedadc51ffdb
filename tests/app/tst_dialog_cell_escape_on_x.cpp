// Escape in the dialogs that edit tables, each opened from the real main window as the user opens
// it and driven with real clicks and keys (XTEST on a virtual X server): one cell edited and
// committed, a second cell's edit begun, then Escape. The second edit goes, the first stays and so
// does the dialog; the next Escape cancels the dialog as it always did (the combined-cut slip,
// whose keys all go to its canvas, stays open) and OK stores the first edit alone.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/menu_bar.h"
#include "common/test_main.h"
#include "core/base/ptext_utils.h"
#include "core/commands/pcommander.h"
#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/dialogs/pinput_history_table_widget.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "header/free_key_texts_edit_dialog.h"
#include "header/work_slip_dialog.h"
#include "main_window_test_support.h"
#include "menu_bar_steps.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/paint_core.h"
#include "paint/paint_tool_box.h"
#include "paint/paint_tool_text_edit.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/ten_key_defaults.h"
#include "step_player.h"
#include "timetable/book_info_edit_dialog.h"
#include "timetable/book_info_table_widget.h"
#include "timetable/book_info_widget.h"
#include "timetable/ten_key_edit_dialog.h"
#include "timetable/ten_key_layout_board.h"
#include "timetable/time_table_view.h"
#include "x11_input.h"
#include <X11/keysym.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

#include <functional>

using namespace application;
using xsteps::ChooseMenuEntry;
using xsteps::MainCommand;
using xsteps::OpenMenu;
using xsteps::Shown;

namespace {

// Builds one Scenario per Target, a bundle of closures that queue input steps and read back
// results, and runs it through a StepPlayer against a freshly made main window. The two test
// methods fill the player first and call Start last, so the closures run later, while the test
// waits in the event loop. They share the dialog pointer, which WaitForDialog sets, so a
// scenario's open steps must be queued before its edit steps. Observations made during the run go
// into local variables and are compared only after the player is over and the dialog has closed.
enum class Target {
    WorkSlipNames,
    WorkSlipSheets,
    CombinedCutSlip,
    TenKeyEditor,
    ShortcutEditor,
    InputHistoryEditor,
    FreeKeyTexts,
    BookLists
};
// What follows the first Escape: Escape once more, or OK.
enum class Ending { EscapeAgain, Ok };

// One dialog's road: the steps that open it, commit a first cell and begin a second one, and what
// its two cells show and what the program keeps of them.
struct Scenario {
    // Optional, and left empty where the starting state will do. It runs before stored is first
    // read, so the seeded values are part of the baseline that a cancelled dialog must leave
    // behind.
    std::function<void()> prepare;
    // The open and edit closures only add steps to the player they are given. Anything that
    // depends on the dialog must be looked up inside a step, since there is no dialog yet when
    // they are called.
    std::function<void(StepPlayer&)> open;
    std::function<void(StepPlayer&)> firstEdit;
    std::function<void(StepPlayer&)> secondEdit;
    // The second cell shows what it showed before its edit began, and no editor is open on it.
    std::function<bool()> secondCancelled;
    // Steps the user takes after the first Escape and before looking (letting go of a held button).
    std::function<void(StepPlayer&)> afterEscape;
    // Reads the dialog's widgets, so it may be called only while the dialog is open; the test
    // checks DialogOpen first.
    std::function<QStringList()> shown;
    // Reads the document or the preferences and never the dialog, because it is called before the
    // dialog opens and again after it has closed.
    std::function<QStringList()> stored;
    QStringList shownAfterEscape;
    // Need not have the form of shownAfterEscape: the shortcut editor shows "Ctrl+7" but stores a
    // key code, and the combined-cut slip lists two things on screen and one in the document.
    QStringList storedAfterOk;
    // Escape with no edit open cancels the dialog (the combined-cut slip ignores it).
    bool escapeCancels = true;
};

// Gives root-window coordinates, which is what the xinput calls take. Call it inside a step, when
// the widget is laid out at its final place: the answer is a plain point and does not follow the
// widget. A 100 by 20 widget gives its local point 49,9, mapped to the screen.
QPoint CentreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// Qt joins two presses into a double click only if they come close together in time and place, so
// nothing may be put between these two calls.
void DoubleClick(const QPoint& rootPoint) {
    xinput::Click(rootPoint);
    xinput::Click(rootPoint);
}

void TypeText(const QString& text) {
    // Lower-case letters and digits: their keysyms are their Latin-1 codes.
    for (const QChar c : text)
        xinput::TapKey(c.unicode());
}

// Searches all descendants, not just direct children, and compares whole texts, so a label with a
// mnemonic such as "&OK" would not match "OK". Several texts may be given where the spelling
// differs between dialogs. Callers hand the result straight to CentreOf, so the button has to
// exist.
QPushButton* ButtonWithText(const QWidget* parent, const QStringList& texts) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (texts.contains(button->text()))
            return button;
    }
    return nullptr;
}

// Counts the Escape presses the program has received: one per press, however far it travels.
class EscapeCounter : public QObject {
public:
    // A filter on the application object sees events for every receiver in the program, so it does
    // not matter which widget has the focus when Escape arrives.
    EscapeCounter() { qApp->installEventFilter(this); }
    ~EscapeCounter() override { qApp->removeEventFilter(this); }
    int Count() const { return count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A key press that a widget ignores is delivered again to its parent, and each
            // delivery passes this filter with the same timestamp. A press stamped 5000 that goes
            // from a line edit to its table and on to the dialog therefore counts once; the next
            // one, stamped 5400, raises the count to 2.
            if (key->key() == Qt::Key_Escape && key->timestamp() != lastTimestamp) {
                lastTimestamp = key->timestamp();
                ++count;
            }
        }
        // Returning false passes the event on. Returning true would swallow the very Escape whose
        // effect is being tested.
        return false;
    }

private:
    int count = 0;
    ulong lastTimestamp = 0;
};

// A QTableWidget has no item for a cell that was never filled; such a cell reads as an empty
// string, just like an item without text.
QString CellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Turns a point into text so that positions fit the QStringList comparisons: column 3 in row 2
// becomes "3,2".
QString PointText(const QPoint& point) {
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

// Counts the pixels that are not fully transparent. An opaque white pixel counts as ink too, and a
// null image gives 0 because both loops have nothing to run over.
int InkCount(const QImage& image) {
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

} // namespace

// The data columns carry these enums through Qt's meta-type system. The macro specialises a
// template of the global namespace, so it has to stand outside the anonymous namespace that holds
// the enums.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Ending)

class TestDialogCellEscapeOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void escapeCancelsTheOpenCellOnly_data();
    void escapeCancelsTheOpenCellOnly();
    void escapeWithNoCellOpenCancelsTheDialog_data();
    void escapeWithNoCellOpenCancelsTheDialog();

private:
    TimeTableView* Grid() const { return LumoApp::Instance().TimeTableViewWidget(); }
    template <class Dialog>
    void WaitForDialog(StepPlayer& play, const QString& name);
    // False in three cases: before WaitForDialog has found the dialog, after it has been hidden,
    // and after it has been deleted, when the QPointer has turned null.
    bool DialogOpen() const { return dialog && dialog->isVisible(); }
    Scenario ScenarioFor(Target target);
    Scenario WorkSlip(bool sheets);
    Scenario CombinedCutSlip();
    Scenario TenKeyEditor();
    Scenario ShortcutEditor();
    // The three list editors whose cells open a line edit on a double click.
    Scenario ItemTable(std::function<QTableWidget*()> table, int column, QStringList before,
                       std::function<QStringList()> stored);

    // Made anew for each data row. Some steps keep the raw pointer from get(), so the window must
    // live until the player is done; cleanup runs only after the test method has returned and its
    // player is gone.
    std::unique_ptr<GavoDigitalTimeSheet> window;
    // Closures reach this through the captured this and read it when they run, which is why they
    // can be built before any dialog exists. It turns null by itself when the dialog is deleted.
    QPointer<QDialog> dialog;
    // What the first commit left, for the dialogs that show a picture or a layout.
    QImage slipAfterFirst;
    // Filled while the ten-key scenario is being built: the first is where button 0 is dropped,
    // the second is where button 1 is dragged to but not dropped.
    QPoint emptyCells[2];
};

// The input is sent through the X server, so under another platform plugin it would never reach
// the windows; the comparison fails at once instead of letting each row time out. The texts are
// registered here, before init builds the first window.
void TestDialogCellEscapeOnX::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// The preferences are reset before the window is built, because rows that end with OK store
// shortcuts, button positions and input history there. The waits run from exposed to active to
// focused, since the X server delivers keys only to the window that has the focus and the first
// step of a scenario may be a key such as Ctrl+U.
void TestDialogCellEscapeOnX::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    Grid()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(Grid()->hasFocus());
}

// The window goes first, so it is no longer there when the document is reset. The reset keeps
// slips, free key texts and book texts written by one row out of the next.
void TestDialogCellEscapeOnX::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
}

// Queues three steps. The first wait assigns dialog afresh on each try and ends once the dialog
// has a native window; this is the only place that sets the pointer. The dialog is then activated
// and waited for, because keys typed earlier could still go to the main window.
template <class Dialog>
void TestDialogCellEscapeOnX::WaitForDialog(StepPlayer& play, const QString& name) {
    play.Wait(name, [this] { return (dialog = Shown<Dialog>()) != nullptr && dialog->windowHandle() != nullptr; });
    play.Do(QStringLiteral("activate ") + name, [this] { dialog->activateWindow(); });
    play.Wait(name + QStringLiteral(" active"), [this] { return dialog && dialog->isActiveWindow(); });
}

// Both variants share the opening and the first edit and differ only in the second cell: a line
// edit in the second sign-off table, or a spin box in a process table that must be switched on
// first. The helper lambdas are captured by value, since the returned Scenario outlives this call.
Scenario TestDialogCellEscapeOnX::WorkSlip(bool sheets) {
    Scenario s;
    const auto slip = [this] { return qobject_cast<WorkSlipDialog*>(dialog.data()); };
    // The layout's assistant director, then the key-animation director or the first layer's sheets.
    const auto first = [slip] { return qobject_cast<QLineEdit*>(slip()->SignOffTable(0)->cellWidget(1, 2)); };
    const auto secondName = [slip] { return qobject_cast<QLineEdit*>(slip()->SignOffTable(1)->cellWidget(1, 0)); };
    const auto secondSheets = [slip] { return qobject_cast<QSpinBox*>(slip()->ProcessTable(0)->cellWidget(0, 1)); };
    // Accepts the focus on the cell widget itself or on something inside it, so the same test
    // serves line edits and spin boxes. With no focus widget at all it answers false.
    const auto focusIn = [](const QWidget* cell) {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == cell || cell->isAncestorOf(focus));
    };
    s.open = [this](StepPlayer& play) {
        play.Do("Ctrl+U", [] { xinput::TapKey(XK_u, XK_Control_L); });
        WaitForDialog<WorkSlipDialog>(play, QStringLiteral("the work slip"));
    };
    s.firstEdit = [first, slip, focusIn](StepPlayer& play) {
        play.Do("double-click the layout's assistant director", [first] { DoubleClick(CentreOf(first())); });
        play.Wait("its editor has the keys", [first, focusIn] { return focusIn(first()); });
        play.Do("type kept1", [] { TypeText(QStringLiteral("kept1")); });
        play.Wait("kept1 shown", [first] { return first()->text() == QLatin1String("kept1"); });
        // Return commits the text and moves on from column 2 to column 3 of the same row. The
        // focus arriving there is the sign that the commit is over, so the second edit cannot
        // start too early.
        play.Do("Return", [] { xinput::TapKey(XK_Return); });
        play.Wait("the next cell has the keys",
                  [slip, focusIn] { return focusIn(slip()->SignOffTable(0)->cellWidget(1, 3)); });
    };
    if (sheets) {
        s.secondEdit = [slip, secondSheets, focusIn](StepPlayer& play) {
            play.Do("tick the key-animation table", [slip] {
                QCheckBox* box = slip()->ProcessCheckBox(0);
                // Clicks 8 pixels from the left edge, not in the centre: a check box can be wider
                // than its indicator and label, and a click in the empty part would not toggle it.
                // At a height of 24 the point is 8,12.
                xinput::Click(box->mapToGlobal(QPoint(8, box->height() / 2)));
            });
            // The spin boxes cannot take a click while their table is disabled, so the double
            // click must wait for this.
            play.Wait("the table in use", [slip] { return slip()->ProcessTable(0)->isEnabled(); });
            play.Do("double-click the first layer's sheets", [secondSheets] { DoubleClick(CentreOf(secondSheets())); });
            play.Wait("its box has the keys", [secondSheets, focusIn] { return focusIn(secondSheets()); });
            play.Do("type 7", [] { TypeText(QStringLiteral("7")); });
            // Expects exactly "7": the typed digit has to replace the 0 that the double click
            // selected, not join it as "70" or "07".
            play.Wait("7 shown", [secondSheets] { return secondSheets()->text() == QLatin1String("7"); });
        };
        // Asks for both the old number and the loss of focus. A box that shows 0 again but still
        // has the keys counts as an open edit.
        s.secondCancelled = [secondSheets, focusIn] {
            return secondSheets()->text() == QLatin1String("0") && !focusIn(secondSheets());
        };
        s.shown = [first, secondSheets] { return QStringList{first()->text(), secondSheets()->text()}; };
        // This is also called before the dialog opens, so the document's slip must already hold a
        // first process, a first work and a first track for at(0) to be valid.
        s.stored = [] {
            const vask::PLumoWorkSlipInfo& info = *CurrentDocument()->WorkSlip();
            return QStringList{info.processes.at(0).assistant,
                               QString::number(info.works.at(0).tracks.at(0).numberOfSheets)};
        };
        s.shownAfterEscape = QStringList{"kept1", "0"};
        s.storedAfterOk = QStringList{"kept1", "0"};
        return s;
    }
    s.secondEdit = [secondName, focusIn](StepPlayer& play) {
        play.Do("double-click the key-animation director", [secondName] { DoubleClick(CentreOf(secondName())); });
        play.Wait("its editor has the keys", [secondName, focusIn] { return focusIn(secondName()); });
        play.Do("type x", [] { TypeText(QStringLiteral("x")); });
        play.Wait("x shown", [secondName] { return secondName()->text() == QLatin1String("x"); });
    };
    // The director cell is empty before the edit, so going back to its old value means an empty
    // text, again with the focus gone from the cell.
    s.secondCancelled = [secondName, focusIn] { return secondName()->text().isEmpty() && !focusIn(secondName()); };
    s.shown = [first, secondName] { return QStringList{first()->text(), secondName()->text()}; };
    s.stored = [] {
        const vask::PLumoWorkSlipInfo& info = *CurrentDocument()->WorkSlip();
        return QStringList{info.processes.at(0).assistant, info.processes.at(1).director};
    };
    s.shownAfterEscape = QStringList{"kept1", ""};
    s.storedAfterOk = QStringList{"kept1", ""};
    return s;
}

// There are no cells here: an edit is a text box on the canvas, and committing it turns the text
// into pixels of a layer. The first edit is therefore judged by comparing pictures with a snapshot
// taken right after the commit, and the second by whether a text box still exists.
Scenario TestDialogCellEscapeOnX::CombinedCutSlip() {
    Scenario s;
    const auto slip = [this] { return qobject_cast<CompositeSlipDialog*>(dialog.data()); };
    // Null when no text box is open or the dialog is gone, and the conditions below rely on that
    // null as their sign that editing has ended. A box that exists but is still hidden counts as
    // open, which is why typeBox also waits for isVisible.
    const auto editor = [slip]() -> PaintToolTextEdit* {
        return slip() != nullptr ? slip()->Canvas()->findChild<PaintToolTextEdit*>() : nullptr;
    };
    const auto handwriting = [slip] { return slip()->Canvas()->ReadMemo(0)->layers.last().Pixmap(); };
    // A text box dragged out on the canvas, typed into.
    const auto typeBox = [slip, editor](StepPlayer& play, const QPoint& at, const QString& text) {
        // Drags from the given point to 120 pixels right and 30 down, with a stop halfway so that
        // the canvas gets motion between press and release. From 100,120 the drag ends at 220,150.
        play.Do("drag a text box", [slip, at] {
            QWidget* canvas = slip()->Canvas();
            xinput::Press(canvas->mapToGlobal(at));
            xinput::MoveTo(canvas->mapToGlobal(at + QPoint(60, 15)));
            xinput::MoveTo(canvas->mapToGlobal(at + QPoint(120, 30)));
            xinput::Release();
        });
        play.Wait("the text box", [editor] { return editor() != nullptr && editor()->isVisible(); });
        play.Do("type " + text, [text] { TypeText(text); });
        play.Wait(text + " in the box", [editor, text] { return editor()->TextEdit()->toPlainText() == text; });
    };
    s.open = [this](StepPlayer& play) {
        ChooseMenuEntry(play, window.get(), MenuTypePrint, ShortcutMenuCompositeSlip);
        WaitForDialog<CompositeSlipDialog>(play, QStringLiteral("the combined-cut slip"));
    };
    s.firstEdit = [this, slip, editor, handwriting, typeBox](StepPlayer& play) {
        play.Do("choose the text tool",
                [slip] { xinput::Click(CentreOf(slip()->ToolBox()->ToolGroup()->button(PaintCore::PenTypeText))); });
        play.Wait("the text tool",
                  [slip] { return slip()->ToolBox()->ToolGroup()->checkedId() == PaintCore::PenTypeText; });
        typeBox(play, QPoint(100, 120), QStringLiteral("kept1"));
        play.Do("Return", [] { xinput::TapKey(XK_Return); });
        // Waits for both signs: the box gone and pixels in the layer. A snapshot taken before the
        // text was drawn would make every later comparison say "changed".
        play.Wait("kept1 written",
                  [editor, handwriting] { return editor() == nullptr && InkCount(handwriting()) > 0; });
        play.Do("remember the handwriting", [this, handwriting] { slipAfterFirst = handwriting(); });
    };
    // Starts at y 400, far below the first drag, which covers y 120 to 150, so the second box
    // cannot touch the text already written.
    s.secondEdit = [typeBox](StepPlayer& play) { typeBox(play, QPoint(100, 400), QStringLiteral("x")); };
    s.secondCancelled = [editor] { return editor() == nullptr; };
    s.shown = [this, handwriting, editor] {
        // The images must be equal pixel for pixel, so a single trace of the abandoned "x" is
        // enough to turn the answer into "changed".
        const QImage now = handwriting();
        return QStringList{now == slipAfterFirst ? QStringLiteral("kept1") : QStringLiteral("changed"),
                           editor() != nullptr ? QStringLiteral("box open") : QString()};
    };
    s.stored = [this] {
        const vask::PLumoMemoInfo* memo = CurrentDocument()->CompositeSlipMemo();
        // A missing memo, one without layers and one without ink all read as "blank", so a slip
        // that was opened and cancelled compares equal to one that never existed. The test comes
        // before the comparison with slipAfterFirst because the first call happens when this row
        // has taken no snapshot yet.
        if (memo == nullptr || memo->layers.isEmpty() || InkCount(memo->layers.last().Pixmap()) == 0)
            return QStringList{QStringLiteral("blank")};
        return QStringList{memo->layers.last().Pixmap() == slipAfterFirst ? QStringLiteral("kept1")
                                                                          : QStringLiteral("changed")};
    };
    s.shownAfterEscape = QStringList{"kept1", ""};
    s.storedAfterOk = QStringList{"kept1"};
    // Makes both tests expect the dialog to stay open after Escape and then close it with its
    // Cancel button.
    s.escapeCancels = false;
    return s;
}

// Here an edit is a button dragged across the board, and letting go of the mouse commits it. The
// second drag is left with the mouse button held, so Escape arrives in the middle of it.
Scenario TestDialogCellEscapeOnX::TenKeyEditor() {
    Scenario s;
    const auto editor = [this] { return qobject_cast<TenKeyEditDialog*>(dialog.data()); };
    const auto cellCentre = [editor](const QPoint& cell) {
        TenKeyLayoutBoard* board = editor()->Board();
        return board->mapToGlobal(board->CellRect(cell).center());
    };
    // Read while the scenario is built, before the dialog opens, so these are the stored positions
    // with x as the column and y as the row. The expected values further down are made from this
    // copy.
    const QVector<QPoint> before = TenKeyButtonPositions();
    // Two free cells of the board: the board shows a free column past the buttons.
    int found = 0;
    const QSize extent = TenKeyBoardExtent(before);
    // Goes row by row and stops at the second free cell. With three full columns and a free
    // fourth, row 0 gives 3,0 and row 1 gives 3,1. The board must have at least two free cells for
    // both entries to be set.
    for (int row = 0; row < extent.height() && found < 2; ++row) {
        for (int column = 0; column < extent.width() && found < 2; ++column) {
            if (!before.contains(QPoint(column, row)))
                emptyCells[found++] = QPoint(column, row);
        }
    }
    // Leaves the mouse button down on purpose: firstEdit adds the release itself, while secondEdit
    // ends with the drag still going on.
    const auto drag = [editor, cellCentre](StepPlayer& play, int button, const QPoint& cell) {
        play.Do(QStringLiteral("press on button %1").arg(button),
                [editor, button] { xinput::Press(CentreOf(editor()->Board()->Button(button))); });
        // Input from the X server arrives asynchronously, so the drag goes on only when Qt itself
        // reports the left button as held.
        play.Wait("the button held", [] { return QGuiApplication::mouseButtons() == Qt::LeftButton; });
        play.Do("drag it over a free cell", [editor, button, cellCentre, cell] {
            xinput::MoveTo(CentreOf(editor()->Board()->Button(button)) + QPoint(8, 8));
            xinput::MoveTo(cellCentre(cell));
        });
        // Asks only that the button covers the centre of the cell. While it is held it hangs from
        // the pointer and need not line up with the cell's edges.
        play.Wait("the button follows", [editor, button, cell] {
            TenKeyLayoutBoard* board = editor()->Board();
            return board->Button(button)->geometry().contains(board->CellRect(cell).center());
        });
    };
    s.open = [this](StepPlayer& play) {
        ChooseMenuEntry(play, window.get(), MenuTypeTools, ShortcutMenuEditTenKey);
        WaitForDialog<TenKeyEditDialog>(play, QStringLiteral("the ten-key editor"));
    };
    s.firstEdit = [this, editor, drag](StepPlayer& play) {
        drag(play, 0, emptyCells[0]);
        play.Do("let go", [] { xinput::Release(); });
        play.Wait("button 0 moved", [this, editor] { return editor()->Positions().at(0) == emptyCells[0]; });
    };
    s.secondEdit = [this, drag](StepPlayer& play) { drag(play, 1, emptyCells[1]); };
    // Compares the widget's pixel position with the corner of its old cell, so the button must be
    // back in place while the mouse is still held down.
    s.secondCancelled = [editor, before] {
        TenKeyLayoutBoard* board = editor()->Board();
        return board->Button(1)->pos() == board->CellRect(before.at(1)).topLeft();
    };
    // The mouse button is still down after Escape. Letting go before the dialog is looked at shows
    // whether the release drops the button after all, and the later click on OK or Cancel needs
    // the mouse free.
    s.afterEscape = [](StepPlayer& play) {
        play.Do("let go", [] { xinput::Release(); });
        play.Wait("the button up", [] { return QGuiApplication::mouseButtons() == Qt::NoButton; });
    };
    // Button 1 is listed twice, once as the dialog has it and once as the board has it, so a
    // cancelled drag that put back only one of them is noticed.
    s.shown = [editor] {
        return QStringList{PointText(editor()->Positions().at(0)), PointText(editor()->Positions().at(1)),
                           PointText(editor()->Board()->Positions().at(1))};
    };
    s.stored = [] {
        const QVector<QPoint> positions = TenKeyButtonPositions();
        return QStringList{PointText(positions.at(0)), PointText(positions.at(1))};
    };
    // Uses emptyCells, so it must stay below the search that fills them.
    s.shownAfterEscape = QStringList{PointText(emptyCells[0]), PointText(before.at(1)), PointText(before.at(1))};
    s.storedAfterOk = QStringList{PointText(emptyCells[0]), PointText(before.at(1))};
    return s;
}

// An edit takes two stages here: the pressed keys are caught in a line edit, and Bind then writes
// them into the table. The first edit goes through both; the second stops after the capture, so
// the caught keys are the open edit that Escape has to clear.
Scenario TestDialogCellEscapeOnX::ShortcutEditor() {
    Scenario s;
    const auto table = [this] { return dialog->findChild<QTableWidget*>(); };
    const auto keyEdit = [this] { return dialog->findChildren<QLineEdit*>().value(0); };
    // Finds a command's row by the text in column 0, with the mnemonic marker removed from the
    // catalogue text before comparing. Gives -1 when no row has that text.
    const auto rowOf = [table](const QString& id) {
        const QString text = vask::TextWithoutMnemonic(vask::Tr(vask::PPrefInfo::Instance().ShortcutEntry(id).textKey));
        for (int row = 0; row < table()->rowCount(); ++row) {
            if (CellText(table(), row, 0) == text)
                return row;
        }
        return -1;
    };
    const auto chooseRow = [table, rowOf](StepPlayer& play, const QString& id) {
        play.Do("click the row of " + id, [table, rowOf, id] {
            QTableWidget* view = table();
            // A row scrolled out of sight has its rectangle outside the viewport, and a click
            // there would miss the table. The rectangle is in viewport coordinates, so the
            // viewport does the mapping, not the table with its headers.
            view->scrollToItem(view->item(rowOf(id), 0));
            xinput::Click(view->viewport()->mapToGlobal(view->visualItemRect(view->item(rowOf(id), 0)).center()));
        });
        play.Wait("the row current", [table, rowOf, id] { return table()->currentRow() == rowOf(id); });
    };
    // The modifier and the key are joined in one integer, the form in which the preferences keep a
    // shortcut: 67108864 for Ctrl plus 55 for the 7 key gives 67108919.
    const int first = Qt::ControlModifier | Qt::Key_7;
    s.open = [this](StepPlayer& play) {
        ChooseMenuEntry(play, window.get(), MenuTypeTools, ShortcutMenuEditShortcutKey);
        WaitForDialog<vask::PShortcutKeyEditDialog>(play, QStringLiteral("the shortcut editor"));
    };
    s.firstEdit = [this, chooseRow, table, rowOf, keyEdit](StepPlayer& play) {
        chooseRow(play, ShortcutMenuEditTenKey);
        play.Do("Ctrl+7", [] { xinput::TapKey(XK_7, XK_Control_L); });
        play.Wait("Ctrl+7 captured", [keyEdit] { return keyEdit()->text() == QLatin1String("Ctrl+7"); });
        play.Do("click Bind", [this] { xinput::Click(CentreOf(ButtonWithText(dialog, {vask::Tr("Bind")}))); });
        play.Wait("Ctrl+7 bound", [table, rowOf] {
            return CellText(table(), rowOf(ShortcutMenuEditTenKey), 1) == QLatin1String("Ctrl+7");
        });
    };
    s.secondEdit = [chooseRow, keyEdit](StepPlayer& play) {
        chooseRow(play, ShortcutMenuEditInputHistory);
        play.Do("Ctrl+8", [] { xinput::TapKey(XK_8, XK_Control_L); });
        play.Wait("Ctrl+8 captured", [keyEdit] { return keyEdit()->text() == QLatin1String("Ctrl+8"); });
    };
    s.secondCancelled = [keyEdit] { return keyEdit()->text().isEmpty(); };
    s.shown = [table, rowOf] {
        return QStringList{CellText(table(), rowOf(ShortcutMenuEditTenKey), 1),
                           CellText(table(), rowOf(ShortcutMenuEditInputHistory), 1)};
    };
    s.stored = [] {
        const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
        return QStringList{QString::number(prefs.ShortcutEntry(ShortcutMenuEditTenKey).keyCode),
                           QString::number(prefs.ShortcutEntry(ShortcutMenuEditInputHistory).keyCode)};
    };
    s.shownAfterEscape = QStringList{"Ctrl+7", ""};
    // The second command has no key: it shows as an empty cell in the table and as the code 0 in
    // the preferences.
    s.storedAfterOk = QStringList{QString::number(first), "0"};
    return s;
}

// Covers all but the opening and seeding, which the caller adds. The table comes as a function
// because the dialog does not exist yet. The list in before must hold at least two texts, the
// seeded contents of the edited column in rows 0 and 1.
Scenario TestDialogCellEscapeOnX::ItemTable(std::function<QTableWidget*()> table, int column, QStringList before,
                                            std::function<QStringList()> stored) {
    Scenario s;
    const auto centre = [table, column](int row) {
        QTableWidget* view = table();
        return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, column)).center());
    };
    // indexWidget returns the editor a view has open on an index and null when there is none, so a
    // null result here means that editing of that row has ended.
    const auto editor = [table, column](int row) {
        return qobject_cast<QLineEdit*>(table()->indexWidget(table()->model()->index(row, column)));
    };
    s.firstEdit = [table, column, centre, editor](StepPlayer& play) {
        play.Do("double-click the first row", [centre] { DoubleClick(centre(0)); });
        play.Wait("its editor has the keys",
                  [editor] { return editor(0) != nullptr && QApplication::focusWidget() == editor(0); });
        play.Do("type kept1", [] { TypeText(QStringLiteral("kept1")); });
        play.Wait("kept1 shown", [editor] { return editor(0)->text() == QLatin1String("kept1"); });
        play.Do("Return", [] { xinput::TapKey(XK_Return); });
        play.Wait("kept1 in the row", [table, column, editor] {
            return editor(0) == nullptr && CellText(table(), 0, column) == QLatin1String("kept1");
        });
    };
    s.secondEdit = [centre, editor](StepPlayer& play) {
        play.Do("double-click the second row", [centre] { DoubleClick(centre(1)); });
        play.Wait("its editor has the keys",
                  [editor] { return editor(1) != nullptr && QApplication::focusWidget() == editor(1); });
        play.Do("type x", [] { TypeText(QStringLiteral("x")); });
        play.Wait("x shown", [editor] { return editor(1)->text() == QLatin1String("x"); });
    };
    // The editor must be closed and the typed "x" must not have reached the cell; either condition
    // alone would let a half-cancelled edit pass.
    s.secondCancelled = [table, column, editor, before] {
        return editor(1) == nullptr && CellText(table(), 1, column) == before.at(1);
    };
    s.shown = [table, column] { return QStringList{CellText(table(), 0, column), CellText(table(), 1, column)}; };
    s.stored = std::move(stored);
    s.shownAfterEscape = QStringList{"kept1", before.at(1)};
    // The same texts serve for both, since these editors store the cell texts as they are shown.
    s.storedAfterOk = s.shownAfterEscape;
    return s;
}

Scenario TestDialogCellEscapeOnX::ScenarioFor(Target target) {
    switch (target) {
    case Target::WorkSlipNames:
        return WorkSlip(false);
    case Target::WorkSlipSheets:
        return WorkSlip(true);
    case Target::CombinedCutSlip:
        return CombinedCutSlip();
    case Target::TenKeyEditor:
        return TenKeyEditor();
    case Target::ShortcutEditor:
        return ShortcutEditor();
    case Target::InputHistoryEditor: {
        // Fetched once and captured by value, so that seeding and reading back use the same
        // history list.
        const QString type = vask::PPrefInfo::Instance().InputHistoryTypes().value(0);
        Scenario s =
            ItemTable([this] { return dialog->findChild<vask::PInputHistoryTableWidget*>(); }, 0, {"one", "two"},
                      [type] { return vask::PPrefInfo::Instance().InputHistory(type).mid(0, 2); });
        s.prepare = [type] { vask::PPrefInfo::Instance().SetInputHistory(type, {"one", "two"}); };
        s.open = [this](StepPlayer& play) {
            ChooseMenuEntry(play, window.get(), MenuTypeTools, ShortcutMenuEditInputHistory);
            WaitForDialog<vask::PInputHistoryEditDialog>(play, QStringLiteral("the input-history editor"));
        };
        return s;
    }
    case Target::FreeKeyTexts: {
        // Edits column 1, the text beside each key, so only the second half of each stored pair is
        // compared. A missing pair reads as an empty string.
        Scenario s =
            ItemTable([this] { return qobject_cast<FreeKeyTextsEditDialog*>(dialog.data())->Table(); }, 1, {"v1", "v2"},
                      [] {
                          const vask::LumoDocument::FreeTexts texts = CurrentDocument()->FreeKeyTexts();
                          return QStringList{texts.value(0).second, texts.value(1).second};
                      });
        s.prepare = [] { CurrentDocument()->SetFreeKeyTexts({{"k1", "v1"}, {"k2", "v2"}}); };
        s.open = [this](StepPlayer& play) {
            ChooseMenuEntry(play, window.get(), MenuTypeTools, ShortcutMenuEditFreeKeyTexts);
            WaitForDialog<FreeKeyTextsEditDialog>(play, QStringLiteral("the free key texts"));
        };
        return s;
    }
    case Target::BookLists: {
        // Only the first two texts are compared, so longer lists do no harm, while a list that
        // came back shorter would give fewer entries and fail.
        Scenario s = ItemTable([this] { return dialog->findChild<BookInfoTableWidget*>(); }, 0, {"b1", "b2"},
                               [] { return CurrentDocument()->BookTexts(vask::ActionFieldId, 0).mid(0, 2); });
        s.prepare = [] {
            CurrentDocument()->SetBookTexts(vask::ActionFieldId, 0, {"b1", "b2"});
            DocumentHolder::CommitEdit();
        };
        s.open = [this](StepPlayer& play) {
            // This dialog is opened from a button in the main window and not from a menu; the
            // button is found by its exact text inside the strip, so other buttons of the window
            // cannot match.
            play.Do("click the book strip's edit button", [this] {
                auto* strip = window->findChild<BookInfoWidget*>();
                xinput::Click(CentreOf(ButtonWithText(strip, {QStringLiteral("E")})));
            });
            WaitForDialog<BookInfoEditDialog>(play, QStringLiteral("the book lists"));
        };
        return s;
    }
    }
    return Scenario();
}

namespace {

// Gives one row per target, or two when each is combined with both endings: the 8 targets make 8
// or 16 rows. A new Target needs an entry here as well as a case in ScenarioFor.
void AddTargetRows(bool withEndings) {
    struct Row {
        const char* name;
        Target target;
    };
    // clang-format off
    const Row rows[] = {
        {"work slip, names",       Target::WorkSlipNames},
        {"work slip, sheets box",  Target::WorkSlipSheets},
        {"combined-cut slip",      Target::CombinedCutSlip},
        {"ten-key editor",         Target::TenKeyEditor},
        {"shortcut editor",        Target::ShortcutEditor},
        {"input-history editor",   Target::InputHistoryEditor},
        {"free key texts",         Target::FreeKeyTexts},
        {"book lists",             Target::BookLists},
    };
    // clang-format on
    for (const Row& row : rows) {
        if (!withEndings) {
            QTest::newRow(row.name) << row.target;
            continue;
        }
        QTest::newRow(qPrintable(QString::fromLatin1(row.name) + ", Escape again"))
            << row.target << Ending::EscapeAgain;
        QTest::newRow(qPrintable(QString::fromLatin1(row.name) + ", OK")) << row.target << Ending::Ok;
    }
}

} // namespace

// The columns must be declared in the order in which AddTargetRows streams the values, target
// before ending.
void TestDialogCellEscapeOnX::escapeCancelsTheOpenCellOnly_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<Ending>("ending");
    AddTargetRows(true);
}

void TestDialogCellEscapeOnX::escapeCancelsTheOpenCellOnly() {
    QFETCH(Target, target);
    QFETCH(Ending, ending);
    Scenario s = ScenarioFor(target);
    if (s.prepare)
        s.prepare();
    // Taken after prepare and before the dialog opens; cancelling must bring the program back to
    // exactly this.
    const QStringList storedBefore = s.stored();
    // Declared before the player, as are the results below, because the steps capture them by
    // reference and the player is destroyed first.
    EscapeCounter escapes;
    bool openAfterEscape = false;
    QStringList shownAfterEscape;
    bool openAfterSecondEscape = false;

    StepPlayer play;
    s.open(play);
    s.firstEdit(play);
    s.secondEdit(play);
    play.Do("Escape", [] { xinput::TapKey(XK_Escape); });
    // DialogOpen is asked first so that secondCancelled never reaches into a closed dialog. If the
    // first Escape does close the dialog, the wait still ends, and the check after the run reports
    // that instead of a timeout.
    play.Wait("the Escape taken", [&] { return escapes.Count() == 1 && (!DialogOpen() || s.secondCancelled()); });
    if (s.afterEscape)
        s.afterEscape(play);
    // Only records what it sees. QVERIFY and QCOMPARE return from the function they stand in, so
    // inside a step they would leave the lambda and not the test.
    play.Do("look at the dialog", [&] {
        openAfterEscape = DialogOpen();
        if (openAfterEscape)
            shownAfterEscape = s.shown();
    });
    if (ending == Ending::EscapeAgain) {
        play.Do("Escape again", [] { xinput::TapKey(XK_Escape); });
        play.Wait("the second Escape taken", [&] { return escapes.Count() == 2; });
        play.Do("look again", [&] { openAfterSecondEscape = DialogOpen(); });
        if (!s.escapeCancels)
            play.Do("click Cancel", [this] {
                if (DialogOpen())
                    xinput::Click(CentreOf(ButtonWithText(dialog, {"Cancel"})));
            });
    } else {
        // Skips the click when the dialog is already gone, so the run still reaches its end and
        // the comparisons below can name the reason.
        play.Do("click OK", [this] {
            if (DialogOpen())
                xinput::Click(CentreOf(ButtonWithText(dialog, {"OK", "Ok"})));
        });
    }
    play.Wait("the dialog closed", [this] { return !DialogOpen(); });
    play.Start();
    // Keeps the event loop turning while the steps run, with two minutes for the whole sequence. A
    // step that failed is reported by the next line with the player's own message.
    QTRY_VERIFY_WITH_TIMEOUT(play.Over(), 120000);
    QVERIFY2(play.Failure().isEmpty(), qPrintable(play.Failure()));

    // Comes before the comparison of cells, since shownAfterEscape stays empty when the dialog was
    // closed and would give a less telling failure.
    QVERIFY2(openAfterEscape, "the first Escape closed the dialog and threw the committed cell away");
    QCOMPARE(shownAfterEscape, s.shownAfterEscape);
    if (ending == Ending::EscapeAgain) {
        QCOMPARE(openAfterSecondEscape, !s.escapeCancels);
        // Cancelling the dialog drops the first, committed edit too: a commit reaches only the
        // dialog, and OK is what passes it on.
        QCOMPARE(s.stored(), storedBefore);
    } else {
        QCOMPARE(s.stored(), s.storedAfterOk);
    }
    QVERIFY(window->isEnabled());
}

void TestDialogCellEscapeOnX::escapeWithNoCellOpenCancelsTheDialog_data() {
    QTest::addColumn<Target>("target");
    AddTargetRows(false);
}

// Opened and left as it came up: Escape is the dialog's again.
void TestDialogCellEscapeOnX::escapeWithNoCellOpenCancelsTheDialog() {
    QFETCH(Target, target);
    Scenario s = ScenarioFor(target);
    if (s.prepare)
        s.prepare();
    const QStringList storedBefore = s.stored();
    EscapeCounter escapes;
    // Starts with the value that fails for the dialogs Escape cancels, so only a real look at a
    // closed dialog can make those rows pass.
    bool openAfterEscape = true;

    StepPlayer play;
    s.open(play);
    play.Do("Escape", [] { xinput::TapKey(XK_Escape); });
    // With no edit open there is nothing to be put back, so receiving the key is the only thing to
    // wait for.
    play.Wait("the Escape taken", [&] { return escapes.Count() == 1; });
    play.Do("look at the dialog", [&] { openAfterEscape = DialogOpen(); });
    if (!s.escapeCancels)
        play.Do("click Cancel", [this] {
            if (DialogOpen())
                xinput::Click(CentreOf(ButtonWithText(dialog, {"Cancel"})));
        });
    play.Wait("the dialog closed", [this] { return !DialogOpen(); });
    play.Start();
    QTRY_VERIFY_WITH_TIMEOUT(play.Over(), 60000);
    QVERIFY2(play.Failure().isEmpty(), qPrintable(play.Failure()));

    QCOMPARE(openAfterEscape, !s.escapeCancels);
    // Nothing was edited, so closing by Escape or by Cancel must leave the stored values as they
    // were.
    QCOMPARE(s.stored(), storedBefore);
}

LUMO_TEST_MAIN(TestDialogCellEscapeOnX)
#include "tst_dialog_cell_escape_on_x.moc"
