#include "x11_input.h"

#include "x11_connection.h"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xinput {

QRect RootGeometry(quint64 window) {
    X11Connection connection;
    if (!connection.display) {
        return QRect();
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection.display, ::Window(window), &attributes)) {
        return QRect();
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(connection.display, ::Window(window), DefaultRootWindow(connection.display), 0, 0, &x, &y,
                          &child);
    return QRect(x, y, attributes.width, attributes.height);
}

void Click(const QPoint& rootPoint, unsigned int button) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    XTestFakeButtonEvent(connection.display, button, True, CurrentTime);
    XTestFakeButtonEvent(connection.display, button, False, CurrentTime);
    XFlush(connection.display);
}

void Press(const QPoint& rootPoint, unsigned int button) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    XTestFakeButtonEvent(connection.display, button, True, CurrentTime);
    XFlush(connection.display);
}

void MoveTo(const QPoint& rootPoint) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    XFlush(connection.display);
}

void Release(unsigned int button) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XTestFakeButtonEvent(connection.display, button, False, CurrentTime);
    XFlush(connection.display);
}

void TapKey(unsigned long keysym, unsigned long modifierKeysym) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    const KeyCode modifier = modifierKeysym ? XKeysymToKeycode(connection.display, modifierKeysym) : 0;
    const KeyCode code = XKeysymToKeycode(connection.display, keysym);
    if (modifier) {
        XTestFakeKeyEvent(connection.display, modifier, True, CurrentTime);
    }
    XTestFakeKeyEvent(connection.display, code, True, CurrentTime);
    XTestFakeKeyEvent(connection.display, code, False, CurrentTime);
    if (modifier) {
        XTestFakeKeyEvent(connection.display, modifier, False, CurrentTime);
    }
    XFlush(connection.display);
}

} // namespace xinput
