#include "core/platform/pmemory.h"
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vask {

void AdviseLargePages(void* data, std::size_t bytes) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // A failure leaves the pages as they were, which is all a hint can promise.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace vask
