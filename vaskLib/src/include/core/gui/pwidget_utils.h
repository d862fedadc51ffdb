#pragma once

class QAbstractButton;
class QAbstractSpinBox;
class QObject;
class QPoint;
class QShortcut;
class QWidget;

namespace vask {

// Switches input methods off for a field that takes ASCII only.
void DisableInputMethod(QWidget* widget);
// The same; the object is ignored (the form event filters call).
void DisableInputMethod(QObject* ignored, QWidget* widget);

// Replaces the shortcut the pointer holds (deleting the old one, if any) with a window shortcut
// for keyCode on parent whose activated() goes to the receiver's member (a SLOT() text). Returns
// whether that connection was made.
bool ReplaceShortcut(QShortcut*& shortcut, int keyCode, QObject* receiver, const char* member, QWidget* parent);

// The width a button (push button, check box or radio button) needs to show its whole text and
// icon, with the frame and margins its style draws around them, in the button's font.
int WidthForText(const QAbstractButton* button);

// The width a spin box needs to show each end of its range whole, prefix and suffix included, in
// the box's font: set the range, decimals and affixes first.
int WidthForValues(const QAbstractSpinBox* box);

// Fixes the widget's width at designWidth, or wider when its text needs more room: a button as
// WidthForText says, a label as its minimum size hint says, a spin box as WidthForValues says
// (another widget keeps designWidth). A window that changes the text (a language switch) calls it
// again.
void SetFixedWidthForText(QWidget* widget, int designWidth);

// A global point on the screen of the widget's window, in the coordinates of the primary screen's
// device-pixel ratio.
QPoint MapPointToPrimaryScreen(QWidget* widget, const QPoint& globalPos);

// The arithmetic of MapPointToPrimaryScreen for a screen whose top-left corner is origin: each
// coordinate becomes origin / primaryRatio plus the offset from origin scaled by
// screenRatio / primaryRatio, both truncated toward zero as the pointer positions are.
QPoint MapPointBetweenRatios(const QPoint& globalPos, const QPoint& origin, double screenRatio, double primaryRatio);

} // namespace vask
