#pragma once

#include "clipboard_test_support.h"
#include "model/cell_runs.h"
#include "timetable/time_table_mime_data.h"

#include <QDrag>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace dragtest {

// A real grid alone in a window at the screen's top-left corner, over a table without head dummy
// frames, so rows are frames counted from 0 and the first rows lie where a small screen shows them.
// The window is narrow, so every field can be scrolled near the left edge, and reaches past the
// screen's right and bottom, so no point on the screen lies in the grid's scrolling margins there.
class DragGrid {
public:
    DragGrid()
        : table(6, 0, 24) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new application::TimeTableView(&window);
        layout->addWidget(view);
        window.move(0, 0);
        window.resize(300, 700);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QApplication::setActiveWindow(&window);
        view->ReloadTimeTable();
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    vask::LumoDocument& Document() const { return table.Document(); }
    int Column(int fieldId, int track = 0, int inlineIndex = 0) const {
        return table.Column(fieldId, track, inlineIndex);
    }
    // Writes the cells ("frame:value", see gridtest::ParseCells) with id 0 and commits them.
    void Fill(int column, const QString& spec) const {
        const QMap<int, QString> cells = gridtest::ParseCells(spec);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            table.Set(column, it.key(), it.value());
        application::DocumentHolder::CommitEdit();
    }
    QString Text(int column) const { return gridtest::ColumnText(Document(), column); }
    // Frames from .. to of the columns first .. last, the cell (current column, current frame)
    // current.
    void Select(int first, int last, int from, int to, int currentColumn, int currentFrame) const {
        view->SelectRange(view->CellIndex(currentColumn, currentFrame), first, last, from, to);
    }
    // The selected frames of the current column as "from-to", or "none".
    QString Selection() const {
        int from = -1;
        int to = -1;
        for (const QModelIndex& index : view->SelectedIndexList()) {
            from = from < 0 ? index.row() : std::min(from, index.row());
            to = std::max(to, index.row());
        }
        return from < 0 ? QStringLiteral("none") : QString::number(from) + QLatin1Char('-') + QString::number(to);
    }
    QList<int> SelectedColumns() const { return vask::SelectedColumnsSorted(view->SelectedIndexList()); }
    // The centre of a cell in viewport coordinates, with an offset from it.
    QPoint CellPoint(int column, int frame, const QPoint& offset = QPoint()) const {
        return QPoint(view->columnViewportPosition(column) + view->columnWidth(column) / 2,
                      view->rowViewportPosition(frame) + view->rowHeight(frame) / 2) +
               offset;
    }
    // Scrolls the grid sideways until column is the leftmost one shown (or as near as it goes).
    void ScrollLeftTo(int column) const {
        QScrollBar* bar = view->horizontalScrollBar();
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            if (view->columnAt(0) >= column)
                break;
        }
        QCoreApplication::processEvents();
    }
    QModelIndex Index(int column, int frame) const { return view->CellIndex(column, frame); }
    QList<QModelIndex> Indexes(int first, int last, int from, int to) const {
        QList<QModelIndex> indexes;
        for (int column = first; column <= last; ++column) {
            for (int frame = from; frame <= to; ++frame)
                indexes.append(Index(column, frame));
        }
        return indexes;
    }

    gridtest::FreshTable table;
    QWidget window;
    application::TimeTableView* view = nullptr;
    bool exposed = false;
};

// What the payload of a running drag held, read while the drag ran.
struct SeenPayload {
    bool seen = false;
    int mode = -1;
    int rowOffset = -1;
    int columnOffset = -1;
    int anchorColumn = -1;
    int anchorFrame = -1;
    int firstRow = -1;
    int lastRow = -1;
    QList<int> columns;
    bool hasFormats = false;
    QSize pixmap;
    QPoint hotSpot;
    // The selection while the pointer was over the drop cell, before the button was let go.
    QString preview;
};

// Holds the left button on a viewport point of the grid until the held press starts a drag, then
// moves the pointer over `to` and lets go there. The pointer goes the window system's road, so
// the drag sees the button held. Returns whether a drag ran; payload, when given, gets what the
// drag carried.
inline bool HoldAndDrag(const DragGrid& grid, const QPoint& from, const QPoint& to, SeenPayload* payload = nullptr) {
    QWindow* window = grid.window.windowHandle();
    QWidget* viewport = grid.view->viewport();
    auto inWindow = [&](const QPoint& point) { return viewport->mapTo(&grid.window, point); };
    bool played = false;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        QDrag* drag = grid.view->findChild<QDrag*>();
        if (played || drag == nullptr)
            return;
        played = true;
        if (payload != nullptr) {
            const auto* data = application::TimeTableMimeData::FromDrop(drag->mimeData());
            payload->seen = data != nullptr;
            if (data != nullptr) {
                payload->mode = data->mode;
                payload->rowOffset = data->rowOffset;
                payload->columnOffset = data->columnOffset;
                payload->anchorColumn = data->anchorColumn;
                payload->anchorFrame = data->anchorFrame;
                payload->firstRow = data->firstRow;
                payload->lastRow = data->lastRow;
                payload->columns = vask::SelectedColumnsSorted(data->indexes);
                payload->hasFormats = !data->formats().isEmpty();
            }
            payload->pixmap = drag->pixmap().size();
            payload->hotSpot = drag->hotSpot();
        }
        QTest::mouseMove(window, inWindow((from + to) / 2));
        QTest::mouseMove(window, inWindow(to));
        if (payload != nullptr)
            payload->preview = grid.Selection();
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to));
    });
    player.start(10);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
    const bool ran = QTest::qWaitFor([&] { return played; }, 3000);
    player.stop();
    if (!ran)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
    QCoreApplication::processEvents();
    // The finished drag object goes with the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

} // namespace dragtest
