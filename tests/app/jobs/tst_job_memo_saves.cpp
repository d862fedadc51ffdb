// A text typed with the text tool and left open in its box, then a command that hands the document
// on, as a user does who saves or prints before pressing Return: on the white board (a window of
// its own beside the main window) Ctrl+S, Save As (both also typed in the board itself), the save
// the exit question offers, printing, page pictures, the XDTS export and the painting program; on a
// time-table memo and the header memo, being drawn on, only closing the window is not refused. What
// the command writes holds the text, the box is closed as Finish closes it, one Ctrl+Z takes the
// text back, and the program holds no change it has not saved after a save and one after the other
// commands.

#include "common/test_main.h"
#include "job.h"
#include "job_output.h"
#include "job_standins.h"
#include "x11_windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

using job::Program;
using job::Snapshot;

namespace {

const QString Typed = QStringLiteral("SAVEME");

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString Board = QStringLiteral("application::WhiteBoard");
const QString TextBox = QStringLiteral("application::PaintToolTextEdit");

// The cell of the time-table memo the text is typed on: ACTION track G, the ninth frame.
constexpr int MemoTrack = 6;
constexpr int MemoFrame = 8;

enum class Surface { WhiteBoard, TableMemo, HeaderMemo };
enum class Command {
    SaveKey,
    SaveAs,
    // The save keys typed while the white board has the keyboard, as the user goes on from the text.
    SaveKeyInBoard,
    SaveAsKeyInBoard,
    ExitQuestion,
    Print,
    PagePictures,
    XdtsExport,
    PaintingProgram
};

const char* SurfaceName(Surface surface) {
    switch (surface) {
    case Surface::WhiteBoard:
        return "white board";
    case Surface::TableMemo:
        return "time-table memo";
    case Surface::HeaderMemo:
        return "header memo";
    }
    return "";
}

const char* CommandName(Command command) {
    switch (command) {
    case Command::SaveKey:
        return "Ctrl+S";
    case Command::SaveAs:
        return "Save As";
    case Command::SaveKeyInBoard:
        return "Ctrl+S in the board";
    case Command::SaveAsKeyInBoard:
        return "Ctrl+Shift+S in the board";
    case Command::ExitQuestion:
        return "the exit question's save";
    case Command::Print:
        return "print";
    case Command::PagePictures:
        return "page pictures";
    case Command::XdtsExport:
        return "XDTS export";
    case Command::PaintingProgram:
        return "painting program";
    }
    return "";
}

// The paths of the saved project the text may change: the surface's picture.
QString SurfacePattern(Surface surface) {
    switch (surface) {
    case Surface::WhiteBoard:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/whiteBoardImageData"));
    case Surface::TableMemo:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/fields/")) + QStringLiteral(".*") +
               QRegularExpression::escape(
                   QStringLiteral("fieldId=0/tracks/trackNo=%1/frames/frame=%2/").arg(MemoTrack).arg(MemoFrame)) +
               QStringLiteral(".*");
    case Surface::HeaderMemo:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData"));
    }
    return QString();
}

// The ink of the surface's pictures in the saved project, over every path of the surface.
int SurfaceInk(const Snapshot& snapshot, Surface surface) {
    const QRegularExpression pattern(QStringLiteral("^") + SurfacePattern(surface) + QStringLiteral("$"));
    int ink = 0;
    for (auto it = snapshot.leaves.cbegin(); it != snapshot.leaves.cend(); ++it) {
        if (pattern.match(it.key()).hasMatch() && it.value().isString())
            ink += job::Ink(job::PictureAt(snapshot, it.key()));
    }
    return ink;
}

bool IsUp(Program& app, const QString& className) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

Snapshot ReadProject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw job::Failure(QStringLiteral("no project was written to ") + path);
    return job::ParseProject(file.readAll());
}

QJsonArray Tabs(Program& app) {
    return app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
}

quint64 BoardWindowId(Program& app) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == Board)
            return window.toObject().value("id").toString().toULongLong();
    }
    throw job::Failure(QStringLiteral("the white board is not up"));
}

QString BoardPath(int table) {
    return job::TablePath(0, table) + QStringLiteral("/whiteBoardImageData");
}

// The last page of a printed PDF, where the white board is printed.
QImage LastPage(Program& app, const QString& pdf) {
    return joboutput::PdfPageImage(pdf, joboutput::PdfPageCount(pdf), 72, app.WorkPath(QStringLiteral("last-page")));
}

} // namespace

class TestJobMemoSaves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void openTextGoesWithTheCommand_data();
    void openTextGoesWithTheCommand();
    void boardTextKeptWhenItsTableGoes_data();
    void boardTextKeptWhenItsTableGoes();
    void boardTextStaysOpenWhenItsTableReloads();

private:
    // Opens the surface through its own road and opens a text box on it with a click.
    void OpenTextBoxOn(Surface surface);
    // Runs the command from the main window; a file the command writes goes to path.
    void Run(Command command, const QString& path);
    // Whether closing the main window asks to save (then answered Yes and saved to the project's
    // path); false when the program ended without asking.
    bool ClosingAsksAndSaves();
    // Whether the program holds a change it has not saved: Ctrl+O asks to save it first. The
    // question is cancelled, or the file dialog that comes instead, so nothing changes.
    bool AsksToSave();

    Program app;
    Program::Options options;
    QString painter;
};

void TestJobMemoSaves::initTestCase() {
    job::Step([&] {
        const QString standIns = app.WorkPath(QStringLiteral("stand-ins"));
        painter = job::WriteStandIn(standIns, QStringLiteral("painter"));
        job::UseStandIns(options, standIns);
        app.Start(options);
    });
}

void TestJobMemoSaves::cleanupTestCase() {
    job::Step([&] {
        // The exit question's steps end the program themselves.
        if (!app.Running())
            return;
        app.Save();
        app.Stop();
    });
}

// Each step starts from the project of the start; a step that closed the program starts it again,
// and the surface a failed step left open is finished first.
void TestJobMemoSaves::init() {
    job::Step([&] {
        if (!app.Running())
            app.Start(options);
        for (const QString& window : {Board, Palette}) {
            if (IsUp(app, window)) {
                app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Finish")));
                app.WaitForWindowGone(window);
            }
        }
        app.OpenClean();
    });
}

void TestJobMemoSaves::OpenTextBoxOn(Surface surface) {
    QRect canvas;
    switch (surface) {
    case Surface::WhiteBoard:
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Text")));
        canvas = app.Widget(QStringLiteral("application::WhiteBoardMemo"));
        break;
    case Surface::TableMemo:
        app.ClickCell(job::Action, MemoTrack, MemoFrame);
        app.Tap(0xffbf, {job::keys::Control});
        app.WaitForWindow(Palette);
        app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Text")));
        // The memo's canvas: the one whose corner is nearest the memo cell's.
        canvas = app.NearestWidget(QStringLiteral("application::TimeTableMemo"),
                                   app.CellRect(job::Action, MemoTrack, MemoFrame).topLeft());
        break;
    case Surface::HeaderMemo:
        app.Click(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 3, 2).center(), 3);
        app.ChooseMenuEntry(QStringLiteral("Edit header memo"));
        app.WaitForWindow(Palette);
        app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Text")));
        canvas = app.Widget(QStringLiteral("application::HeaderMemo"));
        break;
    }
    app.Click(canvas.topLeft() + QPoint(20, 14));
    app.Type(Typed);
    if (app.Widgets(TextBox).isEmpty())
        throw job::Failure(QStringLiteral("the click with the text tool opened no text box"));
}

bool TestJobMemoSaves::ClosingAsksAndSaves() {
    xwindows::RequestClose(app.MainWindowId());
    QElapsedTimer clock;
    clock.start();
    bool asked = false;
    while (!asked) {
        try {
            asked = IsUp(app, QStringLiteral("QMessageBox"));
        } catch (const job::Failure&) {
            if (!app.Running())
                return false;
            throw;
        }
        if (!asked && clock.elapsed() > 60000)
            throw job::Failure(QStringLiteral("closing the window neither asked nor ended the program: ") +
                               app.WindowList());
        QThread::msleep(50);
    }
    app.WaitForWindow(QStringLiteral("QMessageBox"));
    app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Yes")));
    // The save goes through the file dialog; the file is the job's own, not to be replaced.
    QFile::remove(app.ProjectPath());
    app.WaitForWindow(QStringLiteral("QFileDialog"));
    try {
        app.TypeIntoFileDialog(app.ProjectPath());
    } catch (const job::Failure&) {
        // The program may end before it is asked whether it is idle after the last key.
        if (app.Running())
            throw;
    }
    app.WaitForEnd();
    return true;
}

bool TestJobMemoSaves::AsksToSave() {
    app.Activate(app.MainWindowId());
    app.Tap('o', {job::keys::Control});
    QString shown;
    app.WaitUntil(QStringLiteral("Ctrl+O to ask to save or to open its file dialog"), [&] {
        for (const QString& className : {QStringLiteral("QMessageBox"), QStringLiteral("QFileDialog")}) {
            if (IsUp(app, className))
                shown = className;
        }
        return !shown.isEmpty();
    });
    app.WaitForWindow(shown);
    if (shown == QLatin1String("QMessageBox"))
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Cancel")));
    else
        app.Tap(job::keys::Escape);
    app.WaitForWindowGone(shown);
    return shown == QLatin1String("QMessageBox");
}

void TestJobMemoSaves::Run(Command command, const QString& path) {
    const bool inBoard = command == Command::SaveKeyInBoard || command == Command::SaveAsKeyInBoard;
    // The user comes back to the main window, as a click on its title gives it the keyboard; or
    // stays in the board, whose window the text was typed in.
    if (inBoard) {
        const QString active = app.Focus().value("active").toObject().value("class").toString();
        if (active != Board)
            throw job::Failure(QStringLiteral("the keyboard is at %1, not at the white board").arg(active));
    } else if (command != Command::ExitQuestion) {
        app.Activate(app.MainWindowId());
    }
    switch (command) {
    case Command::SaveKey:
    case Command::SaveKeyInBoard:
    case Command::ExitQuestion:
        break;
    case Command::SaveAs:
    case Command::SaveAsKeyInBoard:
        app.SaveAs(path);
        break;
    case Command::Print:
        joboutput::PrintToPdf(app, QStringLiteral("Print"), path);
        break;
    case Command::PagePictures:
        QFile::remove(path);
        joboutput::MenuBarSubmenu(app, QStringLiteral("Print(P)"), QStringLiteral("Output PNG"),
                                  QStringLiteral("Output PNG"));
        joboutput::AnswerFileDialog(app, path);
        app.WaitUntil(QStringLiteral("the picture ") + path, [&] { return !QImage(path).isNull(); });
        break;
    case Command::XdtsExport:
        QFile::remove(path);
        app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("Export xdts file as(ACTION)"));
        joboutput::AnswerFileDialog(app, path);
        app.WaitUntil(QStringLiteral("the exported file ") + path, [&] { return QFileInfo(path).size() > 0; });
        // What the export tells of the layers it wrote.
        if (IsUp(app, QStringLiteral("QMessageBox"))) {
            app.WaitForWindow(QStringLiteral("QMessageBox"));
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("OK")));
        }
        break;
    case Command::PaintingProgram:
        QFile::remove(painter + QStringLiteral(".args"));
        app.Tap('e', {job::keys::Control});
        // The first time, the program asks where the painting program is.
        app.WaitUntil(QStringLiteral("the painting program's stand-in to run"), [&] {
            if (IsUp(app, QStringLiteral("QFileDialog")))
                joboutput::AnswerFileDialog(app, painter);
            return QFileInfo::exists(painter + QStringLiteral(".args"));
        });
        break;
    }
}

void TestJobMemoSaves::openTextGoesWithTheCommand_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("command");
    for (Command command :
         {Command::SaveKey, Command::SaveAs, Command::SaveKeyInBoard, Command::SaveAsKeyInBoard, Command::ExitQuestion,
          Command::Print, Command::PagePictures, Command::XdtsExport, Command::PaintingProgram})
        QTest::addRow("white board, %s", CommandName(command)) << int(Surface::WhiteBoard) << int(command);
    // A memo being drawn on refuses every other command.
    for (Surface surface : {Surface::TableMemo, Surface::HeaderMemo})
        QTest::addRow("%s, %s", SurfaceName(surface), CommandName(Command::ExitQuestion))
            << int(surface) << int(Command::ExitQuestion);
}

void TestJobMemoSaves::openTextGoesWithTheCommand() {
    QFETCH(int, surface);
    QFETCH(int, command);
    const auto on = Surface(surface);
    const auto run = Command(command);
    const QString what = QStringLiteral("%1 with the %2's text box open").arg(CommandName(run), SurfaceName(on));
    job::Step([&] {
        Snapshot before = app.Save();
        // Where the command writes, and beside it what it writes while the board has no text.
        const QString file =
            app.WorkPath(QStringLiteral("output.") + (run == Command::Print          ? QStringLiteral("pdf")
                                                      : run == Command::PagePictures ? QStringLiteral("png")
                                                                                     : QStringLiteral("xdts")));
        const QString unwritten = app.WorkPath(QStringLiteral("without-text.") + QFileInfo(file).suffix());
        QImage withoutText;
        if (on == Surface::WhiteBoard) {
            // The board's first opening makes it, an edit of its own.
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
            app.WaitForWindow(Board);
            app.Activate(app.MainWindowId());
            before = app.Save();
            if (run == Command::Print) {
                Run(run, unwritten);
                withoutText = LastPage(app, unwritten);
            } else if (run == Command::PagePictures) {
                Run(run, unwritten);
                withoutText = QImage(unwritten);
            }
        }
        OpenTextBoxOn(on);

        // The saved project holds the text on the surface and nothing else new.
        auto expectText = [&](const Snapshot& after) {
            job::ExpectOnly(before, after, {{}, {SurfacePattern(on)}}, what);
            if (SurfaceInk(after, on) <= SurfaceInk(before, on))
                throw job::Failure(what + QStringLiteral(": the saved picture has no more ink than before (%1 and %2)")
                                              .arg(SurfaceInk(after, on))
                                              .arg(SurfaceInk(before, on)));
        };
        if (run == Command::ExitQuestion) {
            if (!ClosingAsksAndSaves())
                throw job::Failure(what + QStringLiteral(": closing the window asked nothing and saved nothing"));
            expectText(ReadProject(app.ProjectPath()));
            return;
        }
        const bool saveKey = run == Command::SaveKey || run == Command::SaveKeyInBoard;
        const bool saveAs = run == Command::SaveAs || run == Command::SaveAsKeyInBoard;
        const bool saved = saveKey || saveAs;
        Run(run, saveAs ? app.ProjectPath() : file);
        // Ctrl+S where the keyboard is: in the main window, or still in the board.
        if (saveKey)
            expectText(app.Save());
        else if (saveAs)
            expectText(ReadProject(app.ProjectPath()));
        if (!app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box is still open after the command"));
        if (run == Command::Print && LastPage(app, file) == withoutText)
            throw job::Failure(what + QStringLiteral(": the printed white board is the one without the text"));
        if (run == Command::PagePictures && QImage(file) == withoutText)
            throw job::Failure(what + QStringLiteral(": the picture shows the white board without the text"));
        if (AsksToSave() == saved)
            throw job::Failure(what + (saved ? QStringLiteral(": the saved program still asks to save")
                                             : QStringLiteral(": the text is not a change to save")));
        if (!saved)
            expectText(app.Save());
        // One commit, as Finish makes it: one Ctrl+Z in the main window takes the text back.
        app.Undo();
        job::ExpectSame(before, app.Save(), what + QStringLiteral(", undone"));
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Finish")));
        app.WaitForWindowGone(Board);
    });
}

void TestJobMemoSaves::boardTextKeptWhenItsTableGoes_data() {
    QTest::addColumn<bool>("undo");
    QTest::newRow("a click on another tab") << false;
    QTest::newRow("Ctrl+Z in the main window") << true;
}

// A text left open on the white board, then in the main window a click on another table's tab, or
// Ctrl+Z: the board goes over to that table, or to the step before, and the text is not lost. It
// is kept in the board of the table it was typed on (the other table's board, made as the board
// shows it, stays empty), or taken back by Ctrl+Z as the latest edit, which Ctrl+Y brings again.
void TestJobMemoSaves::boardTextKeptWhenItsTableGoes() {
    QFETCH(bool, undo);
    const QString what = undo ? QStringLiteral("Ctrl+Z with the board's text open")
                              : QStringLiteral("another tab clicked with the board's text open");
    job::Step([&] {
        // A table of the step's own to go over to, added by the + tab; then back to the first.
        const int added = Tabs(app).size() - 1;
        app.DoubleClick(job::Centre(Tabs(app).last().toObject()));
        app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("next\n"));
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        app.Click(job::Centre(Tabs(app)[0].toObject()));
        // Something for Ctrl+Z to take back before the text: the first table may have a board
        // already, whose opening is no edit.
        app.ClickCell(job::Action, 6, 100);
        app.Type(QStringLiteral("7\n"));
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        app.Activate(app.MainWindowId());
        const Snapshot before = app.Save();
        OpenTextBoxOn(Surface::WhiteBoard);

        app.Activate(app.MainWindowId());
        if (undo) {
            app.Undo();
        } else {
            // The board opens over the middle of the main window; the user drags it below the tabs.
            const QRect bar = app.Widget(QStringLiteral("application::TimeTableTab"));
            app.MoveWindow(BoardWindowId(app), QPoint(bar.left(), bar.bottom() + 20));
            app.Click(job::Centre(Tabs(app)[added].toObject()));
            app.Click(job::Centre(Tabs(app)[0].toObject()));
        }
        if (!app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box is still open"));
        if (undo) {
            job::ExpectSame(before, app.Save(), what);
            app.Redo();
        }
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{}, {QRegularExpression::escape(BoardPath(0)), QRegularExpression::escape(BoardPath(added))}},
                        what);
        if (SurfaceInk(after, Surface::WhiteBoard) <= SurfaceInk(before, Surface::WhiteBoard))
            throw job::Failure(what + (undo ? QStringLiteral(", then Ctrl+Y: the board has not the text")
                                            : QStringLiteral(": the board it was typed on has not the text")));
        if (job::Ink(job::PictureAt(after, BoardPath(added))) != 0)
            throw job::Failure(what + QStringLiteral(": the text went into the other table's board"));
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Finish")));
        app.WaitForWindowGone(Board);
    });
}

// A text left open on the white board, then in the main window a new length typed in the header:
// the table on show reloads, the board with it, and the text stays open in its box, so the user's
// next Ctrl+S saves it beside the new length.
void TestJobMemoSaves::boardTextStaysOpenWhenItsTableReloads() {
    const QString what = QStringLiteral("a length typed in the header with the board's text open");
    const QString duration = job::TablePath(0, 0) + QStringLiteral("/duration");
    job::Step([&] {
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        app.Activate(app.MainWindowId());
        const Snapshot before = app.Save();
        if (before.At(duration).toInt() != 144)
            throw job::Failure(QStringLiteral("the step expects a table of six seconds"));
        OpenTextBoxOn(Surface::WhiteBoard);

        // The board opens over the middle of the main window; the user drags it below the tabs.
        const QRect bar = app.Widget(QStringLiteral("application::TimeTableTab"));
        app.MoveWindow(BoardWindowId(app), QPoint(bar.left(), bar.bottom() + 20));
        app.Activate(app.MainWindowId());
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 5).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("8\n"));
        if (app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box was closed"));

        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, {{{duration, 8 * 24}}, {QRegularExpression::escape(BoardPath(0))}}, what);
        if (SurfaceInk(after, Surface::WhiteBoard) <= SurfaceInk(before, Surface::WhiteBoard))
            throw job::Failure(what + QStringLiteral(", then Ctrl+S: the saved board has not the text"));
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Finish")));
        app.WaitForWindowGone(Board);
    });
}

LUMO_TEST_MAIN(TestJobMemoSaves)
#include "tst_job_memo_saves.moc"
