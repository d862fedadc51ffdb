#include "core/gui/ptap_and_hold.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabletEvent>
#include <QTapAndHoldGesture>
#include <QWidget>

namespace vask {

namespace {

// Set on every widget that grabbed the gesture: whether the last press on it or on its children
// may become a tap-and-hold.
const char* const LongPressProperty = "vaskLongPress";

// Whether the button, pen or finger of the application's last press is still down. A press whose
// release went to another widget (a pop-up the press opened, a grab) leaves its gesture waiting,
// and it fires on whatever widget lies under the press's point by then.
bool pressHeld = false;

// Sees every press of the application before its widget does; the gesture's timer fires later.
class PressWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        bool longPress = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            longPress = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::TabletPress:
            longPress = static_cast<QTabletEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::TouchBegin:
            longPress = true;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TabletRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            pressHeld = false;
            return false;
        default:
            return false;
        }
        pressHeld = longPress;
        if (!watched->isWidgetType())
            return false;
        // The gesture of a widget also starts from presses on its children, up to their window.
        for (auto* widget = static_cast<QWidget*>(watched); widget != nullptr;
             widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            if (widget->property(LongPressProperty).isValid())
                widget->setProperty(LongPressProperty, longPress);
        }
        return false;
    }
};

} // namespace

void GrabTapAndHold(QWidget* widget) {
    static QPointer<PressWatcher> watcher;
    if (watcher.isNull() && QCoreApplication::instance() != nullptr) {
        watcher = new PressWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    widget->setProperty(LongPressProperty, false);
    widget->grabGesture(Qt::TapAndHoldGesture);
    QTapAndHoldGesture::setTimeout(TapAndHoldMilliseconds);
}

QGesture* StartedTapAndHold(const QWidget* widget, QGestureEvent* event) {
    QGesture* gesture = event->gesture(Qt::TapAndHoldGesture);
    // Qt starts gestures on disabled widgets too: a window greyed under a dialog would act on a
    // long press.
    if (gesture == nullptr || gesture->state() != Qt::GestureStarted || !widget->isEnabled())
        return nullptr;
    return pressHeld && widget->property(LongPressProperty).toBool() ? gesture : nullptr;
}

} // namespace vask
