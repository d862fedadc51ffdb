#include "movie_codecs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QtDebug>

namespace application {

namespace {

const QString ModuleName = QStringLiteral("lumo_movie_codecs");

MovieCodecs* Load() {
    // Beside the program first; then where the build put it, for the tests and benchmarks.
    QLibrary beside(QDir(QCoreApplication::applicationDirPath()).filePath(ModuleName));
    QLibrary built(QDir(QStringLiteral(LUMO_MOVIE_CODECS_DIR)).filePath(ModuleName));
    QStringList errors;
    for (QLibrary* library : {&beside, &built}) {
        const auto entry = reinterpret_cast<LumoMovieCodecsEntry>(library->resolve(LUMO_MOVIE_CODECS_ENTRY));
        if (entry != nullptr)
            return entry();
        errors << library->errorString();
    }
    qWarning() << "movie codecs:" << errors;
    return nullptr;
}

} // namespace

MovieCodecs* MovieCodecs::Get() {
    // The module stays loaded to the end: its objects may outlive any one movie.
    static MovieCodecs* const codecs = Load();
    return codecs;
}

} // namespace application
