/*
 * Joins scene and cut texts into names; padding counts characters, so scene 5A stays 5A while cut
 * 5A becomes 05A.
 */
#include "sheet_names.h"

namespace vask {

QString SceneCutName(const QString& scene, const QString& cut) {
    return QLatin1Char('s') + scene + QLatin1Char('c') + cut;
}

QString PaddedSceneCutName(const QString& scene, const QString& cut) {
    return SceneCutName(scene.rightJustified(2, QLatin1Char('0')), cut.rightJustified(3, QLatin1Char('0')));
}

} // namespace vask
