// The drawing-count display recounts the whole combined cut after every typed ACTION value. On a
// full cut (10 sheets, 26 ACTION layers of 60 seconds each) one recount is measured beside a plain
// read of every ACTION cell of every sheet in the same run; the recount should cost at most eight
// such reads.

#include "../common/bench_timing.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
constexpr int Sheets = 10;
constexpr int Layers = 26;
constexpr int Seconds = 60;
constexpr int Runs = 15;
constexpr double Target = 8.0;

// Key drawings every eight frames, in-betweens on twos between them, now and then a second tick;
// the keys come back (so runs recur, also backwards) and differ a little from layer to layer.
QString CellAt(int sheet, int layer, int frame) {
    if (frame % 8 == 0) {
        const int key = frame / 8 % 12;
        return QString::number((key < 6 ? key : 12 - key) + 1 + (sheet + layer) % 3);
    }
    if (frame % 2 == 1)
        return QString();
    return frame % 48 == 22 ? vask::Tick2Token : vask::Tick1Token;
}

void FillCut(vask::LumoDocument& document) {
    document.Reset();
    for (int sheet = 0; sheet < Sheets; ++sheet) {
        if (sheet > 0)
            document.AppendTimeSheet();
        document.SetCurrentTimeSheetIndex(sheet);
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        document.SetCurrentTimeTableIndex(0);
        document.SetDuration(Seconds, 0);
        while (document.TrackCount(vask::ActionFieldId) < Layers)
            document.InsertTrack(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId), false, false);
        for (int layer = 0; layer < Layers; ++layer) {
            document.SetTrackName(vask::ActionFieldId, layer, QString(QChar('A' + layer)));
            for (int frame = 0; frame < Seconds * vask::FramesPerSecond; ++frame) {
                const QString value = CellAt(sheet, layer, frame);
                if (!value.isEmpty())
                    document.SetCellValue(vask::ActionFieldId, layer, 0, 24 + frame, 0, 0, value, 0, 0);
            }
        }
    }
    document.SetCurrentTimeSheetIndex(0);
}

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
    FillCut(document);

    long checksum = 0;
    const double readMs = benchtiming::MedianMs(Runs, [&] { checksum += ReadAllActionCells(document); });
    int typed = 0;
    vask::ActionDrawingFigures figures;
    const double countMs = benchtiming::MedianMs(
        Runs, [&] { figures = vask::CountActionDrawings(document); },
        [&] {
            // One typed cell before each recount, as the display sees it.
            document.SetCellValue(vask::ActionFieldId, typed % Layers, 0, 24 + 3 + 2 * typed, 0, 0,
                                  QString::number(100 + typed), 0, 0);
            ++typed;
        });

    const double ratio = countMs / readMs;
    std::printf("cut: %d sheets x %d ACTION layers x %d s (%d rows each)\n", Sheets, Layers, Seconds,
                document.RowCount());
    std::printf("plain read of every ACTION cell of every sheet: %.2f ms\n", readMs);
    std::printf("drawing counts after one typed cell: %.2f ms (%d in this table, %d over the cut)\n", countMs,
                figures.currentTable, figures.wholeCut);
    std::printf("ratio %.1fx (target <= %.0fx): %s\n", ratio, Target, ratio <= Target ? "met" : "NOT met");
    std::printf("(checksum %ld)\n", checksum);
    return 0;
}
