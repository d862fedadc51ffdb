#pragma once

#include <QString>
#include <QtGlobal>

class QColor;

namespace application {

// The whole run of the program: instance check, toolkit set-up, texts and settings, the hand-over
// to a running instance, the style, then the main window until it closes. Returns the exit code.
int RunApplication(int argc, char** argv);

// Registers the compiled-in icons and images once; later calls do nothing.
void InitApplicationResources();

// The log line layout installed at start-up.
extern const char LogMessagePattern[];

// The log line of a message as the installed pattern lays it out, less the source place when the
// message has none (Qt's own messages, code built without the log context): no "[unknown: ...]".
QString FormatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs the log pattern and a handler that writes each message's FormatLogLine to the standard
// error. Runs before the application object exists, so that Qt's first warnings follow it too.
void InstallLogLines();

// Turns high-DPI scaling on unless one of Qt's scale variables is set (whatever its value). Runs
// before the application object exists.
void ConfigureHighDpi();

// Keeps Qt's xcb plugin from loading its OpenGL integration, and with it the system's GL driver,
// unless the user's environment names one: everything here is drawn by the raster engine. For this
// program alone: the programs it starts get the user's environment. Runs before the application
// object exists.
void DisableUnusedGlIntegration();

// The catalogue's texts, the settings of app.ini (the interface language among them), then Qt's own
// texts (stock buttons, file and colour dialogs) in that language. Runs before the first window.
void InitTextsAndSettings(const QColor& buttonShadow);

// How long a later start waits for the running instance to take its file, in milliseconds.
constexpr int HandOverTimeoutMs = 2000;

// The instance check of this application (vask::InstanceCheck).
int CreateInstanceMutex();
// Hands an XDTS file (suffix exactly "xdts") to the running instance when instanceCheck says one
// runs; the path goes as an absolute path. True only when that instance took it: the process then
// ends. Otherwise this process opens the file itself.
bool ForwardToRunningInstance(int instanceCheck, const QString& path);

} // namespace application
