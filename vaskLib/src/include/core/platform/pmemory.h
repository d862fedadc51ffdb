#pragma once

#include <cstddef>

namespace vask {

// Asks the system to back the whole pages inside [data, data + bytes) with large pages when they
// are first written. A buffer of hundreds of megabytes that is filled once, front to back, then
// costs a few hundred page faults instead of tens of thousands. Only a hint: where the system has
// no such pages, or the range holds no whole large page, nothing changes.
void AdviseLargePages(void* data, std::size_t bytes);

// Gives the whole pages inside [data, data + bytes) back to the system: what they held is no longer
// needed, and they read as zeros if touched again. The buffer stays allocated and is freed as usual.
void ReleasePages(void* data, std::size_t bytes);

// Pages of their own for a large buffer that is written only in part: they never come from the
// heap's free room, which the objects allocated meanwhile can then use, and each is backed by memory
// only when first written. The page after the last one is kept from any use, so that a write past
// the buffer's end faults instead of reaching another buffer. Null when the system has none to give.
// UnmapPages takes exactly what MapPages gave.
void* MapPages(std::size_t bytes);
void UnmapPages(void* data, std::size_t bytes);

} // namespace vask
