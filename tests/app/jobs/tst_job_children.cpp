// The programs the sheet starts, replaced by stand-ins that write down their arguments and their
// environment: the painting program (Ctrl+E, its path chosen in the file dialog the first time) and
// the browser the user manual opens through xdg-open. The program is started as a user's desktop
// starts it, without the variables the test environment sets for the toolkit, and each program it
// starts must see the environment it was itself started with, no more and no less.

#include "common/test_main.h"
#include "job.h"
#include "job_standins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using job::Program;

class TestJobChildren : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void paintingProgramGetsTheStartEnvironment();
    void manualBrowserGetsTheStartEnvironment();

private:
    Program app;
    QString standIns;
};

void TestJobChildren::initTestCase() {
    job::Step([&] {
        Program::Options options;
        standIns = app.WorkPath(QStringLiteral("stand-ins"));
        job::WriteStandIn(standIns, QStringLiteral("xdg-open"));
        job::UseStandIns(options, standIns);
        app.Start(options);
    });
}

void TestJobChildren::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobChildren::paintingProgramGetsTheStartEnvironment() {
    job::Step([&] {
        const QString painter = job::WriteStandIn(standIns, QStringLiteral("painter"));
        app.Tap('e', {job::keys::Control});
        // The first time, the program asks where the painting program is.
        app.WaitForWindow(QStringLiteral("QFileDialog"));
        app.TypeIntoFileDialog(painter);
        app.WaitUntil(QStringLiteral("the painting program's stand-in to run"),
                      [&] { return QFileInfo::exists(painter + QStringLiteral(".env")); });
        QFile arguments(painter + QStringLiteral(".args"));
        if (!arguments.open(QIODevice::ReadOnly) || !arguments.readAll().trimmed().endsWith(".xdts"))
            throw job::Failure(QStringLiteral("the painting program was not given the exchanged XDTS file"));
        job::ExpectStartEnvironment(app.Environment(), painter, QStringLiteral("The painting program"));
    });
}

void TestJobChildren::manualBrowserGetsTheStartEnvironment() {
    job::Step([&] {
        const QString opener = standIns + QStringLiteral("/xdg-open");
        app.MenuBar(QStringLiteral("Help(H)"), QStringLiteral("User manual"));
        app.WaitUntil(QStringLiteral("xdg-open's stand-in to be run for the manual"),
                      [&] { return QFileInfo::exists(opener + QStringLiteral(".env")); });
        job::ExpectStartEnvironment(app.Environment(), opener, QStringLiteral("xdg-open for the manual"));
    });
}

LUMO_TEST_MAIN(TestJobChildren)
#include "tst_job_children.moc"
