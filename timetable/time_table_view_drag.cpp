// The grid's cell drags: a held press on the current cell moves a block of cells, fills a column
// on from the end of a block, or moves the start or end of a SOUND or CAMERA run. Drags stay
// inside this view. Every move and fill goes through the clipboard's copy data, so afterwards the
// clipboard holds the last data moved.

#include "cell_drag_rules.h"
#include "core/base/pcolor_utils.h"
#include "core/base/pdesktop.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "edit_time_table_camera.h"
#include "formats/document_holder.h"
#include "formats/time_table_copy_data.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "settings/pref_keys.h"
#include "time_table_mime_data.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace application {

using vask::LumoDocument;

namespace {

using vask::BlockEntry;
// Positions of the values inside a block entry. For a SOUND run, DropEdge reads the name at the
// first and the dialogue at the second.
constexpr int HeadValue = 0;
constexpr int SecondValue = 1;
// How close to the viewport's edge a drag scrolls the grid, in pixels.
constexpr int DragScrollMargin = 30;
constexpr int EdgeArrowSize = 20;
// The runs whose ends are dragged: a line of dialogue, a camera work (not a camera instruction).
const QList<int> DraggedRunIds{0};

// Null unless the drag began in this same view. Qt gives a null source for drags from other
// applications, so those are turned away before their data is looked at.
const TimeTableMimeData* OwnPayload(const QObject* view, const QDropEvent* event) {
    if (event->source() != view)
        return nullptr;
    return TimeTableMimeData::FromDrop(event->mimeData());
}

} // namespace

// --- Drag start -------------------------------------------------------------------------------------

void TimeTableViewPrivate::OnTapAndHold(const QPoint& pos) {
    if (view->IsMemoEditing())
        return;
    QRect area = view->rect();
    // Visible scroll bars are taken off the area, so holding one starts no cell drag: a view 500
    // pixels wide with a bar of 16 keeps x from 0 to 483.
    const QScrollBar* vertical = view->verticalScrollBar();
    const QScrollBar* horizontal = view->horizontalScrollBar();
    area.adjust(0, 0, vertical->isVisible() ? -vertical->width() : 0,
                horizontal->isVisible() ? -horizontal->height() : 0);
    if (!area.contains(pos))
        return;
    const QModelIndex current = view->currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (!current.isValid() || current.column() >= document->ColumnCount())
        return;
    const bool runField = IsRunField(document->ColumnAt(current.column()).fieldId);

    // A press on a cell outside the selection picks up the run under it, and only in SOUND and CAMERA.
    if (!pressSelection.contains(current)) {
        // The short circuit matters: outside SOUND and CAMERA no run is looked for and the hold
        // ends here. The index list is read only after SelectRunAt has succeeded, so it holds the
        // run and not the single pressed cell.
        if (runField && SelectRunAt(current))
            StartCellDrag(current, view->SelectedIndexList());
        return;
    }
    // The typed value has to be in the document before the run search and the drag data read the
    // cells.
    view->CommitPendingInput();
    if (pressSelection.size() > 1) {
        // The press made the pressed cell the selection; the drag takes the one before it.
        view->SelectIndexes(current, pressSelection);
        if (runField) {
            int column = 0;
            int minRow = 0;
            int maxRow = 0;
            // The restored selection is reduced to one column and one row range, and a draggable
            // run must be found within these before a drag may start.
            vask::AnchorColumnRowRange(*document, current, pressSelection, &column, &minRow, &maxRow);
            int start = 0;
            int end = 0;
            if (!editor->FindRunWithId(column, minRow, maxRow, BlockEntry, DraggedRunIds, &start, &end)) {
                // No run to drag: the field's editor takes the selection, as Return would.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString());
                view->keyPressEvent(&enter);
                return;
            }
        }
    } else if (runField && !SelectRunAt(current)) {
        return;
    }
    // The selection is now what will be dragged: the restored group of cells, the run around a
    // single SOUND or CAMERA cell, or just the pressed cell in another field.
    StartCellDrag(current, view->SelectedIndexList());
}

// The pressed cell stands in for the whole selection, so the search starts from it alone. The
// run's column and ends are dropped, since callers read the new selection from the view
// afterwards.
bool TimeTableViewPrivate::SelectRunAt(const QModelIndex& index) {
    int column = 0;
    int start = 0;
    int end = 0;
    return editor->SelectRunAt(index, BlockEntry, {index}, DraggedRunIds, &column, &start, &end);
}

// Decides from the pointer's place in the pressed cell whether the block moves or one of its ends
// is dragged, builds the matching data and picture, and then runs the drag to its end.
void TimeTableViewPrivate::StartCellDrag(const QModelIndex& current, const QList<QModelIndex>& indexes) {
    const LumoDocument* document = CurrentDocument();
    QWidget* viewport = view->viewport();
    const QPoint pointer = viewport->mapFromGlobal(QCursor::pos());
    // Kept at one or more because the row offset below divides by it, and a hidden row has height
    // 0.
    const int rowHeight = std::max(1, view->rowHeight(current.row()));
    const int kind =
        DragKind(*document, current, indexes, pointer.y(), view->rowViewportPosition(current.row()), rowHeight);

    TimeTableMimeData* data = nullptr;
    QPixmap picture;
    QPoint hotSpot;
    if (kind == TimeTableMimeData::BlockMove) {
        // Only the columns of the pressed cell's field move.
        const int fieldId = document->ColumnAt(current.column()).fieldId;
        QList<int> columns;
        QList<QModelIndex> block;
        // The first column collected becomes the left edge of the picture and the zero point of
        // the column offset, so the order of this list matters.
        for (int column : vask::SelectedColumnsSorted(indexes)) {
            if (document->ColumnAt(column).fieldId != fieldId)
                continue;
            columns.append(column);
            for (const QModelIndex& index : indexes) {
                if (index.column() == column)
                    block.append(index);
            }
        }
        if (columns.isEmpty())
            return;
        int minRow = 0;
        int maxRow = 0;
        vask::SelectedRowRange(*document, block, &minRow, &maxRow);
        // The size comes from the pressed cell's width and height: three columns of 40 pixels over
        // rows 5 to 8 of 20 pixels give a picture of 120 by 80.
        const QRect rect(view->columnViewportPosition(columns.first()), view->rowViewportPosition(minRow),
                         view->columnWidth(current.column()) * columns.size(), rowHeight * (maxRow - minRow + 1));
        QPixmap shot(rect.size());
        shot.fill(Qt::transparent);
        // Leaving out the window background flag keeps the pixmap transparent wherever the
        // viewport's own background would show.
        viewport->render(&shot, QPoint(), QRegion(rect), QWidget::DrawChildren);
        picture = vask::DimmedPixmap(shot, true);
        hotSpot = pointer - rect.topLeft();
        // Which row of the block is held, counted from its top: with the top at 100, rows of 20
        // and the pointer at 145, 45 / 20 gives 2, the third row. The clamp covers a pointer that
        // has already left the block.
        const int rowOffset = std::clamp((pointer.y() - rect.top()) / rowHeight, 0, maxRow - minRow);
        data = new TimeTableMimeData(current, block, rowOffset, current.column() - columns.first(), kind);
    } else {
        const QStyle::StandardPixmap arrow =
            kind == TimeTableMimeData::FillDownward ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp;
        picture = view->style()->standardIcon(arrow).pixmap(EdgeArrowSize, EdgeArrowSize);
        // At (10, 20) the hot spot is the middle of the lower edge, so the arrow stands above the
        // pointer and leaves the target cell visible.
        hotSpot = QPoint(EdgeArrowSize / 2, EdgeArrowSize);
        data = new TimeTableMimeData(current, indexes, 0, 0, kind);
    }
    // Both objects must come from the heap: the drag takes ownership of the mime data, and Qt
    // disposes of the drag itself after exec.
    auto* drag = new QDrag(view);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    // The widgets under the pointer pick up its hover only once it moves.
    vask::NudgeCursorAt(vask::MapPointToPrimaryScreen(view, QCursor::pos()));
    // Blocks until the button is released. The drag and drop handlers below run inside this call,
    // so a drop is already handled when it returns.
    drag->exec(Qt::MoveAction);
}

// --- Drag over and drop -------------------------------------------------------------------------------

void TimeTableView::dragEnterEvent(QDragEnterEvent* event) {
    if (OwnPayload(this, event) == nullptr) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TimeTableView::dragMoveEvent(QDragMoveEvent* event) {
    const TimeTableMimeData* data = OwnPayload(this, event);
    const QModelIndex at = indexAt(event->pos());
    const LumoDocument* document = CurrentDocument();
    // Asked anew at every move, so a refused cell only shows that no drop is possible there and
    // the drag can go on to another one.
    if (data == nullptr || !at.isValid() || !AcceptsCellDrag(*document, *data, at.column(), at.row())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (data->mode == TimeTableMimeData::BlockMove) {
        d->AutoScrollAtEdge(DragScrollMargin, event->pos(), false);
        return;
    }
    // The run or the fill as it would be after the drop.
    const int from = data->mode == TimeTableMimeData::FillUpward ? at.row() : data->firstRow;
    // The end that is not dragged stays put. For a run on rows 10 to 14, pulling its start to row
    // 7 previews 7 to 14, and pulling its end to row 18 previews 10 to 18.
    const int to = data->mode == TimeTableMimeData::FillUpward ? data->lastRow : at.row();
    if (!SelectedIndexList().isEmpty() || at.column() != 0)
        SelectBlock(at.column(), at.column(), from, to);
    d->AutoScrollAtEdge(DragScrollMargin, event->pos(), true);
}

void TimeTableView::dropEvent(QDropEvent* event) {
    // Refusal is the starting state; only a drop that reports success accepts the event.
    event->ignore();
    // Any other payload is refused before it is read.
    const TimeTableMimeData* data = OwnPayload(this, event);
    const QModelIndex at = indexAt(event->pos());
    if (data != nullptr && at.isValid() && AcceptsCellDrag(*CurrentDocument(), *data, at.column(), at.row())) {
        const bool done = data->mode == TimeTableMimeData::BlockMove ? d->DropBlock(*data, at) : d->DropEdge(*data, at);
        if (done)
            event->acceptProposedAction();
    }
    // Reached after refused drops too, because the base class also ends its own dragging state
    // here.
    QTableView::dropEvent(event);
}

bool TimeTableViewPrivate::DropBlock(const TimeTableMimeData& data, const QModelIndex& index) {
    LumoDocument* document = CurrentDocument();
    if (index.column() == data.anchorColumn && index.row() == data.anchorFrame) {
        // Let go where it was picked up: a SOUND or CAMERA block opens its editor instead.
        if (!IsRunField(data.anchorRecord.fieldId))
            return false;
        // Posted instead of called, so the drop handler can finish and accept the event before an
        // editor opens.
        QCoreApplication::postEvent(this, new QEvent(SelfDropEvent));
        return true;
    }
    const BlockDropTarget target = BlockDropTargetAt(*document, data, index.column(), index.row());
    const int tableIndex = document->CurrentTimeTableIndex();
    // A negative first column means there is no place for the block. The table index is checked
    // before the table is copied below.
    if (target.firstColumn < 0 || tableIndex < 0)
        return false;
    // The counts follow the move once, also when the cut is taken back.
    const EditTimeTable::CountBatch batch(editor);
    // A paste that lands nothing must not leave the cut behind.
    const QSharedPointer<vask::PLumoTimeTableInfo> before =
        QSharedPointer<vask::PLumoTimeTableInfo>::create(*document->TimeTableAt(tableIndex));
    // Cutting first lets a block land partly on itself: rows 10 to 14 moved to 12 to 16 leave 10
    // and 11 empty, while a later cut would take moved cells away again.
    editor->Cut(data.indexes);
    if (!editor->PasteAt(view->CellIndex(target.firstColumn, target.firstFrame), target.skippedRows,
                         target.skippedColumns)) {
        // The whole table is put back, so the memos and the painted cells have to be refreshed
        // from it. Without a commit the failed move adds no undo step.
        document->ReplaceCurrentTimeTable(before);
        RebuildMemos();
        view->viewport()->update();
        return false;
    }
    view->SelectRange(index, target.firstColumn, target.lastColumn, target.firstFrame, target.lastFrame);
    DocumentHolder::CommitEdit();
    return true;
}

bool TimeTableViewPrivate::DropEdge(const TimeTableMimeData& data, const QModelIndex& index) {
    const LumoDocument* document = CurrentDocument();
    const int column = data.anchorColumn;
    const int fieldId = data.anchorRecord.fieldId;
    int from = 0;
    int to = 0;
    EdgeDropRange(*document, data, index.row(), &from, &to);
    if (IsDrawingField(fieldId)) {
        // The held row picks the fill. With a block on rows 10 to 14, a hold on row 13 repeats it
        // unchanged, a hold on row 14 counts its numbers up, and another row does nothing.
        if (data.lastRow == data.anchorFrame + 1)
            view->DragFillCopy(column, index.row(), data.firstRow, data.lastRow);
        else if (data.lastRow == data.anchorFrame)
            view->DragFillNumbered(column, index.row(), data.firstRow, data.lastRow);
        else
            return false;
        return true;
    }
    const QModelIndex first = view->CellIndex(column, from);
    const QList<QModelIndex> range = view->ColumnIndexes(column, from, to - from + 1);
    // The run's own values are read before its range is written over.
    if (fieldId == vask::SoundFieldId) {
        const QString name = document->CellValueAtColumn(column, data.firstRow, BlockEntry, HeadValue);
        const QString dialogue = document->CellValueAtColumn(column, data.firstRow, BlockEntry, SecondValue);
        editor->SetSound(first, range, name, dialogue);
    } else if (fieldId == vask::CameraFieldId) {
        // Read over the run's old rows, then written over the new range, so the work keeps its
        // settings while its length changes.
        const CameraWorkInfo info = editor->CameraEditor()->ReadCameraWork(column, data.firstRow, data.lastRow);
        editor->SetCameraWork(first, range, info);
    } else {
        return false;
    }
    DocumentHolder::CommitEdit();
    return true;
}

void TimeTableViewPrivate::OnSelfDrop() {
    const QModelIndex current = view->currentIndex();
    // Checked again because the event arrives after the drop, when the current cell may be gone.
    if (!current.isValid())
        return;
    const QList<QModelIndex> selection = view->SelectedIndexList();
    const LumoDocument* document = CurrentDocument();
    int column = 0;
    int minRow = 0;
    int maxRow = 0;
    vask::AnchorColumnRowRange(*document, current, selection, &column, &minRow, &maxRow);
    int start = 0;
    int end = 0;
    // True only when the selection covers one run exactly. A run on rows 10 to 14 selected in full
    // is passed on as the current cell alone; with only 10 to 12 selected, the selection itself is
    // passed.
    const bool wholeRun = vask::FindCellRun(*document, column, minRow, BlockEntry, &start, &end, vask::HyphenToken) &&
                          start == minRow && end == maxRow;
    editor->InputKey(current, wholeRun ? QList<QModelIndex>{current} : selection, Qt::Key_Return, false, false, false,
                     QString());
}

// --- Drag-fill --------------------------------------------------------------------------------------------

void TimeTableView::DragFillCopy(int column, int targetFrame, int firstFrame, int lastFrame) {
    if (firstFrame > lastFrame || targetFrame <= lastFrame)
        return;
    // The copy must come before the paste, which takes its data from the clipboard. With a block
    // on frames 3 to 4 and target 9, the paste covers the five frames 5 to 9.
    d->editor->Copy(ColumnIndexes(column, firstFrame, lastFrame - firstFrame + 1));
    const bool wrote = d->editor->PasteOverSelection(ColumnIndexes(column, lastFrame + 1, targetFrame - lastFrame));
    SelectRange(CellIndex(column, targetFrame), column, column, firstFrame, targetFrame);
    if (wrote)
        DocumentHolder::CommitEdit();
}

void TimeTableView::DragFillNumbered(int column, int targetFrame, int firstFrame, int lastFrame) {
    const LumoDocument* document = CurrentDocument();
    if (firstFrame < 0 || firstFrame > lastFrame || targetFrame <= lastFrame || column < 0 ||
        column >= document->ColumnCount())
        return;
    QStringList source;
    for (int frame = firstFrame; frame <= lastFrame; ++frame)
        source.append(document->CellValueAtColumn(column, frame, BlockEntry, HeadValue));
    // Only the frames below the block are asked for. The block's own frames are not written.
    const QStringList values = NumberedFillValues(source, targetFrame - lastFrame);
    const int fieldId = document->ColumnAt(column).fieldId;
    const int fontColorId = vask::PPrefInfo::Instance().IntValue(AppTimeTableFontColorId);
    const int blockSize = source.size();
    bool wrote = false;
    // Lives until the function returns, so it spans all the pastes of the loop.
    const EditTimeTable::CountBatch batch(d->editor);
    // One paste per repeat of the block, each through the clipboard as copy data.
    for (int offset = 0; offset < values.size(); offset += blockSize) {
        // The last piece may be shorter: five values from a block of two are taken at offsets 0, 2
        // and 4, and the third piece has one value. The block size is at least 1 thanks to the
        // check at the top, so the loop moves on.
        const QStringList block = values.mid(offset, blockSize);
        QList<int> colours;
        for (int i = 0; i < block.size(); ++i)
            colours.append(fontColorId);
        vask::CopyTextToClipboard(vask::CellCopyMarker + QLatin1Char('\n') +
                                  CutNoJsonCreator::Create(block, colours, fieldId));
        // PasteAt stands left of the || so that it runs for every piece; the other way round, the
        // first success would skip the rest.
        wrote = d->editor->PasteAt(CellIndex(column, lastFrame + 1 + offset), 0, 0) || wrote;
    }
    SelectRange(CellIndex(column, targetFrame), column, column, firstFrame, targetFrame);
    if (wrote)
        DocumentHolder::CommitEdit();
}

} // namespace application
