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

void Click(const QPoint& rootPoint) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    XTestFakeButtonEvent(connection.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(connection.display, 1, False, CurrentTime);
    XFlush(connection.display);
}

void TapKey(unsigned long keysym) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    const KeyCode code = XKeysymToKeycode(connection.display, keysym);
    XTestFakeKeyEvent(connection.display, code, True, CurrentTime);
    XTestFakeKeyEvent(connection.display, code, False, CurrentTime);
    XFlush(connection.display);
}

} // namespace xinput
