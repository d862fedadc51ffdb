#pragma once

#include <QColor>
#include <QMap>
#include <QString>

class QWidget;

namespace vask {
class LumoDocument;
}

// The storyboard movie's build lives in a module of its own (conte/), the program's only code that
// links OpenCV: OpenCV's libraries and theirs took milliseconds of every start, and most starts
// make no movie. ConteMaker loads the module for its first movie; the module takes everything else
// it uses from the program, which exports its symbols for it.
#define LUMO_CONTE_MOVIE_ENTRY "LumoConteBuildMovie"
extern "C" {
// ConteMaker::BuildMovie on the white background of ConteMaker::MakeBackground.
using LumoConteBuildMovieEntry = bool (*)(const vask::LumoDocument& document, int headDummyKomas,
                                          const QString& outputFile, const QString& inputFolder,
                                          const QMap<QString, QColor>& colors, const QMap<QString, int>& positions,
                                          bool imageMode, QWidget* parent);
}
