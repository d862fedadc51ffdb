#include "plumo_memo_info.h"

#include <QImage>

namespace vask {

bool PLumoMemoInfo::Layer::operator==(const Layer& other) const {
    if (visible != other.visible || opacity != other.opacity) {
        return false;
    }
    // Equal keys mean the same shared pixels; otherwise two pixmaps may still hold equal drawings.
    if (pixmap.cacheKey() == other.pixmap.cacheKey()) {
        return true;
    }
    if (pixmap.isNull() || other.pixmap.isNull()) {
        return pixmap.isNull() == other.pixmap.isNull();
    }
    return pixmap.size() == other.pixmap.size() && pixmap.toImage() == other.pixmap.toImage();
}

PLumoMemoInfo::~PLumoMemoInfo() = default;

bool PLumoMemoInfo::operator==(const PLumoMemoInfo& other) const {
    return layers == other.layers && color == other.color && offsetX == other.offsetX && offsetY == other.offsetY &&
           pendingShiftX == other.pendingShiftX && pendingShiftY == other.pendingShiftY && enabled == other.enabled &&
           opacity == other.opacity;
}

} // namespace vask
