/*
 * Turns pointer positions and movements into signed scroll steps, keeping no state between calls.
 */
#include "edge_scroll.h"

namespace application {

namespace {

constexpr int EdgeRowPixels = 15;

} // namespace

int EdgeScrollRows(int margin, int y, int height) {
    // Margin 10, height 100: y 90 gives 1, y 105 gives 2.
    if (y >= height - margin)
        return (y + margin - height) / EdgeRowPixels + 1;
    if (y <= margin)
        return -((margin - y) / EdgeRowPixels) - 1;
    return 0;
}

int HandScrollStep(int moved, int threshold) {
    if (moved > threshold)
        return 1;
    if (moved < -threshold)
        return -1;
    return 0;
}

} // namespace application
