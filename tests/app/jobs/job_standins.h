#pragma once

// Stand-ins for the programs the sheet starts: small scripts that write down the arguments and the
// environment they were given, put first on the program's PATH, and the environment a stand-in saw
// held against the one the program was started with.

#include "job.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace job {

// Started as a user's desktop starts it: without the variables the program may change for itself
// only, and with the stand-ins of the folder found before the real programs.
void UseStandIns(Program::Options& options, const QString& folder);
// Writes a stand-in that records its arguments ("<path>.args", one a line) and its environment
// ("<path>.env", NUL-separated as env -0 gives it) under its own name in the folder; its path.
QString WriteStandIn(const QString& folder, const QString& name);
QStringList RecordedArguments(const QString& standIn);
// Throws Failure naming every difference between the environment the stand-in (what started it)
// recorded and the program's start.
void ExpectStartEnvironment(const QProcessEnvironment& start, const QString& standIn, const QString& what);

} // namespace job
