/*
 * Tests the storyboard movie maker by its results: a test fills a timing sheet, writes stills or
 * clips into a temporary input folder, builds a movie and reads it back through OpenCV to check
 * frame count, colours and overlay pixels. Small helpers make the sheet and the pictures and
 * measure frames with some room for codec loss. Other tests call the text, placement and file
 * lookup functions directly, or run the whole dialog flow on the current document with prepared
 * answers. Preferences, current document and work file outlive a single test, so they are set or
 * cleared before use.
 */
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/files/pfolders.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "output/conte_maker.h"
#include "output/conte_setting_dialog.h"
#include "settings/application_texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <vector>

using namespace application;
using namespace vask;

// QTest carries data columns as metatypes, so addColumn and QFETCH of a cv::Scalar need this
// declaration, at global scope and before their first use.
Q_DECLARE_METATYPE(cv::Scalar)

namespace {

// Dummy frames before the body of a sheet. The sheets, the preferences and BuildMovie must all use
// this same number, or body frame 0 of a test would no longer be movie frame 0.
constexpr int Head = 24;
// How far a solid colour may move through the movie codec.
constexpr double CodecTolerance = 16.0;
// What a frame shows where no drawing covers it. Colours in this file are in OpenCV's
// blue-green-red order.
const cv::Scalar White(255, 255, 255);

// clang-format off
const char* const Texts[][2] = {
    {"SelectConteImage",          "Select a storing storyboard image"},
    {"SelectConteMovie",          "Select a storing storyboard movie"},
    {"SelectConteMovieOutputDir", "Select file container for storyboard video"},
    {"ConteCreatingSetting",      "Storyboard video creation setting"},
    {"CreatingConteMovie",        "Creating storyboard video"},
    {"Color",                     "Color"},
    {"Position",                  "Position"},
    {"UpperLeft",                 "Upper left"},
    {"BottomLeft",                "Lower left"},
    {"UpperRight",                "Upper right"},
    {"BottomRight",               "Lower right"},
    {"MsgCreateConteErr",         "Failed to create storyboard video."},
    {"MenuOutputJpeg",            "Output JPEG"},
};
// clang-format on

std::unique_ptr<LumoDocument> NewTable(int frames) {
    // The length is split into whole seconds and a rest: at 24 frames per second, 72 gives 3
    // seconds and 0 frames, and 10 gives 0 seconds and 10 frames.
    auto document = std::make_unique<LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, FieldIdMap);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document->SetCurrentTimeTableIndex(0);
    document->SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
    return document;
}

// Takes a frame counted from the body and adds the head dummies, so frame 0 is written to sheet
// row 24.
void SetAction(LumoDocument& document, int track, int frame, const QString& value) {
    document.SetCellValue(ActionFieldId, track, 0, Head + frame, 0, 0, value, 0, 0);
}

// A line of a speaker from body frame `from`, held by hyphens through body frame `to`.
void SetLine(LumoDocument& document, int track, int from, int to, const QString& name, const QString& line) {
    // The sixth argument picks the part of the sound cell: 0 holds the speaker's name, 1 the
    // spoken line.
    document.SetCellValue(SoundFieldId, track, 0, Head + from, 0, 0, name, 0, 0);
    document.SetCellValue(SoundFieldId, track, 0, Head + from, 0, 1, line, 0, 0);
    // With `to` equal to `from` the loop does not run, which leaves a line of one frame.
    for (int frame = from + 1; frame <= to; ++frame)
        document.SetCellValue(SoundFieldId, track, 0, Head + frame, 0, 0, HyphenToken, 0, 0);
}

// The picture is 16:9 like the 1280 x 720 movie frame, so scaling it up by 4 fills the frame. A
// failed write comes back as false, for the caller to verify.
bool WriteStill(const QString& path, const cv::Scalar& color) {
    return cv::imwrite(path.toStdString(), cv::Mat(180, 320, CV_8UC3, color));
}

// Writes one plain grey frame per level, so the brightness of a movie frame tells which clip frame
// it came from.
bool WriteClip(const QString& path, const QList<int>& levels) {
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 24.0, cv::Size(320, 180));
    if (!writer.isOpened())
        return false;
    // The writer finishes the file in its destructor, on return from here; the clip must not be
    // read any earlier.
    for (int level : levels)
        writer.write(cv::Mat(180, 320, CV_8UC3, cv::Scalar(level, level, level)));
    return true;
}

// A movie that cannot be opened gives an empty list, so callers check the frame count before they
// index into it.
std::vector<cv::Mat> ReadMovie(const QString& path) {
    std::vector<cv::Mat> frames;
    cv::VideoCapture capture(path.toStdString());
    // The capture may reuse this buffer for the next picture, and copying a cv::Mat shares its
    // pixels. Without clone() the stored frames could all end up showing the same picture.
    cv::Mat frame;
    while (capture.read(frame))
        frames.push_back(frame.clone());
    return frames;
}

// The mean colour of a patch in the middle of the frame, away from every overlay.
cv::Scalar Centre(const cv::Mat& frame) {
    // Covers x 600 to 679 and y 330 to 389, around the centre (640, 360). Averaging the patch
    // evens out codec noise in single pixels.
    return cv::mean(frame(cv::Rect(600, 330, 80, 60)));
}

// Each channel must be within the tolerance by itself. The fourth value of the scalars is left out
// on purpose of comparison: cv::Scalar::all(40) holds 40 there, while the mean of a three-channel
// frame holds 0.
bool Near(const cv::Scalar& a, const cv::Scalar& b, double tolerance = CodecTolerance) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

QString Describe(const cv::Scalar& color) {
    return QStringLiteral("(%1, %2, %3)").arg(color[0]).arg(color[1]).arg(color[2]);
}

// Mat::at takes the row first, hence y before x.
bool IsDark(const cv::Mat& frame, int x, int y) {
    const cv::Vec3b pixel = frame.at<cv::Vec3b>(y, x);
    return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60;
}

// Pixels of a hue in a region: red, green or white text.
int CountNear(const cv::Mat& frame, const cv::Rect& region, const cv::Scalar& color) {
    // The range is 70 to either side in each channel. Pure red asks for green of at most 70 and
    // pure green for at least 185, so no pixel can count as both, and softened text edges still
    // have some room.
    cv::Mat mask;
    cv::inRange(frame(region), color - cv::Scalar(70, 70, 70), color + cv::Scalar(70, 70, 70), mask);
    return cv::countNonZero(mask);
}

} // namespace

// QTest runs initTestCase once, then init and cleanup around each test function and each of its
// data rows, so every row starts with an empty folder of its own.
class TestConteMaker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void counterTexts_data();
    void counterTexts();
    void speakerPlaces();
    void inputFiles_data();
    void inputFiles();
    void stillsHeldUntilNullCell();
    void tracksBlended_data();
    void tracksBlended();
    void clipsPlayFrameByFrame();
    void speakersOverlaid();
    void unopenableOutputReported();
    void oldOutputReplaced_data();
    void oldOutputReplaced();
    void failedCopyKeepsWorkFile();
    void settingsRows();
    void flowFromImages();
    void flowCancelledOrRejected_data();
    void flowCancelledOrRejected();
    void missingPicturesToldBeforeBuilding_data();
    void missingPicturesToldBeforeBuilding();

private:
    QString Path(const QString& name) const { return dir->filePath(name); }
    // The intermediate file for outputs the writer does not get directly. It lies outside `dir`,
    // so deleting `dir` does not remove it. The name must equal the one ConteMaker uses;
    // failedCopyKeepsWorkFile finds it in the message and on disk.
    QString WorkFile() const { return TempDirForApp() + QStringLiteral("/tmp_conte_movie.mov"); }
    // Builds without the dialogs, reading from the "in" folder. Image mode takes .jpg stills, the
    // other mode .avi clips.
    bool Build(const LumoDocument& document, const QString& output, bool imageMode = true,
               const QMap<QString, QColor>& colors = {}, const QMap<QString, int>& positions = {}) {
        return ConteMaker::BuildMovie(document, Head, output, Path(QStringLiteral("in")), colors, positions, imageMode,
                                      ConteMaker::MakeBackground(), nullptr);
    }

    // Owned by this class: made in init, deleted in cleanup, and null in between. The _data
    // functions run before init, so they must not call Path().
    QTemporaryDir* dir = nullptr;
};

void TestConteMaker::initTestCase() {
    application::RegisterApplicationTexts();
    // Both wordings of an entry are the same, and the tests compare dialog titles, labels and
    // messages with exactly these strings.
    for (const auto& row : Texts)
        TextCatalogue::Instance().Add(QLatin1String(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[1]));
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
    // StartFromImages, StartFromMovies and the settings dialog take no head count as an argument,
    // unlike BuildMovie, so the preference is set to match the sheets.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), Head);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), Head);
}

void TestConteMaker::init() {
    dir = new QTemporaryDir;
    QVERIFY(QDir().mkpath(Path(QStringLiteral("in"))));
    // A work file left by an interrupted run would make oldOutputReplaced fail in its direct row,
    // where nothing else removes it.
    QFile::remove(WorkFile());
}

void TestConteMaker::cleanup() {
    // Deleting the QTemporaryDir also deletes the folder with its pictures and movies.
    delete dir;
    dir = nullptr;
}

// Frames count from 0 but are shown from 1. Frame 1234566 is shown as 1234567, cut to "234567";
// the timecode is not cut: 1234567 is 51440 seconds of 24 frames and 7 more, or 14:17:20:07.
void TestConteMaker::counterTexts_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("timecode");
    QTest::newRow("first frame") << 0 << "000001"
                                 << "00:00:00:01";
    QTest::newRow("24th frame") << 23 << "000024"
                                << "00:00:01:00";
    QTest::newRow("one minute") << 1439 << "001440"
                                << "00:01:00:00";
    QTest::newRow("one hour") << 86399 << "086400"
                              << "01:00:00:00";
    QTest::newRow("seven digits keep the last six") << 1234566 << "234567"
                                                    << "14:17:20:07";
}

void TestConteMaker::counterTexts() {
    QFETCH(int, frame);
    QFETCH(QString, number);
    QFETCH(QString, timecode);
    QCOMPARE(ConteMaker::FrameNumberText(frame), number);
    QCOMPARE(ConteMaker::TimecodeText(frame), timecode);
}

// Positions 0 to 3 are upper left, lower left, upper right and lower right. Speakers sharing a
// corner are stacked in steps of 70 in name order, downwards from the top and upwards from the
// bottom.
void TestConteMaker::speakerPlaces() {
    // Bob stands before Ann here, but a QMap is sorted by its keys, so Ann gets the first place at
    // y 70.
    const QMap<QString, int> positions{{"Bob", 0}, {"Ann", 0}, {"Cy", 1}, {"Al", 1},
                                       {"X", 2},   {"P", 3},   {"Q", 3},  {"R", 3}};
    const ConteSpeakers speakers = ConteMaker::PlaceSpeakers(positions, {});
    QCOMPARE(speakers.anchors.value("Ann"), cv::Point(200, 70));
    QCOMPARE(speakers.anchors.value("Bob"), cv::Point(200, 140));
    QCOMPARE(speakers.anchors.value("Al"), cv::Point(200, 592));
    QCOMPARE(speakers.anchors.value("Cy"), cv::Point(200, 522));
    QCOMPARE(speakers.anchors.value("X"), cv::Point(1080, 70));
    // The lower right stack starts at 522, one step above the 592 of the lower left, which keeps
    // it clear of the counter boxes drawn near y 642.
    QCOMPARE(speakers.anchors.value("P"), cv::Point(1080, 522));
    // R is third in its corner: 522 less two steps of 70 is 382.
    QCOMPARE(speakers.anchors.value("R"), cv::Point(1080, 382));
}

// An empty `file` means that no path may be returned. The rows depend on the files which
// inputFiles creates.
void TestConteMaker::inputFiles_data() {
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::newRow("padded to four digits") << "A"
                                           << "12"
                                           << "A.0012.jpg";
    // A.2345.jpg also exists, so cutting the number to its last four digits would find the wrong
    // file.
    QTest::newRow("five digits kept") << "A"
                                      << "12345"
                                      << "A.12345.jpg";
    // AB.0001.jpg exists and would match "A*", "A?" and "[A]B" if the track name were used as a
    // wildcard pattern in this row or the next two.
    QTest::newRow("star is no pattern") << "A*"
                                        << "1"
                                        << "";
    QTest::newRow("question mark is no pattern") << "A?"
                                                 << "1"
                                                 << "";
    QTest::newRow("bracket is no pattern") << "[A]B"
                                           << "1"
                                           << "";
    // x.0001.jpg really lies one folder up, so the empty result comes from refusing the path and
    // not from a missing file.
    QTest::newRow("no way out of the folder") << "../x"
                                              << "1"
                                              << "";
    QTest::newRow("missing") << "A"
                             << "7"
                             << "";
}

void TestConteMaker::inputFiles() {
    QFETCH(QString, track);
    QFETCH(QString, value);
    QFETCH(QString, file);
    const QString in = Path(QStringLiteral("in"));
    // Opening for writing creates an empty file, which is enough because the lookup goes by name
    // and the content is not a picture.
    for (const char* name : {"A.0012.jpg", "A.12345.jpg", "A.2345.jpg", "AB.0001.jpg"})
        QVERIFY(QFile(in + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly));
    QVERIFY(QFile(Path(QStringLiteral("x.0001.jpg"))).open(QIODevice::WriteOnly));
    const QString expected = file.isEmpty() ? QString() : in + QLatin1Char('/') + file;
    QCOMPARE(ConteMaker::InputFilePath(in, track, value, QStringLiteral("jpg")), expected);
}

void TestConteMaker::stillsHeldUntilNullCell() {
    // The drawing starts at frame 0 and the null cell at frame 10 ends it: frames 0 to 9 show the
    // still, 10 to 71 the white background. The file name relies on the first track being called A
    // by default.
    auto document = NewTable(72);
    SetAction(*document, 0, 0, QStringLiteral("1"));
    SetAction(*document, 0, 10, NullCellToken);
    // The operator's box, checked below at x 1142, needs a name to show.
    document->SetOperatorName(QStringLiteral("op"));
    const cv::Scalar blue(200, 40, 40);
    QVERIFY(WriteStill(Path(QStringLiteral("in/A.0001.jpg")), blue));
    const QString output = Path(QStringLiteral("s1c5.mov"));
    QVERIFY(Build(*document, output));

    const std::vector<cv::Mat> frames = ReadMovie(output);
    // The movie lasts as long as the sheet, not the drawing, and the head and foot dummies are not
    // part of it.
    QCOMPARE(int(frames.size()), 72);
    QCOMPARE(frames.front().cols, 1280);
    QCOMPARE(frames.front().rows, 720);
    for (int i = 0; i < 72; ++i) {
        const cv::Scalar expected = i < 10 ? blue : White;
        QVERIFY2(Near(Centre(frames.at(i)), expected), qPrintable(QString::number(i) + Describe(Centre(frames.at(i)))));
    }
    // Counter boxes right-aligned at x 1096, the operator's left-aligned at 1140: dark margins.
    QVERIFY(IsDark(frames.front(), 1094, 642));
    QVERIFY(IsDark(frames.front(), 1094, 672));
    QVERIFY(IsDark(frames.front(), 1142, 657));
    // Two pixels right of the edge at 1096 the box must have ended, which together with the dark
    // pixel at 1094 pins down the alignment.
    QVERIFY(!IsDark(frames.front(), 1098, 642));

    // Each frame carries its own number: frame 1 looks like the drawn "000001", frame 24 like "000024".
    const ConteOverlayFonts fonts;
    // Spans x 1000 to 1095 and y 636 to 695, and so takes in both counter boxes but not the
    // operator's.
    const cv::Rect counter(1000, 636, 96, 60);
    // Draws the counter for frame `i` on plain white and sums the pixel differences to the movie
    // frame. The still and codec noise add to the sum, so a single distance means little; the
    // checks compare two distances of the same frame.
    auto distance = [&](const cv::Mat& frame, int i) {
        cv::Mat expected(720, 1280, CV_8UC3, White);
        ConteMaker::DrawFrameCounter(expected, i, fonts);
        return cv::norm(frame(counter), expected(counter), cv::NORM_L1);
    };
    QVERIFY(distance(frames.at(0), 0) < distance(frames.at(0), 23));
    QVERIFY(distance(frames.at(23), 23) < distance(frames.at(23), 0));
}

// Each later track is mixed half and half over the result so far. Red then green gives (0, 127,
// 127), and blue over that gives (127, 64, 64). With the middle track left out, red and blue share
// evenly: (127, 0, 127).
void TestConteMaker::tracksBlended_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<cv::Scalar>("expected");
    // A red, the second green, the third blue (blue-green-red order).
    QTest::newRow("_ACT track never drawn") << QStringList{"A", "B_ACT", "C"} << cv::Scalar(127, 0, 127);
    QTest::newRow("ACT track never drawn") << QStringList{"A", "ACT", "C"} << cv::Scalar(127, 0, 127);
    QTest::newRow("later tracks weigh more") << QStringList{"A", "B", "C"} << cv::Scalar(127, 64, 64);
    // The ACT rule is case-sensitive, so this track counts and the result equals that of the row
    // above.
    QTest::newRow("lower-case act is drawn") << QStringList{"A", "b_act", "C"} << cv::Scalar(127, 64, 64);
}

void TestConteMaker::tracksBlended() {
    QFETCH(QStringList, names);
    QFETCH(cv::Scalar, expected);
    auto document = NewTable(6);
    const QList<cv::Scalar> colors{cv::Scalar(0, 0, 255), cv::Scalar(0, 255, 0), cv::Scalar(255, 0, 0)};
    // Even the ACT tracks get a cell and an existing picture, so only their name can keep them out
    // of the blend.
    for (int track = 0; track < names.size(); ++track) {
        document->SetTrackName(ActionFieldId, track, names.at(track));
        SetAction(*document, track, 0, QStringLiteral("1"));
        QVERIFY(
            WriteStill(Path(QStringLiteral("in/") + names.at(track) + QStringLiteral(".0001.jpg")), colors.at(track)));
    }
    const QString output = Path(QStringLiteral("blend.mov"));
    QVERIFY(Build(*document, output));
    const std::vector<cv::Mat> frames = ReadMovie(output);
    QCOMPARE(int(frames.size()), 6);
    QVERIFY2(Near(Centre(frames.back()), expected), qPrintable(Describe(Centre(frames.back()))));
}

// Unlike a still, a clip is not held: its five frames play once from the cell's frame, and the
// rest of the sheet is white.
void TestConteMaker::clipsPlayFrameByFrame() {
    auto document = NewTable(10);
    SetAction(*document, 0, 0, QStringLiteral("3"));
    // Neighbouring levels are 40 apart, well over the codec tolerance of 16, so a clip shifted by
    // a single frame fails.
    const QList<int> levels{40, 80, 120, 160, 200};
    QVERIFY(WriteClip(Path(QStringLiteral("in/A.0003.avi")), levels));
    const QString output = Path(QStringLiteral("clip.mov"));
    QVERIFY(Build(*document, output, false));
    const std::vector<cv::Mat> frames = ReadMovie(output);
    QCOMPARE(int(frames.size()), 10);
    for (int i = 0; i < 10; ++i) {
        const cv::Scalar expected = i < levels.size() ? cv::Scalar::all(levels.at(i)) : White;
        QVERIFY2(Near(Centre(frames.at(i)), expected), qPrintable(QString::number(i) + Describe(Centre(frames.at(i)))));
    }
}

// Covers a speaker with settings, two speaking at once, and one whose line began before the body.
void TestConteMaker::speakersOverlaid() {
    auto document = NewTable(12);
    // Zed's line starts on a head dummy frame, so Zed is missing from the settings.
    document->SetCellValue(SoundFieldId, 0, 0, Head - 2, 0, 0, QStringLiteral("Zed"), 0, 0);
    document->SetCellValue(SoundFieldId, 0, 0, Head - 2, 0, 1, QStringLiteral("early"), 0, 0);
    document->SetCellValue(SoundFieldId, 0, 0, Head - 1, 0, 0, HyphenToken, 0, 0);
    // Passing the hyphen as the name continues Zed's line over body frames 0 to 2; frame 3 is
    // silent.
    SetLine(*document, 0, 0, 2, HyphenToken, QString());
    SetLine(*document, 0, 4, 8, QStringLiteral("Ann"), QStringLiteral("Hi"));
    SetLine(*document, 1, 6, 7, QStringLiteral("Bob"), QStringLiteral("Yo"));
    // Zed's name stands before the body, where the collection does not look, and the hyphens alone
    // do not name anyone.
    QCOMPARE(ConteSettingDialog::CollectSpeakers(*document, Head), (QStringList{"Ann", "Bob"}));

    const QString output = Path(QStringLiteral("speakers.mov"));
    QVERIFY(Build(*document, output, true, {{"Ann", QColor(Qt::red)}, {"Bob", QColor(Qt::green)}},
                  {{"Bob", 0}, {"Ann", 0}}));
    const std::vector<cv::Mat> frames = ReadMovie(output);
    QCOMPARE(int(frames.size()), 12);
    // The anchor is the top centre of a box, so a region 160 wide around x 200 starts at 120. Its
    // height of 62 is below the step of 70, so the two regions do not overlap.
    const cv::Rect annBox(120, 70, 160, 62);
    const cv::Rect bobBox(120, 140, 160, 62);
    // Frame 0: only Zed, in white at the next free upper-left place.
    QVERIFY(IsDark(frames.at(0), 200, 212));
    QVERIFY(CountNear(frames.at(0), cv::Rect(120, 210, 160, 62), White) > 0);
    // Ann's place stays empty while she is silent. Zed is drawn at y 210, after the places of Ann
    // (70) and Bob (140), and does not move up into them.
    QVERIFY(!IsDark(frames.at(0), 200, 72));
    // Frame 6: Ann in red above Bob in green.
    QVERIFY(IsDark(frames.at(6), 200, 72));
    QVERIFY(IsDark(frames.at(6), 200, 142));
    QVERIFY(CountNear(frames.at(6), annBox, cv::Scalar(0, 0, 255)) > 0);
    QVERIFY(CountNear(frames.at(6), bobBox, cv::Scalar(0, 255, 0)) > 0);
    // Green in Ann's box would mean that colours or places of the two speakers were mixed up.
    QCOMPARE(CountNear(frames.at(6), annBox, cv::Scalar(0, 255, 0)), 0);
    // Frame 10: nobody speaks.
    QVERIFY(!IsDark(frames.at(10), 200, 72));
    QVERIFY(!IsDark(frames.at(10), 200, 142));
}

void TestConteMaker::unopenableOutputReported() {
    auto document = NewTable(4);
    lumotest::MessageBoxRecorder boxes;
    // A path ISO 8859-1 holds goes to the writer itself, wherever the build tree lies; another goes
    // through the work file (failedCopyKeepsWorkFile).
    QTemporaryDir latin1(QStringLiteral("/tmp/conte-XXXXXX"));
    QVERIFY(latin1.isValid());
    // The folder "missing" is never created, so the writer cannot open its file.
    const QString output = latin1.filePath(QStringLiteral("missing/x.mov"));
    QVERIFY(!Build(*document, output));
    // The failure must be told in a single message that joins both texts, not in one box for each.
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Output JPEG"));
    QCOMPARE(boxes.LastText(),
             Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\nFailed to create storyboard video."));
    QVERIFY(!QFile::exists(output));
}

void TestConteMaker::oldOutputReplaced_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("written directly") << "s1c5.mov";
    // The writer gets a temporary file, copied over the old output when complete.
    QTest::newRow("Japanese path") << QString::fromUtf8("絵コンテ.mov");
}

void TestConteMaker::oldOutputReplaced() {
    QFETCH(QString, name);
    auto document = NewTable(5);
    const QString output = Path(name);
    QFile old(output);
    // Three bytes that are no movie: reading five frames later proves that the old content was
    // replaced.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    // Closing flushes the bytes and lets go of the file before the build writes to the same path.
    old.close();
    QVERIFY(Build(*document, output));
    QCOMPARE(int(ReadMovie(output).size()), 5);
    // Holds for both rows: the direct route makes no work file, the other removes it after
    // copying.
    QVERIFY(!QFile::exists(WorkFile()));
}

void TestConteMaker::failedCopyKeepsWorkFile() {
    auto document = NewTable(5);
    // The Japanese name forces the route through the work file, and the absent folder makes the
    // final copy fail.
    const QString output = Path(QString::fromUtf8("無い/絵コンテ.mov"));
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Build(*document, output));
    QCOMPARE(boxes.Count(), 1);
    // The message ends with the wanted path and then the work file, so the user can fetch the
    // movie by hand.
    QVERIFY(boxes.LastText().endsWith(QStringLiteral("\n\n") + output + QLatin1Char('\n') + WorkFile()));
    QVERIFY(!QFile::exists(output));
    // The finished movie is not lost.
    QCOMPARE(int(ReadMovie(WorkFile()).size()), 5);
    // cleanup does not reach this file, since it is outside the test's folder.
    QFile::remove(WorkFile());
}

// The dialog is given no document and reads the current one, so the test resets and fills that.
// The first dialog is closed before any lines are added.
void TestConteMaker::settingsRows() {
    DocumentHolder::ResetDocument();
    LumoDocument& document = *CurrentDocument();
    {
        // A sheet without lines: the captions only.
        document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
        document.SetCurrentTimeTableIndex(0);
        document.SetDuration(2, 0);
        ConteSettingDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Storyboard video creation setting"));
        QVERIFY(dialog.findChildren<QComboBox*>().isEmpty());
        QVERIFY(dialog.SpeakerColors().isEmpty());
    }
    // Reverse alphabetical on purpose: the rows must follow the order of appearance, not a
    // sorting.
    const QStringList names{"E", "D", "C", "B", "A"};
    // Each name gets two frames: E has 0 and 1, D has 2 and 3, and so on to A with 8 and 9.
    for (int i = 0; i < names.size(); ++i)
        SetLine(document, 0, 2 * i, 2 * i + 1, names.at(i), QStringLiteral("line"));
    // A blank name is listed as "no name". It starts at frame 0 like E but comes last, because the
    // tracks are gone through one after the other.
    SetLine(document, 1, 0, 0, QStringLiteral(" "), QStringLiteral("whisper"));
    // A name without a line does not speak.
    SetLine(document, 1, 3, 3, QStringLiteral("Mute"), QString());
    ConteSettingDialog dialog(nullptr);
    QList<QComboBox*> positionBoxes;
    QList<PColorComboBox*> colorBoxes = dialog.findChildren<PColorComboBox*>();
    // The colour boxes are combo boxes too, so this search returns both kinds and the cast sorts
    // them out.
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        if (qobject_cast<PColorComboBox*>(box) == nullptr)
            positionBoxes << box;
    }
    // Five names and "no name" make six rows; Mute has none.
    QCOMPARE(colorBoxes.size(), 6);
    QCOMPARE(positionBoxes.size(), 6);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{"Color", "Position", "E", "D", "C", "B", "A", "no name"}));
    QList<int> defaults;
    for (QComboBox* box : positionBoxes)
        defaults << box->currentIndex();
    // The default place is the row number modulo 4, so the fifth row starts again at the upper
    // left.
    QCOMPARE(defaults, (QList<int>{0, 1, 2, 3, 0, 1}));
    QCOMPARE(positionBoxes.first()->itemText(3), QStringLiteral("Lower right"));
    QCOMPARE(dialog.SpeakerColors().value("no name"), QColor(Qt::white));

    // Index 3 is the row of B, after E, D and C. Changing it must leave the row of A at its
    // default.
    colorBoxes.at(3)->setCurrentIndex(1);
    positionBoxes.at(3)->setCurrentIndex(2);
    QCOMPARE(dialog.SpeakerColors().value("B"), QColor(Qt::red));
    QCOMPARE(dialog.SpeakerPositions().value("B"), 2);
    QCOMPARE(dialog.SpeakerPositions().value("A"), 0);
}

void TestConteMaker::flowFromImages() {
    DocumentHolder::ResetDocument();
    LumoDocument& document = *CurrentDocument();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(0, 3);
    // Scene 1 and cut 5 form the suggested file name s1c5.mov.
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("5"));
    SetAction(document, 0, 0, QStringLiteral("1"));
    const QString still = Path(QStringLiteral("in/A.0001.jpg"));
    QVERIFY(WriteStill(still, cv::Scalar(0, 0, 200)));
    const QString output = Path(QStringLiteral("s1c5.mov"));
    // The suggestion takes its folder from the last output path, but not the file name old.mov.
    PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathConteOutput"), Path(QStringLiteral("old.mov")));

    // The answers are used in the order of the dialogs: the input picture first, then the output
    // file.
    lumotest::FileDialogAnswers dialogs({{still}, {output}});
    // The settings dialog blocks StartFromImages in its own event loop. The timer must be set
    // beforehand, since it fires inside that loop and closes the dialog from there.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    // The maker deletes itself when done. The QPointer then turns null, where a plain pointer
    // would dangle.
    QPointer<ConteMaker> maker = new ConteMaker(nullptr);
    QSignalSpy finished(maker.data(), &ConteMaker::Finished);
    maker->StartFromImages();
    QCOMPARE(finished.count(), 1);
    // Waits while running the event loop, which a deferred deletion needs.
    QTRY_VERIFY(maker.isNull());

    QCOMPARE(dialogs.Requests().size(), 2);
    QCOMPARE(dialogs.Requests().at(0).caption, QStringLiteral("Select a storing storyboard image"));
    QCOMPARE(dialogs.Requests().at(0).filter, QStringLiteral("IMAGE(*.jpg)"));
    QCOMPARE(dialogs.Requests().at(1).caption, QStringLiteral("Select file container for storyboard video"));
    QCOMPARE(dialogs.Requests().at(1).directory, dir->path() + QStringLiteral("/s1c5.mov"));
    QCOMPARE(int(ReadMovie(output).size()), 3);
    // For the input the folder is remembered, for the output the full path.
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathConte")), Path(QStringLiteral("in")));
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(QStringLiteral("LatestPathConteOutput")), output);
}

// `answers` is how many file dialogs get a file before one is cancelled. The paths are stored once
// both are chosen, so rejecting the settings afterwards still keeps them.
void TestConteMaker::flowCancelledOrRejected_data() {
    QTest::addColumn<int>("answers");
    QTest::addColumn<bool>("pathsKept");
    QTest::newRow("input cancelled") << 0 << false;
    QTest::newRow("output cancelled") << 1 << false;
    QTest::newRow("settings rejected") << 2 << true;
}

void TestConteMaker::flowCancelledOrRejected() {
    QFETCH(int, answers);
    QFETCH(bool, pathsKept);
    DocumentHolder::ResetDocument();
    LumoDocument& document = *CurrentDocument();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(0);
    // An empty file will do, because no row gets as far as reading the clip.
    const QString clip = Path(QStringLiteral("in/A.0001.avi"));
    QVERIFY(QFile(clip).open(QIODevice::WriteOnly));
    const QString output = Path(QStringLiteral("x.mov"));
    // A known old value shows whether the path was overwritten; LatestDir returns it without the
    // closing slash.
    PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathConteByMovie"), QStringLiteral("/nowhere/"));

    // mid() keeps the first `answers` entries: none for 0, the clip alone for 1, both for 2.
    lumotest::FileDialogAnswers dialogs(QList<QStringList>{{clip}, {output}}.mid(0, answers));
    // In the rows where a file dialog is cancelled no settings dialog opens; the timer then finds
    // no modal widget, the cast gives null and nothing happens.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QPointer<ConteMaker> maker = new ConteMaker(nullptr);
    QSignalSpy finished(maker.data(), &ConteMaker::Finished);
    maker->StartFromMovies();
    // Finished must also be emitted once when the user backs out.
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(maker.isNull());
    QCOMPARE(dialogs.Requests().at(0).filter, QStringLiteral("MOVIE(*.avi)"));
    QVERIFY(!QFile::exists(output));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathConteByMovie")),
             pathsKept ? Path(QStringLiteral("in")) : QStringLiteral("/nowhere"));
}

// The question names up to three files per layer and counts the rest. "A=1,2,3,4,5,1" uses five
// different drawings, as the repeated 1 counts once, so three names are followed by "and 2 more".
void TestConteMaker::missingPicturesToldBeforeBuilding_data() {
    // Each layer as "name=value,value,...": its drawings on the first body frames.
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("imageMode");
    QTest::addColumn<int>("answer");
    // The lines the question must hold; none: no question.
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QStringList>("notTold");
    QTest::addColumn<bool>("built");
    const int yes = YesButton;
    const int no = NoButtonAnswer;
    // {in} stands for the input folder, which does not exist yet while the rows are made; the test
    // puts in the real path.
    const QString folderLine = QStringLiteral("Folder: {in}");
    const QString stillRule = QStringLiteral("LAYER.NNNN.jpg");
    const QStringList none;
    // clang-format off
    QTest::newRow("pictures without the layer's name, stopped")
        << QStringList{"A=1,2,3,4,5,1", "B=1"} << QStringList{"0001.jpg", "0002.jpg"} << true << no
        << QStringList{"white frames only", folderLine, "A: A.0001.jpg, A.0002.jpg, A.0003.jpg and 2 more",
                       "B: B.0001.jpg", stillRule, "Make the movie anyway?"}
        << none << false;
    QTest::newRow("pictures without the layer's name, gone on")
        << QStringList{"A=1,2"} << QStringList{"0001.jpg"} << true << yes
        << QStringList{"white frames only", "A: A.0001.jpg, A.0002.jpg"} << none << true;
    // Layer A finds its picture, so the question lists B alone and does not speak of white frames.
    QTest::newRow("one layer finds none")
        << QStringList{"A=1", "B=1,2"} << QStringList{"A.0001.jpg"} << true << no
        << QStringList{"show nothing", "B: B.0001.jpg, B.0002.jpg", stillRule} << QStringList{"A: ", "white frames"}
        << false;
    // The prepared answer is "no", so a finished movie proves that no question came up. The next
    // two rows work the same way.
    QTest::newRow("every layer finds its pictures")
        << QStringList{"A=1", "B=2"} << QStringList{"A.0001.jpg", "B.0002.jpg"} << true << no << none << none << true;
    // One picture found is enough for a layer to pass, although drawings 1 and 3 are missing.
    QTest::newRow("a layer missing some drawings only")
        << QStringList{"A=1,2,3"} << QStringList{"A.0002.jpg"} << true << no << none << none << true;
    QTest::newRow("timing layers are not drawn")
        << QStringList{"A=1", "B_ACT=1"} << QStringList{"A.0001.jpg"} << true << no << none << none << true;
    // Without drawings there are no file names to explain, so the text differs and leaves out the
    // naming rule.
    QTest::newRow("no cell names a drawing")
        << QStringList{} << QStringList{"A.0001.jpg"} << true << no
        << QStringList{"No cell of the ACTION layers names a drawing", "white frames only"} << QStringList{stillRule}
        << false;
    // A.0003.jpg has the right name but the wrong type: in movie mode only .avi counts.
    QTest::newRow("clips")
        << QStringList{"A=3"} << QStringList{"0003.avi", "A.0003.jpg"} << false << no
        << QStringList{"A: A.0003.avi", "LAYER.NNNN.avi"} << none << false;
    // Ten layers are listed, up to J; K and L are merely counted.
    QTest::newRow("twelve layers")
        << QStringList{"A=1", "B=1", "C=1", "D=1", "E=1", "F=1", "G=1", "H=1", "I=1", "J=1", "K=1", "L=1"}
        << QStringList{} << true << no
        << QStringList{"J: J.0001.jpg", "and 2 more layers"} << QStringList{"K: "} << false;
    // clang-format on
}

void TestConteMaker::missingPicturesToldBeforeBuilding() {
    QFETCH(QStringList, layers);
    QFETCH(QStringList, files);
    QFETCH(bool, imageMode);
    QFETCH(int, answer);
    QFETCH(QStringList, told);
    QFETCH(QStringList, notTold);
    QFETCH(bool, built);
    DocumentHolder::ResetDocument();
    LumoDocument& document = *CurrentDocument();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(0, 8);
    // Adds tracks at the end when the sheet has fewer than the row needs, as twelve layers may.
    if (document.TrackCount(ActionFieldId) < layers.size())
        document.InsertTracks(ActionFieldId, document.TrackCount(ActionFieldId),
                              layers.size() - document.TrackCount(ActionFieldId), true, true);
    for (int track = 0; track < layers.size(); ++track) {
        document.SetTrackName(ActionFieldId, track, layers.at(track).section(QLatin1Char('='), 0, 0));
        // "B=1,2" is split into the name B and the values 1 and 2, which go to body frames 0 and
        // 1.
        const QStringList values = layers.at(track).section(QLatin1Char('='), 1).split(QLatin1Char(','));
        for (int frame = 0; frame < values.size(); ++frame)
            SetAction(document, track, frame, values.at(frame));
    }
    const QString in = Path(QStringLiteral("in"));
    // Stills must be real pictures because some rows build the movie. The clip row stops before
    // that, so an empty file is enough.
    for (const QString& name : files) {
        if (name.endsWith(QLatin1String(".jpg")))
            QVERIFY(WriteStill(in + QLatin1Char('/') + name, cv::Scalar(0, 0, 200)));
        else
            QVERIFY(QFile(in + QLatin1Char('/') + name).open(QIODevice::WriteOnly));
    }
    // The user picks a file of the folder, whatever its name.
    const QString picked = in + QLatin1Char('/') + (files.isEmpty() ? QStringLiteral("x.jpg") : files.first());
    // A row without files still needs something to pick; x.jpg follows no layer's name and so does
    // not change the result.
    if (files.isEmpty())
        QVERIFY(QFile(picked).open(QIODevice::WriteOnly));
    const QString output = Path(QStringLiteral("board.mov"));

    lumotest::FileDialogAnswers dialogs({{picked}, {output}});
    lumotest::MessageBoxRecorder boxes(answer);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    QPointer<ConteMaker> maker = new ConteMaker(nullptr);
    QSignalSpy finished(maker.data(), &ConteMaker::Finished);
    if (imageMode)
        maker->StartFromImages();
    else
        maker->StartFromMovies();
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(maker.isNull());

    QCOMPARE(boxes.Count(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        const MessageBoxRequest& question = boxes.Requests().first();
        QCOMPARE(question.title, imageMode ? QStringLiteral("Create storyboard video")
                                           : QStringLiteral("Create storyboard video from movies"));
        QCOMPARE(question.buttons, YesButton | NoButtonAnswer);
        // Takes a copy of each line, since the placeholder is replaced in it.
        for (QString line : told) {
            line.replace(QStringLiteral("{in}"), QDir::toNativeSeparators(in));
            QVERIFY2(question.text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + question.text));
        }
        for (const QString& line : notTold)
            QVERIFY2(!question.text.contains(line), qPrintable(line + QStringLiteral(" in:\n") + question.text));
    }
    QCOMPARE(QFile::exists(output), built);
    // The full eight frames are expected even when no picture was found and all of them are white.
    if (built)
        QCOMPARE(int(ReadMovie(output).size()), 8);
    // Stopped or not, the next job starts in the folders of this one.
    QCOMPARE(PPrefInfo::Instance().LatestDir(imageMode ? QStringLiteral("LatestPathConte")
                                                       : QStringLiteral("LatestPathConteByMovie")),
             in);
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(QStringLiteral("LatestPathConteOutput")), output);
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// it.
LUMO_TEST_MAIN(TestConteMaker)
#include "tst_conte_maker.moc"
