/*
 * Plays a user's mouse and keyboard to the X server through XTEST, and reads window geometry and
 * held input back from it. The public functions each open a connection of their own and do
 * nothing, or return an empty or false result, when there is none. Nothing is remembered here
 * between calls: a drag made of Press, MoveTo and Release depends on the server keeping the button
 * down, and ReleaseHeld asks the server what to let go. Typing turns characters into keysyms,
 * looks for their keys or lends them spare ones in MapMissing, and sends the strokes through Tap.
 */
#include "x11_input.h"

#include "x11_connection.h"
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <QHash>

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
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own origin is translated to the root instead.
    XTranslateCoordinates(connection.display, ::Window(window), DefaultRootWindow(connection.display), 0, 0, &x, &y,
                          &child);
    return QRect(x, y, attributes.width, attributes.height);
}

void Click(const QPoint& rootPoint, unsigned int button) {
    X11Connection connection;
    if (!connection.display) {
        return;
    }
    // Screen -1 means the screen the pointer is on. The last argument is a delay in milliseconds,
    // and CurrentTime is 0, so the events follow each other at once.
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
    // Only the key is looked up, not its level: for a keysym on the shifted level the caller has
    // to pass Shift as the modifier, while TapKeyWith adds it itself.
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

namespace {

unsigned long KeysymOf(uint codePoint) {
    // Line feed and tab are below 0x100 and would otherwise pass through as 0x0A and 0x09, which
    // are not the keysyms of the Return and Tab keys.
    if (codePoint == '\n')
        return XK_Return;
    if (codePoint == '\t')
        return XK_Tab;
    // Latin-1 keysyms are the code points; the rest of Unicode is 0x01000000 plus the code point.
    return codePoint < 0x100 ? codePoint : 0x01000000UL + codePoint;
}

// Code 0 means that no key was found; X key codes start at 8.
struct KeyOfSym {
    KeyCode code = 0;
    bool shift = false;
};

// The key and level that give the keysym, when the keymap has one.
KeyOfSym FindKey(Display* display, unsigned long keysym) {
    // The lookup names a key but not the level, so the first two levels of the first group are
    // compared in turn. Where one key carries both a and A, "a" gives shift false and "A" gives
    // shift true. A keysym found only on a further level or group counts as missing.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        return {};
    if (XkbKeycodeToKeysym(display, code, 0, 0) == keysym)
        return {code, false};
    if (XkbKeycodeToKeysym(display, code, 0, 1) == keysym)
        return {code, true};
    return {};
}

// Key codes with no keysym at all, which the keymap leaves for such use.
QVector<KeyCode> SpareKeyCodes(Display* display) {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, KeyCode(low), high - low + 1, &perCode);
    QVector<KeyCode> spare;
    for (int code = low; code <= high; ++code) {
        bool empty = true;
        // The map is one flat array with perCode entries for each key code, starting at low: with
        // low 8 and perCode 7, code 10 has the entries 14 to 20.
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty)
            spare.append(KeyCode(code));
    }
    XFree(map);
    return spare;
}

// Only queues the events; the caller syncs. Shift goes down after the other modifiers and comes up
// before them, so the strokes stay nested.
void Tap(Display* display, const KeyOfSym& key, const QVector<KeyCode>& modifiers) {
    for (KeyCode modifier : modifiers)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (key.shift)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    if (key.shift)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    for (int i = modifiers.size() - 1; i >= 0; --i)
        XTestFakeKeyEvent(display, modifiers[i], False, CurrentTime);
}

// Puts each keysym the keymap lacks on a spare key; both levels carry it, so Shift changes nothing.
QHash<unsigned long, KeyOfSym> MapMissing(Display* display, const QVector<unsigned long>& keysyms) {
    QHash<unsigned long, KeyOfSym> keys;
    QVector<KeyCode> spare = SpareKeyCodes(display);
    for (unsigned long keysym : keysyms) {
        // A repeated keysym must not use up a second spare key.
        if (keys.contains(keysym))
            continue;
        KeyOfSym key = FindKey(display, keysym);
        if (key.code == 0 && !spare.isEmpty()) {
            KeySym both[2] = {KeySym(keysym), KeySym(keysym)};
            key.code = spare.takeFirst();
            XChangeKeyboardMapping(display, key.code, 2, both, 1);
        }
        keys.insert(keysym, key);
    }
    // The server has taken the new mapping when this returns. TypeText needs that before it calls
    // settle(), because the receiving program reads the keymap over another connection.
    XSync(display, False);
    return keys;
}

} // namespace

void TapKeyWith(unsigned long keysym, const QVector<unsigned long>& modifierKeysyms) {
    X11Connection connection;
    if (!connection.display)
        return;
    QVector<KeyCode> modifiers;
    for (unsigned long modifier : modifierKeysyms)
        modifiers.append(XKeysymToKeycode(connection.display, modifier));
    // For "A" with XK_Shift_L in the list, FindKey asks for Shift, but the flag is cleared below;
    // otherwise Tap would press Shift a second time and let it go before the list's own release.
    KeyOfSym key = FindKey(connection.display, keysym);
    if (key.code == 0)
        key = MapMissing(connection.display, {keysym}).value(keysym);
    // A keysym found only on the shifted level is typed with Shift, unless Shift is held already.
    key.shift = key.shift && !modifierKeysyms.contains(XK_Shift_L) && !modifierKeysyms.contains(XK_Shift_R);
    Tap(connection.display, key, modifiers);
    XSync(connection.display, False);
}

void TypeText(const QString& text, const std::function<void()>& settle) {
    X11Connection connection;
    if (!connection.display)
        return;
    QVector<unsigned long> keysyms;
    bool missing = false;
    // UCS-4 keeps a character outside the basic plane as one code point, where UTF-16 would give
    // two surrogates.
    for (uint codePoint : text.toUcs4()) {
        keysyms.append(KeysymOf(codePoint));
        missing = missing || FindKey(connection.display, keysyms.last()).code == 0;
    }
    // Few enough spare keys for any text typed at once: the keysyms are mapped in rounds.
    int start = 0;
    while (start < keysyms.size()) {
        QVector<unsigned long> round;
        QHash<unsigned long, bool> distinct;
        int end = start;
        const int spare = missing ? SpareKeyCodes(connection.display).size() : 0;
        while (end < keysyms.size()) {
            const bool onKeymap = FindKey(connection.display, keysyms[end]).code != 0;
            // Only a missing keysym not yet in this round needs another spare key. With two spare
            // keys and the text "あいあう", none of it on the keymap, the first three characters share
            // a round and "う" starts the next.
            if (!onKeymap && !distinct.contains(keysyms[end]) && distinct.size() >= spare)
                break;
            if (!onKeymap)
                distinct.insert(keysyms[end], true);
            round.append(keysyms[end]);
            ++end;
        }
        const QHash<unsigned long, KeyOfSym> keys = MapMissing(connection.display, round);
        // A round found wholly on the keymap changes no mapping, so there is nothing to wait for.
        if (!distinct.isEmpty() && settle)
            settle();
        for (unsigned long keysym : round)
            Tap(connection.display, keys.value(keysym), {});
        XSync(connection.display, False);
        if (!distinct.isEmpty()) {
            // The spare keys are given back, so the next round has them again.
            KeySym none[2] = {NoSymbol, NoSymbol};
            // Only keys lent in this round are cleared; those the keymap had already are not in
            // distinct.
            for (auto it = distinct.cbegin(); it != distinct.cend(); ++it)
                XChangeKeyboardMapping(connection.display, keys.value(it.key()).code, 2, none, 1);
            XSync(connection.display, False);
            if (settle)
                settle();
        }
        start = end;
    }
}

void DoubleClick(const QPoint& rootPoint, unsigned int button) {
    X11Connection connection;
    if (!connection.display)
        return;
    // Both clicks go out at one place with no delay between them, so that the receiver counts them
    // as a double click.
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(connection.display, button, True, CurrentTime);
        XTestFakeButtonEvent(connection.display, button, False, CurrentTime);
    }
    XSync(connection.display, False);
}

namespace {

// The buttons and the key codes held down.
struct HeldDown {
    QVector<unsigned int> buttons;
    QVector<KeyCode> keys;
};

HeldDown Held(Display* display) {
    HeldDown held;
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    for (unsigned int button = 1; button <= 5; ++button) {
        // The button masks are consecutive bits from Button1Mask up, so button 3 is tested with
        // Button1Mask << 2. The mask covers just the buttons 1 to 5.
        if (mask & (Button1Mask << (button - 1)))
            held.buttons.append(button);
    }
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int code = 0; code < 256; ++code) {
        // The keymap is a bit vector with one bit for each key code: code 38 is bit 6 of byte 4.
        if (keys[code / 8] & (1 << (code % 8)))
            held.keys.append(KeyCode(code));
    }
    return held;
}

} // namespace

void ReleaseHeld() {
    X11Connection connection;
    if (!connection.display)
        return;
    const HeldDown held = Held(connection.display);
    for (unsigned int button : held.buttons)
        XTestFakeButtonEvent(connection.display, button, False, CurrentTime);
    for (KeyCode key : held.keys)
        XTestFakeKeyEvent(connection.display, key, False, CurrentTime);
    // Waits for the server to take the releases, so that an AnyHeld() called next, on its own
    // connection, no longer sees them.
    XSync(connection.display, False);
}

// False also when no connection could be opened.
bool AnyHeld() {
    X11Connection connection;
    if (!connection.display)
        return false;
    const HeldDown held = Held(connection.display);
    return !held.buttons.isEmpty() || !held.keys.isEmpty();
}

} // namespace xinput
