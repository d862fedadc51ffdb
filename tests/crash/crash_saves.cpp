/*
 * Supplies the table of saves that the crash test interrupts, pairing for each kind a function
 * that writes the content of a numbered generation with one that tells which generation the file
 * holds. For the two ini files every saved value is derived from the number, so a loader reads the
 * number first, recomputes the rest and takes any difference as a mix of two saves. Their savers
 * keep one store for the life of the process, while their loaders build a new one per call, so
 * nothing left in memory can pass for file content.
 */
#include "crash_saves.h"

#include "core/prefs/pprefinfo.h"
#include "crash_project_saves.h"

#include <QMap>
#include <QStringList>

using vask::PPrefInfo;
using vask::PrefEntry;
using vask::ShortcutKeyEntry;

namespace lumotest {

namespace {

// Both processes use this data folder name; the test and the child share HOME.
const QString AppName = QStringLiteral("CrashSafeSaves");

// --- app.ini ---------------------------------------------------------------------------------------
// A few kilobytes per generation, spread over groups and setting types, so that a kill can land
// anywhere in the writing.

QString GenerationText(int generation) {
    return QStringLiteral("generation %1; ").arg(generation).repeated(150);
}

QStringList GenerationWords(int generation) {
    QStringList words;
    for (int i = 0; i < 40; ++i) {
        words.append(QStringLiteral("word %1 of %2").arg(i).arg(generation));
    }
    return words;
}

// The letter repeats every 26 generations: 1 and 27 both give 'b'. Neighbouring generations still
// differ, and the text and words tell the others apart.
QByteArray GenerationWindowState(int generation) {
    return QByteArray(3000, char('a' + generation % 26));
}

// The default of -1 lies below every generation the test asks for, so LoadedAppIniGeneration can
// tell a store that got no number from one that did.
QMap<QString, PrefEntry> AppIniSettings() {
    QMap<QString, PrefEntry> settings;
    settings.insert(QStringLiteral("AppGeneration"), {-1, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppText"), {QString(), QMetaType::QString, true});
    settings.insert(QStringLiteral("AppWords"), {QStringList(), QMetaType::QStringList, true});
    return settings;
}

void InitAppIniStore(PPrefInfo& store) {
    store.Init(AppName, {}, {}, QString(), {}, {}, AppIniSettings());
}

bool SaveAppIni(int generation) {
    static PPrefInfo* store = [] {
        auto* created = new PPrefInfo;
        InitAppIniStore(*created);
        return created;
    }();
    store->SetValue(QStringLiteral("AppGeneration"), generation);
    store->SetValue(QStringLiteral("AppText"), GenerationText(generation));
    store->SetValue(QStringLiteral("AppWords"), GenerationWords(generation));
    return store->SaveAppIni({{QStringLiteral("MainWindow"), GenerationWindowState(generation)}});
}

int LoadedAppIniGeneration(QString& why) {
    PPrefInfo store;
    InitAppIniStore(store);
    const int generation = store.IntValue(QStringLiteral("AppGeneration"));
    if (generation < 0) {
        why = QStringLiteral("app.ini holds no generation");
        return -1;
    }
    // All three values must match what the savers' own helpers give for the number just read. The
    // window state is plain ASCII letters, so turning its bytes into a string through Latin-1
    // loses nothing.
    if (store.StringValue(QStringLiteral("AppText")) != GenerationText(generation) ||
        store.StringListValue(QStringLiteral("AppWords")) != GenerationWords(generation) ||
        store.WindowState().value(QStringLiteral("MainWindow")) !=
            QString::fromLatin1(GenerationWindowState(generation))) {
        why = QStringLiteral("app.ini mixes generation %1 with another content").arg(generation);
        return -1;
    }
    return generation;
}

// --- shortcut_key.ini ------------------------------------------------------------------------------
// Every entry's key carries the generation, so a file mixing two saves shows.

constexpr int ShortcutCount = 60;

QVector<ShortcutKeyEntry> ShortcutTable() {
    QVector<ShortcutKeyEntry> table;
    for (int i = 0; i < ShortcutCount; ++i) {
        table.append(ShortcutKeyEntry(0, i + 1, QStringLiteral("Command%1").arg(i), ShortcutKeyEntry::AnyKey,
                                      QStringLiteral("Text%1").arg(i), QStringLiteral("Space")));
    }
    return table;
}

// The generation sits above the low eight bits and the entry's number, 1 to 60, within them, so
// keys differ between entries and shifting right by 8 gives the generation back. Generation 3,
// entry 0 is 769, and 769 >> 8 is 3. ShortcutCount must stay below 256 for this to hold.
int GenerationKey(int generation, int entry) {
    return (generation << 8) | (entry + 1);
}

bool SaveShortcutKeyIni(int generation) {
    static PPrefInfo* store = [] {
        auto* created = new PPrefInfo;
        created->Init(AppName, {}, {}, QString(), ShortcutTable(), {}, {});
        return created;
    }();
    for (int i = 0; i < ShortcutCount; ++i) {
        store->SetShortcutKeyCode(QStringLiteral("Command%1").arg(i), GenerationKey(generation, i));
    }
    return store->SaveShortcutKeyIni();
}

int LoadedShortcutKeyIniGeneration(QString& why) {
    PPrefInfo store;
    store.Init(AppName, {}, {}, QString(), ShortcutTable(), {}, {});
    const int generation = store.Shortcuts().at(0).keyCode >> 8;
    if (generation <= 0) {
        why = QStringLiteral("shortcut_key.ini holds no generation");
        return -1;
    }
    // The first entry only named the generation; each entry has to agree with it. If that was 5
    // but the last entry still held generation 4, its key would be 1084 instead of 1340.
    for (int i = 0; i < ShortcutCount; ++i) {
        if (store.Shortcuts().at(i).keyCode != GenerationKey(generation, i)) {
            why = QStringLiteral("shortcut_key.ini mixes generation %1 with another content").arg(generation);
            return -1;
        }
    }
    return generation;
}

} // namespace

// Built once and never changed, so pointers into it stay valid. The ini rows leave out the limits
// and get the defaults of CrashSave; the test insists on a quarter of the kills, which makes 50
// for them, 15 for project and 10 for autosave.
const QVector<CrashSave>& CrashSaves() {
    static const QVector<CrashSave> saves{
        {QStringLiteral("app.ini"), SaveAppIni, LoadedAppIniGeneration},
        {QStringLiteral("shortcut_key.ini"), SaveShortcutKeyIni, LoadedShortcutKeyIniGeneration},
        // Each kill is followed by loads through the project loader: fewer kills keep CI short.
        {QStringLiteral("project"), SaveProjectGeneration, LoadedProjectGeneration, true, 60, 30000, 300000},
        {QStringLiteral("autosave"), WriteAutosaveGeneration, LoadedAutosaveGeneration, true, 40, 30000, 300000},
    };
    return saves;
}

const CrashSave* FindCrashSave(const QString& name) {
    for (const CrashSave& save : CrashSaves()) {
        if (save.name == name) {
            return &save;
        }
    }
    return nullptr;
}

} // namespace lumotest
