/*
 * Central registry of commands, keyed by level id and then command id. An entry joins at most one
 * action, its enable level and a list of handlers; either side may be registered first. Execute
 * and ExecuteChecked run the handlers in the order they were registered, while Trigger goes
 * through the action. The registry does not own actions or handlers: it holds guarded pointers,
 * and the destroyed signals lead to the removal of entries that have neither left. Shortcut keys
 * and texts are copied from the preferences and the catalogue onto the registered actions on
 * request.
 */
#include "core/commands/pcommander.h"

#include "core/commands/pcommand_handler.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QAction>
#include <QKeySequence>
#include <QVariant>

namespace vask {

PCommander& PCommander::Instance() {
    static PCommander commander;
    return commander;
}

PCommander::PCommander() = default;

PCommander::~PCommander() = default;

// Creates the level and the entry when they are absent, so it is meant for registration. Lookups
// use FindEntry, which leaves the registry unchanged.
PCommander::CommandEntry& PCommander::EntryFor(const QString& levelId, const QString& commandId) {
    auto& level = levels[levelId];
    auto it = level.find(commandId);
    if (it == level.end()) {
        it = level.insert(commandId, CommandEntry{});
        it->shortcutId = commandId;
    }
    return *it;
}

const PCommander::CommandEntry* PCommander::FindEntry(const QString& levelId, const QString& commandId) const {
    const auto level = levels.constFind(levelId);
    if (level == levels.constEnd()) {
        return nullptr;
    }
    const auto entry = level->constFind(commandId);
    return entry == level->constEnd() ? nullptr : &*entry;
}

void PCommander::RegisterAction(const QString& levelId, const QString& commandId, int enableLevel, QAction* action) {
    auto& entry = EntryFor(levelId, commandId);
    entry.enableLevel = enableLevel;
    // A second registration replaces the action and the enable level but keeps the handlers
    // already in the entry.
    entry.action = action;
    if (!action) {
        return;
    }
    // OnActionDestroyed finds the entry again through these two properties.
    action->setProperty(CommandLevelIdProperty, levelId);
    action->setProperty(ShortcutIdProperty, commandId);
    connect(action, &QObject::destroyed, this, &PCommander::OnActionDestroyed, Qt::UniqueConnection);
    // Sent last, so a listener that looks the action up finds the complete entry.
    emit ActionRegistered(levelId, commandId, action);
}

void PCommander::RegisterHandler(const QString& levelId, const QString& commandId, PCommandHandlerBase* handler) {
    if (!handler) {
        return;
    }
    auto& entry = EntryFor(levelId, commandId);
    handler->setProperty(CommandLevelIdProperty, levelId);
    handler->setProperty(ShortcutIdProperty, commandId);
    connect(handler, &QObject::destroyed, this, &PCommander::OnHandlerDestroyed, Qt::UniqueConnection);
    // There is no check for duplicates: a handler registered twice for a command runs twice per
    // Execute.
    entry.handlers.append(handler);
}

QAction* PCommander::Action(const QString& levelId, const QString& commandId) const {
    const auto* entry = FindEntry(levelId, commandId);
    return entry ? entry->action.data() : nullptr;
}

int PCommander::EnableLevel(const QString& levelId, const QString& commandId) const {
    const auto* entry = FindEntry(levelId, commandId);
    // An unknown command reports level 0, the same as one registered with level 0.
    return entry ? entry->enableLevel : 0;
}

QList<PCommandHandlerBase*> PCommander::Handlers(const QString& levelId, const QString& commandId) const {
    QList<PCommandHandlerBase*> result;
    if (const auto* entry = FindEntry(levelId, commandId)) {
        for (const auto& handler : entry->handlers) {
            if (handler) {
                result.append(handler.data());
            }
        }
    }
    return result;
}

void PCommander::Execute(const QString& levelId, const QString& commandId) {
    const auto* entry = FindEntry(levelId, commandId);
    if (!entry) {
        return;
    }
    // A copy of guarded pointers: a handler may register, unregister or delete handlers.
    const auto handlers = entry->handlers;
    for (const auto& handler : handlers) {
        // An earlier handler in this loop may have deleted this one, which leaves its guard null.
        if (handler) {
            handler->Execute();
        }
    }
}

void PCommander::ExecuteChecked(const QString& levelId, const QString& commandId, bool checked) {
    const auto* entry = FindEntry(levelId, commandId);
    if (!entry) {
        return;
    }
    // Copied for the same reason as in Execute; entry is not used after this, since a handler may
    // cause it to be moved or erased.
    const auto handlers = entry->handlers;
    for (const auto& handler : handlers) {
        if (handler) {
            handler->Execute(checked);
        }
    }
}

void PCommander::Trigger(const QString& levelId, const QString& commandId) {
    if (QAction* action = Action(levelId, commandId)) {
        // This emits the action's signals, and a checkable action changes its check mark first.
        // Handlers run only as far as slots connected to those signals call them.
        action->activate(QAction::Trigger);
    }
}

void PCommander::ApplyShortcuts() {
    auto& prefs = PPrefInfo::Instance();
    for (const auto& level : qAsConst(levels)) {
        for (const auto& entry : level) {
            // An entry with handlers alone has no action to update, and an action without a
            // shortcut entry keeps the key it has.
            if (!entry.action || prefs.ShortcutIndex(entry.shortcutId) < 0) {
                continue;
            }
            entry.action->setShortcut(QKeySequence(prefs.ShortcutEntry(entry.shortcutId).keyCode));
        }
    }
}

void PCommander::Retranslate() {
    auto& prefs = PPrefInfo::Instance();
    const auto& catalogue = TextCatalogue::Instance();
    for (const auto& level : qAsConst(levels)) {
        for (const auto& entry : level) {
            // Actions without a shortcut entry keep their present text and status tip.
            if (!entry.action || prefs.ShortcutIndex(entry.shortcutId) < 0) {
                continue;
            }
            const ShortcutKeyEntry& shortcut = prefs.ShortcutEntry(entry.shortcutId);
            entry.action->setText(catalogue.Text(shortcut.textKey));
            entry.action->setStatusTip(catalogue.Text(shortcut.statusTipKey));
        }
    }
}

void PCommander::DropEntryIfUnused(const QString& levelId, const QString& commandId) {
    auto level = levels.find(levelId);
    if (level == levels.end()) {
        return;
    }
    auto entry = level->find(commandId);
    if (entry == level->end()) {
        return;
    }
    // The enable level goes with the entry, so EnableLevel then returns 0. The level itself stays,
    // even when empty.
    if (!entry->action && entry->handlers.isEmpty()) {
        level->erase(entry);
    }
}

void PCommander::OnActionDestroyed(QObject* object) {
    // The guarded pointer of the entry is already null when this is the entry's own action; an
    // action that was replaced by a later registration leaves the entry alone.
    const QString levelId = object->property(CommandLevelIdProperty).toString();
    const QString commandId = object->property(ShortcutIdProperty).toString();
    DropEntryIfUnused(levelId, commandId);
}

void PCommander::OnHandlerDestroyed(QObject* object) {
    // The destroyed signal comes from the QObject destructor, where dynamic properties can still
    // be read although the handler's own part is gone.
    const QString levelId = object->property(CommandLevelIdProperty).toString();
    const QString commandId = object->property(ShortcutIdProperty).toString();
    auto level = levels.find(levelId);
    if (level == levels.end()) {
        return;
    }
    auto entry = level->find(commandId);
    if (entry == level->end()) {
        return;
    }
    // Only the destroyed handler goes; its guard is already null, as is any other dead one.
    entry->handlers.removeAll(QPointer<PCommandHandlerBase>());
    // An entry whose last handler is gone still stays while its action lives.
    DropEntryIfUnused(levelId, commandId);
}

} // namespace vask
