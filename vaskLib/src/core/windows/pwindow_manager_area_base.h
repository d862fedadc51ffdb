#pragma once

#include <QSet>
#include <QString>

class QObject;
class QWidget;

namespace vask {

class PMenuBarBase;
class PSubWindowBase;

// How the window manager shows its windows: separate top-level windows, docks in the main window
// or a multi-document area. The area keeps the records; it never owns the records' widgets.
class PWindowManagerAreaBase {
public:
    enum Type { MultiWindowType = 0, SingleWindowType = 1, DockWindowType = 2 };

    explicit PWindowManagerAreaBase(int type)
        : type(type) {}
    virtual ~PWindowManagerAreaBase() = default;
    PWindowManagerAreaBase(const PWindowManagerAreaBase&) = delete;
    PWindowManagerAreaBase& operator=(const PWindowManagerAreaBase&) = delete;

    virtual void RetranslateSubWindow(QWidget* content, QWidget* frame) = 0;
    virtual void RetranslateMainWindow(QWidget* main) = 0;
    virtual void RetranslateAll() = 0;
    virtual void UpdateShortcutsAll() = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    // False when someone has disabled the main window (true without one).
    virtual bool MainWindowEnabled() const = 0;
    virtual void SetSubWindowEnabled(bool enabled, PSubWindowBase* record) = 0;
    virtual void ShowMainWindow() = 0;
    // Runs inside the main window's destructor: ends every tool window, forgets every record and
    // leaves the main window itself alone.
    virtual void CloseAll() = 0;
    virtual void CenterSubWindow(PSubWindowBase* record) = 0;
    virtual int WindowCount() const = 0;
    // kind 0 is the main window, 1 a tool window.
    virtual PSubWindowBase* CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase* menuBar,
                                            int dockArea) = 0;
    // Deletes the record and sets the reference to null; a record the area does not hold is left.
    virtual void RemoveSubWindow(PSubWindowBase*& record) = 0;
    virtual void RemoveSubWindowOf(QObject* widget) = 0;
    virtual void SetDockAllowedAreas(int) {}

    int Type() const { return type; }

protected:
    const int type;
};

// The widgets the window manager is deleting itself (CloseAll). Qt emits destroyed() even from
// an object whose signals are blocked, so watchers such as tool-window handles ask here and stay
// quiet about these deletions.
QSet<const QObject*>& QuietlyDeletedWidgets();
// Deletes the widget as one of those.
void DeleteQuietly(QWidget* widget);

// The hooks of the framework's windows, for widgets that have them.
void CallRetranslateHook(QWidget* widget);
void CallUpdateShortcutsHook(QWidget* widget);
void CallMainRetranslateHook(QWidget* widget);
void CallMainUpdateShortcutsHook(QWidget* widget);

} // namespace vask
