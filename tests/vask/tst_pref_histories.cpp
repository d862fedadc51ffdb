/*
 * Checks how a preference store keeps input histories, recent projects and latest paths, both in
 * memory and across a save to app.ini and a new start. A test creates a store on the stack,
 * registers its keys and types with Init, mostly through InitStore, and then reads or changes it.
 * A restart is played by a second store with the same application name, after SaveAppIni and
 * ForgetCachedIni have run in that order. init() gives each run its own name and folder, so
 * nothing saved by one run reaches the next.
 */
#include "common/test_main.h"
#include "core/prefs/history_list.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using vask::PPrefInfo;

namespace {

const QString CurrentFileKey = QStringLiteral("LatestPathLumo");

// Counts from zero: Numbered("t", 3) gives t0, t1, t2. In the histories, where the newest entry
// comes first, the highest number is thus the oldest.
QStringList Numbered(const QString& stem, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts.append(stem + QString::number(i));
    }
    return texts;
}

// Replaces what the file held. The bytes are on disk when the function returns, since the QFile
// closes as it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// INI text of a list of strings, one bare item when there is one.
QByteArray IniList(const QStringList& texts) {
    // No quotes are added, so an item that holds a comma would be read back as two.
    return texts.join(", ").toUtf8();
}

} // namespace

class TestPrefHistories : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void historyRule_data();
    void historyRule();
    void setInputHistoryAppliesRule();
    void inputHistoryRecords();
    void latestPaths_data();
    void latestPaths();
    void latestPathDefaultsAndCurrentProject();
    void currentProjectFollowsOnlyCurrentFileKey();
    void startFolders_data();
    void startFolders();
    void roundTrip_data();
    void roundTrip();
    void loadKeepsFirstTwentyInStoredOrder();
    void byteOrderMarksLeaveInputHistories_data();
    void byteOrderMarksLeaveInputHistories();
    void unregisteredTypesAndKeys();

private:
    void InitStore(PPrefInfo& store, const QMap<QString, QString>& latestDefaults = {});
    // Has to name the file that a store initialised with appName reads and writes. The tests
    // prepare it before Init and inspect it after SaveAppIni.
    QString AppIniPath() const { return dataDir + "/app.ini"; }
    // Rewrites app.ini under a new inode, so the next read parses the bytes on disk instead of
    // QSettings' cache of the file it just wrote.
    void ForgetCachedIni() const;

    QString appName;
    QString dataDir;
    // Counts the calls of init(), which Qt Test makes for each data row as well, so two rows of
    // one test do not share a folder either.
    int testCount = 0;
};

// The folder is also removed before the run, in case an earlier one was cut short and never
// reached cleanup().
void TestPrefHistories::init() {
    appName = QStringLiteral("PrefHistoriesTest%1").arg(++testCount);
    dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName;
    QDir(dataDir).removeRecursively();
}

void TestPrefHistories::cleanup() {
    QDir(dataDir).removeRecursively();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
}

void TestPrefHistories::ForgetCachedIni() const {
    QFile file(AppIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(QFile::remove(AppIniPath()));
    // The added line break alters the file's size too, which QSettings compares when it decides
    // whether its cached copy still holds. An empty line at the end means nothing in an INI file.
    WriteFile(AppIniPath(), bytes + "\n");
}

void TestPrefHistories::InitStore(PPrefInfo& store, const QMap<QString, QString>& latestDefaults) {
    // Maps each latest-path key to its start folder. The empty strings mean that there is none, so
    // a path never set falls back to the executable's folder.
    const QMap<QString, QString> latestKeys{{CurrentFileKey, QString()}, {"LatestPathImport", QString()}};
    QMap<QString, vask::InputHistory> histories;
    // The fields of a record are its entries, its label key, the maximum length and whether an
    // input method is used. inputHistoryRecords reads these values back.
    histories.insert("InputHistorySheetName", {{}, "HeaderTitleSheetName", 32, true});
    histories.insert("InputHistorySearchWord", {{}, "SearchWord", 5, false});
    store.Init(appName, latestKeys, latestDefaults, CurrentFileKey, {}, histories, {});
}

void TestPrefHistories::historyRule_data() {
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("into an empty list") << QStringList() << "A" << QStringList{"A"};
    QTest::newRow("newest first") << QStringList{"A"} << "B" << QStringList{"B", "A"};
    QTest::newRow("an equal entry moves to the front") << QStringList{"B", "A"} << "A" << QStringList{"A", "B"};
    QTest::newRow("empty text changes nothing") << QStringList{"B", "A"} << "" << QStringList{"B", "A"};
    QTest::newRow("case makes two entries") << QStringList{"a"} << "A" << QStringList{"A", "a"};
    // The list holds at most 20 entries. Here t0 to t19 fill it, so "new" goes to the front and
    // t19, the last, drops out, which leaves new, t0 to t18.
    QTest::newRow("a 21st text drops the oldest")
        << Numbered("t", 20) << "new" << (QStringList{"new"} + Numbered("t", 19));
    // The equal entry is taken out before the text goes to the front, so the count stays at 20 and
    // t18 keeps its place at the end.
    QTest::newRow("an entry already in a full list moves, nothing drops")
        << Numbered("t", 20) << "t19" << (QStringList{"t19"} + Numbered("t", 19));
    QTest::newRow("a space is not empty") << QStringList() << " " << QStringList{" "};
}

// Runs the same row three times: through the bare function, through an input history and through
// the recent projects. A change to the rule in just one of them fails here.
void TestPrefHistories::historyRule() {
    QFETCH(QStringList, start);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QStringList list = start;
    vask::AddToHistoryList(list, text);
    QCOMPARE(list, expected);

    // The histories and the recent list follow the very same rule.
    PPrefInfo store;
    InitStore(store);
    store.SetInputHistory("InputHistorySheetName", start);
    store.AddInputHistory("InputHistorySheetName", text);
    QCOMPARE(store.InputHistory("InputHistorySheetName"), expected);
    // Each added project goes to the front, so the list is fed from its end. For B, A this adds A
    // and then B, which gives B, A again.
    for (auto it = start.crbegin(); it != start.crend(); ++it) {
        store.AddRecentProject(*it);
    }
    store.AddRecentProject(text);
    QCOMPARE(store.RecentProjects(), expected);
}

// Setting replaces the whole list, so "old" is gone. The first of two equal texts keeps its place
// and the empty one is left out: A, B, A, empty, C becomes A, B, C.
void TestPrefHistories::setInputHistoryAppliesRule() {
    PPrefInfo store;
    InitStore(store);
    store.AddInputHistory("InputHistorySearchWord", "old");
    store.SetInputHistory("InputHistorySearchWord", {"A", "B", "A", "", "C"});
    QCOMPARE(store.InputHistory("InputHistorySearchWord"), (QStringList{"A", "B", "C"}));
    // Of 25 texts the first 20 stay, w0 to w19. The front of the list counts as the newest, so the
    // cut is made at its end.
    store.SetInputHistory("InputHistorySearchWord", Numbered("w", 25));
    QCOMPARE(store.InputHistory("InputHistorySearchWord"), Numbered("w", 20));
}

void TestPrefHistories::inputHistoryRecords() {
    PPrefInfo store;
    InitStore(store);
    // The types come back sorted by name and not in the order of registration: InitStore inserts
    // the sheet name first, yet the search word leads here.
    QCOMPARE(store.InputHistoryTypes(), (QStringList{"InputHistorySearchWord", "InputHistorySheetName"}));
    QCOMPARE(store.InputHistoryLabelKey("InputHistorySheetName"), QString("HeaderTitleSheetName"));
    QCOMPARE(store.InputHistoryMaxLength("InputHistorySearchWord"), 5);
    QVERIFY(store.InputHistoryUsesInputMethod("InputHistorySheetName"));
    QVERIFY(!store.InputHistoryUsesInputMethod("InputHistorySearchWord"));

    // The limit is the editors' business: the store keeps a longer text whole.
    store.AddInputHistory("InputHistorySearchWord", "longer than five");
    QCOMPARE(store.InputHistory("InputHistorySearchWord"), QStringList{"longer than five"});

    // An unknown type gets a default record.
    QVERIFY(store.InputHistory("InputHistoryUnknown").isEmpty());
    QCOMPARE(store.InputHistoryLabelKey("InputHistoryUnknown"), QString());
    QCOMPARE(store.InputHistoryMaxLength("InputHistoryUnknown"), 0);
    QVERIFY(!store.InputHistoryUsesInputMethod("InputHistoryUnknown"));
    // Merely asking for the unknown type has added it to the list of types.
    QVERIFY(store.InputHistoryTypes().contains("InputHistoryUnknown"));
}

// The folder comes back without a closing slash. The file path is that folder, a slash and the
// file name. For "/work/sheets/" the name is empty, so the path ends in a slash, which is how a
// folder is told from a file.
void TestPrefHistories::latestPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("filePath");
    QTest::newRow("file") << "/work/cut1.lumo"
                          << "/work"
                          << "/work/cut1.lumo";
    QTest::newRow("folder ending in a slash") << "/work/sheets/"
                                              << "/work/sheets"
                                              << "/work/sheets/";
    QTest::newRow("dots are resolved in the folder") << "/work/a/../b/cut.lumo"
                                                     << "/work/b"
                                                     << "/work/b/cut.lumo";
}

void TestPrefHistories::latestPaths() {
    QFETCH(QString, path);
    QFETCH(QString, dir);
    QFETCH(QString, filePath);
    PPrefInfo store;
    InitStore(store);
    store.SetLatestPath("LatestPathImport", path);
    QCOMPARE(store.LatestDir("LatestPathImport"), dir);
    QCOMPARE(store.LatestFilePath("LatestPathImport"), filePath);
}

void TestPrefHistories::latestPathDefaultsAndCurrentProject() {
    PPrefInfo store;
    // The logo key is not among the registered latest keys. Its default file alone is enough for
    // it to have a path.
    InitStore(store, {{"LatestPathLogo", "/opt/app/resources/logo.png"}});
    // Never set: the executable's folder and no file.
    QCOMPARE(store.LatestFilePath("LatestPathImport"), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(store.LatestDir("LatestPathImport"), QCoreApplication::applicationDirPath());
    QCOMPARE(store.LatestFilePath("LatestPathLogo"), QString("/opt/app/resources/logo.png"));
    QVERIFY(!store.HasCurrentProject());

    // A default for the current-file key also sets the current project.
    PPrefInfo other;
    // The current-file key is registered without a start folder, so the project can come from
    // nowhere but the default.
    InitStore(other, {{CurrentFileKey, "/home/me/cut.lumo"}});
    QCOMPARE(other.CurrentProject(), QString("/home/me/cut.lumo"));
}

// Setting a path for another key, before or after, leaves the current project alone.
void TestPrefHistories::currentProjectFollowsOnlyCurrentFileKey() {
    PPrefInfo store;
    InitStore(store);
    store.SetLatestPath("LatestPathImport", "/work/in.xdts");
    QVERIFY(!store.HasCurrentProject());
    store.SetLatestPath(CurrentFileKey, "/work/x/../cut.lumo");
    // The project keeps the path exactly as it was given, while the latest path for the same key
    // is resolved to "/work/cut.lumo", as the last check shows.
    QCOMPARE(store.CurrentProject(), QString("/work/x/../cut.lumo"));
    QVERIFY(store.HasCurrentProject());
    store.SetLatestPath("LatestPathImport", "/other/in.xdts");
    QCOMPARE(store.CurrentProject(), QString("/work/x/../cut.lumo"));
    // Clearing drops only the current project. The latest path of the key stays, so the place
    // where the file was is still known.
    store.ClearCurrentProject();
    QVERIFY(!store.HasCurrentProject());
    QCOMPARE(store.LatestFilePath(CurrentFileKey), QString("/work/cut.lumo"));
}

void TestPrefHistories::startFolders_data() {
    // What app.ini holds for the key (no line when empty); a key registered with a start folder
    // or without one; the folder and file path it then names.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withStart");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("filePath");
    const QString exe = QCoreApplication::applicationDirPath();
    QTest::newRow("first start: the start folder") << "LatestPathImport"
                                                   << "" << true << "/home/me/Documents"
                                                   << "/home/me/Documents/";
    QTest::newRow("no start folder: the executable's") << "LatestPathImport"
                                                       << "" << false << exe << exe + "/";
    QTest::newRow("a stored choice wins") << "LatestPathImport"
                                          << "/work/cut.xdts" << true << "/work"
                                          << "/work/cut.xdts";
    QTest::newRow("a stored folder wins") << "LatestPathImport"
                                          << "/work/pages/" << true << "/work/pages"
                                          << "/work/pages/";
    // The bare executable's folder with a closing slash is what a key holds when nobody has chosen
    // a path. With a start folder registered it therefore counts as not set. The next two rows
    // mark the limits: a file in that folder is a real choice, and without a start folder the
    // value stays.
    QTest::newRow("the executable's folder an earlier version wrote gives way")
        << "LatestPathImport" << exe + "/" << true << "/home/me/Documents"
        << "/home/me/Documents/";
    QTest::newRow("a file chosen in the executable's folder stays")
        << "LatestPathImport" << exe + "/cut.xdts" << true << exe << exe + "/cut.xdts";
    QTest::newRow("the executable's folder stays for a key without a start folder")
        << "LatestPathImport" << exe + "/" << false << exe << exe + "/";
    QTest::newRow("current-file key: the start folder is no project")
        << CurrentFileKey << "" << true << "/home/me/Documents"
        << "/home/me/Documents/";
    QTest::newRow("current-file key: a stored project is the current one")
        << CurrentFileKey << "/work/cut.lumo" << true << "/work"
        << "/work/cut.lumo";
    QTest::newRow("current-file key: the executable's folder is no project")
        << CurrentFileKey << exe + "/" << true << "/home/me/Documents"
        << "/home/me/Documents/";
}

void TestPrefHistories::startFolders() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(bool, withStart);
    QFETCH(QString, dir);
    QFETCH(QString, filePath);
    // The file has to exist before Init, which reads it. An empty value writes no file at all, as
    // on a first start.
    if (!stored.isEmpty()) {
        QVERIFY(QDir().mkpath(dataDir));
        WriteFile(AppIniPath(), "[latestPath]\n" + key.toUtf8() + "=" + stored.toUtf8() + "\n");
    }
    const QString start = withStart ? QStringLiteral("/home/me/Documents") : QString();
    PPrefInfo store;
    // The logo key gets both a start folder and a default file, to show which of the two wins.
    store.Init(appName, {{CurrentFileKey, start}, {"LatestPathImport", start}, {"LatestPathLogo", start}},
               {{"LatestPathLogo", "/opt/app/resources/logo.png"}}, CurrentFileKey, {}, {}, {});
    QCOMPARE(store.LatestDir(key), dir);
    QCOMPARE(store.LatestFilePath(key), filePath);
    // A start folder is no project to save to; only a chosen one is.
    QCOMPARE(store.CurrentProject(), key == CurrentFileKey && filePath.endsWith(".lumo") ? filePath : QString());
    // A default file still comes before the start folder.
    QCOMPARE(store.LatestFilePath("LatestPathLogo"), QString("/opt/app/resources/logo.png"));
}

void TestPrefHistories::roundTrip_data() {
    QTest::addColumn<QStringList>("history");
    QTest::newRow("none") << QStringList();
    // An INI file does not tell a list of one item from a plain string, so this length needs a row
    // of its own.
    QTest::newRow("one entry") << QStringList{"/work/only.lumo"};
    // The comma also separates list items, so the entry has to be quoted on writing, or it would
    // come back as two.
    QTest::newRow("one entry with a comma") << QStringList{"/work/a, b.lumo"};
    QTest::newRow("three entries") << QStringList{"/work/c.lumo", "/work/b.lumo", "/work/a.lumo"};
    // Exactly at the limit of 20, so nothing may be lost on the way through the file.
    QTest::newRow("twenty Japanese entries") << Numbered("/作業/カット", 20);
    // Characters beyond the BMP: Qt's INI writer with a codec dropped them.
    QTest::newRow("beyond the BMP") << QStringList{"/作業/𠮷野/c.lumo", "/work/😀, b.lumo", "/work/1𠮷2.lumo"};
}

// The block ends the life of the first store before the second one starts, so nothing can pass
// between them except through app.ini.
void TestPrefHistories::roundTrip() {
    QFETCH(QStringList, history);
    {
        PPrefInfo store;
        InitStore(store);
        store.SetInputHistory("InputHistorySheetName", history);
        // Added from the oldest to the newest, because each addition goes to the front.
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            store.AddRecentProject(*it);
        }
        store.SetLatestPath(CurrentFileKey, "/work/sheets/cut 1.lumo");
        store.SetLatestPath("LatestPathImport", "/work/import/");
        QVERIFY(store.SaveAppIni({}));
    }
    // Without this the second store could be served from memory, and an error in the written bytes
    // would go unnoticed.
    ForgetCachedIni();
    PPrefInfo restarted;
    InitStore(restarted);
    QCOMPARE(restarted.InputHistory("InputHistorySheetName"), history);
    QCOMPARE(restarted.RecentProjects(), history);
    // This type is registered but was never filled, so it has to come back empty and not with
    // entries of the other type.
    QVERIFY(restarted.InputHistory("InputHistorySearchWord").isEmpty());
    // The current project is found again through the latest path of the current-file key.
    QCOMPARE(restarted.CurrentProject(), QString("/work/sheets/cut 1.lumo"));
    QCOMPARE(restarted.LatestFilePath(CurrentFileKey), QString("/work/sheets/cut 1.lumo"));
    QCOMPARE(restarted.LatestFilePath("LatestPathImport"), QString("/work/import/"));
}

void TestPrefHistories::byteOrderMarksLeaveInputHistories_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // U+FEFF, the byte order mark. It has no visible form, so the rows build it from its number.
    const QChar mark(0xFEFF);
    QTest::newRow("opening the entry") << QString(mark) + "Cut"
                                       << "Cut";
    // The text is joined from pieces because a zero character inside a plain literal would end the
    // string there. The zero itself is kept and only the mark goes.
    QTest::newRow("after a zero character")
        << QString("s") + QChar(0) + mark + "[General]" << QString("s") + QChar(0) + "[General]";
    QTest::newRow("inside the entry") << QString("a") + mark + "b"
                                      << "ab";
    QTest::newRow("only a mark") << QString(mark) << "";
}

// Found by fuzzing: Qt's INI reader drops some of these marks, so the entry read after a restart
// differed from the one held before it.
void TestPrefHistories::byteOrderMarksLeaveInputHistories() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // A text that was nothing but a mark is empty once the mark is gone, and empty texts do not
    // enter a history. That leaves "older" alone.
    const QStringList expected = kept.isEmpty() ? QStringList{"older"} : QStringList{kept, "older"};
    {
        PPrefInfo store;
        InitStore(store);
        // The typed text goes in by both routes, first as part of a whole list and then as a
        // single entry. Going back to "older" in between lets both end in the same expected list.
        // The marks must be gone here already and not only after saving, so that memory and file
        // agree.
        store.SetInputHistory("InputHistorySheetName", {typed, "older"});
        QCOMPARE(store.InputHistory("InputHistorySheetName"), expected);
        store.SetInputHistory("InputHistorySheetName", {"older"});
        store.AddInputHistory("InputHistorySheetName", typed);
        QCOMPARE(store.InputHistory("InputHistorySheetName"), expected);
        QVERIFY(store.SaveAppIni({}));
    }
    ForgetCachedIni();
    PPrefInfo restarted;
    InitStore(restarted);
    QCOMPARE(restarted.InputHistory("InputHistorySheetName"), expected);
}

void TestPrefHistories::loadKeepsFirstTwentyInStoredOrder() {
    QVERIFY(QDir().mkpath(dataDir));
    // These are 27 items. Without the empty one and the second "/p/a" there are 25, of which the
    // first 20 stay: a, b and n0 to n17.
    const QStringList stored = QStringList{"/p/a", "", "/p/b", "/p/a"} + Numbered("/p/n", 23);
    WriteFile(AppIniPath(), "[inputHistory]\nInputHistorySheetName=" + IniList(stored) +
                                "\n\n[recentProjects]\npaths=" + IniList(stored) + "\n");
    PPrefInfo store;
    InitStore(store);
    const QStringList expected = QStringList{"/p/a", "/p/b"} + Numbered("/p/n", 18);
    // Loading keeps the order of the file. Adding the items one by one from the start would have
    // turned the list round.
    QCOMPARE(store.RecentProjects(), expected);
    QCOMPARE(store.InputHistory("InputHistorySheetName"), expected);
}

// Covers names outside the registration from both sides: those already in the file are not taken
// over, and those added while running are saved but not read at the next start.
void TestPrefHistories::unregisteredTypesAndKeys() {
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(AppIniPath(), "[inputHistory]\nInputHistoryStranger=x, y\n\n"
                            "[latestPath]\nLatestPathStranger=/s/t.txt\nLatestPathImport=/in/file.sxf\n");
    {
        PPrefInfo store;
        InitStore(store);
        QVERIFY(!store.InputHistoryTypes().contains("InputHistoryStranger"));
        QCOMPARE(store.LatestFilePath("LatestPathImport"), QString("/in/file.sxf"));
        // Added at run time for a type nobody registered: written, then ignored at the next start.
        store.AddInputHistory("InputHistoryAdHoc", "kept for now");
        store.SetLatestPath("LatestPathAdHoc", "/adhoc/file.txt");
        QVERIFY(store.SaveAppIni({}));
    }
    QFile file(AppIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are checked because a new store ignores these names and so could not show
    // whether they were written.
    const QByteArray written = file.readAll();
    QVERIFY(written.contains("InputHistoryAdHoc=kept for now"));
    QVERIFY(written.contains("LatestPathAdHoc=/adhoc/file.txt"));
    // Saving writes what the store holds. The unregistered names were never loaded, so they vanish
    // from the file.
    QVERIFY(!written.contains("Stranger"));

    PPrefInfo restarted;
    InitStore(restarted);
    QVERIFY(!restarted.InputHistoryTypes().contains("InputHistoryAdHoc"));
    // An unregistered key has neither a folder nor a file name, so only the joining slash is left.
    // A registered key that was never set gives the executable's folder instead.
    QCOMPARE(restarted.LatestFilePath("LatestPathAdHoc"), QString("/"));
}

LUMO_TEST_MAIN(TestPrefHistories)
#include "tst_pref_histories.moc"
