#pragma once

#include <QString>
#include <QVector>

// The top-level windows of the X server the test runs on, seen from outside the program that
// shows them, as a window manager would.
namespace xwindows {

struct Window {
    quint64 id = 0;
    QString title;
};

// Every mapped top-level window (child of the root) with its title.
QVector<Window> MappedTopLevelWindows();
// Asks the window to close, as a click on its close button would.
void RequestClose(quint64 id);

} // namespace xwindows
