// A storyboard movie of 60 seconds (1440 frames): three ACTION tracks of 1920 x 1080 stills that
// change every 6 frames, two speakers and an operator. Its build time is printed beside the movie's
// own duration (the target: faster than real time on 2 cores) and beside writing the same 1440
// background frames with no composing at all, measured in the same run.

#include "bench_summary.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "output/conte_maker.h"
#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cstdio>
#include <ctime>

namespace {

// Rows ahead of the first movie frame. FillDocument adds it to every row it writes and BuildMovie
// gets the same figure, so the two must agree.
constexpr int Head = 24;
constexpr int Seconds = 60;
constexpr int Frames = Seconds * vask::FramesPerSecond;
constexpr int Tracks = 3;
// Also the range of drawing numbers in the cells, so every number typed has a still on disk.
constexpr int StillsPerTrack = 8;
constexpr int FramesPerDrawing = 6;
constexpr int Cores = 2;

// A still that JPEG cannot shrink to nothing: a gradient under noise.
bool WriteStill(const QString& path, int seed) {
    cv::Mat still(1080, 1920, CV_8UC3);
    for (int y = 0; y < still.rows; ++y) {
        // The casts wrap at 256, so a higher seed shifts the blue and red bands instead of
        // saturating them. With seed 24, x = 1919 gives 239 + 720 = 959, stored as 191.
        for (int x = 0; x < still.cols; ++x)
            still.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x / 8 + seed * 30), uchar(y / 5), uchar((x + y) / 12 + seed));
    }
    cv::Mat noise(still.size(), CV_8UC3);
    cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(40));
    // Noise is 0 to 39 per channel, and OpenCV's addition saturates at 255, so bright areas clip
    // and do not wrap to black.
    still += noise;
    cv::putText(still, std::to_string(seed), cv::Point(700, 600), cv::FONT_HERSHEY_SIMPLEX, 12, cv::Scalar::all(0), 20);
    return cv::imwrite(path.toStdString(), still, {cv::IMWRITE_JPEG_QUALITY, 90});
}

void FillDocument(vask::LumoDocument& document) {
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(Seconds, 0);
    document.SetOperatorName(QStringLiteral("operator"));
    for (int track = 0; track < Tracks; ++track) {
        for (int frame = 0; frame < Frames; frame += FramesPerDrawing) {
            // Each track runs one drawing ahead of the one before: at frame 0 the tracks show 1, 2
            // and 3. At frame 42 track 0 reaches 8, and at frame 48 it is back at 1. All tracks
            // change on the same frame.
            const int drawing = (frame / FramesPerDrawing + track) % StillsPerTrack + 1;
            document.SetCellValue(vask::ActionFieldId, track, 0, Head + frame, 0, 0, QString::number(drawing), 0, 0);
        }
    }
    // Two speakers taking turns, each line held for two seconds, then a second of silence.
    for (int frame = 0, turn = 0; frame < Frames; frame += 72, ++turn) {
        const int track = turn % 2;
        // Value 0 of the cell holds the speaker and value 1 the spoken text. The names must match
        // the keys of the colour and position maps that main passes to BuildMovie.
        document.SetCellValue(vask::SoundFieldId, track, 0, Head + frame, 0, 0,
                              track == 0 ? QStringLiteral("Ann") : QStringLiteral("Bob"), 0, 0);
        document.SetCellValue(vask::SoundFieldId, track, 0, Head + frame, 0, 1, QStringLiteral("line"), 0, 0);
        // Starts at 1 because the first row already holds the name. The second condition stops a
        // line from running past the end when the length is not a multiple of 72.
        for (int held = 1; held < 48 && frame + held < Frames; ++held)
            document.SetCellValue(vask::SoundFieldId, track, 0, Head + frame + held, 0, 0, vask::HyphenToken, 0, 0);
    }
}

// Keeps the process on two of the CPUs it may use, so the encoder's and OpenCV's threads get what
// a two-core machine would give them.
void PinToCores(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the allowed set cannot be read, the process keeps the CPUs it has.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    // Takes the lowest-numbered allowed CPUs: from 2, 3 and 6 it picks 2 and 3. If fewer than
    // count are allowed, it takes what there is.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof(chosen), &chosen);
}

// Sums the CPU time of all threads, so on two cores it can grow by up to two seconds per second of
// wall clock. Only the difference between two calls is of use.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double BackgroundOnlySeconds(const QString& path, const cv::Mat& background) {
    QElapsedTimer timer;
    timer.start();
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('m', 'p', '4', 'v'), 24.0,
                           cv::Size(application::ConteMaker::FrameWidth, application::ConteMaker::FrameHeight));
    for (int i = 0; i < Frames; ++i)
        writer.write(background);
    // Closing the file is part of the timing, since the encoder may still hold frames that it
    // writes out here.
    writer.release();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    // Comes first because the affinity is set on the calling thread and inherited by threads it
    // starts later; threads already running would keep theirs.
    PinToCores(Cores);
    QApplication app(argc, argv);
    cv::setNumThreads(Cores);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in"));
    QDir().mkpath(input);
    for (int track = 0; track < Tracks; ++track) {
        for (int still = 1; still <= StillsPerTrack; ++still) {
            // Track letter and four-digit number: track 0, still 3 becomes A.0003.jpg.
            const QString name = QStringLiteral("%1.%2.jpg").arg(QChar('A' + track)).arg(still, 4, 10, QChar('0'));
            // The seeds run from 1 to 24 without repeats, so no two stills are alike.
            if (!WriteStill(input + QLatin1Char('/') + name, track * StillsPerTrack + still)) {
                std::fprintf(stderr, "cannot write the stills\n");
                return 1;
            }
        }
    }
    vask::LumoDocument document(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    FillDocument(document);
    // Made before the clock starts and used by both runs, so neither timing includes it.
    const cv::Mat background = application::ConteMaker::MakeBackground();

    QElapsedTimer timer;
    timer.start();
    const double cpuBegin = ProcessCpuSeconds();
    const bool built = application::ConteMaker::BuildMovie(
        document, Head, dir.filePath(QStringLiteral("conte.mov")), input,
        {{QStringLiteral("Ann"), QColor(Qt::red)}, {QStringLiteral("Bob"), QColor(Qt::green)}},
        {{QStringLiteral("Ann"), 0}, {QStringLiteral("Bob"), 2}}, true, background, nullptr);
    const double movieSeconds = timer.nsecsElapsed() / 1e9;
    const double movieCpuSeconds = ProcessCpuSeconds() - cpuBegin;
    // A failed build ends the program before any figure is printed, so a short time cannot pass
    // for a fast one.
    if (!built) {
        std::fprintf(stderr, "the movie was not written\n");
        return 1;
    }
    // Runs after the movie's clocks have been read, so the two encodes do not share the cores.
    const double backgroundSeconds = BackgroundOnlySeconds(dir.filePath(QStringLiteral("background.mov")), background);

    std::printf("storyboard movie, %d frames of %d x %d, on %d cores (wall clock; the machine may be shared)\n", Frames,
                application::ConteMaker::FrameWidth, application::ConteMaker::FrameHeight, Cores);
    std::printf("  built in                      %7.2f s  (%.2f s of CPU)\n", movieSeconds, movieCpuSeconds);
    std::printf("  the movie lasts (target)      %7.2f s  %s\n", double(Seconds),
                movieSeconds < Seconds ? "faster than real time" : "SLOWER than real time");
    // A target of 1.0 means as long as the movie itself: 45 s for 60 s of film is a ratio of 0.75.
    benchsummary::Ratio("storyboard movie build, 2 cores", movieSeconds, "s", "the movie's duration", double(Seconds),
                        1.0);
    std::printf("  writing 1440 background frames %6.2f s  (the writer's own share)\n", backgroundSeconds);
    return 0;
}
