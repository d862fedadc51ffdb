/*
 * Shows the grid's current frame in number boxes, both as a running count and as seconds plus
 * remaining frames, and turns a typed number back into a cursor move. The grid's index enters
 * through SetCurrentIndex, which fills the boxes with their signals blocked. In the other
 * direction a change of the running count reaches OnKomasEditingFinished, which moves the grid,
 * while the seconds and fractions boxes go through the shared FrameCountBoxes first. Until
 * SetTimeTableView has been called, typing moves nothing.
 */
#include "current_frame_disp_widget.h"

#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace application {

using vask::FramesPerSecond;

CurrentFrameDispWidget::CurrentFrameDispWidget(QWidget* parent)
    : QWidget(parent)
    , boxes(this, false) {
    connect(boxes.komas, SIGNAL(ValueChanged(int)), this, SLOT(OnKomasEditingFinished(int)));
    connect(boxes.seconds, SIGNAL(ValueChanged(int)), this, SLOT(OnSecsEditingFinished(int)));
    connect(boxes.fractions, SIGNAL(ValueChanged(int)), this, SLOT(OnFractionsKomasEditingFinished(int)));
}

CurrentFrameDispWidget::~CurrentFrameDispWidget() = default;

void CurrentFrameDispWidget::SetTimeTableView(TimeTableView* view) {
    grid = view;
}

void CurrentFrameDispWidget::SetCurrentIndex(const QModelIndex& index) {
    // Otherwise filling the boxes would fire ValueChanged and ask the grid to move while it is
    // still reporting a move.
    boxes.BlockSignals(true);
    if (!index.isValid()) {
        boxes.Clear();
    } else {
        const vask::LumoDocument& document = *CurrentDocument();
        const int head = DocumentHolder::HeadDummyKomas();
        const int last = document.RowCount() - head;
        // Row head is koma 1: with a head of 10, row 10 shows 1 and row 0 shows -9.
        const int koma = index.row() - head + 1;
        const int komasMinimum = document.ShowHeadDummy() ? 1 - head : 1;
        FrameCountBoxes::Show(boxes.komas, komasMinimum, last, koma);
        const int lastSecond = last / FramesPerSecond;
        // Integer division cuts toward zero, so at 24 frames a second koma -5 shows as second 0
        // and frame -5.
        FrameCountBoxes::Show(boxes.seconds, -((head - 1) / FramesPerSecond), lastSecond, koma / FramesPerSecond);
        // In the last second only the frames up to the table's end can be reached.
        FrameCountBoxes::Show(boxes.fractions, koma / FramesPerSecond > 0 ? 0 : komasMinimum,
                              koma / FramesPerSecond == lastSecond ? last % FramesPerSecond : FramesPerSecond - 1,
                              koma % FramesPerSecond);
    }
    boxes.Retranslate();
    boxes.MoveCursorsToEnd();
    boxes.BlockSignals(false);
}

void CurrentFrameDispWidget::Retranslate() {
    boxes.Retranslate();
}

void CurrentFrameDispWidget::OnKomasEditingFinished(int value) {
    // After a reload the grid may have no current cell although the boxes still show one.
    if (grid == nullptr || !grid->currentIndex().isValid())
        return;
    // Reverses the row to koma step of SetCurrentIndex.
    const int frame = value + DocumentHolder::HeadDummyKomas() - 1;
    if (frame < 0 || frame >= grid->model()->rowCount())
        return;
    grid->SetCurrentCellAndScroll(grid->currentIndex().column(), frame);
}

void CurrentFrameDispWidget::OnSecsEditingFinished(int) {
    boxes.TakeSecondsAndFractions();
}

void CurrentFrameDispWidget::OnFractionsKomasEditingFinished(int) {
    boxes.TakeSecondsAndFractions();
}

void CurrentFrameDispWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && IsDrawingColumnCurrent(grid)) {
        // Posted rather than sent, so event() handles it after this key press is done; Qt deletes
        // it once delivered.
        QCoreApplication::postEvent(this, new QEvent(FocusGridEvent));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CurrentFrameDispWidget::event(QEvent* event) {
    return HandleFocusGridEvent(grid, event) || QWidget::event(event);
}

} // namespace application
