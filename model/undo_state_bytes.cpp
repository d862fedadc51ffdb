#include "undo_state_bytes.h"

#include "plumo_header_info.h"

#include <QPixmap>
#include <QSet>

namespace vask {

namespace {

template <typename T>
bool SameStorage(const QVector<T>& a, const QVector<T>& b) {
    return a.constData() == b.constData();
}

template <typename T>
qint64 VectorBytes(const QVector<T>& vector) {
    return qint64(vector.capacity()) * qint64(sizeof(T));
}

} // namespace

qint64 PixmapBytes(const QPixmap& pixmap) {
    if (pixmap.isNull())
        return 0;
    return qint64(pixmap.width()) * pixmap.height() * qMax(pixmap.depth(), 8) / 8;
}

qint64 UndoDetachedBytes(const PLumoMemoInfo& before, const PLumoMemoInfo& after) {
    if (before.layers.isEmpty() || SameStorage(before.layers, after.layers))
        return 0;
    QSet<qint64> livePixmaps;
    for (const PLumoMemoInfo::Layer& layer : after.layers)
        livePixmaps.insert(layer.pixmap.cacheKey());
    qint64 bytes = VectorBytes(before.layers);
    for (const PLumoMemoInfo::Layer& layer : before.layers) {
        if (!livePixmaps.contains(layer.pixmap.cacheKey()))
            bytes += PixmapBytes(layer.pixmap);
    }
    return bytes;
}

qint64 UndoDetachedBytes(const PLumoHeaderInfo& before, const PLumoHeaderInfo& after) {
    return UndoDetachedBytes(before.compositeSlipMemo, after.compositeSlipMemo);
}

} // namespace vask
