#include "build_ae_process_thread.h"

#include "core/platform/pprocess.h"

namespace application {

BuildAeProcessThread::BuildAeProcessThread(QObject* parent)
    : QThread(parent) {}

void BuildAeProcessThread::run() {
    // "-m" opens a new instance, "-r" runs the script; After Effects quits when the script ends.
    started = vask::RunProcess(executablePath, {QStringLiteral("-m"), QStringLiteral("-r"), scriptPath}, true);
}

} // namespace application
