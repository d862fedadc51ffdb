// The grid's read path and the cost of one cell write. The grid reads value, font colour and id of
// every visible cell on each paint, so those reads must not allocate; a write on a 600-second table
// copies at most the row vector of the one inline it touches.

#include "model/lumo_document.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// Counts the heap allocations of the whole process (Qt's containers allocate with malloc) while
// `counting` is on. Interposes the C library's allocator where it lets us.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define BENCH_COUNTS_ALLOCATIONS 1
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* malloc(size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}
#endif

namespace {

constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
constexpr int Rows = 40;
constexpr int Columns = 40;
constexpr int Passes = 2000;

// One paint of a 40 x 40 block of cells: value, font colour and id of each.
long ReadBlock(const vask::LumoDocument& document, int firstFrame) {
    long sum = 0;
    for (int frame = firstFrame; frame < firstFrame + Rows; ++frame) {
        for (int column = 0; column < Columns; ++column) {
            sum += document.CellValueAtColumn(column, frame, 0, 0).size();
            sum += document.CellFontColorIdAtColumn(column, frame, 0);
            sum += document.CellIdAtColumn(column, frame, 0);
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    vask::LumoDocument document(100, 300, FieldOrder, vask::FieldIdMap);
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(600, 0);
    while (document.ColumnCount() < Columns)
        document.InsertTrack(0, document.TrackCount(0), true, true);
    for (int frame = 0; frame < Rows; ++frame) {
        for (int column = 0; column < Columns; column += 3)
            document.SetCellValueAtColumn(column, 100 + frame, 0, 0, QString::number(frame + 1), 0, 1);
    }
    document.ClearTimeTableUndo();

    // --- Read path ---------------------------------------------------------------------------
    long checksum = ReadBlock(document, 100);
#if BENCH_COUNTS_ALLOCATIONS
    allocations = 0;
    counting = true;
#endif
    QElapsedTimer timer;
    timer.start();
    for (int pass = 0; pass < Passes; ++pass)
        checksum += ReadBlock(document, 100 + pass % 8);
    const qint64 readNs = timer.nsecsElapsed();
#if BENCH_COUNTS_ALLOCATIONS
    counting = false;
    const long readAllocations = allocations.load();
#endif
    std::printf("read path: %d x %d cells (value, colour, id), %.1f us per paint, %.1f ns per cell\n", Rows, Columns,
                double(readNs) / Passes / 1000.0, double(readNs) / Passes / (Rows * Columns));
#if BENCH_COUNTS_ALLOCATIONS
    std::printf("read path heap allocations in %d paints: %ld (must be 0)\n", Passes, readAllocations);
#else
    std::printf("read path heap allocations: not counted in this build\n");
#endif

    // --- One cell write on a 600-second table ------------------------------------------------
    constexpr int Writes = 300;
    qint64 sharedNs = 0;
    qint64 unsharedNs = 0;
    for (int i = 0; i < Writes; ++i) {
        // After a commit the row vector is shared with the snapshot: the write copies it once.
        document.PushTimeTableUndo();
        timer.restart();
        document.SetCellValue(4, i % 7, 0, 24 + i, 0, 0, QStringLiteral("7"), 0, 0);
        sharedNs += timer.nsecsElapsed();
        // A second write to the same inline finds it unshared.
        timer.restart();
        document.SetCellValue(4, i % 7, 0, 25 + i, 0, 0, QStringLiteral("8"), 0, 0);
        unsharedNs += timer.nsecsElapsed();
    }
    std::printf("SetCellValue on %d rows: %.1f us right after a commit (copies one row vector of %lld bytes), "
                "%.2f us when unshared\n",
                document.RowCount(), double(sharedNs) / Writes / 1000.0,
                (long long)(document.RowCount() * qint64(sizeof(vask::PLumoKomaInfo))),
                double(unsharedNs) / Writes / 1000.0);
    std::printf("(checksum %ld)\n", checksum);
    return 0;
}
