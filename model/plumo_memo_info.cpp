#include "plumo_memo_info.h"

#include <QBuffer>
#include <QImageReader>

#include <atomic>
#include <mutex>
#include <new>
#include <utility>

namespace vask {

namespace {

// The picture of `png` in the layer format. A body that does not decode to the size its header
// declared shows as a transparent image of that size, so the layer keeps its place and a save
// its bytes; the size was admitted by the reader's budget, a decode of another size was not.
QImage DecodedPicture(const QByteArray& png, const QSize& declaredSize) {
    try {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        QImage decoded;
        if (reader.read(&decoded) && decoded.size() == declaredSize) {
            // One format for every layer: the paint tools draw on it and equal drawings compare equal.
            decoded.convertTo(PLumoMemoInfo::Layer::Format);
            if (decoded.format() == PLumoMemoInfo::Layer::Format)
                return decoded;
        }
        QImage blank(declaredSize, PLumoMemoInfo::Layer::Format);
        blank.fill(Qt::transparent);
        return blank;
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}

} // namespace

// Immutable but for its decode, which happens once whichever copy or thread asks first.
class PLumoMemoInfo::Layer::Picture {
public:
    Picture(QByteArray png, QSize declaredSize)
        : png(std::move(png))
        , declaredSize(declaredSize) {}

    const QImage& Decoded() const {
        std::call_once(once, [this] {
            decoded = DecodedPicture(png, declaredSize);
            done.store(true, std::memory_order_release);
        });
        return decoded;
    }
    bool IsDecoded() const { return done.load(std::memory_order_acquire); }

    const QByteArray png;
    const QSize declaredSize;

private:
    mutable std::once_flag once;
    mutable QImage decoded;
    mutable std::atomic<bool> done{false};
};

PLumoMemoInfo::Layer::Layer(QImage image, bool visible, int opacity)
    : visible(visible)
    , opacity(opacity)
    , image(std::move(image)) {}

PLumoMemoInfo::Layer PLumoMemoInfo::Layer::FromEncoded(QByteArray png, QSize declaredSize) {
    Layer layer;
    layer.picture = std::make_shared<const Picture>(std::move(png), declaredSize);
    layer.materialized = false;
    return layer;
}

const QImage& PLumoMemoInfo::Layer::Pixmap() const {
    return materialized ? image : picture->Decoded();
}

QImage& PLumoMemoInfo::Layer::EditablePixmap() {
    if (!materialized) {
        image = picture->Decoded();
        materialized = true;
    }
    return image;
}

void PLumoMemoInfo::Layer::SetPixmap(QImage pixels) {
    image = std::move(pixels);
    materialized = true;
    // The picture stays only when handed back its own pixels unchanged (an undo restoring them).
    if (!EncodedIsCurrent())
        picture.reset();
}

QSize PLumoMemoInfo::Layer::Size() const {
    return materialized ? image.size() : picture->declaredSize;
}

bool PLumoMemoInfo::Layer::IsNull() const {
    return materialized ? image.isNull() : picture->declaredSize.isEmpty();
}

bool PLumoMemoInfo::Layer::IsDecoded() const {
    return materialized || picture->IsDecoded();
}

bool PLumoMemoInfo::Layer::EncodedIsCurrent() const {
    if (picture == nullptr)
        return false;
    if (!materialized)
        return true;
    // Every write detaches the image from the picture's decode and so changes its cache key; a
    // conversion in place is checked by the format as well.
    if (!picture->IsDecoded())
        return false;
    const QImage& decoded = picture->Decoded();
    return image.cacheKey() == decoded.cacheKey() && image.format() == decoded.format();
}

const QByteArray& PLumoMemoInfo::Layer::Encoded() const {
    static const QByteArray none;
    return picture != nullptr ? picture->png : none;
}

PLumoMemoInfo::Layer::Storage PLumoMemoInfo::Layer::HeldStorage() const {
    Storage storage;
    qint64 decodedKey = 0;
    if (picture != nullptr) {
        storage.pictureKey = picture.get();
        storage.pictureBytes = picture->png.size();
        if (picture->IsDecoded()) {
            const QImage& decoded = picture->Decoded();
            decodedKey = decoded.cacheKey();
            storage.pictureBytes += decoded.isNull() ? 0 : qint64(decoded.sizeInBytes());
        }
    }
    if (materialized && !image.isNull() && image.cacheKey() != decodedKey) {
        storage.pixelsKey = image.cacheKey();
        storage.pixelBytes = image.sizeInBytes();
    }
    return storage;
}

bool PLumoMemoInfo::Layer::operator==(const Layer& other) const {
    if (visible != other.visible || opacity != other.opacity)
        return false;
    // One encoding shows one drawing; different encodings may still show equal ones.
    if (EncodedIsCurrent() && other.EncodedIsCurrent() &&
        (picture == other.picture || picture->png == other.picture->png))
        return true;
    const QImage& pixels = Pixmap();
    const QImage& otherPixels = other.Pixmap();
    // Equal keys mean the same shared pixels; otherwise two images may still hold equal drawings.
    if (pixels.cacheKey() == otherPixels.cacheKey())
        return true;
    if (pixels.isNull() || otherPixels.isNull())
        return pixels.isNull() == otherPixels.isNull();
    if (pixels.size() != otherPixels.size())
        return false;
    // QImage compares formats before pixels; the same drawing in another format is still equal.
    if (pixels.format() != otherPixels.format())
        return pixels.convertToFormat(Format) == otherPixels.convertToFormat(Format);
    return pixels == otherPixels;
}

PLumoMemoInfo::~PLumoMemoInfo() = default;

bool PLumoMemoInfo::operator==(const PLumoMemoInfo& other) const {
    return layers == other.layers && color == other.color && offsetX == other.offsetX && offsetY == other.offsetY &&
           pendingShiftX == other.pendingShiftX && pendingShiftY == other.pendingShiftY && enabled == other.enabled &&
           opacity == other.opacity;
}

} // namespace vask
