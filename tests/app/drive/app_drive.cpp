// A test-only driver compiled into the sanitizer build of the program (never into a build without
// tests and sanitizers) and started only when LUMO_APP_DRIVE names a folder for its output. Once
// the main window shows, it goes through a user's session with input sent through the window
// system's entry points (keys and mouse on the windows' QWindows): it types into the grid, draws a
// header memo stroke, types at typing speed into every history box a user reaches, right-presses
// every widget that has a menu or a long press (one press, one pop-up at most), ends text on the
// four memo surfaces with Return, prints the current time table to a PDF file in the folder, and
// saves the project. It prints "app-drive: done" on standard output and leaves closing the window
// to the test; on a failure it prints "app-drive: FAILED <what>" and ends the program with exit
// code 3.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/memo_tool_sub_window_handle.h"
#include "app/search_sub_window_handle.h"
#include "app/time_table_tab.h"
#include "app/white_board_sub_window_handle.h"
#include "core/commands/pcommander.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "formats/document_holder.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "header/header_color_button.h"
#include "header/header_memo.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "header/time_table_name_dialog.h"
#include "header/timetable_list_view.h"
#include "header/timetable_list_view_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_core.h"
#include "paint/paint_tool_box.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "paint/white_board.h"
#include "paint/white_board_memo.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/book_info_text_edit_dialog.h"
#include "timetable/book_info_widget.h"
#include "timetable/search_dialog.h"
#include "timetable/sound_dialog.h"
#include "timetable/time_table_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGestureEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>

namespace {

constexpr char DriveVariable[] = "LUMO_APP_DRIVE";
// Start-up, load and printing under the sanitizers on a loaded machine take long.
constexpr int StepTimeoutMs = 240000;
constexpr int PollMs = 100;
constexpr int ActionTimeoutMs = 30000;
// The cell the driver types into, counted from the table's first row.
constexpr int TypedFrame = 40;
const QString TypedValue = QStringLiteral("37");
// Keys a user types one by one, and keys typed at speed (the gap that once crashed a history box).
constexpr int PauseMs = 300;
constexpr int TypingMs = 12;
// What each history box is given: two words typed key by key, which put them in its history, then
// the first again at speed. Its first key lists both, its second only one: the list changes under
// the keys as they come.
struct Typing {
    QString word;
    bool fast;
};
const Typing Rounds[] = {{QStringLiteral("12"), false}, {QStringLiteral("13"), false}, {QStringLiteral("12"), true}};
// The SOUND frames the dialogue dialog writes to, one per round.
constexpr int SoundFrames[] = {100, 140, 180};
// A value typed into the grid beside TypedValue, so that the search history holds two words that
// share the first key.
constexpr int OtherTypedFrame = 60;
const QString OtherTypedValue = QStringLiteral("13");
// A held press becomes a tap-and-hold after vask::TapAndHoldMilliseconds; where no widget takes the
// gesture, nothing can come of the press after this.
constexpr int HoldPatienceMs = 4 * vask::TapAndHoldMilliseconds;
// The CELL frame (first track) of the time-table memo, one without a memo, and the text box drawn
// on every memo canvas.
constexpr int MemoFrame = 80;
const QRect MemoTextBox(QPoint(12, 10), QPoint(140, 60));

class AppDrive : public QObject {
public:
    explicit AppDrive(const QString& outputDir)
        : QObject(qApp)
        , outputDir(outputDir) {
        clock.start();
        Next(&AppDrive::WaitForWindow);
    }

private:
    using Step = void (AppDrive::*)();
    using Then = std::function<void()>;
    // One action of a script: it calls its continuation once it is over.
    using Action = std::function<void(Then)>;

    // Runs the step on a later turn of the event loop, so every step starts from a settled window.
    void Next(Step step) {
        Next(Then([this, step] { (this->*step)(); }));
    }

    void Next(Then then) {
        QTimer::singleShot(PollMs, this, [this, then] {
            if (!failed)
                then();
        });
    }

    // Runs the actions one after another, each from a later turn of the event loop, then the step.
    void Run(QList<Action> actions, Step step) {
        if (failed)
            return;
        if (actions.isEmpty()) {
            Next(step);
            return;
        }
        const Action first = actions.takeFirst();
        first([this, actions, step] { Next(Then([this, actions, step] { Run(actions, step); })); });
    }

    // Calls the check every PollMs until it is true, then runs the step.
    void WaitFor(const char* what, std::function<bool()> check, Step step) {
        WaitFor(what, std::move(check), Then([this, step] { (this->*step)(); }));
    }

    // Each wait has its own start, so a menu answered inside a step can be waited for alongside it.
    void WaitFor(const char* what, std::function<bool()> check, Then step, qint64 since = -1,
                 int timeoutMs = StepTimeoutMs, std::function<QString()> state = {}) {
        if (failed)
            return;
        if (since < 0)
            since = clock.elapsed();
        if (check()) {
            Next(step);
            return;
        }
        if (clock.elapsed() - since > timeoutMs) {
            QWidget* modal = QApplication::activeModalWidget();
            Fail(QStringLiteral("timed out waiting for ") + QLatin1String(what) + QStringLiteral(" (open: ") +
                 (modal ? QLatin1String(modal->metaObject()->className()) : QStringLiteral("no dialog")) +
                 (state ? QStringLiteral("; ") + state() : QString()) + QLatin1Char(')'));
            return;
        }
        QTimer::singleShot(PollMs, this, [this, what, check, step, since, timeoutMs, state] {
            WaitFor(what, check, step, since, timeoutMs, state);
        });
    }

    void Say(const QString& text) {
        std::fprintf(stdout, "app-drive: %s\n", qPrintable(text));
        std::fflush(stdout);
    }

    void Fail(const QString& what) {
        failed = true;
        Say(QStringLiteral("FAILED ") + what);
        QCoreApplication::exit(3);
    }

    // --- Actions of a script ------------------------------------------------------------------

    Action Do(std::function<void()> work) {
        return [work](const Then& then) {
            work();
            then();
        };
    }

    // Work that may open a window with its own event loop: the script goes on inside that loop.
    Action Open(std::function<void()> opener) {
        return [opener](const Then& then) {
            then();
            opener();
        };
    }

    Action Note(const QString& text) {
        return Do([this, text] { Say(text); });
    }

    // What a user sees within moments: a window opening or closing, a typed value landing.
    Action WaitUntil(const char* what, std::function<bool()> check, std::function<QString()> state = {}) {
        return [this, what, check, state](const Then& then) { WaitFor(what, check, then, -1, ActionTimeoutMs, state); };
    }

    // Waits for the time a user takes between two keys, with the event loop running.
    Action Pause(int ms) {
        return [this, ms](const Then& then) { QTimer::singleShot(ms, this, then); };
    }

    Action Check(const QString& what, std::function<bool()> check) {
        return [this, what, check](const Then& then) {
            if (check())
                then();
            else
                Fail(what);
        };
    }

    // Hands a typed character to the window as the window system does: delivered at once, without
    // the turn of the event loop QTest's key clicks add after each key, so a key may come before
    // the work the last one posted has run, as it does from a user typing into a busy program.
    static void SendKey(QWindow* window, QChar character) {
        const int key = character.toUpper().unicode();
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, character);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, character);
    }

    // Sends the keys to the window's entry point `gapMs` apart, with the event loop running between
    // them. Every key's time is set before the first goes, as a typist's keys are: a key whose time
    // has come while the program was busy with the last one arrives before the work that one posted.
    Action Keys(std::function<QWindow*()> window, const QString& keys, int gapMs) {
        return [this, window, keys, gapMs](const Then& then) {
            for (int i = 0; i < keys.size(); ++i) {
                const bool last = i + 1 == keys.size();
                QTimer::singleShot(i * gapMs, this, [this, window, key = keys.at(i), last, then] {
                    if (failed)
                        return;
                    QWindow* target = window();
                    if (target == nullptr) {
                        Fail(QStringLiteral("no window to type into"));
                        return;
                    }
                    SendKey(target, key);
                    if (last)
                        then();
                });
            }
        };
    }

    Action Key(std::function<QWindow*()> window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return Open([window, key, modifiers] { QTest::keyClick(window(), key, modifiers); });
    }

    // A click through the window the widget lies in.
    void ClickOn(QWidget* widget) {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
    }

    // One Return ends what is open, with the completion list of a history box open or not.
    Action ReturnEnds(std::function<QWindow*()> window, std::function<bool()> open) {
        return [this, window, open](const Then& then) {
            WaitFor(
                "one Return to end the editing", [open] { return !open(); }, then, -1, ActionTimeoutMs);
            QTest::keyClick(window(), Qt::Key_Return);
        };
    }

    std::function<QWindow*()> MainWindowHandle() {
        return [this] { return Window(); };
    }

    // The window of the widget the function finds now (null while there is none).
    static std::function<QWindow*()> WindowOf(std::function<QWidget*()> widget) {
        return [widget]() -> QWindow* {
            QWidget* found = widget();
            return found != nullptr ? found->window()->windowHandle() : nullptr;
        };
    }

    template <typename Dialog>
    static Dialog* ShownDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog != nullptr && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // The history box the dialog's keys go to, once it has the focus.
    template <typename Dialog>
    static bool HistoryBoxFocused() {
        Dialog* dialog = ShownDialog<Dialog>();
        if (dialog == nullptr || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return false;
        auto* box = dialog->template findChild<vask::PFilteringComboBox*>();
        return box != nullptr && dialog->focusWidget() != nullptr &&
               (dialog->focusWidget() == box || box->isAncestorOf(dialog->focusWidget()));
    }

    // Types the word into the history box of the dialog the opener opens: with a pause between the
    // keys, or at typing speed; Return ends the dialog.
    template <typename Dialog>
    QList<Action> TypeIntoDialog(const QString& what, std::function<void()> opener, const QString& word, bool fast) {
        const auto dialog = WindowOf([] { return ShownDialog<Dialog>(); });
        QList<Action> actions{
            Note(what + (fast ? QStringLiteral(": typing ") : QStringLiteral(": typing slowly ")) + word),
            Open(std::move(opener)),
            WaitUntil(
                "the dialog's history box", [] { return HistoryBoxFocused<Dialog>(); },
                [] {
                    Dialog* shown = ShownDialog<Dialog>();
                    if (shown == nullptr)
                        return QStringLiteral("the dialog is not shown; pop-up: ") +
                               (QApplication::activePopupWidget()
                                    ? QLatin1String(QApplication::activePopupWidget()->metaObject()->className())
                                    : QStringLiteral("none"));
                    QWidget* focus = shown->focusWidget();
                    return QStringLiteral("the focus is on ") +
                           (focus ? QLatin1String(focus->metaObject()->className()) : QStringLiteral("nothing"));
                }),
            Key(dialog, Qt::Key_A, Qt::ControlModifier),
        };
        actions += TypeWord(dialog, word, fast);
        actions << ReturnEnds(dialog, [] { return ShownDialog<Dialog>() != nullptr; });
        return actions;
    }

    QList<Action> TypeWord(const std::function<QWindow*()>& window, const QString& word, bool fast) {
        if (fast)
            return {Keys(window, word, TypingMs)};
        QList<Action> actions;
        for (const QChar key : word)
            actions << Keys(window, key, 0) << Pause(PauseMs);
        return actions;
    }

    QWindow* Window() const { return mainWindow ? mainWindow->windowHandle() : nullptr; }

    QPoint InWindow(QWidget* widget, const QPoint& point) const { return widget->mapTo(mainWindow, point); }

    // The command's action when it can run now; otherwise the drive fails.
    QAction* Command(const QString& id) {
        QAction* action = vask::PCommander::Instance().Action(application::CommandLevelMain, id);
        if (action == nullptr || !action->isEnabled()) {
            Fail(id + QStringLiteral(" cannot run"));
            return nullptr;
        }
        return action;
    }

    void WaitForWindow() {
        WaitFor(
            "the main window",
            [this] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* window = qobject_cast<application::GavoDigitalTimeSheet*>(widget);
                    if (window && window->isVisible() && window->windowHandle() &&
                        window->windowHandle()->isExposed() && QApplication::activeModalWidget() == nullptr) {
                        mainWindow = window;
                        return true;
                    }
                }
                return false;
            },
            &AppDrive::TypeIntoGrid);
    }

    void TypeIntoGrid() {
        Say(QStringLiteral("typing into the grid"));
        mainWindow->activateWindow();
        application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
        vask::LumoDocument& document = *application::CurrentDocument();
        typedColumn = document.ColumnOf(vask::ActionFieldId, 0, 0);
        if (typedColumn < 0 || document.RowCount() <= TypedFrame) {
            Fail(QStringLiteral("the project has no ACTION track to type into"));
            return;
        }
        grid->SetCurrentCellAndScroll(typedColumn, TypedFrame);
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(grid->CellIndex(typedColumn, TypedFrame));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(grid->viewport(), cell.center()));
        for (const QChar digit : TypedValue)
            QTest::keyClick(Window(), digit.toLatin1());
        QTest::keyClick(Window(), Qt::Key_Return);
        WaitFor(
            "the typed value in the document",
            [this] {
                return application::CurrentDocument()->CellValueAtColumn(typedColumn, TypedFrame, 0, 0) == TypedValue;
            },
            &AppDrive::DrawHeaderMemo);
    }

    // A right click on the direction area opens the header's menu; "Edit header memo" makes the
    // memo's canvas.
    void DrawHeaderMemo() {
        Say(QStringLiteral("drawing a header memo stroke"));
        application::HeaderView* header = application::LumoApp::Instance().HeaderViewWidget();
        header->SetMemoVisible(true);
        const QString entry = vask::Tr(QStringLiteral("EditHeaderMemo"));
        WaitFor(
            "the header's menu",
            [entry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return false;
                for (QAction* action : menu->actions()) {
                    if (action->text() == entry) {
                        action->activate(QAction::Trigger);
                        menu->close();
                        return true;
                    }
                }
                return false;
            },
            &AppDrive::DrawStroke);
        const QModelIndex direction =
            header->model()->index(application::HeaderModel::DirectionRow, application::HeaderModel::DirectionColumn);
        const QPoint at = InWindow(header->viewport(), header->visualRect(direction).center());
        // The menu runs its own event loop inside the click; the wait above answers it.
        QTest::mouseClick(Window(), Qt::RightButton, {}, at);
    }

    void DrawStroke() {
        application::HeaderView* header = application::LumoApp::Instance().HeaderViewWidget();
        // The memo tool window starts the editing once it exists; until then the driver does.
        if (!header->IsMemoEditing())
            header->StartMemoEditing();
        auto* canvas = header->findChild<application::HeaderMemo*>();
        if (canvas == nullptr || !canvas->isVisible() || !header->IsMemoEditing()) {
            Fail(QStringLiteral("no header memo canvas to draw on"));
            return;
        }
        canvas->SetPenType(application::PaintCore::PenTypePen);
        canvas->SetPenSize(6);
        canvas->SetPenColor(QColor(200, 0, 0));
        const QPoint from = InWindow(canvas, QPoint(40, 40));
        QTest::mousePress(Window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(Window(), from + QPoint(step * 8, step * 3));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, from + QPoint(160, 60));
        // Finished on the palette as a user does, which gives the rest of the window back.
        if (application::MemoToolDialog* palette = application::LumoApp::Instance().MemoToolHandle()->Palette())
            ClickOn(palette->FinishButton());
        else
            header->FinishMemoEditing();
        WaitFor(
            "the header memo to finish", [header] { return !header->IsMemoEditing(); }, &AppDrive::CheckStroke);
    }

    void CheckStroke() {
        const vask::PLumoMemoInfo* memo = application::CurrentDocument()->HeaderMemo();
        if (memo == nullptr || memo->layers.isEmpty()) {
            Fail(QStringLiteral("the stroke left no header memo"));
            return;
        }
        Next(&AppDrive::TypeIntoHeaderFields);
    }

    // --- History boxes at typing speed --------------------------------------------------------

    // Each header history field takes 12 and 34 typed key by key, which puts them in its history;
    // then 12 at typing speed over the text it holds, while the completion list follows the keys.
    void TypeIntoHeaderFields() {
        Say(QStringLiteral("typing into the header's history fields"));
        mainWindow->activateWindow();
        application::HeaderView* header = application::LumoApp::Instance().HeaderViewWidget();
        using Model = application::HeaderModel;
        const struct {
            const char* name;
            int column;
            QString history;
            std::function<QString()> value;
        } fields[] = {
            {"episode", Model::SubtitleColumn, application::InputHistorySubTitle,
             [] { return application::CurrentDocument()->Episode(); }},
            {"scene", Model::SceneColumn, application::InputHistoryScene,
             [] { return application::CurrentDocument()->Scene(); }},
            {"cut", Model::CutColumn, application::InputHistoryCut,
             [] { return application::CurrentDocument()->Cut(); }},
            {"staff", Model::OperatorColumn, application::InputHistoryOperator,
             [] { return application::CurrentDocument()->OperatorName(); }},
        };
        QList<Action> actions;
        for (const auto& field : fields) {
            const QPoint at = InWindow(
                header->viewport(), header->visualRect(header->model()->index(Model::ValueRow, field.column)).center());
            const QString history = field.history;
            const auto editorFocused = [header, history] {
                QWidget* focus = header->window()->focusWidget();
                auto* box = header->viewport()->findChild<vask::PFilteringComboBox*>(history);
                return box != nullptr && box->isVisible() && focus != nullptr &&
                       (focus == box || box->isAncestorOf(focus));
            };
            for (const auto& [word, fast] : Rounds) {
                actions << Note(QLatin1String(field.name) +
                                (fast ? QStringLiteral(": typing ") : QStringLiteral(": typing slowly ")) + word)
                        << Do([this, at] { QTest::mouseDClick(Window(), Qt::LeftButton, {}, at); })
                        << WaitUntil("the header's history box", editorFocused)
                        << Key(MainWindowHandle(), Qt::Key_A, Qt::ControlModifier);
                actions += TypeWord(MainWindowHandle(), word, fast);
                const auto value = field.value;
                actions << ReturnEnds(MainWindowHandle(),
                                      [header, history] {
                                          auto* box = header->viewport()->findChild<vask::PFilteringComboBox*>(history);
                                          return box != nullptr && box->isVisible();
                                      })
                        << WaitUntil(
                               "the typed header value in the document",
                               [value, word = word] { return value() == word; },
                               [value] { return QStringLiteral("the document holds ") + value(); });
            }
        }
        Run(actions, &AppDrive::TypeIntoSearchWindow);
    }

    // The search window's box takes words typed slowly, which Find Next puts in its history, then
    // one at typing speed; each finds the cell the driver typed it into.
    void TypeIntoSearchWindow() {
        Say(QStringLiteral("typing into the search window"));
        application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
        const auto dialog = [] { return application::LumoApp::Instance().SearchHandle()->Dialog(); };
        const auto window = WindowOf([dialog]() -> QWidget* { return dialog(); });
        const auto findNext = [this, dialog] {
            for (QPushButton* button : dialog()->findChildren<QPushButton*>()) {
                if (button->text().startsWith(vask::Tr(QStringLiteral("FindNext")))) {
                    QWidget* top = button->window();
                    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                                      button->mapTo(top, button->rect().center()));
                    return;
                }
            }
            Fail(QStringLiteral("the search window has no Find Next button"));
        };
        const auto fromTop = [grid, this] { grid->SetCurrentCellAndScroll(typedColumn, 0); };
        const auto typeIntoGrid = [this, grid] {
            grid->SetCurrentCellAndScroll(typedColumn, OtherTypedFrame);
            QCoreApplication::processEvents();
            const QRect cell = grid->visualRect(grid->CellIndex(typedColumn, OtherTypedFrame));
            QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(grid->viewport(), cell.center()));
            for (const QChar digit : OtherTypedValue)
                QTest::keyClick(Window(), digit.toLatin1());
            QTest::keyClick(Window(), Qt::Key_Return);
        };
        QList<Action> actions{
            Do(typeIntoGrid),
            WaitUntil("the second typed value in the document",
                      [this] {
                          return application::CurrentDocument()->CellValueAtColumn(typedColumn, OtherTypedFrame, 0,
                                                                                   0) == OtherTypedValue;
                      }),
            Do(fromTop),
            Do([this] {
                if (QAction* search = Command(application::ShortcutMenuSearchWithinLayer))
                    search->trigger();
            }),
            WaitUntil("the search window's box",
                      [dialog] {
                          return dialog() != nullptr && dialog()->isVisible() && dialog()->windowHandle() &&
                                 dialog()->windowHandle()->isExposed();
                      }),
        };
        // Two words typed slowly, each found and put in the history; then the second at speed.
        const struct {
            QString word;
            int frame;
            bool fast;
        } searches[] = {
            {OtherTypedValue, OtherTypedFrame, false}, {TypedValue, TypedFrame, false}, {TypedValue, TypedFrame, true}};
        for (const auto& search : searches) {
            const int frame = search.frame;
            const QString word = search.word;
            actions << Note(QStringLiteral("search: typing ") + (search.fast ? QString() : QStringLiteral("slowly ")) +
                            word)
                    << Do(fromTop)
                    // Find Next took the focus; the box gets it back from a click, as a user gives it.
                    << Do([this, dialog] { ClickOn(dialog()->findChild<vask::PFilteringComboBox*>()->lineEdit()); })
                    << Key(window, Qt::Key_A, Qt::ControlModifier);
            actions += TypeWord(window, word, search.fast);
            actions << Check(QStringLiteral("the search window's box lost keys"),
                             [this, dialog, word] {
                                 Say(QStringLiteral("the search window's box holds ") + dialog()->CurrentText());
                                 return dialog()->CurrentText() == word;
                             })
                    << Do(findNext)
                    << WaitUntil("the typed word found",
                                 [grid, this, frame] {
                                     return grid->currentIndex().row() == frame &&
                                            grid->currentIndex().column() == typedColumn;
                                 })
                    << Check(QStringLiteral("the search word is not in the history"), [word] {
                           return vask::PPrefInfo::Instance()
                               .InputHistory(application::InputHistorySearchWord)
                               .contains(word);
                       });
        }
        actions << Do([this, dialog] {
            if (dialog()->window() == mainWindow)
                Fail(QStringLiteral("the search window lies in the main window"));
            else
                dialog()->window()->close();
        }) << WaitUntil("the search window to close", [] {
            return !application::LumoApp::Instance().SearchHandle()->IsOpen();
        });
        Run(actions, &AppDrive::TypeIntoDialogs);
    }

    // The history boxes of the dialogs a user opens while editing: the time-table name (from the
    // tab's menu), a SOUND line of dialogue (Return on frames of the grid) and a book (a double click on
    // the book strip).
    void TypeIntoDialogs() {
        Say(QStringLiteral("typing into the dialogs' history boxes"));
        mainWindow->activateWindow();
        application::LumoApp& app = application::LumoApp::Instance();
        application::TimeTableView* grid = app.TimeTableViewWidget();
        vask::LumoDocument* document = application::CurrentDocument();
        QList<Action> actions;

        application::TimeTableTab* tabs = app.TimeTableTabWidget();
        const QPoint tab = InWindow(tabs, tabs->tabRect(tabs->currentIndex()).center());
        const auto rename = [this, tab] {
            ChooseFromMenu(vask::Tr(QStringLiteral("ChangeTimetableName")));
            QCursor::setPos(mainWindow->mapToGlobal(tab));
            QTest::mouseClick(Window(), Qt::RightButton, {}, tab);
        };
        for (const auto& [word, fast] : Rounds) {
            actions +=
                TypeIntoDialog<application::TimeTableNameDialog>(QStringLiteral("time-table name"), rename, word, fast);
            actions << Check(QStringLiteral("the time table is not named ") + word,
                             [word = word] { return application::CurrentDocument()->TimeTableName() == word; });
        }

        const int sound = document->ColumnOf(vask::SoundFieldId, 0, 0);
        for (int round = 0; round < 3; ++round) {
            const QString word = Rounds[round].word;
            const bool fast = Rounds[round].fast;
            const int frame = SoundFrames[round];
            // Two frames chosen with the mouse and Shift+Down: Return opens the dialog on them.
            const auto open = [this, grid, sound, frame = frame] {
                grid->SetCurrentCellAndScroll(sound, frame);
                QCoreApplication::processEvents();
                const QRect cell = grid->visualRect(grid->CellIndex(sound, frame));
                QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(grid->viewport(), cell.center()));
                QTest::keyClick(Window(), Qt::Key_Down, Qt::ShiftModifier);
                QTest::keyClick(Window(), Qt::Key_Return);
            };
            actions += TypeIntoDialog<application::SoundDialog>(QStringLiteral("SOUND name"), open, word, fast);
            // The name of the line of dialogue is the first value of the SOUND cell's entry.
            actions << Check(QStringLiteral("the SOUND cell is not named ") + word,
                             [sound, word = word, frame = frame] {
                                 return application::CurrentDocument()->CellValueAtColumn(sound, frame, 0, 0) == word;
                             });
        }

        auto* strip = mainWindow->findChild<application::BookInfoWidget*>();
        if (strip == nullptr || !strip->isVisible()) {
            Fail(QStringLiteral("no book strip to add a book on"));
            return;
        }
        const int action = document->ColumnOf(vask::ActionFieldId, 0, 0);
        const QPoint column = grid->viewport()->mapToGlobal(grid->visualRect(grid->CellIndex(action, 0)).center());
        const QPoint book = InWindow(strip, QPoint(strip->mapFromGlobal(column).x(), strip->height() / 2));
        const auto addBook = [this, book] { QTest::mouseDClick(Window(), Qt::LeftButton, {}, book); };
        // Books that read the word, over every list.
        const auto books = [](const QString& word) {
            const vask::LumoDocument* current = application::CurrentDocument();
            int count = 0;
            for (int field = 0; field < vask::FieldCount; ++field) {
                for (int list = 0; list <= current->TrackCount(field); ++list)
                    count += current->BookTexts(field, list).count(word);
            }
            return count;
        };
        for (const auto& [word, fast] : Rounds) {
            auto before = std::make_shared<int>(0);
            actions << Do([books, before, word = word] { *before = books(word); });
            actions += TypeIntoDialog<application::BookInfoTextEditDialog>(QStringLiteral("book"), addBook, word, fast);
            actions << Check(QStringLiteral("no new book reads ") + word,
                             [books, before, word = word] { return books(word) > *before; });
        }
        Run(actions, &AppDrive::RightClickEverything);
    }

    // --- One menu per right press ---------------------------------------------------------------

    // Counts the pop-ups (menus and dialogs) that show, and sees the tap-and-hold gesture that a
    // held press turns into reach a widget.
    class PopupCounter : public QObject {
    public:
        explicit PopupCounter(QObject* parent)
            : QObject(parent) {
            QApplication::instance()->installEventFilter(this);
        }

        void Reset() {
            shown = 0;
            holdSeen = false;
        }

        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && (qobject_cast<QMenu*>(watched) || qobject_cast<QDialog*>(watched)))
                ++shown;
            else if (event->type() == QEvent::Gesture &&
                     static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture) != nullptr)
                holdSeen = true;
            return false;
        }

        int shown = 0;
        bool holdSeen = false;
    };

    // Holds the right button on the point of the widget until the press has become a tap-and-hold
    // (or, where no widget takes the gesture, for its time-out), closes what opened without
    // choosing anything, lets go, and checks how many pop-ups the press opened.
    QList<Action> RightPress(const QString& what, QWidget* widget, const QPoint& at, int popups) {
        return RightPress(
            what, [widget] { return widget; }, [at](QWidget*) { return at; }, popups);
    }

    // The widget and the point on it are found when the press comes: the widget may lie in a
    // window the script opened just before.
    QList<Action> RightPress(const QString& what, std::function<QWidget*()> widget, std::function<QPoint(QWidget*)> at,
                             int popups) {
        auto since = std::make_shared<qint64>(0);
        auto press = std::make_shared<std::pair<QPointer<QWindow>, QPoint>>();
        return {
            Note(QStringLiteral("right press on ") + what),
            [this, widget, at, since, press](const Then& then) {
                QWidget* on = widget();
                if (on == nullptr) {
                    Fail(QStringLiteral("nothing to press on"));
                    return;
                }
                QWidget* top = on->window();
                *press = {top->windowHandle(), on->mapTo(top, at(on))};
                counter->Reset();
                *since = clock.elapsed();
                // A held press becomes a tap-and-hold after vask::TapAndHoldMilliseconds.
                WaitFor(
                    "the press to become a tap-and-hold",
                    [this, since] { return counter->holdSeen || clock.elapsed() - *since > HoldPatienceMs; }, then);
                QCursor::setPos(top->mapToGlobal(press->second));
                // A menu runs its own event loop inside the press; the wait above goes on in it.
                QTest::mousePress(press->first, Qt::RightButton, {}, press->second);
            },
            WaitUntil("the pop-ups to close",
                      [] {
                          if (QWidget* popup = QApplication::activePopupWidget()) {
                              QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
                              return false;
                          }
                          if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                              dialog->reject();
                              return false;
                          }
                          return true;
                      }),
            // Also when the press's window closed under it: the button must come up again.
            Do([this, press] {
                QTest::mouseRelease(press->first ? press->first.data() : Window(), Qt::RightButton, {}, press->second);
            }),
            Check(what + QStringLiteral(": one press opened another number of pop-ups than ") + QString::number(popups),
                  [this, popups, what] {
                      Say(what + QStringLiteral(": %1 pop-up(s), %2")
                                     .arg(counter->shown)
                                     .arg(counter->holdSeen ? QStringLiteral("the press became a tap-and-hold")
                                                            : QStringLiteral("no tap-and-hold came")));
                      return counter->shown == popups;
                  }),
        };
    }

    void RightClickEverything() {
        Say(QStringLiteral("right-clicking every widget with a menu"));
        mainWindow->activateWindow();
        counter = new PopupCounter(this);
        application::LumoApp& app = application::LumoApp::Instance();
        application::TimeTableView* grid = app.TimeTableViewWidget();
        application::HeaderView* header = app.HeaderViewWidget();
        using Model = application::HeaderModel;
        const auto headerCell = [header](int row, int column) {
            return header->viewport()->mapTo(header, header->visualRect(header->model()->index(row, column)).center());
        };
        QList<Action> actions;
        grid->SetCurrentCellAndScroll(typedColumn, TypedFrame);
        QCoreApplication::processEvents();
        actions += RightPress(QStringLiteral("a grid cell"), grid->viewport(),
                              grid->visualRect(grid->CellIndex(typedColumn, TypedFrame)).center(), 1);
        QHeaderView* tracks = grid->horizontalHeader();
        actions +=
            RightPress(QStringLiteral("the track header"), tracks->viewport(),
                       QPoint(tracks->sectionViewportPosition(typedColumn) + tracks->sectionSize(typedColumn) / 2,
                              tracks->viewport()->height() / 2),
                       0);
        auto* strip = mainWindow->findChild<application::BookInfoWidget*>();
        actions +=
            RightPress(QStringLiteral("the book strip"), strip, QPoint(strip->width() - 4, strip->height() / 2), 0);
        application::TimeTableTab* tabs = app.TimeTableTabWidget();
        actions +=
            RightPress(QStringLiteral("the time-table tab bar"), tabs, tabs->tabRect(tabs->currentIndex()).center(), 1);
        actions += RightPress(QStringLiteral("the header's direction area"), header,
                              headerCell(Model::DirectionRow, Model::DirectionColumn), 1);
        actions += RightPress(QStringLiteral("a header title"), header, headerCell(0, Model::SceneColumn), 0);
        if (auto* button = header->findChild<application::HeaderColorButton*>())
            actions += RightPress(QStringLiteral("a header colour button"), button, button->rect().center(), 0);
        else
            actions << Check(QStringLiteral("the header has no colour button"), [] { return false; });

        // The direction editor's own text menu, once.
        const QPoint direction = InWindow(header, headerCell(Model::DirectionRow, Model::DirectionColumn));
        const auto directionEditor = [header]() -> QWidget* {
            QWidget* focus = header->window()->focusWidget();
            const bool text =
                qobject_cast<QTextEdit*>(focus) != nullptr || qobject_cast<QPlainTextEdit*>(focus) != nullptr;
            return text && header->isAncestorOf(focus) ? focus : nullptr;
        };
        actions << Do([this, direction] { QTest::mouseDClick(Window(), Qt::LeftButton, {}, direction); })
                << WaitUntil("the direction editor", [directionEditor] { return directionEditor() != nullptr; });
        actions += RightPress(
            QStringLiteral("the direction editor"), directionEditor,
            [](QWidget* editor) { return editor->rect().center(); }, 1);
        actions << Key(MainWindowHandle(), Qt::Key_Escape)
                << WaitUntil("the direction editor to close",
                             [directionEditor] { return directionEditor() == nullptr; });

        // The sheet list view has no menu: a right press neither opens one nor jumps.
        const auto listView = [] { return ShownDialog<application::TimetableListViewDialog>(); };
        actions << Open([this] {
            if (QAction* command = Command(application::ShortcutMenuTimetableListView))
                command->trigger();
        }) << WaitUntil("the list view", [listView] {
            auto* shown = listView();
            return shown != nullptr && shown->windowHandle() != nullptr && shown->windowHandle()->isExposed();
        });
        actions += RightPress(
            QStringLiteral("the sheet list view"),
            [listView]() -> QWidget* { return listView() ? listView()->View()->viewport() : nullptr; },
            [](QWidget* viewport) { return viewport->rect().center(); }, 0);
        actions << WaitUntil("the list view to close", [listView] { return listView() == nullptr; });
        Run(actions, &AppDrive::CommitMemoText);
    }

    // --- Memo text ended with Return ----------------------------------------------------------

    static int Ink(const vask::PLumoMemoInfo* memo) {
        int count = 0;
        if (memo == nullptr)
            return 0;
        for (const vask::PLumoMemoInfo::Layer& layer : memo->layers) {
            const QImage& image = layer.Pixmap();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += qAlpha(image.pixel(x, y)) != 0;
            }
        }
        return count;
    }

    // Chooses the text tool on the palette, drags a text box on the canvas, types into the box
    // through the canvas window's entry point and ends the text with Return; the ink must be in the
    // document's memo before the surface is finished.
    QList<Action> TypeMemoText(const QString& what, std::function<application::PaintToolBox*()> palette,
                               std::function<QWidget*()> canvas, std::function<const vask::PLumoMemoInfo*()> memo) {
        auto before = std::make_shared<int>(0);
        const auto window = WindowOf(canvas);
        return {
            Note(what + QStringLiteral(": typing a text ended with Return")),
            Do([this, palette, memo, before] {
                *before = Ink(memo());
                ClickOn(palette()->ToolGroup()->button(application::PaintCore::PenTypeText));
            }),
            WaitUntil("the text tool",
                      [palette] { return palette()->ToolGroup()->checkedId() == application::PaintCore::PenTypeText; }),
            Do([canvas] {
                QWidget* on = canvas();
                QWidget* top = on->window();
                const QPoint from = on->mapTo(top, MemoTextBox.topLeft());
                const QPoint to = on->mapTo(top, MemoTextBox.bottomRight());
                QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, from);
                for (int step = 1; step <= 8; ++step)
                    QTest::mouseMove(top->windowHandle(), from + (to - from) * step / 8);
                QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, to);
            }),
            WaitUntil("the memo's text box to take the keys",
                      [canvas] {
                          QWidget* focus = canvas()->window()->focusWidget();
                          return focus != nullptr && focus != canvas() && canvas()->isAncestorOf(focus);
                      }),
            Keys(window, QStringLiteral("Take 2"), TypingMs),
            Key(window, Qt::Key_Return),
            WaitUntil("the text's ink in the memo", [memo, before] { return Ink(memo()) > *before; }),
        };
    }

    void CommitMemoText() {
        Say(QStringLiteral("typing memo text"));
        mainWindow->activateWindow();
        application::LumoApp& app = application::LumoApp::Instance();
        application::TimeTableView* grid = app.TimeTableViewWidget();
        application::HeaderView* header = app.HeaderViewWidget();
        vask::LumoDocument* document = application::CurrentDocument();
        const auto palette = [&app]() -> application::PaintToolBox* {
            application::MemoToolDialog* dialog = app.MemoToolHandle()->Palette();
            return dialog != nullptr ? dialog->ToolBox() : nullptr;
        };
        const auto finish = [&app, this] {
            if (application::MemoToolDialog* dialog = app.MemoToolHandle()->Palette())
                ClickOn(dialog->FinishButton());
            else
                Fail(QStringLiteral("no memo palette to finish with"));
        };
        QList<Action> actions;

        // The time-table memo: the memo command on a cell without one.
        const int cellColumn = document->ColumnOf(vask::CellFieldId, 0, 0);
        const auto cellMemo = [] {
            return application::CurrentDocument()->CellMemo(vask::CellFieldId, 0, 0, MemoFrame, 0);
        };
        actions << Do([this, grid, cellColumn] {
            grid->SetCurrentCellAndScroll(cellColumn, MemoFrame);
            if (QAction* memo = Command(application::ShortcutActivateTimetableMemo))
                memo->trigger();
        }) << WaitUntil("the time-table memo", [grid, palette] {
            return grid->IsMemoEditing() && palette() != nullptr && grid->MemoManager()->ActiveMemo() != nullptr;
        });
        actions += TypeMemoText(
            QStringLiteral("time-table memo"), palette,
            [grid]() -> QWidget* { return grid->MemoManager()->ActiveMemo(); }, cellMemo);
        actions << Do(finish) << WaitUntil("the time-table memo to finish", [grid] {
            return !grid->IsMemoEditing();
        }) << Check(QStringLiteral("the time-table memo lost its text"), [cellMemo] { return Ink(cellMemo()) > 0; });

        // The header memo: "Edit header memo" on the direction area's menu.
        const QPoint direction = InWindow(
            header->viewport(), header
                                    ->visualRect(header->model()->index(application::HeaderModel::DirectionRow,
                                                                        application::HeaderModel::DirectionColumn))
                                    .center());
        const auto headerMemo = [] { return application::CurrentDocument()->HeaderMemo(); };
        auto headerInk = std::make_shared<int>(0);
        actions << Open([this, direction, headerMemo, headerInk] {
            *headerInk = Ink(headerMemo());
            ChooseFromMenu(vask::Tr(QStringLiteral("EditHeaderMemo")));
            QCursor::setPos(mainWindow->mapToGlobal(direction));
            QTest::mouseClick(Window(), Qt::RightButton, {}, direction);
        }) << WaitUntil("the header memo", [header, palette] {
            return header->IsMemoEditing() && palette() != nullptr &&
                   header->findChild<application::HeaderMemo*>() != nullptr;
        });
        actions += TypeMemoText(
            QStringLiteral("header memo"), palette,
            [header]() -> QWidget* { return header->findChild<application::HeaderMemo*>(); }, headerMemo);
        actions << Do(finish) << WaitUntil("the header memo to finish", [header] { return !header->IsMemoEditing(); })
                << Check(QStringLiteral("the header memo lost its text"),
                         [headerMemo, headerInk] { return Ink(headerMemo()) > *headerInk; });

        // The white board: the header's White board button.
        const auto whiteBoard = [] { return application::CurrentDocument()->WhiteBoardMemo(); };
        auto boardInk = std::make_shared<int>(0);
        const auto board = [&app] { return app.WhiteBoardHandle()->Board(); };
        actions << Do([this, header, whiteBoard, boardInk] {
            *boardInk = Ink(whiteBoard());
            for (QPushButton* button : header->findChildren<QPushButton*>()) {
                if (button->text() == vask::Tr(QStringLiteral("WhiteBoard"))) {
                    ClickOn(button);
                    return;
                }
            }
            Fail(QStringLiteral("the header has no White board button"));
        }) << WaitUntil("the white board", [board] {
            return board() != nullptr && board()->isVisible() && board()->windowHandle() != nullptr &&
                   board()->window()->windowHandle()->isExposed();
        });
        actions += TypeMemoText(
            QStringLiteral("white board"), [board] { return board()->ToolBox(); },
            [board]() -> QWidget* { return board()->Canvas(); }, whiteBoard);
        actions << Do([this, board] {
            ClickOn(board()->FinishButton());
        }) << WaitUntil("the white board to finish", [board] { return board() == nullptr || !board()->isVisible(); })
                << Check(QStringLiteral("the white board lost its text"),
                         [whiteBoard, boardInk] { return Ink(whiteBoard()) > *boardInk; });

        // The combined-cut slip, a modal dialog from its menu command.
        const auto slipMemo = [] { return application::CurrentDocument()->CompositeSlipMemo(); };
        const auto slip = [] { return ShownDialog<application::CompositeSlipDialog>(); };
        auto slipInk = std::make_shared<int>(0);
        actions << Open([this, slipMemo, slipInk] {
            *slipInk = Ink(slipMemo());
            if (QAction* command = Command(application::ShortcutMenuCompositeSlip))
                command->trigger();
        }) << WaitUntil("the combined-cut slip", [slip] {
            return slip() != nullptr && slip()->windowHandle() != nullptr && slip()->windowHandle()->isExposed();
        });
        // The form lies under the handwriting while the slip is open: the text is counted on top of it.
        actions += TypeMemoText(
            QStringLiteral("combined-cut slip"), [slip] { return slip()->ToolBox(); },
            [slip]() -> QWidget* { return slip()->Canvas(); }, slipMemo);
        actions << Do([this, slip] {
            for (QPushButton* button : slip()->findChildren<QPushButton*>()) {
                if (button->text() == vask::Tr(QStringLiteral("Ok"))) {
                    ClickOn(button);
                    return;
                }
            }
            Fail(QStringLiteral("the combined-cut slip has no OK button"));
        }) << WaitUntil("the slip to close", [slip] { return slip() == nullptr; })
                << Check(QStringLiteral("the combined-cut slip lost its text"),
                         [slipMemo, slipInk] { return Ink(slipMemo()) > *slipInk; });
        Run(actions, &AppDrive::Print);
    }

    // Answers the next pop-up menu with its entry of that text.
    void ChooseFromMenu(const QString& entry) {
        auto chosen = std::make_shared<bool>(false);
        WaitFor(
            "the menu",
            [entry, chosen] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return false;
                for (QAction* action : menu->actions()) {
                    if (action->text() == entry) {
                        std::fprintf(stdout, "app-drive: chose %s\n", qPrintable(entry));
                        std::fflush(stdout);
                        menu->close();
                        action->activate(QAction::Trigger);
                        return true;
                    }
                }
                return false;
            },
            Then([] {}));
    }

    void Print() {
        Say(QStringLiteral("printing to PDF"));
        pdfPath = QDir(outputDir).filePath(QStringLiteral("print.pdf"));
        QFile::remove(pdfPath);
        // The preview is modal: the rest of the printing runs from timers inside its event loop.
        QAction* print = Command(application::ShortcutMenuPrint);
        if (print == nullptr)
            return;
        WaitFor(
            "the print preview", [] { return qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()); },
            &AppDrive::PrintFromPreview);
        print->trigger();
    }

    void PrintFromPreview() {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr || preview->printer()->outputFormat() != QPrinter::PdfFormat) {
            Fail(QStringLiteral("the preview does not print to a PDF file (a printer is set up here)"));
            return;
        }
        QAction* print = nullptr;
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QLatin1String("Print"))
                print = action;
        }
        if (print == nullptr) {
            Fail(QStringLiteral("the preview has no Print action"));
            return;
        }
        // The print dialog offers the PDF file where no printer is set up.
        WaitFor(
            "the print dialog", [] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); },
            &AppDrive::ChoosePdfFile);
        print->trigger();
    }

    void ChoosePdfFile() {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QLineEdit* fileName = nullptr;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->objectName() == QLatin1String("filename"))
                fileName = edit;
        }
        if (fileName == nullptr || !fileName->isEnabled()) {
            Fail(QStringLiteral("the print dialog has no PDF file name to fill in"));
            return;
        }
        fileName->setText(pdfPath);
        // QDialog's accept is public; the print dialog's override checks its fields as its Print
        // button would.
        static_cast<QDialog*>(dialog)->accept();
        WaitFor(
            "the PDF file",
            [this] { return QApplication::activeModalWidget() == nullptr && QFileInfo(pdfPath).size() > 0; },
            &AppDrive::Save);
    }

    void Save() {
        Say(QStringLiteral("saving"));
        QAction* save = Command(application::ShortcutMenuSaveProject);
        if (save == nullptr)
            return;
        save->trigger();
        WaitFor(
            "the save",
            [] {
                return QApplication::activeModalWidget() == nullptr && !application::CurrentDocument()->IsModified();
            },
            &AppDrive::Done);
    }

    void Done() { Say(QStringLiteral("done")); }

    QString outputDir;
    QString pdfPath;
    QPointer<application::GavoDigitalTimeSheet> mainWindow;
    QElapsedTimer clock;
    bool failed = false;
    PopupCounter* counter = nullptr;
    int typedColumn = -1;
};

void StartAppDrive() {
    const QString outputDir = qEnvironmentVariable(DriveVariable);
    if (!outputDir.isEmpty() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        new AppDrive(outputDir);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAppDrive)
