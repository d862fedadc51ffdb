#include "core/gui/pwidget_utils.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace vask {

void DisableInputMethod(QWidget* widget) {
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void DisableInputMethod(QObject*, QWidget* widget) {
    DisableInputMethod(widget);
}

bool ReplaceShortcut(QShortcut*& shortcut, int keyCode, QObject* receiver, const char* member, QWidget* parent) {
    delete shortcut;
    shortcut = new QShortcut(QKeySequence(keyCode), parent, nullptr, nullptr, Qt::WindowShortcut);
    return bool(QObject::connect(shortcut, SIGNAL(activated()), receiver, member));
}

QPoint MapPointToPrimaryScreen(QWidget* widget, const QPoint& globalPos) {
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* screen = widget ? widget->window()->screen() : primary;
    if (!primary || !screen) {
        return globalPos;
    }
    return MapPointBetweenRatios(globalPos, screen->geometry().topLeft(), screen->devicePixelRatio(),
                                 primary->devicePixelRatio());
}

QPoint MapPointBetweenRatios(const QPoint& globalPos, const QPoint& origin, double screenRatio, double primaryRatio) {
    const auto map = [screenRatio, primaryRatio](int value, int start) {
        return int(start / primaryRatio + int((value - start) * screenRatio / primaryRatio));
    };
    return QPoint(map(globalPos.x(), origin.x()), map(globalPos.y(), origin.y()));
}

} // namespace vask
