// Damaged files found by fuzzing (fuzz/vask/): each row is, or is cut down from, an input that
// crashed a reader or made it return a wrong result.
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/files/ptext_file.h"
#include "core/prefs/pprefinfo.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPen>
#include <QPointF>
#include <QStandardPaths>
#include <QTemporaryDir>

using vask::PPrefInfo;
using vask::PrefEntry;
using vask::ShortcutKeyEntry;

namespace {

const QString Header = QStringLiteral("gavoDigitalTimeSheet Save Data");

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QMap<QString, PrefEntry> Settings() {
    QMap<QString, PrefEntry> settings;
    settings.insert("AppPen", {QPen(QColor(1, 2, 3)), QMetaType::QPen, true});
    settings.insert("AppColors", {QVariantList{QColor(Qt::red)}, QMetaType::QVariantList, true});
    settings.insert("AppColor", {QColor(10, 20, 30), QMetaType::QColor, true});
    settings.insert("AppAnchor", {QPointF(1.5, 2.5), QMetaType::QPointF, true});
    settings.insert("AppCount", {7, QMetaType::Int, true});
    return settings;
}

// Stream forms of the values as QSettings writes them: a pen (2 px, style byte 0x56, solid brush
// of rgb 1,2,3, miter 2) with the dash count given, a colour, a point and one-element lists.
QByteArray PenWithDashes(const QByteArray& count, const QByteArray& brushStyle = "\\x1") {
    return "@Variant(\\0\\0\\0MV@\\0\\0\\0\\0\\0\\0\\0" + brushStyle +
           "\\x1\\xff\\xff\\x1\\x1\\x2\\x2\\x3\\x3\\0\\0@\\0\\0\\0\\0\\0\\0\\0" + count + ")";
}
const QByteArray GoodColor = "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\n\\n\\x14\\x14\\x1e\\x1e\\0\\0)";
const QByteArray GoodPoint = "@Variant(\\0\\0\\0\\x1a?\\xf0\\0\\0\\0\\0\\0\\0@\\0\\0\\0\\0\\0\\0\\0)";

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textFileZeroBytes_data();
    void textFileZeroBytes();
    void damagedAppIniValueReadsAsDefault_data();
    void damagedAppIniValueReadsAsDefault();
    void soundAppIniValuesStillLoad();
    void damagedShortcutValueKeepsRegisteredKey();
    void emptyLockOfKilledSaveDoesNotStallSaving();

private:
    QString AppIniPath() const { return dataDir + "/app.ini"; }

    QString appName;
    QString dataDir;
    int testCount = 0;
};

void TestDamagedFiles::init() {
    appName = QStringLiteral("DamagedFilesTest%1").arg(++testCount);
    dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName;
    QDir(dataDir).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir));
}

void TestDamagedFiles::cleanup() {
    QDir(dataDir).removeRecursively();
}

void TestDamagedFiles::textFileZeroBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("text");
    // A byte 0 used to end the decoded line, so this first line passed for the header.
    QTest::newRow("header line followed by zero bytes is not the header")
        << QByteArray("gavoDigitalTimeSheet Save Data\0\0\0\0\0", 35) << false << QString();
    // ...and ended the body, so the rest of the file vanished without a word.
    QTest::newRow("body keeps what follows a zero byte")
        << QByteArray("gavoDigitalTimeSheet Save Data\n{\"a\":\0\"b\"}", 41) << true
        << QString::fromUtf8("{\"a\":\0\"b\"}", 10);
}

void TestDamagedFiles::textFileZeroBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.lumo");
    WriteBytes(path, bytes);
    lumotest::MessageBoxRecorder boxes;
    QString loaded;
    QCOMPARE(vask::LoadTextFile(path, Header, QString(), loaded, nullptr), loads);
    QCOMPARE(loaded, text);
}

void TestDamagedFiles::damagedAppIniValueReadsAsDefault_data() {
    QTest::addColumn<QByteArray>("line");
    // Qt's pen reader reserved room for the claimed dashes and used the null block it got back:
    // the program crashed at every start until app.ini was deleted.
    QTest::newRow("pen claiming 4 billion dashes") << "AppPen=" + PenWithDashes("\\xff\\xff\\xff\\xff");
    QTest::newRow("pen claiming more dashes than it holds")
        << "AppPen=" + PenWithDashes("\\0\\0\\0\\x2?\\xf0\\0\\0\\0\\0\\0\\0");
    QTest::newRow("pen with a gradient brush") << "AppPen=" + PenWithDashes("\\0\\0\\0\\0", "\\xf");
    QTest::newRow("one-element list claiming 4 billion elements")
        << QByteArray("AppColors=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff\\0\\0\\0\\x43)");
    QTest::newRow("text claiming 2 GiB") << QByteArray("AppColor=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xfe)");
    QTest::newRow("type of another program") << QByteArray("AppColor=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4QFoo\\0)");
    QTest::newRow("damaged value behind a lone carriage return")
        << "AppUnknown=3\rAppPen=" + PenWithDashes("\\xff\\xff\\xff\\xff");
    // Qt casts the stored spec byte to QColor::Spec; a value past the enum is undefined behaviour.
    QTest::newRow("colour with a spec past the last one")
        << QByteArray("AppColor=@Variant(\\0\\0\\0\\x43\\x1a\\xff\\xff\\n\\n\\x14\\x14\\x1e\\x1e\\0\\0)");
    QTest::newRow("damaged element of a list")
        << "AppColors=" + GoodColor + ", " + PenWithDashes("\\x7f\\xff\\xff\\xff");
    // Found by fuzzing: QSettings reads a quote across the line end and an escape as its
    // character, so these openings were not seen by a check that looked for the plain text.
    QTest::newRow("damaged element after a quote over two lines")
        << "AppColors=\"x\n\", " + PenWithDashes("\\xff\\xff\\xff\\xff");
    QTest::newRow("opening spelt with an escape") << "AppPen=\\x40" + PenWithDashes("\\xff\\xff\\xff\\xff").mid(1);
    QTest::newRow("date-time stream form") << QByteArray("AppColor=@DateTime(\\0\\0\\0\\x10\\xff\\xff\\xff\\xff)");
}

void TestDamagedFiles::damagedAppIniValueReadsAsDefault() {
    QFETCH(QByteArray, line);
    WriteBytes(AppIniPath(), "[General]\nAppCount=12\n" + line + "\nlanguage=1\n");
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), {}, {}, Settings());
    const QMap<QString, PrefEntry> defaults = Settings();
    QCOMPARE(store.PenValue("AppPen"), defaults.value("AppPen").value.value<QPen>());
    QCOMPARE(store.ListValue("AppColors"), defaults.value("AppColors").value.toList());
    QCOMPARE(store.ColorValue("AppColor"), defaults.value("AppColor").value.value<QColor>());
    QCOMPARE(store.IntValue("AppCount"), 12);
}

void TestDamagedFiles::soundAppIniValuesStillLoad() {
    {
        PPrefInfo store;
        store.Init(appName, {}, {}, QString(), {}, {}, Settings());
        QPen pen(QColor(4, 5, 6), 3.0, Qt::DashLine);
        pen.setDashPattern({1.0, 2.0, 3.0, 4.0});
        store.SetValue("AppPen", pen);
        store.SetValue("AppColors", QVariantList{QColor(Qt::blue)});
        store.SetValue("AppColor", QColor(7, 8, 9, 10));
        store.SetValue("AppAnchor", QPointF(-1.25, 8.5));
        QVERIFY(store.SaveAppIni({}));
    }
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), {}, {}, Settings());
    QCOMPARE(store.PenValue("AppPen").dashPattern(), (QVector<qreal>{1.0, 2.0, 3.0, 4.0}));
    QCOMPARE(store.PenValue("AppPen").color(), QColor(4, 5, 6));
    QCOMPARE(store.ColorListItem("AppColors", 0), QColor(Qt::blue));
    QCOMPARE(store.ColorValue("AppColor"), QColor(7, 8, 9, 10));
    QCOMPARE(store.PointFValue("AppAnchor"), QPointF(-1.25, 8.5));
}

void TestDamagedFiles::damagedShortcutValueKeepsRegisteredKey() {
    const QVector<ShortcutKeyEntry> table{
        {vask::ShortcutCtrl, Qt::Key_S, "Save", ShortcutKeyEntry::AnyKey, "T1", "Space"},
        {vask::ShortcutCtrl, Qt::Key_O, "Open", ShortcutKeyEntry::AnyKey, "T2", "Space"},
    };
    WriteBytes(dataDir + "/shortcut_key.ini",
               "[shortcutKey]\nSave=" + PenWithDashes("\\xff\\xff\\xff\\xff") + "\nOpen=83\n");
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), table, {}, {});
    QCOMPARE(store.ShortcutEntry("Save").keyCode, int(Qt::CTRL | Qt::Key_S));
    QCOMPARE(store.ShortcutEntry("Open").keyCode, 83);
}

// Found by the crash test (tests/crash/): a save killed between creating QSettings' lock file and
// writing into it leaves the lock empty, and the next save waited 30 s for it to become stale.
void TestDamagedFiles::emptyLockOfKilledSaveDoesNotStallSaving() {
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), {}, {}, Settings());
    WriteBytes(AppIniPath() + ".tmp.lock", QByteArray());
    WriteBytes(dataDir + "/shortcut_key.ini.tmp.lock", QByteArray());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(store.SaveAppIni({}));
    QVERIFY(store.SaveShortcutKeyIni());
    // Far below the 30 s a stale lock costs, far above a slow save.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

LUMO_TEST_MAIN(TestDamagedFiles)
#include "tst_damaged_files.moc"
