#pragma once

#include <QString>

namespace lumotest {

// The project file as the save command writes it (LumoSave) and the autosave worker's write
// (AutosaveThread::WriteTask), both checked with the project loader the application uses.
// Both need a GUI application in the process.
bool SaveProjectGeneration(int generation);
int LoadedProjectGeneration(QString& why);
bool WriteAutosaveGeneration(int generation);
// The generation of the newest autosave file, once every file of the folder loaded whole.
int LoadedAutosaveGeneration(QString& why);

} // namespace lumotest
