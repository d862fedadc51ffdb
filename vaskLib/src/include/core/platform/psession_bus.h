#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace vask {

// Whether the session's message bus can be reached or started: an address in the environment (any
// value, the user's choice), a bus socket in the user's runtime folder, or dbus-launch to start one,
// in launcherFolder (where the bus library looks first) or on the PATH.
bool SessionBusReachable(const QProcessEnvironment& environment,
                         const QString& launcherFolder = QStringLiteral("/usr/bin"));

// Before any thread and the application object: where no session bus can be reached or started,
// gives the toolkit an address that fails at once. Its first look for the bus (the menu bar's
// global-menu check) would otherwise fork the whole program to try dbus-launch in every folder of
// the PATH, a few milliseconds of the first window, and find none anyway. Where a bus can be
// reached, or the system has no such bus, nothing changes. The programs it starts get the user's
// environment (SetOwnEnvironmentVariable).
void SkipUnreachableSessionBus();

} // namespace vask
