// The grid's paint cost on a 600-second table in a 1920 x 1080 viewport: a full repaint at the start
// and at the end of the table, a one-row and a one-page scroll step, and one cell written and
// repainted. Beside each figure: Qt's QTableView with its default delegate over a
// QStandardItemModel of the same texts and size, in the same run, and the 8 ms target. A second
// table holds filled columns at its start and empty ones at its end: both corners paint alike, as
// the drawing held at the top of an empty column is found without walking the table.
// Key to paint: a digit typed into a CELL cell near the end of the table, from the key event to
// the repainted cell, and Return with its commit, beside the bare document write with its commit
// and the one-cell repaint, and the 16 ms target.
// "--profile" only repaints the end of the table four hundred times, for a profiler.

#include "bench_grid_shortcuts.h"
#include "bench_summary.h"
#include "bench_timing.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_settings.h"
#include "timetable/edit_time_table.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Seconds = 600;
constexpr int Runs = 9;
constexpr double TargetMs = 8.0;
constexpr double KeyTargetMs = 16.0;
constexpr int Width = 1920;
constexpr int Height = 1080;

double MedianMs(const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    return benchtiming::MedianMs(Runs, work, prepare);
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
    settings.insert(QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true});
    // The typing is measured, not the autosave copy an interval of commits queues.
    settings.insert(QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true});
    const QVector<vask::ShortcutKeyEntry> shortcuts = benchgrid::GridShortcuts();
    vask::PPrefInfo::Instance().Init(QStringLiteral("BenchTimeTableView"), {}, {}, QString(), shortcuts, {}, settings);
}

// A 600-second table with every field filled: drawings held two or three frames in the ACTION and
// CELL tracks, one dialogue block and one camera work each over the whole table.
void FillTable(vask::LumoDocument& document, int filledActionTracks, int emptyActionTracks) {
    document.AddTimeTable(QStringLiteral("bench"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
    document.SetDuration(Seconds, 0);
    while (document.TrackCount(vask::ActionFieldId) < filledActionTracks + emptyActionTracks)
        document.InsertTrack(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId), true, false);
    const int rows = document.RowCount();
    const int head = document.HeadDummyKomas(24);
    const int last = rows - 1;
    for (int track = 0; track < filledActionTracks; ++track) {
        for (int frame = head; frame < last; ++frame) {
            if ((frame + track) % 3 == 0)
                document.SetCellValue(vask::ActionFieldId, track, 0, frame, 0, 0, QString::number(frame / 3 % 500 + 1),
                                      0, 0);
        }
    }
    for (int track = 0; track < document.TrackCount(vask::CellFieldId) && filledActionTracks > 0; ++track) {
        for (int frame = head; frame < last; frame += 2)
            document.SetCellValue(vask::CellFieldId, track, 0, frame, 0, 0, QString::number(frame / 2 % 300 + 1), 0, 1);
    }
    for (int track = 0; track < document.TrackCount(vask::SoundFieldId); ++track) {
        document.SetCellValue(vask::SoundFieldId, track, 0, head, 0, 0, QStringLiteral("Ann"), 0, 0);
        document.SetCellValue(vask::SoundFieldId, track, 0, head, 0, 1, QStringLiteral("a long, long line"), 0, 0);
        for (int frame = head + 1; frame < last; ++frame)
            document.SetCellValue(vask::SoundFieldId, track, 0, frame, 0, 0, vask::HyphenToken, 0, 0);
    }
    document.SetCameraCoordKind(vask::CameraFieldId, 0, 1);
    document.SetCellValue(vask::CameraFieldId, 0, 0, head, 0, 0, QStringLiteral("0"), 0, 0);
    document.SetCellValue(vask::CameraFieldId, 1, 0, head, 0, 0, QStringLiteral("pan slowly"), 1, 0);
    for (int frame = head; frame < last; ++frame) {
        if (frame > head) {
            document.SetCellValue(vask::CameraFieldId, 0, 0, frame, 0, 0, vask::HyphenToken, 0, 0);
            document.SetCellValue(vask::CameraFieldId, 1, 0, frame, 0, 0, vask::HyphenToken, 1, 0);
        }
        document.SetCellValue(vask::CameraFieldId, 0, 0, frame, 0, 1, QString::number(frame * 0.5, 'f', 1), 0, 0);
    }
}

// Qt's floor: the default delegate over items holding the texts the grid shows.
QStandardItemModel* PlainModel(const vask::LumoDocument& document, QObject* parent) {
    const int rows = document.RowCount();
    const int columns = document.ColumnCount();
    auto* model = new QStandardItemModel(rows, columns, parent);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const QString& value = document.CellValueAtColumn(column, row, 0, 0);
            if (!value.isEmpty())
                model->setItem(row, column, new QStandardItem(vask::DisplayTextOfValue(value)));
        }
    }
    return model;
}

struct Figures {
    double startRepaint = 0;
    double endRepaint = 0;
    double rowScroll = 0;
    double pageScroll = 0;
    double cellWrite = 0;
};

void Settle() {
    QCoreApplication::processEvents();
}

// The top-left visible cell at (column, row); both views scroll per item, counting shown sections.
void ScrollTo(QTableView& view, int column, int row) {
    int shownColumns = 0;
    for (int c = 0; c < column; ++c)
        shownColumns += view.isColumnHidden(c) ? 0 : 1;
    int shownRows = 0;
    for (int r = 0; r < row; ++r)
        shownRows += view.isRowHidden(r) ? 0 : 1;
    view.horizontalScrollBar()->setValue(shownColumns);
    view.verticalScrollBar()->setValue(shownRows);
    Settle();
}

Figures Measure(QTableView& view, int firstRow, int endRow, const std::function<void(int)>& writeCell) {
    Figures figures;
    QWidget* viewport = view.viewport();
    QScrollBar* rows = view.verticalScrollBar();
    ScrollTo(view, 0, firstRow);
    figures.startRepaint = MedianMs([&] { viewport->repaint(); });
    ScrollTo(view, 0, endRow);
    figures.endRepaint = MedianMs([&] { viewport->repaint(); });
    int step = 0;
    figures.rowScroll = MedianMs(
        [&] {
            rows->setValue(rows->value() + (step % 2 == 0 ? -1 : 1));
            Settle();
        },
        [&] { ++step; });
    figures.pageScroll = MedianMs(
        [&] {
            rows->setValue(rows->value() + (step % 2 == 0 ? -rows->pageStep() : rows->pageStep()));
            Settle();
        },
        [&] { ++step; });
    ScrollTo(view, 0, endRow);
    int value = 0;
    figures.cellWrite = MedianMs(
        [&] {
            writeCell(++value);
            Settle();
        },
        [] {});
    return figures;
}

// Qt's view over the same texts, sized, hidden and scrolled like the grid.
QStandardItemModel* SetUpPlainView(QTableView& plain, const QTableView& grid, const vask::LumoDocument& document,
                                   int head) {
    QStandardItemModel* model = PlainModel(document, &plain);
    plain.setModel(model);
    plain.verticalHeader()->hide();
    plain.verticalHeader()->setDefaultSectionSize(15);
    plain.horizontalHeader()->setFixedHeight(30);
    for (int column = 0; column < document.ColumnCount(); ++column) {
        plain.setColumnWidth(column, grid.columnWidth(column));
        plain.setColumnHidden(column, grid.isColumnHidden(column));
    }
    for (int row = 0; row < head; ++row)
        plain.setRowHidden(row, grid.isRowHidden(row));
    plain.resize(Width, Height);
    plain.show();
    Settle();
    return model;
}

double RepaintAt(QTableView& view, int column, int row) {
    ScrollTo(view, column, row);
    return MedianMs([&] { view.viewport()->repaint(); });
}

void PrintLine(const char* what, double ours, double floor) {
    std::printf("%-46s %8.2f ms   Qt floor %8.2f ms   target %5.1f ms\n", what, ours, floor, TargetMs);
}

void PrintKeyLine(const char* what, double ours, double floor) {
    std::printf("%-46s %8.2f ms   write+commit+repaint %8.2f ms   target %5.1f ms\n", what, ours, floor, KeyTargetMs);
}

struct KeyFigures {
    double digit = 0;
    double ret = 0;
    double floor = 0;
};

// Typing into the grid by real key events, each step settled until the cell is repainted.
KeyFigures MeasureKeys(application::TimeTableView& grid, vask::LumoDocument& document, int column, int frame) {
    KeyFigures figures;
    const auto select = [&] {
        grid.EndInput();
        grid.SelectRange(grid.CellIndex(column, frame), column, column, frame, frame);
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
            QTest::keyClick(&grid, Qt::Key_Return);
            Settle();
        },
        [&] {
            select();
            QTest::keyClick(&grid, char('1' + ++digit % 9));
            Settle();
        });
    figures.floor = MedianMs(
        [&] {
            document.SetCellValueAtColumn(column, frame, 0, 0, QString::number(++digit % 9 + 1), 0, 0);
            grid.RefreshCell(column, frame);
            Settle();
            application::DocumentHolder::CommitEdit();
        },
        select);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitPreferences();
    vask::RegisterSymbolTexts();
    const bool profile = app.arguments().contains(QStringLiteral("--profile"));

    vask::LumoDocument* document = application::CurrentDocument();
    FillTable(*document, 7, 0);
    const int rows = document->RowCount();
    const int head = document->HeadDummyKomas(24);
    const int endRow = rows - Height / 15;
    const int action = document->FirstColumnOfField(vask::ActionFieldId);
    const int cell = document->FirstColumnOfField(vask::CellFieldId);

    application::TimeTableView grid;
    grid.resize(Width, Height);
    grid.show();
    grid.ReloadTimeTable();
    Settle();
    if (profile) {
        ScrollTo(grid, 0, endRow);
        for (int i = 0; i < 400; ++i)
            grid.viewport()->repaint();
        return 0;
    }

    const Figures ours = Measure(grid, head, endRow, [&](int value) {
        document->SetCellValueAtColumn(cell, endRow + 10, 0, 0, QString::number(value % 500 + 1), 0, 0);
        grid.RefreshCell(cell, endRow + 10);
    });

    QTableView plain;
    QStandardItemModel* plainModel = SetUpPlainView(plain, grid, *document, head);
    const Figures floor = Measure(plain, head, endRow, [&](int value) {
        plainModel->setData(plainModel->index(endRow + 10, cell), QString::number(value % 500 + 1));
    });

    std::printf("600-second table, every field filled, %d x %d viewport (median of %d, CPU time)\n", Width, Height,
                Runs);
    PrintLine("full repaint at the start", ours.startRepaint, floor.startRepaint);
    PrintLine("full repaint at the end", ours.endRepaint, floor.endRepaint);
    PrintLine("one-row scroll step", ours.rowScroll, floor.rowScroll);
    PrintLine("one-page scroll step", ours.pageScroll, floor.pageScroll);
    PrintLine("one cell written and repainted", ours.cellWrite, floor.cellWrite);
    const double fullRepaint = std::max(ours.startRepaint, ours.endRepaint);
    benchsummary::Below("full repaint, 1920x1080 grid, 600-s table", fullRepaint, "ms", "Qt table view, same texts",
                        std::max(floor.startRepaint, floor.endRepaint), TargetMs);
    benchsummary::Below("one-row scroll of that grid", ours.rowScroll, "ms", "Qt table view, same texts",
                        floor.rowScroll, TargetMs);

    grid.setFocus();
    const KeyFigures keys = MeasureKeys(grid, *document, cell, endRow + 10);
    std::printf("\nKey to paint, a CELL cell near the end of the table\n");
    PrintKeyLine("digit typed, cell repainted", keys.digit, keys.floor);
    PrintKeyLine("Return: commit, step and repaint", keys.ret, keys.floor);
    benchsummary::Below("key-to-repaint of a typed digit", keys.digit, "ms", "write+commit+repaint", keys.floor,
                        KeyTargetMs);

    // Filled columns at the start against empty columns at the end of the same table.
    application::DocumentHolder::ResetDocument();
    document = application::CurrentDocument();
    FillTable(*document, 40, 40);
    grid.ReloadTimeTable();
    Settle();
    QTableView widePlain;
    SetUpPlainView(widePlain, grid, *document, head);
    const double filledStart = RepaintAt(grid, action, head);
    const double emptyEnd = RepaintAt(grid, action + 40, endRow);
    std::printf("\n80 ACTION tracks, 40 filled, 40 empty\n");
    PrintLine("full repaint of filled columns at the start", filledStart, RepaintAt(widePlain, action, head));
    PrintLine("full repaint of empty columns at the end", emptyEnd, RepaintAt(widePlain, action + 40, endRow));
    std::printf("empty columns at the end take %.2f x the time of filled ones at the start\n", emptyEnd / filledStart);
    return 0;
}
