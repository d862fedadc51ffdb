#pragma once

// Clicks on a widget through the X server as a user makes them, one at a time.

#include "x11_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace xinput {

// A click right after another at the same place would make a double click, whichever window the
// one before went to; a user's next click comes later.
inline void WaitOutDoubleClick() {
    static QElapsedTimer sinceLast;
    const int interval = QApplication::doubleClickInterval() + 50;
    if (sinceLast.isValid() && sinceLast.elapsed() < interval)
        QTest::qWait(int(interval - sinceLast.elapsed()));
    sinceLast.start();
}

// Clicks the point of the widget (in its own coordinates).
inline void ClickAt(QWidget* widget, const QPoint& local) {
    WaitOutDoubleClick();
    Click(widget->mapToGlobal(local));
}

} // namespace xinput
