// Files that reach the running program from outside its open dialog, as they reach it in a studio:
// the newest of several autosaves, opened from the File menu after the edits were thrown away, and
// an XDTS file that the painting program hands on by starting this program a second time with it,
// which the window already open imports as data from the painting program (or, told not to take
// updates or busy with a memo, does not). The program starts with an autosave after every edit.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_output.h"
#include "x11_windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

using job::GridCell;
using job::Program;
using job::Snapshot;
using joboutput::ReadFile;
using joboutput::WriteFile;

namespace {

// A second start that hands its file over ends long before this, even under the sanitizers.
constexpr int SecondStartTimeoutMs = 120000;

const QString FileMenu = QStringLiteral("File(F)");
const QString ClipMenu = QStringLiteral("Clip Studio(C)");
const QString ReceiveUpdates = QStringLiteral("Receive updates from CLIP STUDIO");
const QString ImportIntoAction = QStringLiteral("Import into ACTION");
const QString Palette = QStringLiteral("application::MemoToolDialog");
// With Ctrl, opens the current cell's memo for drawing.
constexpr unsigned long MemoKey = 0xffbf; // F2

QString DataFolder(const Program& app) {
    return app.Home() + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
}

// The autosave files, oldest first: their names end in the time they were queued.
QStringList Autosaves(const Program& app) {
    const QDir folder(DataFolder(app) + QStringLiteral("/autosave"));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.lumo")}, QDir::Files))
        paths << folder.filePath(name);
    const auto stamp = [](const QString& path) { return QFileInfo(path).completeBaseName().section('_', -1); };
    std::sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) { return stamp(a) < stamp(b); });
    return paths;
}

QString MainWindowTitle(Program& app) {
    for (const QJsonValue& value : app.Windows()) {
        if (value.toObject().value("id").toString().toULongLong() == app.MainWindowId())
            return value.toObject().value("title").toString();
    }
    throw job::Failure(QStringLiteral("the main window is not shown"));
}

// An exchange file as the painting program leaves it: one time table of three seconds whose layer A
// holds 3 on its first frame and 4 on its sixth.
QByteArray PaintedXdts() {
    return QByteArrayLiteral(
        "exchangeDigitalTimeSheet Save Data\n"
        "{\"timeTables\": [{\"duration\": 72, \"name\": \"painted\", \"fields\": [{\"fieldId\": 0, \"tracks\": ["
        "{\"trackNo\": 0, \"frames\": [{\"frame\": 0, \"data\": [{\"id\": 0, \"values\": [\"3\"]}]},"
        " {\"frame\": 5, \"data\": [{\"id\": 0, \"values\": [\"4\"]}]}]}]}],"
        " \"timeTableHeaders\": [{\"fieldId\": 0, \"names\": [\"A\"]}]}], \"version\": 5}\n");
}

enum class HandOver { IntoAction, IntoCell, NotReceiving, WhileMemoEdited };

} // namespace

class TestJobOutsideFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void latestOfSeveralAutosavesOpened();
    void secondStartHandsItsFileOver_data();
    void secondStartHandsItsFileOver();

private:
    // Starts the program a second time as the painting program does, with the path as its only
    // argument and the environment of the one running, and waits for it to end; fails unless it ends
    // with 0, on its own, without a window of its own and without a sanitizer report.
    void StartSecondWith(const QString& path);

    Program app;
};

void TestJobOutsideFiles::initTestCase() {
    job::Step([&] {
        QDir().mkpath(DataFolder(app));
        // In English, as a new home starts on this machine.
        WriteFile(DataFolder(app) + QStringLiteral("/app.ini"),
                  "[General]\nAppIsAutoSave=true\nAppAutosaveInterval=1\nlanguage=1\n");
        app.Start();
    });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobOutsideFiles::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobOutsideFiles::cleanupTestCase() {
    job::Step([&] {
        app.OpenClean();
        app.Stop();
    });
}

void TestJobOutsideFiles::StartSecondWith(const QString& path) {
    const QString title = MainWindowTitle(app);
    const auto mainWindows = [&] {
        int shown = 0;
        for (const xwindows::Window& window : xwindows::MappedTopLevelWindows())
            shown += window.title == title ? 1 : 0;
        return shown;
    };
    QProcess second;
    second.setProcessEnvironment(app.Environment());
    second.setWorkingDirectory(app.WorkPath(QString()));
    second.start(QStringLiteral(APP_EXECUTABLE), {path});
    if (!second.waitForStarted(SecondStartTimeoutMs))
        throw job::Failure(QStringLiteral("the second start did not start: ") + second.errorString());
    QElapsedTimer clock;
    clock.start();
    while (!second.waitForFinished(100)) {
        const bool ownWindow = mainWindows() > 1;
        if (ownWindow || clock.elapsed() > SecondStartTimeoutMs) {
            second.kill();
            second.waitForFinished(10000);
            throw job::Failure(
                ownWindow
                    ? QStringLiteral("the second start opened a main window of its own")
                    : QStringLiteral("the second start had not ended after %1 s").arg(SecondStartTimeoutMs / 1000));
        }
    }
    const QByteArray errors = second.readAllStandardError();
    if (errors.contains("Sanitizer") || errors.contains("runtime error"))
        throw job::Failure(QStringLiteral("the second start's sanitizer reported:\n") +
                           QString::fromLocal8Bit(errors.right(6000)));
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
        throw job::Failure(QStringLiteral("the second start ended with %1:\n").arg(second.exitCode()) +
                           QString::fromLocal8Bit(errors.right(4000)));
    // The running program takes the path from its event queue once it has answered.
    app.Idle();
}

// Three values typed into empty cells, each its own edit, leave three autosaves, each the project
// as it stood after its edit. The project opened again from its file (the edits not kept), File >
// Open latest autosave file gives back the project of the last edit, the grid shows its last value,
// the file label names that autosave and the title stays. The program holds it as work of its own
// with no file yet: it asks to save it, Save has nowhere to go and leaves the project opened before
// as it was, and Save As writes the recovered project.
void TestJobOutsideFiles::latestOfSeveralAutosavesOpened() {
    job::Step([&] {
        const QStringList earlier = Autosaves(app);
        // Apart, so no two clicks make a double click.
        const QVector<GridCell> cells = {{job::Action, 6, 100}, {job::Action, 5, 110}, {job::Action, 3, 120}};
        QVector<Snapshot> edits{app.Save()};
        for (int i = 0; i < cells.size(); ++i) {
            if (!job::Value(edits.last(), cells[i]).isEmpty())
                throw job::Failure(QStringLiteral("the step expects %1 empty").arg(job::Name(cells[i])));
            app.ClickCell(cells[i].field, cells[i].track, cells[i].frame);
            app.Type(QString::number(i + 1) + QLatin1Char('\n'));
            edits.append(app.Save());
            job::Allowed allowed;
            job::Holds(allowed, edits[i], cells[i], {QString::number(i + 1)});
            job::ExpectOnly(edits[i], edits.last(), allowed,
                            QStringLiteral("%1 Return in %2").arg(i + 1).arg(job::Name(cells[i])));
        }
        edits.removeFirst();
        QStringList written;
        app.WaitUntil(QStringLiteral("an autosave of each edit"), [&] {
            written = Autosaves(app);
            for (const QString& path : earlier)
                written.removeAll(path);
            return written.size() >= edits.size() &&
                   job::ParseProject(ReadFile(written.last())).leaves == edits.last().leaves;
        });
        if (written.size() != edits.size())
            throw job::Failure(QStringLiteral("%1 edits left %2 autosaves: %3")
                                   .arg(edits.size())
                                   .arg(written.size())
                                   .arg(written.join(QStringLiteral(", "))));
        for (int i = 0; i < edits.size(); ++i)
            job::ExpectLeaves(edits[i], job::ParseProject(ReadFile(written[i])),
                              QStringLiteral("the autosave after edit %1").arg(i + 1));

        app.OpenClean();
        const QByteArray project = ReadFile(app.ProjectPath());
        const QString title = MainWindowTitle(app);
        const QString fileLabel = QStringLiteral("application::WorkingLumoFilenameDispWidget");
        const QString opened = job::LabelIn(app, fileLabel);
        app.MenuBar(FileMenu, QStringLiteral("Open latest autosave file"));
        const joboutput::MessageBox question = joboutput::MessageBoxUp(app);
        if (!question.title.isEmpty())
            throw job::Failure(QStringLiteral("the unchanged project asked before the autosave was opened: ") +
                               question.text);
        app.WaitUntil(QStringLiteral("an autosave to be opened"),
                      [&] { return job::LabelIn(app, fileLabel) != opened; });
        app.ShowTimeTable(0, 0);
        app.ClickCell(cells.last().field, cells.last().track, cells.last().frame);
        const QString shown = job::LabelIn(app, QStringLiteral("application::CurValueDispWidget"));
        if (shown != QString::number(cells.size()))
            throw job::Failure(QStringLiteral("%1 shows \"%2\" in the opened autosave, the last edit typed %3")
                                   .arg(job::Name(cells.last()), shown)
                                   .arg(cells.size()));
        const QString newest = QFileInfo(written.last()).fileName();
        if (job::LabelIn(app, fileLabel) != newest)
            throw job::Failure(QStringLiteral("the file label names %1, not the newest autosave %2")
                                   .arg(job::LabelIn(app, fileLabel), newest));
        if (MainWindowTitle(app) != title)
            throw job::Failure(QStringLiteral("the title became \"%1\" with the autosave, it was \"%2\"")
                                   .arg(MainWindowTitle(app), title));

        if (!app.AsksToSave())
            throw job::Failure(QStringLiteral("the program does not ask to save the project of the autosave"));
        if (job::MenuEntryEnabled(app, FileMenu, QStringLiteral("Save lumo file")))
            throw job::Failure(QStringLiteral("Save is offered for the autosave, over the project opened before"));
        app.Tap('s', {job::keys::Control});
        if (ReadFile(app.ProjectPath()) != project)
            throw job::Failure(QStringLiteral("Ctrl+S wrote the autosave over the project opened before it"));
        const QString recovered = app.WorkPath(QStringLiteral("recovered.lumo"));
        app.SaveAs(recovered);
        job::ExpectLeaves(edits.last(), job::ParseProject(ReadFile(recovered)),
                          QStringLiteral("the newest autosave opened and saved as ") + recovered);
    });
}

void TestJobOutsideFiles::secondStartHandsItsFileOver_data() {
    QTest::addColumn<int>("handOver");
    QTest::newRow("into ACTION") << int(HandOver::IntoAction);
    QTest::newRow("into CELL") << int(HandOver::IntoCell);
    QTest::newRow("updates not received") << int(HandOver::NotReceiving);
    QTest::newRow("while a memo is edited") << int(HandOver::WhileMemoEdited);
}

// With the first cut's second table shown, the program started a second time with an exchange file
// ends with 0 by itself, showing nothing, and hands the file to the window open, which imports it
// into the table shown as its menu's import would, into the field the import type names, tells
// nothing, holds the import as a change and takes it back with one Undo. Not receiving updates, or
// with a memo open for drawing (which it says), it imports nothing.
void TestJobOutsideFiles::secondStartHandsItsFileOver() {
    QFETCH(int, handOver);
    job::Step([&] {
        const HandOver how = HandOver(handOver);
        job::SetMenuEntryChecked(app, ClipMenu, ReceiveUpdates, how != HandOver::NotReceiving);
        job::SetMenuEntryChecked(app, ClipMenu, ImportIntoAction, how != HandOver::IntoCell);
        app.ShowTimeTable(0, 1);
        const Snapshot before = app.Save();
        const QString path = app.WorkPath(QStringLiteral("painted.xdts"));
        WriteFile(path, PaintedXdts());

        if (how == HandOver::NotReceiving || how == HandOver::WhileMemoEdited) {
            const GridCell memo{job::Action, 0, 30, 1};
            job::Allowed allowed;
            if (how == HandOver::WhileMemoEdited) {
                // The memo opened on an empty cell is kept, blank.
                allowed.patterns << QRegularExpression::escape(job::FramePath(memo)) + QStringLiteral("/.*");
                app.ClickCell(memo.field, memo.track, memo.frame);
                app.Tap(MemoKey, {job::keys::Control});
                app.WaitForWindow(Palette);
            }
            StartSecondWith(path);
            if (how == HandOver::WhileMemoEdited) {
                const joboutput::MessageBox box =
                    joboutput::WaitForMessageBox(app, QStringLiteral("the refusal of the handed-over file"));
                if (box.title != QLatin1String("Select and import xdts file(ACTION)") ||
                    box.text != QLatin1String("Could not load the CLIP STUDIO edit result."))
                    throw job::Failure(QStringLiteral("the refusal reads %1: %2").arg(box.title, box.text));
                job::ClickButton(app, box.title, QStringLiteral("OK"));
                app.WaitForWindowGone(QStringLiteral("QMessageBox"));
                const QString palette = app.WaitForWindow(Palette).value("title").toString();
                job::ClickButton(app, palette, QStringLiteral("Finish"));
                app.WaitForWindowGone(Palette);
            }
            job::ExpectOnly(before, app.Save(), allowed, QStringLiteral("the handed-over file not taken"));
            return;
        }

        const int field = how == HandOver::IntoAction ? job::Action : job::Cell;
        const QString importEntry = how == HandOver::IntoAction ? QStringLiteral("Select and import xdts file(ACTION)")
                                                                : QStringLiteral("Select and import xdts file(CELL)");
        app.MenuBar(FileMenu, importEntry);
        joboutput::AnswerFileDialog(app, path);
        const Snapshot viaMenu = app.Save();
        job::ExpectOnly(
            before, viaMenu,
            {{{job::TablePath(0, 1) + QStringLiteral("/name"), QStringLiteral("painted")}},
             {QRegularExpression::escape(job::TablePath(0, 1) + QLatin1Char('/')) + QStringLiteral(".*"),
              QRegularExpression::escape(job::SheetPath(0) + QStringLiteral("/free/")) + QStringLiteral(".*")}},
            importEntry);
        if (job::Value(viaMenu, GridCell{field, 0, 0, 1}) != QLatin1String("3") ||
            job::Value(viaMenu, GridCell{field, 0, 5, 1}) != QLatin1String("4"))
            throw job::Failure(
                QStringLiteral("%1 did not write 3 and 4 into the field's first layer").arg(importEntry));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + importEntry);

        StartSecondWith(path);
        const joboutput::MessageBox box = joboutput::MessageBoxUp(app);
        if (!box.title.isEmpty())
            throw job::Failure(QStringLiteral("the hand-over told %1: %2").arg(box.title, box.text));
        const QJsonArray tabs = app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
        if (tabs[1].toObject().value("text").toString() != QLatin1String("painted") ||
            !tabs[1].toObject().value("current").toBool())
            throw job::Failure(QStringLiteral("the second table's tab is not current under the name painted"));
        if (!app.AsksToSave())
            throw job::Failure(QStringLiteral("the handed-over import is not held as a change"));
        job::ExpectSame(viaMenu, app.Save(), QStringLiteral("the handed-over file against ") + importEntry);
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the handed-over import"));
    });
}

LUMO_TEST_MAIN(TestJobOutsideFiles)
#include "tst_job_outside_files.moc"
