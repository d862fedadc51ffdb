// The file layer's figures, each beside a bound measured in the same run:
// - load and save of a large project against Qt's own JSON parse and write of the same text (the
//   whole load within the parse alone), and its save after every memo was drawn, its pictures
//   encoded ahead of the save as committed memos are, and the moment after, none encoded ahead;
// - one typed cell plus its commit through DocumentHolder::CommitEdit on a 600-second time table
//   (time and bytes the snapshot keeps);
// - one DocumentHolder::Autosave as the GUI thread sees it (copy, name and queue), with the real
//   worker writing into a temporary autosave folder;
// - the peak memory of a process that loads the large project, against the file size (<= 1.5x);
// - the save of a project at every limit (10 sheets of 20 time tables of 600 seconds with every
//   track, nearly empty) against its load, and its load against Qt's parse of the same bytes;
// - the memory a load and a save of the largest time table (100 ACTION and 100 CELL tracks with a
//   value in every one of 14423 frames) add to the process, against the file size, each in a child;
// - the same load in a child whose address space is capped at four times the file's size (it must
//   open), its peak resident set against the file size (<= 1.5x);
// - the memory an XDTS export of that table (from ACTION, and for CELL as field 0) adds, against the
//   file it writes, each in a child;
// - the whole process's peak (VmHWM) across an open then a save, and two XDTS imports then a save,
//   of the largest table through the real main window offscreen, against the saved file's size.
// Run without arguments ("--no-largest" leaves the largest table out: its file is about 1 GB;
// "--whole-only" runs the whole-process figures alone).
// "--load-peak <file>", "--largest-save <file>", "--largest-load <file>", "--largest-load-capped <file>",
// "--largest-export-action <file>",
// "--largest-export-cell <file>", "--whole-inputs <folder>",
// "--whole-load-save <file>" and "--whole-import-save <xdts> <file>" are the children.

#include "app/gavo_digital_time_sheet.h"
#include "bench_heap.h"
#include "bench_large_project.h"
#include "bench_summary.h"
#include "core/commands/pcommander.h"
#include "core/files/ptext_file.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/autosave_thread.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "formats/json_body.h"
#include "formats/plumo_json_converter.h"
#include "formats/prepared_pictures.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/pundo.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_record.h"
#include "model/time_sheet_settings.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
const int Sheets = qEnvironmentVariableIsSet("BENCH_SHEETS") ? qEnvironmentVariableIntValue("BENCH_SHEETS") : 10;
constexpr int TablesPerSheet = 20;
constexpr int TableSeconds = 60;
constexpr int LongTableSeconds = 600;
constexpr int Edits = 300;
constexpr int HistoryLimitMB = 100;
constexpr int Repeats = 3;
constexpr int AutosaveInterval = 5;
// Each queued autosave of the large project is a file of about 100 MB for the worker to write.
constexpr int AutosaveRuns = 3;

// A KiB field of this process's status ("VmRSS:", "VmHWM:"), or -1.
qint64 StatusKiB(const QByteArray& name) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Peak resident set of this process in KiB (VmHWM), or -1.
qint64 PeakResidentKiB() {
    return StatusKiB("VmHWM:");
}

// The machine is shared with builds, so every figure is the CPU time of the measuring thread
// (user and system, so a file write's kernel work counts), not the wall clock.
class CpuTimer {
public:
    void start() { begin = Now(); }
    qint64 nsecsElapsed() const { return Now() - begin; }

private:
    static qint64 Now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    qint64 begin = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The wall clock and the CPU time of the whole process (every thread, user and system) of Repeats
// runs, each the median. The figures are the wall clock, what the user waits for: the load and save
// decode and encode memo pictures on several threads. The CPU time is printed beside it, as the
// wall clock is only worth anything on a machine that runs nothing else.
struct Times {
    double wallMs = 0;
    double cpuMs = 0;
};

// `prepare`, when given, runs before each run, untimed.
Times MedianTimes(const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < Repeats; ++i) {
        if (prepare)
            prepare();
        timespec begin{};
        timespec end{};
        QElapsedTimer clock;
        clock.start();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &begin);
        work();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(double(end.tv_sec - begin.tv_sec) * 1e3 + double(end.tv_nsec - begin.tv_nsec) / 1e6);
    }
    return {Median(wall), Median(cpu)};
}

// Median milliseconds of Repeats runs of work.
double MedianMs(const std::function<void()>& work) {
    std::vector<double> times;
    CpuTimer timer;
    for (int i = 0; i < Repeats; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

void PrintRatio(const char* what, double value, double bound, const char* unit, const char* boundName, double target) {
    const double ratio = value / bound;
    std::printf("%-34s %10.2f %s   %-28s %10.2f %s   ratio %5.2fx  (target <= %.1fx) %s\n", what, value, unit,
                boundName, bound, unit, ratio, target, ratio <= target ? "ok" : "MISSED");
}

void PrintRatio(const char* what, const Times& value, const Times& bound, const char* boundName, double target) {
    PrintRatio(what, value.wallMs, bound.wallMs, "ms", boundName, target);
    std::printf("  %-32s %10.2f ms   %-28s %10.2f ms   ratio %5.2fx\n", "(CPU time of the process)", value.cpuMs, "",
                bound.cpuMs, value.cpuMs / bound.cpuMs);
}

void BuildLargeProject(vask::LumoDocument& document, bool withMemos) {
    benchproject::BuildLargeProject(document, Sheets, TablesPerSheet, TableSeconds, withMemos);
}

// --- Load and save --------------------------------------------------------------------------

// Where two texts first differ, or -1.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a.at(i) != b.at(i))
            return i;
    }
    return a.size() == b.size() ? -1 : common;
}

void WriteBytes(const QString& target, const QByteArray& data) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        std::abort();
}

void MeasureLoadAndSave(const QString& folder, bool withMemos, QString& savedPath) {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    BuildLargeProject(document, withMemos);
    const QList<QColor> fontColors{Qt::black, Qt::red, Qt::blue};
    QByteArray bytes;
    document.SaveJsonUtf8(bytes, fontColors, false, false);
    const char* label = withMemos ? "with memos" : "without memos";
    std::printf("\nlarge project %s: %d sheets x %d tables of %d s, file %.1f MB (wall clock, median of %d)\n", label,
                Sheets, TablesPerSheet, TableSeconds, double(bytes.size()) / (1024.0 * 1024.0), Repeats);

    // The open command hands the reader the bytes it read and keeps no copy, so each run gets bytes
    // of its own, copied before either side is timed: copied between the two, a copy could take the
    // heap Qt's parse had just freed, and the first load then met fresh pages that Qt's parse had
    // not (which of the two happened differed from process to process).
    std::vector<QByteArray> owned(Repeats, bytes);
    for (QByteArray& copy : owned)
        copy.detach();
    // Load: what the open command does after reading the file, from the bytes on.
    const Times fromJson = MedianTimes([&] {
        const QJsonDocument json = QJsonDocument::fromJson(bytes);
        if (json.isNull())
            std::abort();
    });
    vask::LumoDocument loaded(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    int run = 0;
    const Times load = MedianTimes([&] {
        vask::LumoDocument fresh(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
        QList<QColor> colors;
        if (!fresh.LoadJsonUtf8(std::move(owned.at(size_t(run++))), 24, 24, false, false, colors))
            std::abort();
        loaded = std::move(fresh);
    });
    // The whole load, parse and walk, within the time Qt's parse alone takes.
    PrintRatio("load (bytes -> document)", load, fromJson, "QJsonDocument::fromJson", 1.0);
    // Where the load's time goes: the checks before the parse, then the parse and the walk.
    const Times scan = MedianTimes([&] {
        if (!vask::MayBeJsonDocument(bytes.constData(), bytes.size()))
            std::abort();
    });
    const Times utf8 = MedianTimes([&] {
        if (!vask::IsWellFormedUtf8(bytes.constData(), bytes.size()))
            std::abort();
    });
    std::printf("  of it: syntax scan %.0f ms, UTF-8 check %.0f ms, simdjson's parse and the walk that builds the\n"
                "  document the rest, %.0f ms\n",
                scan.wallMs, utf8.wallMs, load.wallMs - scan.wallMs - utf8.wallMs);
    // Before all that, the open command checks each piece of the file as it is read.
    const Times pieces = MedianTimes([&] {
        vask::JsonPrefixCheck check;
        for (qsizetype from = 0; from < bytes.size(); from += qsizetype(4) << 20) {
            if (!check.Feed(bytes.constData() + from, std::min<qsizetype>(qsizetype(4) << 20, bytes.size() - from)))
                std::abort();
        }
    });
    std::printf("  and while the open command reads the file: the check of its pieces %.0f ms\n", pieces.wallMs);

    // Save: the opened document into bytes on disk, against writing the same tree with Qt.
    const QString path = folder + (withMemos ? QStringLiteral("/memos.json") : QStringLiteral("/plain.json"));
    const QString boundPath = folder + QStringLiteral("/bound.json");
    const QJsonDocument tree = QJsonDocument::fromJson(bytes);
    const Times toJson = MedianTimes([&] { WriteBytes(boundPath, tree.toJson()); });
    QByteArray again;
    const Times save = MedianTimes([&] {
        again.clear();
        loaded.SaveJsonUtf8(again, fontColors, false, false);
        WriteBytes(path, again);
    });
    PrintRatio("save of the opened project", save, toJson, "toJson + write", 2.0);
    // The first save of a document whose every memo was drawn since it was opened, each run on
    // memos of its own (a save keeps the pictures it encoded for the next). A drawn memo is
    // committed, and the commit hands its picture to be encoded ahead of the save: so are these
    // handed over, table by table, and saved once encoded, as memos drawn by hand are.
    vask::LumoDocument drawn(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    vask::PreparedPictures& prepared = vask::PreparedPictures::Instance();
    const auto draw = [&](bool committed) {
        prepared.Forget();
        BuildLargeProject(drawn, withMemos);
        for (int s = 0; committed && s < drawn.TimeSheetCount(); ++s) {
            for (const QSharedPointer<vask::PLumoTimeTableInfo>& table : drawn.TimeSheetAt(s).TimeTables())
                prepared.Prepare(table.data(), QSharedPointer<const vask::PLumoTimeTableInfo>::create(*table));
        }
        prepared.WaitUntilIdle();
    };
    const auto saveDrawn = [&] {
        QByteArray out;
        drawn.SaveJsonUtf8(out, fontColors, false, false);
        WriteBytes(path, out);
    };
    const Times firstSave = MedianTimes(saveDrawn, [&] { draw(true); });
    PrintRatio("save, every memo newly drawn", firstSave, toJson, "toJson + write", 1.2);
    // The same save the moment the memos were made, none encoded ahead: it encodes them all.
    const Times unprepared = MedianTimes(saveDrawn, [&] { draw(false); });
    PrintRatio("  the same, none encoded ahead", unprepared, toJson, "toJson + write", 1.2);
    const qsizetype difference = FirstDifference(bytes, again);
    if (difference < 0)
        std::printf("round trip (save, load, save): the same %lld bytes\n", (long long)bytes.size());
    else
        std::printf("round trip (save, load, save): DIFFERS from byte %lld\n", (long long)difference);

    const QByteArray figure = QByteArray(withMemos ? "large project with memos" : "large project without memos");
    benchsummary::Ratio((QByteArray("load of a ") + figure).constData(), load.wallMs, "ms", "QJsonDocument::fromJson",
                        fromJson.wallMs, 1.0);
    benchsummary::Ratio((QByteArray("save of a ") + figure).constData(), save.wallMs, "ms", "toJson + write",
                        toJson.wallMs, 2.0);
    if (withMemos) {
        benchsummary::Ratio("save, every memo drawn since the open", firstSave.wallMs, "ms", "toJson + write",
                            toJson.wallMs, 1.2);
        benchsummary::Figure("save, memos drawn, none encoded ahead", unprepared.wallMs, "ms", "toJson + write",
                             toJson.wallMs, "shown, no target", true);
    }
    benchsummary::Figure((figure + ", save-load-save").constData(), double(difference < 0 ? 0 : 1), "diff",
                         "the first save", 0, "same bytes", difference < 0);
    savedPath = path;
    WriteBytes(path, bytes);
}

// --- One autosave as the GUI thread sees it ---------------------------------------------------

// The preferences that the commit and the autosave read, with the data folder (and so the
// autosave folder) inside `dataHome`.
void InitPreferences(const QString& dataHome) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    settings.insert(QStringLiteral("AppAutosaveInterval"), {AutosaveInterval, QMetaType::Int, true});
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.Init(QStringLiteral("BenchFiles"), {{QStringLiteral("LatestPathLumo"), QString()}}, {},
               QStringLiteral("LatestPathLumo"), {}, {}, settings);
    prefs.SetAutoSave(true);
}

void RemoveAutosaves() {
    QDir(vask::PPrefInfo::Instance().DataDir() + QStringLiteral("/autosave")).removeRecursively();
}

// DocumentHolder::Autosave on the process's document: the copy of every sheet, the file name and
// the hand-over to the running worker. The worker's writing is waited for after the timing.
void MeasureAutosave(bool withMemos) {
    application::DocumentHolder::ResetDocument();
    vask::LumoDocument& document = *application::CurrentDocument();
    BuildLargeProject(document, withMemos);
    std::vector<double> autosaveUs;
    CpuTimer timer;
    for (int i = 0; i < AutosaveRuns; ++i) {
        timer.start();
        application::DocumentHolder::Autosave();
        autosaveUs.push_back(double(timer.nsecsElapsed()) / 1000.0);
        // Edits go on between autosaves and detach what they write from the queued copies.
        document.SetCellValue(4, 0, 0, 24 + i, 0, 0, QString::number(i + 1), 0, 0);
        application::DocumentHolder::CommitEdit();
    }
    QElapsedTimer drain;
    drain.start();
    application::AutosaveThread::Instance().WaitUntilIdle();
    const double drainMs = double(drain.nsecsElapsed()) / 1e6;
    const double autosave = Median(autosaveUs);
    std::printf("%-34s %10.1f us   %-28s %10.1f us   ratio %5.2fx  (target <= 1.0x) %s\n",
                "autosave copy + queue (GUI)", autosave, "bound", 1000.0, autosave / 1000.0,
                autosave <= 1000.0 ? "ok" : "MISSED");
    std::printf("%-34s %10.1f ms   (%d files written after the timing, wall clock)\n", "  worker drain", drainMs,
                AutosaveRuns);
    RemoveAutosaves();
    application::DocumentHolder::ResetDocument();
}

// --- Peak memory of a load, in a child process ------------------------------------------------

int LoadPeakChild(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const qint64 beforeKiB = PeakResidentKiB();
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    QList<QColor> colors;
    if (!document.LoadJsonUtf8(file.readAll(), 24, 24, false, false, colors))
        return 3;
    std::printf("%lld %lld\n", (long long)beforeKiB, (long long)PeakResidentKiB());
    return 0;
}

void MeasureLoadPeak(const QString& path, bool withMemos) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load-peak"), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("load peak: child failed\n");
        return;
    }
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    const double startMiB = numbers.value(0).toDouble() / 1024.0;
    const double peakMiB = numbers.value(1).toDouble() / 1024.0;
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    std::printf("%-34s %10.1f MiB  %-28s %10.1f MiB  ratio %5.2fx  (process at start %.1f MiB, load adds %.2fx "
                "the file)\n",
                "peak RSS of a process loading it", peakMiB, "file size", fileMiB, peakMiB / fileMiB, startMiB,
                (peakMiB - startMiB) / fileMiB);
    // The whole process, the file's bytes and the libraries included.
    benchsummary::Ratio(withMemos ? "peak memory of a load, large project with memos"
                                  : "peak memory of a load, large project without memos",
                        peakMiB, "MiB", "file size", fileMiB, 1.5);
}

// --- A project at every limit ----------------------------------------------------------------

// Every sheet and time table a project may hold, each of the longest length with the most dummy
// frames and every track of every field, holding one value per table: a small file whose tables
// are long.
void BuildEveryLimitProject(vask::LumoDocument& document) {
    constexpr int MaxDummyFrames = vask::MaxTimeTableSeconds * vask::FramesPerSecond;
    document.Reset();
    while (document.TimeSheetCount() < Sheets)
        document.AppendTimeSheet();
    for (int s = 0; s < Sheets; ++s) {
        vask::TimeSheetRecord& sheet = document.TimeSheetAt(s);
        for (int t = 0; t < TablesPerSheet; ++t) {
            sheet.AddTimeTable(QStringLiteral("T%1").arg(t + 1), t % 4, -1, MaxDummyFrames, MaxDummyFrames, false,
                               vask::FieldIdMap);
            vask::PLumoTimeTableInfo& table = *sheet.TimeTableAt(t);
            table.SetDuration(vask::MaxTimeTableSeconds, vask::FramesPerSecond - 1);
            for (int fieldId = 0; fieldId < 6; ++fieldId) {
                while (table.TrackCount(fieldId) < vask::MaxTrackCounts.value(fieldId))
                    table.InsertTrack(fieldId, table.TrackCount(fieldId), table.RowCount(), false, false);
            }
            table.SetCellValue(4, 0, 0, MaxDummyFrames, 0, 0, QString::number(t + 1), 0, 0);
        }
        sheet.SetCurrentTimeTableIndex(0);
        sheet.ClearTimeTableUndo();
    }
    document.SetCurrentTimeSheetIndex(0);
}

void MeasureEveryLimit() {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    BuildEveryLimitProject(document);
    const QList<QColor> fontColors{Qt::black};
    QByteArray bytes;
    document.SaveJsonUtf8(bytes, fontColors, false, false);
    vask::LumoDocument loaded(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    const double loadMs = MedianMs([&] {
        QList<QColor> colors;
        if (!loaded.LoadJsonUtf8(bytes, 24, 24, false, false, colors))
            std::abort();
    });
    const double parseMs = MedianMs([&] {
        if (QJsonDocument::fromJson(bytes).isNull())
            std::abort();
    });
    QByteArray again;
    const double saveMs = MedianMs([&] {
        again.clear();
        loaded.SaveJsonUtf8(again, fontColors, false, false);
    });
    std::printf("\nproject at every limit: %d sheets x %d tables of %d rows, file %.0f KB%s\n", Sheets, TablesPerSheet,
                loaded.RowCount(), double(bytes.size()) / 1024.0, again == bytes ? "" : " (SAVED AGAIN IT DIFFERS)");
    PrintRatio("save (document -> bytes)", saveMs, loadMs, "ms", "its load (bytes -> document)", 2.0);
    benchsummary::Ratio("save of the every-limit project", saveMs, "ms", "its load", loadMs, 2.0);
    PrintRatio("load (bytes -> document)", loadMs, parseMs, "ms", "Qt's parse of the same bytes", 2.0);
    benchsummary::Ratio("load of the every-limit project", loadMs, "ms", "Qt's parse of it", parseMs, 2.0);
}

// --- The largest time table, load and save in children ----------------------------------------

constexpr int LargestTracks = 100;

// The most memory `work` held at once beyond what the process held before, in MiB; -1 where the
// system cannot tell.
double AddedPeakMiB(const std::function<void()>& work) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = StatusKiB("VmRSS:");
    work();
    const qint64 peak = StatusKiB("VmHWM:");
    return before < 0 || peak < 0 ? -1 : double(peak - before) / 1024.0;
}

// One time table of the longest length whose 100 ACTION and 100 CELL tracks hold a value in every
// frame, as typing fills them.
void BuildLargestTable(vask::LumoDocument& document) {
    document.Reset();
    vask::TimeSheetRecord& sheet = document.TimeSheetAt(0);
    sheet.AddTimeTable(QStringLiteral("largest"), 0, -1, 24, 24, false, vask::FieldIdMap);
    vask::PLumoTimeTableInfo& table = *sheet.TimeTableAt(0);
    table.SetDuration(vask::MaxTimeTableSeconds, vask::FramesPerSecond - 1);
    const int head = table.HeadDummyKomas();
    const int frames = vask::MaxTimeTableFrames;
    QVector<QString> numbers;
    for (int n = 1; n <= 300; ++n)
        numbers.append(QString::number(n));
    for (int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        while (table.TrackCount(fieldId) < LargestTracks)
            table.InsertTrack(fieldId, table.TrackCount(fieldId), table.RowCount(), false, false);
        for (int track = 0; track < LargestTracks; ++track) {
            for (int frame = 0; frame < frames; ++frame)
                table.SetCellValue(fieldId, track, 0, head + frame, 0, 0, numbers.at((frame + track) % 300), 0, 0);
        }
    }
    sheet.SetCurrentTimeTableIndex(0);
    sheet.ClearTimeTableUndo();
}

// Child: builds the table, saves it to `path` and prints the memory the save added.
int LargestSaveChild(const QString& path) {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    BuildLargestTable(document);
    const double peak = AddedPeakMiB([&] {
        QByteArray bytes;
        document.SaveJsonUtf8(bytes, {Qt::black}, false, false);
        WriteBytes(path, bytes);
    });
    std::printf("%.1f\n", peak);
    return 0;
}

// Child: reads and loads `path` and prints the memory the load added.
int LargestLoadChild(const QString& path) {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    bool read = false;
    const double peak = AddedPeakMiB([&] {
        QFile file(path);
        QList<QColor> colors;
        read = file.open(QIODevice::ReadOnly) && document.LoadJsonUtf8(file.readAll(), 24, 24, false, false, colors);
    });
    if (!read || document.TrackCount(vask::CellFieldId) != LargestTracks)
        return 3;
    std::printf("%.1f\n", peak);
    return 0;
}

// The most address space the capped load may take, against the file's size: a laptop with no
// overcommit headroom gives a process no more.
constexpr int CappedAddressSpace = 4;

// Child: as LargestLoadChild, with the address space capped at CappedAddressSpace times the file's
// size from before the file is read; prints the process's peak resident set.
int LargestCappedLoadChild(const QString& path) {
    const qint64 fileBytes = QFileInfo(path).size();
    const rlimit cap{rlim_t(CappedAddressSpace * fileBytes), rlim_t(CappedAddressSpace * fileBytes)};
    if (fileBytes <= 0 || setrlimit(RLIMIT_AS, &cap) != 0)
        return 2;
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    QFile file(path);
    QList<QColor> colors;
    if (!file.open(QIODevice::ReadOnly) || !document.LoadJsonUtf8(file.readAll(), 24, 24, false, false, colors) ||
        document.TrackCount(vask::CellFieldId) != LargestTracks)
        return 3;
    std::printf("%.1f\n", double(PeakResidentKiB()) / 1024.0);
    return 0;
}

// Child: builds the table, exports it to `path` as XDTS the way the export command writes it (from
// ACTION, or for CELL as field 0 with cell names) and prints the memory the export added.
int LargestExportChild(const QString& path, bool forCell) {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    BuildLargestTable(document);
    bool written = false;
    const double peak = AddedPeakMiB([&] {
        const auto writeBody = [&](QIODevice& file) {
            return forCell ? document.ExportXdtsForCellTo(file, false, true, QStringLiteral("_"), false, true)
                           : document.ExportXdtsTo(file, false, false);
        };
        written = vask::SaveTextFileStreamed(path, vask::XdtsHeaderLine, QString(), writeBody, nullptr);
    });
    if (!written)
        return 3;
    std::printf("%.1f\n", peak);
    return 0;
}

double RunChild(const QString& option, const QString& path) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {option, path});
    if (!child.waitForFinished(3600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble();
}

void MeasureLargestTable(const QString& folder) {
    const QString path = folder + QStringLiteral("/largest.lumo");
    const double savePeak = RunChild(QStringLiteral("--largest-save"), path);
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    const double loadPeak = savePeak < 0 ? -1 : RunChild(QStringLiteral("--largest-load"), path);
    const double cappedPeak = savePeak < 0 ? -1 : RunChild(QStringLiteral("--largest-load-capped"), path);
    QFile::remove(path);
    std::printf("\nlargest time table: %d ACTION and %d CELL tracks x %d frames, file %.1f MiB\n", LargestTracks,
                LargestTracks, vask::MaxTimeTableFrames, fileMiB);
    if (savePeak < 0 || loadPeak < 0) {
        std::printf("largest table: a child failed\n");
        benchsummary::Figure("peak memory of a save, largest table", -1, "MiB", "file size", fileMiB, "<= 3x the bound",
                             false);
        return;
    }
    PrintRatio("memory a save adds", savePeak, fileMiB, "MiB", "file size", 3.0);
    PrintRatio("memory a load adds", loadPeak, fileMiB, "MiB", "file size", 3.0);
    benchsummary::Ratio("peak memory of a save, largest table", savePeak, "MiB", "file size", fileMiB, 3.0);
    benchsummary::Ratio("peak memory of a load, largest table", loadPeak, "MiB", "file size", fileMiB, 3.0);
    // The whole child, libraries and the file's bytes included; -1 when it could not open the file.
    const bool capped = cappedPeak >= 0 && cappedPeak <= 1.5 * fileMiB;
    std::printf("%-34s %10.2f MiB  %-28s %10.2f MiB  ratio %5.2fx  (opens under a cap of %dx the file; target <= "
                "1.5x) %s\n",
                "peak of a load, address space capped", cappedPeak, "file size", fileMiB, cappedPeak / fileMiB,
                CappedAddressSpace, capped ? "ok" : "MISSED");
    benchsummary::Figure("load of the largest table, address space 4x the file", cappedPeak, "MiB", "file size",
                         fileMiB, "opens, peak <= 1.5x the bound", capped);

    // The XDTS exports of the same table, each against the file it wrote.
    const QString xdts = folder + QStringLiteral("/largest.xdts");
    for (const bool forCell : {false, true}) {
        const double exportPeak = RunChild(
            forCell ? QStringLiteral("--largest-export-cell") : QStringLiteral("--largest-export-action"), xdts);
        const double xdtsMiB = double(QFile(xdts).size()) / (1024.0 * 1024.0);
        QFile::remove(xdts);
        const char* figure = forCell ? "peak memory of an XDTS export for CELL, largest table"
                                     : "peak memory of an XDTS export from ACTION, largest table";
        std::printf("XDTS export %s: file %.1f MiB\n", forCell ? "for CELL (as field 0)" : "from ACTION", xdtsMiB);
        if (exportPeak < 0) {
            std::printf("XDTS export: the child failed\n");
            benchsummary::Figure(figure, -1, "MiB", "file size", xdtsMiB, "<= 3x the bound", false);
            continue;
        }
        PrintRatio("memory an XDTS export adds", exportPeak, xdtsMiB, "MiB", "file size", 3.0);
        benchsummary::Ratio(figure, exportPeak, "MiB", "file size", xdtsMiB, 3.0);
    }
}

// --- The whole process: open or import the largest table, then save it --------------------------

// What File > Open, File > Import XDTS and File > Save do, through the real main window offscreen:
// the window keeps what it keeps after an open (the grid and header on the table, the undo
// histories, the drawing counts, the autosave count). The children print the process's resident
// set at checkpoints and its peak (VmHWM, not a delta), and the heap in use after the open, in KiB.

// Child: writes the largest table as a project and as an XDTS file of its ACTION tracks.
int WriteWholeInputsChild(const QString& folder) {
    vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
    BuildLargestTable(document);
    {
        QByteArray bytes;
        document.SaveJsonUtf8(bytes, {Qt::black}, false, false);
        if (!vask::SaveTextFileBytes(folder + QStringLiteral("/largest.lumo"), vask::NativeHeaderLine, QString(), bytes,
                                     nullptr))
            return 2;
    }
    const auto writeBody = [&document](QIODevice& file) { return document.ExportXdtsTo(file, false, false); };
    return vask::SaveTextFileStreamed(folder + QStringLiteral("/largest.xdts"), vask::XdtsHeaderLine, QString(),
                                      writeBody, nullptr)
               ? 0
               : 3;
}

// The preferences and texts of the program, with the data folder (and so autosaves) in `dataHome`.
void InitWholeProgram(const QString& dataHome) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    application::InitApplicationPreferences(QColor(Qt::gray));
    vask::PWindowManager::Instance().SetAreaType(1);
}

// Child: opens `path` as the command line does (File > Open takes the same LumoLoad::Load), saves
// it with File > Save and prints "start opened peak-after-open peak" in KiB.
int WholeLoadSaveChild(const QString& path) {
    QTemporaryDir dataHome;
    InitWholeProgram(dataHome.path());
    const qint64 startKiB = StatusKiB("VmRSS:");
    application::GavoDigitalTimeSheet window(path);
    window.show();
    QCoreApplication::processEvents();
    if (vask::LumoDocument* document = application::CurrentDocument();
        document->TrackCount(vask::CellFieldId) != LargestTracks || document->IsModified())
        return 3;
    const qint64 openedKiB = StatusKiB("VmRSS:");
    const qint64 openedHeapKiB = bench::HeapInUse() / 1024;
    const qint64 openPeakKiB = StatusKiB("VmHWM:");
    vask::PCommander::Instance().Action(application::CommandLevelMain, application::ShortcutMenuSaveProject)->trigger();
    application::AutosaveThread::Instance().WaitUntilIdle();
    std::printf("%lld %lld %lld %lld %lld\n", (long long)startKiB, (long long)openedKiB, (long long)openPeakKiB,
                (long long)StatusKiB("VmHWM:"), (long long)openedHeapKiB);
    return 0;
}

// Child: imports the XDTS file into ACTION and again into CELL as File > Import XDTS does (the
// second import is an edit: committed to the undo history and counted for the autosave), which
// builds the largest table; saves it to `target` as File > Save As does and prints as above.
int WholeImportSaveChild(const QString& xdts, const QString& target) {
    QTemporaryDir dataHome;
    InitWholeProgram(dataHome.path());
    const qint64 startKiB = StatusKiB("VmRSS:");
    application::GavoDigitalTimeSheet window{QString()};
    window.show();
    QCoreApplication::processEvents();
    if (!application::Import().ImportXdtsFile(xdts, false, true, true, &window) ||
        !application::Import().ImportXdtsFile(xdts, false, false, true, &window))
        return 2;
    QCoreApplication::processEvents();
    if (application::CurrentDocument()->TrackCount(vask::CellFieldId) != LargestTracks)
        return 3;
    const qint64 importedKiB = StatusKiB("VmRSS:");
    const qint64 importedHeapKiB = bench::HeapInUse() / 1024;
    const qint64 importPeakKiB = StatusKiB("VmHWM:");
    if (!application::LumoSave().Save(target, &window))
        return 4;
    application::AutosaveThread::Instance().WaitUntilIdle();
    std::printf("%lld %lld %lld %lld %lld\n", (long long)startKiB, (long long)importedKiB, (long long)importPeakKiB,
                (long long)StatusKiB("VmHWM:"), (long long)importedHeapKiB);
    return 0;
}

// The child's five numbers in MiB, or empty when it failed.
QVector<double> RunWholeChild(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(3600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    QVector<double> numbers;
    for (const QByteArray& number : child.readAllStandardOutput().trimmed().split(' '))
        numbers.append(number.toDouble() / 1024.0);
    return numbers.size() == 5 ? numbers : QVector<double>();
}

void PrintWhole(const char* what, const char* step, const QVector<double>& numbers, double fileMiB) {
    std::printf("%s: at start %.0f MiB, after the %s %.0f MiB (%.2fx the file; heap in use %.0f MiB; peak so far "
                "%.0f MiB), peak with the save %.0f MiB (%.2fx)\n",
                what, numbers.at(0), step, numbers.at(1), numbers.at(1) / fileMiB, numbers.at(4), numbers.at(2),
                numbers.at(3), numbers.at(3) / fileMiB);
}

void MeasureWholeProcess(const QString& folder) {
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--whole-inputs"), folder});
    const bool written =
        writer.waitForFinished(3600000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
    const QString project = folder + QStringLiteral("/largest.lumo");
    const QString xdts = folder + QStringLiteral("/largest.xdts");
    const QString imported = folder + QStringLiteral("/imported.lumo");
    const double fileMiB = double(QFile(project).size()) / (1024.0 * 1024.0);
    const QVector<double> load =
        written ? RunWholeChild({QStringLiteral("--whole-load-save"), project}) : QVector<double>();
    const QVector<double> import =
        written ? RunWholeChild({QStringLiteral("--whole-import-save"), xdts, imported}) : QVector<double>();
    const double importedMiB = double(QFile(imported).size()) / (1024.0 * 1024.0);
    const double xdtsMiB = double(QFile(xdts).size()) / (1024.0 * 1024.0);
    QFile::remove(project);
    QFile::remove(xdts);
    QFile::remove(imported);
    std::printf("\nthe whole process through the main window, largest table: project file %.1f MiB, XDTS file %.1f "
                "MiB imported into ACTION and into CELL and saved as %.1f MiB\n",
                fileMiB, xdtsMiB, importedMiB);
    const char* loadFigure = "whole-process peak, load then save, largest table";
    const char* importFigure = "whole-process peak, import then save, largest table";
    if (load.isEmpty()) {
        std::printf("load then save: a child failed\n");
        benchsummary::Figure(loadFigure, -1, "MiB", "file size", fileMiB, "<= 3x the bound", false);
    } else {
        PrintWhole("load then save", "open", load, fileMiB);
        benchsummary::Ratio(loadFigure, load.at(3), "MiB", "file size", fileMiB, 3.0);
    }
    if (import.isEmpty()) {
        std::printf("import then save: a child failed\n");
        benchsummary::Figure(importFigure, -1, "MiB", "file size", importedMiB, "<= 3x the bound", false);
    } else {
        PrintWhole("import then save", "imports", import, importedMiB);
        benchsummary::Ratio(importFigure, import.at(3), "MiB", "file size", importedMiB, 3.0);
    }
}

// --- One typed cell and its commit on a 600-second table --------------------------------------

// Through DocumentHolder::CommitEdit on the process's document (100 MB and 300 entries of history),
// with autosave on: every fifth commit also queues an autosave of the table.
void MeasureCommits() {
    application::DocumentHolder::ResetDocument();
    vask::LumoDocument& document = *application::CurrentDocument();
    document.AddTimeTable(QStringLiteral("long"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(LongTableSeconds, 0);
    vask::TimeSheetRecord& sheet = document.TimeSheetAt(0);
    benchproject::FillTable(*sheet.TimeTableAt(0), 1, false);
    document.ClearTimeTableUndo();

    std::vector<double> editUs;
    CpuTimer timer;
    const qint64 heapBefore = bench::HeapInUse();
    const int rows = document.RowCount();
    for (int i = 0; i < Edits; ++i) {
        const int fieldId = (i % 2 == 0) ? 4 : 0;
        const int track = (i / 2) % document.TrackCount(fieldId);
        const int frame = 24 + (i * 47) % (rows - 48);
        const QString typed = QString::number(i % 50 + 1);
        timer.start();
        document.SetCellValue(fieldId, track, 0, frame, 0, 0, typed, 1, 0);
        application::DocumentHolder::CommitEdit();
        editUs.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    // The queued copies hold storage until they are written.
    application::AutosaveThread::Instance().WaitUntilIdle();
    const qint64 heapHeld = bench::HeapInUse() - heapBefore;
    const QSharedPointer<vask::PUndoManager> history = sheet.TimeTableUndos().at(0);
    qint64 counted = 0;
    for (int i = 1; i <= history->Count(); ++i)
        counted += history->Entry(i)->Size();

    std::printf("\n%d one-cell edits with their commit (DocumentHolder::CommitEdit, autosave every %d) on a "
                "%d-second table (%d rows)\n",
                Edits, AutosaveInterval, LongTableSeconds, rows);
    const double median = Median(editUs);
    std::printf("%-34s %10.2f us   %-28s %10.2f us   ratio %5.2fx  (target <= 1.0x) %s\n", "typed cell + commit",
                median, "bound", 50.0, median / 50.0, median <= 50.0 ? "ok" : "MISSED");
    if (heapHeld >= 0) {
        const double perEdit = double(heapHeld) / Edits / 1024.0;
        std::printf("%-34s %10.1f KiB  %-28s %10.1f KiB  ratio %5.2fx  (target <= 1.0x) %s\n", "heap kept per snapshot",
                    perEdit, "bound", 256.0, perEdit / 256.0, perEdit <= 256.0 ? "ok" : "MISSED");
    }
    const double countedMiB = double(counted) / (1024.0 * 1024.0);
    const double heldMiB = double(heapHeld) / (1024.0 * 1024.0);
    std::printf("%-34s %10.2f MiB  %-28s %10.2f MiB  ratio %5.2fx  (heap held %.2f MiB; %d of %d entries kept) %s\n",
                "history of 300 edits (counted)", countedMiB, "history limit", double(HistoryLimitMB),
                countedMiB / HistoryLimitMB, heldMiB, history->Count(), Edits,
                history->Count() == Edits && countedMiB < HistoryLimitMB && heldMiB < HistoryLimitMB ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The whole-process children run the main window; the other figures need no widgets.
    if (argc >= 3 && QByteArray(argv[1]).startsWith("--whole-")) {
        QApplication app(argc, argv);
        if (argc == 3 && QByteArray(argv[1]) == "--whole-inputs")
            return WriteWholeInputsChild(QString::fromLocal8Bit(argv[2]));
        if (argc == 3 && QByteArray(argv[1]) == "--whole-load-save")
            return WholeLoadSaveChild(QString::fromLocal8Bit(argv[2]));
        if (argc == 4 && QByteArray(argv[1]) == "--whole-import-save")
            return WholeImportSaveChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 1;
    }
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--load-peak")
        return LoadPeakChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--largest-save")
        return LargestSaveChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--largest-load")
        return LargestLoadChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--largest-load-capped")
        return LargestCappedLoadChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]).startsWith("--largest-export-"))
        return LargestExportChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[1]) == "--largest-export-cell");
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    InitPreferences(dataHome.path());
    // The load and save figures alone (with memos when a second argument is given), to profile them.
    if (argc >= 2 && QByteArray(argv[1]) == "--load-save-only") {
        QTemporaryDir folder;
        QString path;
        MeasureLoadAndSave(folder.path(), argc > 2, path);
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--every-limit-only") {
        MeasureEveryLimit();
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--largest-only") {
        QTemporaryDir folder;
        MeasureLargestTable(folder.path());
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--whole-only") {
        QTemporaryDir folder;
        MeasureWholeProcess(folder.path());
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--commits-only") {
        MeasureCommits();
        return 0;
    }
    // The autosave figures alone (with memos when a second argument is given), to profile them.
    if (argc >= 2 && QByteArray(argv[1]) == "--autosave-only") {
        MeasureAutosave(argc > 2);
        return 0;
    }
    // Writes the large project (with memos when a third argument is given), to profile a load.
    if (argc >= 3 && QByteArray(argv[1]) == "--write-project") {
        vask::LumoDocument document(HistoryLimitMB, 300, FieldOrder, vask::FieldIdMap);
        BuildLargeProject(document, argc > 3);
        QString text;
        document.SaveJson(text, {Qt::black}, false, false);
        QFile file(QString::fromLocal8Bit(argv[2]));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0 ? 0 : 1;
    }

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    std::printf("figure                              value          bound (same run)                value"
                "          ratio\n");
    MeasureCommits();
    QString plainPath;
    QString memoPath;
    MeasureLoadAndSave(folder.path(), false, plainPath);
    MeasureAutosave(false);
    MeasureLoadPeak(plainPath, false);
    MeasureLoadAndSave(folder.path(), true, memoPath);
    MeasureAutosave(true);
    MeasureLoadPeak(memoPath, true);
    MeasureEveryLimit();
    // Alone at the end: the children hold gigabytes.
    if (!app.arguments().contains(QStringLiteral("--no-largest"))) {
        MeasureLargestTable(folder.path());
        MeasureWholeProcess(folder.path());
    }
    return 0;
}
