#include "menu_bar.h"

#include "app/defaults/command_ids.h"
#include "core/commands/pmenu_bar_base_p.h"

#include <QMainWindow>

namespace application {

namespace {

// No menu is built yet, so there is nothing to enable, prepare or refresh.
class MenuBarPrivate : public vask::PMenuBarBasePrivate {
public:
    explicit MenuBarPrivate(QMainWindow* mainWindow)
        : PMenuBarBasePrivate(CommandLevelMain, mainWindow) {}

    void AfterRetranslate() override {}
    void BuildMenus(QMenuBar*) override {}
    bool IsCommandEnabled(int) override { return true; }
    void BeforeExecute() override {}
    void OnShowMenu(const QString&) override {}
    void OnHideMenu(const QString&) override {}
};

} // namespace

MenuBar::MenuBar(QMainWindow* mainWindow)
    : PMenuBarBase(new MenuBarPrivate(mainWindow)) {
    setParent(mainWindow);
}

} // namespace application
