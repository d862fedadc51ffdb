#pragma once

#include <QString>
#include <QStringList>

namespace vask {

// The text with path separators, control characters and the characters Windows forbids in file
// names turned into "_", so that it can be one part of a file name and never leave its folder.
QString SafeFileNamePart(QString text);

// folder + "/" + prefix + "_" + local time as "yyyyMMddhhmmsszzz" + "." + extension; without a
// prefix, prefix and "_" are left out. Path separators and the characters Windows forbids in
// file names are replaced by "_" in the prefix, so a scene or cut text cannot leave the folder.
QString TimestampedFilePath(const QString& folder, const QString& prefix, const QString& extension);

// The files of the folder whose names end in "." + one of the extensions (given without dot), as
// folder + "/" + name, in the order the file system gives them. Symbolic links are skipped, and
// when recursive, the subfolders follow, each listed the same way. An empty folder path names no
// folder and lists nothing.
QStringList ListFilesWithExtensions(const QString& folder, const QStringList& extensions, bool recursive);

// Deletes the oldest time-stamped files of that extension in the folder (not its subfolders) so
// that keepCount remain. The age is read from the stamp between the last "_" and the first "."
// of the name, as TimestampedFilePath writes it. Failed deletions are ignored. Safe on a worker
// thread.
void DeleteOldTimestampedFiles(const QString& folder, const QString& extension, int keepCount);

} // namespace vask
