/*
 * Maps private memory with an inaccessible page behind it and passes paging hints to the kernel;
 * mappings round sizes up to whole pages, hints shrink their range inward.
 */
#include "core/platform/pmemory.h"
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vask {

namespace {

std::size_t PageBytes() {
    return std::size_t(sysconf(_SC_PAGESIZE));
}

// `bytes` rounded up to whole pages.
std::size_t WholePages(std::size_t bytes) {
    return (bytes + PageBytes() - 1) & ~(PageBytes() - 1);
}

// The whole pages inside [data, data + bytes).
template <typename Advise>
void OnWholePages(void* data, std::size_t bytes, Advise advise) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, data at 5000 and 10000 bytes give from 8192 and to 12288, one page.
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

// Whole pages of a private anonymous mapping lose their contents and read as zero afterwards;
// partial pages at the ends keep theirs.
void ReleasePages(void* data, std::size_t bytes) {
    OnWholePages(data, bytes, [](void* from, std::size_t size) { madvise(from, size, MADV_DONTNEED); });
}

void* MapPages(std::size_t bytes) {
    const std::size_t usable = WholePages(bytes);
    void* const data = mmap(nullptr, usable + PageBytes(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return nullptr;
    // Only the usable part is opened, so running past it faults on the last page.
    if (mprotect(data, usable, PROT_READ | PROT_WRITE) != 0) {
        munmap(data, usable + PageBytes());
        return nullptr;
    }
    return data;
}

// Needs the byte count given to MapPages, as the mapped length is recomputed from it.
void UnmapPages(void* data, std::size_t bytes) {
    if (data != nullptr)
        munmap(data, WholePages(bytes) + PageBytes());
}

} // namespace vask
