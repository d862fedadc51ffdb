#pragma once

#include "core/prefs/history_list.h"
#include "core/prefs/pref_records.h"
#include "core/prefs/shortcut_key_entry.h"

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vask {

class PPrefInfoPrivate;

// The process-wide store of the user's preferences: registered settings, window state, latest
// paths, input histories, recent projects and shortcut entries, kept in app.ini and
// shortcut_key.ini in the data folder. Used on the GUI thread; work on other threads gets the
// values it needs copied into its task.
class PPrefInfo {
public:
    static PPrefInfo& Instance();

    // An empty store; tests build their own.
    PPrefInfo();
    ~PPrefInfo();
    PPrefInfo(const PPrefInfo&) = delete;
    PPrefInfo& operator=(const PPrefInfo&) = delete;

    // --- Start-up and files ---------------------------------------------------------------------

    // Takes the registrations over and loads app.ini and shortcut_key.ini; called once at start-up.
    // latestPathKeys maps each latest-path key to the folder it starts in (absolute, without a
    // trailing slash; empty for the executable's folder) until a default, app.ini or a choice
    // sets it. "AppIsAutoSave" and "AppIsWindowSeparation" are set by the store itself, replacing
    // what the table holds for them.
    void Init(const QString& appName, const QMap<QString, QString>& latestPathKeys,
              const QMap<QString, QString>& latestPathDefaults, const QString& currentFileKey,
              const QVector<ShortcutKeyEntry>& shortcutTable,
              const QMap<QString, ::vask::InputHistory>& inputHistoryTypes, const QMap<QString, PrefEntry>& settings);

    // The writable data folder, without a trailing slash; created when missing.
    QString DataDir() const;
    void LoadAppIni();
    // Rewrites app.ini from scratch with the given window state (bytes stored as text). The file
    // is replaced only once the new one is complete: false (and the old file kept) on failure.
    bool SaveAppIni(const QMap<QString, QByteArray>& windowState);
    // Reads the key bindings of the file and undoes bindings that collide.
    void LoadShortcutKeyIni(const QString& filePath);
    // Rewrites shortcut_key.ini; false (and the old file kept) on failure.
    bool SaveShortcutKeyIni();

    // --- Settings -------------------------------------------------------------------------------
    // A key that was never registered reads as the int 0 (false, 0, "0", ...) and is not added.

    bool BoolValue(const QString& key) const;
    int IntValue(const QString& key) const;
    double DoubleValue(const QString& key) const;
    QString StringValue(const QString& key) const;
    QStringList StringListValue(const QString& key) const;
    QVariantList ListValue(const QString& key) const;
    QPointF PointFValue(const QString& key) const;
    // The stored colour, or the value converted to one; invalid when it does not convert.
    QColor ColorValue(const QString& key) const;
    // The stored pen, or the value converted to one; a default pen when it does not convert.
    QPen PenValue(const QString& key) const;

    // One element of a list setting; an index outside the list gives an invalid QVariant, an
    // invalid colour, a null point and an empty text.
    QVariant ListItem(const QString& key, int index) const;
    QColor ColorListItem(const QString& key, int index) const;
    QPoint PointListItem(const QString& key, int index) const;
    QString StringListItem(const QString& key, int index) const;

    // Replaces the value only: type and persist flag stay. An unregistered key gets an entry that
    // is not persisted.
    void SetValue(const QString& key, const QVariant& value);
    // Replaces one element; the value becomes a QVariantList. An index outside the list changes nothing.
    void SetListItem(const QString& key, int index, const QVariant& value);

    bool IsAutoSave() const;
    void SetAutoSave(bool on);
    // True keeps tool windows out of the main window's dock areas.
    bool IsWindowSeparation() const;

    // --- Window state and autosave folder -------------------------------------------------------

    // What app.ini held under "windowState" at start-up; saving does not change it.
    const QMap<QString, QString>& WindowState() const;
    // autosave folder/prefix_yyyyMMddhhmmsszzz.extension ("prefix_" left out when empty).
    QString AutosaveFilePath(const QString& prefix, const QString& extension) const;
    // Deletes the oldest time-stamped files of the extension beyond keepCount.
    void RemoveOldAutosaves(int keepCount, const QString& extension) const;
    // The newest time-stamped file of the extension, or "" when there is none.
    QString LatestAutosaveFile(const QString& extension) const;
    void OpenAutosaveDir() const;

    // --- Latest paths and current project --------------------------------------------------------

    // Stores the absolute folder and file name of the path (a path ending in "/" stores an empty
    // file name); under the current-file key the path, unchanged, also becomes the current project.
    void SetLatestPath(const QString& key, const QString& filePath);
    // The stored folder; an unknown key gets an empty entry.
    const QString& LatestDir(const QString& key);
    // Folder + "/" + file name; an unknown key gets an empty entry.
    QString LatestFilePath(const QString& key);
    const QString& CurrentProject() const;
    bool HasCurrentProject() const;
    void ClearCurrentProject();

    // --- Input histories ------------------------------------------------------------------------
    // An unknown type gets a default record {no entries, "", 0, false}, which is then saved too.

    // The type's texts, newest first.
    const QStringList& InputHistory(const QString& type);
    void AddInputHistory(const QString& type, const QString& text);
    // Replaces the type's texts by the given ones (newest first) under the history rule.
    void SetInputHistory(const QString& type, const QStringList& texts);
    QStringList InputHistoryTypes() const;
    const QString& InputHistoryLabelKey(const QString& type);
    int InputHistoryMaxLength(const QString& type);
    bool InputHistoryUsesInputMethod(const QString& type);

    // --- Recent projects ------------------------------------------------------------------------

    void AddRecentProject(const QString& path);
    // Newest first.
    const QStringList& RecentProjects() const;

    // --- Shortcut entries -----------------------------------------------------------------------

    // The entries in use, in the order of the registered table.
    const QVector<ShortcutKeyEntry>& Shortcuts() const;
    // The entries as registered; index i belongs to the same command in both vectors.
    const QVector<ShortcutKeyEntry>& DefaultShortcuts() const;
    // Index of the first entry with the id, -1 when there is none.
    int ShortcutIndex(const QString& shortcutId) const;
    // The first entry with the id; an unknown id gives an empty entry (no id, no key).
    const ShortcutKeyEntry& ShortcutEntry(const QString& shortcutId) const;
    // Sets the key of the first entry with the id; an unknown id changes nothing.
    void SetShortcutKeyCode(const QString& shortcutId, int keyCode);

private:
    QSharedPointer<PPrefInfoPrivate> d;
};

} // namespace vask
