/*
 * Checks the preference store against real files. Each test gets a data folder of its own, starts
 * a store there with or without an app.ini, and judges it by the typed getters, by the bytes on
 * disk or by a second store started on the same folder. A hand-written app.ini must be in place
 * before the store's Init, which is where the tests expect it to be read, and written files are
 * inspected after SaveAppIni. The text catalogue's language and the system locale override outlive
 * a test, so they are put back around each one. The contrast colour functions are checked as well,
 * with no store involved.
 */
#include "common/test_main.h"
#include "core/platform/psystem_language.h"
#include "core/prefs/contrast_colors.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPen>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

using vask::PPrefInfo;
using vask::PrefEntry;

namespace {

// Makes the system's default language the given locale's while alive.
class ScopedSystemLocale {
public:
    // Setting the override hands back a value that the destructor sets again, so the object must
    // live across the Init call it is meant to influence.
    explicit ScopedSystemLocale(const QLocale& locale)
        : previous(vask::SetSystemLocaleOverride(locale)) {}
    ~ScopedSystemLocale() { vask::SetSystemLocaleOverride(previous); }
    // A copy would restore the same previous value a second time, possibly over an override set
    // later.
    ScopedSystemLocale(const ScopedSystemLocale&) = delete;
    ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;

private:
    // May be empty; the destructor then passes the empty optional on as it is.
    std::optional<QLocale> previous;
};

// Settings of every type the application registers, all persisted unless named otherwise.
QMap<QString, PrefEntry> SampleSettings() {
    QMap<QString, PrefEntry> settings;
    settings.insert("AppFlagOn", {true, QMetaType::Bool, true});
    settings.insert("AppFlagOff", {false, QMetaType::Bool, true});
    settings.insert("AppCount", {7, QMetaType::Int, true});
    settings.insert("AppRatio", {0.25, QMetaType::Double, true});
    settings.insert("AppName", {QString("default name"), QMetaType::QString, true});
    settings.insert("AppWords", {QStringList{"one", "two"}, QMetaType::QStringList, true});
    settings.insert("AppColors", {QVariantList{QColor(Qt::red), QColor(Qt::green)}, QMetaType::QVariantList, true});
    settings.insert("AppAnchor", {QPointF(1.5, 2.5), QMetaType::QPointF, true});
    settings.insert("AppColor", {QColor(10, 20, 30, 40), QMetaType::QColor, true});
    settings.insert("AppPen", {QPen(QColor(1, 2, 3), 2.0, Qt::DashLine), QMetaType::QPen, true});
    settings.insert("AppTransient", {5, QMetaType::Int, false});
    // The store sets these two itself, whatever the application registers.
    settings.insert("AppIsAutoSave", {false, QMetaType::Bool, false});
    // Both flags are registered with the opposite of what firstStartKeepsDefaults expects, and as
    // not persisted although onlyPersistedSettingsAreWritten expects them in the file. A store
    // that simply took over the registration would fail both tests.
    settings.insert("AppIsWindowSeparation", {true, QMetaType::Bool, false});
    return settings;
}

// The value of a setting through the getter its registered type calls for.
QVariant TypedValue(const PPrefInfo& store, const QString& key, int type) {
    // A type without a case ends in an invalid QVariant, which equals none of the registered
    // values, so a newly registered type fails its comparison until it gets a case here.
    switch (type) {
    case QMetaType::Bool:
        return store.BoolValue(key);
    case QMetaType::Int:
        return store.IntValue(key);
    case QMetaType::Double:
        return store.DoubleValue(key);
    case QMetaType::QString:
        return store.StringValue(key);
    case QMetaType::QStringList:
        return store.StringListValue(key);
    case QMetaType::QVariantList:
        return store.ListValue(key);
    case QMetaType::QPointF:
        return store.PointFValue(key);
    case QMetaType::QColor:
        return store.ColorValue(key);
    case QMetaType::QPen:
        return QVariant::fromValue(store.PenValue(key));
    default:
        return QVariant();
    }
}

// A file that cannot be opened gives the same empty array as an empty file. A check that a key is
// absent therefore means something only once the save before it has been verified.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so an app.ini from an earlier save is replaced as a whole. A
// failing QVERIFY marks the test as failed but returns from this helper only; the calling test
// runs on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// True when a line of the file begins with key + "=".
bool FileHasKey(const QString& path, const QString& key) {
    // The search ignores groups. Including the "=" keeps a key from matching a longer one: looking
    // for AppColor does not hit the line "AppColors=...".
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(key.toUtf8() + '=')) {
            return true;
        }
    }
    return false;
}

// The raw text of each key of an INI file by group ("General" for the top level), as written.
QMap<QString, QMap<QString, QString>> IniGroups(const QByteArray& bytes) {
    // A group gets its entry when its first key is inserted, so a header with no keys below it
    // does not show up in the result. A key repeated within a group keeps its last value.
    QMap<QString, QMap<QString, QString>> groups;
    QString group = QStringLiteral("General");
    for (const QByteArray& rawLine : bytes.split('\n')) {
        // Trimming also removes the carriage return that a CRLF file leaves after splitting at the
        // line feed.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
        } else if (line.contains(QLatin1Char('='))) {
            // Only the first "=" separates key from value: "k=a=b" gives key "k" and value "a=b",
            // so values that contain or end in "=" stay whole.
            groups[group].insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return groups;
}

// Records the URLs the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to be a slot taking a QUrl, because QDesktopServices calls its handler by method name
    // through the meta-object.
    void Open(const QUrl& url) { urls.append(url); }
};

} // namespace

// Qt Test runs the private slots as tests, feeds a test the rows of the slot with the same name
// plus "_data", and calls init and cleanup around each row, not just around each test. State that
// must last through a whole test therefore lives in these members, while the stores are locals.
class TestPrefInfo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartKeepsDefaults();
    void firstStartFollowsSystemLanguage_data();
    void firstStartFollowsSystemLanguage();
    void languageFromAppIni_data();
    void languageFromAppIni();
    void unregisteredKeyReadsAsZero();
    void concurrentReadsNeverWrite();
    void valuesSurviveRoundTrip_data();
    void valuesSurviveRoundTrip();
    void handWrittenValuesConvert_data();
    void handWrittenValuesConvert();
    void onlyPersistedSettingsAreWritten();
    void unregisteredKeysInFileAreDropped();
    void windowStateRoundTrip();
    void handWrittenAppIniFillsEveryGroup();
    void writtenAppIniLayout();
    void failedWriteKeepsOldAppIni();
    void staleTemporaryFileIsNotMerged();
    void listItems();
    void setListItemMakesVariantList();
    void dataDirIsWritableAndRecreated();
    void autosaveFiles();
    void autosaveHelpersBeforeInitTouchNothing();
    void openAutosaveDir();
    void contrastColors_data();
    void contrastColors();

private:
    // A store initialised with the settings, in a data folder of its own for this test.
    void InitStore(PPrefInfo& store, const QMap<QString, PrefEntry>& settings = SampleSettings());
    QString AppIniPath() const { return dataDir + "/app.ini"; }

    // Passed to Init and also the last part of dataDir; the two must agree, or the tests look in a
    // folder the store does not use.
    QString appName;
    QString dataDir;
    // Goes up with each init call, data rows included, and is never reset, so no two rows of a run
    // share a folder.
    int testCount = 0;
};

void TestPrefInfo::init() {
    // A name per test: each test starts from an empty data folder of its own.
    appName = QStringLiteral("PrefInfoTest%1").arg(++testCount);
    // Must be the same path the store derives from the application name;
    // dataDirIsWritableAndRecreated compares the two.
    dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName;
    // The numbering starts again at 1 in each run, so a run that ended before cleanup may have
    // left a folder of this name. The folder is not created again here: tests that write a file
    // before Init call mkpath themselves.
    QDir(dataDir).removeRecursively();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
}

void TestPrefInfo::cleanup() {
    QDir(dataDir).removeRecursively();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
}

// Leaves latest paths and input histories empty; tests that need them call Init directly.
void TestPrefInfo::InitStore(PPrefInfo& store, const QMap<QString, PrefEntry>& settings) {
    store.Init(appName, {}, {}, QString(), {}, {}, settings);
}

void TestPrefInfo::firstStartKeepsDefaults() {
    PPrefInfo store;
    InitStore(store);
    // Starting up alone must not write app.ini. The file first appears with SaveAppIni.
    QVERIFY(!QFile::exists(AppIniPath()));
    const QMap<QString, PrefEntry> settings = SampleSettings();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // The store replaces the registered values of these two, so they are checked below through
        // their own getters: autosave on, window separation off.
        if (it.key() == "AppIsAutoSave" || it.key() == "AppIsWindowSeparation") {
            continue;
        }
        QCOMPARE(TypedValue(store, it.key(), it->type), it->value);
    }
    QVERIFY(store.IsAutoSave());
    QVERIFY(!store.IsWindowSeparation());
    QVERIFY(QFileInfo(dataDir + "/autosave").isDir());
}

void TestPrefInfo::firstStartFollowsSystemLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("expected");
    QTest::newRow("Japanese system gives Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << 0;
    QTest::newRow("English system gives English") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
    // A language that is neither Japanese nor English stands for the fallback, which is English.
    QTest::newRow("German system gives English") << QLocale(QLocale::German, QLocale::Germany) << 1;
}

void TestPrefInfo::firstStartFollowsSystemLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(int, expected);
    const ScopedSystemLocale system(locale);
    // Starts from the opposite language (expected 0 starts at 1, expected 1 at 0), so the
    // comparison holds only if Init really switches it.
    vask::TextCatalogue::Instance().SetLanguage(1 - expected);
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(vask::TextCatalogue::Instance().Language(), expected);
}

void TestPrefInfo::languageFromAppIni_data() {
    QTest::addColumn<QByteArray>("appIni");
    QTest::addColumn<int>("expected");
    QTest::newRow("language 1") << QByteArray("[General]\nlanguage=1\n") << 1;
    QTest::newRow("language 0") << QByteArray("[General]\nlanguage=0\n") << 0;
    // The test runs with an English system, where a first start would choose 1. A 0 in this row
    // shows that an app.ini without a language key still turns that choice off. Numbers above the
    // range come down to the highest language, so 7 gives 1, while text that is no number gives 0.
    QTest::newRow("no key keeps Japanese") << QByteArray("[General]\nAppCount=3\n") << 0;
    QTest::newRow("out of range is clamped") << QByteArray("[General]\nlanguage=7\n") << 1;
    QTest::newRow("not a number keeps Japanese") << QByteArray("[General]\nlanguage=abc\n") << 0;
}

void TestPrefInfo::languageFromAppIni() {
    QFETCH(QByteArray, appIni);
    QFETCH(int, expected);
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(AppIniPath(), appIni);
    // The system says English: a present app.ini must win.
    const ScopedSystemLocale system(QLocale(QLocale::English, QLocale::UnitedStates));
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(vask::TextCatalogue::Instance().Language(), expected);
}

void TestPrefInfo::unregisteredKeyReadsAsZero() {
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(store.BoolValue("AppNeverRegistered"), false);
    QCOMPARE(store.IntValue("AppNeverRegistered"), 0);
    // A missing key behaves like the integer 0, so as text it reads "0" and not an empty string. A
    // list or a colour cannot be made from an integer and comes back empty or invalid.
    QCOMPARE(store.StringValue("AppNeverRegistered"), QString("0"));
    QCOMPARE(store.StringListValue("AppNeverRegistered"), QStringList());
    QVERIFY(!store.ColorValue("AppNeverRegistered").isValid());

    // A value can be set and read back under an unregistered key, but it lives in memory only: the
    // save below leaves it out.
    store.SetValue("AppSetButNeverRegistered", 9);
    QCOMPARE(store.IntValue("AppSetButNeverRegistered"), 9);
    QVERIFY(store.SaveAppIni({}));
    QVERIFY(!FileHasKey(AppIniPath(), "AppNeverRegistered"));
    QVERIFY(!FileHasKey(AppIniPath(), "AppSetButNeverRegistered"));
}

void TestPrefInfo::concurrentReadsNeverWrite() {
    PPrefInfo store;
    InitStore(store);
    const PPrefInfo& shared = store;
    // Reads of keys nobody registered, from several threads at once: a getter that inserted into
    // the map would corrupt it here (often, not on every run: it is a race).
    constexpr int ReaderCount = 8;
    std::atomic<int> ready{0};
    // Declared after the store and the counter, so the thread objects are destroyed before what
    // their lambdas refer to.
    std::vector<std::unique_ptr<QThread>> readers;
    for (int t = 0; t < ReaderCount; ++t) {
        readers.emplace_back(QThread::create([&shared, &ready, t] {
            ++ready;
            // Holds each reader until all eight have arrived, so that the loops overlap instead of
            // running one after another.
            while (ready.load() < ReaderCount) {
                QThread::yieldCurrentThread();
            }
            for (int i = 0; i < 50000; ++i) {
                // Each read uses a new key, 8 x 50000 = 400000 in all, so a getter that inserted
                // missing keys would change the map on each pass and not just on the first.
                const QString key = QStringLiteral("AppUnknown%1_%2").arg(t).arg(i);
                // The registered key is read along with the unknown one, so damage to existing
                // entries shows up too.
                if (shared.IntValue(key) != 0 || shared.BoolValue("AppFlagOn") != true) {
                    // A failing QVERIFY would merely return from the lambda; qFatal ends the whole
                    // test program.
                    qFatal("a concurrent read returned a wrong value");
                }
            }
        }));
    }
    for (auto& reader : readers) {
        // All readers are started before the first wait. Starting and waiting one at a time would
        // stall, since a reader does not get past its counter loop until the other seven have
        // started.
        reader->start();
    }
    for (auto& reader : readers) {
        QVERIFY(reader->wait(60000));
    }
    // The readers have finished, so this save has the store to itself; it would expose any key
    // that a read had inserted and marked for writing.
    QVERIFY(store.SaveAppIni({}));
    QVERIFY(!FileBytes(AppIniPath()).contains("AppUnknown"));
}

void TestPrefInfo::valuesSurviveRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bool true to false") << "AppFlagOn" << QVariant(false);
    QTest::newRow("bool false to true") << "AppFlagOff" << QVariant(true);
    QTest::newRow("int") << "AppCount" << QVariant(-12);
    QTest::newRow("double") << "AppRatio" << QVariant(3.125);
    QTest::newRow("string with comma and Japanese") << "AppName" << QVariant(QString("カット, 1"));
    // The registered default is not empty. If the save skipped an empty value, the restarted store
    // would answer "default name".
    QTest::newRow("empty string") << "AppName" << QVariant(QString());
    QTest::newRow("string list of one") << "AppWords" << QVariant(QStringList{"only"});
    // The comma inside "b,c" belongs to the item: three items must come back, not four.
    QTest::newRow("string list of three") << "AppWords" << QVariant(QStringList{"a", "b,c", "d"});
    // Has to differ from a missing key after the restart, which would bring back the default
    // "one", "two".
    QTest::newRow("empty string list") << "AppWords" << QVariant(QStringList());
    QTest::newRow("colour list of one") << "AppColors" << QVariant(QVariantList{QColor(1, 2, 3)});
    QTest::newRow("colour list of three")
        << "AppColors" << QVariant(QVariantList{QColor(1, 2, 3), QColor(4, 5, 6, 7), QColor(8, 9, 10)});
    QTest::newRow("point") << "AppAnchor" << QVariant(QPointF(-3.5, 100.25));
    QTest::newRow("colour with alpha") << "AppColor" << QVariant(QColor(200, 100, 50, 128));
    QTest::newRow("pen") << "AppPen" << QVariant::fromValue(QPen(QColor(9, 8, 7), 3.5, Qt::DotLine));
}

void TestPrefInfo::valuesSurviveRoundTrip() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The registered type picks the getter, so writing and reading back go through the same
    // conversion an application would use.
    const int type = SampleSettings().value(key).type;
    {
        // The inner scope destroys this store before the next one starts, leaving app.ini as the
        // only way for the value to get across.
        PPrefInfo store;
        InitStore(store);
        store.SetValue(key, value);
        QCOMPARE(TypedValue(store, key, type), value);
        QVERIFY(store.SaveAppIni({}));
    }
    PPrefInfo restarted;
    InitStore(restarted);
    const QVariant read = TypedValue(restarted, key, type);
    // Pens are taken out of the QVariant so that QPen's own equality decides.
    if (type == QMetaType::QPen) {
        QCOMPARE(read.value<QPen>(), value.value<QPen>());
    } else {
        QCOMPARE(read, value);
    }
}

void TestPrefInfo::handWrittenValuesConvert_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("false over a true default") << QByteArray("AppFlagOn=false") << "AppFlagOn" << QVariant(false);
    QTest::newRow("true over a false default") << QByteArray("AppFlagOff=true") << "AppFlagOff" << QVariant(true);
    QTest::newRow("bool written as 0") << QByteArray("AppFlagOn=0") << "AppFlagOn" << QVariant(false);
    QTest::newRow("decimal int") << QByteArray("AppCount=42") << "AppCount" << QVariant(42);
    // Text that does not convert still replaces the default: "many" reads 0, not the registered 7.
    // Likewise "blurple" in the last row gives an invalid colour, not the registered one.
    QTest::newRow("int that is no number reads 0") << QByteArray("AppCount=many") << "AppCount" << QVariant(0);
    QTest::newRow("double") << QByteArray("AppRatio=0.5") << "AppRatio" << QVariant(0.5);
    // Without a comma the file holds a single piece of text, which must still come back as a list
    // of one.
    QTest::newRow("one bare list item") << QByteArray("AppWords=alone") << "AppWords" << QVariant(QStringList{"alone"});
    QTest::newRow("colour by name") << QByteArray("AppColor=#ff0000") << "AppColor" << QVariant(QColor(255, 0, 0));
    QTest::newRow("colour that is no colour") << QByteArray("AppColor=blurple") << "AppColor" << QVariant(QColor());
}

void TestPrefInfo::handWrittenValuesConvert() {
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(AppIniPath(), "[General]\n" + line + "\n");
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(TypedValue(store, key, SampleSettings().value(key).type), expected);
}

void TestPrefInfo::onlyPersistedSettingsAreWritten() {
    {
        PPrefInfo store;
        InitStore(store);
        // Differs from the registered 5, so the restarted store below can tell a written value
        // from the default.
        store.SetValue("AppTransient", 99);
        store.SetValue("AppCount", 8);
        QVERIFY(store.SaveAppIni({}));
    }
    QVERIFY(!FileHasKey(AppIniPath(), "AppTransient"));
    QVERIFY(FileHasKey(AppIniPath(), "AppCount"));
    // Registered as not persisted, yet written: the store's own registration of these two
    // overrides the application's.
    QVERIFY(FileHasKey(AppIniPath(), "AppIsAutoSave"));
    QVERIFY(FileHasKey(AppIniPath(), "AppIsWindowSeparation"));
    {
        PPrefInfo restarted;
        InitStore(restarted);
        QCOMPARE(restarted.IntValue("AppTransient"), 5);
        QCOMPARE(restarted.IntValue("AppCount"), 8);
    }
    // A value that stands in the file is read even though the store never writes it.
    WriteFile(AppIniPath(), "[General]\nAppTransient=31\n");
    PPrefInfo handEdited;
    InitStore(handEdited);
    // The persisted flag governs writing only. On reading, being registered is enough for 31 to
    // replace the default 5.
    QCOMPARE(handEdited.IntValue("AppTransient"), 31);
}

void TestPrefInfo::unregisteredKeysInFileAreDropped() {
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(AppIniPath(), "[General]\nAppStranger=5\nAppCount=3\n");
    PPrefInfo store;
    InitStore(store);
    // The stranger is ignored on reading, so it gives 0 and not 5, and the save then writes a file
    // without it instead of merging into the old one.
    QCOMPARE(store.IntValue("AppStranger"), 0);
    QCOMPARE(store.IntValue("AppCount"), 3);
    QVERIFY(store.SaveAppIni({}));
    QVERIFY(!FileHasKey(AppIniPath(), "AppStranger"));
    QVERIFY(FileHasKey(AppIniPath(), "AppCount"));
}

void TestPrefInfo::windowStateRoundTrip() {
    // The texts contain "/" and "=", which must come back unchanged.
    const QMap<QString, QByteArray> state{{"mainWindow.geometry", "AdnQywADAAA="}, {"mainWindow.state", "AAAA/w=="}};
    {
        PPrefInfo store;
        InitStore(store);
        QVERIFY(store.SaveAppIni(state));
        // What the store read at start-up stays; a save does not change it.
        QVERIFY(store.WindowState().isEmpty());
    }
    PPrefInfo restarted;
    InitStore(restarted);
    QCOMPARE(restarted.WindowState().size(), 2);
    QCOMPARE(restarted.WindowState().value("mainWindow.geometry"), QString("AdnQywADAAA="));
    QCOMPARE(restarted.WindowState().value("mainWindow.state"), QString("AAAA/w=="));
}

void TestPrefInfo::handWrittenAppIniFillsEveryGroup() {
    QVERIFY(QDir().mkpath(dataDir));
    // As a user's app.ini stands on disk, with a few keys nobody registered.
    WriteFile(AppIniPath(), "[General]\n"
                            "language=1\n"
                            "AppCount=12\n"
                            "AppFlagOff=true\n"
                            "AppWords=solo\n"
                            "AppStranger=9\n"
                            "\n"
                            "[windowState]\n"
                            "mainWindow.geometry=AdnQywADAAA=\n"
                            "mainWindow.state=AAAA/w==\n"
                            "\n"
                            "[latestPath]\n"
                            "LatestPathLumo=/work/sheets/cut 1.lumo\n"
                            "LatestPathImport=/work/in/\n"
                            "LatestPathStranger=/x/y.txt\n"
                            "\n"
                            "[inputHistory]\n"
                            "InputHistorySheetName=A, B, A, , C\n"
                            "InputHistoryStranger=x\n"
                            "\n"
                            "[recentProjects]\n"
                            "paths=/p/one.lumo\n");
    QMap<QString, vask::InputHistory> histories;
    histories.insert("InputHistorySheetName", {{}, "HeaderTitleSheetName", 32, true});
    PPrefInfo store;
    // The fourth argument names the latest path that CurrentProject reports below. Only the two
    // paths and the one history given here are registered, so the Stranger lines in the file have
    // no entry to fill.
    store.Init(appName, {{"LatestPathLumo", QString()}, {"LatestPathImport", QString()}}, {}, "LatestPathLumo", {},
               histories, SampleSettings());

    QCOMPARE(vask::TextCatalogue::Instance().Language(), 1);
    QCOMPARE(store.IntValue("AppCount"), 12);
    QCOMPARE(store.BoolValue("AppFlagOff"), true);
    QCOMPARE(store.StringListValue("AppWords"), QStringList{"solo"});
    QCOMPARE(store.IntValue("AppStranger"), 0);
    QCOMPARE(store.WindowState().value("mainWindow.geometry"), QString("AdnQywADAAA="));
    QCOMPARE(store.WindowState().value("mainWindow.state"), QString("AAAA/w=="));
    QCOMPARE(store.CurrentProject(), QString("/work/sheets/cut 1.lumo"));
    QCOMPARE(store.LatestFilePath("LatestPathImport"), QString("/work/in/"));
    // "A, B, A, , C" loses its repeated A and its empty item, and the rest keeps the order of
    // first appearance.
    QCOMPARE(store.InputHistory("InputHistorySheetName"), (QStringList{"A", "B", "C"}));
    QCOMPARE(store.InputHistoryTypes(), QStringList{"InputHistorySheetName"});
    // A single path without a comma must become a list of one, as with AppWords above.
    QCOMPARE(store.RecentProjects(), QStringList{"/p/one.lumo"});
}

void TestPrefInfo::writtenAppIniLayout() {
    QMap<QString, vask::InputHistory> histories;
    histories.insert("InputHistorySheetName", {{}, "HeaderTitleSheetName", 32, true});
    PPrefInfo store;
    store.Init(appName, {{"LatestPathLumo", QString()}}, {}, "LatestPathLumo", {}, histories, SampleSettings());
    // Has to follow Init, which picks the language from the system on a first start and would
    // overwrite an earlier choice.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    store.SetLatestPath("LatestPathLumo", "/work/cut.lumo");
    // B goes in before A, and the file is expected to hold "A, B": the entry added last stands
    // first. The two recent projects follow the same rule.
    store.AddInputHistory("InputHistorySheetName", "B");
    store.AddInputHistory("InputHistorySheetName", "A");
    store.AddRecentProject("/p/old.lumo");
    store.AddRecentProject("/p/new.lumo");
    QVERIFY(store.SaveAppIni({{"mainWindow.geometry", "AdnQ"}}));

    const QMap<QString, QMap<QString, QString>> ini = IniGroups(FileBytes(AppIniPath()));
    // QMap returns its keys sorted, capitals before small letters, so this checks which groups
    // exist and not their order in the file.
    QCOMPARE(ini.keys(), (QStringList{"General", "inputHistory", "latestPath", "recentProjects", "windowState"}));
    QCOMPARE(ini["General"].value("language"), QString("1"));
    QCOMPARE(ini["General"].value("AppFlagOn"), QString("true"));
    QCOMPARE(ini["General"].value("AppCount"), QString("7"));
    QCOMPARE(ini["General"].value("AppWords"), QString("one, two"));
    QVERIFY(!ini["General"].contains("AppTransient"));
    // Comparing whole maps also rejects any extra key in the group.
    QCOMPARE(ini["windowState"], (QMap<QString, QString>{{"mainWindow.geometry", "AdnQ"}}));
    QCOMPARE(ini["latestPath"], (QMap<QString, QString>{{"LatestPathLumo", "/work/cut.lumo"}}));
    QCOMPARE(ini["inputHistory"], (QMap<QString, QString>{{"InputHistorySheetName", "A, B"}}));
    QCOMPARE(ini["recentProjects"], (QMap<QString, QString>{{"paths", "/p/new.lumo, /p/old.lumo"}}));
}

void TestPrefInfo::failedWriteKeepsOldAppIni() {
    PPrefInfo store;
    InitStore(store);
    store.SetValue("AppCount", 1);
    QVERIFY(store.SaveAppIni({}));
    // The complete bytes are kept, so a file that was truncated or partly rewritten is noticed and
    // not just a changed AppCount.
    const QByteArray before = FileBytes(AppIniPath());

    // Stands where the new file is first written; root cannot write through a folder either.
    QVERIFY(QDir().mkpath(AppIniPath() + ".tmp"));
    store.SetValue("AppCount", 2);
    // Must come before the save that warns. Qt Test also fails the test if the announced message
    // never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot"));
    QVERIFY(!store.SaveAppIni({}));
    QCOMPARE(FileBytes(AppIniPath()), before);

    QVERIFY(QDir(AppIniPath() + ".tmp").removeRecursively());
    // The same store saves again after the failure, and the 2 set before the failed attempt must
    // still be in memory to reach the file.
    QVERIFY(store.SaveAppIni({}));
    PPrefInfo restarted;
    InitStore(restarted);
    QCOMPARE(restarted.IntValue("AppCount"), 2);
}

void TestPrefInfo::staleTemporaryFileIsNotMerged() {
    QVERIFY(QDir().mkpath(dataDir));
    // Left behind by a save that was killed.
    WriteFile(AppIniPath() + ".tmp", "[General]\nAppStranger=1\nAppCount=77\n");
    PPrefInfo store;
    InitStore(store);
    QVERIFY(store.SaveAppIni({}));
    QVERIFY(!FileHasKey(AppIniPath(), "AppStranger"));
    // The line feed after the 7 matters: it tells the registered default 7 from the 77 in the
    // leftover file.
    QVERIFY(FileBytes(AppIniPath()).contains("\nAppCount=7\n"));
    QVERIFY(!QFile::exists(AppIniPath() + ".tmp"));
}

void TestPrefInfo::listItems() {
    PPrefInfo store;
    InitStore(store);
    // AppPoints is not in the sample settings; setting a value is enough for the item getters. The
    // list mixes integer and floating-point points on purpose.
    store.SetValue("AppPoints", QVariantList{QPoint(3, 4), QPointF(5.6, 7.4)});
    QCOMPARE(store.PointListItem("AppPoints", 0), QPoint(3, 4));
    // Each coordinate is rounded to the nearest integer, 5.6 to 6 and 7.4 to 7; cutting off the
    // fraction would give 5 for the first.
    QCOMPARE(store.PointListItem("AppPoints", 1), QPoint(6, 7));
    QCOMPARE(store.ColorListItem("AppColors", 1), QColor(Qt::green));
    QCOMPARE(store.StringListItem("AppWords", 1), QString("two"));
    // ListItem also works on a value stored as a QStringList and returns the item wrapped in a
    // QVariant.
    QCOMPARE(store.ListItem("AppWords", 0), QVariant(QString("one")));

    // Outside the list: nothing is read past its end.
    QVERIFY(!store.ListItem("AppColors", 2).isValid());
    QVERIFY(!store.ListItem("AppColors", -1).isValid());
    QVERIFY(!store.ColorListItem("AppColors", 6).isValid());
    // An index past the end gives QPoint(0, 0), which a caller cannot tell from a real point at
    // the origin; ListItem's invalid QVariant does show the difference.
    QCOMPARE(store.PointListItem("AppPoints", 2), QPoint());
    QCOMPARE(store.StringListItem("AppWords", 5), QString());
}

void TestPrefInfo::setListItemMakesVariantList() {
    PPrefInfo store;
    InitStore(store);
    store.SetListItem("AppWords", 1, QString("zwei"));
    // Replacing one item leaves the value readable both as a variant list and as a string list,
    // whichever of the two it was registered as.
    QCOMPARE(store.ListValue("AppWords"), (QVariantList{QString("one"), QString("zwei")}));
    QCOMPARE(store.StringListValue("AppWords"), (QStringList{"one", "zwei"}));

    store.SetListItem("AppColors", 0, QColor(Qt::blue));
    QCOMPARE(store.ColorListItem("AppColors", 0), QColor(Qt::blue));
    QCOMPARE(store.ColorListItem("AppColors", 1), QColor(Qt::green));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    // Index 2 is one past the end of the two colours. The store warns and leaves the list alone;
    // setting an item never appends.
    store.SetListItem("AppColors", 2, QColor(Qt::black));
    QCOMPARE(store.ListValue("AppColors").size(), 2);
}

void TestPrefInfo::dataDirIsWritableAndRecreated() {
    PPrefInfo store;
    InitStore(store);
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName;
    QCOMPARE(store.DataDir(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QVERIFY(QFileInfo(expected).isWritable());

    QVERIFY(QDir(expected).removeRecursively());
    // Asking for the path is what brings the removed folder back, so DataDir is more than a plain
    // getter.
    QCOMPARE(store.DataDir(), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

void TestPrefInfo::autosaveFiles() {
    PPrefInfo store;
    InitStore(store);
    const QString folder = dataDir + "/autosave";
    QVERIFY(store.LatestAutosaveFile("lumo").isEmpty());

    const QString path = store.AutosaveFilePath("s01c001", "lumo");
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(folder) + "/s01c001_\\d{17}\\.lumo$")
                 .match(path)
                 .hasMatch(),
             qPrintable(path));
    // With an empty name the underscore goes too, and the digits follow the slash directly.
    QVERIFY(QRegularExpression("/\\d{17}\\.lumo$").match(store.AutosaveFilePath(QString(), "lumo")).hasMatch());

    // Name order and stamp order disagree here: zzz sorts last by name, but aaa carries the later
    // date and must win. The .txt file has the latest stamp of the three and is passed over for
    // its extension.
    WriteFile(folder + "/zzz_20240101120000000.lumo", "a");
    WriteFile(folder + "/aaa_20240102090000000.lumo", "b");
    WriteFile(folder + "/mmm_20250101000000000.txt", "c");
    QCOMPARE(store.LatestAutosaveFile("lumo"), folder + "/aaa_20240102090000000.lumo");

    // Days 10 to 29 add 20 files with two-digit days, which keeps each stamp at 17 digits. With
    // zzz and aaa there are 22, so keeping 20 removes exactly those two, the oldest.
    for (int day = 10; day < 30; ++day) {
        WriteFile(folder + "/cut_202403" + QString::number(day) + "000000000.lumo", "x");
    }
    QVERIFY(QDir().mkpath(folder + "/sub"));
    // Older than all the others but in a subfolder, so it is neither counted nor removed.
    WriteFile(folder + "/sub/old_20000101000000000.lumo", "y");
    store.RemoveOldAutosaves(20, "lumo");
    QVERIFY(!QFile::exists(folder + "/zzz_20240101120000000.lumo"));
    QVERIFY(!QFile::exists(folder + "/aaa_20240102090000000.lumo"));
    QVERIFY(QFile::exists(folder + "/cut_20240310000000000.lumo"));
    QVERIFY(QFile::exists(folder + "/mmm_20250101000000000.txt"));
    QVERIFY(QFile::exists(folder + "/sub/old_20000101000000000.lumo"));
    QCOMPARE(QDir(folder).entryList({"*.lumo"}, QDir::Files).size(), 20);

    // With exactly 20 files left, a second call has nothing to remove.
    store.RemoveOldAutosaves(20, "lumo");
    QCOMPARE(QDir(folder).entryList({"*.lumo"}, QDir::Files).size(), 20);
}

void TestPrefInfo::autosaveHelpersBeforeInitTouchNothing() {
    // Without Init there is no autosave folder: the working folder's files are not autosaves.
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(dataDir + "/cut_20240101120000000.lumo", "a");
    const QString previous = QDir::currentPath();
    // An unset folder name would resolve to the working folder, so that is pointed at a folder
    // holding a file that looks like an autosave. The limit of 0 below would then delete it.
    QVERIFY(QDir::setCurrent(dataDir));
    PPrefInfo store;
    const QString latest = store.LatestAutosaveFile("lumo");
    store.RemoveOldAutosaves(0, "lumo");
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // process in a folder that cleanup deletes.
    QDir::setCurrent(previous);
    QVERIFY(latest.isEmpty());
    QVERIFY(QFile::exists(dataDir + "/cut_20240101120000000.lumo"));
}

void TestPrefInfo::openAutosaveDir() {
    PPrefInfo store;
    InitStore(store);
    UrlRecorder desktop;
    // Catches file URLs inside the test, so no file manager opens.
    QDesktopServices::setUrlHandler("file", &desktop, "Open");
    store.OpenAutosaveDir();
    // Unset before the comparison: a failing QCOMPARE returns early, and the handler would outlive
    // the local recorder it points to.
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(dataDir + "/autosave")});
}

void TestPrefInfo::contrastColors_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("alert");
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    // This row and the next lie on either side of the switch: grey 128 still counts as dark and
    // gets white for both colours, while 129 counts as light and gets black text with a red alert.
    QTest::newRow("grey 128 sums just below 128") << QColor(128, 128, 128) << white << white;
    QTest::newRow("grey 129") << QColor(129, 129, 129) << black << red;
    QTest::newRow("black") << QColor(0, 0, 0) << white << white;
    QTest::newRow("white") << QColor(255, 255, 255) << black << red;
    // Full green counts as light and full red as dark, so the channels cannot weigh the same: an
    // even mean would be 255 / 3 = 85 for both.
    QTest::newRow("pure green is light") << QColor(0, 255, 0) << black << red;
    QTest::newRow("pure red is dark") << QColor(255, 0, 0) << white << white;
    QTest::newRow("alpha is ignored") << QColor(255, 255, 255, 0) << black << red;
}

void TestPrefInfo::contrastColors() {
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, alert);
    QCOMPARE(vask::ContrastTextColor(background), text);
    QCOMPARE(vask::ContrastAlertColor(background), alert);
    // The text must be opaque even in the row whose background has alpha 0.
    QCOMPARE(vask::ContrastTextColor(background).alpha(), 255);
}

// The moc file included below holds the meta-object code of UrlRecorder and TestPrefInfo. It has
// to come after both classes, since they are declared in this source file and not in a header.
LUMO_TEST_MAIN(TestPrefInfo)
#include "tst_pref_info.moc"
