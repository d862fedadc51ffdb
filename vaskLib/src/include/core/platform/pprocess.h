#pragma once

#include <QString>
#include <QStringList>

namespace vask {

// Starts an outside program. Each argument reaches the program whole, spaces and quotes included,
// so callers never quote. Without wait it returns at once; with wait it blocks the calling thread
// (no events are processed) until the program has ended, so a window that must stay responsive
// calls it from a worker thread. Returns false only when the program could not be started.
bool RunProcess(const QString& executable, const QStringList& arguments, bool wait);

// The file-dialog filter under which a user picks a program to start: title followed by the
// system's pattern of programs in parentheses ("(*)" where programs carry no suffix).
QString ExecutableFileFilter(const QString& title);

} // namespace vask
