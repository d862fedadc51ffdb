// Memory held by a full undo history of one-cell edits on a long time table. Each snapshot must
// cost about one inline's row vector (the path the edit detached), not a whole time table.

#include "bench_heap.h"
#include "model/pundo.h"
#include "model/time_sheet_record.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

const QMap<int, int>& FieldOrder = vask::FieldIdMap;
constexpr int Seconds = 600;
constexpr int Edits = 300;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    vask::TimeSheetRecord record(100, 300, FieldOrder);
    const qint64 heapBeforeTable = bench::HeapInUse();
    record.AddTimeTable(QStringLiteral("bench"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    vask::PLumoTimeTableInfo& table = *record.TimeTableAt(0);
    table.SetDuration(Seconds, 0, FieldOrder);
    record.ClearTimeTableUndo();
    // The table, its baseline shares everything with it.
    const qint64 tableBytes = bench::HeapInUse() - heapBeforeTable;
    const qint64 rowVectorBytes = qint64(table.RowCount()) * qint64(sizeof(vask::PLumoKomaInfo));

    // One edit per commit, walking over the tracks of the CELL and ACTION fields and down the rows.
    const qint64 heapBeforeEdits = bench::HeapInUse();
    for (int i = 0; i < Edits; ++i) {
        const int fieldId = (i % 2 == 0) ? 4 : 0;
        const int track = (i / 2) % table.TrackCount(fieldId);
        const int frame = 24 + (i * 47) % (Seconds * 24);
        table.SetCellValue(fieldId, track, 0, frame, 0, 0, QString::number(i % 50 + 1), 0, 0);
        record.PushTimeTableUndo();
    }
    const qint64 heldBytes = bench::HeapInUse() - heapBeforeEdits;

    const QSharedPointer<vask::PUndoManager> history = record.TimeTableUndos().at(0);
    qint64 estimated = 0;
    for (int i = 1; i <= history->Count(); ++i)
        estimated += history->Entry(i)->Size();

    const bool measured = bench::HeapInUse() >= 0;
    std::printf("time table: %d s, %d rows", Seconds, table.RowCount());
    if (measured)
        std::printf(", %lld bytes", (long long)tableBytes);
    std::printf("\n");
    std::printf("one inline's row vector: %lld bytes\n", (long long)rowVectorBytes);
    std::printf("history: %d entries after %d one-cell edits\n", history->Count(), Edits);
    if (measured) {
        std::printf("heap held by the history: %lld bytes, %.2f row vectors per snapshot, %.4f tables per snapshot\n",
                    (long long)heldBytes, double(heldBytes) / Edits / double(rowVectorBytes),
                    double(heldBytes) / Edits / double(tableBytes));
    } else
        std::printf("heap held by the history: not measured in this build\n");
    std::printf("sizes the history counts: %lld bytes (limit %d)\n", (long long)estimated, history->MemoryLimitBytes());
    return 0;
}
