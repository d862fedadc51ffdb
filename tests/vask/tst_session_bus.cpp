/*
 * Checks in which surroundings vask::SessionBusReachable() reports a session bus as usable. Each
 * table row describes an environment in short words; the test function turns them into a temporary
 * folder tree and a hand-built QProcessEnvironment, so the bus settings of the machine running the
 * tests do not enter it. The working folder is the one piece of process-wide state involved, and
 * it is changed just around the call.
 */
#include "common/test_main.h"
#include "core/platform/psession_bus.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A program file named dbus-launch in folder, executable or not.
void PlaceLauncher(const QString& folder, bool executable) {
    // Creates the folder when needed. The test function makes no folder b itself, so in the first
    // row the PATH names one that does not exist.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("dbus-launch")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The rows vary where the file lies and whether it may be executed; its content plays no part.
    file.write("#!/bin/sh\n");
    file.close();
    // Set outright for both cases, so the umask has no say in whether an execute bit is present.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void reachableOnlyWhereABusIsOrCanBeStarted_data();
    void reachableOnlyWhereABusIsOrCanBeStarted();
};

void TestSessionBus::reachableOnlyWhereABusIsOrCanBeStarted_data() {
    QTest::addColumn<QString>("address");  // "-": not set
    QTest::addColumn<QString>("runtime");  // "bus": the runtime folder holds something named bus
    QTest::addColumn<QString>("launcher"); // where dbus-launch lies, if anywhere
    QTest::addColumn<QString>("path");     // the PATH, of folders in the temporary folder
    QTest::addColumn<bool>("reachable");
    // clang-format off
    QTest::newRow("nothing: the start would fork for nothing")   << "-"                            << ""    << ""                    << "a:b" << false;
    QTest::newRow("the user's address")                          << "unix:path=/run/user/1000/bus" << ""    << ""                    << "a"   << true;
    // A variable that is set but empty still counts; its absence, written "-", is what sends the
    // check on to the runtime folder and the launchers.
    QTest::newRow("the user's address, empty")                   << ""                             << ""    << ""                    << "a"   << true;
    // A plain file stands in for the socket, so the name being there is enough.
    QTest::newRow("the user's bus in the runtime folder")        << "-"                            << "bus" << ""                    << "a"   << true;
    QTest::newRow("launcher in the library's folder")            << "-"                            << ""    << "library"             << "a"   << true;
    QTest::newRow("launcher on the PATH")                        << "-"                            << ""    << "b"                   << "a:b" << true;
    QTest::newRow("launcher on the PATH, not executable")        << "-"                            << ""    << "b, not executable"   << "a:b" << false;
    QTest::newRow("launcher in a folder not on the PATH")        << "-"                            << ""    << "b"                   << "a"   << false;
    // ":a" splits into an empty entry and "a". The launcher lies in work, which is the current
    // folder during the call, so the empty entry finds it.
    QTest::newRow("empty PATH entry is the working folder")      << "-"                            << ""    << "work"                << ":a"  << true;
    // clang-format on
}

void TestSessionBus::reachableOnlyWhereABusIsOrCanBeStarted() {
    QFETCH(QString, address);
    QFETCH(QString, runtime);
    QFETCH(QString, launcher);
    QFETCH(QString, path);
    QFETCH(bool, reachable);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    QVERIFY(root.mkpath(QStringLiteral("runtime")) && root.mkpath(QStringLiteral("library")) &&
            root.mkpath(QStringLiteral("a")) && root.mkpath(QStringLiteral("work")));
    if (runtime == QLatin1String("bus")) {
        QFile bus(root.filePath(QStringLiteral("runtime/bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    if (!launcher.isEmpty()) {
        // "b, not executable" gives the folder "b"; a plain "b" has no comma and comes through
        // whole.
        const QString launcherFolder = launcher.section(QLatin1Char(','), 0, 0);
        PlaceLauncher(root.filePath(launcherFolder), !launcher.contains(QLatin1String("not executable")));
    }

    QProcessEnvironment environment;
    if (address != QLatin1String("-"))
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    QStringList folders;
    // An empty entry must stay empty: joined to the root it would name the temporary folder
    // instead of the working one.
    for (const QString& entry : path.split(QLatin1Char(':')))
        folders << (entry.isEmpty() ? QString() : root.filePath(entry));
    environment.insert(QStringLiteral("PATH"), folders.join(QLatin1Char(':')));

    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("work"))));
    const bool found = vask::SessionBusReachable(environment, root.filePath(QStringLiteral("library")));
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once and
    // later rows would start in a deleted folder.
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(found, reachable);
}

LUMO_TEST_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
