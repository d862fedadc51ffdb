// Placing the memos over the grid while it scrolls: a one-row and a one-page scroll step of a
// 600-second table in a 1920 x 1080 grid with 30 memos (spread over the table, or all on screen),
// each step placing them with UpdateMemoPositions, printed beside the grid's own step without
// memos in the same run. Placing must stay a small part of a scroll step.

#include "bench_timing.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"
#include "paint/time_table_memo_manager.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

constexpr int Seconds = 600;
constexpr int Runs = 41;
constexpr int Memos = application::TimeTableMemoManager::MaxMemos;
constexpr int Width = 1920;
constexpr int Height = 1080;

void InitPreferences() {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    const QPen pen(QBrush(QColor(100, 121, 123)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    settings.insert(QStringLiteral("AppIsOnionSkin"), {false, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppBackgoundColor"), {vask::DefaultBackgroundColor, QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPageCntType"), {2, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppTimeTablePerScale"), {100, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppIsHideCellField"), {false, QMetaType::Bool, false});
    for (const char* key : {"AppStyleTextPen", "AppStyleFrameSecondTextPen", "AppStyleFrame1Pen", "AppStyleFrame2Pen",
                            "AppStyleFramePale1Pen", "AppStyleFramePaleDash1Pen"})
        settings.insert(QLatin1String(key), {pen, QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true});
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchMemoPlacement"), {}, {}, QString(), {}, {}, settings);
}

// Memos on every anchoring field, spread down the whole table or gathered in its first rows
// (then every one is on screen, shown and masked at each step).
void AddMemos(application::TimeTableMemoManager& manager, const vask::LumoDocument& document, bool gathered) {
    const int fields[] = {vask::ActionFieldId, vask::SoundFieldId, vask::CellFieldId, vask::CameraFieldId};
    const int rows = document.RowCount();
    for (int i = 0; i < Memos; ++i) {
        const int fieldId = fields[i % 4];
        const int track = i % document.TrackCount(fieldId);
        const int frame = gathered ? 30 + i : 24 + (rows - 200) * i / Memos;
        manager.CreateMemoPixmap(fieldId, track, 0, frame, 200, 300, 0, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitPreferences();
    vask::LumoDocument& document = *application::CurrentDocument();
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(Seconds, 0);

    application::TimeTableView view;
    view.resize(Width, Height);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::printf("the grid was not shown\n");
        return 1;
    }
    view.ReloadTimeTable();
    application::TimeTableMemoManager& manager = *view.MemoManager();
    QScrollBar* bar = view.verticalScrollBar();
    const int page = bar->pageStep();

    // One scroll step: the scroll bar moved (the grid scrolls and places its memos) and the
    // viewport repainted. Steps wrap at wrapAt.
    const auto scrollStep = [&](int step, int wrapAt) {
        return benchtiming::MedianMs(Runs, [&] {
            bar->setValue(bar->value() + step < wrapAt ? bar->value() + step : 0);
            view.viewport()->repaint();
        });
    };
    // Fonts, caches and the first paints of the very rows measured warm up first.
    for (int i = 0; i < 2; ++i) {
        bar->setValue(0);
        scrollStep(1, bar->maximum());
        scrollStep(page, bar->maximum());
        scrollStep(1, 8);
    }
    // The grid's own step, with no memo to place.
    bar->setValue(0);
    const double rowScroll = scrollStep(1, bar->maximum());
    const double pageScroll = scrollStep(page, bar->maximum());
    const double nearTopScroll = scrollStep(1, 8);

    manager.SetVisible(true);
    AddMemos(manager, document, false);
    bar->setValue(0);
    const double rowWithMemos = scrollStep(1, bar->maximum());
    const double pageWithMemos = scrollStep(page, bar->maximum());
    manager.ClearMemos();
    // Scrolling within the first rows keeps every memo in the viewport, moved and masked at each step.
    AddMemos(manager, document, true);
    bar->setValue(0);
    const double shownWithMemos = scrollStep(1, 8);
    // Placing alone, at the position the last step left.
    const double placeOnly = benchtiming::MedianMs(Runs, [&] { manager.UpdateMemoPositions(); });

    std::printf("scroll step of the grid with %d memos beside the same step without memos (%d-second table, "
                "%dx%d grid, CPU ms, median of %d)\n",
                manager.MemoCount(), Seconds, Width, Height, Runs);
    std::printf("  one row, memos spread:  with %.3f   without %.3f\n", rowWithMemos, rowScroll);
    std::printf("  one page, memos spread: with %.3f   without %.3f\n", pageWithMemos, pageScroll);
    std::printf("  one row, all on screen: with %.3f   without %.3f\n", shownWithMemos, nearTopScroll);
    std::printf("  UpdateMemoPositions alone, all on screen: %.3f\n", placeOnly);
    return 0;
}
