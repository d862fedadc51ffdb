#pragma once

namespace application {

// The ids of the CAMERA field's blocks.
constexpr int CameraWorkCellId = 0;
constexpr int CameraInstructionCellId = 1;

// A camera work moves six quantities, in this order: position X and Y, scale, rotation, anchor X
// and Y. A camera work's cells keep them in values 1 to 6.
constexpr int CameraWorkValueCount = 6;
constexpr int FirstCameraWorkValue = 1;

// One camera work of the CAMERA field: its kind (a code of the camera-work table, -1 when none is
// chosen) and the values at its first and its last frame, which the frames between share out.
// Positions and anchors are in pixels, the scale in percent, the rotation in degrees.
struct CameraWorkInfo {
    virtual ~CameraWorkInfo() = default;

    int code = -1;
    double startPosX = 0.0;
    double endPosX = 0.0;
    double startPosY = 0.0;
    double endPosY = 0.0;
    double startScale = 100.0;
    double endScale = 100.0;
    double startRotation = 0.0;
    double endRotation = 0.0;
    double startAnchorX = 0.0;
    double endAnchorX = 0.0;
    double startAnchorY = 0.0;
    double endAnchorY = 0.0;
};

} // namespace application
