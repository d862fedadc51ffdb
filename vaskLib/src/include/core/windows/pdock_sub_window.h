#pragma once

#include "core/windows/psub_window_base.h"

#include <QIcon>

class QDockWidget;
class QLabel;
class QMainWindow;
class QToolButton;

namespace vask {

class PMenuBarBase;

// How a dock widget's toggle-view action joins the window menu of a menu bar. The menu-bar base
// installs the hook; until one is installed, a dock sub-window offers its action to no menu.
using DockWindowMenuHook = void (*)(PMenuBarBase* menuBar, QDockWidget* dock);
void SetDockWindowMenuHook(DockWindowMenuHook hook);

// A tool window docked into the main window: the content sits in a QDockWidget (child of the
// main window) whose own slim title bar carries the title, a float/dock button and a close
// button. While the dock is tabbed with others its title bar is hidden, as the tab shows the title.
class PDockSubWindow : public PSubWindowBase {
    Q_OBJECT
public:
    // dockArea is a Qt::DockWidgetArea; anything else leaves the dock floating on its own.
    PDockSubWindow(int kind, QWidget* content, QMainWindow* mainWindow, const QString& name, PMenuBarBase* menuBar,
                   int dockArea);

    QWidget* Widget() const override { return content; }
    QWidget* FrameWidget() const override { return window; }
    // Floats the dock first, so the position is a screen position.
    void Move(const QPoint& position) override;
    void Show() override;
    void SetAllowedAreas(int areas) override;

    QDockWidget* DockWidget() const;
    QWidget* TitleBar() const { return titleBar; }
    QWidget* EmptyTitleBar() const { return emptyTitleBar; }
    QLabel* TitleLabel() const { return titleLabel; }
    QToolButton* FloatingButton() const { return floatingButton; }
    QToolButton* CloseButton() const { return closeButton; }
    const QIcon& DockOnIcon() const { return dockOnIcon; }
    const QIcon& DockOffIcon() const { return dockOffIcon; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnDialogCloseButtonClicked(bool checked);
    void OnFloatingButtonClicked(bool checked);
    void OnTopLevelChanged(bool topLevel);
    void OnVisibilityChanged(bool visible);

private:
    QMainWindow* mainWindow;
    QLabel* titleLabel = nullptr;
    QToolButton* floatingButton = nullptr;
    QToolButton* closeButton = nullptr;
    QWidget* content;
    QWidget* titleBar = nullptr;
    QWidget* emptyTitleBar = nullptr;
    QIcon dockOnIcon;
    QIcon dockOffIcon;
};

} // namespace vask
