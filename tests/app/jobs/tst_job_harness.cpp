// The start of a job's step, as the harness gives it after a step that stopped half-way: each row
// leaves behind what such a step leaves (a dialog, a tool window with the keyboard, a button or a
// key held, an open text box, a program killed or hung) without failing, and the next row, begun
// through init() as every step is, first checks that it meets the start: the main window alone,
// active and with the keyboard, nothing held, no text box, the start project unchanged, and the
// setting the job's set-up turns on turned on once.

#include "common/test_main.h"
#include "job.h"
#include "job_start_project.h"
#include "x11_connection.h"
#include "x11_input.h"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <QJsonDocument>

using job::Program;

namespace {

const QString Tools = QStringLiteral("Tools(T)");
const QString UpperCaseNames = QStringLiteral("Upper-case layer names in CELL");

// The window that has the keyboard, as the X server sees it.
quint64 KeyboardWindow() {
    X11Connection connection;
    ::Window window = 0;
    int revert = 0;
    if (connection.display)
        XGetInputFocus(connection.display, &window, &revert);
    return window;
}

void HoldKey(unsigned long keysym) {
    X11Connection connection;
    if (!connection.display)
        return;
    XTestFakeKeyEvent(connection.display, XKeysymToKeycode(connection.display, keysym), True, CurrentTime);
    XSync(connection.display, False);
}

// The centre of the button with the text in the window of that title; an empty point while there is none.
QPoint ButtonIn(Program& app, const QString& title, const QString& text) {
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QAbstractButton"))) {
        if (value.toObject().value("window") == title && value.toObject().value("text") == text)
            return job::Centre(value.toObject());
    }
    return QPoint();
}

bool MenuEntryChecked(Program& app, const QString& menu, const QString& entry) {
    for (const QJsonValue& action : app.Ask(QStringLiteral("menubar")).value("menu").toArray()) {
        if (action.toObject().value("text").toString().remove(QLatin1Char('&')) == menu)
            app.Click(job::Centre(action.toObject()));
    }
    app.WaitUntil(QStringLiteral("the %1 menu to open").arg(menu),
                  [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
    bool checked = false;
    for (const QJsonValue& action : app.Ask(QStringLiteral("menu")).value("menu").toArray()) {
        if (action.toObject().value("text").toString().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) ==
            entry)
            checked = action.toObject().value("checked").toBool();
    }
    app.Tap(job::keys::Escape);
    app.WaitUntil(QStringLiteral("the %1 menu to close").arg(menu),
                  [&] { return app.Ask(QStringLiteral("menu")).contains("error"); });
    return checked;
}

} // namespace

class TestJobHarness : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void leftoverGoneAtTheNextStep_data();
    void leftoverGoneAtTheNextStep();
    void lastLeftoverGone();

private:
    // Throws Failure, naming what the step before left, unless the program is at its start.
    void ExpectStart();
    void Leave(const QString& leftover);

    Program app;
    QString left = QStringLiteral("nothing (the start)");
};

void TestJobHarness::initTestCase() {
    job::Step([&] {
        Program::Options options;
        options.setUp = [this] { app.MenuBar(Tools, UpperCaseNames); };
        app.Start(options);
    });
}

void TestJobHarness::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobHarness::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobHarness::leftoverGoneAtTheNextStep_data() {
    QTest::addColumn<QString>("leftover");
    for (const char* leftover :
         {"ten-key pad clicked", "modal dialog", "modal dialog that keeps Escape", "save question", "menu",
          "button held in a drag on the grid", "button held in a drag in a modal dialog", "Control held",
          "text box with its history list", "program killed", "program not answering"})
        QTest::newRow(leftover) << QString::fromLatin1(leftover);
}

void TestJobHarness::leftoverGoneAtTheNextStep() {
    QFETCH(QString, leftover);
    job::Step([&] {
        ExpectStart();
        Leave(leftover);
        left = leftover;
    });
}

void TestJobHarness::lastLeftoverGone() {
    job::Step([&] { ExpectStart(); });
}

void TestJobHarness::ExpectStart() {
    const QString after = QStringLiteral("after a step that left %1: ").arg(left);
    // Before any click or key of this step, which would give the focus where they go.
    if (xinput::AnyHeld())
        throw job::Failure(after + QStringLiteral("a button or a key is held down"));
    if (KeyboardWindow() != app.MainWindowId())
        throw job::Failure(after +
                           QStringLiteral("the keyboard is not the main window's (up: %1)").arg(app.WindowList()));
    for (const QJsonValue& value : app.Windows()) {
        const QJsonObject window = value.toObject();
        const bool main = window.value("id").toString().toULongLong() == app.MainWindowId();
        if (main && !window.value("active").toBool())
            throw job::Failure(after + QStringLiteral("the main window is not active"));
        if (!main && !window.value("noInput").toBool())
            throw job::Failure(after + QStringLiteral("a window is up: ") + app.WindowList());
    }
    const QJsonObject focus = app.Focus();
    if (!focus.value("popup").isNull() || !focus.value("modal").isNull() || focus.value("editing").toBool())
        throw job::Failure(after + QStringLiteral("the focus is not at rest: ") +
                           QString::fromUtf8(QJsonDocument(focus).toJson(QJsonDocument::Compact)));
    if (app.Save().bytes != job::StartProject())
        throw job::Failure(after + QStringLiteral("the project saved is not the start project"));
    app.ExpectUnmodified(after.chopped(2));
    if (!MenuEntryChecked(app, Tools, UpperCaseNames))
        throw job::Failure(after + QStringLiteral("the set-up's %1 is off").arg(UpperCaseNames));
}

void TestJobHarness::Leave(const QString& leftover) {
    const QString tenKeyEditor = QStringLiteral("application::TenKeyEditDialog");
    if (leftover == QLatin1String("ten-key pad clicked")) {
        // The pad takes no focus, but no window manager keeps the click from giving it the keyboard.
        app.ClickCell(job::Action, 0, 9);
        app.MenuBar(Tools, QStringLiteral("Ten key"));
        QPoint five;
        app.WaitUntil(QStringLiteral("the ten-key pad's 5"), [&] {
            five = ButtonIn(app, QStringLiteral("Ten key"), QStringLiteral("5"));
            return !five.isNull();
        });
        app.Click(five);
    } else if (leftover == QLatin1String("modal dialog")) {
        app.MenuBar(Tools, QStringLiteral("Edit ten key"));
        app.WaitForWindow(tenKeyEditor);
    } else if (leftover == QLatin1String("modal dialog that keeps Escape")) {
        // The combined-cut slip gives its keys to its canvas.
        app.Tap('u', {job::keys::Control, job::keys::Shift});
        app.WaitForWindow(QStringLiteral("application::CompositeSlipDialog"));
    } else if (leftover == QLatin1String("save question")) {
        app.ClickCell(job::Action, 0, 9);
        app.Type(QStringLiteral("7\n"));
        app.Tap('o', {job::keys::Control});
        app.WaitForWindow(QStringLiteral("QMessageBox"));
    } else if (leftover == QLatin1String("menu")) {
        app.ClickCell(job::Action, 0, 9);
        app.Click(app.CellRect(job::Action, 0, 9).center(), 3);
        app.WaitUntil(QStringLiteral("the grid's menu"),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
    } else if (leftover == QLatin1String("button held in a drag on the grid")) {
        const QPoint from = app.CellRect(job::Action, 1, 2).center();
        xinput::Press(from);
        app.Idle();
        xinput::MoveTo(app.CellRect(job::Action, 2, 6).center());
        app.Idle();
    } else if (leftover == QLatin1String("button held in a drag in a modal dialog")) {
        app.MenuBar(Tools, QStringLiteral("Edit ten key"));
        const QPoint one =
            ButtonIn(app, app.WaitForWindow(tenKeyEditor).value("title").toString(), QStringLiteral("1"));
        xinput::Press(one);
        app.Idle();
        for (int i = 1; i <= 4; ++i) {
            xinput::MoveTo(one + QPoint(40 * i, 0));
            app.Idle();
        }
    } else if (leftover == QLatin1String("Control held")) {
        HoldKey(XK_Control_L);
        app.Idle();
    } else if (leftover == QLatin1String("text box with its history list")) {
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 0).center());
        app.WaitUntil(QStringLiteral("the episode's box to open"),
                      [&] { return !app.Widgets(QStringLiteral("vask::PFilteringComboBox")).isEmpty(); });
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("1"));
    } else if (leftover == QLatin1String("program killed")) {
        ::kill(pid_t(app.ProcessId()), SIGKILL);
        // The step meets the end as a failure of its own, as one does whose program crashed.
        try {
            app.WaitUntil(QStringLiteral("the killed program to end"), [&] { return !app.Running(); });
        } catch (const job::Failure&) {
        }
        if (app.Running())
            throw job::Failure(QStringLiteral("the program runs on after SIGKILL"));
    } else if (leftover == QLatin1String("program not answering")) {
        ::kill(pid_t(app.ProcessId()), SIGSTOP);
    } else {
        throw job::Failure(QStringLiteral("no such leftover: ") + leftover);
    }
}

LUMO_TEST_MAIN(TestJobHarness)
#include "tst_job_harness.moc"
