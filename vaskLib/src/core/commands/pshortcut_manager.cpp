#include "core/commands/pshortcut_manager.h"

#include "core/commands/pcommand_shortcut.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"

#include <QAction>
#include <QKeySequence>
#include <QVariant>

namespace vask {

namespace {

// The key of the command in the store; a command without an entry keeps the shortcut's key.
void ApplyKey(PCommandShortcut* shortcut) {
    auto& prefs = PPrefInfo::Instance();
    const QString commandId = shortcut->property(ShortcutIdProperty).toString();
    if (prefs.ShortcutIndex(commandId) < 0) {
        return;
    }
    shortcut->setKey(QKeySequence(prefs.ShortcutEntry(commandId).keyCode));
}

} // namespace

PShortcutManager& PShortcutManager::Instance() {
    static PShortcutManager manager;
    return manager;
}

PShortcutManager::PShortcutManager() = default;

PShortcutManager::~PShortcutManager() = default;

PCommandShortcut* PShortcutManager::MakeShortcut(const QString& levelId, const QString& commandId, QWidget* parent) {
    auto* shortcut = new PCommandShortcut(levelId, commandId, parent);
    shortcuts.append(shortcut);
    ApplyKey(shortcut);
    connect(shortcut, &QShortcut::activated, this, &PShortcutManager::OnActivated);
    return shortcut;
}

PCommandShortcut* PShortcutManager::AddShortcut(const QString& levelId, const QString& commandId, QWidget* parent) {
    auto* shortcut = MakeShortcut(levelId, commandId, parent);
    // The action is looked up when the key fires (in OnActivated), not now: the action may be
    // registered later or replaced when the menus are rebuilt.
    shortcut->SetTriggersAction(true);
    connect(shortcut, &QObject::destroyed, this, &PShortcutManager::OnDestroyed);
    return shortcut;
}

PCommandShortcut* PShortcutManager::Bind(const QString& levelId, const QString& commandId, QObject* receiver,
                                         QWidget* parent) {
    PCommandShortcut* shortcut = nullptr;
    for (auto* candidate : qAsConst(shortcuts)) {
        if (candidate->property(CommandLevelIdProperty).toString() == levelId &&
            candidate->property(ShortcutIdProperty).toString() == commandId) {
            shortcut = candidate;
            break;
        }
    }
    const bool made = !shortcut;
    if (made) {
        shortcut = MakeShortcut(levelId, commandId, parent);
    }
    if (receiver) {
        connect(shortcut, SIGNAL(activated()), receiver, SLOT(Execute()));
    }
    if (made) {
        connect(shortcut, &QObject::destroyed, this, &PShortcutManager::OnDestroyed);
    }
    return shortcut;
}

void PShortcutManager::ApplyKeys() {
    const auto copy = shortcuts;
    for (auto* shortcut : copy) {
        ApplyKey(shortcut);
    }
}

void PShortcutManager::OnActivated() {
    auto* shortcut = qobject_cast<PCommandShortcut*>(sender());
    lastActivated = sender();
    if (!shortcut || !shortcut->TriggersAction()) {
        return;
    }
    const QString levelId = shortcut->property(CommandLevelIdProperty).toString();
    const QString commandId = shortcut->property(ShortcutIdProperty).toString();
    // trigger() fires even a disabled action; the menu bar checks the enable level itself.
    if (QAction* action = PCommander::Instance().Action(levelId, commandId)) {
        action->trigger();
    }
}

void PShortcutManager::OnDestroyed(QObject* object) {
    // Compared as QObject pointers: the shortcut part of the object is already gone.
    for (int i = 0; i < shortcuts.size(); ++i) {
        if (static_cast<QObject*>(shortcuts.at(i)) == object) {
            shortcuts.removeAt(i);
            break;
        }
    }
}

} // namespace vask
