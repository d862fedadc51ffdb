// The sheet's dialogs of the real program, opened and answered with real keys and clicks: the work
// slip's cells typed into and ended with Return, Escape and OK. The saved project before and after
// holds the step's own change and nothing else.

#include "common/test_main.h"
#include "job.h"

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
    void workSlipEscapeClosesWithoutChange();
    void workSlipEscapeInCellKeepsEarlierCells();

private:
    Program app;
};

void TestJobDialogs::initTestCase() {
    JOB_STEP {
        app.Start();
    }
    JOB_END
}

void TestJobDialogs::cleanupTestCase() {
    JOB_STEP {
        app.Save();
        app.Stop();
    }
    JOB_END
}

// With no cell being edited, Escape cancels the work slip: nothing of it reaches the project.
void TestJobDialogs::workSlipEscapeClosesWithoutChange() {
    JOB_STEP {
        const Snapshot before = app.Save();
        app.Tap('u', {job::keys::Control});
        app.WaitForWindow(WorkSlip);
        app.Tap(job::keys::Escape);
        app.WaitForWindowGone(WorkSlip);
        job::ExpectSame(before, app.Save(), QStringLiteral("Ctrl+U, Escape"));
    }
    JOB_END
}

// Escape while a cell is being edited cancels that cell's edit only: the cell ended with Return
// before it is kept, and OK saves it.
void TestJobDialogs::workSlipEscapeInCellKeepsEarlierCells(){JOB_STEP{const Snapshot before = app.Save();
app.Tap('u', {job::keys::Control});
app.WaitForWindow(WorkSlip);
const QString table = QStringLiteral("signOffTable0");
// The layout's assistant director, then its free role's name.
app.DoubleClick(app.Item(QStringLiteral("QTableWidget"), table, 1, 2).center());
app.Type(QStringLiteral("kept1\n"));
app.DoubleClick(app.Item(QStringLiteral("QTableWidget"), table, 1, 3).center());
app.Type(QStringLiteral("x"));
app.Tap(job::keys::Escape);
if (!IsUp(app, WorkSlip)) {
    throw job::Failure(QStringLiteral("Escape in the cell being edited closed the work slip; what "
                                      "the project keeps of it:\n") +
                       (job::Diff(before, app.Save()).isEmpty() ? QStringLiteral("nothing (kept1 is lost)")
                                                                : job::Describe(job::Diff(before, app.Save()))));
}
app.Click(ButtonIn(app, QStringLiteral("OK")));
app.WaitForWindowGone(WorkSlip);
const Snapshot after = app.Save();
job::ExpectOnly(before, after, {{{SignOffPath(0, QStringLiteral("assistant")), QStringLiteral("kept1")}}, {}},
                QStringLiteral("kept1 Return, x Escape, OK in the work slip"));
}
JOB_END
}

LUMO_TEST_MAIN(TestJobDialogs)
#include "tst_job_dialogs.moc"
