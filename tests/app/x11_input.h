#pragma once

#include <QPoint>
#include <QRect>

// Input and geometry of the X server the test runs on, as a user's mouse and keyboard give them
// (through the XTEST extension), seen from outside the program that receives them.
namespace xinput {

// The window's rectangle in root-window coordinates; empty when it is gone.
QRect RootGeometry(quint64 window);
// Moves the pointer to the point of the root window and clicks the left button there.
void Click(const QPoint& rootPoint);
// Presses and releases the key of the keysym (X11/keysymdef.h).
void TapKey(unsigned long keysym);

} // namespace xinput
