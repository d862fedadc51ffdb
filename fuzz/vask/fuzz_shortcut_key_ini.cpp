// Any bytes as shortcut_key.ini: the settings check settles at once, the store loads them without a
// fault, fixed keys and headings stay as registered, no two keys collide afterwards, and the result
// saves and loads back unchanged.
#include "core/prefs/pprefinfo.h"
#include "fuzz_support.h"

#include <QFile>
#include <QVector>

using vask::ShortcutKeyEntry;

namespace {

const QString AppName = QStringLiteral("FuzzShortcutKeyIni");

// A small sound table: every kind, no repeated key.
QVector<ShortcutKeyEntry> Table() {
    const QString tip = QStringLiteral("Space");
    return {
        {0, 0, QString(), ShortcutKeyEntry::Heading, QStringLiteral("HeadFile"), tip},
        {vask::ShortcutCtrl, Qt::Key_S, QStringLiteral("Save"), ShortcutKeyEntry::ModifiedKey, QStringLiteral("T1"),
         tip},
        {vask::ShortcutCtrl, Qt::Key_O, QStringLiteral("Open"), ShortcutKeyEntry::AnyKey, QStringLiteral("T2"), tip},
        {0, Qt::Key_F5, QStringLiteral("Refresh"), ShortcutKeyEntry::PlainKey, QStringLiteral("T3"), tip},
        {0, Qt::Key_Return, QStringLiteral("Enter"), ShortcutKeyEntry::FixedKey, QStringLiteral("T4"), tip},
        {0, 0, QStringLiteral("Unbound"), ShortcutKeyEntry::AnyKey, QStringLiteral("T5"), tip},
        {0, 0, QString(), ShortcutKeyEntry::Heading, QStringLiteral("HeadEdit"), tip},
        {vask::ShortcutCtrl, Qt::Key_Z, QStringLiteral("Undo"), ShortcutKeyEntry::AnyKey, QStringLiteral("T6"), tip},
        {vask::ShortcutCtrl | vask::ShortcutShift, Qt::Key_Z, QStringLiteral("Redo"), ShortcutKeyEntry::AnyKey,
         QStringLiteral("T7"), tip},
    };
}

bool TakesPart(const ShortcutKeyEntry& entry) {
    return entry.kind != ShortcutKeyEntry::FixedKey && entry.kind != ShortcutKeyEntry::Heading;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString input = vaskfuzz::ScratchPath(QStringLiteral("shortcut_key.ini"));
    vaskfuzz::WriteFile(input, data, size);
    vaskfuzz::ExpectGuardSettles(input);
    const QVector<ShortcutKeyEntry> table = Table();

    vask::PPrefInfo store;
    // Each input starts from the registered table, not from the file the last one saved.
    QFile::remove(store.DataDir() + QLatin1Char('/') + AppName + QStringLiteral("/shortcut_key.ini"));
    store.Init(AppName, {}, {}, QString(), table, {}, {});
    store.LoadShortcutKeyIni(input);
    const QVector<ShortcutKeyEntry>& loaded = store.Shortcuts();
    vaskfuzz::Expect(loaded.size() == table.size(), "the table keeps its rows");
    for (int i = 0; i < loaded.size(); ++i) {
        vaskfuzz::Expect(loaded.at(i).shortcutId == table.at(i).shortcutId, "rows keep their commands");
        if (!TakesPart(table.at(i))) {
            vaskfuzz::Expect(loaded.at(i).keyCode == table.at(i).keyCode, "fixed keys and headings stay");
            continue;
        }
        for (int other = 0; other < i; ++other) {
            const bool sameCommand = loaded.at(other).shortcutId == loaded.at(i).shortcutId;
            vaskfuzz::Expect(sameCommand || !TakesPart(table.at(other)) || loaded.at(i).keyCode == 0 ||
                                 loaded.at(other).keyCode != loaded.at(i).keyCode,
                             "no two commands share a key");
        }
    }

    vaskfuzz::Expect(store.SaveShortcutKeyIni(), "shortcut_key.ini saves");
    // The saved bytes under a new time, so that QSettings' cache cannot answer for the file.
    static const QString copy = vaskfuzz::ScratchPath(QStringLiteral("saved_shortcut_key.ini"));
    const QByteArray saved = vaskfuzz::ReadFile(store.DataDir() + QStringLiteral("/shortcut_key.ini"));
    vaskfuzz::WriteFile(copy, reinterpret_cast<const uint8_t*>(saved.constData()), size_t(saved.size()));
    vask::PPrefInfo reloaded;
    reloaded.Init(AppName + QStringLiteral("Reload"), {}, {}, QString(), table, {}, {});
    reloaded.LoadShortcutKeyIni(copy);
    for (int i = 0; i < loaded.size(); ++i) {
        vaskfuzz::Expect(reloaded.Shortcuts().at(i).keyCode == loaded.at(i).keyCode, "the keys load back");
    }
    return 0;
}
