#pragma once

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGestureEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace lumotest {

// Counts the pop-up menus that show while it lives, and answers them one at a time, the innermost
// first. A press that opens a menu at once may still become a tap-and-hold inside that menu's own
// loop, so no menu is answered before a tap-and-hold gesture has been delivered somewhere (or,
// should none ever come, after `patience` milliseconds). The answer closes the menu unless it
// chooses an entry itself.
class PopupMenuWatcher : public QObject {
public:
    explicit PopupMenuWatcher(std::function<void(QMenu*)> answer = {}, int patience = 3000)
        : answer(std::move(answer))
        , patience(patience) {
        QApplication::instance()->installEventFilter(this);
        QObject::connect(&poll, &QTimer::timeout, this, [this] { Answer(); });
        poll.start(10);
    }

    int Shown() const { return shown; }
    int MostOpenAtOnce() const { return mostOpen; }
    bool HoldSeen() const { return holdSeen; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                if (menus.isEmpty())
                    sinceFirst.start();
                menus.append(menu);
                ++shown;
                mostOpen = std::max(mostOpen, OpenMenus().size());
            }
        } else if (event->type() == QEvent::Gesture) {
            if (static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture) != nullptr)
                holdSeen = true;
        }
        return false;
    }

private:
    QList<QMenu*> OpenMenus() const {
        QList<QMenu*> open;
        for (const QPointer<QMenu>& menu : menus) {
            if (!menu.isNull() && menu->isVisible())
                open.append(menu.data());
        }
        return open;
    }

    void Answer() {
        const QList<QMenu*> open = OpenMenus();
        if (open.isEmpty() || (!holdSeen && sinceFirst.elapsed() < patience))
            return;
        QMenu* menu = open.last();
        if (answer)
            answer(menu);
        if (menu->isVisible())
            menu->close();
    }

    std::function<void(QMenu*)> answer;
    int patience;
    QTimer poll;
    QElapsedTimer sinceFirst;
    QList<QPointer<QMenu>> menus;
    int shown = 0;
    int mostOpen = 0;
    bool holdSeen = false;
};

// Presses the button at a point of the widget through the window system, as a mouse does (a right
// press brings its context-menu event along), with the pointer there, and holds it until the press
// has had its time to become a tap-and-hold and every menu it opened has been answered; then lets
// go.
inline void HoldButtonOn(QWidget* widget, const QPoint& at, Qt::MouseButton button, const PopupMenuWatcher& watcher) {
    QWidget* top = widget->window();
    const QPoint inWindow = widget->mapTo(top, at);
    QCursor::setPos(top->mapToGlobal(inWindow));
    QTest::mousePress(top->windowHandle(), button, Qt::NoModifier, inWindow);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.HoldSeen(), 5000);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTest::mouseRelease(top->windowHandle(), button, Qt::NoModifier, inWindow);
}

// Chooses the entry with that text by a click on it; the menu stays open when it has none.
inline void ClickMenuEntry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
    }
}

} // namespace lumotest
