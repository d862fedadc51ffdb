/*
 * Drives other programs' windows over one X connection and times the changes of their pixels. Open
 * has to succeed first: the other calls use the display unchecked, and LastChange needs the damage
 * event number that Open stores. Watch subscribes to a window's changes, Tap and Chord send keys
 * without waiting for a reaction, and LastChange then reads damage events until the window is
 * quiet. Settle is the same wait with its result dropped.
 */
#include "key_to_pixels_x.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <ctime>

namespace keytopixels {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 500,000 ns give 2000.5.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct XSession::State {
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    std::vector<Damage> damages;
};

XSession::XSession()
    : d(std::make_unique<State>()) {}

XSession::~XSession() {
    if (d->display)
        XCloseDisplay(d->display);
}

bool XSession::Open() {
    int error = 0;
    int major = 0;
    int minor = 0;
    int xtestEvent = 0;
    // The server takes the extension's requests once the client has said which version it speaks.
    return d->display && XDamageQueryExtension(d->display, &d->damageEvent, &error) &&
           XDamageQueryVersion(d->display, &major, &minor) &&
           XTestQueryExtension(d->display, &xtestEvent, &error, &major, &minor);
}

// Searches the root's direct children for the largest viewable window whose _NET_WM_PID is pid; 0
// when there is none. The area must exceed 10,000 pixels, so 100 x 100 is passed over and 101 x
// 100 taken.
unsigned long XSession::WindowOf(qint64 pid) const {
    Display* display = d->display;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Qt maps small windows of its own (1 x 1) before the first real one.
    long largest = 100 * 100;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Xlib returns format-32 items as longs, even where a long has 64 bits, hence the read
        // through unsigned long.
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32 && qint64(*reinterpret_cast<unsigned long*>(data)) == pid &&
            long(attributes.width) * attributes.height > largest) {
            largest = long(attributes.width) * attributes.height;
            found = children[i];
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

QRect XSession::Geometry(unsigned long window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d->display, window, &attributes))
        return QRect();
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

QSize XSession::ScreenSize() const {
    const int screen = DefaultScreen(d->display);
    return QSize(DisplayWidth(d->display, screen), DisplayHeight(d->display, screen));
}

void XSession::Watch(unsigned long window) {
    // Raw rectangles bring an event for each change without the damage being subtracted in
    // between. The XSync makes the server process the request before Watch returns, so changes
    // from then on are reported.
    d->damages.push_back(XDamageCreate(d->display, window, XDamageReportRawRectangles));
    XSync(d->display, False);
}

void XSession::Focus(unsigned long window) {
    XSetInputFocus(d->display, window, RevertToParent, CurrentTime);
    XSync(d->display, False);
}

// Sends a press and a release per key, flushed as one batch. Only the key code goes out, so a
// symbol that needs Shift would arrive as the unshifted key.
void XSession::Tap(const std::vector<QString>& keys) {
    for (const QString& key : keys) {
        const KeyCode code = XKeysymToKeycode(d->display, XStringToKeysym(key.toLatin1().constData()));
        XTestFakeKeyEvent(d->display, code, True, CurrentTime);
        XTestFakeKeyEvent(d->display, code, False, CurrentTime);
    }
    XFlush(d->display);
}

void XSession::Chord(const QString& modifier, const QString& key) {
    const KeyCode held = XKeysymToKeycode(d->display, XStringToKeysym(modifier.toLatin1().constData()));
    XTestFakeKeyEvent(d->display, held, True, CurrentTime);
    Tap({key});
    // Tap has already flushed, so the release needs a flush of its own; until then the server
    // holds the modifier down.
    XTestFakeKeyEvent(d->display, held, False, CurrentTime);
    XFlush(d->display);
}

void XSession::MovePointer(const QPoint& to) {
    XTestFakeMotionEvent(d->display, -1, to.x(), to.y(), CurrentTime);
    XFlush(d->display);
}

double XSession::LastChange(unsigned long window, double since, double quietMs, double timeoutMs, bool awaitChange,
                            std::vector<Change>* changes) {
    Display* display = d->display;
    // -1 keeps the quiet time from starting before a first change; without awaitChange it runs
    // from since at once.
    double last = awaitChange ? -1 : since;
    for (;;) {
        const double now = NowMs();
        // With quietMs 250 and a last change 40 ms after since, the wait ends at about 290 ms and
        // the time of the change is returned, not that of the end. A timeout returns the latest
        // change seen, or -1 if there was none.
        if ((last >= 0 && now - last >= quietMs) || now - since >= timeoutMs)
            return awaitChange || last > since ? last : -1;
        const double wakeAt = std::min(last >= 0 ? last + quietMs : since + timeoutMs, since + timeoutMs);
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        // Events already in Xlib's queue no longer show on the descriptor, so polling without this
        // check could sleep past them. The wait is rounded up, 0.2 ms to 1, so that the loop does
        // not spin.
        if (XPending(display) == 0)
            poll(&descriptor, 1, std::max(1, int(wakeAt - now + 0.999)));
        // One time serves the whole batch, taken before the events are read, so handling them adds
        // nothing to the figure.
        const double arrived = NowMs();
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != d->damageEvent + XDamageNotify)
                continue;
            const auto& damage = *reinterpret_cast<XDamageNotifyEvent*>(&event);
            // Events of other watched windows are consumed here and dropped.
            if (damage.drawable != window)
                continue;
            last = arrived;
            if (changes)
                changes->push_back(
                    {arrived, QRect(damage.area.x, damage.area.y, damage.area.width, damage.area.height)});
        }
    }
}

void XSession::Settle(unsigned long window, double quietMs, double timeoutMs) {
    LastChange(window, NowMs(), quietMs, timeoutMs, false);
}

QImage XSession::Image(unsigned long window) const {
    const QRect area = Geometry(window);
    XImage* image =
        XGetImage(d->display, window, 0, 0, unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage copy(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        // Pixel values are copied as 0xRRGGBB, the layout of a usual 24-bit TrueColor visual.
        for (int x = 0; x < area.width(); ++x)
            copy.setPixel(x, y, QRgb(XGetPixel(image, x, y)));
    }
    XDestroyImage(image);
    return copy;
}

} // namespace keytopixels
