// Damaged files found by fuzzing (fuzz/vask/): each row is, or is cut down from, an input that
// crashed a reader or made it return a wrong result.
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "common/warning_recorder.h"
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
// A line the check drops, and a line without "=" that QSettings ignores where it stands but that
// would be a string list claiming 2^31 entries as the rest of a value.
const QByteArray Dropped = "Anything=@DateTime()";
const QByteArray HugeList = "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)";
const QString DamagedWarning = QStringLiteral("ignoring a damaged value");

QMap<QString, PrefEntry> TextSettings() {
    QMap<QString, PrefEntry> settings;
    settings.insert("AppText", {QStringLiteral("default"), QMetaType::QString, true});
    settings.insert("AppCount", {7, QMetaType::Int, true});
    return settings;
}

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
    void keptAppIniLinesMeanWhatTheyMeant_data();
    void keptAppIniLinesMeanWhatTheyMeant();
    void keptShortcutLinesMeanWhatTheyMeant_data();
    void keptShortcutLinesMeanWhatTheyMeant();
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

void TestDamagedFiles::keptAppIniLinesMeanWhatTheyMeant_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("state");
    // Found by fuzzing: the kept lines were written back each ending in LF, which turned the
    // backslash CR of a value into a continuation over the next line.
    QTest::newRow("value ending in backslash CR CR before a line without =")
        << "[General]\n" + Dropped + "\nAppText=\\\r\r" + HugeList + "\nAppCount=3\n"
        << "" << 3 << "";
    QTest::newRow("value ending in backslash CR CR before the next value") << Dropped + "\nAppText=a\\\r\rAppCount=3\n"
                                                                           << "a" << 3 << "";
    QTest::newRow("value ending in backslash CR CR before a group")
        << "[windowState]\nmainWindow.state=s\\\r\r[General]\n" + Dropped + "\nAppText=b\n"
        << "b" << 7 << "s";
    // The ordinary neighbours: continuations and line ends of every kind beside a dropped line.
    QTest::newRow("LF, continuation") << Dropped + "\nAppText=a\\\nb\nAppCount=3\n"
                                      << "ab" << 3 << "";
    QTest::newRow("CRLF, continuation") << Dropped + "\r\nAppText=a\\\r\nb\r\nAppCount=3\r\n"
                                        << "ab" << 3 << "";
    QTest::newRow("CR, continuation") << Dropped + "\rAppText=a\\\rb\rAppCount=3\r"
                                      << "ab" << 3 << "";
    QTest::newRow("LF CR, continuation") << Dropped + "\nAppText=a\\\n\rb\nAppCount=3"
                                         << "ab" << 3 << "";
    QTest::newRow("continuation at the end of the file") << "AppCount=3\n" + Dropped + "\nAppText=a\\\r"
                                                         << "a" << 3 << "";
    QTest::newRow("dropped line last, without line end") << "AppText=a\nAppCount=3\n" + Dropped << "a" << 3 << "";
    QTest::newRow("dropped line between blank lines") << "AppText=a\\\r\r\r\n  " + Dropped + "  \r\n\r\nAppCount=3"
                                                      << "a" << 3 << "";
    QTest::newRow("quoted line ends") << Dropped + "\nAppText=\"x\r\ny\\\r\"\nAppCount=3\n"
                                      << "x\r\ny" << 3 << "";
    QTest::newRow("quotes, escaped quotes and backslashes")
        << Dropped + "\nAppText=\"C:\\\\dir, \\\"q\\\"\" \nAppCount=3\n"
        << "C:\\dir, \"q\"" << 3 << "";
    QTest::newRow("comment ending in a backslash after the dropped line")
        << Dropped + ";note\\\nAppText=a\nAppCount=3\n"
        << "a" << 3 << "";
    QTest::newRow("comment line before the dropped line") << "; AppText=x\n" + Dropped + "\nAppText=a\nAppCount=3\n"
                                                          << "a" << 3 << "";
    // QSettings finds the groups after the mark: what follows "]" on a group's line is never read.
    QTest::newRow("byte order mark before a group line with a value")
        << "\xef\xbb\xbf[windowState]=" + HugeList + "\nmainWindow.state=s\n[General]\n" + Dropped + "\nAppText=b\n"
        << "b" << 7 << "s";
    QTest::newRow("byte order mark before the dropped line")
        << "\xef\xbb\xbf" + Dropped + "\r\nAppText=a\r\nAppCount=3\r\n"
        << "a" << 3 << "";
}

// The start reads app.ini from the data folder, as the program does.
void TestDamagedFiles::keptAppIniLinesMeanWhatTheyMeant() {
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, state);
    WriteBytes(AppIniPath(), file);
    lumotest::WarningRecorder warnings(DamagedWarning);
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), {}, {}, TextSettings());
    QCOMPARE(store.StringValue("AppText"), text);
    QCOMPARE(store.IntValue("AppCount"), count);
    QCOMPARE(store.WindowState().value("mainWindow.state"), state);
    QCOMPARE(warnings.Messages().size(), 1);
    QVERIFY2(warnings.Messages().first().contains("Anything"), qPrintable(warnings.Messages().first()));

    // Saved and read again, the values come back as they were, and the damage is not told again.
    QVERIFY(store.SaveAppIni({{"mainWindow.state", state.toUtf8()}}));
    PPrefInfo reloaded;
    reloaded.Init(appName, {}, {}, QString(), {}, {}, TextSettings());
    QCOMPARE(reloaded.StringValue("AppText"), text);
    QCOMPARE(reloaded.IntValue("AppCount"), count);
    QCOMPARE(reloaded.WindowState().value("mainWindow.state"), state);
    QCOMPARE(warnings.Messages().size(), 1);
}

void TestDamagedFiles::keptShortcutLinesMeanWhatTheyMeant_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("open");
    const int registeredOpen = int(Qt::CTRL | Qt::Key_O);
    QTest::newRow("key ending in backslash CR CR before a line without =")
        << "[shortcutKey]\n" + Dropped + "\nSave=\\\r\r" + HugeList + "\nOpen=83\n"
        << 0 << 83;
    QTest::newRow("key ending in backslash CR CR before the next key")
        << "[shortcutKey]\n" + Dropped + "\nSave=83\\\r\rOpen=79\n"
        << 83 << 79;
    QTest::newRow("CRLF, continuation") << "[shortcutKey]\r\n" + Dropped + "\r\nSave=8\\\r\n3\r\nOpen=79\r\n"
                                        << 83 << 79;
    QTest::newRow("CR, continuation") << "[shortcutKey]\r" + Dropped + "\rSave=8\\\r3\r" << 83 << registeredOpen;
}

void TestDamagedFiles::keptShortcutLinesMeanWhatTheyMeant() {
    QFETCH(QByteArray, file);
    QFETCH(int, save);
    QFETCH(int, open);
    const QVector<ShortcutKeyEntry> table{
        {vask::ShortcutCtrl, Qt::Key_S, "Save", ShortcutKeyEntry::AnyKey, "T1", "Space"},
        {vask::ShortcutCtrl, Qt::Key_O, "Open", ShortcutKeyEntry::AnyKey, "T2", "Space"},
    };
    WriteBytes(dataDir + "/shortcut_key.ini", file);
    lumotest::WarningRecorder warnings(DamagedWarning);
    PPrefInfo store;
    store.Init(appName, {}, {}, QString(), table, {}, {});
    QCOMPARE(store.ShortcutEntry("Save").keyCode, save);
    QCOMPARE(store.ShortcutEntry("Open").keyCode, open);
    QCOMPARE(warnings.Messages().size(), 1);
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
