#pragma once

#include <QString>

namespace vask {

// Creates the folder with all missing parents when nothing exists at the path. Failures are not
// reported: the write that follows reports them.
void EnsureDirExists(const QString& folder);

// Creates the folder of the file (with all missing parents) when neither the file nor that folder
// exists. Failures are not reported.
void EnsureParentDirExists(const QString& filePath);

// The folder of the running executable.
QString ApplicationDir();

// ApplicationDir() + "/resources".
QString ResourcesDir();

// The user's documents folder as the desktop names it (~/Documents unless user-dirs.dirs says
// otherwise), or the home folder when that folder does not exist. Without a trailing slash.
QString UserDocumentsDir();

// The system's temporary folder, with a trailing "/", followed directly by the application name.
// The folder is not created.
QString TempDirForApp();

} // namespace vask
