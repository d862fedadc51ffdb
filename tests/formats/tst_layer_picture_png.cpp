/*
 * Encodes test images to PNG through LayerPicturePng and judges the bytes by what Qt's PNG loader
 * reads back from them. The builder functions make images with chosen alpha, size and pixel
 * format; a table of them runs through one comparison with the PNG that pngtest::Png gives for the
 * same image. Further tests send layers through the project's JSON writer and reader, list the
 * chunks in the encoded bytes, and check repeatability and the null image. The tests share no
 * state, so they can run alone and in any order.
 */
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "formats/layer_picture_png.h"
#include "formats/plumo_json_converter.h"
#include "model/plumo_memo_info.h"

#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>

using vask::LayerPicturePng;
using vask::PLumoMemoInfo;

namespace {

// Taken from the layer type so the builders follow it. The code that writes QRgb lines directly
// needs this to stay a format of 32 bits a pixel.
constexpr QImage::Format LayerFormat = PLumoMemoInfo::Layer::Format;

// A failed load leaves the image null, which is how a caller learns that the bytes were no
// readable PNG.
QImage Decoded(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

// Every alpha (across) with colour values up to it (down): each premultiplied value there is.
QImage EveryPremultipliedPixel() {
    QImage image(256, 256, LayerFormat);
    for (int y = 0; y < 256; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // For y = 200 and alpha = 100 the pixel gets red 100, green 55 and blue 1400 % 101 = 87.
        // No colour exceeds its alpha, as premultiplied pixels require.
        for (int alpha = 0; alpha < 256; ++alpha)
            line[alpha] = qRgba(std::min(y, alpha), std::min(255 - y, alpha), (y * 7) % (alpha + 1), alpha);
    }
    return image;
}

// Antialiased pen strokes on a transparent layer, as the memo tools draw them.
QImage Strokes(int width, int height) {
    QImage image(width, height, LayerFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        QPainterPath path(QPointF(width * 0.1 * (i + 1), height * 0.9));
        path.cubicTo(width * 0.3, height * 0.1 * i, width * 0.7, height, width * 0.9, height * 0.2 * i);
        // From i = 0 to 4 the pen goes from alpha 120 and width 1 to alpha 240 and width 5, so
        // strokes overlap at several opacities.
        painter.setPen(QPen(QColor::fromHsv(i * 70, 200, 180, 120 + i * 30), 1 + i, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
    return image;
}

// Bytes zlib cannot shrink: the stream comes out larger than the pixels.
QImage Noise(int width, int height) {
    // Random bytes are valid pixels in straight alpha whatever their values. Written into a
    // premultiplied format they could hold colours above their alpha, so the conversion comes
    // last.
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), width);
    return image.convertToFormat(LayerFormat);
}

QImage Filled(int width, int height, QImage::Format format, const QColor& color) {
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

QImage Indexed() {
    QImage image(9, 5, QImage::Format_Indexed8);
    // One clear, one half-transparent and one opaque entry. Pixel (2, 2) takes index 4 % 3 = 1,
    // the half-transparent one.
    image.setColorTable({qRgba(0, 0, 0, 0), qRgba(200, 10, 30, 128), qRgb(5, 250, 60)});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + y) % 3));
    }
    return image;
}

// The chunk types of a PNG, in order.
QList<QByteArray> ChunkTypes(const QByteArray& png) {
    QList<QByteArray> types;
    for (int at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        types << png.mid(at + 4, 4);
        // Steps over length, type and checksum, 12 bytes, plus the data. An IHDR at 8 with 13 data
        // bytes leads to 8 + 12 + 13 = 33.
        at += 12 + int(length);
    }
    return types;
}

} // namespace

class TestLayerPicturePng : public QObject {
    Q_OBJECT

private slots:
    void readsBackAsQtsWriterStoresIt_data();
    void readsBackAsQtsWriterStoresIt();
    void layerPixelsComeBackUnchanged();
    void fileHoldsHeaderResolutionAndOneImageChunk();
    void equalPixelsGiveEqualBytes();
    void nullImageGivesNothing();
};

void TestLayerPicturePng::readsBackAsQtsWriterStoresIt_data() {
    QTest::addColumn<QImage>("image");
    QTest::newRow("every premultiplied pixel") << EveryPremultipliedPixel();
    QTest::newRow("strokes on a transparent cell memo") << Strokes(512, 300);
    QTest::newRow("largest white board") << Strokes(1280, 800);
    QTest::newRow("noise, larger than its pixels once deflated") << Noise(300, 200);
    QTest::newRow("one transparent pixel") << Filled(1, 1, LayerFormat, Qt::transparent);
    QTest::newRow("one row") << Strokes(700, 1);
    QTest::newRow("one column") << Strokes(1, 700);
    // With alpha 3, a detour through premultiplied pixels would turn green 200 into 2 and back
    // into 170.
    QTest::newRow("straight alpha") << Filled(20, 10, QImage::Format_ARGB32, QColor(10, 200, 99, 3));
    QTest::newRow("opaque") << Filled(20, 10, QImage::Format_RGB32, QColor(10, 200, 99));
    QTest::newRow("RGBA bytes") << Filled(20, 10, QImage::Format_RGBA8888, QColor(250, 1, 128, 77));
    QTest::newRow("indexed with alpha") << Indexed();
}

// The pixels a peer's PNG reader finds are those Qt's own writer would have stored.
void TestLayerPicturePng::readsBackAsQtsWriterStoresIt() {
    QFETCH(QImage, image);
    const QImage ours = Decoded(LayerPicturePng(image));
    const QImage qts = Decoded(pngtest::Png(image));
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.size(), image.size());
    // QImage counts images of different formats as unequal, and the loader may pick a format per
    // file, so both are brought to one format first.
    QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32), qts.convertToFormat(QImage::Format_ARGB32));
}

// Saved and read back through the project reader, a layer has every pixel it had.
void TestLayerPicturePng::layerPixelsComeBackUnchanged() {
    for (const QImage& image : {EveryPremultipliedPixel(), Strokes(512, 300), Noise(64, 48)}) {
        QJsonObject object;
        vask::PLumoJsonConverter::WriteImage(object, QStringLiteral("imageData"), image);
        const PLumoMemoInfo::Layer layer = vask::PLumoJsonConverter::ReadPicture(object, "imageData", 11);
        QCOMPARE(layer.Size(), image.size());
        // Compared without conversion, so the layer must come back in the same pixel format too.
        QCOMPARE(layer.Pixmap(), image);
    }
}

void TestLayerPicturePng::fileHoldsHeaderResolutionAndOneImageChunk() {
    QImage image = Strokes(40, 30);
    image.setDotsPerMeterX(2835);
    // Unlike the horizontal value, so that swapped axes would show.
    image.setDotsPerMeterY(5670);
    const QByteArray png = LayerPicturePng(image);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(ChunkTypes(png), (QList<QByteArray>{"IHDR", "pHYs", "IDAT", "IEND"}));
    const QImage read = Decoded(png);
    QCOMPARE(read.dotsPerMeterX(), 2835);
    QCOMPARE(read.dotsPerMeterY(), 5670);
}

// A save encodes each picture again: the same pixels must give the same file every time.
void TestLayerPicturePng::equalPixelsGiveEqualBytes() {
    const QImage image = Strokes(300, 120);
    const QByteArray png = LayerPicturePng(image);
    QCOMPARE(LayerPicturePng(image), png);
    // The copy has its own pixel buffer, so the bytes may depend on the pixels only.
    QCOMPARE(LayerPicturePng(image.copy()), png);
    // One more row must change the bytes; otherwise a constant result would pass the checks above.
    QVERIFY(LayerPicturePng(Strokes(300, 121)) != png);
}

void TestLayerPicturePng::nullImageGivesNothing() {
    QVERIFY(LayerPicturePng(QImage()).isEmpty());
}

LUMO_TEST_MAIN(TestLayerPicturePng)
#include "tst_layer_picture_png.moc"
