#pragma once

namespace application {

// Rows the grid scrolls while a drag point lies at or past the viewport's top or bottom margin
// (rows of 15 pixels at zoom 100, whatever the zoom, so a far point scrolls faster); negative is
// upward, 0 inside the margins. height is the viewport's height.
int EdgeScrollRows(int margin, int y, int height);

// One step of hand scrolling along one axis: the pointer moved by moved pixels since the stored
// position (positive: right or down); +1 or -1 once it passed more than threshold pixels, else 0.
int HandScrollStep(int moved, int threshold);

} // namespace application
