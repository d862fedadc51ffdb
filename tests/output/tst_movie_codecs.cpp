/*
 * Checks that the codec libraries are loaded on first use, that movies and JPEG pictures survive a
 * round trip, and that unusable files give empty results instead of failures. The tests reach the
 * codecs through MovieCodecs::Get(), which loads the libraries for the whole process.
 */
#include "common/test_main.h"
#include "output/movie_codecs.h"

#include <QFile>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>

using namespace application;

namespace {

// Whether a shared library whose file name holds `name` is mapped into this process.
bool Mapped(const QByteArray& name) {
    // Linux lists the mapped files of the process here. If the list cannot be read, the answer is
    // false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

} // namespace

class TestMovieCodecs : public QObject {
    Q_OBJECT

private slots:
    // Must stay first: QTest runs the slots in this order, and the other tests load the libraries.
    void loadedOnFirstUseOnly();
    void movieRoundTrip();
    void badFilesGiveEmptyResults();
};

void TestMovieCodecs::loadedOnFirstUseOnly() {
    // A program linking the output layer starts without the codec libraries.
    QVERIFY(!Mapped("libopencv_videoio"));
    QVERIFY(!Mapped("libopencv_imgcodecs"));
    QVERIFY(MovieCodecs::Get() != nullptr);
    QVERIFY(Mapped("libopencv_videoio"));
    QCOMPARE(MovieCodecs::Get(), MovieCodecs::Get());
}

void TestMovieCodecs::movieRoundTrip() {
    MovieCodecs* const codecs = MovieCodecs::Get();
    QVERIFY(codecs != nullptr);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("clip.avi")).toStdString();
    // Put together by hand, because cv::VideoWriter::fourcc would link this program to the videoio
    // library and break the first test.
    const int mjpg = 'M' | 'J' << 8 | 'P' << 16 | 'G' << 24;
    std::unique_ptr<MovieWriter> writer = codecs->OpenWriter(path, mjpg, 24.0, cv::Size(64, 48));
    QVERIFY(writer->IsOpened());
    for (int level : {40, 200})
        writer->Write(cv::Mat(48, 64, CV_8UC3, cv::Scalar(level, level, level)));
    // Finishes the file before it is read; the writer object itself lives on.
    writer->Release();

    std::unique_ptr<MovieReader> reader = codecs->OpenReader(path);
    QVERIFY(reader->IsOpened());
    cv::Mat frame;
    QList<double> levels;
    while (reader->Read(frame))
        levels << cv::mean(frame)[0];
    QCOMPARE(levels.size(), 2);
    QVERIFY(qAbs(levels.at(0) - 40) < 8 && qAbs(levels.at(1) - 200) < 8);
    // The failed read that ended the loop must also have emptied the frame.
    QVERIFY(frame.empty());

    const cv::Mat white(16, 16, CV_8UC3, cv::Scalar(255, 255, 255));
    const cv::Mat back = codecs->ThroughJpeg(white, 95);
    QCOMPARE(back.size(), white.size());
    QVERIFY(cv::mean(back)[0] > 250);
}

void TestMovieCodecs::badFilesGiveEmptyResults() {
    MovieCodecs* const codecs = MovieCodecs::Get();
    QVERIFY(codecs != nullptr);
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.jpg"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    QVERIFY(codecs->ReadImage(junk.toStdString()).empty());
    QVERIFY(codecs->ReadImage(dir.filePath(QStringLiteral("missing.jpg")).toStdString()).empty());
    // The reader may take the file for a one-picture movie, but gives no frame of it.
    const std::unique_ptr<MovieReader> reader = codecs->OpenReader(junk.toStdString());
    cv::Mat frame;
    // Either outcome is fine, as long as no picture is delivered.
    QVERIFY(!reader->IsOpened() || !reader->Read(frame));
    QVERIFY(frame.empty());
    const std::string noFolder = dir.filePath(QStringLiteral("no/such/folder/out.avi")).toStdString();
    // A failed open still returns a writer object, which then reports that it is not open.
    QVERIFY(!codecs->OpenWriter(noFolder, 'M' | 'J' << 8 | 'P' << 16 | 'G' << 24, 24.0, cv::Size(64, 48))->IsOpened());
}

LUMO_TEST_MAIN(TestMovieCodecs)
#include "tst_movie_codecs.moc"
