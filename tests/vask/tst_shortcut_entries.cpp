/*
 * Follows the shortcut table of a PPrefInfo from registration through loading, changing and saving
 * to a restart. InitStore() hands the store a table, and the same call reads shortcut_key.ini from
 * the data folder and settles colliding keys, so a test that wants a file must write it first.
 * SaveShortcutKeyIni() writes the current keys back, and a second store plays the restarted
 * application. Tests share nothing but a counter, from which init() gives each run of a test its
 * own folder.
 */
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/prefs/shortcut_key_entry.h"
#include "core/text/text_catalogue.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using vask::PPrefInfo;
using vask::ShortcutKeyEntry;

namespace {

// Qt's modifier bits lie above the key codes, so adding them equals a bitwise or. Ctrl+N is
// 0x04000000 + 0x4E, which the ini file holds in decimal as 67108942.
const int CtrlN = Qt::CTRL + Qt::Key_N;
const int CtrlO = Qt::CTRL + Qt::Key_O;
const int CtrlS = Qt::CTRL + Qt::Key_S;
const int CtrlP = Qt::CTRL + Qt::Key_P;
const int CtrlX = Qt::CTRL + Qt::Key_X;

// A small table shaped like the application's: a heading, three changeable commands, a fixed one.
QVector<ShortcutKeyEntry> SampleTable() {
    using vask::ShortcutCtrl;
    // clang-format off
    return {
        {ShortcutCtrl, Qt::Key_F,  "",                       ShortcutKeyEntry::Heading,     "MenuTitleFile", "Space"},
        {ShortcutCtrl, Qt::Key_N,  "ShortcutMenuNewProject", ShortcutKeyEntry::ModifiedKey, "MenuNew",       "Space"},
        {ShortcutCtrl, Qt::Key_O,  "ShortcutMenuOpen",       ShortcutKeyEntry::ModifiedKey, "MenuOpen",      "Space"},
        {ShortcutCtrl, Qt::Key_S,  "ShortcutMenuSave",       ShortcutKeyEntry::AnyKey,      "MenuSave",      "Space"},
        {ShortcutCtrl, Qt::Key_P,  "ShortcutFixedPrint",     ShortcutKeyEntry::FixedKey,    "MenuPrint",     "Space"},
        // A heading that happens to carry an id, to show the file cannot reach it.
        {0,            0,          "ShortcutHeadingEdit",    ShortcutKeyEntry::Heading,     "MenuTitleEdit", "Space"},
    };
    // clang-format on
}

// Reduces a table to one number per row, headings included as 0, so that one comparison also
// catches a change in a row the test did not mean to touch.
QVector<int> KeyCodes(const QVector<ShortcutKeyEntry>& entries) {
    QVector<int> codes;
    for (const ShortcutKeyEntry& entry : entries) {
        codes.append(entry.keyCode);
    }
    return codes;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The bytes are on disk when the function returns, because the QFile
// closes itself there, so a store may load them right after.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Builds one entry as the store writes it: Line("ShortcutMenuOpen", CtrlX) gives
// "ShortcutMenuOpen=67108952" and a newline.
QByteArray Line(const char* id, int keyCode) {
    return QByteArray(id) + '=' + QByteArray::number(keyCode) + '\n';
}

} // namespace

class TestShortcutEntries : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void lookups();
    void unknownIdNeverReachesOutside();
    void loadResolvesCollisions_data();
    void loadResolvesCollisions();
    void missingFileKeepsRegisteredKeys();
    void repeatedRegisteredKeyCannotHang();
    void saveWritesOneKeyPerId();
    void roundTrip();
    void failedWriteKeepsOldFile();

private:
    // A member because the store has to be given the appName of the current test; a table other
    // than the sample is needed just for the broken one.
    void InitStore(PPrefInfo& store, const QVector<ShortcutKeyEntry>& table = SampleTable());
    // Has to match the path the store derives from appName, or the tests would write a file that
    // no store reads.
    QString IniPath() const { return dataDir + "/shortcut_key.ini"; }

    QString appName;
    QString dataDir;
    int testCount = 0;
};

void TestShortcutEntries::init() {
    // Runs before each data row too, so every row gets a number of its own, beginning with 1.
    appName = QStringLiteral("ShortcutEntriesTest%1").arg(++testCount);
    dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName;
    // The numbers begin again with each start of the program, so a run that was broken off may
    // have left a folder of this name.
    QDir(dataDir).removeRecursively();
}

void TestShortcutEntries::cleanup() {
    QDir(dataDir).removeRecursively();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
}

void TestShortcutEntries::InitStore(PPrefInfo& store, const QVector<ShortcutKeyEntry>& table) {
    store.Init(appName, {}, {}, QString(), table, {}, {});
}

void TestShortcutEntries::construction_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    // The set is a sum of bits: 1 for Alt, 2 for Ctrl, 4 for Shift. Set 6 is 4 + 2, hence
    // Ctrl+Shift.
    QTest::newRow("set 2 is Ctrl") << 2 << int(Qt::Key_F1) << 1 << int(Qt::CTRL + Qt::Key_F1);
    QTest::newRow("set 6 is Ctrl+Shift") << 6 << int(Qt::Key_F3) << 1 << int(Qt::CTRL + Qt::SHIFT + Qt::Key_F3);
    QTest::newRow("set 1 is Alt") << 1 << int(Qt::Key_A) << 0 << int(Qt::ALT + Qt::Key_A);
    QTest::newRow("set 7 is all three") << 7 << int(Qt::Key_Z) << 0 << int(Qt::ALT + Qt::CTRL + Qt::SHIFT + Qt::Key_Z);
    QTest::newRow("no modifier") << 0 << int(Qt::Key_Space) << 2 << int(Qt::Key_Space);
    QTest::newRow("fixed key keeps its key") << 2 << int(Qt::Key_C) << 3 << int(Qt::CTRL + Qt::Key_C);
    // The constructor drops the key of a heading even when one is passed: Ctrl and F go in, 0
    // comes out.
    QTest::newRow("heading gets no key") << 2 << int(Qt::Key_F) << 4 << 0;
}

void TestShortcutEntries::construction() {
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(int, kind);
    QFETCH(int, expected);
    // This form has no value argument and leaves value at 0; the longer one below takes it between
    // the kind and the text key.
    const ShortcutKeyEntry entry(quint8(modifiers), key, "ShortcutX", kind, "TextX", "TipX");
    QCOMPARE(entry.keyCode, expected);
    QCOMPARE(entry.kind, kind);
    QCOMPARE(entry.value, 0);
    QCOMPARE(entry.shortcutId, QString("ShortcutX"));
    QCOMPARE(entry.textKey, QString("TextX"));
    QCOMPARE(entry.statusTipKey, QString("TipX"));
    const ShortcutKeyEntry withValue(quint8(modifiers), key, "ShortcutX", kind, 5, "TextX", "TipX");
    QCOMPARE(withValue.value, 5);
    QCOMPARE(withValue.keyCode, expected);
}

void TestShortcutEntries::lookups() {
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(store.Shortcuts().size(), 6);
    QCOMPARE(KeyCodes(store.Shortcuts()), KeyCodes(store.DefaultShortcuts()));
    // The index counts every row of the table, so the heading at 0 and New at 1 put Open at 2.
    QCOMPARE(store.ShortcutIndex("ShortcutMenuOpen"), 2);
    QCOMPARE(store.ShortcutEntry("ShortcutMenuOpen").keyCode, CtrlO);
    QCOMPARE(store.ShortcutEntry("ShortcutMenuOpen").textKey, QString("MenuOpen"));

    store.SetShortcutKeyCode("ShortcutMenuOpen", CtrlX);
    QCOMPARE(store.ShortcutEntry("ShortcutMenuOpen").keyCode, CtrlX);
    // The defaults are a separate copy. If a change reached them, a later reset would have nothing
    // to go back to.
    QCOMPARE(store.DefaultShortcuts().at(2).keyCode, CtrlO);

    const QVector<int> before = KeyCodes(store.Shortcuts());
    QCOMPARE(store.ShortcutIndex("ShortcutNotRegistered"), -1);
    // Setting the key of an unknown id is a quiet no-op, whereas ShortcutEntry() warns about one.
    store.SetShortcutKeyCode("ShortcutNotRegistered", CtrlS);
    QCOMPARE(KeyCodes(store.Shortcuts()), before);
}

void TestShortcutEntries::unknownIdNeverReachesOutside() {
    PPrefInfo store;
    InitStore(store);
    // Must be announced before the call. QTest also fails the test when the message does not come,
    // so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no shortcut entry"));
    const ShortcutKeyEntry& entry = store.ShortcutEntry("ShortcutNotRegistered");
    QCOMPARE(entry.keyCode, 0);
    QVERIFY(entry.shortcutId.isEmpty());
    const QVector<ShortcutKeyEntry>& all = store.Shortcuts();
    QVERIFY(&entry < all.constData() || &entry >= all.constData() + all.size());

    // Also with no table at all.
    PPrefInfo empty;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no shortcut entry"));
    QCOMPARE(empty.ShortcutEntry("ShortcutMenuOpen").keyCode, 0);
}

void TestShortcutEntries::loadResolvesCollisions_data() {
    QTest::addColumn<QByteArray>("file");
    // Key codes of the six rows after the load.
    QTest::addColumn<QVector<int>>("expected");
    const QByteArray group = "[shortcutKey]\n";
    // New sits on its registered key and therefore keeps it; Open has left its own and goes back
    // to Ctrl+O.
    QTest::newRow("unchanged key also given to another: the other is reset")
        << group + Line("ShortcutMenuNewProject", CtrlN) + Line("ShortcutMenuOpen", CtrlN)
        << QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0};
    // The file does not mention Open, which still holds Ctrl+O by default, so New returns to
    // Ctrl+N.
    QTest::newRow("changed onto an unchanged command's key: the changed one is reset")
        << group + Line("ShortcutMenuNewProject", CtrlO) << QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0};
    // Both have left their registered keys, so table order decides: New, row 1, goes back to
    // Ctrl+N and Open keeps Ctrl+X. The next row shows that the order of lines in the file does
    // not matter.
    QTest::newRow("two changed onto one key: the first in the table is reset")
        << group + Line("ShortcutMenuNewProject", CtrlX) + Line("ShortcutMenuOpen", CtrlX)
        << QVector<int>{0, CtrlN, CtrlX, CtrlS, CtrlP, 0};
    QTest::newRow("two changed onto one key, file order reversed")
        << group + Line("ShortcutMenuOpen", CtrlX) + Line("ShortcutMenuNewProject", CtrlX)
        << QVector<int>{0, CtrlN, CtrlX, CtrlS, CtrlP, 0};
    // Collisions have to be judged after the whole file is read. Taken line by line, Ctrl+O for
    // New would clash with the key Open is about to give up.
    QTest::newRow("swapped keys both stand")
        << group + Line("ShortcutMenuNewProject", CtrlO) + Line("ShortcutMenuOpen", CtrlN)
        << QVector<int>{0, CtrlO, CtrlN, CtrlS, CtrlP, 0};
    // An unbound key takes no part in collisions: New and both headings hold 0 side by side.
    QTest::newRow("value 0 unbinds") << group + Line("ShortcutMenuNewProject", 0)
                                     << QVector<int>{0, 0, CtrlO, CtrlS, CtrlP, 0};
    // The text is read as 0, so the command loses its key rather than keeping the registered one.
    QTest::newRow("a value that is no number unbinds") << group + "ShortcutMenuSave=ctrl-s\n"
                                                       << QVector<int>{0, CtrlN, CtrlO, 0, CtrlP, 0};
    QTest::newRow("kind 3 in the file is ignored")
        << group + Line("ShortcutFixedPrint", CtrlX) << QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0};
    QTest::newRow("kind 4 in the file is ignored")
        << group + Line("ShortcutHeadingEdit", CtrlX) << QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0};
    // Save moves to Ctrl+P, which Print holds as a fixed key, and both stand: rows 3 and 4 end up
    // with the same code.
    QTest::newRow("a fixed command's key does not collide")
        << group + Line("ShortcutMenuSave", CtrlP) << QVector<int>{0, CtrlN, CtrlO, CtrlP, CtrlP, 0};
    // Ctrl+N under the unknown id would clash with New if it were counted.
    QTest::newRow("unknown ids are ignored") << group + Line("ShortcutGone", CtrlN) + Line("ShortcutMenuSave", CtrlX)
                                             << QVector<int>{0, CtrlN, CtrlO, CtrlX, CtrlP, 0};
    QTest::newRow("keys outside the group are ignored")
        << "[General]\nShortcutMenuSave=" + QByteArray::number(CtrlX) + "\n"
        << QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0};
}

void TestShortcutEntries::loadResolvesCollisions() {
    QFETCH(QByteArray, file);
    QFETCH(QVector<int>, expected);
    // init() has removed the folder, and QFile does not create missing folders.
    QVERIFY(QDir().mkpath(dataDir));
    WriteFile(IniPath(), file);
    PPrefInfo store;
    InitStore(store);
    QCOMPARE(KeyCodes(store.Shortcuts()), expected);
    // A reset copies the whole entry back.
    for (int i = 0; i < store.Shortcuts().size(); ++i) {
        QCOMPARE(store.Shortcuts().at(i).textKey, store.DefaultShortcuts().at(i).textKey);
    }
}

void TestShortcutEntries::missingFileKeepsRegisteredKeys() {
    PPrefInfo store;
    InitStore(store);
    // Checked after the load, so it also shows that loading does not create the file.
    QVERIFY(!QFile::exists(IniPath()));
    QCOMPARE(KeyCodes(store.Shortcuts()), (QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0}));
}

void TestShortcutEntries::repeatedRegisteredKeyCannotHang() {
    QVector<ShortcutKeyEntry> table = SampleTable();
    // A table that breaks its own rule: two commands registered with one key.
    table[2].keyCode = CtrlN;
    PPrefInfo store;
    // Both rows already hold their registered key, so a reset changes nothing and resetting until
    // no clash is left would go on for ever. The load has to give up with a warning and leave both
    // at Ctrl+N. No file exists here, so the check runs without one too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("still collide"));
    InitStore(store, table);
    QCOMPARE(store.Shortcuts().at(1).keyCode, CtrlN);
    QCOMPARE(store.Shortcuts().at(2).keyCode, CtrlN);
}

void TestShortcutEntries::saveWritesOneKeyPerId() {
    PPrefInfo store;
    InitStore(store);
    store.SetShortcutKeyCode("ShortcutMenuOpen", CtrlX);
    QVERIFY(store.SaveShortcutKeyIni());
    // The lines come sorted by id, not in table order. The first heading has no id and is left
    // out; the fixed command and the other heading are written although a load ignores them.
    const QByteArray expected = "[shortcutKey]\n" + Line("ShortcutFixedPrint", CtrlP) + Line("ShortcutHeadingEdit", 0) +
                                Line("ShortcutMenuNewProject", CtrlN) + Line("ShortcutMenuOpen", CtrlX) +
                                Line("ShortcutMenuSave", CtrlS);
    QCOMPARE(FileBytes(IniPath()), expected);
    // The new content goes to this second file first; after a successful save it must not be left
    // lying beside the real one.
    QVERIFY(!QFile::exists(IniPath() + ".tmp"));
}

void TestShortcutEntries::roundTrip() {
    {
        // The inner block ends this store before the next one starts, so the file is the one thing
        // that can carry the keys over.
        PPrefInfo store;
        InitStore(store);
        store.SetShortcutKeyCode("ShortcutMenuNewProject", CtrlO);
        store.SetShortcutKeyCode("ShortcutMenuOpen", CtrlN);
        store.SetShortcutKeyCode("ShortcutMenuSave", 0);
        QVERIFY(store.SaveShortcutKeyIni());
    }
    PPrefInfo restarted;
    InitStore(restarted);
    // The swap must not be taken for a collision, and the 0 of Save must come back as "no key"
    // rather than as the registered Ctrl+S.
    QCOMPARE(KeyCodes(restarted.Shortcuts()), (QVector<int>{0, CtrlO, CtrlN, 0, CtrlP, 0}));
    QCOMPARE(KeyCodes(restarted.DefaultShortcuts()), (QVector<int>{0, CtrlN, CtrlO, CtrlS, CtrlP, 0}));
}

void TestShortcutEntries::failedWriteKeepsOldFile() {
    PPrefInfo store;
    InitStore(store);
    // Puts a good file in place first, so there is something for the failed save to spoil.
    QVERIFY(store.SaveShortcutKeyIni());
    const QByteArray before = FileBytes(IniPath());

    // Stands where the new file is first written; root cannot write through a folder either.
    QVERIFY(QDir().mkpath(IniPath() + ".tmp"));
    store.SetShortcutKeyCode("ShortcutMenuSave", CtrlX);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot"));
    // The result must report the failure, and the real file is not opened for writing before the
    // new content is complete, so its bytes stay as they were.
    QVERIFY(!store.SaveShortcutKeyIni());
    QCOMPARE(FileBytes(IniPath()), before);

    PPrefInfo restarted;
    InitStore(restarted);
    QCOMPARE(restarted.ShortcutEntry("ShortcutMenuSave").keyCode, CtrlS);
}

LUMO_TEST_MAIN(TestShortcutEntries)
#include "tst_shortcut_entries.moc"
