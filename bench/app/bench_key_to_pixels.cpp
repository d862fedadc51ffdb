// Typing as the user sees it: the Release program is started on the X server the benchmark runs
// under (a virtual one, xvfb-run), and digit+Return pairs are sent through the XTEST extension to
// its grid, each timed from the moment the keys are sent to the last change of the window's pixels
// (the DAMAGE extension reports every change the server makes to them). The bound is a bare Qt
// program (bench_key_to_pixels_bare) with a QTableView as large as the program's window and as many
// rows and columns, typed into the same way in the same run: blocks of pairs alternate between the
// two, so both meet the same load of a shared machine. Cases: an empty sheet; the large project of
// 10 sheets x 20 tables with memos (written by the benchmark, as bench_files builds it); a
// 600-second table scrolled to its middle.
// "--case <name>" runs one case; "--pairs <n>" types n pairs; "--shot <file>" saves the program's
// window after the typing of each case (<file> gets the case's name); "--trace" prints where and when
// the program's window changed after each pair of the first two blocks; "--callgrind" counts the
// program's instructions during its pairs alone, the program being started under
// "valgrind --tool=callgrind --instr-atstart=no" by a script that BENCH_PROGRAM names. BENCH_PROGRAM
// names another build of the program to start instead of this build's, to compare two builds.

#include "bench_large_project.h"
#include "bench_summary.h"
#include "core/files/ptext_file.h"
#include "key_to_pixels_x.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using keytopixels::NowMs;
using keytopixels::XSession;

constexpr int Pairs = 60;
// Pairs typed down one column before the cursor goes back up and one column right: every pair lands
// on a cell the window shows, so neither program scrolls.
constexpr int PairsPerColumn = 10;
// The window counts as settled once its pixels have not changed for this long.
constexpr double QuietMs = 250;
constexpr double PairTimeoutMs = 5000;
constexpr double StartTimeoutMs = 120000;
constexpr double StartQuietMs = 1500;
constexpr int FramesPerSecond = vask::FramesPerSecond;
constexpr int DummyFrames = 24;

struct Case {
    const char* name;
    const char* title;
    // The project opened, written by WriteProject; empty for a new sheet.
    const char* file;
    int rows;
    int columns;
    // Page Down presses before the typing, each one second further down.
    int pagesDown;
};

// The grid shows the default tracks (7 ACTION, the two counters, 2 SOUND, 7 CELL, 2 CAMERA); the
// bare table gets as many columns.
constexpr int DefaultColumns = 20;
// clang-format off
const Case Cases[] = {
    {"empty",   "empty sheet",                        "",               DummyFrames * 2 + 6 * FramesPerSecond,   DefaultColumns, 0},
    {"project", "10 sheets x 20 tables, memos",       "project.lumo",   DummyFrames * 2 + 60 * FramesPerSecond,  DefaultColumns, 0},
    {"long",    "600-second table, at its middle",    "long.lumo",      DummyFrames * 2 + 600 * FramesPerSecond, DefaultColumns, 300},
};
// clang-format on

// --- The projects ----------------------------------------------------------------------------------

bool WriteProject(vask::LumoDocument& document, const QString& path) {
    QByteArray body;
    document.SaveJsonUtf8(body, {Qt::black, Qt::red, Qt::blue}, false, false);
    return vask::SaveTextFileBytes(path, vask::NativeHeaderLine, QStringLiteral("Save"), body, nullptr);
}

bool WriteProjects(const QString& folder) {
    const std::array<int, 6> fieldOrder{0, 1, 2, 3, 4, 5};
    vask::LumoDocument project(100, 300, fieldOrder, vask::FieldIdMap);
    benchproject::BuildLargeProject(project, 10, 20, 60, true);
    vask::LumoDocument longTable(100, 300, fieldOrder, vask::FieldIdMap);
    benchproject::BuildLargeProject(longTable, 1, 1, 600, false);
    return WriteProject(project, folder + QStringLiteral("/project.lumo")) &&
           WriteProject(longTable, folder + QStringLiteral("/long.lumo"));
}

// --- The programs ----------------------------------------------------------------------------------

struct Started {
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    unsigned long window = 0;
    std::vector<double> pairsMs;
};

// Starts the program in an empty home of its own and waits for its window; false when none came.
bool Start(XSession& x, Started& started, const QString& program, const QStringList& arguments) {
    const QString runtime = started.home->filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), started.home->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    started.process->setProcessEnvironment(environment);
    started.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    started.process->setStandardOutputFile(QProcess::nullDevice());
    started.process->start(program, arguments);
    if (!started.process->waitForStarted(10000))
        return false;
    const double begin = NowMs();
    while (NowMs() - begin < StartTimeoutMs && started.process->state() == QProcess::Running) {
        started.window = x.WindowOf(started.process->processId());
        if (started.window) {
            x.Watch(started.window);
            return true;
        }
        started.process->waitForFinished(50);
    }
    return false;
}

void Stop(Started& started) {
    started.process->kill();
    started.process->waitForFinished(10000);
}

// How the run goes; the defaults are the figures', the options serve profiling.
struct Options {
    int pairs = Pairs;
    double quietMs = QuietMs;
    double pairTimeoutMs = PairTimeoutMs;
    double startQuietMs = StartQuietMs;
    // Prints where and when the program's window changed after each pair of the first two blocks.
    bool trace = false;
    // Saves the program's window after the typing of each case (the case's name added to the file).
    QString shot;
    // Turns callgrind's counting on in the program for its pairs alone ("callgrind_control -i").
    bool callgrind = false;
};

// "-i on", "-i off" or "-d" (writes the counts out) to callgrind in the program.
void ControlCallgrind(const Started& started, const QStringList& command) {
    QProcess control;
    control.setStandardOutputFile(QProcess::nullDevice());
    control.start(QStringLiteral("callgrind_control"), QStringList(command)
                                                           << QString::number(started.process->processId()));
    control.waitForFinished(120000);
}

void CountInstructions(const Started& started, bool on) {
    ControlCallgrind(started, {QStringLiteral("-i"), on ? QStringLiteral("on") : QStringLiteral("off")});
}

// One digit and its Return, from the moment they are sent to the last change of the window.
double TypePair(XSession& x, unsigned long window, int digit, const Options& options, bool trace) {
    std::vector<keytopixels::Change> changes;
    const double sent = NowMs();
    x.Tap({QString::number(digit), QStringLiteral("Return")});
    const double last =
        x.LastChange(window, sent, options.quietMs, options.pairTimeoutMs, true, trace ? &changes : nullptr);
    for (const keytopixels::Change& change : changes)
        std::printf("  %7.2f ms  %4d,%4d %4d x %4d\n", change.atMs - sent, change.area.x(), change.area.y(),
                    change.area.width(), change.area.height());
    return last < 0 ? -1 : last - sent;
}

// Types PairsPerColumn pairs down the current column, then takes the cursor back up and one
// column right (untimed). The program's blocks are traced and counted, the bare table's not.
bool TypeBlock(XSession& x, Started& started, int block, const Options& options, bool isProgram) {
    x.Focus(started.window);
    x.Settle(started.window, options.quietMs, options.pairTimeoutMs);
    const bool trace = isProgram && options.trace && block < 2;
    if (isProgram && options.callgrind)
        CountInstructions(started, true);
    for (int i = 0; i < PairsPerColumn; ++i) {
        if (trace)
            std::printf("pair %d of block %d:\n", i, block);
        const double ms = TypePair(x, started.window, 1 + (block * PairsPerColumn + i) % 9, options, trace);
        if (ms < 0)
            return false;
        started.pairsMs.push_back(ms);
    }
    if (isProgram && options.callgrind)
        CountInstructions(started, false);
    std::vector<QString> back(PairsPerColumn, QStringLiteral("Up"));
    back.push_back(QStringLiteral("Right"));
    x.Tap(back);
    x.Settle(started.window, options.quietMs, options.pairTimeoutMs);
    return true;
}

struct Stats {
    double median = 0;
    double p90 = 0;
    double max = 0;
};

Stats StatsOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values[n / 2], values[std::min(n - 1, (n * 9 + 9) / 10 - 1)], values.back()};
}

void PrintFigures(const Case& run, const Stats& program, const Stats& bare) {
    std::printf("%-34s median %6.1f ms  p90 %6.1f ms  max %6.1f ms\n", run.title, program.median, program.p90,
                program.max);
    std::printf("%-34s median %6.1f ms  p90 %6.1f ms  max %6.1f ms   ratios %.2f %.2f %.2f\n", "  bare QTableView",
                bare.median, bare.p90, bare.max, program.median / bare.median, program.p90 / bare.p90,
                program.max / bare.max);
    const QByteArray name = QByteArray("key to pixels, ") + run.title;
    const char* bound = "bare QTableView, same run";
    if (QByteArray(run.name) == "empty") {
        benchsummary::Ratio((name + ", median").constData(), program.median, "ms", bound, bare.median, 1.2);
        benchsummary::Ratio((name + ", p90").constData(), program.p90, "ms", bound, bare.p90, 1.5);
    } else {
        // Within one frame of a 60 Hz screen wherever the bare table is well within it.
        const bool ok = program.median <= 1.5 * bare.median && (bare.median >= 10 || program.median < 16);
        benchsummary::Figure((name + ", median").constData(), program.median, "ms", bound, bare.median,
                             "<= 1.5x, < 16 ms if bound < 10", ok);
        benchsummary::Figure((name + ", p90").constData(), program.p90, "ms", bound, bare.p90, "shown, no target",
                             true);
    }
    benchsummary::Figure((name + ", max").constData(), program.max, "ms", bound, bare.max, "shown, no target", true);
}

bool RunCase(XSession& x, const Case& run, const QString& folder, const Options& options) {
    const QString directory = QCoreApplication::applicationDirPath();
    Started program;
    Started bare;
    QStringList arguments;
    if (*run.file)
        arguments << folder + QLatin1Char('/') + QLatin1String(run.file);
    const QString executable = qEnvironmentVariableIsSet("BENCH_PROGRAM") ? qEnvironmentVariable("BENCH_PROGRAM")
                                                                          : QStringLiteral(LUMO_PROGRAM_PATH);
    if (!Start(x, program, executable, arguments)) {
        std::fprintf(stderr, "%s: the program showed no window\n", run.name);
        return false;
    }
    x.Settle(program.window, options.startQuietMs, StartTimeoutMs);
    // Both windows on the screen side by side: the bare one at the left edge, as large.
    const QRect area = x.Geometry(program.window);
    if (area.left() < area.width()) {
        std::fprintf(stderr, "the screen is too narrow for both windows side by side (xvfb-run -s \"-screen 0 "
                             "3840x1200x24\")\n");
        Stop(program);
        return false;
    }
    const int firstRow = DummyFrames + run.pagesDown * FramesPerSecond;
    if (!Start(x, bare, directory + QStringLiteral("/bench_key_to_pixels_bare"),
               {QString::number(area.width()), QString::number(area.height()), QString::number(run.rows),
                QString::number(run.columns), QString::number(firstRow)})) {
        std::fprintf(stderr, "%s: the bare table showed no window\n", run.name);
        Stop(program);
        return false;
    }
    x.Settle(bare.window, options.startQuietMs, StartTimeoutMs);
    // The pointer rests where neither window is, so no hover changes a pixel.
    x.MovePointer(QPoint(x.ScreenSize().width() - 1, x.ScreenSize().height() - 1));
    // A menu that opens gives the grid the keyboard focus: the File menu is opened and closed again.
    x.Focus(program.window);
    x.Settle(program.window, options.quietMs, options.pairTimeoutMs);
    x.Chord(QStringLiteral("Alt_L"), QStringLiteral("f"));
    x.Settle(program.window, options.startQuietMs, StartTimeoutMs);
    // The first Escape closes the menu, the second leaves the menu bar to the grid.
    for (int i = 0; i < 2; ++i) {
        x.Tap({QStringLiteral("Escape")});
        x.Settle(program.window, options.startQuietMs, StartTimeoutMs);
    }
    if (run.pagesDown > 0) {
        x.Tap(std::vector<QString>(size_t(run.pagesDown), QStringLiteral("Page_Down")));
        x.Settle(program.window, options.startQuietMs, StartTimeoutMs);
    }
    bool typed = true;
    for (int block = 0; typed && block < options.pairs / PairsPerColumn; ++block)
        typed = TypeBlock(x, program, block, options, true) && TypeBlock(x, bare, block, options, false);
    if (!options.shot.isEmpty())
        x.Image(program.window)
            .save(QString(options.shot)
                      .replace(QStringLiteral(".png"), QStringLiteral("-%1.png"))
                      .arg(QLatin1String(run.name)));
    if (options.callgrind)
        ControlCallgrind(program, {QStringLiteral("-d")});
    Stop(program);
    Stop(bare);
    if (!typed) {
        std::fprintf(stderr, "%s: a window did not change after its keys\n", run.name);
        return false;
    }
    PrintFigures(run, StatsOf(program.pairsMs), StatsOf(bare.pairsMs));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const int caseAt = arguments.indexOf(QStringLiteral("--case"));
    const QString only = caseAt > 0 ? arguments.value(caseAt + 1) : QString();
    const auto valueOf = [&](const char* name) {
        const int at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? arguments.value(at + 1) : QString();
    };
    Options options;
    options.shot = valueOf("--shot");
    options.trace = arguments.contains(QStringLiteral("--trace"));
    if (!valueOf("--pairs").isEmpty())
        options.pairs = std::max(PairsPerColumn, valueOf("--pairs").toInt());
    // Under valgrind the program runs tens of times slower.
    options.callgrind = arguments.contains(QStringLiteral("--callgrind"));
    if (options.callgrind) {
        options.quietMs = 3000;
        options.pairTimeoutMs = 120000;
        options.startQuietMs = 15000;
    }

    XSession x;
    if (!x.Open()) {
        std::fprintf(stderr, "no X server with the XTEST and DAMAGE extensions (run under xvfb-run)\n");
        return 1;
    }
    QTemporaryDir folder;
    if (!WriteProjects(folder.path())) {
        std::fprintf(stderr, "the projects could not be written\n");
        return 1;
    }
    std::printf("digit+Return pairs, from the keys sent to the last change of the window's pixels; %d pairs per "
                "program and case, blocks of %d alternating with the bare table\n",
                options.pairs, PairsPerColumn);
    bool ok = true;
    for (const Case& run : Cases) {
        if (only.isEmpty() || only == QLatin1String(run.name))
            ok = RunCase(x, run, folder.path(), options) && ok;
    }
    return ok ? 0 : 1;
}
