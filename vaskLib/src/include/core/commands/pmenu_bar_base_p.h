#pragma once

#include "core/prefs/pcommand_ids.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace vask {

class PCommandHandlerBase;
class PMenuBarBase;

// The window menu's check command, which follows the "AppIsWindowSeparation" setting.
inline constexpr char ShortcutMenuWindowSeparation[] = "ShortcutMenuWindowSeparation";
// The menu property that holds the menu type id, set where a menu is made and read where it is shown.
inline constexpr char MenuTypeIdProperty[] = "menuTypeId";

// The private object of a PMenuBarBase. The derived class builds the menus with AddMenu,
// AddAction and AddCheckAction and answers the hooks; the base keeps the menus and the command
// ids of each menu type.
class PMenuBarBasePrivate {
public:
    struct MenuRecord {
        QPointer<QMenu> menu;
        QString menuTypeId;
        // Catalogue key of the title.
        QString titleKey;
    };

    PMenuBarBasePrivate(const QString& levelId, QMainWindow* mainWindow);
    virtual ~PMenuBarBasePrivate();
    PMenuBarBasePrivate(const PMenuBarBasePrivate&) = delete;
    PMenuBarBasePrivate& operator=(const PMenuBarBasePrivate&) = delete;

    // Called last by Retranslate.
    virtual void AfterRetranslate() = 0;
    // Creates every menu and action of the bar.
    virtual void BuildMenus(QMenuBar* menuBar) = 0;
    // Whether a command with this enable level may run now.
    virtual bool IsCommandEnabled(int enableLevel) = 0;
    // Called once after a command passed IsCommandEnabled and before its handlers run.
    virtual void BeforeExecute() = 0;
    // A menu of that type is about to show; the base has already set its enabled states.
    virtual void OnShowMenu(const QString& menuTypeId) = 0;
    // A menu of that type was hidden; the base has already enabled its commands again.
    virtual void OnHideMenu(const QString& menuTypeId) = 0;

    // A menu titled by the catalogue key, child of the main window, added to the bar.
    QMenu* AddMenu(QMenuBar* menuBar, const QString& menuTypeId, const QString& titleKey);
    // An action made from the command's shortcut entry, added to the menu and registered with
    // its handler under the bar's level. The bar owns both and deletes them on a rebuild.
    void AddAction(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler, int enableLevel);
    // The same for a checkable command, whose handler gets the new check state.
    void AddCheckAction(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler, int enableLevel);
    // The language menu with its two check commands.
    void AddLanguageMenu(int enableLevel, QMenuBar* menuBar);
    // The registered action of the command under the bar's level.
    QAction* Action(const QString& commandId) const;
    // Retitles and retranslates everything that shows texts, in this order: menu titles, command
    // actions, command buttons and check boxes, the windows, then AfterRetranslate.
    void Retranslate();
    // Switches the catalogue language by the language action the user checked.
    void OnLanguageToggled(bool checked);

    PMenuBarBase* owner = nullptr;
    QPointer<QMainWindow> mainWindow;
    QString levelId;
    // By menu type id.
    QMap<QString, MenuRecord> menus;
    // The commands added to the menus of each type, in the order added.
    QMap<QString, QVector<QString>> commandIds;

private:
    friend class PMenuBarBase;

    void AddCommand(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler, int enableLevel,
                    bool checkable);
    // Deletes the menus, actions and handlers of the last build and forgets them.
    void ClearBuild();

    // What the last build made for the bar: menus, actions and the handlers passed in.
    QVector<QPointer<QObject>> builtObjects;
};

} // namespace vask
