#pragma once

#include <QtGlobal>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define BENCH_MEASURES_HEAP 1
#include <malloc.h>
#endif

namespace bench {

// Bytes in use on the heap, or -1 where the C library cannot tell (or a sanitizer owns the heap).
inline qint64 HeapInUse() {
#if BENCH_MEASURES_HEAP
    // Large blocks are mapped on their own and counted apart from the arena.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
#else
    return -1;
#endif
}

} // namespace bench
