#pragma once

#include "core/opencv/popencv_put_text_jp.h"
#include "movie_codecs.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <opencv2/core.hpp>

#include <memory>
#include <vector>

class QWidget;

namespace vask {
class LumoDocument;
}

namespace application {

// Where and in which colour each speaker's name is shown. A speaker missing from the maps (a line
// that starts on a head dummy frame) gets white and the next free upper-left place when first met.
struct ConteSpeakers {
    QMap<QString, QColor> colors;
    QMap<QString, cv::Point> anchors;
    // Speakers placed so far at each position index.
    QMap<int, int> placedCounts;
};

// The fonts of the overlays, made once per movie.
struct ConteOverlayFonts {
    ConteOverlayFonts();
    vask::PCvPutTextJp speaker;
    vask::PCvPutTextJp counter;
    vask::PCvPutTextJp operatorName;
};

// Makes a storyboard movie of the current time table: for every body frame the drawings the
// ACTION tracks expose (from still images or from movie clips in one folder), the speaker of the
// running line, the frame number, the timecode and the operator, written as 1280 x 720 mp4v at 24
// frames per second. Runs on the GUI thread under a progress dialog.
//
// The menu makes one on the heap with the main window as parent and calls StartFromImages
// (ShortcutMenuTakeConte) or StartFromMovies (ShortcutMenuTakeConteByMovie); the object emits
// Finished and deletes itself when the job ends, however it ends.
class ConteMaker : public QObject {
    Q_OBJECT

public:
    static constexpr int FrameWidth = 1280;
    static constexpr int FrameHeight = 720;
    static constexpr double MovieFps = 24.0;
    enum Position { UpperLeft = 0, BottomLeft = 1, UpperRight = 2, BottomRight = 3 };

    explicit ConteMaker(QWidget* parent);
    ~ConteMaker() override;

    void StartFromImages();
    void StartFromMovies();

    // --- The steps of a build; they take the document and the head dummy count so a test drives
    // them without the dialogs. ------------------------------------------------------------------
    // The white frame shown where no track contributes, passed once through JPEG (quality 95).
    static cv::Mat MakeBackground();
    // The whole movie into outputFile. A path ISO 8859-1 cannot hold is written to a work file in
    // the temporary folder first and copied over the old output only when the copy is complete.
    // False (after a box) when the writer cannot be opened or the copy fails; the work file then
    // stays.
    static bool BuildMovie(const vask::LumoDocument& document, int headDummyKomas, const QString& outputFile,
                           const QString& inputFolder, const QMap<QString, QColor>& colors,
                           const QMap<QString, int>& positions, bool imageMode, const cv::Mat& background,
                           QWidget* parent);
    static bool OpenWriter(const QString& path, std::unique_ptr<MovieWriter>& writer, QWidget* parent);
    // Movie frame i: the ACTION tracks' stills, each track's last picture kept in pictures.
    static void ComposeImageFrame(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                                  const QString& inputFolder, std::vector<cv::Mat>& pictures,
                                  const cv::Mat& background);
    // The same from clips, each track's running clip kept in clips.
    static void ComposeMovieFrame(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                                  const QString& inputFolder, std::vector<std::unique_ptr<MovieReader>>& clips,
                                  const cv::Mat& background);
    // An empty frame becomes the picture; otherwise both weigh half.
    static void BlendOnto(cv::Mat& frame, const cv::Mat& picture);
    // Blends the clip's next frame; a clip that has ended is closed and adds nothing.
    static void BlendNextClipFrame(cv::Mat& frame, std::unique_ptr<MovieReader>& clip);
    // The anchor of every speaker, placed in ascending order of the names.
    static ConteSpeakers PlaceSpeakers(const QMap<QString, int>& positions, const QMap<QString, QColor>& colors);
    static void DrawDialogue(cv::Mat& frame, int i, const vask::LumoDocument& document, int headDummyKomas,
                             ConteSpeakers& speakers, const ConteOverlayFonts& fonts);
    static void DrawFrameCounter(cv::Mat& frame, int i, const ConteOverlayFonts& fonts);
    static void DrawOperatorName(cv::Mat& frame, const QString& operatorName, const ConteOverlayFonts& fonts);

    // The anchor of the n-th speaker (from 0) at a position index: the centre of the name box's top.
    static cv::Point SpeakerAnchor(int position, int n);
    // The file name of a track's drawing: "A.0012.jpg" for drawing 12 of track A. The value is padded
    // to 4 digits, never cut.
    static QString InputFileName(const QString& trackName, const QString& value, const QString& suffix);
    // The file of a track's drawing in the folder; "" when there is none. Only the exact file name
    // of InputFileName is taken.
    static QString InputFilePath(const QString& folder, const QString& trackName, const QString& value,
                                 const QString& suffix);
    // ACTION tracks that only carry the key animation's timing ("ACT", "..._ACT") are not drawn.
    static bool IsSkippedTrack(const QString& name);

    // A drawn ACTION track whose cells name pictures of which the input folder holds none, with the
    // file names looked for, in the order the body frames first name them.
    struct LayerWithoutPictures {
        QString track;
        QStringList lookedFor;
    };
    // What the input folder holds of the pictures the drawn ACTION tracks name on the body frames.
    struct InputSurvey {
        QList<LayerWithoutPictures> layersWithoutPictures;
        bool anyPictureFound = false;
    };
    static InputSurvey SurveyInput(const vask::LumoDocument& document, int headDummyKomas, const QString& inputFolder,
                                   const QString& suffix);
    // The question put before a build whose movie would miss whole layers or show white frames
    // only: which layers, the names looked for and the naming rule. "" when there is nothing to say.
    static QString MissingPicturesQuestion(const InputSurvey& survey, const QString& inputFolder,
                                           const QString& suffix);
    // The counter texts of movie frame i (from 0): "000001" and "00:00:00:01" for i = 0.
    static QString FrameNumberText(int i);
    static QString TimecodeText(int i);

signals:
    void Finished();

private:
    void ChooseInput(const QString& caption, const QString& folder, const QString& filterTitle, const QString& suffix);
    void ChooseOutput();
    void RunSettingsAndBuild();
    // Asks whether to go on when the input folder lacks the pictures of whole layers; true to build.
    bool ConfirmInputPictures() const;
    // Emits Finished and deletes the object once control is back in the event loop.
    void End();

    QWidget* parentWidget;
    QString inputFolder;
    QString outputFile;
    bool imageMode = true;
    QString movieSuffix = QStringLiteral("mov");
};

} // namespace application
