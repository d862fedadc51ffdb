// The grid's pointer handling: hand scrolling, the row double click, Ctrl+wheel zoom, gestures and
// the events that land on the memos drawn over the grid.

#include "core/gui/ptap_and_hold.h"
#include "edge_scroll.h"
#include "formats/document_holder.h"
#include "model/lumo_column.h"
#include "model/lumo_document.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "repeat_mode.h"
#include "time_table_context_menu.h"
#include "time_table_model.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace application {

namespace {

// Pixels the pointer must pass before hand scrolling takes a column or a row.
constexpr int HandColumnThreshold = 4;
constexpr int HandRowThreshold = 2;
constexpr int WheelZoomStep = 10;
// Scale points per unit of pinch.
constexpr double PinchScaleFactor = 20.0;

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

void TimeTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        if (d->middleButtonHeld == 0 && d->spaceHeld == 0)
            QApplication::setOverrideCursor(Qt::OpenHandCursor);
        d->middleButtonHeld = 1;
    }
    if (d->spaceHeld == 1 || d->middleButtonHeld == 1) {
        d->handScrollX = event->pos().x();
        d->handScrollY = event->pos().y();
        return;
    }
    if (!IsMemoEditing()) {
        // A press below a repeat range repeats it there; any other press ends repeat editing.
        if (d->repeatMode->IsActive()) {
            const QModelIndex pressed = indexAt(event->pos());
            d->repeatMode->ExtendTo(pressed.column(), pressed.row());
        }
        d->pressSelection = SelectedIndexList();
    }
    const QModelIndex before = currentIndex();
    d->pressing = true;
    QTableView::mousePressEvent(event);
    d->pressing = false;
    d->clickedCell = currentIndex() != before ? QPersistentModelIndex(currentIndex()) : QPersistentModelIndex();
}

void TimeTableView::mouseMoveEvent(QMouseEvent* event) {
    if (d->spaceHeld == 0 && d->middleButtonHeld == 0) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const int columnStep = HandScrollStep(int(event->pos().x() - d->handScrollX), HandColumnThreshold);
    const int rowStep = HandScrollStep(int(event->pos().y() - d->handScrollY), HandRowThreshold);
    if (columnStep == 0 && rowStep == 0)
        return;
    const QModelIndex target = d->NearestEditableIndex(columnAt(0) + columnStep, rowAt(0) + rowStep, columnStep < 0);
    if (target.isValid()) {
        scrollTo(target, QAbstractItemView::PositionAtTop);
        horizontalScrollBar()->setValue(d->HorizontalValueOfColumn(target.column()));
    }
    if (columnStep != 0)
        d->handScrollX = event->pos().x();
    if (rowStep != 0)
        d->handScrollY = event->pos().y();
}

void TimeTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (d->middleButtonHeld == 1 && event->button() == Qt::MiddleButton) {
        d->middleButtonHeld = 0;
        if (d->spaceHeld == 0)
            QApplication::restoreOverrideCursor();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    // The cell the click made current comes into full view now that the click is over.
    const QModelIndex clicked = d->clickedCell;
    d->clickedCell = QPersistentModelIndex();
    if (clicked.isValid() && clicked == currentIndex())
        scrollTo(clicked, QAbstractItemView::EnsureVisible);
}

// A double click selects the current frame across every column; it never opens an editor. When
// the cursor left the clicked cell between the two clicks (a key moved it), the second click is a
// click of its own: the row of a cell the user did not click is never selected.
void TimeTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex clicked = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && !IsMemoEditing() && clicked.isValid() && clicked != currentIndex()) {
        QMouseEvent press(QEvent::MouseButtonPress, event->localPos(), event->windowPos(), event->screenPos(),
                          event->button(), event->buttons(), event->modifiers(), event->source());
        mousePressEvent(&press);
        return;
    }
    CommitPendingInput();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    SelectRange(current, 0, CurrentDocument()->ColumnCount() - 1, current.row(), current.row());
}

void TimeTableView::wheelEvent(QWheelEvent* event) {
    // One column per wheel step sideways.
    horizontalScrollBar()->setPageStep(1);
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        const int delta = event->angleDelta().y();
        if (delta < 0)
            SetScale(Scale() - WheelZoomStep);
        else if (delta > 0)
            SetScale(Scale() + WheelZoomStep);
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

bool TimeTableView::event(QEvent* event) {
    if (event->type() != QEvent::Gesture)
        return QTableView::event(event);
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (gestures->gesture(Qt::TapAndHoldGesture) != nullptr) {
        QGesture* hold = vask::StartedTapAndHold(this, gestures);
        if (hold != nullptr && !IsMemoEditing())
            d->OnTapAndHold(mapFromGlobal(hold->hotSpot().toPoint()));
        return true;
    }
    if (gestures->gesture(Qt::SwipeGesture))
        return QTableView::event(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
        d->OnPinch(pinch->state(), pinch->totalScaleFactor());
        return true;
    }
    if (QGesture* pan = gestures->gesture(Qt::PanGesture)) {
        if (!d->pinchActive)
            return true;
        if (pan->state() == Qt::GestureFinished || pan->state() == Qt::GestureCanceled) {
            setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        }
    }
    return QTableView::event(event);
}

// Clicks, drags and the wheel on a memo that is not being drawn on act on the grid below it; while
// one is drawn on, the wheel still scrolls the grid and a drag at the edge scrolls it too.
bool TimeTableView::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<TimeTableMemo*>(watched) == nullptr)
        return QTableView::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint global = wheel->globalPosition().toPoint();
        QCoreApplication::postEvent(viewport(), new QWheelEvent(viewport()->mapFromGlobal(global), global, QPoint(),
                                                                QPoint(0, wheel->angleDelta().y()), wheel->buttons(),
                                                                wheel->modifiers(), Qt::NoScrollPhase, false));
        return true;
    }
    if (!IsMouseEvent(type))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = viewport()->mapFromGlobal(mouse->globalPos());
    if (IsMemoEditing()) {
        if (mouse->buttons().testFlag(Qt::LeftButton))
            d->AutoScrollAtEdge(0, at, true);
        return false;
    }
    QCoreApplication::postEvent(viewport(), new QMouseEvent(type, at, mouse->globalPos(), mouse->button(),
                                                            mouse->buttons(), mouse->modifiers()));
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
        d->contextMenu->Popup(at);
    return true;
}

void TimeTableViewPrivate::OnPinch(Qt::GestureState state, double totalScaleFactor) {
    const int scale = int(pinchStartScale + (totalScaleFactor - 1) * PinchScaleFactor);
    if (state == Qt::GestureStarted) {
        pinchStartScale = view->Scale();
        view->SetScale(int(pinchStartScale + (totalScaleFactor - 1) * PinchScaleFactor));
        pinchActive = true;
        model->SetLocked(true);
    } else if (state == Qt::GestureFinished || state == Qt::GestureCanceled) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        pinchActive = false;
        // A memo being drawn on keeps the grid frozen.
        if (!view->IsMemoEditing())
            model->SetLocked(false);
    } else {
        view->SetScale(scale);
    }
}

void TimeTableViewPrivate::AutoScrollAtEdge(int margin, const QPoint& point, bool extendSelection) {
    QWidget* viewport = view->viewport();
    const int rows = EdgeScrollRows(margin, point.y(), viewport->height());
    const int left = view->columnAt(0);
    int columns = 0;
    if (point.x() <= margin) {
        columns = -1;
    } else if (point.x() >= viewport->width() - margin) {
        // The step lands on the next shown column.
        columns = 1;
        const int count = CurrentDocument()->ColumnCount();
        while (left + columns < count && view->isColumnHidden(left + columns))
            ++columns;
    }
    if (rows == 0 && columns == 0)
        return;
    const QList<QModelIndex> before = view->SelectedIndexList();
    view->SetCurrentCell(left + columns, view->rowAt(0) + rows);
    if (!extendSelection) {
        if (!before.isEmpty())
            view->SelectIndexes(view->currentIndex(), before);
        return;
    }
    if (before.isEmpty())
        return;
    const vask::LumoDocument* document = CurrentDocument();
    int top = before.first().row();
    int bottom = before.first().row();
    int first = before.first().column();
    int last = before.first().column();
    for (const QModelIndex& index : {before.first(), before.last()}) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        first = std::min(first, index.column());
        last = std::max(last, index.column());
    }
    if (rows > 0)
        bottom = std::min(bottom + rows, document->RowCount() - 1);
    if (rows < 0) {
        const int highest = document->ShowHeadDummy() ? 0 : DocumentHolder::HeadDummyKomas();
        top = std::max(top + rows, highest);
    }
    if (columns > 0)
        last = std::min(last + columns, document->ColumnCount() - 1);
    if (columns < 0)
        first = std::max(first + columns, 0);
    view->SelectBlock(first, last, top, bottom);
}

} // namespace application
