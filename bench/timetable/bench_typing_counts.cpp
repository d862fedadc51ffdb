// Typing into a real grid on a full combined cut (10 sheets, 26 ACTION layers of 60 seconds each),
// with the status row under it as the main window lays it out: a digit typed into an ACTION cell,
// and Return, which finishes the value, commits it, steps the cursor and counts the drawings again,
// each from the key event until the grid and the counts are repainted. Beside them, in the same
// run: the bare document write with its commit and the repaint of the cell, and a full recount of
// the drawings; the target is 16 ms, one frame of the screen. Then a paste of all 26 layers, which
// counts the drawings once.

#include "bench_combined_cut.h"
#include "bench_grid_shortcuts.h"
#include "bench_summary.h"
#include "bench_timing.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/drawing_counts.h"
#include "model/time_sheet_settings.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int Runs = 9;
constexpr double KeyTargetMs = 16.0;
constexpr int Width = 1920;
constexpr int Height = 1080;
// The layer typed into, near the middle of the field, and a frame in the middle of the cut.
constexpr int TypedLayer = 12;
constexpr int TypedFrame = benchcut::Head + 30 * 24 + 1;
constexpr int PastedFrames = 48;

double MedianMs(const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    return benchtiming::MedianMs(Runs, work, prepare);
}

double WallMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QPen StylePen(const QColor& colour, int width) {
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void InitPreferences() {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    const QColor frame(100, 121, 123);
    const QColor pale(134, 162, 164);
    settings.insert(QStringLiteral("AppIsOnionSkin"), {false, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppBackgoundColor"), {vask::DefaultBackgroundColor, QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPageCntType"), {2, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppTimeTablePerScale"), {100, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppIsHideCellField"), {false, QMetaType::Bool, false});
    settings.insert(QStringLiteral("AppStyleTextPen"), {StylePen(Qt::black, 1), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppStyleFrameSecondTextPen"), {StylePen(frame, 1), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppStyleFrame1Pen"), {StylePen(frame, 1), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppStyleFrame2Pen"), {StylePen(frame, 2), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppStyleFramePale1Pen"), {StylePen(pale, 1), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppStyleFramePaleDash1Pen"), {StylePen(pale, 1), QMetaType::QPen, false});
    settings.insert(QStringLiteral("AppIsAutoComplete"), {true, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true});
    // The typing is measured, not the autosave copy an interval of commits queues.
    settings.insert(QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true});
    const QVector<vask::ShortcutKeyEntry> shortcuts = benchgrid::GridShortcuts();
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchTypingCounts"), {}, {}, QString(), shortcuts, {}, settings);
}

void Settle() {
    QCoreApplication::processEvents();
}

struct KeyFigures {
    double digit = 0;
    double ret = 0;
    double floor = 0;
    int returnCounts = 0; // drawing counts over all measured Return keys
};

// Typing by real key events, each step settled until the grid and the status row are repainted.
KeyFigures MeasureKeys(application::TimeTableView& grid, const application::ImagesNumDispWidget& counts,
                       vask::LumoDocument& document, int column) {
    KeyFigures figures;
    const auto select = [&] {
        grid.EndInput();
        grid.SelectRange(grid.CellIndex(column, TypedFrame), column, column, TypedFrame, TypedFrame);
        Settle();
    };
    int digit = 0;
    figures.digit = MedianMs(
        [&] {
            QTest::keyClick(&grid, char('1' + digit % 9));
            Settle();
        },
        [&] {
            ++digit;
            select();
        });
    figures.ret = MedianMs(
        [&] {
            const int before = counts.Recounts();
            QTest::keyClick(&grid, Qt::Key_Return);
            Settle();
            figures.returnCounts += counts.Recounts() - before;
        },
        [&] {
            select();
            QTest::keyClick(&grid, char('1' + ++digit % 9));
            Settle();
        });
    figures.floor = MedianMs(
        [&] {
            document.SetCellValueAtColumn(column, TypedFrame, 0, 0, QString::number(++digit % 9 + 1), 0, 0);
            grid.RefreshCell(column, TypedFrame);
            Settle();
            application::DocumentHolder::CommitEdit();
        },
        select);
    return figures;
}

bool ShowsFullRecount(const application::ImagesNumDispWidget& counts, const vask::LumoDocument& document) {
    const vask::ActionDrawingFigures figures = vask::CountActionDrawings(document);
    return counts.CurrentTableText() == QString::number(figures.currentTable) &&
           counts.WholeCutText() == QString::number(figures.wholeCut);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitPreferences();
    vask::RegisterSymbolTexts();

    vask::LumoDocument* document = application::CurrentDocument();
    benchcut::FillCombinedCut(*document);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new application::TimeTableView(&window);
    layout->addWidget(grid);
    grid->AddStatusWidgets(layout);
    window.resize(Width, Height);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->ReloadTimeTable();
    grid->setFocus(Qt::OtherFocusReason);
    Settle();
    const application::ImagesNumDispWidget& counts = *grid->ImagesNumWidget();
    const int column = document->ColumnOf(vask::ActionFieldId, TypedLayer, 0);
    grid->SetCurrentCellAndScroll(column, TypedFrame);
    Settle();

    const double recountMs = MedianMs([&] { vask::CountActionDrawings(*document); });
    const KeyFigures keys = MeasureKeys(*grid, counts, *document, column);
    const bool typedShown = ShowsFullRecount(counts, *document);

    // A paste of every layer: copied from the start of the cut, pasted in its middle.
    const int first = document->ColumnOf(vask::ActionFieldId, 0, 0);
    const int last = document->ColumnOf(vask::ActionFieldId, benchcut::Layers - 1, 0);
    grid->EndInput();
    grid->SelectRange(grid->CellIndex(first, benchcut::Head), first, last, benchcut::Head,
                      benchcut::Head + PastedFrames - 1);
    grid->CopySelection();
    grid->SelectRange(grid->CellIndex(first, TypedFrame), first, first, TypedFrame, TypedFrame);
    Settle();
    const int recountsBeforePaste = counts.Recounts();
    const double pasteStart = WallMs();
    grid->PasteAtSelection();
    Settle();
    const double pasteMs = WallMs() - pasteStart;
    const int pasteRecounts = counts.Recounts() - recountsBeforePaste;
    const int pasteLayers = counts.LayersNumbered();
    const bool pastedShown = ShowsFullRecount(counts, *document);

    std::printf("cut: %d sheets x %d ACTION layers x %d s, %d x %d window, layer %c (median of %d, CPU time)\n",
                benchcut::Sheets, benchcut::Layers, benchcut::Seconds, Width, Height, 'A' + TypedLayer, Runs);
    std::printf("%-52s %8.2f ms\n", "digit typed, cell repainted", keys.digit);
    std::printf("%-52s %8.2f ms (%d count(s) in %d keys)\n", "Return: commit, step, counts and repaint", keys.ret,
                keys.returnCounts, Runs);
    std::printf("%-52s %8.2f ms\n", "bare write + commit + cell repaint", keys.floor);
    std::printf("%-52s %8.2f ms\n", "full recount of the drawings", recountMs);
    std::printf("counts shown after typing equal a full recount: %s\n", typedShown ? "yes" : "NO");
    std::printf("paste of %d layers x %d frames: %.2f ms wall, %d count(s), %d layer(s) numbered again\n",
                benchcut::Layers, PastedFrames, pasteMs, pasteRecounts, pasteLayers);
    std::printf("counts shown after the paste equal a full recount: %s\n", pastedShown ? "yes" : "NO");
    benchsummary::Below("key-to-repaint with counts, 10x26x60 s cut", std::max(keys.digit, keys.ret), "ms",
                        "write+commit+repaint", keys.floor, KeyTargetMs);
    benchsummary::Below("drawing counts per paste of 26 layers", pasteRecounts, "counts", "layers pasted",
                        benchcut::Layers, 2);
    return typedShown && pastedShown ? 0 : 1;
}
