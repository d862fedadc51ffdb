// The grid copy data of a remap file of the longest time table (14400 frames), beside the bound of
// Qt's own parse and indented write of the same JSON text, measured in the same run.
// "--once N" builds the copy data of N values once, for a profiler.

#include "bench_summary.h"
#include "bench_timing.h"
#include "formats/remap_file.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Frames = 14400;
constexpr int Runs = 5;
constexpr double Target = 3.0;

double MedianMs(const std::function<void()>& work) {
    return benchtiming::MedianMs(Runs, work);
}

// A remap as a compositing program writes one: a drawing held for two or three frames, with a
// few holds the blank rule turns into null cells.
QStringList RemapValues(int frames) {
    QString text;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame % 50 == 7)
            continue;
        text += QStringLiteral("%1,%2\n").arg(frame).arg(frame / (2 + frame % 2) % 300 + 1);
    }
    vask::RemapParseResult result = vask::ParseRemapText(text, vask::CellFieldId);
    vask::ApplyRemapBlankRule(result.frameValues);
    return result.frameValues;
}

QString CopyData(const QStringList& values) {
    vask::LumoColumn column;
    column.fieldId = vask::CellFieldId;
    return vask::ValuesCopyDataText(values, column, 0, false);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 3 && QByteArray(argv[1]) == "--once")
        return CopyData(RemapValues(QByteArray(argv[2]).toInt())).isEmpty() ? 1 : 0;

    const QStringList values = RemapValues(Frames);
    QString text;
    const double copyData = MedianMs([&] { text = CopyData(values); });
    // The JSON part of the same copy data, as a paste reads it; Qt's parse and write are the bound.
    const QByteArray json = text.mid(text.indexOf(QLatin1Char('\n')) + 1).toUtf8();
    const double bound = MedianMs([&] {
        const QJsonDocument document = QJsonDocument::fromJson(json);
        if (document.toJson(QJsonDocument::Indented).isEmpty())
            std::abort();
    });
    const double ratio = copyData / bound;
    benchsummary::Ratio("remap copy data, 14400 frames", copyData, "ms", "Qt JSON parse + write", bound, Target);
    std::printf("%-40s %10.2f ms   %-32s %10.2f ms   ratio %5.2fx  (target <= %.1fx) %s\n",
                "remap copy data, 14400 frames", copyData, "Qt JSON parse + write, same text", bound, ratio, Target,
                ratio <= Target ? "ok" : "MISSED");
    return 0;
}
