#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/document_holder.h"
#include "holder_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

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

LUMO_TEST_MAIN(TestAutosaveThread)
#include "tst_autosave_thread.moc"
