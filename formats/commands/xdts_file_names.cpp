/*
 * Builds export file names: one function joins scene, cut and table name into a base, the other
 * appends the suffix and numbers it while the name is taken.
 */
#include "xdts_file_names.h"

#include "core/files/ptimestamped_files.h"
#include "model/lumo_constants.h"
#include "model/sheet_names.h"

namespace application {

QString LumpExportBaseName(const QString& scene, const QString& cut, const QString& timeTableName) {
    return vask::SafeFileNamePart(vask::SceneCutName(scene, cut) + QLatin1Char('_') + timeTableName);
}

QString UniqueXdtsFileName(const QString& base, const QStringList& taken) {
    const QString suffix = QLatin1Char('.') + vask::XdtsSuffix;
    QString name = base + suffix;
    // With the plain name and (1) taken, this stops at (2). The comparison is case-sensitive.
    for (int n = 1; taken.contains(name); ++n)
        name = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + suffix;
    return name;
}

} // namespace application
