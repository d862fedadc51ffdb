#include "common/test_main.h"
#include "core/platform/pprocess.h"
#include "core/platform/pversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

// A stand-in for an outside program: writes each argument it receives on its own line, in
// brackets, into the file named by its first argument.
const QString Shell = QStringLiteral("/bin/sh");
const QString WriteArgs = QStringLiteral("out=$1; shift; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"");

QStringList StandInArguments(const QString& outFile, const QStringList& arguments) {
    return QStringList{QStringLiteral("-c"), WriteArgs, QStringLiteral("stand-in"), outFile} + arguments;
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestProcessAndVersion : public QObject {
    Q_OBJECT

private slots:
    void argumentsArriveWhole_data();
    void argumentsArriveWhole();
    void startWithoutWaiting();
    void waitBlocksUntilTheEnd();
    void waitFromWorkerThread();
    void missingProgram_data();
    void missingProgram();
    void versionFromTheBuild();
    void shortenedVersion_data();
    void shortenedVersion();
};

void TestProcessAndVersion::argumentsArriveWhole_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("received");
    QTest::newRow("script path with a space") << QStringList{"-m", "-r", "/tmp/After Effects/build script.jsx"}
                                              << "[-m]\n[-r]\n[/tmp/After Effects/build script.jsx]\n";
    QTest::newRow("quotes and shell characters")
        << QStringList{"a\"b", "'c'", "$HOME;`x`"} << "[a\"b]\n['c']\n[$HOME;`x`]\n";
    QTest::newRow("empty argument") << QStringList{""} << "[]\n";
    QTest::newRow("Japanese") << QStringList{QStringLiteral("シーン 1.xdts")} << QStringLiteral("[シーン 1.xdts]\n");
}

void TestProcessAndVersion::argumentsArriveWhole() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, received);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QVERIFY(vask::RunProcess(Shell, StandInArguments(out, arguments), true));
    QCOMPARE(ReadText(out), received);
}

void TestProcessAndVersion::startWithoutWaiting() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QVERIFY(vask::RunProcess(Shell, StandInArguments(out, {QStringLiteral("exchange file.xdts")}), false));
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(out), QStringLiteral("[exchange file.xdts]\n"), 10000);
}

void TestProcessAndVersion::waitBlocksUntilTheEnd() {
    // The file appears only after a pause; with wait, it is there as soon as RunProcess returns.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("done.txt"));
    QVERIFY(
        vask::RunProcess(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo done > \"$0\""), out}, true));
    QCOMPARE(ReadText(out), QStringLiteral("done\n"));
}

void TestProcessAndVersion::waitFromWorkerThread() {
    // The After Effects build waits for its program from a worker thread.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    bool started = false;
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { started = vask::RunProcess(Shell, StandInArguments(out, {QStringLiteral("a b")}), true); }));
    worker->start();
    QVERIFY(worker->wait(20000));
    QVERIFY(started);
    QCOMPARE(ReadText(out), QStringLiteral("[a b]\n"));
}

void TestProcessAndVersion::missingProgram_data() {
    QTest::addColumn<bool>("wait");
    QTest::newRow("without waiting") << false;
    QTest::newRow("waiting") << true;
}

void TestProcessAndVersion::missingProgram() {
    QFETCH(bool, wait);
    QTemporaryDir dir;
    QVERIFY(!vask::RunProcess(dir.filePath(QStringLiteral("no such program")), {QStringLiteral("x")}, wait));
}

void TestProcessAndVersion::versionFromTheBuild() {
    // The build's project version has four parts; the product version shows three.
    const QString version = vask::ProductVersion(QStringLiteral("fallback"));
    QCOMPARE(version.split(QLatin1Char('.')).size(), 3);
    QVERIFY(QStringLiteral(VASK_TEST_PROJECT_VERSION).startsWith(version + QLatin1Char('.')));
    QCOMPARE(vask::LegalCopyright(QStringLiteral("fallback")), QStringLiteral(VASK_TEST_LEGAL_NOTICE));
}

void TestProcessAndVersion::shortenedVersion_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four parts give three") << true << "1.2.3.4"
                                           << "1.2.3";
    QTest::newRow("3.8.0.0") << true << "3.8.0.0"
                             << "3.8.0";
    QTest::newRow("no dot gives empty") << true << "5"
                                        << "";
    QTest::newRow("empty parts are kept") << true << "1..2"
                                          << "1.";
    QTest::newRow("absent gives the fallback unchanged") << false << ""
                                                         << "v?.?";
}

void TestProcessAndVersion::shortenedVersion() {
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const std::optional<QString> value = present ? std::optional<QString>(stored) : std::nullopt;
    QCOMPARE(vask::ShortenedProductVersion(value, QStringLiteral("v?.?")), shown);
}

LUMO_TEST_MAIN(TestProcessAndVersion)
#include "tst_process_and_version.moc"
