#include "common/test_main.h"
#include "core/platform/pinstance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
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

QString SocketPath(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name +
           QStringLiteral(".socket");
}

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
    QLocalServer::removeServer(SocketPath(name));
    QVERIFY(silent.listen(SocketPath(name)));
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
        socket.connectToServer(SocketPath(name));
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
    QFile stale(SocketPath(name));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    PInstanceServer server;
    QVERIFY(server.Listen(name));
    QVERIFY(ForwardWhileServing(name, "after.xdts", 2000));
}

LUMO_TEST_MAIN(TestInstanceChannel)
#include "tst_instance_channel.moc"
