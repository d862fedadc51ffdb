#include "core/platform/penvironment.h"
#include "core/platform/pprocess.h"

#include <QProcess>
#include <QUrl>

namespace vask {

bool RunProcess(const QString& executable, const QStringList& arguments, bool wait) {
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(StartedProgramEnvironment());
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

bool OpenWithDesktop(const QUrl& url) {
    // The desktop's own opener, which hands the link to the user's browser or file manager; the
    // toolkit starts it too wherever it is installed.
    return RunProcess(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())}, false);
}

} // namespace vask
