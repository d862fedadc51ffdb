#pragma once

#include "lumo_constants.h"

namespace vask {

// The longest time table the header lets a user make: 600 seconds. Imports refuse files that would
// make a longer one, so a damaged or hostile file cannot make the program allocate without bound.
constexpr int MaxTimeTableFrames = 600 * FramesPerSecond;

} // namespace vask
