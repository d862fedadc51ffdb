#pragma once

#include <QString>
#include <QStringList>

namespace application {

// "s" + scene + "c" + cut + "_" + time-table name, with path separators and the characters
// Windows forbids in file names turned into "_", so a sheet name can never leave the folder.
QString LumpExportBaseName(const QString& scene, const QString& cut, const QString& timeTableName);

// base + ".xdts", or base + "(n).xdts" with the smallest n from 1 whose name is not in `taken`.
QString UniqueXdtsFileName(const QString& base, const QStringList& taken);

} // namespace application
