#pragma once

#include "model/time_sheet_record.h"
#include "project_write_settings.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <array>
#include <deque>

namespace application {

// One queued autosave: the file to write and everything needed to write it, so the worker reads
// neither the live document nor a setting.
struct AutosaveTask {
    QString path;
    // Own time-table and header objects whose containers and memo images are shared with the live
    // document: the GUI thread detaches before it writes, so the worker reads them unchanged.
    QVector<vask::TimeSheetRecord> sheets;
    ProjectWriteSettings settings;
    std::array<int, 6> fieldOrder{{0, 1, 2, 3, 4, 5}};
    QMap<int, int> fieldIdMap;
};

// The one worker that writes autosave files, oldest task first, and then keeps only the newest
// files in the autosave folder. It lives from the first task until Finish: between tasks it
// sleeps on a wait condition, so a task queued at any moment is written. It never shows anything.
class AutosaveThread : public QThread {
public:
    static constexpr int KeepCount = 20;

    // Created on first use; Finish runs when the event loop quits, and at the latest as the
    // application object goes.
    static AutosaveThread& Instance();

    AutosaveThread();
    // Finishes the queue first.
    ~AutosaveThread() override;

    // Called on the GUI thread; starts the worker when it does not run.
    void Enqueue(AutosaveTask task);
    // Blocks until every queued task is written (or failed).
    void WaitUntilIdle();
    // Writes every queued task, then ends the worker; a later Enqueue starts it again.
    void Finish();
    // Tasks queued since construction.
    int EnqueuedCount() const;

    // Writes one file through a temporary file, so a failed write leaves the old file and every
    // older autosave in place; prunes the folder only after a successful write.
    static bool WriteTask(const AutosaveTask& task);

protected:
    void run() override;

private:
    explicit AutosaveThread(bool endsWithApplication);

    const bool endsWithApplication;
    mutable QMutex mutex;
    QWaitCondition wakeWorker;
    QWaitCondition idle;
    std::deque<AutosaveTask> tasks;
    bool workerRunning = false;
    bool writing = false;
    bool finishing = false;
    int enqueued = 0;
};

} // namespace application
