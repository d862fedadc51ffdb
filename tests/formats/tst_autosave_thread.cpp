#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/document_holder.h"
#include "holder_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>

using application::AutosaveTask;
using application::AutosaveThread;
using application::DocumentHolder;

namespace {

// A task for one small document of one time table, written to path.
AutosaveTask SmallTask(const QString& path) {
    DocumentHolder holder;
    holder.Document()->AddTimeTable(QStringLiteral("A"), 0, -1, 24, 24, false);
    AutosaveTask task;
    task.path = path;
    task.sheets = holder.Document()->CopyTimeSheets();
    task.settings = application::ProjectWriteSettings::FromPreferences(vask::PPrefInfo::Instance());
    task.fieldIdMap = vask::FieldIdMap;
    return task;
}

// name_yyyyMMddhhmmsszzz.lumo for a day in 2020 (day 1 to 28), older days first.
QString StampedName(int day) {
    return QStringLiteral("s1c1_202001%1120000000.lumo").arg(day, 2, 10, QLatin1Char('0'));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// In the child that workerEndsWithTheApplication starts: the folder its autosaves go to, and how
// long after queueing the large one the child leaves.
const char* const ExitingChildFolder = "LUMO_AUTOSAVE_EXITING_CHILD_FOLDER";
const char* const ExitingChildDelay = "LUMO_AUTOSAVE_EXITING_CHILD_DELAY_MS";
const QString ExitingChildFile = QStringLiteral("s1c1_20240101120000000.lumo");

// A task whose write takes a while: a time table of a minute with every ACTION frame filled.
AutosaveTask LargeTask(const QString& path) {
    DocumentHolder holder;
    vask::LumoDocument& document = *holder.Document();
    document.AddTimeTable(QStringLiteral("A"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(60, 0);
    for (int track = 0; track < document.TrackCount(vask::ActionFieldId); ++track) {
        for (int row = 0; row < document.RowCount(); ++row)
            document.SetCellValue(vask::ActionFieldId, track, 0, row, 0, 0, QString::number(row % 97 + 1), 0, 0);
    }
    AutosaveTask task = SmallTask(path);
    task.sheets = document.CopyTimeSheets();
    return task;
}

} // namespace

class TestAutosaveThread : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void tasksQueuedAtAnyMomentAreWritten();
    void finishDrainsTheQueue();
    void successfulWritePrunesToTwenty();
    void failedWriteKeepsOlderFiles_data();
    void failedWriteKeepsOlderFiles();
    void taskCarriesItsSettings();
    void workerEndsWithTheApplication();
};

void TestAutosaveThread::initTestCase() {
    holdertest::InitPreferences(QStringLiteral("AutosaveThreadTest"));
}

// A task queued while the worker is ending its previous one must not wait for the next enqueue.
void TestAutosaveThread::tasksQueuedAtAnyMomentAreWritten() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AutosaveThread thread;
    const AutosaveTask prototype = SmallTask(QString());
    constexpr int Count = 150;
    for (int i = 0; i < Count; ++i) {
        AutosaveTask task = prototype;
        // Not "lumo": the worker prunes those.
        task.path = dir.filePath(QStringLiteral("task%1.sav").arg(i));
        thread.Enqueue(std::move(task));
        // Land the next enqueue before, during and after the worker's write.
        const int pause = QRandomGenerator::global()->bounded(3);
        if (pause == 1)
            QThread::usleep(QRandomGenerator::global()->bounded(400));
        else if (pause == 2)
            thread.WaitUntilIdle();
    }
    thread.WaitUntilIdle();
    QCOMPARE(holdertest::FilesIn(dir.path(), QStringLiteral("sav")).size(), Count);
    QCOMPARE(thread.EnqueuedCount(), Count);
}

void TestAutosaveThread::finishDrainsTheQueue() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AutosaveThread thread;
    for (int i = 0; i < 8; ++i)
        thread.Enqueue(SmallTask(dir.filePath(QStringLiteral("task%1.lumo").arg(i))));
    thread.Finish();
    QVERIFY(thread.isFinished());
    QCOMPARE(holdertest::FilesIn(dir.path()).size(), 8);

    // A task after the end starts the worker again.
    thread.Enqueue(SmallTask(dir.filePath(QStringLiteral("late.lumo"))));
    thread.WaitUntilIdle();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("late.lumo"))));
}

void TestAutosaveThread::successfulWritePrunesToTwenty() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int day = 1; day <= 22; ++day)
        WriteFile(dir.filePath(StampedName(day)), "old");
    WriteFile(dir.filePath(QStringLiteral("notes.txt")), "kept");

    const QString newest = QStringLiteral("s1c1_20240101120000000.lumo");
    QVERIFY(AutosaveThread::WriteTask(SmallTask(dir.filePath(newest))));
    const QStringList files = holdertest::FilesIn(dir.path());
    QCOMPARE(files.size(), 20);
    QVERIFY(files.contains(newest));
    for (int day = 1; day <= 3; ++day)
        QVERIFY2(!files.contains(StampedName(day)), qPrintable(StampedName(day)));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
}

void TestAutosaveThread::failedWriteKeepsOlderFiles_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("a folder stands at the file's path") << "folder at target";
    QTest::newRow("the autosave folder is a file") << "folder is a file";
    QTest::newRow("read-only autosave folder") << "read-only";
}

void TestAutosaveThread::failedWriteKeepsOlderFiles() {
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int day = 1; day <= 22; ++day)
        WriteFile(dir.filePath(StampedName(day)), "old");

    QString target = dir.filePath(QStringLiteral("s1c1_20240101120000000.lumo"));
    if (failure == "folder at target") {
        QVERIFY(QDir().mkpath(target));
    } else if (failure == "folder is a file") {
        target = dir.filePath(StampedName(5)) + QStringLiteral("/s1c1_20240101120000000.lumo");
    } else {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into read-only folders");
        }
    }

    // The unexpected-box guard fails the test if the worker shows anything.
    AutosaveThread thread;
    thread.Enqueue(SmallTask(target));
    thread.WaitUntilIdle();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QStringList files = holdertest::FilesIn(dir.path());
    QCOMPARE(files.size(), 22);
    QVERIFY(!QFileInfo(target).isFile());
    for (int day = 1; day <= 22; ++day) {
        QFile old(dir.filePath(StampedName(day)));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
}

// The worker writes with the settings of the moment the task was made, whatever the store holds now.
void TestAutosaveThread::taskCarriesItsSettings() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QVariant saved = prefs.ListValue(QStringLiteral("AppTimeTableFontColors"));
    AutosaveTask task = SmallTask(dir.filePath(QStringLiteral("task.lumo")));
    task.settings.fontColors = {QColor(1, 2, 3),    QColor(4, 5, 6),    QColor(7, 8, 9),
                                QColor(10, 11, 12), QColor(13, 14, 15), QColor(16, 17, 18)};
    prefs.SetListItem(QStringLiteral("AppTimeTableFontColors"), 0, QColor(200, 200, 200));

    QVERIFY(AutosaveThread::WriteTask(task));
    prefs.SetValue(QStringLiteral("AppTimeTableFontColors"), saved);

    QFile file(task.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    DocumentHolder reader;
    QList<QColor> colors;
    QVERIFY(reader.Document()->LoadJson(text.mid(vask::NativeHeaderLine.size() + 1), 24, 24, false, false, colors));
    QCOMPARE(colors, task.settings.fontColors);
}

// A process that returns from main without its event loop's quit while the worker writes a large
// autosave: the worker ends with the application, not among the statics torn down at the exit
// (where its pruning of the folder after the write used what was gone), and the file is whole or
// not there at all.
void TestAutosaveThread::workerEndsWithTheApplication() {
    if (qEnvironmentVariableIsSet(ExitingChildFolder)) {
        const QString folder = qEnvironmentVariable(ExitingChildFolder);
        AutosaveThread& thread = AutosaveThread::Instance();
        // An autosave earlier in the session: the worker has pruned the folder once already.
        thread.Enqueue(SmallTask(folder + QStringLiteral("/s1c1_20231231120000000.lumo")));
        thread.WaitUntilIdle();
        thread.Enqueue(LargeTask(folder + QLatin1Char('/') + ExitingChildFile));
        QThread::msleep(qEnvironmentVariableIntValue(ExitingChildDelay));
        return;
    }
    // How long the large write takes here, so the children leave in the middle of it.
    QTemporaryDir timing;
    QVERIFY(timing.isValid());
    const AutosaveTask task = LargeTask(timing.filePath(ExitingChildFile));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(AutosaveThread::WriteTask(task));
    const int writeMs = std::max(int(clock.elapsed()), 1);

    for (int run = 0; run < 10; ++run) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const int delay = run == 0 ? 0 : QRandomGenerator::global()->bounded(writeMs);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(ExitingChildFolder), dir.path());
        environment.insert(QLatin1String(ExitingChildDelay), QString::number(delay));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {lumotest::RunningTestName(), QStringLiteral("workerEndsWithTheApplication")});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        const QString what = QStringLiteral("leaving %1 ms into a write of %2 ms:\n").arg(delay).arg(writeMs) + output;
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(what));
        QVERIFY2(output.contains(QLatin1String("PASS   : TestAutosaveThread::workerEndsWithTheApplication()")),
                 qPrintable(what));

        QFile file(dir.filePath(ExitingChildFile));
        if (!file.exists())
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.startsWith(vask::NativeHeaderLine + QLatin1Char('\n')), qPrintable(what));
        DocumentHolder reader;
        QList<QColor> colors;
        QVERIFY2(reader.Document()->LoadJson(text.mid(vask::NativeHeaderLine.size() + 1), 24, 24, false, false, colors),
                 qPrintable(QStringLiteral("a torn file, ") + what));
        QCOMPARE(reader.Document()->DurationFrames(), 60 * vask::FramesPerSecond);
    }
}

LUMO_TEST_MAIN(TestAutosaveThread)
#include "tst_autosave_thread.moc"
