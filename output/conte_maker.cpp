#include "conte_maker.h"

#include "conte_movie.h"
#include "conte_setting_dialog.h"
#include "core/base/pmessage_box.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "model/sheet_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

const QString ImageFolderKey = QStringLiteral("LatestPathConte");
const QString MovieFolderKey = QStringLiteral("LatestPathConteByMovie");
const QString OutputKey = QStringLiteral("LatestPathConteOutput");
const QString MovieModuleName = QStringLiteral("lumo_conte_movie");

LumoConteBuildMovieEntry LoadMovieBuild() {
    // Beside the program first; then where the build put it, for the tests.
    QLibrary beside(QDir(QCoreApplication::applicationDirPath()).filePath(MovieModuleName));
    QLibrary built(QDir(QStringLiteral(LUMO_CONTE_MOVIE_DIR)).filePath(MovieModuleName));
    QStringList errors;
    for (QLibrary* library : {&beside, &built}) {
        const auto entry = reinterpret_cast<LumoConteBuildMovieEntry>(library->resolve(LUMO_CONTE_MOVIE_ENTRY));
        if (entry != nullptr)
            return entry;
        errors << library->errorString();
    }
    qWarning() << "storyboard movie:" << errors;
    return nullptr;
}

// The module stays loaded to the end, like the codecs it loads in turn.
LumoConteBuildMovieEntry MovieBuild() {
    static const LumoConteBuildMovieEntry build = LoadMovieBuild();
    return build;
}

} // namespace

ConteMaker::ConteMaker(QWidget* parent)
    : parentWidget(parent) {}

ConteMaker::~ConteMaker() = default;

void ConteMaker::StartFromImages() {
    imageMode = true;
    ChooseInput(Tr(QStringLiteral("SelectConteImage")), PPrefInfo::Instance().LatestDir(ImageFolderKey),
                QStringLiteral("IMAGE"), QStringLiteral("jpg"));
}

void ConteMaker::StartFromMovies() {
    imageMode = false;
    ChooseInput(Tr(QStringLiteral("SelectConteMovie")), PPrefInfo::Instance().LatestDir(MovieFolderKey),
                QStringLiteral("MOVIE"), QStringLiteral("avi"));
}

void ConteMaker::ChooseInput(const QString& caption, const QString& folder, const QString& filterTitle,
                             const QString& suffix) {
    // Any file of the folder picks the folder.
    const QString path =
        vask::GetOpenFileNameInLatestDir(caption, folder, QString(), filterTitle, {suffix}, -1, parentWidget);
    if (path.isEmpty()) {
        End();
        return;
    }
    inputFolder = QFileInfo(path).absolutePath();
    ChooseOutput();
}

void ConteMaker::ChooseOutput() {
    const vask::LumoDocument& document = *CurrentDocument();
    const QString name = vask::SceneCutName(document.Scene(), document.Cut()) + QLatin1Char('.') + movieSuffix;
    QString path = vask::GetSaveFileNameInLatestDir(Tr(QStringLiteral("SelectConteMovieOutputDir")),
                                                    PPrefInfo::Instance().LatestDir(OutputKey), name, {movieSuffix}, 0,
                                                    parentWidget);
    if (path.isEmpty()) {
        End();
        return;
    }
    const QString dotSuffix = QLatin1Char('.') + movieSuffix;
    if (!path.endsWith(dotSuffix, Qt::CaseInsensitive))
        path += dotSuffix;
    outputFile = path;
    RunSettingsAndBuild();
}

void ConteMaker::RunSettingsAndBuild() {
    {
        ConteSettingDialog dialog(parentWidget);
        if (dialog.exec() == QDialog::Accepted) {
            if (const LumoConteBuildMovieEntry build = MovieBuild()) {
                build(*CurrentDocument(), DocumentHolder::HeadDummyKomas(), outputFile, inputFolder,
                      dialog.SpeakerColors(), dialog.SpeakerPositions(), imageMode, parentWidget);
            } else {
                // The writer's box has always been titled so.
                vask::ShowMessage(vask::MessageIcon::Warning, Tr(QStringLiteral("MenuOutputJpeg")),
                                  Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') +
                                      Tr(QStringLiteral("MsgCreateConteErr")),
                                  parentWidget);
            }
        }
    }
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetLatestPath(imageMode ? ImageFolderKey : MovieFolderKey, inputFolder + QLatin1Char('/'));
    prefs.SetLatestPath(OutputKey, outputFile);
    End();
}

void ConteMaker::End() {
    emit Finished();
    deleteLater();
}

} // namespace application
