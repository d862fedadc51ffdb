#pragma once

#include "psingle_window_area.h"

namespace vask {

// Tool windows docked into the main window (QDockWidget frames with their own title bars).
class PDockWindowArea : public PSingleWindowArea {
public:
    PDockWindowArea();

    void RetranslateSubWindow(QWidget* content, QWidget* frame) override;
    void CloseAll() override;
    PSubWindowBase* CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase* menuBar,
                                    int dockArea) override;
    void RemoveSubWindowOf(QObject* widget) override;
    void SetDockAllowedAreas(int areas) override;
};

} // namespace vask
