/*
 * Makes menu actions from shortcut entries: text and status tip come from the catalogue in the
 * current language, the key from the entry. Without a receiver the action is left unconnected.
 */
#include "core/commands/pshortcut_actions.h"

#include "core/prefs/shortcut_key_entry.h"
#include "core/text/text_catalogue.h"

#include <QAction>
#include <QKeySequence>

namespace vask {

namespace {

QAction* MakeAction(const ShortcutKeyEntry& entry, QObject* parent) {
    const auto& catalogue = TextCatalogue::Instance();
    auto* action = new QAction(catalogue.Text(entry.textKey), parent);
    action->setShortcut(QKeySequence(entry.keyCode));
    action->setStatusTip(catalogue.Text(entry.statusTipKey));
    return action;
}

} // namespace

QAction* CreateAction(const ShortcutKeyEntry& entry, QObject* receiver, const char* member, QObject* parent) {
    QAction* action = MakeAction(entry, parent);
    if (receiver) {
        QObject::connect(action, SIGNAL(triggered()), receiver, member);
    }
    return action;
}

QAction* CreateCheckAction(const ShortcutKeyEntry& entry, QObject* receiver, const char* member, QObject* parent) {
    QAction* action = MakeAction(entry, parent);
    action->setCheckable(true);
    if (receiver) {
        // toggled also fires when code calls setChecked with a new state, not just on a user's
        // choice, so callers that set marks must block signals.
        QObject::connect(action, SIGNAL(toggled(bool)), receiver, member);
    }
    return action;
}

} // namespace vask
