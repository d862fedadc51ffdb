#pragma once

#include "core/prefs/pcommand_ids.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

namespace vask {

class PCommandHandlerBase;

// Names of the dynamic properties on every object bound to a command.
inline constexpr char CommandLevelIdProperty[] = "commandLevelId";
inline constexpr char ShortcutIdProperty[] = "shortcutId";

// The registry of user commands: per command level and command id, the one action that shows the
// command and the handlers that carry it out. It owns neither; it learns of their end through
// destroyed(QObject*). Keys and texts are not kept here but read from the command's
// ShortcutKeyEntry each time they are applied.
class PCommander : public QObject {
    Q_OBJECT

public:
    struct CommandEntry {
        QString shortcutId;
        // Guarded: null once the action is gone, and a replaced action's end leaves its successor.
        QPointer<QAction> action;
        // In registration order; a handler deleted elsewhere reads as null until its entry is dropped.
        QList<QPointer<PCommandHandlerBase>> handlers;
        int enableLevel = 0;
    };

    static PCommander& Instance();

    // A fresh empty registry; the process uses Instance().
    PCommander();
    ~PCommander() override;

    // Stores the action and its enable level for the command, replacing an earlier one.
    void RegisterAction(const QString& levelId, const QString& commandId, int enableLevel, QAction* action);
    // Appends a handler; the same handler registered twice runs twice.
    void RegisterHandler(const QString& levelId, const QString& commandId, PCommandHandlerBase* handler);

    QAction* Action(const QString& levelId, const QString& commandId) const;
    int EnableLevel(const QString& levelId, const QString& commandId) const;
    // The live handlers in registration order.
    QList<PCommandHandlerBase*> Handlers(const QString& levelId, const QString& commandId) const;

    // Runs every handler of the command in registration order. Handlers registered during the run
    // are not called; a handler deleted during the run is skipped. Checks no enable level.
    void Execute(const QString& levelId, const QString& commandId);
    void ExecuteChecked(const QString& levelId, const QString& commandId, bool checked);
    // Activates the command's action, so its own connections (and the menu bar's enable check) run.
    void Trigger(const QString& levelId, const QString& commandId);

    // Gives every registered action the key code of its command in the preferences store.
    void ApplyShortcuts();
    // Gives every registered action its text and status tip in the current language.
    void Retranslate();

signals:
    // After RegisterAction, so objects that follow a command's action can reconnect to a new one.
    void ActionRegistered(const QString& levelId, const QString& commandId, QAction* action);

public slots:
    void OnActionDestroyed(QObject* object);
    void OnHandlerDestroyed(QObject* object);

private:
    CommandEntry& EntryFor(const QString& levelId, const QString& commandId);
    const CommandEntry* FindEntry(const QString& levelId, const QString& commandId) const;
    void DropEntryIfUnused(const QString& levelId, const QString& commandId);

    // Level id -> command id -> entry, both ordered so every walk is in ascending id order.
    QMap<QString, QMap<QString, CommandEntry>> levels;
};

} // namespace vask
