#pragma once

#include <QByteArray>
#include <QImage>

namespace vask {

// zlib's level for memo pictures, by measurement on strokes, text and fills on transparent layers:
// levels 1 to 3 take about the same time (3 at most a sixth longer) and 3 writes the smallest files
// of them, all smaller than Qt's writer made; from 4 on zlib searches lazily, at one and a half to
// twice the time.
constexpr int LayerPictureZlibLevel = 3;

// The PNG this program writes for a memo layer: 8-bit RGBA with the straight colours Qt's writer
// stores, every row unfiltered, one IDAT chunk, and the image's resolution. Written with zlib
// directly: Qt's writer spent three quarters of its time outside zlib (converting the whole image
// and trying every row filter), and a memo is mostly transparent rows, which deflate well
// unfiltered. Reentrant: any thread may encode any image it reads. Empty when memory runs out.
QByteArray LayerPicturePng(const QImage& image);

} // namespace vask
