/*
 * Turns mouse, gesture and menu input on the tabs into signals and leaves the work to whoever
 * receives them. Right click and long press both end in OnContextMenuRequested. The rename and
 * copy entries post an event to the bar itself, which event() later turns into the signal, while
 * the remove entry emits its signal directly.
 */
#include "time_table_tab.h"

#include "core/gui/pflash_label.h"
#include "core/gui/ptap_and_hold.h"
#include "core/text/text_catalogue.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGestureEvent>
#include <QMenu>

namespace application {

namespace {

// The copy entry needs a second time table to copy from (the add tab counts as a tab).
constexpr int TabsForCopy = 3;
const QString AddTabMark = QStringLiteral("add");

} // namespace

TimeTableTab::TimeTableTab(int hasAddTab, QWidget* parent)
    : QTabBar(parent)
    , hasAddTab(hasAddTab) {
    setMovable(true);
    setFixedHeight(TabBarHeight);
    vask::GrabTapAndHold(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TimeTableTab::OnContextMenuRequested);
}

void TimeTableTab::RemoveAllTabs() {
    // Backwards, because removing a tab shifts the indices of those after it.
    for (int i = count() - 1; i >= 0; --i)
        removeTab(i);
}

void TimeTableTab::AppendAddTab(const QString& text) {
    setTabData(addTab(text), AddTabMark);
}

int TimeTableTab::AddTabIndex() const {
    // The mark is compared as a string, so no other tab may carry "add" as its data.
    for (int i = count() - 1; i >= 0; --i) {
        if (tabData(i).toString() == AddTabMark)
            return i;
    }
    return -1;
}

void TimeTableTab::OnContextMenuRequested(const QPoint& pos) {
    // Beside the tabs this is -1, and the signal then carries -1, as QTabBar's own double click
    // does there.
    const int index = tabAt(pos);
    if (index != currentIndex()) {
        emit tabBarDoubleClicked(index);
        return;
    }
    // The add tab is the only one left, so there is no time table to rename, copy or remove.
    if (hasAddTab != 0 && count() == 1)
        return;
    QMenu menu(this);
    menu.addAction(vask::Tr(QStringLiteral("ChangeTimetableName")), this,
                   &TimeTableTab::OnContextChangeTimeTableNameClicked);
    if (count() >= TabsForCopy)
        menu.addAction(vask::Tr(QStringLiteral("CopySheet")), this, &TimeTableTab::OnContextCopyTimeTableClicked);
    menu.addAction(vask::Tr(QStringLiteral("RemoveSheet")), this, &TimeTableTab::OnContextRemoveTimeTableClicked);
    menu.exec(vask::FlashLabelPos(QCursor::pos()));
}

void TimeTableTab::OnContextChangeTimeTableNameClicked() {
    // The event queue takes ownership of the event, so it must be created with new.
    QCoreApplication::postEvent(this, new QEvent(RenameRequestEvent));
}

void TimeTableTab::OnContextCopyTimeTableClicked() {
    QCoreApplication::postEvent(this, new QEvent(CopyRequestEvent));
}

void TimeTableTab::OnContextRemoveTimeTableClicked() {
    emit RemoveTimeTableSignal();
}

bool TimeTableTab::event(QEvent* event) {
    // QTabBar reports a double click before QWidget drops the input of a disabled widget, so the
    // add tab of a bar greyed under a dialog would still open another.
    if (event->type() == QEvent::MouseButtonDblClick && !isEnabled())
        return QWidget::event(event);
    if (event->type() == RenameRequestEvent) {
        emit ChangeTimeTableNameSignal();
        return true;
    }
    if (event->type() == CopyRequestEvent) {
        emit CopyTimeTableSignal();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The base class ends the drag first, and the flag is cleared before the signal, so a
        // receiver finds the tabs in their final order and IsPressed() false.
        const bool handled = QTabBar::event(event);
        pressed = false;
        emit PressReleased();
        return handled;
    }
    // The type test must stay ahead of the cast, which is valid for gesture events only.
    if (event->type() == QEvent::Gesture && isEnabled() &&
        vask::StartedTapAndHold(this, static_cast<QGestureEvent*>(event)) != nullptr) {
        OnContextMenuRequested(mapFromGlobal(QCursor::pos()));
        return true;
    }
    return QTabBar::event(event);
}

} // namespace application
