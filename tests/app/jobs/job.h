#pragma once

// The harness of the whole-job tests: the real program on the X server the test runs under, driven
// only through the window system, and the saved project as the oracle of every step.
//
// A job is a Qt Test class (LUMO_TEST_MAIN) whose initTestCase starts one program, whose init()
// opens the start project again (Program::OpenClean, so each step starts from the same state,
// whatever a failed step before it left open or held, or with the program started again) and
// whose test functions are its steps; a step is run alone by naming it ("tests_jobs
// tst_job_typing typeAfterTabSwitch", under xvfb-run). The start project holds every kind of
// content a sheet holds (job_start_project.h), so a step changes cells that hold something or
// picks the ones it sets itself, and the oracle sees whatever else of it a step loses. Add a job
// as tst_job_<name>.cpp and list it in CMakeLists.txt; add a step as a private slot of a job. In a
// step:
//
//   job::Step([&] {
//       const job::Snapshot before = app.Save();       // Ctrl+S; the project's bytes and JSON
//       app.ClickCell(job::Action, 6, 28);              // real clicks and keys through XTEST
//       app.Type(QStringLiteral("3\n"));
//       const job::Snapshot after = app.Save();
//       job::ExpectOnly(before, after, {{{job::CellValuePath(after, 0, 0, job::Action, 6, 28), "3"}},
//                                       {job::TypedEntryPattern(0, 0, job::Action, 6, 28)}},
//                       QStringLiteral("3 Return in G29"));
//       app.Undo();
//       job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 3 Return"));
//   });
//
// No field of the project changes on every save (two saves of one document are the same bytes),
// so every comparison is exact. What the file does not hold but a user sees is checked too: after
// a step that must change nothing, ExpectUnmodified (the save question Ctrl+O would ask). Frames, tracks and fields are
// found by their own numbers in the paths (".../tracks/trackNo=6/frames/frame=28/..."), so a frame written into a
// sparse list does not move the paths of the frames after it. Every helper waits for a condition with a timeout (the
// probe's "idle", a window, a file) and throws job::Failure saying what it waited for; job::Step turns that into the
// step's failure. Program::Ask reaches the probe compiled into the sanitizer build (probe/app_probe.cpp), which only
// reports where things are. Document comparisons are in job_document.h.

#include "job_document.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace job {

struct Failure : std::runtime_error {
    explicit Failure(const QString& what)
        : std::runtime_error(what.toStdString()) {}
};

// A picture of the screen in artifacts/jobs/, named after the failed step.
void ScreenshotOfFailure();

// Runs the step's body; a Failure it throws fails the running test function with its message
// (and leaves a picture of the screen).
void Step(const std::function<void()>& body, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Grid fields by their ids in the program.
enum Field { Action = 0, Sound = 3, Cell = 4, Camera = 5 };

// Modifier and key names for Tap, as X keysyms.
namespace keys {
constexpr unsigned long Control = 0xffe3;
constexpr unsigned long Shift = 0xffe1;
constexpr unsigned long Alt = 0xffe9;
constexpr unsigned long Return = 0xff0d;
constexpr unsigned long Escape = 0xff1b;
constexpr unsigned long Tab = 0xff09;
constexpr unsigned long Down = 0xff54;
constexpr unsigned long Up = 0xff52;
constexpr unsigned long Left = 0xff51;
constexpr unsigned long Right = 0xff53;
constexpr unsigned long Delete = 0xffff;
constexpr unsigned long BackSpace = 0xff08;
constexpr unsigned long KeypadMultiply = 0xffaa;
constexpr unsigned long KeypadEnter = 0xff8d;
constexpr unsigned long F1 = 0xffbe;
constexpr unsigned long Asterisk = 0x2a;
} // namespace keys

// A key with the modifiers held for it, as a step presses it (the keys the start's settings give
// some commands, job_start_project.h).
struct Chord {
    unsigned long keysym;
    QVector<unsigned long> modifiers;
};

// A text the program draws, and the root rectangle of its line.
struct PaintedText {
    QString text;
    QRect rect;
};

class Program {
public:
    struct Options {
        QStringList arguments;
        // Variables taken out of, or set in, the environment the program starts with.
        QStringList unset;
        QMap<QString, QString> set;
        // The project the job works on: the start project (job_start_project.h), opened after the
        // start and saved as ProjectPath(); when false, what the program opened at its start (an
        // empty sheet, or a file the arguments name) is saved there instead.
        bool openStartProject = true;
        // What the job does to the program after each start, once the project is open (a setting
        // it turns on through a menu), so a start again after a step that broke the program does it
        // too.
        std::function<void()> setUp;
    };

    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program from a home of its own (empty but for the start's settings, which a
    // second start finds as the first left them), waits for its main window, and opens the start
    // project from ProjectPath() through the file dialog, so Save() can use Ctrl+S; fails unless
    // the project saved again is the same bytes.
    void Start(const Options& options);
    void Start();
    // Closes the main window as the window manager's close button would and waits for the end;
    // fails on a sanitizer report or an exit other than 0.
    void Stop();
    // Waits for the program to end once its main window was closed (and any question that closing
    // asked was answered); fails as Stop does.
    void WaitForEnd();
    bool Running() const;
    qint64 ProcessId() const;
    QString Home() const;
    // A folder for the job's files (projects, exports, prints), kept until the program ends.
    QString WorkPath(const QString& name) const;
    QString ProjectPath() const;
    // What the program wrote to its error channel so far.
    QByteArray Errors() const;
    // The environment the program was started with.
    QProcessEnvironment Environment() const;

    // --- the probe ---------------------------------------------------------------------------
    QJsonObject Ask(const QString& request);
    // Every event sent so far is handled and the program has nothing left to do.
    void Idle();
    // Waits (through Idle) until the check holds; fails with what it waited for.
    void WaitUntil(const QString& what, const std::function<bool()>& check, int timeoutMs = 60000);
    // Root rectangles of what the program shows.
    QJsonArray Widgets(const QString& className, const QString& name = QStringLiteral("*"));
    QRect Widget(const QString& className, const QString& name = QStringLiteral("*"), int index = 0);
    QRect Item(const QString& className, const QString& name, int row, int column, bool* visible = nullptr);
    QRect CellRect(int field, int track, int frame, int sub = 0, bool* visible = nullptr);
    // The centre of the visible widget of the class that shows the text ("&" left out).
    QPoint ButtonCentre(const QString& className, const QString& text);
    // The visible widget of the class whose top-left corner lies nearest the point.
    QRect NearestWidget(const QString& className, const QPoint& corner);
    // The texts the first visible widget of the class draws when it paints now (a view's: its
    // viewport's), from its own paint; fails unless the screen shows what that paint gives.
    QVector<PaintedText> PaintedTexts(const QString& className, const QString& name = QStringLiteral("*"));
    QJsonArray Windows();
    QJsonObject Focus();
    quint64 MainWindowId() const { return mainWindow; }

    // --- input -------------------------------------------------------------------------------
    void Click(const QPoint& at, unsigned int button = 1);
    void DoubleClick(const QPoint& at);
    void Drag(const QPoint& from, const QPoint& to);
    // A press held until the program starts a drag and drop of what was pressed (the grid's long
    // press), then moved in steps to the point and let go there.
    void HoldAndDrag(const QPoint& from, const QPoint& to);
    // Moves the pointer there, as a hand does between clicks.
    void MoveTo(const QPoint& at);
    void Tap(unsigned long keysym, const QVector<unsigned long>& modifiers = {});
    void Tap(const Chord& chord) { Tap(chord.keysym, chord.modifiers); }
    void Type(const QString& text);
    // Clicks the cell's centre; scrolls it into view with the arrow keys first when it is not.
    void ClickCell(int field, int track, int frame, int sub = 0);
    // Opens the menu bar's menu and triggers the entry (texts as shown, "&" left out).
    void MenuBar(const QString& menu, const QString& entry);
    // Clicks the entry of the pop-up menu that is open.
    void ChooseMenuEntry(const QString& entry);
    // Types the path into the name field of the file dialog that is open, over what it holds, and
    // presses Return.
    void TypeIntoFileDialog(const QString& path);
    // Waits for a visible top-level window of the class (and title, when given); its rectangle.
    QJsonObject WaitForWindow(const QString& className, const QString& title = QString());
    void WaitForWindowGone(const QString& className);
    // The visible windows in a line, for a failure's message.
    QString WindowList();
    // Gives the window the input focus, as a window manager does for a window clicked or mapped.
    void Activate(quint64 window);
    // Moves the top-level window's corner to the root point, as a user drags it by its title.
    void MoveWindow(quint64 window, const QPoint& to);
    void Undo() { Tap('z', {keys::Control}); }
    void Redo() { Tap('y', {keys::Control}); }

    // The screen as it is now, as a picture in the build's artifacts folder (jobs/<name>.png).
    void Screenshot(const QString& name);

    // --- the document ------------------------------------------------------------------------
    // Ctrl+S, waited for until the file is written again; its bytes and JSON.
    Snapshot Save();
    // File > Save As to the path through the file dialog.
    void SaveAs(const QString& path);
    // Opens the path through Ctrl+O and the file dialog (answering No to saving the changes).
    void Open(const QString& path);
    // Opens the project as it was at the start again, with its first cut and first time table
    // shown, so a step starts from the same state whatever the one before it left: call it from a
    // job's init(). Closes the leftovers first; a program that has ended, does not answer, cannot be
    // cleared or fails to open the project is killed and started again as its last start did (the
    // same options, and the settings files its home held before that start). Fails unless the
    // project saved again is the same bytes, or when the program had ended with a fault no step
    // reported.
    void OpenClean();
    // Shows the time table of the cut: a click on the cut in the header's list of cuts and one on
    // the table's tab, where they are not current already.
    void ShowTimeTable(int sheet, int table);
    // What a failed step left is undone, so the steps after it meet the main window as their own
    // start left it: every button and key held let go, Escape on the pop-ups, menus and dialogs (a
    // dialog that keeps Escape for itself asked to close as the window manager's close button
    // does), the tool windows asked to close, an open text box ended with Escape, and the main
    // window given the focus. A program that cannot be brought back within seconds is started
    // again.
    void CloseLeftovers();
    // Whether the program holds changes it would ask to save: Ctrl+O, as a user opens another
    // project, and the question before its file dialog (answered Cancel) or the file dialog
    // itself (closed with Escape). Nothing changes either way.
    bool AsksToSave();
    // Throws Failure when the program would ask to save: the step must not have changed the project.
    void ExpectUnmodified(const QString& step);

private:
    void WaitForReply(QJsonObject& reply);
    // The failure that the program has ended, with the last it wrote to its error channel.
    Failure Ended(const QString& what);
    // Throws Failure when the leftovers are not gone within seconds.
    void ClearLeftovers();
    // Runs the work, and starts the program again when it fails.
    void BringBack(const std::function<void()>& work);
    void Restart();
    void OpenPristine();
    void KeepStartSettings();
    // The pointer, its button held, moved from the point to the other and the button let go there.
    void MoveHeldTo(const QPoint& from, const QPoint& to);
    void FocusWindowAt(const QPoint& at);
    void KeepFocus();
    void ReadOutput();

    // Named as studios name their folders, so every project, export and print of a job goes
    // through a path with a space and Japanese characters.
    QTemporaryDir work{QDir::tempPath() + QStringLiteral("/作業 フォルダ-XXXXXX")};
    QProcess process;
    QProcessEnvironment environment;
    Options startOptions;
    // The files of the settings folder as the last start found them, by name.
    QMap<QString, QByteArray> startSettings;
    // Set once a failure has said that the program ended, so a start again does not say it twice.
    bool endReported = false;
    int replyTimeoutMs;
    QByteArray output;
    QByteArray errors;
    quint64 mainWindow = 0;
    qint64 marks = 0;
    QString project;
    QByteArray pristine;
    bool startProject = false;
};

// The clipboard's text, as a paste into another program would get it.
QString ClipboardText();
// The centre of a rectangle the probe gave.
QPoint Centre(const QJsonObject& rect);

} // namespace job
