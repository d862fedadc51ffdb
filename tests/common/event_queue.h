#pragma once

#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace lumotest {

// For a check that nothing happened: waits until a zero timer started now has fired, that is until
// every event posted before it has been delivered (and every dialog those opened has closed).
// False when that takes longer than the time-out.
inline bool WaitForQueuedEvents(int timeoutMs = 5000) {
    // A timer rather than a posted call, so that zero timers started before it (the delayed layouts
    // of item views) have fired too.
    QTimer sentinel;
    sentinel.setSingleShot(true);
    bool passed = false;
    QObject::connect(&sentinel, &QTimer::timeout, [&passed] { passed = true; });
    sentinel.start(0);
    return QTest::qWaitFor([&passed] { return passed; }, timeoutMs);
}

// For a picture of a real screen: runs what is queued (layouts, delayed item layouts), then paints
// the window at once, so that a picture taken next shows what the window draws. False when the
// queue took longer than the time-out.
inline bool PaintNow(QWidget* window, int timeoutMs = 5000) {
    if (!WaitForQueuedEvents(timeoutMs))
        return false;
    window->repaint();
    QCoreApplication::sendPostedEvents();
    return WaitForQueuedEvents(timeoutMs);
}

} // namespace lumotest
