// The pictures of a storyboard movie: each frame's drawings, speakers and counters.
#include "core/base/ptext_utils.h"
#include "core/files/pfolders.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "output/conte_maker.h"
#include "output/conte_setting_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace application {

namespace {

constexpr int SpeakerMargin = 5;
constexpr int CounterMargin = 3;
constexpr int OperatorMargin = 5;
// All three points are pixels of the 1280 x 720 frame. The two counters are right-aligned and end
// at x 1096, while the operator name is left-aligned from x 1140, so a longer text on one side
// does not run into the other.
const cv::Point FrameNumberPoint(1096, 640);
const cv::Point TimecodePoint(1096, 670);
const cv::Point OperatorPoint(1140, 655);
// The storyboard's own motion, independent of the movie's rate.
constexpr int FramesPerSecond = 24;
// Vertical distance in pixels between the names of successive speakers placed in the same corner.
constexpr int SpeakerStep = 70;

// The file itself, or a copy in the temporary folder when its path is beyond ISO 8859-1 (which
// some systems' OpenCV cannot open). copied tells the caller to remove the copy.
QString ReadablePath(const QString& path, bool& copied) {
    copied = false;
    if (!vask::ContainsNonLatin1(path))
        return path;
    const QString tempFolder = vask::TempDirForApp();
    vask::EnsureDirExists(tempFolder);
    const QString copy = tempFolder + QLatin1Char('/') + QFileInfo(path).fileName();
    // QFile::copy does not overwrite, so a copy left from an earlier run has to go first.
    QFile::remove(copy);
    // On failure copied is still false, which keeps the caller from deleting the original input
    // file.
    if (!QFile::copy(path, copy))
        return path;
    copied = true;
    return copy;
}

std::string OpenCvPath(const QString& path) {
    return path.toUtf8().toStdString();
}

// The picture at frame size in three channels; empty stays empty.
cv::Mat FittedToFrame(const cv::Mat& picture) {
    if (picture.empty())
        return cv::Mat();
    cv::Mat colour;
    if (picture.channels() == 1)
        cv::cvtColor(picture, colour, cv::COLOR_GRAY2BGR);
    else if (picture.channels() == 4)
        cv::cvtColor(picture, colour, cv::COLOR_BGRA2BGR);
    else
        colour = picture;
    cv::Mat fitted;
    // Every picture leaves here with the same size and channel count, which addWeighted in
    // BlendOnto demands. The aspect ratio is not kept: a 1000 x 1000 drawing is stretched to 1280
    // x 720.
    cv::resize(colour, fitted, cv::Size(ConteMaker::FrameWidth, ConteMaker::FrameHeight), 0, 0, cv::INTER_LINEAR);
    return fitted;
}

// Reads from disk on each call. ComposeImageFrame calls it only where a cell names a drawing and
// keeps the result for the frames that hold it.
cv::Mat ReadStill(const QString& path) {
    bool copied = false;
    const QString readable = ReadablePath(path, copied);
    // An unreadable file counts as a missing one.
    MovieCodecs* const codecs = MovieCodecs::Get();
    const cv::Mat picture = codecs != nullptr ? FittedToFrame(codecs->ReadImage(OpenCvPath(readable))) : cv::Mat();
    if (copied)
        QFile::remove(readable);
    return picture;
}

const QString& MainValue(const vask::LumoDocument& document, int track, int frame) {
    return document.CellValue(vask::ActionFieldId, track, 0, frame, 0, 0);
}

} // namespace

void ConteMaker::ComposeImageFrame(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                                   const QString& inputFolder, std::vector<cv::Mat>& pictures,
                                   const cv::Mat& background) {
    // The caller sizes pictures by the track count; the smaller of the two keeps the index below
    // within both.
    const int trackCount = std::min(document.TrackCount(vask::ActionFieldId), static_cast<int>(pictures.size()));
    for (int track = 0; track < trackCount; ++track) {
        if (IsSkippedTrack(document.TrackName(vask::ActionFieldId, track)))
            continue;
        // Movie frames start after the head dummies: with 8 of them, movie frame 0 reads sheet
        // frame 8.
        const QString& value = MainValue(document, track, headDummyKomas + i);
        // A reference, so that what is loaded or released here carries over to the next movie
        // frame.
        cv::Mat& picture = pictures[static_cast<size_t>(track)];
        if (vask::IsPlainCellValue(value)) {
            const QString path = InputFilePath(inputFolder, document.TrackName(vask::ActionFieldId, track), value,
                                               QStringLiteral("jpg"));
            // A missing or unreadable file also replaces the held picture, by an empty one. The
            // track then adds nothing, rather than showing the previous drawing under the new
            // number.
            picture = path.isEmpty() ? cv::Mat() : ReadStill(path);
            if (!picture.empty())
                BlendOnto(frame, picture);
        } else if (value == vask::NullCellToken) {
            // Ends the hold: the cells that follow find an empty picture and draw nothing until a
            // drawing is named again.
            picture.release();
        } else if (!picture.empty()) {
            // The drawing is held.
            BlendOnto(frame, picture);
        }
    }
    // Still empty means that no track contributed. The copy is deep, so the texts drawn on the
    // frame later do not mark the shared background.
    if (frame.empty())
        background.copyTo(frame);
}

// Works like ComposeImageFrame, but a held cell moves its clip on by one frame instead of
// repeating a picture. The calls must therefore come once per movie frame and in ascending order.
void ConteMaker::ComposeMovieFrame(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                                   const QString& inputFolder, std::vector<std::unique_ptr<MovieReader>>& clips,
                                   const cv::Mat& background) {
    const int trackCount = std::min(document.TrackCount(vask::ActionFieldId), static_cast<int>(clips.size()));
    for (int track = 0; track < trackCount; ++track) {
        if (IsSkippedTrack(document.TrackName(vask::ActionFieldId, track)))
            continue;
        const QString& value = MainValue(document, track, headDummyKomas + i);
        std::unique_ptr<MovieReader>& clip = clips[static_cast<size_t>(track)];
        if (vask::IsPlainCellValue(value)) {
            // The old clip is closed before the new file is looked up, so a missing file leaves
            // the track without a clip and its held cells add nothing.
            clip.reset();
            const QString path = InputFilePath(inputFolder, document.TrackName(vask::ActionFieldId, track), value,
                                               QStringLiteral("avi"));
            if (path.isEmpty())
                continue;
            bool copied = false;
            const QString readable = ReadablePath(path, copied);
            // Without codecs the clip stays null, which BlendNextClipFrame accepts.
            if (MovieCodecs* const codecs = MovieCodecs::Get())
                clip = codecs->OpenReader(OpenCvPath(readable));
            BlendNextClipFrame(frame, clip);
            if (copied)
                QFile::remove(readable);
        } else if (value == vask::NullCellToken) {
            clip.reset();
        } else {
            BlendNextClipFrame(frame, clip);
        }
    }
    if (frame.empty())
        background.copyTo(frame);
}

// The order of the calls sets the weights: with three pictures the first two end at a quarter each
// and the last at a half. The first is copied deeply, so later blends and texts leave the picture
// held by the track unchanged.
void ConteMaker::BlendOnto(cv::Mat& frame, const cv::Mat& picture) {
    if (frame.empty())
        picture.copyTo(frame);
    else
        cv::addWeighted(frame, 0.5, picture, 0.5, 0.0, frame);
}

void ConteMaker::BlendNextClipFrame(cv::Mat& frame, std::unique_ptr<MovieReader>& clip) {
    if (clip == nullptr || !clip->IsOpened())
        return;
    cv::Mat clipFrame;
    if (!clip->Read(clipFrame) || clipFrame.empty()) {
        // Closing the clip keeps later held cells from reading it again. Its last frame is not
        // held, so the track adds nothing until a cell names a drawing.
        clip.reset();
        return;
    }
    BlendOnto(frame, FittedToFrame(clipFrame));
}

// The upper corners stack downwards and the lower ones upwards: n = 2 gives y 210 at UpperRight
// and y 452 at BottomLeft. BottomRight starts one step higher than BottomLeft, further above the
// counters. An unknown position index counts as UpperLeft.
cv::Point ConteMaker::SpeakerAnchor(int position, int n) {
    switch (position) {
    case BottomLeft:
        return cv::Point(200, 592 - SpeakerStep * n);
    case UpperRight:
        return cv::Point(1080, 70 + SpeakerStep * n);
    case BottomRight:
        return cv::Point(1080, 522 - SpeakerStep * n);
    default:
        return cv::Point(200, 70 + SpeakerStep * n);
    }
}

ConteSpeakers ConteMaker::PlaceSpeakers(const QMap<QString, int>& positions, const QMap<QString, QColor>& colors) {
    ConteSpeakers speakers;
    speakers.colors = colors;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        // A position met for the first time starts at 0. Two names at UpperLeft thus get y 70 and
        // y 140, and the counts stay in speakers so that DrawDialogue can go on from them.
        int& placed = speakers.placedCounts[it.value()];
        speakers.anchors.insert(it.key(), SpeakerAnchor(it.value(), placed));
        ++placed;
    }
    return speakers;
}

void ConteMaker::DrawDialogue(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                              ConteSpeakers& speakers, const ConteOverlayFonts& fonts) {
    for (int track = 0; track < document.TrackCount(vask::SoundFieldId); ++track) {
        const int column = document.ColumnOf(vask::SoundFieldId, track, 0);
        // The name and the line are stored where the run starts, so both are read at start and not
        // at the current frame.
        const int start = vask::FindRunStart(document, column, headDummyKomas + i, 0, vask::HyphenToken);
        if (start < 0)
            continue;
        if (document.CellValue(vask::SoundFieldId, track, 0, start, 0, 1).isEmpty())
            continue;
        QString name = document.CellValue(vask::SoundFieldId, track, 0, start, 0, 0);
        // Replaced before the lookups, so that the anchor and the colour are both found under
        // NoSpeakerName.
        if (name == QStringLiteral(" "))
            name = NoSpeakerName;
        // The new anchor is stored, so the speaker keeps this place for the rest of the movie.
        // With two names already at the upper left, it lands at y 210.
        if (!speakers.anchors.contains(name)) {
            int& placed = speakers.placedCounts[UpperLeft];
            speakers.anchors.insert(name, SpeakerAnchor(UpperLeft, placed));
            ++placed;
        }
        fonts.speaker.PutText(frame, name, speakers.anchors.value(name), speakers.colors.value(name, Qt::white),
                              vask::PCvPutTextJp::AlignCenter, true, SpeakerMargin, Qt::black);
    }
}

// For i = 41 the text "00000042" is cut to its last six digits, "000042". From 1000000 on the
// leading digits are lost.
QString ConteMaker::FrameNumberText(int i) {
    return (QStringLiteral("000000") + QString::number(i + 1)).right(6);
}

// Hours, minutes, seconds and frames of the count from 1: i = 23 gives "00:00:01:00", and i = 1499
// gives n = 1500 and "00:01:02:12". The hours also wrap at 60.
QString ConteMaker::TimecodeText(int i) {
    const int n = i + 1;
    const auto part = [](int value) { return vask::ZeroPaddedNumber(value, 2); };
    return part(n / (FramesPerSecond * 3600) % 60) + QLatin1Char(':') + part(n / (FramesPerSecond * 60) % 60) +
           QLatin1Char(':') + part(n / FramesPerSecond % 60) + QLatin1Char(':') + part(n % FramesPerSecond);
}

void ConteMaker::DrawFrameCounter(cv::Mat& frame, int i, const ConteOverlayFonts& fonts) {
    fonts.counter.PutText(frame, FrameNumberText(i), FrameNumberPoint, Qt::white, vask::PCvPutTextJp::AlignRight, true,
                          CounterMargin, Qt::black);
    fonts.counter.PutText(frame, TimecodeText(i), TimecodePoint, Qt::white, vask::PCvPutTextJp::AlignRight, true,
                          CounterMargin, Qt::black);
}

void ConteMaker::DrawOperatorName(cv::Mat& frame, const QString& operatorName, const ConteOverlayFonts& fonts) {
    if (operatorName.isEmpty())
        return;
    fonts.operatorName.PutText(frame, operatorName, OperatorPoint, Qt::white, vask::PCvPutTextJp::AlignLeft, true,
                               OperatorMargin, Qt::black);
}

} // namespace application
