#pragma once

#include <QString>

class QTemporaryFile;

namespace vask {

// app.ini and shortcut_key.ini may be damaged or edited by hand. QSettings hands every
// "@Variant(...)" value of a section to Qt's stream readers as soon as the section is read, and
// some of those trust a count in the bytes and crash on a large one. Returns the path QSettings
// may read instead of path: path itself, or a copy (kept alive by holder) without the lines whose
// variants are not, whole and in bounds, of the kinds the store writes.
QString GuardedIniPath(const QString& path, QTemporaryFile& holder);

} // namespace vask
