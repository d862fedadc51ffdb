/*
 * Measures the time to a main window's first paint: InstallFirstPaintProbe, called before the
 * application object is built, registers a routine that Qt runs during that construction to
 * install the event filter.
 */
#include "first_paint_probe.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaintFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // window() leads from a child to its top level, so a child's paint inside a QMainWindow
        // counts too.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            const long long spawned = qEnvironmentVariable("LUMO_BENCH_SPAWN_NS").toLongLong();
            std::printf("first-paint-ns %lld\n", MonotonicNanoseconds() - spawned);
            // _exit does not flush stdio, so a line still buffered for the pipe would be lost.
            std::fflush(stdout);
            // The figure is taken; what follows (shut-down, settings files) is not measured.
            _exit(0);
        }
        return false;
    }
};

void InstallOnApplication() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter);
}

} // namespace

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void InstallFirstPaintProbe() {
    qAddPreRoutine(&InstallOnApplication);
}
