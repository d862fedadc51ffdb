#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class QDockWidget;

namespace vask {

class PMenuBarBasePrivate;

// Menu type ids the framework defines; the application adds its own.
inline constexpr char MenuTypeDockWindow[] = "MenuTypeDockWindow";
inline constexpr char MenuTypeLanguage[] = "MenuTypeLanguage";

// The menu bar of a main window, built from the command registry. An application derives from
// this class and from PMenuBarBasePrivate, which builds the menus and decides by a command's
// enable level whether it may run. The level is checked when a menu opens and again every time a
// command fires, whatever the route (menu, key, shortcut object, button, check box).
class PMenuBarBase : public QObject {
    Q_OBJECT

public:
    // Takes ownership of the private object and becomes its owner.
    explicit PMenuBarBase(PMenuBarBasePrivate* d);
    ~PMenuBarBase() override;

    // Deletes the menus, actions and handlers an earlier build made, then builds the menus anew,
    // so no command is left with a second handler or a stale action. Not to be called from inside
    // a command of this bar.
    void RebuildMenus();
    // Sets the check mark silently, then emits the action's toggled(bool) once, so the command
    // (subject to its enable level) and bound check boxes react once.
    void SetCheckedAndNotify(const QString& commandId, bool checked);
    // Sets the check mark; nothing runs.
    void SetCheckedSilently(const QString& commandId, bool checked);
    // Appends the dock widget's toggle-view action to the window menu, when the bar has one.
    void AddDockWindowAction(QDockWidget* dock);

public slots:
    void OnMenuActionTriggered();
    void OnMenuActionToggled(bool checked);
    void OnShowMenu();
    void OnHideMenu();

protected:
    QSharedPointer<PMenuBarBasePrivate> d;
};

} // namespace vask
