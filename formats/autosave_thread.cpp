#include "autosave_thread.h"

#include "core/files/pfolders.h"
#include "core/files/ptext_file.h"
#include "core/files/ptimestamped_files.h"
#include "model/lumo_constants.h"
#include "plumo_json_converter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

#include <utility>

namespace application {

namespace {

void FinishInstance() {
    AutosaveThread::Instance().Finish();
}

} // namespace

AutosaveThread& AutosaveThread::Instance() {
    static AutosaveThread thread(true);
    static const bool hooked = [] {
        // The queue is drained while the application still stands: writing needs it.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, &thread, &AutosaveThread::Finish,
                             Qt::DirectConnection);
        return true;
    }();
    Q_UNUSED(hooked)
    return thread;
}

AutosaveThread::AutosaveThread()
    : AutosaveThread(false) {}

AutosaveThread::AutosaveThread(bool endsWithApplication)
    : endsWithApplication(endsWithApplication) {}

AutosaveThread::~AutosaveThread() {
    Finish();
}

void AutosaveThread::Enqueue(AutosaveTask task) {
    QMutexLocker lock(&mutex);
    tasks.push_back(std::move(task));
    ++enqueued;
    if (workerRunning) {
        wakeWorker.wakeOne();
        return;
    }
    workerRunning = true;
    // A worker that has just left run() may still be winding down; start() would then do nothing.
    wait();
    start();
    // A process that leaves without the loop's quit would have the worker write among the statics
    // torn down at its exit, which its pruning uses: it ends with the application object instead.
    if (endsWithApplication)
        qAddPostRoutine(&FinishInstance);
}

void AutosaveThread::WaitUntilIdle() {
    QMutexLocker lock(&mutex);
    while (!tasks.empty() || writing)
        idle.wait(&mutex);
}

void AutosaveThread::Finish() {
    {
        QMutexLocker lock(&mutex);
        if (!workerRunning)
            return;
        finishing = true;
        wakeWorker.wakeAll();
    }
    wait();
    QMutexLocker lock(&mutex);
    finishing = false;
}

int AutosaveThread::EnqueuedCount() const {
    QMutexLocker lock(&mutex);
    return enqueued;
}

void AutosaveThread::run() {
    QMutexLocker lock(&mutex);
    for (;;) {
        while (tasks.empty() && !finishing)
            wakeWorker.wait(&mutex);
        if (tasks.empty()) {
            workerRunning = false;
            idle.wakeAll();
            return;
        }
        AutosaveTask task = std::move(tasks.front());
        tasks.pop_front();
        writing = true;
        lock.unlock();
        WriteTask(task);
        // The copy goes while no lock is held; it may be large.
        task = AutosaveTask();
        lock.relock();
        writing = false;
        if (tasks.empty())
            idle.wakeAll();
    }
}

bool AutosaveThread::WriteTask(const AutosaveTask& task) {
    vask::EnsureParentDirExists(task.path);
    vask::PLumoJsonConverter converter(task.fieldOrder.data(), task.fieldIdMap);
    // Written as it is made, so the worker never holds the whole text beside the copy.
    const auto writeBody = [&](QIODevice& file) {
        return converter.WriteNativeJsonTo(file, task.settings.fontColors, task.settings.notSaveCameraCoord,
                                           task.settings.notApplyNullCellToClip, task.sheets);
    };
    // No title key: the worker never shows a box.
    if (!vask::SaveTextFileStreamed(task.path, vask::NativeHeaderLine, QString(), writeBody, nullptr))
        return false;
    vask::DeleteOldTimestampedFiles(QFileInfo(task.path).absolutePath(), vask::NativeSuffix, KeepCount);
    return true;
}

} // namespace application
