#pragma once

#include <QPoint>
#include <QRect>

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

} // namespace xinput
