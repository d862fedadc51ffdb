/*
 * Fills a connected region span by span on an ARGB32 copy of the layer. Each queued point stands
 * for a run of pixels: it is widened to both sides and painted, then the rows below and above are
 * searched for runs that touch it, until the queue is empty.
 */
#include "flood_fill.h"

#include <QQueue>

namespace application {

namespace {

// Queues the rightmost pixel of every run of target pixels of row y within [left, right].
bool QueueRunEnds(const QImage& image, int y, int left, int right, QRgb target, QQueue<QPoint>& queue) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    bool queued = false;
    for (int x = left; x <= right; ++x) {
        // Testing x == right first keeps the read of row[x + 1] inside the row. With target pixels
        // at 2, 3 and 6 in [1, 7], the points 3 and 6 are queued.
        if (row[x] == target && (x == right || row[x + 1] != target)) {
            queue.enqueue(QPoint(x, y));
            queued = true;
        }
    }
    return queued;
}

} // namespace

QImage FloodFilled(const QImage& layer, const QPoint& seed, const QColor& fill, QRect* box) {
    if (box != nullptr)
        *box = QRect();
    if (!layer.rect().contains(seed) || !fill.isValid())
        return QImage();
    // The layer stays untouched even if it already is ARGB32 and shares its pixels here, because
    // the first scanLine call detaches the copy.
    QImage image = layer.convertToFormat(QImage::Format_ARGB32);
    const QRgb fillColor = fill.rgba();
    const QRgb target = reinterpret_cast<const QRgb*>(image.constScanLine(seed.y()))[seed.x()];
    if (target == fillColor)
        return QImage();

    const int width = image.width();
    const int height = image.height();
    int minX = seed.x();
    int maxX = seed.x();
    int minY = seed.y();
    int maxY = seed.y();
    QQueue<QPoint> queue;
    queue.enqueue(seed);
    while (!queue.isEmpty()) {
        const QPoint point = queue.dequeue();
        const int y = point.y();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A run can be queued from more than one span; the later entry finds it painted and is
        // dropped.
        if (row[point.x()] == fillColor)
            continue;
        int left = point.x();
        while (left > 0 && row[left - 1] == target)
            --left;
        int right = point.x();
        while (right < width - 1 && row[right + 1] == target)
            ++right;
        minX = qMin(minX, left);
        maxX = qMax(maxX, right);
        for (int x = left; x <= right; ++x)
            row[x] = fillColor;
        if (y + 1 < height && QueueRunEnds(image, y + 1, left, right, target, queue))
            maxY = qMax(maxY, y + 1);
        if (y - 1 >= 0 && QueueRunEnds(image, y - 1, left, right, target, queue))
            minY = qMin(minY, y - 1);
    }
    if (box != nullptr)
        *box = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    return image.convertToFormat(layer.format());
}

} // namespace application
