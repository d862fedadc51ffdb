#include "bench_summary.h"
#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

// Process start to the first painted main window of the program, beside a bare QMainWindow
// program started the same way in the same run, alternating, median of the rounds. Both start
// without Qt's GL integration, which the program turns off for itself: the bare window must not pay
// for loading a GL driver the program never loads.
namespace {

// Enough rounds that starts slowed by the other work of a shared machine do not move the median:
// on a shared 15-core machine, the figure of one and the same build lay between 1.36 and 1.51 in
// runs of 15 rounds, and between 1.37 and 1.46 in runs of 45.
constexpr int Rounds = 45;
constexpr double TargetRatio = 1.5;

// Milliseconds from the start of the process to its first painted main window; -1 on failure.
double StartToFirstPaint(const QString& program) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    environment.insert(QStringLiteral("LUMO_BENCH_SPAWN_NS"), QString::number(MonotonicNanoseconds()));
    process.setProcessEnvironment(environment);
    process.start(program, QStringList());
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray output = process.readAllStandardOutput();
    const int at = output.indexOf("first-paint-ns ");
    if (at < 0) {
        return -1;
    }
    const QByteArray number = output.mid(at + 15).trimmed().split('\n').first();
    return number.toLongLong() / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/bench_startup_app");
    const QString bare = folder + QStringLiteral("/bench_startup_bare");
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    for (int round = 0; round < Rounds; ++round) {
        const double programTime = StartToFirstPaint(program);
        const double bareTime = StartToFirstPaint(bare);
        if (programTime < 0 || bareTime < 0) {
            std::fprintf(stderr, "a program did not paint its main window\n");
            return 1;
        }
        programTimes.push_back(programTime);
        bareTimes.push_back(bareTime);
    }
    const double programMedian = Median(programTimes);
    const double bareMedian = Median(bareTimes);
    std::printf(
        "start to first painted main window (median of %d, both without GL): %.1f ms; bare QMainWindow %.1f ms\n",
        Rounds, programMedian, bareMedian);
    std::printf("ratio %.2f (target at most %.1f)\n", programMedian / bareMedian, TargetRatio);
    benchsummary::Ratio("start-up to the first painted window", programMedian, "ms", "bare QMainWindow, both no GL",
                        bareMedian, TargetRatio);
    return 0;
}
