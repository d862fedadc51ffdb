// One full A3 page of the normal layout drawn at scale 3 (4668 pixels high) with every field
// filled, a memo in many cells and a long direction text: its draw time is printed beside its JPEG
// and PNG encode times and the encode times of a blank image of the same size, all measured in the
// same run. The target: drawing a page takes no longer than encoding it as JPEG.

#include "bench_summary.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"
#include "output/normal_print_drawer.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>

#include <cstdio>

namespace {

// Multiplies both the image size and the drawer's own scale in main, so the two always agree; at 3
// a page 1556 units high becomes 4668 pixels.
constexpr float Scale = 3.0f;
// First row that receives values: FillDocument passes it twice to AddTimeTable and offsets each
// cell and memo row by it.
constexpr int Head = 24;
constexpr int Frames = 72;

void InitPreferences() {
    // The registered defaults go in first and the keys added after them complete the map, which
    // Init then receives in one call.
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    // spelling is stored in app.ini
    settings.insert(QStringLiteral("AppBackgoundColor"), {vask::DefaultBackgroundColor, QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPageCntType"), {2, QMetaType::Int, true});
    const QString logoKey = QStringLiteral("LatestPathLogo");
    vask::PPrefInfo::Instance().Init(QStringLiteral("bench_page_image"), {{logoKey, QString()}}, {{logoKey, QString()}},
                                     logoKey, {}, {}, settings);
}

void FillDocument(vask::LumoDocument& document) {
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, Head, Head, false);
    document.SetCurrentTimeTableIndex(0);
    // Frames should stay a whole multiple of FramesPerSecond, so that the duration covers all the
    // rows the loops below fill.
    document.SetDuration(Frames / vask::FramesPerSecond, 0);
    document.SetEpisode(QStringLiteral("EP 12 A long subtitle"));
    document.SetScene(QStringLiteral("12"));
    document.SetCut(QStringLiteral("345"));
    document.SetOperatorName(QStringLiteral("operator"));
    QString direction;
    for (int line = 0; line < 8; ++line)
        direction += QStringLiteral("* A direction line that fills the block, number %1\n").arg(line);
    document.SetDirection(direction);
    // One small layer shared by all the memos. Its alpha of 140 is partial, so drawing it has to
    // blend with the page instead of just copying pixels.
    QImage layer(40, 30, vask::PLumoMemoInfo::Layer::Format);
    layer.fill(QColor(0, 90, 200, 140));
    vask::PLumoMemoInfo memo;
    memo.layers.append({layer, true, 100});
    for (int field = 0; field < vask::FieldCount; ++field) {
        for (int track = 0; track < document.TrackCount(field); ++track) {
            // Every second row gets a value, 36 per track. Row offset 10 on track 2 holds 10 / 2 +
            // 2 + 1 = 8, and the last argument cycles through 0, 2 and 4.
            for (int frame = 0; frame < Frames; frame += 2) {
                document.SetCellValue(field, track, 0, Head + frame, 0, 0, QString::number(frame / 2 + track + 1), 0,
                                      frame % 6);
                // Six memos per track, at row offsets 0, 12, 24, 36, 48 and 60, each on a cell
                // that was just given a value.
                if (frame % 12 == 0)
                    document.SetCellMemo(field, track, 0, Head + frame, 0, memo);
            }
        }
    }
}

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Encodes into memory, so no disk time is counted, and opens the buffer before the timer starts.
// The encoded size is returned through bytes, which must not be null.
double EncodeTime(const QImage& image, const char* format, qint64* bytes) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QElapsedTimer timer;
    timer.start();
    image.save(&buffer, format);
    *bytes = buffer.size();
    return Milliseconds(timer);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitPreferences();
    application::DocumentHolder::ResetDocument();
    // The document is fetched only after the reset, so the one filled here is the one current when
    // the page is drawn.
    FillDocument(*application::CurrentDocument());

    const QSize size(static_cast<int>(vask::PageSize.width() * Scale),
                     static_cast<int>(vask::PageSize.height() * Scale));
    QImage page(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before painting; this also keeps
    // the fill out of the draw time.
    page.fill(Qt::white);
    // The drawer takes the unscaled page size and the scale separately, while the image is already
    // scaled.
    application::NormalPrintDrawer drawer(vask::PageSize.width(), vask::PageSize.height(), Scale, nullptr);
    QPainter painter(&page);
    QElapsedTimer timer;
    // Started after the drawer and the painter are built, so the figure covers the Print call
    // alone, run once.
    timer.start();
    drawer.Print(&painter, 0, 0, application::NormalPrintDrawer::FullPage);
    const double draw = Milliseconds(timer);
    // Painting is finished before the encoders read the page.
    painter.end();

    // Same size and format as the page, so the gap between their encode times comes from the drawn
    // content.
    QImage blank(size, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    qint64 jpegBytes = 0;
    qint64 pngBytes = 0;
    qint64 blankJpegBytes = 0;
    qint64 blankPngBytes = 0;
    const double jpeg = EncodeTime(page, "JPG", &jpegBytes);
    const double png = EncodeTime(page, "PNG", &pngBytes);
    const double blankJpeg = EncodeTime(blank, "JPG", &blankJpegBytes);
    const double blankPng = EncodeTime(blank, "PNG", &blankPngBytes);

    std::printf("page %d x %d pixels at scale %.0f\n", size.width(), size.height(), static_cast<double>(Scale));
    std::printf("draw one page:        %8.1f ms\n", draw);
    std::printf("JPEG encode:          %8.1f ms (%lld bytes); blank page %8.1f ms\n", jpeg,
                static_cast<long long>(jpegBytes), blankJpeg);
    std::printf("PNG encode:           %8.1f ms (%lld bytes); blank page %8.1f ms\n", png,
                static_cast<long long>(pngBytes), blankPng);
    // Equal times count as met: a draw of 200 ms against a JPEG encode of 200 ms passes, 201 ms
    // does not.
    std::printf("target: draw <= JPEG encode: %s\n", draw <= jpeg ? "met" : "NOT met");
    benchsummary::Ratio("one A3 page image at scale 3", draw, "ms", "its JPEG encode", jpeg, 1.0);
    application::DocumentHolder::ResetDocument();
    return 0;
}
