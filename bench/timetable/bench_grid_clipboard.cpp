// Copy and paste of the whole ACTION field of a 600-second table (seven tracks of held drawings) on
// a real grid with AutoComplete on: the copy of the selection to the clipboard, and its paste back
// at the first frame with the commit. Beside them, measured in the same run, the bound: Qt's
// indented JSON write and parse of the same copy-data text plus a plain loop writing the same
// values into the document; the target is at most 4 times the bound.
// "--once" copies and pastes once, for a profiler.

#include "bench_summary.h"
#include "bench_timing.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_settings.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Seconds = 600;
constexpr int Runs = 5;
constexpr double Target = 4.0;

double MedianMs(const std::function<void()>& work) {
    return benchtiming::MedianMs(Runs, work);
}

void InitPreferences() {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    settings.insert(QStringLiteral("AppIsOnionSkin"), {false, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppBackgoundColor"), {vask::DefaultBackgroundColor, QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPageCntType"), {2, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppTimeTablePerScale"), {100, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppIsHideCellField"), {false, QMetaType::Bool, false});
    settings.insert(QStringLiteral("AppIsAutoComplete"), {true, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true});
    // The paste is measured, not the autosave copy an interval of commits queues.
    settings.insert(QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true});
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchGridClipboard"), {}, {}, QString(), {}, {}, settings);
}

// Drawings held three frames, each track shifted by a frame.
void FillTable(vask::LumoDocument& document) {
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(Seconds, 0);
    const int head = document.HeadDummyKomas(24);
    for (int track = 0; track < document.TrackCount(vask::ActionFieldId); ++track) {
        for (int frame = head; frame < document.RowCount(); ++frame) {
            if ((frame + track) % 3 == 0)
                document.SetCellValue(vask::ActionFieldId, track, 0, frame, 0, 0, QString::number(frame / 3 % 500 + 1),
                                      0, 0);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitPreferences();
    vask::RegisterSymbolTexts();
    vask::LumoDocument* document = application::CurrentDocument();
    FillTable(*document);
    const int rows = document->RowCount();
    const int head = document->HeadDummyKomas(24);
    const int first = document->FirstColumnOfField(vask::ActionFieldId);
    const int last = first + document->TrackCount(vask::ActionFieldId) - 1;

    application::TimeTableView grid;
    grid.resize(1280, 800);
    grid.show();
    grid.ReloadTimeTable();
    QCoreApplication::processEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto copy = [&] {
        grid.SelectRange(grid.CellIndex(first, head), first, last, head, rows - 1);
        grid.CopySelection();
    };
    const auto paste = [&] {
        grid.SelectRange(grid.CellIndex(first, head), first, first, head, head);
        grid.PasteAtSelection();
    };
    if (app.arguments().contains(QStringLiteral("--once"))) {
        copy();
        paste();
        return 0;
    }

    const double copyMs = MedianMs(copy);
    const QString text = clipboard->text();
    const double pasteMs = MedianMs(paste);
    // The paste must give back what was copied.
    grid.SelectRange(grid.CellIndex(first, head), first, last, head, rows - 1);
    grid.CopySelection();
    const bool same = clipboard->text() == text;

    const QString json = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    const double jsonMs = MedianMs([&] {
        const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8());
        const QByteArray written = parsed.toJson(QJsonDocument::Indented);
        if (written.isEmpty())
            std::puts("empty JSON");
    });
    QVector<QString> values;
    for (int column = first; column <= last; ++column) {
        for (int frame = head; frame < rows; ++frame)
            values.append(document->CellValueAtColumn(column, frame, 0, 0));
    }
    const double loopMs = MedianMs([&] {
        int i = 0;
        for (int column = first; column <= last; ++column) {
            for (int frame = head; frame < rows; ++frame)
                document->SetCellValueAtColumn(column, frame, 0, 0, values.at(i++), 0, 0);
        }
    });

    const double ours = copyMs + pasteMs;
    const double bound = jsonMs + loopMs;
    std::printf("ACTION field, %d tracks x %d frames, %d bytes of copy data, AutoComplete on\n", last - first + 1,
                rows - head, int(text.toUtf8().size()));
    std::printf("  copy %8.1f ms   paste %8.1f ms   together %8.1f ms\n", copyMs, pasteMs, ours);
    std::printf("  bound: Qt JSON write+parse %8.1f ms + plain write loop %8.1f ms = %8.1f ms\n", jsonMs, loopMs,
                bound);
    benchsummary::Ratio("copy and paste of a 600-s ACTION field", ours, "ms", "Qt JSON + plain write loop", bound,
                        Target);
    std::printf("  ratio %.2f (target <= %.1f): %s; pasted back unchanged: %s\n", ours / bound, Target,
                ours <= Target * bound ? "met" : "MISSED", same ? "yes" : "NO");
    return 0;
}
