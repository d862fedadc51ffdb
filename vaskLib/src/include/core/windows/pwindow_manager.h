#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QSize>

class QIcon;
class QWidget;

namespace vask {

class PMenuBarBase;
class PSubWindowBase;
class PWindowManagerPrivate;

// The process-wide owner of the window model: it knows the main window and every open tool
// window and shows them through one area (separate windows, docks, or a multi-document area).
// Every window-wide action (retranslation, shortcut refresh, modal runs of modeless dialogs,
// closing everything) passes through here to the area. GUI thread only.
class PWindowManager : public QObject {
    Q_OBJECT
public:
    enum AreaTypes { MultiWindowArea = 0, SingleWindowArea = 1, DockWindowArea = 2 };

    static PWindowManager& Instance();

    // A manager without an area; Instance() is the one the windows use.
    PWindowManager();
    ~PWindowManager() override;

    // 0 multi-document, 1 separate windows, 2 dock; other values change nothing. Every call starts
    // from a new, empty area, which is also how a test starts from a clean manager. The old area's
    // records go; the widgets stay with their owners, except the tool windows held by the frames
    // of a multi-document area, which go with their frames.
    void SetAreaType(int type);
    // The current area's type, -1 before any is set.
    int AreaType() const;

    // Registers the main window (kind 0) and gives it the icon.
    PSubWindowBase* OpenMainWindow(QWidget* mainWindow, const QIcon& icon);
    void ShowMainWindow();
    // Registers a tool window and sizes its frame; nothing is shown yet. The record lives until
    // the widget is destroyed. menuBar and dockArea matter only to the dock area.
    PSubWindowBase* OpenSubWindow(QWidget* widget, const QSize& size, const QString& name, PMenuBarBase* menuBar,
                                  int dockArea);
    // As OpenSubWindow, but the widget's layout fixes the size; the widget must have a layout.
    PSubWindowBase* OpenFixedSizeSubWindow(QWidget* widget, const QString& name, PMenuBarBase* menuBar, int dockArea);
    // Runs a modeless dialog (on the heap) as if modal, with the main window disabled, until it is
    // accepted, rejected or closed. The dialog is still valid on return, so its result() can be
    // read before control goes back to the event loop. A run started under another greys that
    // one until it ends; the main window comes back when the outermost ends, unless it was
    // disabled before that one began.
    void ExecModeless(QWidget* dialog);

    void CenterSubWindow(PSubWindowBase* record);
    void RetranslateAll();
    void UpdateShortcutsAll();
    // Ends every tool window and forgets every record; called by the main window's destructor.
    void CloseAll();
    void SetDockAllowedAreas(int areas);
    // The main window plus the open tool windows (separate and dock areas), or the frames of the
    // multi-document area; 0 before an area is set.
    int WindowCount() const;

public slots:
    void OnDestroyedModelessSubWindow(QObject* widget);

private:
    QSharedPointer<PWindowManagerPrivate> d;
};

} // namespace vask
