/*
 * Sets up the grid and gives the rest of the program its entry points for scrolling, selecting,
 * zooming and refreshing. The constructor joins model, delegate, header and memo manager, with the
 * private object receiving the signals of the header and the scroll bars. A change of the current
 * cell passes through currentChanged, which commits typed input and brings the displays and the
 * memo highlight up to date. SetScale and InitTimeSheet share one order: remember the position as
 * numbers, make the change, reset the model, recompute section sizes, restore the cell. Painting
 * is bracketed so that the delegate learns the visible rows beforehand.
 */
#include "time_table_view.h"

#include "book_info_widget.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/gui/ptap_and_hold.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "cur_value_disp_widget.h"
#include "current_frame_disp_widget.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "images_num_disp_widget.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/time_table_memo_manager.h"
#include "repeat_mode.h"
#include "selected_frames_disp_widget.h"
#include "settings/pref_keys.h"
#include "time_table_context_menu.h"
#include "time_table_delegate.h"
#include "time_table_header.h"
#include "time_table_model.h"
#include "time_table_view_p.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCursor>
#include <QGestureRecognizer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpacerItem>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;

namespace {} // namespace

TimeTableView::TimeTableView(QWidget* parent)
    : QTableView(parent)
    , d(QSharedPointer<TimeTableViewPrivate>::create(this)) {
    setShowGrid(false);
    // The painter draws the selection itself.
    QPalette colours = palette();
    const QBrush clear(QColor(0, 0, 0, 0), Qt::SolidPattern);
    colours.setBrush(QPalette::All, QPalette::Window, clear);
    colours.setBrush(QPalette::All, QPalette::Highlight, clear);
    setPalette(colours);
    setAutoFillBackground(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropOverwriteMode(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    vask::DisableInputMethod(this);

    d->model = new TimeTableModel(this);
    // setModel resets the view, and this class's reset already uses d; that is why d is built in
    // the initialiser list. The delegate, the header and the memo manager do not exist yet during
    // that call.
    setModel(d->model);
    d->delegate = new TimeTableDelegate(this);
    setItemDelegate(d->delegate);

    d->bookInfo = new BookInfoWidget(d->model->ScaleFactor(), d->model->FontScaleFactor(), this, this);
    // Shown once AddToLayout puts it above the grid; as the grid's child it would cover the cells.
    d->bookInfo->hide();

    d->header = new TimeTableHeader(this);
    TimeTableViewPrivate* p = d.data();
    TimeTableHeader* header = d->header;
    // Each connection only once the one before it stood.
    (connect(header, &TimeTableHeader::SelectLayerKomasSignal, p, &TimeTableViewPrivate::OnSelectLayerKomas) &&
     connect(header, &TimeTableHeader::ShowHideAfterFirstInlineSignal, p,
             &TimeTableViewPrivate::OnShowHideAfterFirstInline) &&
     connect(header, &TimeTableHeader::SetConvertedAeCopyDataToClipboardSignal, p,
             &TimeTableViewPrivate::OnSetConvertedAeCopyDataToClipboard) &&
     connect(header, &TimeTableHeader::ChangeLayerNameSignal, p, &TimeTableViewPrivate::OnChangeLayerName) &&
     connect(header, &TimeTableHeader::ReloadTimeTableSignal, p, &TimeTableViewPrivate::OnReloadShownTimeTable));
    setHorizontalHeader(header);

    // Rows cannot be dragged to another height, and the minimum of 1 lets them shrink with the
    // zoom: at 20 percent a row is int(15 * 0.2) = 3 pixels high.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    setContextMenuPolicy(Qt::CustomContextMenu);
    (connect(this, &TimeTableView::customContextMenuRequested, this, &TimeTableView::OnContextMenuRequested) &&
     connect(horizontalScrollBar(), &QScrollBar::valueChanged, p,
             &TimeTableViewPrivate::OnHorizontalScrollBarValueChanged) &&
     connect(verticalScrollBar(), &QScrollBar::valueChanged, p,
             &TimeTableViewPrivate::OnVerticalScrollBarValueChanged));

    d->UpdateSectionSizes();
    d->memoManager = new TimeTableMemoManager(verticalHeader()->width() + 1, horizontalHeader()->height() + 1, this);
    d->ShowMainColumnsOnly();

    vask::GrabTapAndHold(this);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::SwipeGesture);
    grabGesture(Qt::PinchGesture);
}

TimeTableView::~TimeTableView() = default;

// Column comes first here, but row comes first in the model's index. A position outside the table
// gives an invalid index.
QModelIndex TimeTableView::CellIndex(int column, int frame) const {
    return model()->index(frame, column);
}

QList<QModelIndex> TimeTableView::SelectedIndexList() const {
    return selectedIndexes();
}

EditTimeTable* TimeTableView::Editor() const {
    return d->editor;
}

int TimeTableView::Scale() const {
    return d->model->ScalePercent();
}

void TimeTableView::SetScale(int percent) {
    // Typed text belongs to the current cell, and the model reset below drops that cell, so the
    // input is committed while the cell is still known.
    CommitPendingInput();
    const QModelIndex current = currentIndex();
    // An index taken before the reset must not be used to reach a cell after it, so column and
    // frame are kept as numbers; current then only tells whether there was a cell.
    const int column = current.column();
    const int frame = current.row();
    d->model->SetScale(percent);
    d->UpdateSectionSizes();
    if (current.isValid())
        setCurrentIndex(CellIndex(column, frame));
    const double factor = d->model->ScaleFactor();
    d->bookInfo->SetScale(factor, factor);
    // Row heights are cut to whole pixels, so the memos follow the real height and not the nominal
    // factor: at 150 percent a row is 22 pixels and the zoom 22 / 15 = 1.467, not 1.5. Over many
    // rows the difference would push memos off their cells.
    d->memoManager->SetZoom(d->model->RowHeight() / double(TimeTableModel::BaseRowHeight));
    d->memoManager->UpdateMemoPositions();
    if (current.isValid())
        scrollTo(CellIndex(column, frame), QAbstractItemView::PositionAtCenter);
}

void TimeTableView::ReloadTimeTable() {
    d->OnReloadTimeTable();
}

void TimeTableView::InitTimeSheet() {
    const int topColumn = columnAt(0);
    const int topFrame = rowAt(0);
    const QModelIndex current = currentIndex();
    const int column = current.column();
    const int frame = current.row();
    CurrentDocument()->ReinitTimeTableFields(PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell));
    d->memoManager->ClearMemos();
    d->delegate->ForgetRows();
    d->model->ResetModel();
    d->UpdateSectionSizes();
    d->ApplyHiddenColumns();
    d->bookInfo->Refresh();
    d->imagesNumWidget->Refresh();
    // The old corner is restored first and the cursor second; in the other order SetCurrentCell
    // would take the current cell away again.
    SetCurrentCell(topColumn, topFrame);
    if (current.isValid())
        setCurrentIndex(CellIndex(column, frame));
}

void TimeTableView::ClearTimeTables() {
    LumoDocument* document = CurrentDocument();
    document->ClearTimeTables();
    d->memoManager->ClearMemos();
    d->delegate->ForgetRows();
    d->model->ResetModel();
    d->UpdateSectionSizes();
    d->ShowMainColumnsOnly();
    d->SetHeadRowsHidden(document->ShowHeadDummy() ? 0 : DocumentHolder::HeadDummyKomas());
    setCurrentIndex(QModelIndex());
    d->shownTable.clear();
    d->lastTopRow = rowAt(0);
}

void TimeTableView::ShowHeadDummyRows(bool show) {
    const int head = DocumentHolder::HeadDummyKomas();
    // The frame display reads the flag for its lowest frame.
    CurrentDocument()->SetShowHeadDummy(show);
    d->SetHeadRowsHidden(show ? 0 : head);
    const QModelIndex current = currentIndex();
    // The cursor may not stay in a hidden row: when the head rows disappear it moves to the first
    // sheet frame of its column.
    if (!show && current.isValid() && current.row() < head)
        setCurrentIndex(CellIndex(current.column(), head));
    d->bookInfo->Refresh();
    d->UpdateCurrentFrame();
    d->memoManager->UpdateMemoPositions();
}

void TimeTableView::SetCurrentCell(int column, int frame) {
    // Scrolling comes first, so that the EnsureVisible scroll in currentChanged finds the cell
    // already in view and the corner stays where it was put.
    ScrollToTopLeft(column, frame);
    setCurrentIndex(d->NearestEditableIndex(column, frame, true));
}

void TimeTableView::ScrollToTopLeft(int column, int frame) {
    const QModelIndex index = d->NearestEditableIndex(column, frame, true);
    if (!index.isValid())
        return;
    // PositionAtTop settles the row only; Qt merely makes the column visible, so its place at the
    // left edge is set separately through the scroll bar.
    scrollTo(index, QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(d->HorizontalValueOfColumn(index.column()));
}

void TimeTableView::StartAtFirstSheetFrame() {
    int column = 0;
    int frame = 0;
    TopLeftCell(&column, &frame);
    SetCurrentCell(column, DocumentHolder::HeadDummyKomas());
    StoreTopLeftCell();
}

void TimeTableView::KeepCursorShifted(int rows) {
    d->KeepCursor(rows);
    d->cursorKept = true;
}

void TimeTableView::SetCurrentCellCentered(int column, int frame) {
    const QModelIndex index = d->NearestEditableIndex(column, frame, true);
    // When no editable cell is found the grid does not scroll and ends up without a current cell.
    if (index.isValid())
        scrollTo(index, QAbstractItemView::PositionAtCenter);
    setCurrentIndex(index);
}

// Takes the cell exactly as given, unlike SetCurrentCell, which looks for the nearest editable
// one. clearSelection and setCurrentIndex can both change the selection, so they run between the
// hold and its release; those two calls must stay paired.
void TimeTableView::SetCurrentCellAndScroll(int column, int frame) {
    d->HoldSelectionDisplay();
    clearSelection();
    const QModelIndex index = CellIndex(column, frame);
    setCurrentIndex(index);
    d->ReleaseSelectionDisplay();
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TimeTableView::StoreTopLeftCell() {
    int column = 0;
    int frame = 0;
    TopLeftCell(&column, &frame);
    CurrentDocument()->SetViewPosition(column, frame);
}

void TimeTableView::TopLeftCell(int* column, int* frame) const {
    // An empty grid has no cell there; the time table keeps its first cell rather than -1.
    *column = std::max(0, columnAt(0));
    *frame = std::max(0, rowAt(0));
}

void TimeTableView::SelectIndexes(const QModelIndex& current, const QList<QModelIndex>& indexes) {
    d->HoldSelectionDisplay();
    clearSelection();
    // Select without Clear: the view's own setCurrentIndex would use ClearAndSelect. The current
    // cell is selected too, even if indexes does not contain it, and a repeated index does no
    // harm.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::Select | QItemSelectionModel::Current);
    for (const QModelIndex& index : indexes)
        selectionModel()->select(index, QItemSelectionModel::Select);
    d->ReleaseSelectionDisplay();
}

void TimeTableView::SelectRange(const QModelIndex& current, int firstColumn, int lastColumn, int firstFrame,
                                int lastFrame) {
    d->HoldSelectionDisplay();
    clearSelection();
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::Select | QItemSelectionModel::Current);
    selectionModel()->select(QItemSelection(CellIndex(firstColumn, firstFrame), CellIndex(lastColumn, lastFrame)),
                             QItemSelectionModel::Select);
    d->ReleaseSelectionDisplay();
}

// Leaves the current cell where it is, since clearSelection affects the selection alone;
// SelectRange would move it.
void TimeTableView::SelectBlock(int firstColumn, int lastColumn, int firstFrame, int lastFrame) {
    d->HoldSelectionDisplay();
    clearSelection();
    selectionModel()->select(QItemSelection(CellIndex(firstColumn, firstFrame), CellIndex(lastColumn, lastFrame)),
                             QItemSelectionModel::Select);
    d->ReleaseSelectionDisplay();
}

// Cut off at the last row: firstFrame 140 with count 10 in a table of 144 rows gives the four rows
// 140 to 143. A count of 0 gives an empty list.
QList<QModelIndex> TimeTableView::ColumnIndexes(int column, int firstFrame, int count) const {
    QList<QModelIndex> indexes;
    const int rows = model()->rowCount();
    for (int frame = firstFrame; frame < firstFrame + count && frame < rows; ++frame)
        indexes.append(CellIndex(column, frame));
    return indexes;
}

void TimeTableView::RefreshCell(int column, int frame) {
    const QModelIndex index = CellIndex(column, frame);
    // Calls the view's own handler and not the model's signal, so other views of the model would
    // hear nothing of it. A cell outside the table has an invalid index, which sends dataChanged
    // to the base class.
    dataChanged(index, index);
}

void TimeTableView::RefreshCellRange(int column, int firstFrame, int lastFrame) {
    dataChanged(CellIndex(column, firstFrame), CellIndex(column, lastFrame));
}

void TimeTableView::RefreshIndexRange(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    dataChanged(topLeft, bottomRight);
}

QString TimeTableView::CurrentCellText() const {
    const QModelIndex current = currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (!current.isValid() || current.column() >= document->ColumnCount())
        return QString();
    const vask::LumoColumn& at = document->ColumnAt(current.column());
    if ((at.fieldId != vask::ActionFieldId && at.fieldId != vask::CellFieldId) || at.inlineIndex != 0)
        return QString();
    return document->CellValueAtColumn(current.column(), current.row(), 0, 0);
}

bool TimeTableView::AddTrack(int fieldId, int index, bool renumber) {
    LumoDocument* document = CurrentDocument();
    // Refuses when the field already has its maximum of tracks, before anything is changed. On
    // success only the document is changed here: the size hints stay old until the model is reset.
    if (document->TrackCount(fieldId) >= vask::MaxTrackCounts.value(fieldId))
        return false;
    document->InsertTrack(fieldId, index, renumber, PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell));
    return true;
}

void TimeTableView::RemoveTrack(int fieldId, int index, bool renumber) {
    LumoDocument* document = CurrentDocument();
    // The last track of a field stays, and the caller is not told.
    if (document->TrackCount(fieldId) < 2)
        return;
    document->RemoveTrack(fieldId, index, renumber, PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell));
}

void TimeTableView::AddStatusWidgets(QBoxLayout* layout) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 10);
    // The gaps below are the only room between the groups.
    row->setSpacing(0);
    // The gaps and a long current value give way first when the row is short of room, so the row
    // fits the window's standard width in either language; each gap keeps enough room that the
    // groups never run into each other.
    constexpr int LeastGap = 10;
    // A gap is a fixed part of 10 pixels plus a spacer that can shrink: gap(30) is 10 + 20,
    // gap(50) is 10 + 40. A width below LeastGap would make the spacer negative.
    const auto gap = [row](int width) {
        row->addSpacing(LeastGap);
        row->addSpacerItem(new QSpacerItem(width - LeastGap, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    };
    row->addWidget(d->curValueWidget);
    row->addStretch();
    gap(30);
    row->addWidget(d->currentFrameWidget);
    gap(30);
    row->addWidget(d->selectedFramesWidget);
    gap(50);
    row->addWidget(d->imagesNumWidget);
    layout->addLayout(row);
}

void TimeTableView::AddToLayout(QBoxLayout* layout) {
    layout->addWidget(d->bookInfo);
    d->bookInfo->show();
    layout->addWidget(this);
}

void TimeTableView::SetBookInfoEnabled(bool on) {
    d->bookInfo->setEnabled(on);
}

void TimeTableView::RefreshStatusWidgets() {
    d->currentFrameWidget->Retranslate();
    d->selectedFramesWidget->Retranslate();
    d->imagesNumWidget->Retranslate();
    d->UpdateCurrentValue();
}

ImagesNumDispWidget* TimeTableView::ImagesNumWidget() const {
    return d->imagesNumWidget;
}

RepeatMode* TimeTableView::RepeatState() const {
    return d->repeatMode;
}

TimeTableMemoManager* TimeTableView::MemoManager() const {
    return d->memoManager;
}

bool TimeTableView::IsMemoEditing() const {
    return d->memoManager && d->memoManager->IsEditing();
}

void TimeTableView::ReleaseRepeatMode() {
    d->repeatMode->End();
}

void TimeTableView::OnContextMenuRequested(const QPoint& pos) {
    d->contextMenu->Popup(pos);
}

void TimeTableView::keyboardSearch(const QString&) {
    // Typing never jumps to a matching cell: it goes into the cell.
}

void TimeTableView::reset() {
    // Base class first: it clears the current cell and the selection without the usual change
    // notices, so the two displays are brought up to date here by hand.
    QTableView::reset();
    d->UpdateSelectedFrames();
    d->UpdateCurrentFrame();
}

QItemSelectionModel::SelectionFlags TimeTableView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // No event means a call from code, such as setCurrentIndex. The base class would then go by
    // the modifier keys held at that moment, and a held Shift could extend the selection.
    if (event == nullptr)
        return QItemSelectionModel::ClearAndSelect;
    return QTableView::selectionCommand(index, event);
}

void TimeTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    d->UpdateSelectedFrames();
    QTableView::selectionChanged(selected, deselected);
}

void TimeTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The value typed into the cell being left is committed before anything else happens.
    d->ConfirmPendingInput(previous);
    // Only after the commit above, or the typed value would be gone before it was written.
    d->ForgetInput();
    d->UpdateCurrentValue();
    d->UpdateCurrentFrame();
    // While d->pressing is set the grid stays put; a scroll then would shift the cells under the
    // pointer.
    if (current.isValid() && !d->pressing)
        scrollTo(current, QAbstractItemView::EnsureVisible);
    const LumoDocument* document = CurrentDocument();
    if (current.isValid() && current.column() < document->ColumnCount()) {
        const vask::LumoColumn& at = document->ColumnAt(current.column());
        d->memoManager->HighlightMemoAt(at.fieldId, at.track, at.inlineIndex, current.row());
    }
    QTableView::currentChanged(current, previous);
}

void TimeTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
    // Qt repaints the whole grid for any range of more than one cell; here a write repaints the
    // cells it can change. The grid has no item editors to update, and a reader of the screen is
    // given the base class's notice.
    if (topLeft.isValid() && bottomRight.isValid() && !QAccessible::isActive())
        d->UpdateChangedCells(topLeft, bottomRight);
    else
        QTableView::dataChanged(topLeft, bottomRight, roles);
    // The value shown is the one in effect at the current frame, written there or above it.
    const QModelIndex current = currentIndex();
    // The last changed row is not tested, because a value carries on downwards: a write to rows 10
    // to 12 can change what is shown for row 30, but a write that starts below the current row
    // cannot.
    if (current.isValid() && topLeft.isValid() && topLeft.column() <= current.column() &&
        current.column() <= bottomRight.column() && topLeft.row() <= current.row())
        d->OweCurrentValue();
}

void TimeTableView::paintEvent(QPaintEvent* event) {
    const int top = rowAt(0);
    int bottom = rowAt(viewport()->height() - 1);
    // rowAt gives -1 where no row lies, as when the table ends above the lower edge; the last row
    // is then used. An empty grid passes -1 for both ends.
    if (bottom < 0)
        bottom = model()->rowCount() - 1;
    d->delegate->BeginPaint(top, bottom, top);
    QTableView::paintEvent(event);
    d->delegate->EndPaint();
}

} // namespace application
