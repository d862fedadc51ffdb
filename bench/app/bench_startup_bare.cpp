#include "first_paint_probe.h"

#include <QApplication>
#include <QMainWindow>

// The floor: a bare QMainWindow, up to its first paint.
int main(int argc, char** argv) {
    InstallFirstPaintProbe();
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(900, 700);
    window.show();
    return QApplication::exec();
}
