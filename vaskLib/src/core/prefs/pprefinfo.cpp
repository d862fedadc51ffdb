/*
 * Holds the application's preferences in memory and carries them between runs in two INI files.
 * Init must come first: it registers the known paths, histories, shortcuts and settings with their
 * defaults, then loads both files over them. The getters and setters work on the shared private
 * object alone, so a change reaches the disk only through SaveAppIni or SaveShortcutKeyIni.
 * Reading goes through GuardedIniPath and writing through WriteIniFile, which builds each file
 * anew from what is in memory.
 */
#include "core/prefs/pprefinfo.h"

#include "core/files/pfolders.h"
#include "core/files/ptimestamped_files.h"
#include "core/text/initial_language.h"
#include "core/text/text_catalogue.h"
#include "ini_file_writer.h"
#include "ini_value_guard.h"
#include "pprefinfo_p.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace vask {

namespace {

const QString AppIniName = QStringLiteral("app.ini");
const QString ShortcutKeyIniName = QStringLiteral("shortcut_key.ini");
const QString AutoSaveKey = QStringLiteral("AppIsAutoSave");
const QString WindowSeparationKey = QStringLiteral("AppIsWindowSeparation");
const QString LanguageKey = QStringLiteral("language");
const QString WindowStateGroup = QStringLiteral("windowState");
const QString LatestPathGroup = QStringLiteral("latestPath");
const QString InputHistoryGroup = QStringLiteral("inputHistory");
const QString RecentProjectsGroup = QStringLiteral("recentProjects");
const QString RecentProjectsKey = QStringLiteral("paths");
const QString ShortcutKeyGroup = QStringLiteral("shortcutKey");

bool IsListType(int type) {
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

// The INI form writes a one-element list as a bare value and an empty one as "@Invalid()"; a
// setting registered as a list gets its list back.
QVariant AsRegisteredList(const QVariant& read, int type) {
    if (type == QMetaType::QStringList) {
        return read.toStringList();
    }
    if (read.type() == QVariant::List || read.type() == QVariant::StringList) {
        return read.toList();
    }
    // A bare "a" becomes a list of one, while "@Invalid()" is read as an invalid variant and
    // becomes the empty list.
    return read.isValid() ? QVariantList{read} : QVariantList{};
}

// Accepts a stored colour or anything QVariant can turn into one, such as the string "#ff0000";
// other values give an invalid QColor.
QColor ToColor(const QVariant& value) {
    if (value.type() == QVariant::Color) {
        return value.value<QColor>();
    }
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// The stamp of a time-stamped file: the name after its last "_", up to its first ".".
QString FileStamp(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString tail = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    // "shot_0042.dat" gives "0042". Without a "." indexOf() is -1, and left(-1) keeps the whole
    // tail.
    return tail.left(tail.indexOf(QLatin1Char('.')));
}

} // namespace

PPrefInfoPrivate::PPrefInfoPrivate(PPrefInfo* owner)
    : owner(owner) {}

// Created by the first call, still empty; nothing is registered or loaded until Init runs.
PPrefInfo& PPrefInfo::Instance() {
    static PPrefInfo store;
    return store;
}

PPrefInfo::PPrefInfo()
    : d(new PPrefInfoPrivate(this)) {}

PPrefInfo::~PPrefInfo() = default;

// --- Start-up and files -------------------------------------------------------------------------

void PPrefInfo::Init(const QString& appName, const QMap<QString, QString>& latestPathKeys,
                     const QMap<QString, QString>& latestPathDefaults, const QString& currentFileKey,
                     const QVector<ShortcutKeyEntry>& shortcutTable,
                     const QMap<QString, ::vask::InputHistory>& inputHistoryTypes,
                     const QMap<QString, PrefEntry>& settings) {
    // Has to be set before DataDir() is used below, as the name is part of that path.
    d->appName = appName;

    d->currentFileKey = currentFileKey;
    d->latestPaths.clear();
    d->latestPathStartFolders.clear();
    const QString appDir = ApplicationDir();
    for (auto it = latestPathKeys.cbegin(); it != latestPathKeys.cend(); ++it) {
        // An empty start folder stands for the application's own. Such a key stays out of
        // latestPathStartFolders, so LoadAppIni accepts the application folder as its stored
        // value.
        if (it.value().isEmpty()) {
            d->latestPaths.insert(it.key(), LatestPath{appDir, QString()});
        } else {
            d->latestPaths.insert(it.key(), LatestPath{it.value(), QString()});
            d->latestPathStartFolders.insert(it.key(), it.value());
        }
    }
    // Runs after the start folders are in place and overrides them. A default for currentFileKey
    // also becomes the current project.
    for (auto it = latestPathDefaults.cbegin(); it != latestPathDefaults.cend(); ++it) {
        SetLatestPath(it.key(), it.value());
    }

    d->autosaveDir = DataDir() + QStringLiteral("/autosave");
    EnsureDirExists(d->autosaveDir);

    d->shortcuts = shortcutTable;
    d->shortcutIndex.clear();
    // Filled from the back so that the first entry wins when an id repeats: with the same id at 2
    // and 5, the insert for 2 comes last and replaces the 5.
    for (int i = shortcutTable.size() - 1; i >= 0; --i)
        d->shortcutIndex.insert(shortcutTable.at(i).shortcutId, i);
    // The untouched copy that ResolveShortcutCollisions falls back on; it is taken before the file
    // can change any key.
    d->defaultShortcuts = shortcutTable;
    d->inputHistories = inputHistoryTypes;
    d->settings = settings;
    // These two are added after the assignment above, which would wipe them, and before loading,
    // which skips keys that are not registered.
    d->settings.insert(AutoSaveKey, PrefEntry{true, QMetaType::Bool, true});
    d->settings.insert(WindowSeparationKey, PrefEntry{false, QMetaType::Bool, true});

    // Loading comes last because both functions match the file's keys against the tables filled
    // above.
    LoadAppIni();
    LoadShortcutKeyIni(DataDir() + QLatin1Char('/') + ShortcutKeyIniName);
}

QString PPrefInfo::DataDir() const {
    // The writable location: the first existing generic data folder is a read-only system
    // folder on Linux.
    const QString dir = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                        QStringLiteral("/gavoAnim/") + d->appName);
    EnsureDirExists(dir);
    return dir;
}

void PPrefInfo::LoadAppIni() {
    const QString path = DataDir() + QLatin1Char('/') + AppIniName;
    TextCatalogue& catalogue = TextCatalogue::Instance();
    // On a first start only the language is chosen; everything else keeps what Init registered.
    if (!QFileInfo::exists(path)) {
        catalogue.SetLanguage(InitialLanguage(false, QVariant(), catalogue.Language()));
        return;
    }
    // Declared before ini so that it is destroyed after it: the settings object may be reading the
    // temporary copy that this holds.
    QTemporaryFile guarded;
    QSettings ini(GuardedIniPath(path, guarded), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");

    ini.beginGroup(WindowStateGroup);
    for (const QString& key : ini.childKeys()) {
        d->windowState.insert(key, ini.value(key, QString()).toString());
    }
    ini.endGroup();

    ini.beginGroup(LatestPathGroup);
    // Earlier versions wrote the executable's folder for every key that was never chosen; such a
    // key starts where it would in a new home, not in a folder the user cannot write.
    const QString unchosen = ApplicationDir() + QLatin1Char('/');
    for (const QString& key : ini.childKeys()) {
        if (d->latestPaths.contains(key)) {
            const QString stored = ini.value(key, LatestFilePath(key)).toString();
            // A path without a file name is saved as folder, "/" and nothing, which is why
            // unchosen ends in a slash.
            if (stored == unchosen && d->latestPathStartFolders.contains(key)) {
                continue;
            }
            // For currentFileKey this also brings back the current project of the last run.
            SetLatestPath(key, stored);
        }
    }
    ini.endGroup();

    ini.beginGroup(InputHistoryGroup);
    for (const QString& type : ini.childKeys()) {
        if (d->inputHistories.contains(type)) {
            // toStringList: a one-entry list comes back from the INI form as a bare string.
            SetInputHistory(type, ini.value(type).toStringList());
        }
    }
    ini.endGroup();

    const QStringList recent = ini.value(RecentProjectsGroup + QLatin1Char('/') + RecentProjectsKey).toStringList();
    d->recentProjects.clear();
    // AddToHistoryList prepends, so the list is fed from its oldest entry: stored A, B, C goes in
    // as C, B, A and ends as A, B, C. Going through it also drops empty and repeated paths and
    // keeps the newest ones when there are too many.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        AddToHistoryList(d->recentProjects, *it);
    }

    catalogue.SetLanguage(InitialLanguage(true, ini.value(LanguageKey), catalogue.Language()));

    // No group is open here, so childKeys() lists the top-level keys, where SaveAppIni puts the
    // settings. A key that is not registered is skipped and is therefore gone from the file after
    // the next save.
    for (const QString& key : ini.childKeys()) {
        const auto it = d->settings.find(key);
        if (it == d->settings.end()) {
            continue;
        }
        // Plain values may come back as strings, which BoolValue() and its siblings convert on
        // each read. Lists must be restored here, since toList() on a bare string gives an empty
        // list.
        const QVariant read = ini.value(key, it->value);
        it->value = IsListType(it->type) ? AsRegisteredList(read, it->type) : read;
    }
}

// The window state comes from the caller; d->windowState still holds what was loaded at start-up
// and is not written.
bool PPrefInfo::SaveAppIni(const QMap<QString, QByteArray>& windowState) {
    const int language = TextCatalogue::Instance().Language();
    return WriteIniFile(DataDir() + QLatin1Char('/') + AppIniName, [&](QSettings& ini) {
        ini.beginGroup(WindowStateGroup);
        for (auto it = windowState.cbegin(); it != windowState.cend(); ++it) {
            // The bytes must be UTF-8 text, for instance base64; raw binary data would not survive
            // this conversion.
            ini.setValue(it.key(), QString::fromUtf8(it.value()));
        }
        ini.endGroup();

        ini.beginGroup(LatestPathGroup);
        for (auto it = d->latestPaths.cbegin(); it != d->latestPaths.cend(); ++it) {
            // An empty file name leaves a trailing "/", the form that LoadAppIni compares with the
            // application folder.
            ini.setValue(it.key(), it->directory + QLatin1Char('/') + it->fileName);
        }
        ini.endGroup();

        ini.beginGroup(InputHistoryGroup);
        for (auto it = d->inputHistories.cbegin(); it != d->inputHistories.cend(); ++it) {
            ini.setValue(it.key(), it->entries);
        }
        ini.endGroup();

        ini.beginGroup(RecentProjectsGroup);
        ini.setValue(RecentProjectsKey, d->recentProjects);
        ini.endGroup();

        ini.setValue(LanguageKey, language);
        for (auto it = d->settings.cbegin(); it != d->settings.cend(); ++it) {
            // Settings registered without persist last only for the run.
            if (it->persist) {
                ini.setValue(it.key(), it->value);
            }
        }
    });
}

// Ids that the file lacks keep their present key, so loading a file changes only what it names.
void PPrefInfo::LoadShortcutKeyIni(const QString& filePath) {
    QTemporaryFile guarded;
    QSettings ini(GuardedIniPath(filePath, guarded), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(ShortcutKeyGroup);
    for (const QString& id : ini.childKeys()) {
        const int index = ShortcutIndex(id);
        if (index < 0) {
            continue;
        }
        const ShortcutKeyEntry& entry = d->shortcuts.at(index);
        // SaveShortcutKeyIni writes these entries too if they have an id, but their stored keys
        // are ignored, so editing the file cannot change them.
        if (entry.kind == ShortcutKeyEntry::FixedKey || entry.kind == ShortcutKeyEntry::Heading) {
            continue;
        }
        // Text that is not a number becomes 0, which the collision check treats as no key.
        SetShortcutKeyCode(id, ini.value(id, entry.keyCode).toInt());
    }
    ini.endGroup();
    // Waits until every key is read. If the file swaps the keys 65 and 66 of two entries, both
    // hold 66 after the first is set, and checking then would undo a valid choice.
    d->ResolveShortcutCollisions();
}

bool PPrefInfo::SaveShortcutKeyIni() {
    return WriteIniFile(DataDir() + QLatin1Char('/') + ShortcutKeyIniName, [&](QSettings& ini) {
        ini.beginGroup(ShortcutKeyGroup);
        for (const ShortcutKeyEntry& entry : qAsConst(d->shortcuts)) {
            if (!entry.shortcutId.isEmpty()) {
                ini.setValue(entry.shortcutId, entry.keyCode);
            }
        }
        ini.endGroup();
    });
}

void PPrefInfoPrivate::ResolveShortcutCollisions() {
    const auto takesPart = [](const ShortcutKeyEntry& entry) {
        return entry.kind != ShortcutKeyEntry::FixedKey && entry.kind != ShortcutKeyEntry::Heading;
    };
    // Each reset brings one entry back to its registered key, so a sound table settles within one
    // pass per entry; a registered table that itself repeats a key would otherwise loop for ever.
    const int maxPasses = shortcuts.size() + 1;
    for (int pass = 0; pass < maxPasses; ++pass) {
        bool reset = false;
        for (int i = 0; i < shortcuts.size() && !reset; ++i) {
            const ShortcutKeyEntry& entry = shortcuts.at(i);
            // Key code 0 means no key, so many entries may share it.
            if (!takesPart(entry) || entry.keyCode == 0) {
                continue;
            }
            for (int other = 0; other < shortcuts.size(); ++other) {
                if (other == i || !takesPart(shortcuts.at(other)) || shortcuts.at(other).keyCode != entry.keyCode) {
                    continue;
                }
                // The entry that holds its registered key keeps it. With A registered on 65, B on
                // 66 and B changed to 65, A is at its default and B goes back to 66. If entry i is
                // not on its registered key, it is the one reset.
                const int target = entry.keyCode == defaultShortcuts.at(i).keyCode ? other : i;
                // The non-const access may detach the vector and leave the reference entry
                // dangling, so entry must not be used after this.
                shortcuts[target] = defaultShortcuts.at(target);
                // The restored key may now clash with a third entry, so the search starts again
                // from the first one.
                reset = true;
                break;
            }
        }
        if (!reset) {
            return;
        }
    }
    qWarning() << "shortcut keys still collide after" << maxPasses << "passes; the registered table repeats a key";
}

// --- Settings -----------------------------------------------------------------------------------

bool PPrefInfo::BoolValue(const QString& key) const {
    return d->Entry(key).value.toBool();
}

int PPrefInfo::IntValue(const QString& key) const {
    return d->Entry(key).value.toInt();
}

double PPrefInfo::DoubleValue(const QString& key) const {
    return d->Entry(key).value.toDouble();
}

QString PPrefInfo::StringValue(const QString& key) const {
    return d->Entry(key).value.toString();
}

QStringList PPrefInfo::StringListValue(const QString& key) const {
    return d->Entry(key).value.toStringList();
}

QVariantList PPrefInfo::ListValue(const QString& key) const {
    return d->Entry(key).value.toList();
}

QPointF PPrefInfo::PointFValue(const QString& key) const {
    return d->Entry(key).value.toPointF();
}

QColor PPrefInfo::ColorValue(const QString& key) const {
    return ToColor(d->Entry(key).value);
}

// A value that has no conversion to QPen gives a default pen.
QPen PPrefInfo::PenValue(const QString& key) const {
    const QVariant value = d->Entry(key).value;
    return value.canConvert<QPen>() ? value.value<QPen>() : QPen();
}

// An index outside the list gives an invalid variant, so the typed item getters below return their
// empty value: an invalid colour, a null point or an empty string.
QVariant PPrefInfo::ListItem(const QString& key, int index) const {
    return ListValue(key).value(index);
}

QColor PPrefInfo::ColorListItem(const QString& key, int index) const {
    const QVariant item = ListItem(key, index);
    return item.isValid() ? ToColor(item) : QColor();
}

QPoint PPrefInfo::PointListItem(const QString& key, int index) const {
    return ListItem(key, index).toPoint();
}

QString PPrefInfo::StringListItem(const QString& key, int index) const {
    return ListItem(key, index).toString();
}

// Replaces the value alone; the registered type and persist flag stay as they are.
void PPrefInfo::SetValue(const QString& key, const QVariant& value) {
    d->settings[key].value = value;
}

void PPrefInfo::SetListItem(const QString& key, int index, const QVariant& value) {
    // This is a copy, so the changed list has to be stored again as a whole. The list never grows
    // here: an index outside it is only logged.
    QVariantList list = ListValue(key);
    if (index < 0 || index >= list.size()) {
        qWarning() << "list item" << index << "of" << key << "does not exist";
        return;
    }
    list[index] = value;
    SetValue(key, list);
}

bool PPrefInfo::IsAutoSave() const {
    return BoolValue(AutoSaveKey);
}

void PPrefInfo::SetAutoSave(bool on) {
    SetValue(AutoSaveKey, on);
}

bool PPrefInfo::IsWindowSeparation() const {
    return BoolValue(WindowSeparationKey);
}

// --- Window state and autosave folder -----------------------------------------------------------

const QMap<QString, QString>& PPrefInfo::WindowState() const {
    return d->windowState;
}

QString PPrefInfo::AutosaveFilePath(const QString& prefix, const QString& extension) const {
    return TimestampedFilePath(d->autosaveDir, prefix, extension);
}

void PPrefInfo::RemoveOldAutosaves(int keepCount, const QString& extension) const {
    DeleteOldTimestampedFiles(d->autosaveDir, extension, keepCount);
}

QString PPrefInfo::LatestAutosaveFile(const QString& extension) const {
    const QStringList paths = ListFilesWithExtensions(d->autosaveDir, {extension}, false);
    if (paths.isEmpty()) {
        return QString();
    }
    // Equal stamps: the later file listed wins, as in the pruning.
    QMap<QString, QString> pathOfStamp;
    for (const QString& path : paths) {
        pathOfStamp.insert(FileStamp(path), path);
    }
    // QMap sorts its keys, so last() has the greatest stamp in text order. That is the newest only
    // for stamps of equal width that begin with the largest unit, as "9" sorts after "10".
    return pathOfStamp.last();
}

void PPrefInfo::OpenAutosaveDir() const {
    QDesktopServices::openUrl(QUrl::fromLocalFile(d->autosaveDir));
}

// --- Latest paths and current project ------------------------------------------------------------

void PPrefInfo::SetLatestPath(const QString& key, const QString& filePath) {
    // The project path is kept exactly as given, whereas the folder below is made absolute.
    if (key == d->currentFileKey) {
        d->currentProject = filePath;
    }
    // "/a/b.dat" splits into "/a" and "b.dat", and "/a/" into "/a" and an empty name. A relative
    // path is resolved against the working directory.
    const QFileInfo info(filePath);
    LatestPath& latest = d->LatestPathOf(key);
    latest.directory = info.absolutePath();
    latest.fileName = info.fileName();
}

const QString& PPrefInfo::LatestDir(const QString& key) {
    return d->LatestPathOf(key).directory;
}

QString PPrefInfo::LatestFilePath(const QString& key) {
    const LatestPath& latest = d->LatestPathOf(key);
    return latest.directory + QLatin1Char('/') + latest.fileName;
}

const QString& PPrefInfo::CurrentProject() const {
    return d->currentProject;
}

bool PPrefInfo::HasCurrentProject() const {
    return !d->currentProject.isEmpty();
}

void PPrefInfo::ClearCurrentProject() {
    // The latest path under currentFileKey stays, so it is still saved and can become the current
    // project again at the next start.
    d->currentProject.clear();
}

// --- Input histories ----------------------------------------------------------------------------

const QStringList& PPrefInfo::InputHistory(const QString& type) {
    return d->InputHistoryOf(type).entries;
}

namespace {

// Qt's INI reader drops a U+FEFF that opens a value or follows an escape, so an entry holding one
// would come back changed after a restart. The mark is invisible: entries drop it at once.
QString WithoutByteOrderMarks(QString text) {
    return text.remove(QChar(0xFEFF));
}

} // namespace

void PPrefInfo::AddInputHistory(const QString& type, const QString& text) {
    // The marks go before the list is searched, so texts differing only in them count as one, and
    // a text made of nothing else is ignored as empty.
    AddToHistoryList(d->InputHistoryOf(type).entries, WithoutByteOrderMarks(text));
}

// Expects the newest text first and adds from the back to keep that order. texts must not be the
// list InputHistory() returns for the same type, because clearing the entries would empty it as
// well.
void PPrefInfo::SetInputHistory(const QString& type, const QStringList& texts) {
    QStringList& entries = d->InputHistoryOf(type).entries;
    entries.clear();
    for (auto it = texts.crbegin(); it != texts.crend(); ++it) {
        AddToHistoryList(entries, WithoutByteOrderMarks(*it));
    }
}

QStringList PPrefInfo::InputHistoryTypes() const {
    // In the sorted order of the map's keys, not the order of registration.
    return d->inputHistories.keys();
}

const QString& PPrefInfo::InputHistoryLabelKey(const QString& type) {
    return d->InputHistoryOf(type).labelKey;
}

int PPrefInfo::InputHistoryMaxLength(const QString& type) {
    return d->InputHistoryOf(type).maxLength;
}

bool PPrefInfo::InputHistoryUsesInputMethod(const QString& type) {
    return d->InputHistoryOf(type).inputMethod;
}

// --- Recent projects ----------------------------------------------------------------------------

void PPrefInfo::AddRecentProject(const QString& path) {
    // Paths are compared as plain text, so two spellings of one file make two entries.
    AddToHistoryList(d->recentProjects, path);
}

const QStringList& PPrefInfo::RecentProjects() const {
    return d->recentProjects;
}

// --- Shortcut entries ---------------------------------------------------------------------------

const QVector<ShortcutKeyEntry>& PPrefInfo::Shortcuts() const {
    return d->shortcuts;
}

const QVector<ShortcutKeyEntry>& PPrefInfo::DefaultShortcuts() const {
    return d->defaultShortcuts;
}

int PPrefInfo::ShortcutIndex(const QString& shortcutId) const {
    return d->shortcutIndex.value(shortcutId, -1);
}

// An unknown id is logged and answered with a shared stand-by entry, so callers get a valid
// reference in either case.
const ShortcutKeyEntry& PPrefInfo::ShortcutEntry(const QString& shortcutId) const {
    const int index = ShortcutIndex(shortcutId);
    if (index < 0) {
        qWarning() << "no shortcut entry for" << shortcutId;
        return d->unknownShortcut;
    }
    return d->shortcuts.at(index);
}

// Sets the key for any kind of entry and does not look for collisions; LoadShortcutKeyIni checks
// the kind before calling it and resolves collisions afterwards. Unknown ids are ignored.
void PPrefInfo::SetShortcutKeyCode(const QString& shortcutId, int keyCode) {
    const int index = ShortcutIndex(shortcutId);
    if (index >= 0) {
        d->shortcuts[index].keyCode = keyCode;
    }
}

} // namespace vask
