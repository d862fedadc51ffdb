#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace vask {

// Sets an environment variable for this program alone. Like every change of the environment it
// belongs before any thread exists. The programs the program starts through the process layer
// (RunProcess, OpenWithDesktop) get the variable as the user had it: the user's value, or none
// where the user had none.
void SetOwnEnvironmentVariable(const char* name, const QByteArray& value);

// The environment a started program gets: this process's as it is now, less what
// SetOwnEnvironmentVariable changed. A variable set again since by anyone else keeps that value.
// Safe from any thread once the start-up has made its changes.
QProcessEnvironment StartedProgramEnvironment();

} // namespace vask
