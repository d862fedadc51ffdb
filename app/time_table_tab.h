#pragma once

#include <QEvent>
#include <QTabBar>

namespace application {

// The tab bar of the current sheet's time tables, with movable tabs and, while fewer than the
// maximum exist, a last tab that adds one. LumoApp fills it and answers its signals. A right click
// or a long press (tap-and-hold) on the current tab offers rename, copy and remove; on another tab
// it counts as a double click, so on the add tab it adds a time table.
class TimeTableTab : public QTabBar {
    Q_OBJECT
public:
    // Posted to itself, so the rename and copy dialogs open once the context menu has closed.
    static constexpr QEvent::Type RenameRequestEvent = static_cast<QEvent::Type>(QEvent::User + 1000);
    static constexpr QEvent::Type CopyRequestEvent = static_cast<QEvent::Type>(QEvent::User + 1001);
    static constexpr int TabBarHeight = 26;

    // hasAddTab: 1 when the last tab is the add tab.
    explicit TimeTableTab(int hasAddTab, QWidget* parent = nullptr);

    // Removes every tab, from the last to the first.
    void RemoveAllTabs();
    // Appends the add tab. It carries a mark of its own, so it is found again wherever a drag has
    // put it; -1 when there is none.
    void AppendAddTab(const QString& text);
    int AddTabIndex() const;
    // Whether a mouse button holds a tab (a drag may be under way).
    bool IsPressed() const { return pressed; }

signals:
    void ChangeTimeTableNameSignal();
    void CopyTimeTableSignal();
    void RemoveTimeTableSignal();
    // The button that held a tab was released; the tabs are where the drag left them.
    void PressReleased();

public slots:
    void OnContextMenuRequested(const QPoint& pos);
    void OnContextChangeTimeTableNameClicked();
    void OnContextCopyTimeTableClicked();
    void OnContextRemoveTimeTableClicked();

protected:
    bool event(QEvent* event) override;

private:
    int hasAddTab;
    bool pressed = false;
};

} // namespace application
