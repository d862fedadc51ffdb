// What one autosave costs the GUI thread (copying the sheets and queueing them) next to a save and
// a load of the same large document, beside what Qt's own JSON parse and serialise of the same
// text take: 10 sheets of 20 time tables, each with filled cells, a white-board memo and cell memos.

#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The document holds 10 x 20 = 200 time tables, so a change to either count scales the copy, save,
// load and Qt timings alike.
constexpr int Sheets = 10;
constexpr int TablesPerSheet = 20;
constexpr int Seconds = 6;
// Field id that both the filled cells and the cell memos are written under.
constexpr int CellField = 4;
// An odd count, so the sorted timings have one true middle. It also divides the queue drain, which
// covers this many autosaves.
constexpr int Runs = 7;

// Depends on nothing but size and seed, so each run of the program builds the same pictures. The
// modulo keeps the end points inside the image: at size 48 and i = 7, 49 wraps to x = 1.
QImage Drawing(int size, int seed) {
    QImage image(size, size, vask::PLumoMemoInfo::Layer::Format);
    // A new QImage has uninitialised pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromHsv(seed * 37 % 360, 200, 200), 3));
    for (int i = 0; i < 12; ++i)
        painter.drawLine(i * 7 % size, (i * 13 + seed) % size, (i * 29 + seed) % size, i * 5 % size);
    return image;
}

void BuildLargeDocument(vask::LumoDocument& document) {
    document.Reset();
    for (int s = 0; s < Sheets; ++s) {
        // Only nine sheets are appended for ten passes, because the first pass uses the sheet that
        // is there after Reset.
        if (s > 0)
            document.AppendTimeSheet();
        document.SetCurrentTimeSheetIndex(s);
        document.SetScene(QStringLiteral("1"));
        document.SetCut(QString::number(s + 1));
        for (int t = 0; t < TablesPerSheet; ++t) {
            document.AddTimeTable(QStringLiteral("T%1").arg(t + 1), t % 4, -1, 24, 24, false);
            document.SetCurrentTimeTableIndex(t);
            document.SetDuration(Seconds, 0);
            // Read after SetDuration, since the fill loop below must cover the new length.
            const int frames = document.DurationFrames();
            for (int track = 0; track < document.TrackCount(CellField); ++track) {
                // Starts at row 24, the figure given to AddTimeTable, and fills every third row.
                // The values cycle 7, 1, 4: 24 % 9 + 1 = 7, then 27 gives 1 and 30 gives 4.
                for (int frame = 24; frame < 24 + frames; frame += 3)
                    document.SetCellValue(CellField, track, 0, frame, 0, 0, QString::number(frame % 9 + 1), 0, 0);
            }
            // The literal 20 matches TablesPerSheet and keeps the seeds 0 to 199 distinct; with
            // more tables per sheet they would overlap.
            document.MutableWhiteBoardMemo()->layers.append({Drawing(256, s * 20 + t), true, 100});
            for (int m = 0; m < 4; ++m)
                document.MutableCellMemo(CellField, m, 0, 30 + m * 10, 0)
                    ->layers.append({Drawing(48, s + t + m), true, 100});
        }
    }
}

// Median of Runs timings in milliseconds.
double MedianMs(const std::function<void()>& work) {
    // The clock restarts for each run and is read before the result is stored, so the vector's
    // growth is not timed. Sorting 7 values puts the median at index 3.
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The data folder, and so the autosave folder the worker writes into, is a temporary one.
    QTemporaryDir dataHome;
    // Set before the preferences and the worker are first used, so that neither can pick up the
    // user's own data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));

    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    // Inserted after the registered settings, because QMap::insert replaces an entry with the same
    // key.
    settings.insert(QStringLiteral("AppAutosaveInterval"), {5, QMetaType::Int, true});
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchProjectFiles"), {{QStringLiteral("LatestPathLumo"), {}}}, {},
                                     QStringLiteral("LatestPathLumo"), {}, {}, settings);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.lumo"));
    // Save, load and autosave are given no document below, so the current one has to be filled.
    vask::LumoDocument& document = *application::CurrentDocument();
    BuildLargeDocument(document);

    // The copy alone, while no worker competes for the processor.
    const double copyOnly = MedianMs([&] { const QVector<vask::TimeSheetRecord> copy = document.CopyTimeSheets(); });

    application::AutosaveThread& worker = application::AutosaveThread::Instance();
    const double autosaveGui = MedianMs([&] { application::DocumentHolder::Autosave(); });
    QElapsedTimer drain;
    drain.start();
    worker.WaitUntilIdle();
    // Spreads the wait left after the last queued autosave over all seven: 70 ms would print as 10
    // ms. Waiting here also keeps the worker from competing with the timings that follow.
    const double autosaveWorker = drain.nsecsElapsed() / 1e6 / Runs;

    const double save = MedianMs([&] { application::LumoSave().Save(path, nullptr); });
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // Drops the header line and the one byte after it, leaving the JSON text for Qt's parser.
    const QByteArray body = bytes.mid(vask::NativeHeaderLine.size() + 1);
    const double load = MedianMs([&] { application::LumoLoad().Load(path, true, nullptr); });

    // Lives outside the lambda so that the last parse result is what the serialise timing writes
    // out.
    QJsonDocument parsed;
    const double parse = MedianMs([&] { parsed = QJsonDocument::fromJson(body); });
    QByteArray serialised;
    const double serialise = MedianMs([&] { serialised = parsed.toJson(QJsonDocument::Compact); });

    std::printf("document: %d sheets x %d time tables, %d s each, a white-board memo and 4 cell memos per table\n",
                Sheets, TablesPerSheet, Seconds);
    std::printf("project file: %.1f MB\n", bytes.size() / 1048576.0);
    std::printf("autosave, GUI thread (copy and queue):   %8.2f ms\n", autosaveGui);
    std::printf("  of which the sheet copy, worker idle:  %8.2f ms\n", copyOnly);
    std::printf("autosave, worker per file (queue drain): %8.2f ms\n", autosaveWorker);
    std::printf("save (JSON, write, image copies):        %8.2f ms\n", save);
    std::printf("load (read, JSON, refresh):              %8.2f ms\n", load);
    std::printf("bound: QJsonDocument parse of the body:  %8.2f ms\n", parse);
    std::printf("bound: QJsonDocument serialise:          %8.2f ms\n", serialise);
    // The worker is finished while the temporary data folder still exists; the folder is removed
    // when main returns.
    worker.Finish();
    return 0;
}
