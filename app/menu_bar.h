#pragma once

#include "core/commands/pmenu_bar_base.h"

#include <QString>

class QMainWindow;
class QMenu;

namespace application {

// The menu type ids: each top-level menu carries one, and a menu's commands are enabled by their
// conditions when a menu of that type opens.
inline const QString MenuTypeFile = QStringLiteral("MenuTypeFile");
inline const QString MenuTypePrint = QStringLiteral("MenuTypePrint");
inline const QString MenuTypeEdit = QStringLiteral("MenuTypeEdit");
inline const QString MenuTypeClipStudio = QStringLiteral("MenuTypeClipStudio");
inline const QString MenuTypeDisplay = QStringLiteral("MenuTypeDisplay");
inline const QString MenuTypeTimesheet = QStringLiteral("MenuTypeTimesheet");
inline const QString MenuTypeMemo = QStringLiteral("MenuTypeMemo");
inline const QString MenuTypeTools = QStringLiteral("MenuTypeTools");
inline const QString MenuTypeHelp = QStringLiteral("MenuTypeHelp");

// The main window's menu bar: ten menus (the framework's Language menu among them) with the
// commands of the application, registered with PCommander under CommandLevelMain with their
// enable conditions (command_conditions.h). The main window owns it.
class MenuBar : public vask::PMenuBarBase {
    Q_OBJECT
public:
    explicit MenuBar(QMainWindow* mainWindow);

    // The recent-projects submenu of the File menu, rebuilt whenever the File menu opens.
    QMenu* RecentProjectsMenu() const;
    // Whether a command of that condition may run now.
    bool IsConditionMet(int condition) const;

public slots:
    // A recent project was chosen: it is opened after the unsaved-changes question.
    void RecentProjectsTriggered();
};

} // namespace application
