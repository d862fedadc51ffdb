#include "layer_picture_png.h"

#include <zlib.h>

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace vask {

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
constexpr int SignatureSize = 8;
// Length and type before a chunk's data, its CRC after it.
constexpr int ChunkHead = 8;
constexpr int ChunkTail = 4;
constexpr int HeaderDataSize = 13;
constexpr int ResolutionDataSize = 9;
constexpr quint8 BitDepth = 8;
constexpr quint8 ColourTypeRgba = 6;
constexpr quint8 UnitMetre = 1;
constexpr uchar FilterNone = 0;
// A chunk's length is at most 2^31 - 1, and so is the file's.
constexpr qint64 MaxChunkData = 0x7fffffff;
// The IDAT chunk's CRC and the IEND chunk.
constexpr int Trailer = ChunkTail + ChunkHead + ChunkTail;

char* PutUint32(char* at, quint32 value) {
    qToBigEndian(value, at);
    return at + 4;
}

// Writes the chunk's length and type before its `size` bytes of data at `at + ChunkHead`, and its CRC
// after them; returns where the next chunk begins.
char* CloseChunk(char* at, const char* type, quint32 size) {
    PutUint32(at, size);
    std::memcpy(at + 4, type, 4);
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(at + 4), size + 4);
    return PutUint32(at + ChunkHead + size, quint32(crc));
}

// Deflates into `out` from `from` on, growing it when the room runs out.
class Deflater {
public:
    Deflater(QByteArray& out, int from)
        : out(out)
        , from(from) {}
    ~Deflater() {
        if (open)
            deflateEnd(&stream);
    }

    bool Open(qint64 inputSize) {
        open = deflateInit2(&stream, LayerPictureZlibLevel, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        return open && Grow(qint64(deflateBound(&stream, uLong(inputSize))));
    }
    // False when zlib reports an error or the output would pass what a chunk may hold.
    bool Feed(const uchar* data, uInt size) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = size;
        while (stream.avail_in > 0) {
            if ((stream.avail_out == 0 && !Grow(out.size() - from)) || deflate(&stream, Z_NO_FLUSH) != Z_OK)
                return false;
        }
        return true;
    }
    bool Finish() {
        for (;;) {
            const int result = deflate(&stream, Z_FINISH);
            if (result == Z_STREAM_END)
                return true;
            if ((result != Z_OK && result != Z_BUF_ERROR) || !Grow(out.size() - from))
                return false;
        }
    }
    qint64 Written() const { return qint64(stream.total_out); }

private:
    bool Grow(qint64 more) {
        const qint64 room = out.size() - from + std::max<qint64>(more, 1);
        if (room > MaxChunkData - from - Trailer)
            return false;
        out.resize(int(from + room));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + from + Written());
        stream.avail_out = uInt(room - Written());
        return true;
    }

    QByteArray& out;
    const int from;
    z_stream stream{};
    bool open = false;
};

// Rows converted at a time: as quick as converting the whole picture, without a copy of it beside.
constexpr int BandRows = 64;

QByteArray Encoded(const QImage& source) {
    // Layers are converted a band of rows at a time; any other image whole first.
    const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return QByteArray();
    const int width = image.width();
    const int height = image.height();
    const qint64 rowSize = 1 + qint64(width) * 4;
    if (rowSize > std::numeric_limits<uInt>::max())
        return QByteArray();

    const int dataAt =
        SignatureSize + ChunkHead + HeaderDataSize + ChunkTail + ChunkHead + ResolutionDataSize + ChunkTail + ChunkHead;
    QByteArray png(dataAt, Qt::Uninitialized);
    Deflater deflater(png, dataAt);
    if (!deflater.Open(rowSize * height))
        return QByteArray();
    std::vector<uchar> row(static_cast<size_t>(rowSize), FilterNone);
    for (int top = 0; top < height; top += BandRows) {
        // Qt's own conversion, so that the straight colours are those its writer would store.
        const int rows = std::min(BandRows, height - top);
        const QImage band = QImage(image.constScanLine(top), width, rows, image.bytesPerLine(), image.format())
                                .convertToFormat(QImage::Format_RGBA8888);
        if (band.isNull())
            return QByteArray();
        for (int y = 0; y < rows; ++y) {
            std::memcpy(row.data() + 1, band.constScanLine(y), size_t(width) * 4);
            if (!deflater.Feed(row.data(), uInt(rowSize)))
                return QByteArray();
        }
    }
    if (!deflater.Finish())
        return QByteArray();
    const quint32 compressed = quint32(deflater.Written());
    png.resize(dataAt + int(compressed) + Trailer);
    // The room for the worst case is given back: a save holds every picture it encoded until its end.
    png.squeeze();

    char* const out = png.data();
    std::memcpy(out, Signature, SignatureSize);
    char* header = out + SignatureSize + ChunkHead;
    header = PutUint32(header, quint32(width));
    header = PutUint32(header, quint32(height));
    // Deflate, the one filter method and no interlace.
    const char layout[] = {char(BitDepth), char(ColourTypeRgba), 0, 0, 0};
    std::memcpy(header, layout, sizeof layout);
    char* next = CloseChunk(out + SignatureSize, "IHDR", HeaderDataSize);
    char* resolution = PutUint32(next + ChunkHead, quint32(image.dotsPerMeterX()));
    resolution = PutUint32(resolution, quint32(image.dotsPerMeterY()));
    *resolution = char(UnitMetre);
    next = CloseChunk(next, "pHYs", ResolutionDataSize);
    next = CloseChunk(next, "IDAT", compressed);
    CloseChunk(next, "IEND", 0);
    return png;
}

} // namespace

QByteArray LayerPicturePng(const QImage& image) {
    if (image.isNull())
        return QByteArray();
    try {
        return Encoded(image);
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
}

} // namespace vask
