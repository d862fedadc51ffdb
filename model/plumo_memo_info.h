#pragma once

#include <QPixmap>
#include <QVector>

namespace vask {

// A hand-drawn raster memo: of a cell entry, a time table's white board and header memo, and a
// sheet's combined-cut slip. A value: copies share the layer vector and the pixmaps until one side
// writes, so a snapshot taken before an edit keeps what it saw.
class PLumoMemoInfo {
public:
    struct Layer {
        QPixmap pixmap;
        bool visible = true; // the paint tools act on a visible layer only
        int opacity = 100;   // percent; carried with the layer, neither saved nor drawn with

        bool operator==(const Layer& other) const;
        bool operator!=(const Layer& other) const { return !(*this == other); }
    };

    PLumoMemoInfo() = default;
    PLumoMemoInfo(const PLumoMemoInfo&) = default;
    PLumoMemoInfo(PLumoMemoInfo&&) = default;
    PLumoMemoInfo& operator=(const PLumoMemoInfo&) = default;
    PLumoMemoInfo& operator=(PLumoMemoInfo&&) = default;
    virtual ~PLumoMemoInfo();

    bool operator==(const PLumoMemoInfo& other) const;
    bool operator!=(const PLumoMemoInfo& other) const { return !(*this == other); }

    QVector<Layer> layers; // none: no drawing
    int color = 0;         // index into MemoBackgroundColors
    int offsetX = 0;       // position of the drawing relative to its anchor, layer pixels
    int offsetY = 0;
    int pendingShiftX = 0; // where the paint engine draws while the area is resized; not saved
    int pendingShiftY = 0;
    bool enabled = true; // the paint tools act on the memo only while true
    int opacity = 100;   // percent
};

} // namespace vask
