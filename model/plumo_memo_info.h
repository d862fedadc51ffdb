#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QVector>

#include <memory>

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
    // One layer's drawing. A layer read from a file holds the picture as the file held it (PNG)
    // and decodes it only when its pixels are first asked for: a project holds tens of thousands
    // of small pictures, most of which are never shown. The encoding is kept while the pixels are
    // unchanged, so that a save writes it again instead of encoding pixels nobody changed.
    struct Layer {
        // Every layer image has this format: new layers are made in it and decoded ones converted.
        static constexpr QImage::Format Format = QImage::Format_ARGB32_Premultiplied;

        Layer(QImage image = {}, bool visible = true, int opacity = 100);
        // A layer showing `png`, decoded when first needed. `declaredSize` is the size its header
        // states; a body that does not decode to it shows as a transparent image of that size.
        static Layer FromEncoded(QByteArray png, QSize declaredSize);

        // The pixels. The first call on an encoded layer decodes; copies of the layer share that
        // decode, and it is safe from several threads at once.
        const QImage& Pixmap() const;
        // The layer's own image, to draw on (QPainter, fill, bits()). Any write gives the image a
        // new cache key, which ends the use of the kept encoding.
        QImage& EditablePixmap();
        void SetPixmap(QImage image);

        // Neither decodes.
        QSize Size() const;
        bool IsNull() const;
        // Whether the pixels exist yet; an encoded layer nobody looked at has none.
        bool IsDecoded() const;

        // Whether Encoded() still shows exactly what Pixmap() holds.
        bool EncodedIsCurrent() const;
        // The PNG the layer was read from; empty for a layer made from pixels.
        const QByteArray& Encoded() const;

        // What the layer holds beside itself, for the undo memory count: pixels of its own (drawn
        // on or made from pixels), and the picture it was read from with that picture's decode once
        // there is one. Copies sharing a part have the same key for it; a key of 0 holds nothing.
        struct Storage {
            qint64 pixelsKey = 0;
            qint64 pixelBytes = 0;
            const void* pictureKey = nullptr;
            qint64 pictureBytes = 0;
        };
        Storage HeldStorage() const;

        // The pixels and the marks; layers showing one encoding compare equal without decoding.
        bool operator==(const Layer& other) const;
        bool operator!=(const Layer& other) const { return !(*this == other); }

        bool visible = true; // the paint tools act on a visible layer only
        int opacity = 100;   // percent; carried with the layer, neither saved nor drawn with

    private:
        class Picture;

        // The picture as read, shared by the copies of the layer; null for a layer made from pixels.
        std::shared_ptr<const Picture> picture;
        // The layer's own pixels; unused while `materialized` is false. Taken from the picture's
        // decode they share its cache key until a write changes them.
        QImage image;
        bool materialized = true;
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
