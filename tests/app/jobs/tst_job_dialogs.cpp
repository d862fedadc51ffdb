// The sheet's dialogs of the real program, opened and answered with real keys and clicks: the work
// slip's cells typed into and ended with Return, Escape and OK. The saved project before and after
// holds the step's own change and nothing else.

#include "common/test_main.h"
#include "job.h"
#include "job_start_project.h"

using job::Program;
using job::Snapshot;

namespace {

const QString WorkSlip = QStringLiteral("application::WorkSlipDialog");

QString SignOffPath(int process, const QString& role) {
    return job::SheetPath(0) + QStringLiteral("/header/workSlip/processes/%1/%2").arg(process).arg(role);
}

bool IsUp(Program& app, const QString& className) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

QPoint ButtonIn(Program& app, const QString& text) {
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QPushButton"))) {
        const QJsonObject button = value.toObject();
        if (button.value("text").toString().remove(QLatin1Char('&')) == text && button.value("enabled").toBool())
            return job::Centre(button);
    }
    throw job::Failure(QStringLiteral("no button %1 is shown").arg(text));
}

} // namespace

class TestJobDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void workSlipEscapeClosesWithoutChange();
    void workSlipEscapeInCellKeepsEarlierCells();
    void historyBoxTakesOneReturn();
    void renameThroughTabMenu();

private:
    Program app;
};

void TestJobDialogs::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobDialogs::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobDialogs::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

// The work slip opens by the key the user's settings give it, not by the default they took away;
// with no cell being edited, Escape cancels it: nothing of it reaches the project, and the program
// has nothing to ask about saving.
void TestJobDialogs::workSlipEscapeClosesWithoutChange() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.Tap('u', {job::keys::Control});
        if (IsUp(app, WorkSlip))
            throw job::Failure(QStringLiteral("Ctrl+U opened the work slip, though shortcut_key.ini binds it to "
                                              "Ctrl+Alt+U"));
        app.Tap(job::WorkSlipKey);
        app.WaitForWindow(WorkSlip);
        app.Tap(job::keys::Escape);
        app.WaitForWindowGone(WorkSlip);
        app.ExpectUnmodified(QStringLiteral("the work slip closed with Escape"));
        job::ExpectSame(before, app.Save(), QStringLiteral("Ctrl+Alt+U, Escape"));
    });
}

// Escape while a cell is being edited cancels that cell's edit only: the cell ended with Return
// before it is kept, and OK saves it.
void TestJobDialogs::workSlipEscapeInCellKeepsEarlierCells() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.Tap(job::WorkSlipKey);
        app.WaitForWindow(WorkSlip);
        const QString table = QStringLiteral("signOffTable0");
        // The layout's assistant director, then its free role's name, each typed over what it holds.
        app.DoubleClick(app.Item(QStringLiteral("QTableWidget"), table, 1, 2).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("kept1\n"));
        app.DoubleClick(app.Item(QStringLiteral("QTableWidget"), table, 1, 3).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("x"));
        app.Tap(job::keys::Escape);
        if (!IsUp(app, WorkSlip)) {
            throw job::Failure(QStringLiteral("Escape in the cell being edited closed the work slip; what "
                                              "the project keeps of it:\n") +
                               (job::Diff(before, app.Save()).isEmpty()
                                    ? QStringLiteral("nothing (kept1 is lost)")
                                    : job::Describe(job::Diff(before, app.Save()))));
        }
        app.Click(ButtonIn(app, QStringLiteral("OK")));
        app.WaitForWindowGone(WorkSlip);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, {{{SignOffPath(0, QStringLiteral("assistant")), QStringLiteral("kept1")}}, {}},
                        QStringLiteral("kept1 Return, x Escape, OK in the work slip"));
    });
}

// A header field whose history list is open under the typed text takes its value with one Return.
void TestJobDialogs::historyBoxTakesOneReturn() {
    job::Step([&] {
        const QString header = QStringLiteral("application::HeaderView");
        const QString scene = job::SheetPath(0) + QStringLiteral("/header/scene");
        constexpr int ValueRow = 1;
        constexpr int SceneColumn = 1;
        for (const QString& value : {QStringLiteral("12"), QStringLiteral("13")}) {
            const Snapshot before = app.Save();
            app.DoubleClick(app.Item(header, QStringLiteral("*"), ValueRow, SceneColumn).center());
            app.WaitUntil(QStringLiteral("the scene's history box to open"),
                          [&] { return !app.Widgets(QStringLiteral("vask::PFilteringComboBox")).isEmpty(); });
            app.Tap('a', {job::keys::Control});
            // The second time the first key lists the first value under the box.
            app.Type(value);
            app.Tap(job::keys::Return);
            if (!app.Widgets(QStringLiteral("vask::PFilteringComboBox")).isEmpty())
                throw job::Failure(QStringLiteral("one Return left the scene's history box open after %1").arg(value));
            job::ExpectOnly(before, app.Save(), {{{scene, value}}, {}},
                            QStringLiteral("%1 and one Return in the scene").arg(value));
        }
    });
}

// The tab's menu renames the table whose tab it was opened on, and only its name changes.
void TestJobDialogs::renameThroughTabMenu() {
    job::Step([&] {
        QJsonArray tabs = app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        if (tabs.size() < 3) {
            app.DoubleClick(job::Centre(tabs.last().toObject()));
            app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
            app.Tap(job::keys::Return);
            app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
            tabs = app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        }
        app.Click(job::Centre(tabs[1].toObject()));
        const Snapshot before = app.Save();
        app.Click(job::Centre(tabs[1].toObject()), 3);
        app.ChooseMenuEntry(QStringLiteral("Change the name of sheet."));
        app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("renamed\n"));
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        job::ExpectOnly(before, app.Save(),
                        {{{job::TablePath(0, 1) + QStringLiteral("/name"), QStringLiteral("renamed")}}, {}},
                        QStringLiteral("the second table renamed through its tab's menu"));
    });
}

LUMO_TEST_MAIN(TestJobDialogs)
#include "tst_job_dialogs.moc"
