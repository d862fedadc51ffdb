#include "core/platform/pmemory.h"
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vask {

namespace {

// The whole pages inside [data, data + bytes).
template <typename Advise>
void OnWholePages(void* data, std::size_t bytes, Advise advise) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (to > from)
        advise(reinterpret_cast<void*>(from), to - from);
}

} // namespace

void AdviseLargePages(void* data, std::size_t bytes) {
    // A failure leaves the pages as they were, which is all a hint can promise.
    OnWholePages(data, bytes, [](void* from, std::size_t size) { madvise(from, size, MADV_HUGEPAGE); });
}

void ReleasePages(void* data, std::size_t bytes) {
    OnWholePages(data, bytes, [](void* from, std::size_t size) { madvise(from, size, MADV_DONTNEED); });
}

void* MapPages(std::size_t bytes) {
    void* const data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void UnmapPages(void* data, std::size_t bytes) {
    if (data != nullptr)
        munmap(data, bytes);
}

} // namespace vask
