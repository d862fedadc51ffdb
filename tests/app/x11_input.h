#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

// Input and geometry of the X server the test runs on, as a user's mouse and keyboard give them
// (through the XTEST extension), seen from outside the program that receives them.
namespace xinput {

// The window's rectangle in root-window coordinates; empty when it is gone.
QRect RootGeometry(quint64 window);
// Moves the pointer to the point of the root window and clicks the button there (1 left, 3 right).
void Click(const QPoint& rootPoint, unsigned int button = 1);
// A drag in steps: the button pressed where the pointer moves to, the pointer moved with it held,
// the button let go where the pointer is.
void Press(const QPoint& rootPoint, unsigned int button = 1);
void MoveTo(const QPoint& rootPoint);
void Release(unsigned int button = 1);
// Presses and releases the key of the keysym (X11/keysymdef.h), with the modifier key's keysym held
// when one is given.
void TapKey(unsigned long keysym, unsigned long modifierKeysym = 0);
// Presses and releases the key of the keysym with every modifier key of the list held, pressed in
// order and let go in reverse. A keysym on no key of the keymap is put on a spare key first.
void TapKeyWith(unsigned long keysym, const QVector<unsigned long>& modifierKeysyms);
// Types the text key by key as a keyboard would: a character on the keymap by its key (with Shift
// where it is on the shifted level), "\n" as Return and "\t" as Tab, and every other character
// (Japanese, say) by a spare key code given its keysym first, as xdotool does. Once the spare keys
// are mapped, settle() is called before any key is pressed, so the receiving program has read the
// new keymap before the keys arrive.
void TypeText(const QString& text, const std::function<void()>& settle);
// Double click at the point.
void DoubleClick(const QPoint& rootPoint, unsigned int button = 1);
// Lets go of every button and key held down, as a hand taken off the mouse and the keyboard: what
// a test that stopped half-way through a drag or a chord left pressed.
void ReleaseHeld();
// Whether a button or a key is held down.
bool AnyHeld();

} // namespace xinput
