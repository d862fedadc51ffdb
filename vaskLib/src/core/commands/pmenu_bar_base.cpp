/*
 * Runs the menu side of commands. Menu actions carry a command id, and their slots check the
 * command's enable level before they let the commander run its handlers. Opening a menu greys out
 * the commands not enabled now and refreshes some check marks; closing it enables them all again.
 * The private object d supplies the main window, the level id, the menu contents and the hooks
 * called around these steps, and its menus and commandIds tables are refilled on every rebuild.
 */
#include "core/commands/pmenu_bar_base.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/commands/pmenu_bar_base_p.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pdock_sub_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVariant>

namespace vask {

namespace {

QString MenuTypeOf(QObject* menu) {
    return menu ? menu->property(MenuTypeIdProperty).toString() : QString();
}

void SetCheckedQuietly(QAction* action, bool checked) {
    if (action) {
        // Blocking the signals keeps toggled from being sent, so a mark can be corrected without
        // running the command.
        const QSignalBlocker blocker(action);
        action->setChecked(checked);
    }
}

void AddDockToWindowMenu(PMenuBarBase* menuBar, QDockWidget* dock) {
    if (menuBar) {
        menuBar->AddDockWindowAction(dock);
    }
}

} // namespace

PMenuBarBase::PMenuBarBase(PMenuBarBasePrivate* d)
    : d(d) {
    d->owner = this;
    // Dock sub-windows offer their toggle-view action to the window menu of the bar they are given.
    SetDockWindowMenuHook(&AddDockToWindowMenu);
}

PMenuBarBase::~PMenuBarBase() = default;

void PMenuBarBase::RebuildMenus() {
    if (!d->mainWindow) {
        return;
    }
    QMenuBar* menuBar = d->mainWindow->menuBar();
    menuBar->clear();
    // The records of the old build are emptied before BuildMenus fills them anew, so no menu or
    // command of the old build is left in them.
    d->ClearBuild();
    d->menus.clear();
    d->commandIds.clear();
    d->BuildMenus(menuBar);
}

void PMenuBarBase::SetCheckedAndNotify(const QString& commandId, bool checked) {
    QAction* action = d->Action(commandId);
    if (!action) {
        return;
    }
    SetCheckedQuietly(action, checked);
    // Emitted by hand so that listeners hear of it even when the mark already had this value;
    // setChecked alone signals only a change.
    emit action->toggled(checked);
}

void PMenuBarBase::SetCheckedSilently(const QString& commandId, bool checked) {
    SetCheckedQuietly(d->Action(commandId), checked);
}

void PMenuBarBase::AddDockWindowAction(QDockWidget* dock) {
    const auto record = d->menus.constFind(QString::fromLatin1(MenuTypeDockWindow));
    // Nothing is added when the current build has no dock window menu.
    if (dock && record != d->menus.constEnd() && record->menu) {
        record->menu->addAction(dock->toggleViewAction());
    }
}

void PMenuBarBase::OnMenuActionTriggered() {
    if (!sender()) {
        return;
    }
    const QString commandId = sender()->property(ShortcutIdProperty).toString();
    auto& commander = PCommander::Instance();
    if (!d->IsCommandEnabled(commander.EnableLevel(d->levelId, commandId))) {
        return;
    }
    // The hook runs only for commands that passed the check, and before their first handler.
    d->BeforeExecute();
    commander.Execute(d->levelId, commandId);
}

void PMenuBarBase::OnMenuActionToggled(bool checked) {
    // A rejected command keeps its new check mark; menus set their marks again when they open.
    if (!sender()) {
        return;
    }
    const QString commandId = sender()->property(ShortcutIdProperty).toString();
    auto& commander = PCommander::Instance();
    if (!d->IsCommandEnabled(commander.EnableLevel(d->levelId, commandId))) {
        return;
    }
    d->BeforeExecute();
    commander.ExecuteChecked(d->levelId, commandId, checked);
}

void PMenuBarBase::OnShowMenu() {
    const QString menuTypeId = MenuTypeOf(sender());
    auto& commander = PCommander::Instance();
    // A menu type without recorded commands gives an empty list, so the loop does nothing and the
    // hook below still runs.
    for (const QString& commandId : d->commandIds.value(menuTypeId)) {
        if (QAction* action = commander.Action(d->levelId, commandId)) {
            action->setEnabled(d->IsCommandEnabled(commander.EnableLevel(d->levelId, commandId)));
        }
    }
    if (menuTypeId == QLatin1String(MenuTypeDockWindow)) {
        SetCheckedQuietly(d->Action(QString::fromLatin1(ShortcutMenuWindowSeparation)),
                          PPrefInfo::Instance().IsWindowSeparation());
    } else if (menuTypeId == QLatin1String(MenuTypeLanguage)) {
        const int language = TextCatalogue::Instance().Language();
        QAction* japanese = d->Action(ShortcutMenuLangJapanese);
        QAction* english = d->Action(ShortcutMenuLangEnglish);
        // Set quietly, because a toggled signal would run the language command just from opening
        // the menu.
        SetCheckedQuietly(japanese, language == TextCatalogue::Japanese);
        SetCheckedQuietly(english, language == TextCatalogue::English);
    }
    // Called last, so the hook can override the states and marks set above.
    d->OnShowMenu(menuTypeId);
}

void PMenuBarBase::OnHideMenu() {
    const QString menuTypeId = MenuTypeOf(sender());
    auto& commander = PCommander::Instance();
    for (const QString& commandId : d->commandIds.value(menuTypeId)) {
        if (QAction* action = commander.Action(d->levelId, commandId)) {
            // Qt ignores the shortcut of a disabled action, so a command greyed out here would
            // stay deaf to its key after the menu closed. The slots check the enable level
            // themselves when the key is pressed.
            action->setEnabled(true);
        }
    }
    d->OnHideMenu(menuTypeId);
}

} // namespace vask
