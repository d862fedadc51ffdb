#pragma once

#include "camera_work_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class LumoDocument;
}

namespace application {

// The After Effects keyframe text that a layer is copied as: a drawing layer (ACTION or CELL)
// becomes Time Remap and Opacity keyframes, a CAMERA layer Scale, Position, Rotation and Anchor
// Point keyframes. Frame numbers count from 0 at the first frame after the head dummy frames.

// The settings that place the camera: dots per inch of the After Effects composition and of the
// working drawings, and the offsets in pixels between the clip's and the composition's left and
// top sides.
struct AeCameraSettings {
    int aeDpi = 200;
    int workingDpi = 200;
    int leftDiff = 0;
    int topDiff = 0;
};

// One frame of a camera work: its sheet frame number and values 1 to 6 of the cell (position X and
// Y, scale in percent, rotation in degrees, anchor X and Y), each absent when the cell holds none.
struct AeCameraKey {
    int frame = 0;
    std::optional<double> values[CameraWorkValueCount];
};

// The frame list of a drawing layer (one item per row, row 0 the first head dummy frame) made
// ready for the keyframes: empty items after a drawing hold it ("SYMBOL_HYPHEN") until a null
// cell; the first sheet frame takes the drawing or null cell held into it from above, and becomes
// a null cell when it is empty. firstFrameSource, when given, receives the row the first sheet
// frame's item came from (headDummy when it kept its own).
QStringList AeHeldFrameList(QStringList items, int headDummy, int* firstFrameSource = nullptr);

// The whole text for a drawing layer's prepared frame list over durationFrames sheet frames.
QString AeRemapKeyframeText(const QStringList& frameList, int headDummy, int durationFrames);

// The whole text for the keyframes of a camera layer. A key writes a keyframe in each section whose
// values it has (Position and Anchor Point both of theirs), as the build script sets them: a mark
// without coordinates moves no still camera. A scale of 0 gets no Scale keyframe (the
// composition's scale would be infinite).
QString AeCameraKeyframeText(const QList<AeCameraKey>& keys, const AeCameraSettings& settings);

// The text for display column `column` of the document's current time table with headDummy head
// dummy frames; empty when the column is not of an ACTION drawing track, of CELL or of CAMERA.
// Only frames of camera works give camera keyframes: a text instruction holds no values.
QString AeKeyframeTextOfColumn(const vask::LumoDocument& document, int column, int headDummy,
                               const AeCameraSettings& settings);

} // namespace application
