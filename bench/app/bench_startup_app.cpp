#include "app/start_up.h"
#include "first_paint_probe.h"

// The real program, started as a user starts it, up to its first painted main window.
int main(int argc, char** argv) {
    InstallFirstPaintProbe();
    return application::RunApplication(argc, argv);
}
