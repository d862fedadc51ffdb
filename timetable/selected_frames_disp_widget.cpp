/*
 * Shows the length of the grid's selection in three boxes and turns a typed length back into a
 * selection. The selection comes in through SetSelection, which fills the boxes with their signals
 * blocked; a typed frame count goes out through OnKomasEditingFinished, which has the grid select
 * a new range from the same first row. The seconds and fraction slots leave the work to the box
 * group. Typing and Enter reach the grid through a pointer that stays null until SetTimeTableView
 * is called.
 */
#include "selected_frames_disp_widget.h"

#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace application {

using vask::FramesPerSecond;

SelectedFramesDispWidget::SelectedFramesDispWidget(QWidget* parent)
    : QWidget(parent)
    , boxes(this, true) {
    connect(boxes.komas, SIGNAL(ValueChanged(int)), this, SLOT(OnKomasEditingFinished(int)));
    connect(boxes.seconds, SIGNAL(ValueChanged(int)), this, SLOT(OnSecsEditingFinished(int)));
    connect(boxes.fractions, SIGNAL(ValueChanged(int)), this, SLOT(OnFractionsKomasEditingFinished(int)));
}

SelectedFramesDispWidget::~SelectedFramesDispWidget() = default;

void SelectedFramesDispWidget::SetTimeTableView(TimeTableView* view) {
    grid = view;
}

void SelectedFramesDispWidget::SetSelection(const QModelIndexList& indexes) {
    // Filling the boxes must not come back as a typed length, which would resize the very
    // selection being shown.
    boxes.BlockSignals(true);
    // The range starts out empty (0 to -1), so an empty selection, which has no first index to ask
    // about, ends in the Clear branch.
    int column = -1;
    int first = 0;
    int last = -1;
    const vask::LumoDocument& document = *CurrentDocument();
    if (!indexes.isEmpty())
        vask::AnchorColumnRowRange(document, indexes.first(), indexes, &column, &first, &last);
    if (last < first) {
        boxes.Clear();
    } else {
        const int count = last - first + 1;
        // The longest length that still fits: in a table of 100 rows, a selection starting at row
        // 90 has room for 10.
        const int room = document.RowCount() - first;
        FrameCountBoxes::Show(boxes.komas, 1, room, count);
        FrameCountBoxes::Show(boxes.seconds, boxes.seconds->minimum(), room / FramesPerSecond, count / FramesPerSecond);
        // With no whole second the fraction starts at 1, as a length of 0 is no selection. At 24
        // frames a second, 50 frames show as 2 and 2, and 10 frames as 0 and 10.
        FrameCountBoxes::Show(boxes.fractions, count / FramesPerSecond == 0 ? 1 : 0,
                              std::min(room, FramesPerSecond - 1), count % FramesPerSecond);
    }
    boxes.Retranslate();
    boxes.MoveCursorsToEnd();
    boxes.BlockSignals(false);
}

void SelectedFramesDispWidget::Retranslate() {
    boxes.Retranslate();
}

void SelectedFramesDispWidget::OnKomasEditingFinished(int value) {
    if (grid == nullptr)
        return;
    // Without a selection there is nothing to resize.
    const QList<QModelIndex> selection = grid->SelectedIndexList();
    if (selection.isEmpty())
        return;
    int column = -1;
    int first = 0;
    int last = -1;
    vask::AnchorColumnRowRange(*CurrentDocument(), selection.first(), selection, &column, &first, &last);
    const QList<int> columns = vask::SelectedColumnsSorted(selection);
    // Rows are counted inclusively: first row 10 and length 5 end at row 14.
    const int end = first + value - 1;
    // A length below 1 or one that runs past the table's last row leaves the selection as it is.
    if (last < first || end < first || end >= grid->model()->rowCount())
        return;
    grid->SetCurrentCellAndScroll(column, end);
    // Only the outermost columns are handed on, as the two ends of the new range.
    grid->SelectRange(grid->CellIndex(column, end), columns.first(), columns.last(), first, end);
}

void SelectedFramesDispWidget::OnSecsEditingFinished(int) {
    boxes.TakeSecondsAndFractions();
}

void SelectedFramesDispWidget::OnFractionsKomasEditingFinished(int) {
    boxes.TakeSecondsAndFractions();
}

void SelectedFramesDispWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (IsDrawingColumnCurrent(grid)) {
        // Posted rather than done here, so the focus moves after this key press is finished;
        // event() receives it.
        QCoreApplication::postEvent(this, new QEvent(FocusGridEvent));
        event->accept();
    } else if (grid != nullptr) {
        grid->RouteKeyPress(event);
    }
}

bool SelectedFramesDispWidget::event(QEvent* event) {
    return HandleFocusGridEvent(grid, event) || QWidget::event(event);
}

} // namespace application
