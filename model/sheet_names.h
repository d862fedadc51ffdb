#pragma once

#include <QString>

namespace vask {

// "s" + scene + "c" + cut: names of autosave files, page images and the storyboard movie.
QString SceneCutName(const QString& scene, const QString& cut);

// As SceneCutName with the scene padded to 2 and the cut to 3 characters with "0"; longer texts
// are kept whole (1, 5 -> s01c005; 123, 45 -> s123c0045).
QString PaddedSceneCutName(const QString& scene, const QString& cut);

} // namespace vask
