#pragma once

#include <QCursor>

#include <memory>

namespace application {

// The eraser cursors, built once per process on first use: a white square of the eraser's side
// with a black outline, centred in a 32 x 32 image.
class PaintToolResource {
public:
    static PaintToolResource& Instance();

    PaintToolResource();
    PaintToolResource(const PaintToolResource&) = delete;
    PaintToolResource& operator=(const PaintToolResource&) = delete;

    QCursor* SmallCursor() const { return smallCursor.get(); }
    QCursor* MediumCursor() const { return mediumCursor.get(); }
    QCursor* LargeCursor() const { return largeCursor.get(); }
    int SmallSide() const { return smallSide; }
    int MediumSide() const { return mediumSide; }
    int LargeSide() const { return largeSide; }

    // The cursor image of an eraser of the side, in layer pixels.
    static QImage CursorImage(int side);

private:
    std::unique_ptr<QCursor> smallCursor;
    std::unique_ptr<QCursor> mediumCursor;
    std::unique_ptr<QCursor> largeCursor;
    int smallSide = 4;
    int mediumSide = 16;
    int largeSide = 32;
};

} // namespace application
