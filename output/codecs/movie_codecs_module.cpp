// The codec half of OpenCV behind the program's MovieCodecs seam; see output/movie_codecs.h.
#include "output/movie_codecs.h"

#include <QtGlobal>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <vector>

namespace {

// Turns an OpenCV exception during opening into a writer whose IsOpened is false, so callers have
// one way to detect failure.
class Writer final : public application::MovieWriter {
public:
    // The final true asks for colour output, so frames passed to Write need three channels and
    // exactly this size.
    Writer(const std::string& path, int fourcc, double fps, cv::Size size) {
        try {
            writer.open(path, fourcc, fps, size, true);
        } catch (const cv::Exception&) {
            writer.release();
        }
    }
    bool IsOpened() const override { return writer.isOpened(); }
    void Write(const cv::Mat& frame) override { writer.write(frame); }
    void Release() override { writer.release(); }

private:
    cv::VideoWriter writer;
};

class Reader final : public application::MovieReader {
public:
    explicit Reader(const std::string& path) {
        try {
            capture.open(path, cv::CAP_ANY);
        } catch (const cv::Exception&) {
            capture.release();
        }
    }
    bool IsOpened() const override { return capture.isOpened(); }
    // An exception counts as the end of the movie. On failure the frame is emptied, so a caller
    // that reuses one Mat cannot mistake the previous picture for a new one.
    bool Read(cv::Mat& frame) override {
        try {
            if (capture.read(frame))
                return true;
        } catch (const cv::Exception&) {
        }
        frame.release();
        return false;
    }
    void Release() override { capture.release(); }

private:
    cv::VideoCapture capture;
};

class Codecs final : public application::MovieCodecs {
public:
    // An unreadable file and an exception both give an empty Mat; a successful read has three
    // channels in BGR order.
    cv::Mat ReadImage(const std::string& path) override {
        try {
            return cv::imread(path, cv::IMREAD_COLOR);
        } catch (const cv::Exception&) {
            return cv::Mat();
        }
    }
    // Encodes and decodes in memory, so the result carries the losses of JPEG at this quality.
    // Failure gives an empty Mat.
    cv::Mat ThroughJpeg(const cv::Mat& picture, int quality) override {
        try {
            std::vector<uchar> jpeg;
            if (!cv::imencode(".jpg", picture, jpeg, {cv::IMWRITE_JPEG_QUALITY, quality}))
                return cv::Mat();
            return cv::imdecode(jpeg, cv::IMREAD_COLOR);
        } catch (const cv::Exception&) {
            return cv::Mat();
        }
    }
    // Returns an object even if opening failed; callers must ask IsOpened.
    std::unique_ptr<application::MovieWriter> OpenWriter(const std::string& path, int fourcc, double fps,
                                                         cv::Size size) override {
        return std::make_unique<Writer>(path, fourcc, fps, size);
    }
    std::unique_ptr<application::MovieReader> OpenReader(const std::string& path) override {
        return std::make_unique<Reader>(path);
    }
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by name. The object is
// static: callers must not delete it.
extern "C" Q_DECL_EXPORT application::MovieCodecs* LumoMovieCodecs() {
    static Codecs codecs;
    return &codecs;
}
