/*
 * On a left-button release, fills a separate image from the released position, puts it in place of
 * the current layer and reports the corners of the filled box.
 */
#include "paint_tool_bucket.h"

#include "flood_fill.h"
#include "paint_core.h"

namespace application {

// A fill that changes nothing still records an entry, like every finished stroke.
void PaintToolBucket::MouseRelease(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton())
        return;
    if (const QImage* layer = ReadLayer(core)) {
        QRect box;
        const QImage filled = FloodFilled(*layer, position, pen.color(), &box);
        if (!filled.isNull()) {
            // Written before FinishStroke below, so the layer already holds the fill when the
            // stroke is finished.
            if (QImage* target = MutableLayer(core))
                *target = filled;
            boundingBox = {box.topLeft(), box.bottomRight()};
            Report(core, boundingBox, 1);
            boundingBox.clear();
        }
    }
    core->FinishStroke();
}

void PaintToolBucket::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    PaintPlain(memo, painter, layerIndex, core);
}

} // namespace application
