#pragma once

#include "core/prefs/pprefinfo.h"

#include <QHash>

namespace vask {

class PPrefInfoPrivate {
public:
    explicit PPrefInfoPrivate(PPrefInfo* owner);
    virtual ~PPrefInfoPrivate() = default;

    PPrefInfo* owner;
    QString appName;
    QString currentProject;
    QMap<QString, QString> windowState;
    QMap<QString, InputHistory> inputHistories;
    QStringList recentProjects;
    QMap<QString, PrefEntry> settings;
    QString autosaveDir;
    QMap<QString, LatestPath> latestPaths;
    // The keys registered with a start folder of their own, and that folder.
    QMap<QString, QString> latestPathStartFolders;
    QString currentFileKey;
    QVector<ShortcutKeyEntry> shortcuts;
    // Where each id first stands in `shortcuts`: the grid looks up a dozen entries per key.
    QHash<QString, int> shortcutIndex;
    QVector<ShortcutKeyEntry> defaultShortcuts;

    // Handed out for an id that is not in the table, so no reference points outside the vector.
    const ShortcutKeyEntry unknownShortcut;

    // The entry of a key, or the unregistered entry; never inserts, so reads stay read-only.
    PrefEntry Entry(const QString& key) const { return settings.value(key); }
    LatestPath& LatestPathOf(const QString& key) { return latestPaths[key]; }
    InputHistory& InputHistoryOf(const QString& type) { return inputHistories[type]; }
    void ResolveShortcutCollisions();
};

} // namespace vask
