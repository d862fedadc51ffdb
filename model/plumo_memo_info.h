#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

namespace vask {

// A hand-drawn raster memo: of a cell entry, a time table's white board and header memo, and a
// sheet's combined-cut slip. A value: copies share the layer vector and the images until one side
// writes, so a snapshot taken before an edit keeps what it saw.
//
// Layers are QImage, not QPixmap: an image may be read on any thread and its reference count is
// atomic, so the autosave worker writes a shared copy while the GUI thread draws on (QPainter
// detaches a shared image before it paints).
class PLumoMemoInfo {
public:
    struct Layer {
        // Every layer image has this format: new layers are made in it and decoded ones converted.
        static constexpr QImage::Format Format = QImage::Format_ARGB32_Premultiplied;

        QImage pixmap;       // the layer's drawing
        bool visible = true; // the paint tools act on a visible layer only
        int opacity = 100;   // percent; carried with the layer, neither saved nor drawn with
        // The picture as a file held it (PNG), kept beside the pixels it was read into, so that a
        // save writes it again instead of encoding pixels nobody changed. Any write to `pixmap`
        // (QPainter, bits(), fill, assignment) gives the image a new cache key and ends its use.
        QByteArray encoded = {};
        qint64 encodedKey = 0;

        // Whether `encoded` still shows exactly what `pixmap` holds.
        bool EncodedIsCurrent() const;
        // Keeps `png` as the encoding of what `pixmap` holds now.
        void KeepEncoded(QByteArray png);

        // The pixels and the marks; the kept encoding is not compared.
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
