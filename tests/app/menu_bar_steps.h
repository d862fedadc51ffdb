#pragma once

// The main window's commands reached as a user reaches them on the X server: the menu bar's menu
// clicked open, then its entry clicked.

#include "core/commands/pcommander.h"
#include "core/prefs/pcommand_ids.h"
#include "step_player.h"
#include "x11_input.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace xsteps {

inline QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline QAction* MainCommand(const QString& id) {
    return vask::PCommander::Instance().Action(vask::CommandLevelMain, id);
}

// The shown top-level window of the class, or null.
template <class Window>
Window* Shown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(top); window && window->isVisible())
            return window;
    }
    return nullptr;
}

inline QMenu* BarMenu(QMainWindow* window, const QString& menuType) {
    for (QAction* entry : window->menuBar()->actions()) {
        if (entry->menu() && entry->menu()->property("menuTypeId").toString() == menuType)
            return entry->menu();
    }
    return nullptr;
}

// Steps that open the menu bar's menu and click the command's entry.
inline void ChooseMenuEntry(StepPlayer& play, QMainWindow* window, const QString& menuType, const QString& commandId) {
    play.Do(QStringLiteral("open the menu of ") + commandId, [window, menuType] {
        QMenuBar* bar = window->menuBar();
        xinput::Click(bar->mapToGlobal(bar->actionGeometry(BarMenu(window, menuType)->menuAction()).center()));
    });
    play.Wait(QStringLiteral("the menu of ") + commandId, [window, menuType] {
        QMenu* menu = BarMenu(window, menuType);
        return menu->isVisible() && OpenMenu() == menu;
    });
    play.Do(QStringLiteral("choose ") + commandId, [window, menuType, commandId] {
        QMenu* menu = BarMenu(window, menuType);
        xinput::Click(menu->mapToGlobal(menu->actionGeometry(MainCommand(commandId)).center()));
    });
}

} // namespace xsteps
