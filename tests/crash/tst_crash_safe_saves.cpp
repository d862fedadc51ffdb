// Kills a process that saves over and over at random moments; after every kill the file on disk
// must load and hold either the content it had before the interrupted save or the new one.
#include "common/test_main.h"
#include "crash_saves.h"
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

class TestCrashSafeSaves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSaveLeavesOldOrNewFile_data();
    void killedSaveLeavesOldOrNewFile();
};

void TestCrashSafeSaves::initTestCase() {
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim").removeRecursively();
}

void TestCrashSafeSaves::killedSaveLeavesOldOrNewFile_data() {
    QTest::addColumn<QString>("kind");
    for (const lumotest::CrashSave& save : lumotest::CrashSaves()) {
        QTest::newRow(qPrintable(save.name)) << save.name;
    }
}

void TestCrashSafeSaves::killedSaveLeavesOldOrNewFile() {
    QFETCH(QString, kind);
    const lumotest::CrashSave* save = lumotest::FindCrashSave(kind);
    QVERIFY(save != nullptr);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);

    int onDisk = 0;
    int kills = 0;
    int newerThanReported = 0;
    QElapsedTimer timer;
    timer.start();
    // A slow machine makes fewer kills rather than a timeout, but never fewer than a quarter: it
    // goes on past the time budget for those.
    const int leastKills = save->kills / 4;
    while (kills < save->kills && (timer.elapsed() < save->timeBudgetMs || kills < leastKills)) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(CRASH_SAVE_CHILD), {kind, QString::number(onDisk + 1)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Let one save finish, then kill at a random moment of the saves that follow.
        QVERIFY2(child.waitForReadyRead(30000), "the child saved nothing");
        QThread::usleep(random.bounded(save->maxDelayUs));
        ::kill(pid_t(child.processId()), SIGKILL);
        ++kills;
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the child stopped by itself");

        int reported = onDisk;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty()) {
                reported = qMax(reported, line.toInt());
            }
        }
        QString why;
        const int loaded = save->loadedGeneration(why);
        QVERIFY2(loaded >= 0, qPrintable(QStringLiteral("after kill %1: %2").arg(kills).arg(why)));
        // The last reported save is old; the one in progress when the kill came may be complete.
        QVERIFY2(loaded == reported || loaded == reported + 1,
                 qPrintable(QStringLiteral("after kill %1 the file holds generation %2, the last save was %3")
                                .arg(kills)
                                .arg(loaded)
                                .arg(reported)));
        newerThanReported += loaded == reported + 1 ? 1 : 0;
        onDisk = loaded;
    }
    qInfo("%s: %d kills in %lld ms, %d of them after a save was complete but not yet reported", qPrintable(kind), kills,
          timer.elapsed(), newerThanReported);
    QVERIFY(kills >= leastKills);
}

LUMO_TEST_MAIN(TestCrashSafeSaves)
#include "tst_crash_safe_saves.moc"
