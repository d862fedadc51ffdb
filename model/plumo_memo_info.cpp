#include "plumo_memo_info.h"

#include <QImage>

#include <utility>

namespace vask {

bool PLumoMemoInfo::Layer::operator==(const Layer& other) const {
    if (visible != other.visible || opacity != other.opacity) {
        return false;
    }
    // Equal keys mean the same shared pixels; otherwise two images may still hold equal drawings.
    if (pixmap.cacheKey() == other.pixmap.cacheKey()) {
        return true;
    }
    if (pixmap.isNull() || other.pixmap.isNull()) {
        return pixmap.isNull() == other.pixmap.isNull();
    }
    if (pixmap.size() != other.pixmap.size()) {
        return false;
    }
    // QImage compares formats before pixels; the same drawing in another format is still equal.
    if (pixmap.format() != other.pixmap.format()) {
        return pixmap.convertToFormat(Format) == other.pixmap.convertToFormat(Format);
    }
    return pixmap == other.pixmap;
}

bool PLumoMemoInfo::Layer::EncodedIsCurrent() const {
    // A conversion in place keeps the cache key, so the format is checked as well.
    return !encoded.isEmpty() && !pixmap.isNull() && pixmap.cacheKey() == encodedKey && pixmap.format() == Format;
}

void PLumoMemoInfo::Layer::KeepEncoded(QByteArray png) {
    encoded = std::move(png);
    encodedKey = pixmap.cacheKey();
}

PLumoMemoInfo::~PLumoMemoInfo() = default;

bool PLumoMemoInfo::operator==(const PLumoMemoInfo& other) const {
    return layers == other.layers && color == other.color && offsetX == other.offsetX && offsetY == other.offsetY &&
           pendingShiftX == other.pendingShiftX && pendingShiftY == other.pendingShiftY && enabled == other.enabled &&
           opacity == other.opacity;
}

} // namespace vask
