/*
 * Pins down the default shortcut table: its rows and kinds, the order of its groups, sample key
 * codes and captions, and what survives a save and reload. The table is a flat list in which a
 * heading row, recognised by its kind and blank id, opens a group and the command rows after it
 * belong to that group. Most tests walk a table fetched anew from DefaultShortcutTable, or pick
 * one row through EntryOf. Only storeRoundTrip touches the disk: it writes the table through
 * PPrefInfo, edits the file, and loads it with a second PPrefInfo.
 */
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "settings/command_ids.h"
#include "settings/shortcut_table.h"

#include <QDir>
#include <QKeySequence>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

using vask::ShortcutKeyEntry;

namespace {

// Returns the first row with this id, or a default-constructed entry when there is none. Callers
// that must tell the two apart compare shortcutId with the id they asked for. Headings share a
// blank id, so they can't be looked up this way.
ShortcutKeyEntry EntryOf(const QString& id) {
    for (const ShortcutKeyEntry& entry : application::DefaultShortcutTable()) {
        if (entry.shortcutId == id) {
            return entry;
        }
    }
    return ShortcutKeyEntry();
}

} // namespace

class TestShortcutTable : public QObject {
    Q_OBJECT

private slots:
    void rowsAndKinds();
    void headingsInOrder();
    void keyCodes_data();
    void keyCodes();
    void textKeys_data();
    void textKeys();
    void idsUniqueAndKeysDistinct();
    void storeRoundTrip();
    void rowsWithoutCommandStayUnlisted();
};

// The counts fit together: 17 headings and 188 commands make 205 rows, and the commands split into
// 34 fixed, 27 plain and 127 modified ones. A new row changes the total, its kind's count and, if
// it has a default key, the keyed count.
void TestShortcutTable::rowsAndKinds() {
    const QVector<ShortcutKeyEntry> table = application::DefaultShortcutTable();
    QCOMPARE(table.size(), 205);
    QMap<int, int> kinds;
    int keyed = 0;
    for (const ShortcutKeyEntry& entry : table) {
        // QMap creates a missing count as 0 before it is incremented, so the kinds need no setting
        // up.
        ++kinds[entry.kind];
        keyed += entry.keyCode != 0 ? 1 : 0;
        QCOMPARE(entry.value, 0);
        QCOMPARE(entry.statusTipKey, QStringLiteral("Space"));
        // Checks both directions at once: a heading has no id, and a row without an id is a
        // heading. Other tests rely on this when they use the blank id to skip headings.
        QCOMPARE(entry.shortcutId.isEmpty(), entry.kind == ShortcutKeyEntry::Heading);
        if (!entry.shortcutId.isEmpty()) {
            QVERIFY(entry.shortcutId.startsWith(QLatin1String("Shortcut")));
        }
        // These kinds carry no key code, so the 65 keyed rows counted below all belong to the
        // kinds that accept a key.
        if (entry.kind == ShortcutKeyEntry::FixedKey || entry.kind == ShortcutKeyEntry::Heading) {
            QCOMPARE(entry.keyCode, 0);
        }
    }
    QCOMPARE(kinds.value(ShortcutKeyEntry::Heading), 17);
    QCOMPARE(kinds.value(ShortcutKeyEntry::FixedKey), 34);
    // The paint tools, symbol keys and grid keys take a single key.
    QCOMPARE(kinds.value(ShortcutKeyEntry::PlainKey), 12 + 3 + 12);
    // What remains of the 188 commands after the 34 fixed and 27 plain ones: 127.
    QCOMPARE(kinds.value(ShortcutKeyEntry::ModifiedKey), 188 - 34 - 27);
    // value() gives 0 for a kind that was never counted, so this states that no row has this kind.
    QCOMPARE(kinds.value(ShortcutKeyEntry::AnyKey), 0);
    QCOMPARE(keyed, 65);
}

// The order matters because a command's group follows from its position alone: moving a heading
// moves commands into another group without changing any of them.
void TestShortcutTable::headingsInOrder() {
    QStringList headings;
    // A command ahead of the first heading would belong to no group.
    int commandsBeforeFirstHeading = 0;
    for (const ShortcutKeyEntry& entry : application::DefaultShortcutTable()) {
        if (entry.kind == ShortcutKeyEntry::Heading) {
            headings.append(entry.textKey);
        } else if (headings.isEmpty()) {
            ++commandsBeforeFirstHeading;
        }
    }
    QCOMPARE(commandsBeforeFirstHeading, 0);
    const QStringList expected = {
        "MenuTitleFile",         "MenuTitlePrint", "MenuTitleEdit",  "MenuTitleClipStudio", "MenuTitleDisplay",
        "MenuTitleTimesheet",    "MenuTitleMemo",  "MenuTitleTools", "MenuTitleLanguage",   "MenuTitleHelp",
        "MenuSearchWithinLayer", "ContextMenu",    "SheetTab",       "PaintTools",          "SpecificSymbol",
        "OperationTimetableKey", "Space"};
    QCOMPARE(headings, expected);
    const QVector<ShortcutKeyEntry> table = application::DefaultShortcutTable();
    // Row 0 is the first heading, so the first command is at index 1. Together with the last row
    // this fixes both ends of the table.
    QCOMPARE(table.at(1).shortcutId, application::ShortcutMenuNewProject);
    QCOMPARE(table.last().shortcutId, application::ShortcutShowTimeTableContextMenu);
}

// The columns are int, and QtTest expects the streamed value to have the column's type, hence the
// int() around single Qt::Key values and the int copies of the modifiers. The kinds are written as
// numbers: 1 takes a key with modifiers, 2 a single key, 3 is fixed.
void TestShortcutTable::keyCodes_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("kind");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    // A code is the modifier bits with the key in the low bits: Ctrl is 0x04000000 = 67108864 and
    // N is 78, together 67108942.
    QTest::newRow("Ctrl+N is 67108942") << "ShortcutMenuNewProject" << 67108942 << 1;
    // The masks in the row names add up from Alt = 1, Ctrl = 2 and Shift = 4: mask 3 is Ctrl+Alt
    // and mask 6 is Ctrl+Shift.
    QTest::newRow("Alt+F4, mask 1 is Alt") << "ShortcutMenuExit" << (alt | Qt::Key_F4) << 1;
    QTest::newRow("Ctrl+Alt+W, mask 3") << "ShortcutMenuSeparateOutputPng" << (ctrl | alt | Qt::Key_W) << 1;
    QTest::newRow("Ctrl+Shift+F3, mask 6") << "ShortcutFindPrev" << (ctrl | shift | Qt::Key_F3) << 1;
    QTest::newRow("Ctrl+semicolon") << "ShortcutMenuEnlarge" << (ctrl | Qt::Key_Semicolon) << 1;
    QTest::newRow("Ctrl+minus") << "ShortcutMenuReduce" << (ctrl | Qt::Key_Minus) << 1;
    QTest::newRow("Ctrl+F4 adds a time table") << "ShortcutAddTimetable" << (ctrl | Qt::Key_F4) << 1;
    // For printable ASCII keys Qt's code is the character code, so digit 1 is 49, S is 83 and
    // slash is 47.
    QTest::newRow("pen is digit 1 (49)") << "ShortcutPaintPen" << 49 << 2;
    QTest::newRow("small eraser is S (83)") << "ShortcutPaintEraserS" << 83 << 2;
    QTest::newRow("resize is A") << "ShortcutPaintResize" << int(Qt::Key_A) << 2;
    QTest::newRow("tick 1 is slash (47)") << "ShortcutInputTick1" << 47 << 2;
    QTest::newRow("tick 2 is minus") << "ShortcutInputTick2" << int(Qt::Key_Minus) << 2;
    QTest::newRow("null cell is asterisk") << "ShortcutInputNullCell" << int(Qt::Key_Asterisk) << 2;
    QTest::newRow("increment is plus") << "ShortcutInputIncrement" << int(Qt::Key_Plus) << 2;
    QTest::newRow("decrement is full stop") << "ShortcutInputDecrement" << int(Qt::Key_Period) << 2;
    QTest::newRow("previous entered frame is <") << "ShortcutMoveToPrevEnteredKoma" << int(Qt::Key_Less) << 2;
    QTest::newRow("top page is Home") << "ShortcutMoveTopPage" << int(Qt::Key_Home) << 2;
    QTest::newRow("down one page") << "ShortcutMoveDownOnePage" << int(Qt::Key_PageDown) << 2;
    // Code 0 means no default key. The kind is separate from that: an unkeyed row can still be
    // plain, modified or fixed.
    QTest::newRow("shift moves have no key") << "ShortcutMoveShiftLeft" << 0 << 2;
    QTest::newRow("no key") << "ShortcutMenuAutosave" << 0 << 1;
    QTest::newRow("fixed context command") << "ShortcutInsertLayer" << 0 << 3;
    QTest::newRow("fixed ten-key command") << "ShortcutShowTenKey" << 0 << 3;
    QTest::newRow("Google Drive fixed") << "ShortcutMenuOpenFromGoogleDrive" << 0 << 3;
}

void TestShortcutTable::keyCodes() {
    QFETCH(QString, id);
    QFETCH(int, keyCode);
    QFETCH(int, kind);
    const ShortcutKeyEntry entry = EntryOf(id);
    // Has to come first: EntryOf answers an unknown id with a default entry, which could otherwise
    // pass for a row expecting code 0.
    QCOMPARE(entry.shortcutId, id);
    QCOMPARE(entry.keyCode, keyCode);
    QCOMPARE(entry.kind, kind);
    // A code of 0 is no key, so there is nothing to pass through QKeySequence. The others must
    // come back unchanged as the first key of a sequence.
    if (keyCode != 0) {
        QCOMPARE(QKeySequence(entry.keyCode)[0], keyCode);
    }
}

// By the rule, the text key is the id without its "Shortcut" prefix: ShortcutMenuPrint gives
// MenuPrint. The rows after the first two are exceptions, where the caption has another name or
// differs in spelling, as in TimeTable and Timetable.
void TestShortcutTable::textKeys_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("textKey");
    QTest::newRow("rule") << "ShortcutMenuPrint"
                          << "MenuPrint";
    QTest::newRow("rule, context") << "ShortcutInsertFrames"
                                   << "InsertFrames";
    QTest::newRow("local load") << "ShortcutMenuLoadProject"
                                << "MenuLoadProjectFromLocal";
    QTest::newRow("drive save") << "ShortcutMenuSaveAsToGoogleDrive"
                                << "MenuSaveAsProjectToGoogleDrive";
    QTest::newRow("xdts cell import") << "ShortcutMenuSelectAndImportXdtsFileInCell"
                                      << "MenuSelectAndImportInCell";
    QTest::newRow("upper case") << "ShortcutMenuUpperCaseTrackNamesInCell"
                                << "MenuUppercaseTrackNamesInCell";
    QTest::newRow("framework text") << "ShortcutMenuEditInputHistory"
                                    << "EditInputHistory";
    QTest::newRow("memo copy") << "ShortcutCopyTimeTableMemo"
                               << "CopyTimetableMemo";
    QTest::newRow("add time table") << "ShortcutAddTimetable"
                                    << "AddSheet";
    QTest::newRow("symbol") << "ShortcutInputNullCell"
                            << "SymbolNullCel";
    QTest::newRow("top page") << "ShortcutMoveTopPage"
                              << "MoveToTopPage";
    QTest::newRow("context menu") << "ShortcutShowTimeTableContextMenu"
                                  << "ContextMenu";
}

void TestShortcutTable::textKeys() {
    QFETCH(QString, id);
    QFETCH(QString, textKey);
    QCOMPARE(EntryOf(id).textKey, textKey);
}

// The key code includes its modifiers, so F4 with Alt and F4 with Ctrl count as different keys.
// Blank ids and code 0 are left out because many rows share them.
void TestShortcutTable::idsUniqueAndKeysDistinct() {
    QSet<QString> ids;
    QSet<int> keys;
    for (const ShortcutKeyEntry& entry : application::DefaultShortcutTable()) {
        if (!entry.shortcutId.isEmpty()) {
            QVERIFY2(!ids.contains(entry.shortcutId), qPrintable(entry.shortcutId));
            ids.insert(entry.shortcutId);
        }
        if (entry.keyCode != 0) {
            QVERIFY2(!keys.contains(entry.keyCode), qPrintable(entry.shortcutId));
            keys.insert(entry.keyCode);
        }
    }
    QCOMPARE(ids.size(), 188);
}

// Written from the defaults, shortcut_key.ini holds one line per command; a key stored for a
// fixed command is ignored on the way back.
void TestShortcutTable::storeRoundTrip() {
    const QString appName = QStringLiteral("ShortcutTableTest");
    {
        vask::PPrefInfo store;
        store.Init(appName, {}, {}, QString(), application::DefaultShortcutTable(), {}, {});
        QVERIFY(store.SaveShortcutKeyIni());
        // Opens the saved file directly, so that what is on disk is checked rather than what the
        // store holds in memory.
        QSettings ini(store.DataDir() + "/shortcut_key.ini", QSettings::IniFormat);
        ini.beginGroup("shortcutKey");
        // Commands without a key and fixed commands have a line too; the 17 headings do not: 205 -
        // 17 = 188.
        QCOMPARE(ini.childKeys().size(), 188);
        QCOMPARE(ini.value(application::ShortcutMenuNewProject).toInt(), 67108942);
        // Two edits with opposite outcomes: F9 is stored for a fixed command and must be dropped
        // on loading, while Ctrl+K goes to a command that accepts a key and must be taken over.
        ini.setValue(application::ShortcutShowTenKey, int(Qt::Key_F9));
        ini.setValue(application::ShortcutMenuAutosave, int(Qt::ControlModifier | Qt::Key_K));
    }
    // Created only after the block has closed: the QSettings destructor writes the edits out, and
    // this store has to read them from the file. The same application name leads it to the same
    // folder.
    vask::PPrefInfo restarted;
    restarted.Init(appName, {}, {}, QString(), application::DefaultShortcutTable(), {}, {});
    QCOMPARE(restarted.ShortcutEntry(application::ShortcutShowTenKey).keyCode, 0);
    QCOMPARE(restarted.ShortcutEntry(application::ShortcutMenuAutosave).keyCode, int(Qt::ControlModifier | Qt::Key_K));
    // Removes the folder, so that a later run doesn't start from the Ctrl+K stored here.
    QDir(restarted.DataDir()).removeRecursively();
}

// The key editor lists no row that does nothing.
void TestShortcutTable::rowsWithoutCommandStayUnlisted() {
    const QStringList ids = application::ShortcutRowsWithoutCommand();
    // With an empty list the loop would check nothing and the test would pass regardless.
    QVERIFY(!ids.isEmpty());
    for (const QString& id : ids) {
        const ShortcutKeyEntry entry = EntryOf(id);
        QCOMPARE(entry.shortcutId, id);
        // Being unlisted is checked through the kind: rows without a command must be fixed, so no
        // key can be assigned to them. The cast is there because the entry keeps its kind as an
        // int.
        QCOMPARE(entry.kind, int(ShortcutKeyEntry::FixedKey));
    }
}

LUMO_TEST_MAIN(TestShortcutTable)
#include "tst_shortcut_table.moc"
