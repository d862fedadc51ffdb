#include "job.h"

#include "common/leak_check_failure.h"
#include "job_start_project.h"
#include "x11_connection.h"
#include "x11_input.h"
#include "x11_windows.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <vector>

namespace job {

namespace {

// Start-up under the sanitizers on a loaded machine; each answer of the probe after that.
constexpr int StartTimeoutMs = 180000;
constexpr int ReplyTimeoutMs = 60000;
// How long each answer of the probe may take while a step's leftovers are closed, before the
// program is started again: a failed step costs its own timeout, not one more for each after it.
constexpr int LeftoverTimeoutMs = 5000;
// Escapes and close requests tried on the leftovers before the program is given up.
constexpr int LeftoverRounds = 16;
// How often a condition outside the program (a file written on a thread) is looked at again.
constexpr int PollMs = 20;
constexpr char MarkAtom[] = "_LUMO_PROBE_MARK";
// The programs started and not yet gone: a failed step may have left a menu or a dialog open in one.
std::vector<Program*> started;

// A window that is no leftover: a flash message, which takes no input and goes by itself, or a
// tool tip the pointer resting on a button brings up.
bool Passing(const QJsonObject& window) {
    return window.value("noInput").toBool() || window.value("class") == QLatin1String("QTipLabel");
}

QString Plain(QString text) {
    // Menu texts carry their mnemonic mark and, after a tab, their key.
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&')).trimmed();
}

QRect RectOf(const QJsonObject& rect) {
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("w").toInt(), rect.value("h").toInt());
}

QString SettingsFolder(const QString& home) {
    return home + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
}

bool HasSanitizerReport(const QByteArray& errors) {
    return errors.contains("Sanitizer") || errors.contains("runtime error");
}

} // namespace

Program::Program()
    : replyTimeoutMs(ReplyTimeoutMs) {}

Program::~Program() {
    started.erase(std::remove(started.begin(), started.end(), this), started.end());
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
}

void Program::Start() {
    Start(Options());
}

void Program::Start(const Options& options) {
    if (!work.isValid())
        throw Failure(QStringLiteral("no work folder"));
    const QString home = Home();
    // A second start finds the settings the first one left.
    if (!QFileInfo::exists(SettingsFolder(home) + QStringLiteral("/shortcut_key.ini")))
        WriteStartSettings(home);
    KeepStartSettings();
    startOptions = options;
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("LUMO_APP_PROBE", "1");
    environment.insert("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1");
    environment.insert("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
    for (const QString& name : options.unset)
        environment.remove(name);
    for (auto it = options.set.begin(); it != options.set.end(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    output.clear();
    errors.clear();
    endReported = false;
    marks = 0;
    process.start(QStringLiteral(APP_EXECUTABLE), options.arguments);
    if (std::find(started.begin(), started.end(), this) == started.end())
        started.push_back(this);
    if (!process.waitForStarted(StartTimeoutMs))
        throw Failure(QStringLiteral("the program did not start: ") + process.errorString());
    QJsonObject hello;
    process.write("hello\n");
    QElapsedTimer clock;
    clock.start();
    // The first answer waits for the main window, which takes long under the sanitizers.
    while (hello.isEmpty()) {
        WaitForReply(hello);
        if (hello.isEmpty() && clock.elapsed() > StartTimeoutMs)
            throw Failure(QStringLiteral("timed out waiting for the main window to show"));
    }
    mainWindow = hello.value("window").toString().toULongLong();
    if (mainWindow == 0)
        throw Failure(QStringLiteral("the probe named no main window"));
    Activate(mainWindow);
    project = WorkPath(QStringLiteral("job.lumo"));
    QFile::remove(project);
    startProject = options.openStartProject;
    if (startProject) {
        pristine = StartProject();
        OpenPristine();
    } else {
        SaveAs(project);
        QFile saved(project);
        if (saved.open(QIODevice::ReadOnly))
            pristine = saved.readAll();
    }
    if (options.setUp)
        options.setUp();
}

void Program::KeepStartSettings() {
    startSettings.clear();
    const QDir folder(SettingsFolder(Home()));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            startSettings.insert(name, file.readAll());
    }
}

// The settings files go back to what the last start found (a job may write some between two starts
// of its own), as a start after a step that had the program write its own would not be that start.
void Program::Restart() {
    ReadOutput();
    const bool endedAlone =
        !Running() && !endReported &&
        (HasSanitizerReport(errors) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
    ReadOutput();
    const QByteArray ended = errors;
    const QDir folder(SettingsFolder(Home()));
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (!startSettings.contains(name))
            QFile::remove(folder.filePath(name));
    }
    for (auto it = startSettings.cbegin(); it != startSettings.cend(); ++it) {
        QFile file(folder.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            throw Failure(QStringLiteral("cannot write back the start's ") + file.fileName());
    }
    Start(startOptions);
    if (endedAlone)
        throw Failure(QStringLiteral("the program had ended since the step before, which did not say so; it is "
                                     "started again:\n") +
                      QString::fromLocal8Bit(ended.right(6000)));
}

void Program::Stop() {
    if (process.state() == QProcess::NotRunning)
        throw Ended(QStringLiteral("the program had ended before the job closed it"));
    xwindows::RequestClose(mainWindow);
    WaitForEnd();
}

void Program::WaitForEnd() {
    // An end the job waits for is checked here, not by a start after it.
    endReported = true;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < StartTimeoutMs) {
        process.waitForFinished(1000);
        ReadOutput();
    }
    ReadOutput();
    if (process.state() != QProcess::NotRunning)
        throw Failure(QStringLiteral("timed out waiting for the program to end after its window was closed"));
    // The job's end cannot be run again as a session can: the tool's own failure is told, not
    // taken for a report of the program.
    if (lumotest::OnlyTheLeakCheckFailed(errors)) {
        qWarning("the leak check at the program's exit failed by itself and checked nothing:\n%s",
                 errors.right(2000).constData());
        return;
    }
    if (HasSanitizerReport(errors))
        throw Failure(QStringLiteral("a sanitizer reported:\n") + QString::fromLocal8Bit(errors.right(6000)));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Failure(QStringLiteral("the program ended with %1:\n").arg(process.exitCode()) +
                      QString::fromLocal8Bit(errors.right(4000)));
}

bool Program::Running() const {
    return process.state() == QProcess::Running;
}

qint64 Program::ProcessId() const {
    return process.processId();
}

Failure Program::Ended(const QString& what) {
    endReported = true;
    return Failure(what + QStringLiteral(":\n") + QString::fromLocal8Bit(errors.right(6000)));
}

QString Program::Home() const {
    return work.filePath(QStringLiteral("home"));
}

QString Program::WorkPath(const QString& name) const {
    return work.filePath(name);
}

QString Program::ProjectPath() const {
    return project;
}

QByteArray Program::Errors() const {
    return errors;
}

QProcessEnvironment Program::Environment() const {
    return environment;
}

void Program::ReadOutput() {
    output += process.readAllStandardOutput();
    const QByteArray more = process.readAllStandardError();
    if (!more.isEmpty()) {
        errors += more;
        // Shown as it comes, so a report or a slow step can be seen in the CTest log.
        std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
    }
}

void Program::WaitForReply(QJsonObject& reply) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < replyTimeoutMs) {
        ReadOutput();
        int end = 0;
        while ((end = output.indexOf('\n')) >= 0) {
            const QByteArray line = output.left(end);
            output.remove(0, end + 1);
            if (!line.startsWith("probe: "))
                continue;
            reply = QJsonDocument::fromJson(line.mid(7)).object();
            return;
        }
        if (process.state() != QProcess::Running)
            throw Ended(QStringLiteral("the program ended"));
        process.waitForReadyRead(100);
    }
}

QJsonObject Program::Ask(const QString& request) {
    if (process.state() != QProcess::Running)
        throw Ended(QStringLiteral("the program is not running (asked: %1)").arg(request));
    process.write(request.toUtf8() + '\n');
    QJsonObject reply;
    WaitForReply(reply);
    if (reply.isEmpty())
        throw Failure(QStringLiteral("timed out waiting for the probe to answer \"%1\"").arg(request));
    return reply;
}

void Program::Idle() {
    ++marks;
    {
        X11Connection connection;
        if (!connection.display)
            throw Failure(QStringLiteral("no X display"));
        // Every input of the driver went through connections that XSync before they closed, so
        // this property change reaches the server after all of it.
        const Atom atom = XInternAtom(connection.display, MarkAtom, False);
        const long value = long(marks);
        XChangeProperty(connection.display, ::Window(mainWindow), atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(connection.display, False);
    }
    process.write(QStringLiteral("idle %1\n").arg(marks).toUtf8());
    QJsonObject reply;
    WaitForReply(reply);
    if (reply.isEmpty()) {
        process.write("busy\n");
        QJsonObject busy;
        while (!busy.contains("busy")) {
            busy = QJsonObject();
            WaitForReply(busy);
            if (busy.isEmpty())
                break;
        }
        throw Failure(QStringLiteral("timed out waiting for the program to be idle: ") + busy.value("busy").toString());
    }
    if (reply.value("idle").toVariant().toLongLong() != marks)
        throw Failure(QStringLiteral("the probe answered idle with ") +
                      QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

void Program::WaitUntil(const QString& what, const std::function<bool()>& check, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Idle();
        if (check())
            return;
        if (clock.elapsed() > timeoutMs)
            throw Failure(QStringLiteral("timed out waiting for ") + what);
        QThread::msleep(PollMs);
    }
}

QJsonArray Program::Widgets(const QString& className, const QString& name) {
    return Ask(QStringLiteral("widgets %1 %2").arg(className, name)).value("widgets").toArray();
}

QRect Program::Widget(const QString& className, const QString& name, int index) {
    const QJsonArray widgets = Widgets(className, name);
    if (index >= widgets.size())
        throw Failure(QStringLiteral("no visible widget %1 named %2 (index %3)").arg(className, name).arg(index));
    return RectOf(widgets[index].toObject());
}

QRect Program::Item(const QString& className, const QString& name, int row, int column, bool* visible) {
    const QJsonObject reply = Ask(QStringLiteral("item %1 %2 %3 %4").arg(className, name).arg(row).arg(column));
    if (reply.contains("error"))
        throw Failure(reply.value("error").toString() + QStringLiteral(" (row %1, column %2)").arg(row).arg(column));
    if (visible)
        *visible = reply.value("visible").toBool();
    return RectOf(reply);
}

QRect Program::CellRect(int field, int track, int frame, int sub, bool* visible) {
    const QJsonObject reply = Ask(QStringLiteral("cell %1 %2 %3 %4").arg(field).arg(track).arg(sub).arg(frame));
    if (reply.contains("error"))
        throw Failure(reply.value("error").toString() +
                      QStringLiteral(" (field %1, track %2, frame %3)").arg(field).arg(track).arg(frame));
    if (visible)
        *visible = reply.value("visible").toBool();
    return RectOf(reply);
}

QPoint Program::ButtonCentre(const QString& className, const QString& text) {
    QStringList seen;
    for (const QJsonValue& value : Widgets(className)) {
        const QString shown = value.toObject().value("text").toString().remove(QLatin1Char('&'));
        if (shown == text)
            return Centre(value.toObject());
        seen.append(shown);
    }
    throw Failure(QStringLiteral("no %1 %2 is shown (there are: %3)").arg(className, text, seen.join(", ")));
}

QRect Program::NearestWidget(const QString& className, const QPoint& corner) {
    QRect best;
    for (const QJsonValue& value : Widgets(className)) {
        const QRect rect = RectOf(value.toObject());
        if (best.isNull() || (rect.topLeft() - corner).manhattanLength() < (best.topLeft() - corner).manhattanLength())
            best = rect;
    }
    if (best.isNull())
        throw Failure(QStringLiteral("no %1 is shown").arg(className));
    return best;
}

QVector<PaintedText> Program::PaintedTexts(const QString& className, const QString& name) {
    const QJsonObject reply = Ask(QStringLiteral("painted %1 %2").arg(className, name));
    if (reply.contains("error"))
        throw Failure(reply.value("error").toString());
    if (!reply.value("onScreen").toBool())
        throw Failure(
            QStringLiteral("the screen does not show what %1 paints now: a repaint has not reached it").arg(className));
    QVector<PaintedText> texts;
    for (const QJsonValue& value : reply.value("painted").toArray())
        texts.append({value.toObject().value("text").toString(), RectOf(value.toObject())});
    return texts;
}

QJsonArray Program::Windows() {
    return Ask(QStringLiteral("windows")).value("windows").toArray();
}

QJsonObject Program::Focus() {
    return Ask(QStringLiteral("focus"));
}

// There is no window manager: the job gives the input focus where a click-to-focus window manager
// would, to the window clicked in (the smallest of the program's windows under the point, as
// dialogs and tool windows lie above the main window) unless a pop-up is there, and to a window
// that maps active.
void Program::FocusWindowAt(const QPoint& at) {
    quint64 target = 0;
    qint64 area = -1;
    for (const QJsonValue& value : Windows()) {
        const QJsonObject window = value.toObject();
        // The click passes through a window that takes no input; no window manager focuses it.
        if (!RectOf(window).contains(at) || window.value("noInput").toBool())
            continue;
        if (window.value("popup").toBool())
            return;
        const qint64 size = qint64(window.value("w").toInt()) * window.value("h").toInt();
        if (area < 0 || size < area) {
            area = size;
            target = window.value("active").toBool() ? 0 : window.value("id").toString().toULongLong();
        }
    }
    if (target != 0)
        Activate(target);
}

void Program::Activate(quint64 window) {
    X11Connection connection;
    if (!connection.display)
        throw Failure(QStringLiteral("no X display"));
    XSetInputFocus(connection.display, ::Window(window), RevertToParent, CurrentTime);
    XSync(connection.display, False);
    Idle();
}

void Program::MoveWindow(quint64 window, const QPoint& to) {
    X11Connection connection;
    if (!connection.display)
        throw Failure(QStringLiteral("no X display"));
    XMoveWindow(connection.display, ::Window(window), to.x(), to.y());
    XSync(connection.display, False);
    Idle();
}

void Program::Click(const QPoint& at, unsigned int button) {
    FocusWindowAt(at);
    xinput::Click(at, button);
    Idle();
}

void Program::DoubleClick(const QPoint& at) {
    FocusWindowAt(at);
    xinput::DoubleClick(at);
    Idle();
}

void Program::MoveTo(const QPoint& at) {
    xinput::MoveTo(at);
    Idle();
}

void Program::Drag(const QPoint& from, const QPoint& to) {
    FocusWindowAt(from);
    xinput::Press(from);
    Idle();
    MoveHeldTo(from, to);
}

void Program::MoveHeldTo(const QPoint& from, const QPoint& to) {
    // In steps, as a hand moves, so every widget on the way sees the motion.
    constexpr int Steps = 8;
    for (int i = 1; i <= Steps; ++i) {
        xinput::MoveTo(from + (to - from) * i / Steps);
        Idle();
    }
    xinput::Release();
    Idle();
}

void Program::HoldAndDrag(const QPoint& from, const QPoint& to) {
    FocusWindowAt(from);
    xinput::Press(from);
    Idle();
    try {
        WaitUntil(QStringLiteral("the long press to start a drag"),
                  [this] { return Ask(QStringLiteral("drag")).value("drag").toBool(); });
    } catch (const Failure&) {
        xinput::Release();
        throw;
    }
    MoveHeldTo(from, to);
}

// When a window closes, a window manager gives the focus to the one below: a modal window that is
// still up, or else the main window.
void Program::KeepFocus() {
    if (!Focus().value("active").isNull())
        return;
    quint64 target = mainWindow;
    for (const QJsonValue& value : Windows()) {
        if (value.toObject().value("modal").toBool())
            target = value.toObject().value("id").toString().toULongLong();
    }
    Activate(target);
}

void Program::Tap(unsigned long keysym, const QVector<unsigned long>& modifiers) {
    KeepFocus();
    xinput::TapKeyWith(keysym, modifiers);
    Idle();
}

void Program::Type(const QString& text) {
    KeepFocus();
    xinput::TypeText(text, [this] { Idle(); });
    Idle();
}

void Program::ClickCell(int field, int track, int frame, int sub) {
    bool visible = false;
    QRect cell = CellRect(field, track, frame, sub, &visible);
    const QRect grid = Widget(QStringLiteral("application::TimeTableView"));
    // The wheel over the grid brings the cell into view, as a user scrolls to it.
    for (int turn = 0; !visible && turn < 200; ++turn) {
        xinput::Click(grid.center(), cell.center().y() < grid.center().y() ? 4 : 5);
        Idle();
        cell = CellRect(field, track, frame, sub, &visible);
    }
    if (!visible)
        throw Failure(QStringLiteral("the cell of field %1, track %2, frame %3 cannot be scrolled into view")
                          .arg(field)
                          .arg(track)
                          .arg(frame));
    Click(cell.center());
}

void Program::MenuBar(const QString& menu, const QString& entry) {
    const QJsonArray actions = Ask(QStringLiteral("menubar")).value("menu").toArray();
    for (const QJsonValue& action : actions) {
        if (Plain(action.toObject().value("text").toString()) == menu) {
            Click(Centre(action.toObject()));
            WaitUntil(QStringLiteral("the %1 menu to open").arg(menu),
                      [this] { return !Ask(QStringLiteral("menu")).contains("error"); });
            ChooseMenuEntry(entry);
            return;
        }
    }
    throw Failure(QStringLiteral("the menu bar has no menu %1").arg(menu));
}

void Program::ChooseMenuEntry(const QString& entry) {
    const QJsonObject reply = Ask(QStringLiteral("menu"));
    if (reply.contains("error"))
        throw Failure(QStringLiteral("no menu is open to choose %1 from").arg(entry));
    QStringList seen;
    for (const QJsonValue& action : reply.value("menu").toArray()) {
        const QString text = Plain(action.toObject().value("text").toString());
        seen.append(text);
        if (text == entry) {
            if (!action.toObject().value("enabled").toBool())
                throw Failure(QStringLiteral("the menu entry %1 is greyed").arg(entry));
            Click(Centre(action.toObject()));
            return;
        }
    }
    throw Failure(QStringLiteral("the open menu has no entry %1 (it has: %2)").arg(entry, seen.join(", ")));
}

QString Program::WindowList() {
    QStringList names;
    for (const QJsonValue& value : Windows()) {
        const QJsonObject window = value.toObject();
        names.append(QStringLiteral("%1 \"%2\"%3")
                         .arg(window.value("class").toString(), window.value("title").toString(),
                              window.value("active").toBool() ? " (active)" : ""));
    }
    return names.join(QStringLiteral(", "));
}

QJsonObject Program::WaitForWindow(const QString& className, const QString& title) {
    QJsonObject found;
    try {
        WaitUntil(QStringLiteral("a window %1 %2").arg(className, title), [&] {
            for (const QJsonValue& window : Windows()) {
                const QJsonObject object = window.toObject();
                if (object.value("class").toString() == className &&
                    (title.isEmpty() || object.value("title").toString() == title)) {
                    found = object;
                    return true;
                }
            }
            return false;
        });
    } catch (const Failure& failure) {
        throw Failure(QString::fromStdString(failure.what()) + QStringLiteral(" (up: ") + WindowList() +
                      QLatin1Char(')'));
    }
    if (!found.value("active").toBool() && !found.value("popup").toBool())
        Activate(found.value("id").toString().toULongLong());
    return found;
}

void Program::WaitForWindowGone(const QString& className) {
    WaitUntil(QStringLiteral("the window %1 to close").arg(className), [&] {
        for (const QJsonValue& window : Windows()) {
            if (window.toObject().value("class").toString() == className)
                return false;
        }
        return true;
    });
}

Snapshot Program::Save() {
    QFile::remove(project);
    Tap('s', {keys::Control});
    WaitUntil(QStringLiteral("the project to be saved to ") + project, [this] { return QFileInfo::exists(project); });
    QFile file(project);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read the saved project"));
    return ParseProject(file.readAll());
}

void Program::SaveAs(const QString& path) {
    // The job's own file: the dialog is not to ask whether to replace it.
    QFile::remove(path);
    Tap('s', {keys::Control, keys::Shift});
    WaitForWindow(QStringLiteral("QFileDialog"));
    TypeIntoFileDialog(path);
    WaitUntil(QStringLiteral("the project to be saved as ") + path, [&] { return QFileInfo::exists(path); });
    WaitForWindowGone(QStringLiteral("QFileDialog"));
}

// The file dialog selects in its list whatever the text typed so far names, and lists each folder
// on a thread; a folder not listed yet holds only what was typed into it, each at row 0. Qt's
// selection model takes a selected row for unselected while a row of the same number is being
// deselected under another folder, so typed from its start in one burst the path leaves a folder on
// the way selected beside the file (a one-letter folder is selected by the very key that deselects
// its parent), and Return opens that folder instead and empties the field. Typed name first, then
// the folders before it, the text names nothing that exists until its last key.
void Program::TypeIntoFileDialog(const QString& path) {
    Click(Widget(QStringLiteral("QLineEdit"), QStringLiteral("fileNameEdit")).center());
    Tap('a', {keys::Control});
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    Type(path.mid(slash + 1));
    if (slash >= 0) {
        Tap(XK_Home);
        Type(path.left(slash + 1));
    }
    Tap(keys::Return);
}

void Step(const std::function<void()>& body, const char* file, int line) {
    try {
        body();
    } catch (const Failure& failure) {
        ScreenshotOfFailure();
        QTest::qFail(failure.what(), file, line);
        for (Program* program : started) {
            try {
                if (program->Running())
                    program->CloseLeftovers();
            } catch (const Failure&) {
                // The step has failed already; the next one says what it meets.
            }
        }
    }
}

void Program::CloseLeftovers() {
    BringBack([this] { ClearLeftovers(); });
}

void Program::BringBack(const std::function<void()>& work) {
    // An end the harness itself meets here is no step's report of it.
    const bool reported = endReported;
    try {
        work();
    } catch (const Failure& failure) {
        endReported = reported;
        qWarning("the program is started again: %s", failure.what());
        Restart();
    }
}

void Program::ClearLeftovers() {
    struct ShortAnswers {
        int& timeout;
        const int kept;
        explicit ShortAnswers(int& timeout)
            : timeout(timeout)
            , kept(timeout) {
            timeout = LeftoverTimeoutMs;
        }
        ~ShortAnswers() { timeout = kept; }
    } shortAnswers(replyTimeoutMs);
    xinput::ReleaseHeld();
    Idle();
    // Each window is given its Escape once and then asked to close once; whatever is up after that
    // stays up.
    QSet<quint64> escaped;
    QSet<quint64> asked;
    for (int round = 0; round < LeftoverRounds; ++round) {
        const QJsonObject focus = Focus();
        if (!focus.value("popup").isNull()) {
            // A pop-up has the keyboard whichever window has the focus.
            Tap(keys::Escape);
            continue;
        }
        const QJsonObject modal = focus.value("modal").toObject();
        quint64 left = 0;
        for (const QJsonValue& value : Windows()) {
            const QJsonObject window = value.toObject();
            const quint64 id = window.value("id").toString().toULongLong();
            if (id == mainWindow || Passing(window) || asked.contains(id))
                continue;
            // The modal window on top first: the windows under it take no input.
            const bool top =
                window.value("class") == modal.value("class") && window.value("title") == modal.value("title");
            if (left == 0 || top)
                left = id;
            if (top)
                break;
        }
        if (left != 0 && !escaped.contains(left)) {
            escaped.insert(left);
            Activate(left);
            Tap(keys::Escape);
        } else if (left != 0) {
            asked.insert(left);
            xwindows::RequestClose(left);
            Idle();
        } else if (focus.value("editing").toBool() && !escaped.contains(mainWindow)) {
            escaped.insert(mainWindow);
            Activate(mainWindow);
            Tap(keys::Escape);
        } else {
            break;
        }
    }
    // A window manager gives the focus to the window below one that closes; the main window is
    // all that is left, and may not have it (a tool window that takes no focus may have been
    // clicked).
    Activate(mainWindow);
    QStringList left;
    bool mainActive = false;
    for (const QJsonValue& value : Windows()) {
        const QJsonObject window = value.toObject();
        if (window.value("id").toString().toULongLong() == mainWindow)
            mainActive = window.value("active").toBool();
        else if (!Passing(window))
            left.append(window.value("class").toString() + QStringLiteral(" is up"));
    }
    const QJsonObject focus = Focus();
    if (!mainActive)
        left.append(QStringLiteral("the main window is not active"));
    if (!focus.value("popup").isNull())
        left.append(QStringLiteral("a pop-up is open"));
    if (focus.value("editing").toBool())
        left.append(QStringLiteral("a text box is open"));
    if (!left.isEmpty())
        throw Failure(QStringLiteral("the leftovers of a step did not go: ") + left.join(QStringLiteral(", ")));
}

void ScreenshotOfFailure() {
    QString name = QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "job");
    if (QTest::currentDataTag())
        name += QLatin1Char('-') +
                QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR "/jobs"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ARTIFACT_DIR "/jobs/failed-") + name +
                                                         QStringLiteral(".png"));
}

void Program::Screenshot(const QString& name) {
    Idle();
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR "/jobs"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ARTIFACT_DIR "/jobs/") + name +
                                                         QStringLiteral(".png"));
}

QPoint Centre(const QJsonObject& rect) {
    return QPoint(rect.value("x").toInt() + rect.value("w").toInt() / 2,
                  rect.value("y").toInt() + rect.value("h").toInt() / 2);
}

void Program::Open(const QString& path) {
    Tap('o', {keys::Control});
    bool asked = false;
    WaitUntil(QStringLiteral("the file dialog to open a project"), [&] {
        for (const QJsonValue& value : Windows()) {
            const QString className = value.toObject().value("class").toString();
            if (className == QLatin1String("QFileDialog"))
                return true;
            asked = asked || className == QLatin1String("QMessageBox");
        }
        if (asked) {
            // Whether to save the changes first: no, the step's changes are not kept.
            for (const QJsonValue& button : Widgets(QStringLiteral("QPushButton"))) {
                const QString text = button.toObject().value("text").toString().remove(QLatin1Char('&'));
                if (text == QLatin1String("No") || text == QLatin1String("Discard") ||
                    text == QLatin1String("Don't Save")) {
                    Click(Centre(button.toObject()));
                    break;
                }
            }
        }
        return false;
    });
    TypeIntoFileDialog(path);
    WaitForWindowGone(QStringLiteral("QFileDialog"));
}

void Program::OpenClean() {
    if (!Running()) {
        Restart();
        return;
    }
    BringBack([this] {
        ClearLeftovers();
        OpenPristine();
    });
}

void Program::OpenPristine() {
    QFile::remove(project);
    QFile file(project);
    if (!file.open(QIODevice::WriteOnly) || file.write(pristine) != pristine.size())
        throw Failure(QStringLiteral("cannot write the clean project"));
    file.close();
    Open(project);
    // A project opens on its last cut's last table; the steps start from the first.
    if (startProject)
        ShowTimeTable(0, 0);
    // Wait until the window shows the opened project: the next save gives its bytes.
    const Snapshot opened = Save();
    if (opened.bytes != pristine) {
        const QVector<Change> changes = Diff(ParseProject(pristine), opened);
        throw Failure(
            QStringLiteral("the clean project opened and saved again is not the same bytes (%1 against %2):\n")
                .arg(opened.bytes.size())
                .arg(pristine.size()) +
            (changes.isEmpty() ? QStringLiteral("(same values, other bytes)") : Describe(changes)));
    }
}

void Program::ShowTimeTable(int sheet, int table) {
    const QString cut = QStringLiteral("item QListWidget * %1 0").arg(sheet);
    const QJsonObject row = Ask(cut);
    if (row.contains("error"))
        throw Failure(
            QStringLiteral("the header lists no cut %1: %2").arg(sheet + 1).arg(row.value("error").toString()));
    if (!row.value("current").toBool()) {
        Click(Centre(row));
        WaitUntil(QStringLiteral("cut %1 to be shown").arg(sheet + 1),
                  [&] { return Ask(cut).value("current").toBool(); });
    }
    const auto tab = [&] {
        const QJsonArray tabs = Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
        // The last tab adds a table.
        if (table + 1 >= tabs.size())
            throw Failure(QStringLiteral("cut %1 has no time table %2").arg(sheet + 1).arg(table + 1));
        return tabs[table].toObject();
    };
    if (!tab().value("current").toBool())
        Click(Centre(tab()));
    WaitUntil(QStringLiteral("time table %1 of cut %2 to be shown").arg(table + 1).arg(sheet + 1),
              [&] { return tab().value("current").toBool(); });
}

bool Program::AsksToSave() {
    Tap('o', {keys::Control});
    bool asked = false;
    WaitUntil(QStringLiteral("the save question or the file dialog after Ctrl+O"), [&] {
        for (const QJsonValue& value : Windows()) {
            const QString className = value.toObject().value("class").toString();
            asked = className == QLatin1String("QMessageBox");
            if (asked || className == QLatin1String("QFileDialog"))
                return true;
        }
        return false;
    });
    if (!asked) {
        Tap(keys::Escape);
        WaitForWindowGone(QStringLiteral("QFileDialog"));
        return false;
    }
    for (const QJsonValue& button : Widgets(QStringLiteral("QPushButton"))) {
        if (button.toObject().value("text").toString().remove(QLatin1Char('&')) == QLatin1String("Cancel")) {
            Click(Centre(button.toObject()));
            WaitForWindowGone(QStringLiteral("QMessageBox"));
            return true;
        }
    }
    throw Failure(QStringLiteral("the save question has no Cancel button"));
}

void Program::ExpectUnmodified(const QString& step) {
    if (AsksToSave())
        throw Failure(step + QStringLiteral(": the program asks to save changes afterwards, though the step changed "
                                            "nothing of the project"));
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace job
