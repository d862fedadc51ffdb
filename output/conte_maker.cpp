/*
 * Leads the user from the menu command to a storyboard movie: input folder, output file, speaker
 * settings and, if pictures are lacking, a question whether to go on. Each step stores its answer
 * in the object and calls the next, while imageMode, set at the start, decides the suffix, the
 * remembered folder and the way frames are composed. The build itself is resolved from a library
 * on first use. Cancelled or not, the job finishes in End, after which the object must not be
 * used. The file name helpers also serve the frame composition, so the survey and the movie look
 * for the same files.
 */
#include "conte_maker.h"

#include "conte_movie.h"
#include "conte_setting_dialog.h"
#include "core/base/pmessage_box.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/sheet_names.h"
#include "model/symbol_tokens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Stills and clips remember their folders under separate keys, so each command opens where it was
// last used.
const QString ImageFolderKey = QStringLiteral("LatestPathConte");
const QString MovieFolderKey = QStringLiteral("LatestPathConteByMovie");
const QString OutputKey = QStringLiteral("LatestPathConteOutput");
// The bare name: QLibrary adds the prefix and suffix of the platform.
const QString MovieModuleName = QStringLiteral("lumo_conte_movie");
const QString StillSuffix = QStringLiteral("jpg");
const QString ClipSuffix = QStringLiteral("avi");
constexpr int NumberDigits = 4;
// How much of what is missing the question lists: a box that stays on the screen.
constexpr int ListedLayers = 10;
constexpr int ListedNamesPerLayer = 3;

LumoConteBuildMovieEntry LoadMovieBuild() {
    // Beside the program first; then where the build put it, for the tests.
    QLibrary beside(QDir(QCoreApplication::applicationDirPath()).filePath(MovieModuleName));
    // Destroying a QLibrary does not unload its library, so the entry returned below stays valid
    // after these locals are gone.
    QLibrary built(QDir(QStringLiteral(LUMO_CONTE_MOVIE_DIR)).filePath(MovieModuleName));
    QStringList errors;
    for (QLibrary* library : {&beside, &built}) {
        // resolve loads the library if needed and returns null when either the library or the
        // symbol is not found.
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
    // The result is kept even when it is null, so a failed load is not tried again until the
    // program restarts.
    static const LumoConteBuildMovieEntry build = LoadMovieBuild();
    return build;
}

} // namespace

// The widget is kept for the dialogs only and is not made the QObject parent. End deletes the
// object, which must therefore be on the heap.
ConteMaker::ConteMaker(QWidget* parent)
    : parentWidget(parent) {}

ConteMaker::~ConteMaker() = default;

void ConteMaker::StartFromImages() {
    // Must be set before ChooseInput, because the whole job, build included, runs inside that
    // call.
    imageMode = true;
    ChooseInput(Tr(QStringLiteral("SelectConteImage")), PPrefInfo::Instance().LatestDir(ImageFolderKey),
                QStringLiteral("IMAGE"), StillSuffix);
}

void ConteMaker::StartFromMovies() {
    imageMode = false;
    ChooseInput(Tr(QStringLiteral("SelectConteMovie")), PPrefInfo::Instance().LatestDir(MovieFolderKey),
                QStringLiteral("MOVIE"), ClipSuffix);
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
    // Only the folder is kept: picking "/cuts/A.0001.jpg" gives "/cuts".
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
    // The suffix is compared without regard to case: "cut.MOV" stays as it is, while "cut.mp4"
    // becomes "cut.mp4.mov".
    if (!path.endsWith(dotSuffix, Qt::CaseInsensitive))
        path += dotSuffix;
    outputFile = path;
    RunSettingsAndBuild();
}

void ConteMaker::RunSettingsAndBuild() {
    {
        ConteSettingDialog dialog(parentWidget);
        // Stopped at the question, the job ends as a rejected dialog does.
        if (dialog.exec() == QDialog::Accepted && ConfirmInputPictures()) {
            if (const LumoConteBuildMovieEntry build = MovieBuild()) {
                // The result is not used, as BuildMovie shows its own box when it fails.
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
    // Reached after a rejected dialog or a failed build too, so the chosen paths are remembered in
    // any case.
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetLatestPath(imageMode ? ImageFolderKey : MovieFolderKey, inputFolder + QLatin1Char('/'));
    prefs.SetLatestPath(OutputKey, outputFile);
    End();
}

bool ConteMaker::ConfirmInputPictures() const {
    const QString suffix = imageMode ? StillSuffix : ClipSuffix;
    const QString question = MissingPicturesQuestion(
        SurveyInput(*CurrentDocument(), DocumentHolder::HeadDummyKomas(), inputFolder, suffix), inputFolder, suffix);
    if (question.isEmpty())
        return true;
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Question;
    request.title = Tr(imageMode ? QStringLiteral("MenuTakeConte") : QStringLiteral("MenuTakeConteByMovie"));
    request.text = question;
    request.buttons = vask::YesButton | vask::NoButtonAnswer;
    // Pressing Enter declines, so a movie with missing pictures takes a deliberate Yes.
    request.defaultButton = vask::NoButtonAnswer;
    request.parent = parentWidget;
    return vask::ShowMessageBox(request) == vask::YesButton;
}

QString ConteMaker::InputFileName(const QString& trackName, const QString& value, const QString& suffix) {
    return trackName + QLatin1Char('.') + value.rightJustified(NumberDigits, QLatin1Char('0')) + QLatin1Char('.') +
           suffix;
}

QString ConteMaker::InputFilePath(const QString& folder, const QString& trackName, const QString& value,
                                  const QString& suffix) {
    // The separator test has to look at the finished name, since both the track name and the cell
    // value can bring one in.
    const QString name = InputFileName(trackName, value, suffix);
    // A name that holds a separator names no file of this folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    // isFile also turns away a folder that bears the name.
    const QFileInfo info(QDir(folder).filePath(name));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// The comparison is case-sensitive and needs the underscore: "B_ACT" is skipped, while "FACT" and
// "act" are drawn.
bool ConteMaker::IsSkippedTrack(const QString& name) {
    return name == QStringLiteral("ACT") || name.endsWith(QStringLiteral("_ACT"));
}

// One file is enough for a track to count as having pictures. If track A names 1, 2 and 3 and only
// 2 exists, the search stops at 2 and the layer is not reported.
ConteMaker::InputSurvey ConteMaker::SurveyInput(const vask::LumoDocument& document, int headDummyKomas,
                                                const QString& inputFolder, const QString& suffix) {
    InputSurvey survey;
    const int frameCount = document.DurationFrames();
    for (int track = 0; track < document.TrackCount(vask::ActionFieldId); ++track) {
        const QString& name = document.TrackName(vask::ActionFieldId, track);
        if (IsSkippedTrack(name))
            continue;
        // Values already looked up, so that a drawing named on many frames is searched for and
        // listed once.
        QSet<QString> values;
        QStringList lookedFor;
        bool found = false;
        for (int i = 0; i < frameCount && !found; ++i) {
            const QString& value = document.CellValue(vask::ActionFieldId, track, 0, headDummyKomas + i, 0, 0);
            if (!vask::IsPlainCellValue(value) || values.contains(value))
                continue;
            values.insert(value);
            found = !InputFilePath(inputFolder, name, value, suffix).isEmpty();
            lookedFor << InputFileName(name, value, suffix);
        }
        // A track that names no drawing on the body frames goes into neither result. If that holds
        // for all drawn tracks, the survey stays empty with anyPictureFound false.
        if (found)
            survey.anyPictureFound = true;
        else if (!lookedFor.isEmpty())
            survey.layersWithoutPictures.append({name, lookedFor});
    }
    return survey;
}

QString ConteMaker::MissingPicturesQuestion(const InputSurvey& survey, const QString& inputFolder,
                                            const QString& suffix) {
    const QString paragraph = QStringLiteral("\n\n");
    const QList<LayerWithoutPictures>& layers = survey.layersWithoutPictures;
    // No layer to list means either that every track naming drawings has a picture, which needs no
    // question, or that no cell names a drawing at all, which would give a movie of white frames.
    if (layers.isEmpty()) {
        if (survey.anyPictureFound)
            return QString();
        return Tr(QStringLiteral("MsgConteNoDrawingNamed")) + paragraph + Tr(QStringLiteral("MsgConteMakeAnyway"));
    }
    QString text = Tr(survey.anyPictureFound ? QStringLiteral("MsgConteLayersWithoutPictures")
                                             : QStringLiteral("MsgConteNoPictureFound")) +
                   paragraph + Tr(QStringLiteral("MsgConteFolder")).arg(QDir::toNativeSeparators(inputFolder)) +
                   QLatin1Char('\n');
    // The limits cut the list but not the counts: a layer with 5 names shows 3 and reports 2 more,
    // and 12 layers show 10 and report 2 more.
    for (int i = 0; i < std::min(int(layers.size()), ListedLayers); ++i) {
        const QStringList& names = layers.at(i).lookedFor;
        text += QLatin1Char('\n') + layers.at(i).track + QStringLiteral(": ") +
                names.mid(0, ListedNamesPerLayer).join(QStringLiteral(", "));
        if (names.size() > ListedNamesPerLayer)
            text += QLatin1Char(' ') + Tr(QStringLiteral("MsgConteMoreNames")).arg(names.size() - ListedNamesPerLayer);
    }
    if (layers.size() > ListedLayers)
        text += QLatin1Char('\n') + Tr(QStringLiteral("MsgConteMoreLayers")).arg(layers.size() - ListedLayers);
    return text + paragraph + Tr(QStringLiteral("MsgConteNamingRule")).arg(suffix) + paragraph +
           Tr(QStringLiteral("MsgConteMakeAnyway"));
}

void ConteMaker::End() {
    // Slots connected directly run here while the object still exists. Deletion must wait, because
    // the start method and the steps it called are still on the stack.
    emit Finished();
    deleteLater();
}

} // namespace application
