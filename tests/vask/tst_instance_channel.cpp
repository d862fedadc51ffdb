#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/platform/pinstance_channel.h"
#include <sys/un.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

#include <atomic>
#include <thread>

using vask::PInstanceServer;

namespace {

// Runs the sender on a thread of its own while this thread's event loop serves the receiver, as
// two processes would. Returns what the sender got.
bool ForwardWhileServing(const QString& name, const QByteArray& message, int timeoutMs) {
    std::atomic<int> result{-1};
    std::thread sender([&] { result = vask::ForwardToRunningInstance(name, message, timeoutMs) ? 1 : 0; });
    const bool finished = QTest::qWaitFor([&] { return result != -1; }, timeoutMs + 5000);
    Q_UNUSED(finished)
    sender.join();
    return result == 1;
}

// A runtime folder of 200 characters (more where the temporary folder is that long already), the
// user's alone, inside the base folder.
QString LongRuntimeFolder(const QTemporaryDir& base) {
    constexpr int Length = 200;
    const QString folder =
        base.path() + QLatin1Char('/') + QString(qMax(1, Length - int(base.path().size()) - 1), QLatin1Char('r'));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// The program's own channel name, the longest one in use.
const QString ProgramChannel = QStringLiteral("GavoAnimationDigitalTimeSheet");

} // namespace

class TestInstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void runtimeFolderIsPrivate();
    void secondLockFindsTheFirst();
    void lockOfADeadHolderIsTakenOver();
    void messageArrivesAndIsAcknowledged_data();
    void messageArrivesAndIsAcknowledged();
    void nobodyListening();
    void listenerThatNeverAnswers();
    void tooLongMessageIsRefused();
    void listenerReplacesWhatADeadInstanceLeft();
    void longRuntimeFolder();
    void shortFolderNotTheUsersAloneIsRefused_data();
    void shortFolderNotTheUsersAloneIsRefused();
};

void TestInstanceChannel::runtimeFolderIsPrivate() {
    const QFileInfo folder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    QVERIFY(folder.isDir());
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

void TestInstanceChannel::secondLockFindsTheFirst() {
    const QString name = QStringLiteral("InstanceChannelLock");
    QCOMPARE(vask::CreateInstanceMutex(name), int(vask::InstanceLockCreated));
    // The lock is this process's until it ends: a second start (here, a second call) sees it.
    QCOMPARE(vask::CreateInstanceMutex(name), int(vask::InstanceAlreadyRunning));
}

void TestInstanceChannel::lockOfADeadHolderIsTakenOver() {
    // Another process holds the lock (flock(1), as a running instance holds it), then dies without
    // a word: the next start takes the lock over and runs.
    const QString name = QStringLiteral("InstanceChannelDeadHolder");
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name + ".lock";
    QProcess holder;
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), path, QStringLiteral("sh"),
                  QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 60")});
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    QTRY_VERIFY2((said += holder.readAllStandardOutput()).contains("held"), holder.readAllStandardError().constData());
    QCOMPARE(vask::CreateInstanceMutex(name), int(vask::InstanceAlreadyRunning));
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QCOMPARE(vask::CreateInstanceMutex(name), int(vask::InstanceLockCreated));
    QCOMPARE(vask::CreateInstanceMutex(name), int(vask::InstanceAlreadyRunning));
}

void TestInstanceChannel::messageArrivesAndIsAcknowledged_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("ascii path") << QByteArray("/home/user/cut 12/animation.xdts");
    QByteArray deep;
    for (int level = 0; level < 40; ++level) {
        deep += QStringLiteral("/話数第%1話カット").arg(level).toUtf8();
    }
    QTest::newRow("several hundred bytes of Japanese") << deep + "/シート.xdts";
    QTest::newRow("empty") << QByteArray();
}

void TestInstanceChannel::messageArrivesAndIsAcknowledged() {
    QFETCH(QByteArray, message);
    const QString name = QStringLiteral("InstanceChannelMessage");
    PInstanceServer server;
    QVERIFY(server.Listen(name));
    QSignalSpy received(&server, &PInstanceServer::MessageReceived);
    QVERIFY(ForwardWhileServing(name, message, 2000));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toByteArray(), message);
}

void TestInstanceChannel::nobodyListening() {
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!vask::ForwardToRunningInstance(QStringLiteral("InstanceChannelNobody"), "x.xdts", 2000));
    QVERIFY(timer.elapsed() < 2000);
}

void TestInstanceChannel::listenerThatNeverAnswers() {
    const QString name = QStringLiteral("InstanceChannelSilent");
    QLocalServer silent;
    QLocalServer::removeServer(vask::InstanceSocketPath(name));
    QVERIFY(silent.listen(vask::InstanceSocketPath(name)));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!ForwardWhileServing(name, "x.xdts", 300));
    QVERIFY(timer.elapsed() >= 250);
}

void TestInstanceChannel::tooLongMessageIsRefused() {
    const QString name = QStringLiteral("InstanceChannelLong");
    PInstanceServer server;
    QVERIFY(server.Listen(name));
    QSignalSpy received(&server, &PInstanceServer::MessageReceived);
    QVERIFY(!ForwardWhileServing(name, QByteArray(PInstanceServer::MaxMessageBytes + 1, 'a'), 1000));

    // A peer that sends more without ever ending its message is cut off, unanswered.
    std::atomic<bool> answered{false};
    std::atomic<bool> done{false};
    std::thread peer([&] {
        QLocalSocket socket;
        socket.connectToServer(vask::InstanceSocketPath(name));
        if (socket.waitForConnected(1000)) {
            socket.write(QByteArray(PInstanceServer::MaxMessageBytes + 10, 'b'));
            socket.waitForBytesWritten(1000);
            answered = socket.waitForReadyRead(1000) && socket.bytesAvailable() > 0;
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    peer.join();
    QVERIFY(!answered);
    QCOMPARE(received.count(), 0);
}

void TestInstanceChannel::listenerReplacesWhatADeadInstanceLeft() {
    const QString name = QStringLiteral("InstanceChannelStale");
    QFile stale(vask::InstanceSocketPath(name));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    PInstanceServer server;
    QVERIFY(server.Listen(name));
    QVERIFY(ForwardWhileServing(name, "after.xdts", 2000));
}

void TestInstanceChannel::longRuntimeFolder() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString runtime = LongRuntimeFolder(base);
    const QByteArray variable = QFile::encodeName(runtime);
    const lumotest::ScopedEnvironment environment("XDG_RUNTIME_DIR", &variable);
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), runtime);

    // A second start finds the first by its lock, which stays in the runtime folder.
    QCOMPARE(vask::CreateInstanceMutex(ProgramChannel), int(vask::InstanceLockCreated));
    QCOMPARE(vask::CreateInstanceMutex(ProgramChannel), int(vask::InstanceAlreadyRunning));
    QVERIFY(QFileInfo::exists(runtime + QLatin1Char('/') + ProgramChannel + QStringLiteral(".lock")));

    // Its socket would not fit an address there: it lies in a short folder only the user may enter.
    const QString socket = vask::InstanceSocketPath(ProgramChannel);
    QVERIFY2(QFile::encodeName(socket).size() < int(sizeof(sockaddr_un::sun_path)), qPrintable(socket));
    QVERIFY(!socket.startsWith(runtime));
    const QString folder = QFileInfo(socket).path();
    {
        PInstanceServer server;
        QVERIFY(server.Listen(ProgramChannel));
        const QFileInfo made(folder);
        QVERIFY(made.isDir() && !made.isSymLink());
        QCOMPARE(made.ownerId(), uint(::geteuid()));
        QCOMPARE(made.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSignalSpy received(&server, &PInstanceServer::MessageReceived);
        QVERIFY(ForwardWhileServing(ProgramChannel, "/home/user/カット 12/animation.xdts", 2000));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("/home/user/カット 12/animation.xdts"));

        // Another spelling of the same runtime folder (through a link to the folder it lies in)
        // finds the same channel.
        const QString link = base.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(base.path(), link));
        const QByteArray linked = QFile::encodeName(link + QLatin1Char('/') + QFileInfo(runtime).fileName());
        const lumotest::ScopedEnvironment throughLink("XDG_RUNTIME_DIR", &linked);
        QCOMPARE(vask::InstanceSocketPath(ProgramChannel), socket);
        QVERIFY(ForwardWhileServing(ProgramChannel, "b.xdts", 2000));
        QTRY_COMPARE(received.count(), 2);
    }
    // The instance's end takes its short folder with it.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!vask::ForwardToRunningInstance(ProgramChannel, "c.xdts", 2000));
}

void TestInstanceChannel::shortFolderNotTheUsersAloneIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("open to others") << "open";
    QTest::newRow("owned by someone else") << "foreign";
    QTest::newRow("a link to a folder of the user's") << "link";
    QTest::newRow("a file") << "file";
}

// Whoever made the short folder first could take the paths later starts hand over, or hand the
// running instance files of their own: neither side uses a folder that is not the user's alone.
void TestInstanceChannel::shortFolderNotTheUsersAloneIsRefused() {
    QFETCH(QString, kind);
    if (kind == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("only the superuser can give a folder to someone else");
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QByteArray variable = QFile::encodeName(LongRuntimeFolder(base));
    const lumotest::ScopedEnvironment environment("XDG_RUNTIME_DIR", &variable);
    const QString socket = vask::InstanceSocketPath(ProgramChannel);
    const QString folder = QFileInfo(socket).path();
    const auto removeFolder = qScopeGuard([&] {
        if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    });

    // Where the folder is one, somebody listens in it, as its maker would.
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QLocalServer squatter;
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, folder));
        QVERIFY(squatter.listen(socket));
    } else if (kind == QLatin1String("file")) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(squatter.listen(socket));
        if (kind == QLatin1String("open"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
        else
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    }

    PInstanceServer server;
    QVERIFY(!server.Listen(ProgramChannel));
    QVERIFY(!vask::ForwardToRunningInstance(ProgramChannel, "/home/user/secret.xdts", 1000));
    QVERIFY(!squatter.waitForNewConnection(100));
    // What was there is left as it was.
    QCOMPARE(QFileInfo(folder).isSymLink(), kind == QLatin1String("link"));
    QCOMPARE(QFileInfo(folder).isFile(), kind == QLatin1String("file"));
}

LUMO_TEST_MAIN(TestInstanceChannel)
#include "tst_instance_channel.moc"
