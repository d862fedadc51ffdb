#pragma once

#include <X11/Xlib.h>

// A connection to the X server the tests run under, closed when it goes out of scope.
struct X11Connection {
    X11Connection()
        : display(XOpenDisplay(nullptr)) {}
    ~X11Connection() {
        if (display) {
            XCloseDisplay(display);
        }
    }
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    Display* display;
};
