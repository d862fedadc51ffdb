#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace vask {

// Starts an outside program, with the user's environment (StartedProgramEnvironment, not the
// variables the program set for itself). Each argument reaches the program whole, spaces and quotes
// included, so callers never quote. Without wait it returns at once; with wait it blocks the
// calling thread (no events are processed) until the program has ended, so a window that must stay
// responsive calls it from a worker thread. Returns false only when the program could not be started.
bool RunProcess(const QString& executable, const QStringList& arguments, bool wait);

// The file-dialog filter under which a user picks a program to start: title followed by the
// system's pattern of programs in parentheses ("(*.exe)" on Windows; "(*)" where programs carry no
// suffix, so every file is listed).
QString ExecutableFileFilter(const QString& title);

// Opens a web link or a local file in the program the desktop keeps for it (the browser, the file
// manager), started as RunProcess starts a program. False when that program could not be started.
bool OpenWithDesktop(const QUrl& url);

// From now on every QDesktopServices::openUrl of a web link or a local file, the toolkit's own
// (a label's links) included, goes to OpenWithDesktop: the toolkit would start the opener with the
// program's own environment. Call once the application object exists.
void RouteDesktopUrls();

// QDesktopServices::openUrl, false also when the routed opener could not be started.
bool OpenUrl(const QUrl& url);

} // namespace vask
