// The storyboard movie itself: its frames written through the codecs, in the program's only module
// that links OpenCV (the menu's maker loads it for its first movie, see conte_movie.h).
#include "core/base/pmessage_box.h"
#include "core/base/ptext_utils.h"
#include "core/files/pfolders.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "output/conte_maker.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace application {

using vask::Tr;

namespace {

constexpr int BackgroundJpegQuality = 95;
constexpr qint64 CopyChunkBytes = 1 << 20;
// 'm', 'p', '4', 'v' as the writer takes a codec's four characters.
constexpr int Mp4vFourcc = 'm' | 'p' << 8 | '4' << 16 | 'v' << 24;

void ShowConteError(const QString& text, QWidget* parent) {
    // The writer's box has always been titled so.
    vask::ShowMessage(vask::MessageIcon::Warning, Tr(QStringLiteral("MenuOutputJpeg")), text, parent);
}

// Replaces target by a copy of source only once the whole copy is on disk.
bool CopyOver(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CopyChunkBytes);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    return in.error() == QFileDevice::NoError && out.commit();
}

} // namespace

ConteOverlayFonts::ConteOverlayFonts()
    : speaker(QStringLiteral("MS UI Gothic"), 48, 63)
    , counter(QStringLiteral("MS UI Gothic"), 16, 63)
    , operatorName(QStringLiteral("MS UI Gothic"), 24, 63) {}

cv::Mat ConteMaker::MakeBackground() {
    const cv::Mat white(FrameHeight, FrameWidth, CV_8UC3, cv::Scalar(255, 255, 255));
    MovieCodecs* const codecs = MovieCodecs::Get();
    const cv::Mat background = codecs != nullptr ? codecs->ThroughJpeg(white, BackgroundJpegQuality) : cv::Mat();
    // Without the codecs no movie is written; the frame is still a sound one.
    return background.empty() ? white : background;
}

bool ConteMaker::BuildMovie(const vask::LumoDocument& document, int headDummyKomas, const QString& outputFile,
                            const QString& inputFolder, const QMap<QString, QColor>& colors,
                            const QMap<QString, int>& positions, bool imageMode, const cv::Mat& background,
                            QWidget* parent) {
    QString workFile = outputFile;
    // The video writer takes only paths that ISO 8859-1 can hold on some systems.
    if (vask::ContainsNonLatin1(outputFile)) {
        const QString tempFolder = vask::TempDirForApp();
        vask::EnsureDirExists(tempFolder);
        workFile = tempFolder + QStringLiteral("/tmp_conte_movie.") + QFileInfo(outputFile).suffix();
        QFile::remove(workFile);
    }
    // An old output written to directly is left to the writer, so a writer that cannot open keeps it.

    std::unique_ptr<MovieWriter> writer;
    if (!OpenWriter(workFile, writer, parent))
        return false;

    const int frameCount = document.DurationFrames();
    auto* progress = new vask::PProgressDialog(true, parent);
    progress->setWindowTitle(Tr(QStringLiteral("CreatingConteMovie")));
    progress->SetRangeAndProcess(0, frameCount);
    progress->show();

    ConteSpeakers speakers = PlaceSpeakers(positions, colors);
    const ConteOverlayFonts fonts;
    const int actionTracks = document.TrackCount(vask::ActionFieldId);
    std::vector<cv::Mat> pictures(static_cast<size_t>(actionTracks));
    std::vector<std::unique_ptr<MovieReader>> clips(static_cast<size_t>(actionTracks));
    const QString operatorName = document.OperatorName();
    for (int i = 0; i < frameCount; ++i) {
        cv::Mat frame;
        if (imageMode)
            ComposeImageFrame(frame, i, document, headDummyKomas, inputFolder, pictures, background);
        else
            ComposeMovieFrame(frame, i, document, headDummyKomas, inputFolder, clips, background);
        DrawDialogue(frame, i, document, headDummyKomas, speakers, fonts);
        DrawFrameCounter(frame, i, fonts);
        DrawOperatorName(frame, operatorName, fonts);
        writer->Write(frame);
        progress->OnProgress();
    }
    progress->close();
    delete progress;
    writer->Release();

    if (workFile == outputFile)
        return true;
    if (!CopyOver(workFile, outputFile)) {
        // The finished movie stays in the work file, and the user is told where.
        ShowConteError(Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') +
                           Tr(QStringLiteral("MsgCreateConteErr")) + QStringLiteral("\n\n") + outputFile +
                           QLatin1Char('\n') + workFile,
                       parent);
        return false;
    }
    QFile::remove(workFile);
    return true;
}

bool ConteMaker::OpenWriter(const QString& path, std::unique_ptr<MovieWriter>& writer, QWidget* parent) {
    if (MovieCodecs* const codecs = MovieCodecs::Get())
        writer =
            codecs->OpenWriter(path.toUtf8().toStdString(), Mp4vFourcc, MovieFps, cv::Size(FrameWidth, FrameHeight));
    if (writer != nullptr && writer->IsOpened())
        return true;
    ShowConteError(Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgCreateConteErr")),
                   parent);
    return false;
}

} // namespace application
