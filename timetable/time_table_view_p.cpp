/*
 * Keeps the grid in step with the document: hidden rows and columns, section sizes, memos, value
 * displays, partial repaints and the cursor of each table. A reload ties these together. It keeps
 * the old table's cursor, rebuilds memos, resets the model, applies hiding and sizes, and only
 * then restores the cursor or picks a starting cell. That order matters, because the kept cursor
 * is filed under the table on show and restored under the new one. Displays pause while a memo is
 * edited, and value updates can be postponed through a posted event so that bursts cost one
 * refresh.
 */
#include "time_table_view_p.h"

#include "book_info_widget.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "cur_value_disp_widget.h"
#include "current_frame_disp_widget.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "images_num_disp_widget.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "model/symbol_tokens.h"
#include "model/track_names.h"
#include "paint/time_table_memo_manager.h"
#include "repeat_mode.h"
#include "selected_frames_disp_widget.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "time_table_context_menu.h"
#include "time_table_delegate.h"
#include "time_table_header.h"
#include "time_table_model.h"
#include "time_table_view.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegion>
#include <QScrollBar>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

// Stands in for an empty text, so the value display is never blank.
const QString NoValueText = QStringLiteral("-");

} // namespace

// The object is a QObject child of the view and also receives its own posted events. The context
// menu command is registered here with this object as its target, so the shortcut and a right
// click on a memo open the same menu.
TimeTableViewPrivate::TimeTableViewPrivate(TimeTableView* view)
    : QObject(view)
    , view(view)
    , curValueWidget(new CurValueDispWidget(view))
    , currentFrameWidget(new CurrentFrameDispWidget(view))
    , selectedFramesWidget(new SelectedFramesDispWidget(view))
    , imagesNumWidget(new ImagesNumDispWidget(view))
    , editor(new EditTimeTable(view))
    , contextMenu(new TimeTableContextMenu(view))
    , repeatMode(new RepeatMode(view)) {
    currentFrameWidget->SetTimeTableView(view);
    selectedFramesWidget->SetTimeTableView(view);
    auto* handler = new vask::PCommandHandler<TimeTableViewPrivate>(
        this, this, &TimeTableViewPrivate::OnShowContextMenuAtCursor, nullptr);
    vask::PCommander::Instance().RegisterHandler(vask::CommandLevelMain, ShortcutShowTimeTableContextMenu, handler);
}

// Deletes the helpers held by plain pointer. memoManager is among them although the constructor
// does not create it, so whoever sets it hands over ownership.
TimeTableViewPrivate::~TimeTableViewPrivate() {
    delete contextMenu;
    delete editor;
    delete repeatMode;
    delete memoManager;
}

// Limits the frame to the rows from the first shown one to the last, then looks for a column in
// one direction only. Leftward from column 5 with 5 and 4 hidden gives 3. A column past the end
// starts at the last one. It does not turn back at the edge: the result is then invalid, and
// callers have to test for it.
QModelIndex TimeTableViewPrivate::NearestEditableIndex(int column, int frame, bool leftward) const {
    const LumoDocument* document = CurrentDocument();
    const int columns = document->ColumnCount();
    const int rows = document->RowCount();
    const int first = vask::FirstFrameOffset(*document, DocumentHolder::HeadDummyKomas());
    const int row = std::max(first, std::min(frame, rows - 1));
    if (row < 0)
        return QModelIndex();
    auto editable = [&](int c) {
        return !view->isColumnHidden(c) && model->flags(model->index(row, c)) != Qt::NoItemFlags;
    };
    int found = -1;
    const int start = std::min(column, columns - 1);
    if (leftward) {
        for (int c = start; c >= 0 && found < 0; --c) {
            if (editable(c))
                found = c;
        }
    } else {
        for (int c = std::max(start, 0); c < columns && found < 0; ++c) {
            if (editable(c))
                found = c;
        }
    }
    return found < 0 ? QModelIndex() : model->index(row, found);
}

// Sizes come from the model's header hints, so the model must already stand for the current
// document; the reload calls this after ResetModel.
void TimeTableViewPrivate::UpdateSectionSizes() {
    QHeaderView* rows = view->verticalHeader();
    const int rowHeight = model->headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize().height();
    rows->setDefaultSectionSize(rowHeight);
    // Hidden rows keep the size they had when hidden; give them the new one for when they show.
    for (int row = 0; rows->hiddenSectionCount() > 0 && row < model->rowCount(); ++row) {
        if (rows->isSectionHidden(row))
            rows->resizeSection(row, rowHeight);
    }
    const LumoDocument* document = CurrentDocument();
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const int tracks = document->TrackCount(fieldId);
        for (int track = 0; track < tracks; ++track) {
            for (int inlineIndex = 0; inlineIndex < vask::InlineCounts.value(fieldId); ++inlineIndex) {
                const int column = document->ColumnOf(fieldId, track, inlineIndex);
                // The document may have no column for this combination; the width is then left
                // alone.
                if (column < 0)
                    continue;
                view->setColumnWidth(column,
                                     model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width());
            }
        }
    }
}

// The view and the document are marked together. Painting and scrolling ask the view, while
// IsUsableColumn asks the document, so changing only one would let the cursor enter a column that
// is not shown.
void TimeTableViewPrivate::HideColumn(int fieldId, int track, int inlineIndex) {
    LumoDocument* document = CurrentDocument();
    view->hideColumn(document->ColumnOf(fieldId, track, inlineIndex));
    document->SetInlineHidden(fieldId, track, inlineIndex, true);
}

void TimeTableViewPrivate::ShowColumn(int fieldId, int track, int inlineIndex) {
    // While the preference hides the CELL field, a request to show one of its columns becomes a
    // hide, and the document is marked hidden as well.
    if (fieldId == vask::CellFieldId && PPrefInfo::Instance().BoolValue(AppIsHideCellField)) {
        HideColumn(fieldId, track, inlineIndex);
        return;
    }
    LumoDocument* document = CurrentDocument();
    view->showColumn(document->ColumnOf(fieldId, track, inlineIndex));
    document->SetInlineHidden(fieldId, track, inlineIndex, false);
}

void TimeTableViewPrivate::ApplyHiddenColumns() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const bool hideCellField = prefs.BoolValue(AppIsHideCellField);
    // Off while the columns are walked, so ShowColumn shows what the document shows.
    prefs.SetValue(AppIsHideCellField, false);
    LumoDocument* document = CurrentDocument();
    const int columns = document->ColumnCount();
    for (int column = 0; column < columns; ++column) {
        // Held as a copy, because HideColumn and ShowColumn write to the document while these
        // values are still in use.
        const LumoColumn at = document->ColumnAt(column);
        if ((hideCellField && at.fieldId == vask::CellFieldId) ||
            document->IsInlineHidden(at.fieldId, at.track, at.inlineIndex))
            HideColumn(at.fieldId, at.track, at.inlineIndex);
        else
            ShowColumn(at.fieldId, at.track, at.inlineIndex);
    }
    // Puts the user's setting back. A return added before this line would leave the preference
    // switched off.
    prefs.SetValue(AppIsHideCellField, hideCellField);
}

// Sub-columns are hidden and main columns shown, except that ShowColumn still keeps CELL hidden
// while its preference is on. Hiding moves the remaining columns, so the book info and the memos
// are brought up to date afterwards.
void TimeTableViewPrivate::ShowMainColumnsOnly() {
    LumoDocument* document = CurrentDocument();
    const int columns = document->ColumnCount();
    for (int column = 0; column < columns; ++column) {
        const LumoColumn at = document->ColumnAt(column);
        if (at.inlineIndex != 0)
            HideColumn(at.fieldId, at.track, at.inlineIndex);
        else
            ShowColumn(at.fieldId, at.track, at.inlineIndex);
    }
    bookInfo->Refresh();
    memoManager->UpdateMemoPositions();
}

// Visits every row, not just the first `count`, so rows hidden by an earlier larger count come
// back; 0 shows them all. Rows already in the right state are not touched.
void TimeTableViewPrivate::SetHeadRowsHidden(int count) {
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const bool hide = row < count;
        if (view->isRowHidden(row) != hide)
            view->setRowHidden(row, hide);
    }
}

// Clears first, so a document with no current table ends up with no memos. A memo is added where
// the first entry of a frame has at least one layer; further entries are not looked at.
void TimeTableViewPrivate::RebuildMemos() {
    memoManager->ClearMemos();
    const LumoDocument* document = CurrentDocument();
    const int index = document->CurrentTimeTableIndex();
    if (index < 0)
        return;
    const QSharedPointer<vask::PLumoTimeTableInfo> table = document->TimeTableAt(index);
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const vask::PLumoFieldInfo& field = table->Field(fieldId);
        for (int track = 0; track < field.tracks.size(); ++track) {
            const auto& inlines = field.tracks.at(track).inlines;
            // The table's own number of sub-columns may differ from the field's, so the smaller
            // one bounds the walk.
            const int inlineCount = std::min(int(inlines.size()), vask::InlineCounts.value(fieldId));
            for (int inlineIndex = 0; inlineIndex < inlineCount; ++inlineIndex) {
                const vask::PLumoKomaRows& rows = inlines.at(inlineIndex).komas;
                for (int frame = 0; frame < rows.size(); ++frame) {
                    const vask::PLumoKomaInfo& row = rows.at(frame);
                    if (row.EntryCount() > 0 && !row.Entry(0).memo.layers.isEmpty())
                        memoManager->AddMemo(fieldId, track, inlineIndex, frame);
                }
            }
        }
    }
}

void TimeTableViewPrivate::UpdateCurrentValue() {
    // Cleared before the memo test, so a direct call also settles a postponed one: the event still
    // in the queue then finds nothing owed.
    currentValueOwed = false;
    if (view->IsMemoEditing())
        return;
    const QModelIndex current = view->currentIndex();
    const LumoDocument* document = CurrentDocument();
    QString text;
    // The current index may still belong to a wider table than the document now holds, so its
    // column is checked before ColumnAt. Fields other than ACTION and CELL fall through to the
    // dash.
    if (current.isValid() && current.column() < document->ColumnCount()) {
        const int fieldId = document->ColumnAt(current.column()).fieldId;
        if (fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId)
            text = vask::DisplayTextOfValue(vask::RunHeadText(*document, current.column(), current.row(), 0));
    }
    curValueWidget->SetText(text.isEmpty() ? NoValueText : text);
}

void TimeTableViewPrivate::UpdateCurrentFrame() {
    if (!view->IsMemoEditing())
        currentFrameWidget->SetCurrentIndex(view->currentIndex());
}

void TimeTableViewPrivate::UpdateSelectedFrames() {
    if (selectionDisplayHeld == 0 && !view->IsMemoEditing())
        selectedFramesWidget->SetSelection(view->SelectedIndexList());
}

// Holds are counted and may be nested, and each needs its own release. After two holds the first
// release only lowers the count to 1; the second reaches 0 and refreshes the display once with the
// final selection.
void TimeTableViewPrivate::HoldSelectionDisplay() {
    ++selectionDisplayHeld;
}

void TimeTableViewPrivate::ReleaseSelectionDisplay() {
    if (--selectionDisplayHeld == 0)
        UpdateSelectedFrames();
}

// Repaints only what a change can alter on screen, which may be more than the changed cells: a
// drawing is held downward, a block spreads over its frames, and some columns affect others. All
// areas are gathered into one region and limited to the rows in view.
void TimeTableViewPrivate::UpdateChangedCells(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    const LumoDocument* document = CurrentDocument();
    QWidget* viewport = view->viewport();
    const int topRow = std::max(view->rowAt(0), 0);
    // rowAt gives -1 when the table ends above the bottom of the viewport; the last row of the
    // model then serves as the limit.
    const int bottomRow =
        view->rowAt(viewport->height() - 1) >= 0 ? view->rowAt(viewport->height() - 1) : view->model()->rowCount() - 1;
    const int first = topLeft.row();
    const int last = bottomRight.row();
    QRegion region;
    const auto add = [&](int column, int fromRow, int toRow) {
        fromRow = std::max(fromRow, topRow);
        toRow = std::min(toRow, bottomRow);
        if (fromRow > toRow || view->isColumnHidden(column))
            return;
        const int y = view->rowViewportPosition(fromRow);
        region += QRect(view->columnViewportPosition(column), y, view->columnWidth(column),
                        view->rowViewportPosition(toRow) + view->rowHeight(toRow) - y);
    };
    const bool upperCase = PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell);
    const int columns = std::min(bottomRight.column(), document->ColumnCount() - 1);
    for (int column = topLeft.column(); column <= columns; ++column) {
        const vask::LumoColumn& at = document->ColumnAt(column);
        const bool drawings =
            at.fieldId == vask::ActionFieldId || (at.fieldId == vask::CellFieldId && at.inlineIndex == 0);
        if (first == last) {
            // A single cell is written while a value is typed; the engine repaints its run once the
            // input is finished.
            add(column, first, last);
        } else if (drawings) {
            // Each frame shows the drawing held from the frame above it: the rows down to the next
            // drawing, which ends the run, change with the range.
            int end = last + 1;
            // The range ends above the view, but its drawing may be held into it. With the change
            // ending at row 10 and row 40 on top, the whole visible part of the column is
            // repainted instead of walking rows 11 to 39.
            if (end < topRow)
                end = bottomRow;
            // The row with the next drawing is itself repainted. If rows 4 to 6 change and the
            // next value is at 9, rows 4 to 9 are repainted; the bottom row in view bounds the
            // search.
            while (end < bottomRow && document->CellValueAtColumn(column, end, 0, 0).isEmpty())
                ++end;
            add(column, first, end);
        } else {
            // A block (SOUND, CAMERA, a move of CELL's sub-column) spreads its text over all its
            // frames, above and below the range.
            add(column, topRow, bottomRow);
        }
        if (at.fieldId == vask::CellFieldId && at.inlineIndex == 1 && column > 0) {
            // The main column is tinted where the sub-column holds a value.
            add(column - 1, first, last);
        } else if (at.fieldId == vask::ActionFieldId) {
            // An ACTION change also reaches CELL tracks of the same name, matched after case
            // folding by the preference, so the main column of each match is repainted on the
            // changed rows.
            const QString name = vask::CaseFoldedTrackName(document->TrackName(at.fieldId, at.track), upperCase);
            const int cellTracks = document->TrackCount(vask::CellFieldId);
            for (int track = 0; track < cellTracks; ++track) {
                if (document->TrackName(vask::CellFieldId, track) == name)
                    add(document->ColumnOf(vask::CellFieldId, track, 0), first, last);
            }
        }
    }
    viewport->update(region);
}

// Collects requests: the first posts an event and later ones return until UpdateCurrentValue
// clears the flag. The value is thus read once, after the current work has returned to the event
// loop.
void TimeTableViewPrivate::OweCurrentValue() {
    if (currentValueOwed)
        return;
    currentValueOwed = true;
    QCoreApplication::postEvent(this, new QEvent(CurrentValueEvent));
}

bool TimeTableViewPrivate::event(QEvent* event) {
    if (event->type() == SelfDropEvent) {
        OnSelfDrop();
        return true;
    }
    if (event->type() == CurrentValueEvent) {
        // A direct update may have run since the event was posted; the value is then already up to
        // date.
        if (currentValueOwed)
            UpdateCurrentValue();
        return true;
    }
    return QObject::event(event);
}

// The unit of the scroll bar depends on the scroll mode, which the pinch handling changes. Per
// item, with columns 1 and 3 hidden, column 4 has the value 2, as only columns 0 and 2 are shown
// before it.
int TimeTableViewPrivate::HorizontalValueOfColumn(int column) const {
    if (view->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel)
        return view->horizontalHeader()->sectionPosition(column);
    // Per item the scroll bar counts the shown columns: hidden sub-columns before the column do
    // not count, or the column would scroll out of view to the left.
    int shown = 0;
    for (int c = 0; c < column; ++c) {
        if (!view->isColumnHidden(c))
            ++shown;
    }
    return shown;
}

// Files the cursor and selection under the table on show, with `rowShift` added to every row for a
// caller whose rows are about to move: with a shift of 2, row 5 is kept as 7. Without a valid
// cursor the older entry is removed, so it cannot come back later.
void TimeTableViewPrivate::KeepCursor(int rowShift) {
    const QSharedPointer<vask::PLumoTimeTableInfo> table = shownTable.toStrongRef();
    if (table.isNull())
        return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        keptCursors.remove(table.data());
        return;
    }
    KeptCursor kept;
    kept.table = table;
    kept.column = current.column();
    kept.row = current.row() + rowShift;
    // Each range becomes a rectangle with columns as x and rows as y. Building it from two corner
    // points keeps right() and bottom() inclusive, as RestoreCursor expects.
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        kept.ranges.append(
            QRect(QPoint(range.left(), range.top() + rowShift), QPoint(range.right(), range.bottom() + rowShift)));
    keptCursors.insert(table.data(), kept);
}

// Returns false when the shown table has no kept cursor or its cell can no longer be used. Every
// such test comes before the selection is touched, so the caller can place the cursor itself.
bool TimeTableViewPrivate::RestoreCursor() {
    // A table that has gone may leave its address to a new one.
    for (auto it = keptCursors.begin(); it != keptCursors.end();) {
        if (it->table.isNull())
            it = keptCursors.erase(it);
        else
            ++it;
    }
    const QSharedPointer<vask::PLumoTimeTableInfo> table = shownTable.toStrongRef();
    if (table.isNull())
        return false;
    const auto kept = keptCursors.constFind(table.data());
    if (kept == keptCursors.constEnd())
        return false;
    const QModelIndex current = model->index(kept->row, kept->column);
    if (!current.isValid() || view->isRowHidden(current.row()) || view->isColumnHidden(current.column()) ||
        model->flags(current) == Qt::NoItemFlags)
        return false;
    const int lastRow = model->rowCount() - 1;
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    for (const QRect& range : kept->ranges) {
        // The table may have become smaller since. With 10 rows, a kept range of rows 8 to 12 is
        // cut to 8 to 9, and one of 12 to 14 is dropped because its top passes its bottom.
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), lastRow);
        const int left = std::max(range.left(), 0);
        const int right = std::min(range.right(), lastColumn);
        if (top <= bottom && left <= right)
            selection.select(model->index(top, left), model->index(bottom, right));
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate leaves the selection just restored in place; a selecting flag would change it here.
    view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    return true;
}

// Uses the stored position as the cursor if it lies in the sheet's frames. With 5 head rows and
// 144 frames these are rows 5 to 148; a position at row 2 or 150 only sets the scrolling, and the
// cursor goes to row 5. Without a usable cell or any frames, the position is used as it stands.
void TimeTableViewPrivate::StartAtTakenOverCell(const vask::SheetViewPosition& position) {
    const int head = DocumentHolder::HeadDummyKomas();
    const int frames = CurrentDocument()->DurationFrames();
    const QModelIndex taken = NearestEditableIndex(position.column, position.frame, true);
    if (!taken.isValid() || frames <= 0 || (taken.row() >= head && taken.row() < head + frames)) {
        view->SetCurrentCell(position.column, position.frame);
        return;
    }
    view->ScrollToTopLeft(position.column, position.frame);
    view->setCurrentIndex(NearestEditableIndex(taken.column(), head, true));
    // The first sheet frame may lie outside the stored view, so the grid scrolls just far enough
    // to show it.
    view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
}

void TimeTableViewPrivate::OnReloadTimeTable() {
    // The rows and columns still stand for the table on show, whatever the document holds now.
    if (!cursorKept)
        KeepCursor(0);
    // The flag says that the cursor was already kept, perhaps with a row shift, and holds for one
    // reload only; the next one keeps the cursor itself.
    cursorKept = false;
    CleanTableEnds();
    RebuildMemos();
    delegate->ForgetRows();
    // Resetting the model drops the current cell and the selection, so the cursor must be kept
    // before this point. Hiding and sizing follow because they work on the columns and rows of the
    // new table.
    model->ResetModel();
    ApplyHiddenColumns();
    const LumoDocument* document = CurrentDocument();
    SetHeadRowsHidden(vask::FirstFrameOffset(*document, DocumentHolder::HeadDummyKomas()) != 0
                          ? DocumentHolder::HeadDummyKomas()
                          : 0);
    UpdateSectionSizes();
    bookInfo->Refresh();
    imagesNumWidget->Refresh();
    memoManager->UpdateMemoPositions();
    // The table's own cursor comes back where the user left it; the view position only scrolls,
    // and no further than the cursor needs to be seen, so the next key lands where the user looks.
    // A table the grid has not shown yet starts at its top-left cell, inside its sheet frames.
    const int index = document->CurrentTimeTableIndex();
    // Changed only after KeepCursor has used the old table and before RestoreCursor looks up the
    // new one. The weak reference does not keep a removed table alive.
    shownTable = index >= 0 && index < document->TimeTableCount() ? document->TimeTableAt(index).toWeakRef()
                                                                  : QWeakPointer<vask::PLumoTimeTableInfo>();
    const vask::SheetViewPosition position = document->ViewPosition();
    if (RestoreCursor()) {
        view->ScrollToTopLeft(position.column, position.frame);
        view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
    } else {
        StartAtTakenOverCell(position);
    }
    repeatMode->End();
    repeatMode->ClearStrayMarks();
}

// The position on show is stored first, because the reload scrolls to the document's view
// position.
void TimeTableViewPrivate::OnReloadShownTimeTable() {
    view->StoreTopLeftCell();
    OnReloadTimeTable();
}

void TimeTableViewPrivate::OnHorizontalScrollBarValueChanged(int) {
    bookInfo->FollowScroll();
    memoManager->UpdateMemoPositions();
}

void TimeTableViewPrivate::OnVerticalScrollBarValueChanged(int) {
    memoManager->UpdateMemoPositions();
    // The top row names the drawing held there: repaint the old and the new top row.
    const int top = view->rowAt(0);
    QWidget* viewport = view->viewport();
    // Scrolling moves pixels already painted, so the old top row would carry its held name along
    // and the new one would lack it. Either row may be -1, when there is none.
    for (int row : {top, lastTopRow}) {
        if (row >= 0)
            viewport->update(0, view->rowViewportPosition(row), viewport->width(), view->rowHeight(row));
    }
    lastTopRow = top;
}

void TimeTableViewPrivate::OnShowContextMenuAtCursor() {
    // The pointer position is global, while Popup takes a point in the viewport, as in the memo
    // event filter.
    contextMenu->Popup(view->viewport()->mapFromGlobal(QCursor::pos()));
}

} // namespace application
