// The grid's drawing counts on a full combined cut (10 sheets, 26 ACTION layers of 60 seconds
// each), beside a plain read of every ACTION cell of every sheet in the same run: a full recount
// after one typed cell should cost at most eight such reads; the counts the display keeps between
// counts, which number again only the typed layer, at most one.

#include "bench_combined_cut.h"
#include "bench_summary.h"
#include "bench_timing.h"
#include "model/drawing_counts.h"

#include <QGuiApplication>

#include <array>
#include <cstdio>

namespace {

constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
constexpr int Runs = 15;
constexpr double FullTarget = 8.0;
constexpr double KeptTarget = 1.0;

// Reads value 0 of every ACTION cell of every sheet's last time table.
long ReadAllActionCells(const vask::LumoDocument& document) {
    long sum = 0;
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        const vask::TimeSheetRecord& record = document.TimeSheetAt(sheet);
        const vask::PLumoTimeTableInfo& table = *record.TimeTableAt(record.TimeTableCount() - 1);
        for (int track = 0; track < table.TrackCount(vask::ActionFieldId); ++track) {
            for (int row = 0; row < table.RowCount(); ++row)
                sum += table.CellValue(vask::ActionFieldId, track, 0, row, 0, 0).size();
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vask::RegisterSymbolTexts();

    vask::LumoDocument document(100, 300, FieldOrder, vask::FieldIdMap);
    benchcut::FillCombinedCut(document);

    long checksum = 0;
    const double readMs = benchtiming::MedianMs(Runs, [&] { checksum += ReadAllActionCells(document); });
    int typed = 0;
    // One typed cell before each count, in the layers one after another, as the display sees it.
    const auto typeOneCell = [&] {
        document.SetCellValue(vask::ActionFieldId, typed % benchcut::Layers, 0, benchcut::Head + 3 + 2 * typed, 0, 0,
                              QString::number(100 + typed), 0, 0);
        ++typed;
    };
    vask::ActionDrawingFigures full;
    const double fullMs = benchtiming::MedianMs(
        Runs, [&] { full = vask::CountActionDrawings(document); }, typeOneCell);
    vask::ActionDrawingCounter counter;
    counter.Count(document);
    vask::ActionDrawingFigures kept;
    int numbered = 0;
    const double keptMs = benchtiming::MedianMs(
        Runs,
        [&] {
            kept = counter.Count(document);
            numbered = counter.LayersNumbered();
        },
        typeOneCell);
    const vask::ActionDrawingFigures last = vask::CountActionDrawings(document);

    std::printf("cut: %d sheets x %d ACTION layers x %d s (%d rows each)\n", benchcut::Sheets, benchcut::Layers,
                benchcut::Seconds, document.RowCount());
    std::printf("plain read of every ACTION cell of every sheet: %.2f ms\n", readMs);
    std::printf("full recount after one typed cell: %.2f ms (%d in this table, %d over the cut), %.1fx the read\n",
                fullMs, full.currentTable, full.wholeCut, fullMs / readMs);
    std::printf("kept counts after one typed cell: %.2f ms (%d layer(s) numbered again), %.2fx the read\n", keptMs,
                numbered, keptMs / readMs);
    std::printf("kept counts equal a full recount: %s\n",
                kept.currentTable == last.currentTable && kept.wholeCut == last.wholeCut ? "yes" : "NO");
    std::printf("(checksum %ld)\n", checksum);
    benchsummary::Ratio("drawing counts, full recount, 10x26x60 s cut", fullMs, "ms", "plain read of the cut's ACTION",
                        readMs, FullTarget);
    benchsummary::Ratio("drawing counts kept, after one typed cell", keptMs, "ms", "plain read of the cut's ACTION",
                        readMs, KeptTarget);
    return 0;
}
