#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace lumotest {

// One kind of save that the crash test interrupts. The child process (crash_save_child) calls
// save with generations first, first + 1, ... without end; after each SIGKILL the test asks
// loadedGeneration which generation the file on disk holds whole. Another save joins the test by
// adding an entry to CrashSaves().
struct CrashSave {
    QString name;
    // Writes the content of the generation; false when the save reports a failure.
    std::function<bool(int generation)> save;
    // The generation whose content the file on disk holds exactly, as the program's own loader
    // reads it; -1, with the reason in why, when it is missing, does not load or is of no
    // generation.
    std::function<int(QString& why)> loadedGeneration;
    // Saves that draw (the project writers) need a GUI application in the child.
    bool needsGui = false;
    // The test stops at this many kills or after this time, whichever comes first.
    int kills = 200;
    qint64 timeBudgetMs = 100000;
    // The random delay after the child's first completed save, in microseconds: long enough to
    // span several saves under the sanitizers.
    int maxDelayUs = 15000;
};

const QVector<CrashSave>& CrashSaves();
const CrashSave* FindCrashSave(const QString& name);

} // namespace lumotest
