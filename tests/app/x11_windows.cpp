/*
 * Looks at the root window's children and asks single windows to close, using plain Xlib calls on
 * a fresh connection each time. The ids it lists are X window ids, which RequestClose takes back.
 */
#include "x11_windows.h"

#include "x11_connection.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xwindows {

namespace {

QString TitleOf(Display* display, ::Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    // The length counts 32-bit units, so up to 4096 bytes of the title are read. A missing
    // property leaves the title empty.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(items));
    }
    if (data) {
        XFree(data);
    }
    return title;
}

} // namespace

QVector<Window> MappedTopLevelWindows() {
    QVector<Window> windows;
    X11Connection connection;
    if (!connection.display) {
        return windows;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // The children come in stacking order, the bottom one first, and the result keeps that order.
    if (!XQueryTree(connection.display, DefaultRootWindow(connection.display), &root, &parent, &children, &count)) {
        return windows;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection.display, children[i], &attributes) && attributes.map_state == IsViewable) {
            windows.append({quint64(children[i]), TitleOf(connection.display, children[i])});
        }
    }
    // Xlib allocated the array, and it is the caller's to free.
    if (children) {
        XFree(children);
    }
    return windows;
}

void RequestClose(quint64 id) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = ::Window(id);
    event.xclient.message_type = XInternAtom(connection.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. That program
    // decides what to do with it, so the window may still be open when this returns.
    XSendEvent(connection.display, ::Window(id), False, NoEventMask, &event);
    XFlush(connection.display);
}

} // namespace xwindows
