#pragma once

#include "core/commands/pmenu_bar_base.h"

class QMainWindow;

namespace application {

// The main window's menu bar. Its menus and commands arrive with the menu commands; until then
// the bar holds no menu, so checking a command changes nothing. The main window owns it.
class MenuBar : public vask::PMenuBarBase {
    Q_OBJECT
public:
    explicit MenuBar(QMainWindow* mainWindow);
};

} // namespace application
