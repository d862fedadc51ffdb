/*
 * Exposes the storyboard build as one plain function of a library loaded at run time, supplying
 * the background itself.
 */
#include "output/conte_maker.h"
#include "output/conte_movie.h"

// The name is unmangled so that it can be resolved as text. The caller casts the symbol, so the
// compiler cannot check this signature against LumoConteBuildMovieEntry.
extern "C" Q_DECL_EXPORT bool LumoConteBuildMovie(const vask::LumoDocument& document, int headDummyKomas,
                                                  const QString& outputFile, const QString& inputFolder,
                                                  const QMap<QString, QColor>& colors,
                                                  const QMap<QString, int>& positions, bool imageMode,
                                                  QWidget* parent) {
    return application::ConteMaker::BuildMovie(document, headDummyKomas, outputFile, inputFolder, colors, positions,
                                               imageMode, application::ConteMaker::MakeBackground(), parent);
}
