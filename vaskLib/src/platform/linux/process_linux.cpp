#include "core/platform/pprocess.h"

#include <QProcess>

namespace vask {

bool RunProcess(const QString& executable, const QStringList& arguments, bool wait) {
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // The started program owns no pipe of ours: nothing has to read its output for it to go on.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!wait) {
        return process.startDetached();
    }
    process.start();
    if (!process.waitForStarted(-1)) {
        return false;
    }
    process.waitForFinished(-1);
    return true;
}

QString ExecutableFileFilter(const QString& title) {
    // Programs have no suffix here: every file is offered.
    return title + QStringLiteral("(*)");
}

} // namespace vask
