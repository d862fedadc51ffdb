#pragma once

#include <opencv2/core.hpp>

#include <memory>
#include <string>

namespace application {

// Image files and movies through OpenCV's codec modules. Those modules bring some two hundred
// shared libraries with them (video, GIS and medical image formats), and loading them at start
// took longer than the rest of the start-up together; so they live in a module of their own,
// loaded the first time a storyboard movie needs them. Every virtual is pure and inline, so this
// header means the same to the program and to the module.
class MovieWriter {
public:
    virtual ~MovieWriter() = default;
    virtual bool IsOpened() const = 0;
    virtual void Write(const cv::Mat& frame) = 0;
    virtual void Release() = 0;
};

class MovieReader {
public:
    virtual ~MovieReader() = default;
    virtual bool IsOpened() const = 0;
    // The next frame; false (frame empty) at the end or on a frame that cannot be read.
    virtual bool Read(cv::Mat& frame) = 0;
    virtual void Release() = 0;
};

class MovieCodecs {
public:
    virtual ~MovieCodecs() = default;
    // A picture file in three channels; empty when it cannot be read.
    virtual cv::Mat ReadImage(const std::string& path) = 0;
    // The picture as it comes back from a JPEG file of that quality; empty on failure.
    virtual cv::Mat ThroughJpeg(const cv::Mat& picture, int quality) = 0;
    // Never null; IsOpened says whether the file could be made.
    virtual std::unique_ptr<MovieWriter> OpenWriter(const std::string& path, int fourcc, double fps, cv::Size size) = 0;
    virtual std::unique_ptr<MovieReader> OpenReader(const std::string& path) = 0;

    // The loaded module's codecs, loading it on the first call; null when it cannot be loaded
    // (the reason is logged). GUI thread only.
    static MovieCodecs* Get();
};

} // namespace application

// The one symbol the module exports.
#define LUMO_MOVIE_CODECS_ENTRY "LumoMovieCodecs"
extern "C" {
using LumoMovieCodecsEntry = application::MovieCodecs* (*)();
}
