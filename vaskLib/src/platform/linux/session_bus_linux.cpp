#include "core/platform/penvironment.h"
#include "core/platform/psession_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace vask {

namespace {

const char AddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
const QString Launcher = QStringLiteral("dbus-launch");

bool IsProgram(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

} // namespace

bool SessionBusReachable(const QProcessEnvironment& environment, const QString& launcherFolder) {
    if (environment.contains(QString::fromLatin1(AddressVariable)))
        return true;
    // Anything there is left for the bus library to judge.
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return true;
    if (IsProgram(QDir(launcherFolder).filePath(Launcher)))
        return true;
    // As the library's search runs it: without a PATH, the system's default one; an empty entry is
    // the working folder.
    const QString path = environment.value(QStringLiteral("PATH"), QStringLiteral("/bin:/usr/bin"));
    for (const QString& folder : path.split(QLatin1Char(':'))) {
        if (IsProgram(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(Launcher)))
            return true;
    }
    return false;
}

void SkipUnreachableSessionBus() {
    if (!SessionBusReachable(QProcessEnvironment::systemEnvironment())) {
        // The bus libraries' address for "no bus": GLib's knows it, libdbus refuses it at once as a
        // transport it does not have; either way no connection is tried. The programs it starts
        // get the user's environment.
        SetOwnEnvironmentVariable(AddressVariable, QByteArrayLiteral("disabled:"));
    }
}

} // namespace vask
