#pragma once

class QGesture;
class QGestureEvent;
class QWidget;

namespace vask {

// How long a press must be held to count as a tap-and-hold, in milliseconds.
constexpr int TapAndHoldMilliseconds = 500;

// Grabs the tap-and-hold gesture for widget with the program's time-out, and has the presses that
// reach the widget or its children watched for StartedTapAndHold.
void GrabTapAndHold(QWidget* widget);

// The tap-and-hold gesture of event when it has just started from a long press of the left button,
// a pen or a finger on widget (grabbed with GrabTapAndHold) while it is enabled; null for any other
// gesture event, and null when that press is no longer held.
// Qt starts the gesture on a press of any mouse button, and a right press that has opened its
// context menu at once never lets the gesture see the button go up: the gesture would fire inside
// that menu and act a second time on one press. Nor does the gesture see a release that goes to
// another widget; it then fires on the widget under the press's point, which may be another one
// by then (a memo canvas put in edit mode).
QGesture* StartedTapAndHold(const QWidget* widget, QGestureEvent* event);

} // namespace vask
