// The programs the sheet starts, replaced by stand-ins that write down their arguments and their
// environment: the painting program (Ctrl+E, its path chosen in the file dialog the first time) and
// the browser the user manual opens through xdg-open. The program is started as a user's desktop
// starts it, without the variables the test environment sets for the toolkit, and each program it
// starts must see the environment it was itself started with, no more and no less.

#include "common/test_main.h"
#include "job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using job::Program;

namespace {

// Variables the program may change for itself only; its start has neither.
const QStringList OwnVariables = {QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};

// Writes a stand-in that records its arguments and environment (NUL-separated, as env -0 gives
// them) under its own name in the folder.
QString WriteStandIn(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw job::Failure(QStringLiteral("cannot write the stand-in ") + path);
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\nenv -0 > \"$0.env.tmp\"\n"
               "mv \"$0.args.tmp\" \"$0.args\"\nmv \"$0.env.tmp\" \"$0.env\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QMap<QString, QString> RecordedEnvironment(const QString& standIn) {
    QFile file(standIn + QStringLiteral(".env"));
    if (!file.open(QIODevice::ReadOnly))
        throw job::Failure(QStringLiteral("the stand-in wrote no environment"));
    QMap<QString, QString> variables;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const int equals = entry.indexOf('=');
        if (equals > 0)
            variables.insert(QString::fromLocal8Bit(entry.left(equals)), QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return variables;
}

// The child's environment against the program's start: every difference, named.
void ExpectStartEnvironment(const QProcessEnvironment& start, const QMap<QString, QString>& child,
                            const QString& what) {
    // The shell of the stand-in sets these for itself.
    const QStringList shellOwn = {QStringLiteral("PWD"), QStringLiteral("OLDPWD"), QStringLiteral("SHLVL"),
                                  QStringLiteral("_")};
    QStringList wrong;
    for (const QString& name : start.keys()) {
        if (shellOwn.contains(name))
            continue;
        if (!child.contains(name))
            wrong.append(name + QStringLiteral(" is missing"));
        else if (child.value(name) != start.value(name))
            wrong.append(QStringLiteral("%1=%2 (started with %3)").arg(name, child.value(name), start.value(name)));
    }
    for (auto it = child.begin(); it != child.end(); ++it) {
        if (!start.contains(it.key()) && !shellOwn.contains(it.key()))
            wrong.append(QStringLiteral("%1=%2 was not in the program's environment").arg(it.key(), it.value()));
    }
    if (!wrong.isEmpty())
        throw job::Failure(what + QStringLiteral(" did not get the environment the program started with: ") +
                           wrong.join(QStringLiteral("; ")));
}

} // namespace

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
        options.unset = OwnVariables;
        standIns = app.WorkPath(QStringLiteral("stand-ins"));
        WriteStandIn(standIns, QStringLiteral("xdg-open"));
        options.set.insert(QStringLiteral("PATH"), standIns + QLatin1Char(':') + qEnvironmentVariable("PATH"));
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
        const QString painter = WriteStandIn(standIns, QStringLiteral("painter"));
        app.Tap('e', {job::keys::Control});
        // The first time, the program asks where the painting program is.
        app.WaitForWindow(QStringLiteral("QFileDialog"));
        app.Click(app.Widget(QStringLiteral("QLineEdit"), QStringLiteral("fileNameEdit")).center());
        app.Tap('a', {job::keys::Control});
        app.Type(painter + QLatin1Char('\n'));
        app.WaitUntil(QStringLiteral("the painting program's stand-in to run"),
                      [&] { return QFileInfo::exists(painter + QStringLiteral(".env")); });
        QFile arguments(painter + QStringLiteral(".args"));
        if (!arguments.open(QIODevice::ReadOnly) || !arguments.readAll().trimmed().endsWith(".xdts"))
            throw job::Failure(QStringLiteral("the painting program was not given the exchanged XDTS file"));
        ExpectStartEnvironment(app.Environment(), RecordedEnvironment(painter), QStringLiteral("The painting program"));
    });
}

void TestJobChildren::manualBrowserGetsTheStartEnvironment() {
    job::Step([&] {
        const QString opener = standIns + QStringLiteral("/xdg-open");
        app.MenuBar(QStringLiteral("Help(H)"), QStringLiteral("User manual"));
        app.WaitUntil(QStringLiteral("xdg-open's stand-in to be run for the manual"),
                      [&] { return QFileInfo::exists(opener + QStringLiteral(".env")); });
        ExpectStartEnvironment(app.Environment(), RecordedEnvironment(opener),
                               QStringLiteral("xdg-open for the manual"));
    });
}

LUMO_TEST_MAIN(TestJobChildren)
#include "tst_job_children.moc"
