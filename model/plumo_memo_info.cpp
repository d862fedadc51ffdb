#include "plumo_memo_info.h"

#include <QImage>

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

PLumoMemoInfo::~PLumoMemoInfo() = default;

bool PLumoMemoInfo::operator==(const PLumoMemoInfo& other) const {
    return layers == other.layers && color == other.color && offsetX == other.offsetX && offsetY == other.offsetY &&
           pendingShiftX == other.pendingShiftX && pendingShiftY == other.pendingShiftY && enabled == other.enabled &&
           opacity == other.opacity;
}

} // namespace vask
