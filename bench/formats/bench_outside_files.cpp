// What files from outside cost before they are refused or read, through the real open and import
// commands:
// - the peak memory of opening, and of importing, a large body that is no JSON (the program's own
//   save of a long table cut off before its end), beside the size of the file: its bytes are held
//   once and nothing else;
// - the time to open a project whose SOUND and CAMERA values wait before the first dummy row for
//   hyphens on row 0 that claim none of them, beside the time to open a project of the same size
//   whose values sit in their rows;
// - the time to refuse a project whose memo pictures are too large, beside the time to open one of
//   the same size whose pictures are small;
// - the time to refuse a project and an exchange file of 720 MiB of zeros after a valid first line,
//   beside the time a plain read of the same file takes.
// The first argument is the size of the large body in MiB (default 700, where the open once aborted).

#include "app/lumo_app.h"
#include "bench_summary.h"
#include "core/base/pmessage_box.h"
#include "core/prefs/pprefinfo.h"
#include "formats/commands/file_command_host.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

constexpr qint64 MiB = 1 << 20;

// Resident set in KiB: now, or the most since the last reset.
qint64 StatusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The most memory the work held at once beyond what the process held before, in MiB; -1 where
// the system cannot tell.
double PeakMiB(const std::function<void()>& work) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = StatusKiB("VmRSS:");
    work();
    const qint64 peak = StatusKiB("VmHWM:");
    return before < 0 || peak < 0 ? -1 : double(peak - before) / 1024;
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A long CELL track as the program writes it, without its closing brackets; written in pieces.
void WriteCutBody(const QString& path, const QString& headerLine, bool project, qint64 bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(headerLine.toUtf8() + '\n');
    file.write(project ? R"({"version": 11, "timeSheets": [{"timeTables": [)" : R"({"version": 11, "timeTables": [)");
    file.write(
        project ? R"({"name": "t", "timeTableHeaders": [{"fieldId": 4, "names": ["A"]}], "fields": [{"fieldId": 4,)"
                : R"({"name": "t", "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}], "fields": [{"fieldId": 0,)");
    file.write(R"( "tracks": [{"trackNo": 0, "frames": [)");
    QByteArray piece;
    for (int frame = 0; frame < 14400; ++frame)
        piece += "\n{\"frame\": " + QByteArray::number(frame) + ", \"data\": [{\"id\": 0, \"values\": [\"1\"]}]},";
    while (file.size() < bytes)
        file.write(piece);
}

void WriteProject(const QString& path, const QString& tables) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(vask::NativeHeaderLine.toUtf8() + '\n');
    file.write(QStringLiteral(R"({"version": 11, "timeSheets": [{"timeTables": [%1]}]})").arg(tables).toUtf8());
}

// A CAMERA track with `count` entries of ten values each before the first dummy row and `count`
// entries of ten hyphens on row 0; with `claimed` false the hyphens carry another font colour and
// claim nothing, with it true the values sit in the table's rows instead.
QString KeptValuesTable(int count, bool inRows) {
    QString kept;
    QString hyphens;
    const QString values = QStringLiteral(R"("a","b","c","d","e","f","g","h","i","j")");
    const QString tenHyphens = QStringLiteral("\"SYMBOL_HYPHEN\",").repeated(9) + QStringLiteral("\"SYMBOL_HYPHEN\"");
    for (int i = 0; i < count; ++i) {
        kept += QStringLiteral(R"({"id": 0, "values": [%1]},)").arg(values);
        hyphens += QStringLiteral(R"({"id": 0, "fontColorId": 1, "values": [%1]},)").arg(tenHyphens);
    }
    kept.chop(1);
    hyphens.chop(1);
    return QStringLiteral(R"({"name": "t", "headDummykomas": 24, "footDummykomas": 24, "duration": 240,
        "timeTableHeaders": [{"fieldId": 5, "names": ["1"]}],
        "fields": [{"fieldId": 5, "tracks": [{"trackNo": 0, "frames": [
            {"frame": %1, "data": [%2]}, {"frame": %3, "data": [%4]}]}]}]})")
        .arg(inRows ? 10 : -30)
        .arg(kept)
        .arg(inRows ? 11 : -24)
        .arg(hyphens);
}

QString PictureText(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// `count` time tables, each with a white board of the size.
QString WhiteBoardTables(int count, int width, int height) {
    const QString table =
        QStringLiteral(R"({"name": "t", "whiteBoardImageData": "%1"})").arg(PictureText(width, height));
    QStringList tables;
    for (int i = 0; i < count; ++i)
        tables << table;
    return tables.join(QLatin1Char(','));
}

// A valid first line and then `bytes` of zeros, as a sparse file: no disk for the zeros.
void WriteZeros(const QString& path, const QString& headerLine, qint64 bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(headerLine.toUtf8() + '\n');
    file.resize(file.size() + bytes);
}

// Reads the whole file in pieces, as a reader that takes every byte must: the scale of a refusal.
double PlainReadMs(const QString& path) {
    return Ms([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray piece;
        while (!(piece = file.read(4 * MiB)).isEmpty()) {
        }
    });
}

void MeasureJunkRefusal(const QDir& dir, int& boxes) {
    constexpr qint64 JunkBytes = 720 * MiB;
    const QString project = dir.filePath(QStringLiteral("zeros.lumo"));
    const QString exchange = dir.filePath(QStringLiteral("zeros.xdts"));
    WriteZeros(project, vask::NativeHeaderLine, JunkBytes);
    WriteZeros(exchange, vask::XdtsHeaderLine, JunkBytes);
    const int boxesBefore = boxes;
    const double openMs = Ms([&] { application::LumoLoad().Load(project, false, nullptr); });
    const double importMs = Ms([&] { application::Import().ImportXdtsFile(exchange, false, false, false, nullptr); });
    const double readMs = PlainReadMs(project);
    QFile::remove(project);
    QFile::remove(exchange);
    std::printf("refusal of 720 MiB of zeros: open %8.1f ms, import %8.1f ms   (a plain read of the file: %.1f ms)%s\n",
                openMs, importMs, readMs, boxes == boxesBefore + 2 ? "" : "   NOT REFUSED");
    benchsummary::Below("refusal of a 720 MiB project of zeros", openMs, "ms", "plain read of the file", readMs, 2000);
    benchsummary::Below("refusal of a 720 MiB XDTS file of zeros", importMs, "ms", "plain read of the file", readMs,
                        2000);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 largeMiB = argc > 1 ? QByteArray(argv[1]).toLongLong() : 700;
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchOutsideFiles"), {{QStringLiteral("LatestPathLumo"), {}}}, {},
                                     QStringLiteral("LatestPathLumo"), {}, {}, settings);
    int boxes = 0;
    vask::SetMessageBoxHandler([&boxes](const vask::MessageBoxRequest&) {
        ++boxes;
        return int(vask::OkButton);
    });
    QMainWindow window;
    application::LumoApp::Instance().SetUp(&window);
    vask::LumoDocument& document = *application::CurrentDocument();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("cut.lumo"));
    WriteCutBody(project, vask::NativeHeaderLine, true, largeMiB * MiB);
    const double projectMiB = double(QFile(project).size()) / MiB;
    const double openPeak = PeakMiB([&] { application::LumoLoad().Load(project, false, nullptr); });
    QFile::remove(project);
    std::printf("open of a %.0f MiB project that is no JSON:   peak %8.1f MiB   (the file, held once: %.1f MiB)\n",
                projectMiB, openPeak, projectMiB);

    const QString exchange = dir.filePath(QStringLiteral("cut.xdts"));
    WriteCutBody(exchange, vask::XdtsHeaderLine, false, largeMiB * MiB);
    const double exchangeMiB = double(QFile(exchange).size()) / MiB;
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    const double importPeak =
        PeakMiB([&] { application::Import().ImportXdtsFile(exchange, false, false, false, nullptr); });
    QFile::remove(exchange);
    std::printf("import of a %.0f MiB XDTS file that is no JSON: peak %8.1f MiB   (the file, held once: %.1f MiB)\n",
                exchangeMiB, importPeak, exchangeMiB);

    const QString kept = dir.filePath(QStringLiteral("kept.lumo"));
    const QString inRows = dir.filePath(QStringLiteral("rows.lumo"));
    WriteProject(kept, KeptValuesTable(20000, false));
    WriteProject(inRows, KeptValuesTable(20000, true));
    const double keptMs = Ms([&] { application::LumoLoad().Load(kept, false, nullptr); });
    const double rowsMs = Ms([&] { application::LumoLoad().Load(inRows, false, nullptr); });
    std::printf("open of %.1f MiB of kept values and hyphens:  %8.1f ms   (the same values in rows: %.1f ms)\n",
                double(QFile(kept).size()) / MiB, keptMs, rowsMs);

    // Eight white boards of 10000 x 10000, and as many of 100 x 100 in a file of the same size.
    const QString large = dir.filePath(QStringLiteral("large.lumo"));
    const QString small = dir.filePath(QStringLiteral("small.lumo"));
    WriteProject(large, WhiteBoardTables(8, 10000, 10000));
    const QString smallTables = WhiteBoardTables(8, 100, 100);
    const int padding = int(QFile(large).size()) - int(smallTables.size()) - 200;
    WriteProject(small, smallTables + QStringLiteral(R"(, {"name": "%1"})").arg(QString(qMax(padding, 0), 'p')));
    const int boxesBefore = boxes;
    const double largeMs = Ms([&] { application::LumoLoad().Load(large, false, nullptr); });
    const double smallMs = Ms([&] { application::LumoLoad().Load(small, false, nullptr); });
    std::printf("refusal of 8 white boards of 10000 x 10000:    %8.1f ms   (a file of the same size: %.1f ms)%s\n",
                largeMs, smallMs, boxes == boxesBefore + 1 ? "" : "   NOT REFUSED");

    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    MeasureJunkRefusal(QDir(dir.path()), boxes);
    return 0;
}
