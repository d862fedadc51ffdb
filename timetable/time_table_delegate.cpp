/*
 * Prepares what the painting of the grid needs and finds where held values and hyphen runs around
 * a row begin and end. Begin takes a snapshot of the settings, the document and the shown rows;
 * Column fills a column's record at its first use, and the run arrays are built when a cell first
 * asks for them. The delegate's paint passes the cell to PaintCell and opens a bracket for that
 * one row if the view has not opened one. Column records point into the table's rows, so the
 * document must not change between Begin and End. The run index outlives the bracket until
 * ForgetRows.
 */
#include "time_table_delegate.h"

#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_matching.h"
#include "settings/pref_keys.h"
#include "time_table_delegate_p.h"
#include "time_table_model.h"

#include <QPainter>
#include <QTableView>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;

// Reads the preferences in one go, so that the cells of one paint share the same values.
PaintSettings PaintSettings::Read() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    PaintSettings settings;
    settings.background = prefs.ColorValue(AppBackgoundColor);
    settings.onionSkin = prefs.BoolValue(AppIsOnionSkin);
    settings.frame1 = prefs.PenValue(AppStyleFrame1Pen);
    settings.frame2 = prefs.PenValue(AppStyleFrame2Pen);
    settings.pale1 = prefs.PenValue(AppStyleFramePale1Pen);
    settings.paleDash1 = prefs.PenValue(AppStyleFramePaleDash1Pen);
    settings.secondText = prefs.PenValue(AppStyleFrameSecondTextPen);
    settings.text = prefs.PenValue(AppStyleTextPen);
    settings.upperCaseTrackNames = prefs.BoolValue(AppIsUppercaseTrackNamesInCell);
    settings.pageCountType = prefs.IntValue(AppPageCntType);
    settings.fontColors = TimeTableModel::FontColorsSetting();
    return settings;
}

TimeTableDelegatePrivate::TimeTableDelegatePrivate(QTableView* view)
    : view(view) {}

// Limits the window to the existing rows; if last lies below first, the window is empty and the
// run arrays get no entries. The top row is taken as it is, so -1 simply matches no frame.
void TimeTableDelegatePrivate::Begin(int first, int last, int top) {
    active = true;
    settings = PaintSettings::Read();
    document = CurrentDocument();
    currentTable = document->CurrentTimeTableIndex();
    // The shared pointer keeps the table alive until End, as the column records hold raw pointers
    // to its rows. Without a current table it is null and the columns count as empty.
    table = currentTable >= 0 ? document->TimeTableAt(currentTable) : QSharedPointer<vask::PLumoTimeTableInfo>();
    head = DocumentHolder::HeadDummyKomas();
    duration = document->DurationFrames();
    rowCount = document->RowCount();
    columnCount = document->ColumnCount();
    sheetColor = TimeTableModel::SheetColor(document->TimeTableColor());
    // The first table has no predecessor, and zero rows keep the onion skin from looking for one.
    previousRows = currentTable >= 1 ? document->RowCountOfTimeTable(currentTable - 1) : 0;
    firstRow = std::max(0, first);
    lastRow = std::min(last, rowCount - 1);
    topRow = top;
    columns.resize(columnCount);
    for (ColumnPaint& column : columns) {
        // Clearing the flags is enough, since a record is refilled before it is used again. A flag
        // left set would keep a rows pointer and run arrays from the last paint.
        column.ready = false;
        column.heldReady = false;
        column.hyphenReady = false;
    }
}

// Lets go of the table, so that it is not held between two paints. The rows pointers in the column
// records are stale from here on, until Begin clears the flags.
void TimeTableDelegatePrivate::End() {
    active = false;
    table.reset();
    document = nullptr;
}

// Returns a reference into the columns list, valid until Begin resizes it. The document is asked
// for these values once per column and bracket, and not again for each cell.
ColumnPaint& TimeTableDelegatePrivate::Column(int column) {
    ColumnPaint& c = columns[column];
    if (c.ready)
        return c;
    c.ready = true;
    c.at = document->ColumnAt(column);
    const int fieldId = c.at.fieldId;
    const int track = c.at.track;
    c.trackCount = document->TrackCount(fieldId);
    c.lastColumn = column == columnCount - 1;
    c.subColumnShown = fieldId == vask::CellFieldId && !document->IsInlineHidden(fieldId, track, 1);
    const int lastInline = vask::InlineCounts.value(fieldId) - 1;
    // In a field of two inlines the sub column is the last visible one; when it is hidden, the
    // main column takes that part.
    c.lastVisibleInline = c.at.inlineIndex == lastInline || document->IsInlineHidden(fieldId, track, lastInline);
    c.cellReplaceFrame = document->CellReplaceFrame(fieldId, track);
    c.coordKind = fieldId == vask::CameraFieldId ? document->CameraCoordKind(fieldId, track) : 0;
    c.matchingActionTrack = fieldId == vask::CellFieldId && c.at.inlineIndex == 0
                                ? vask::MatchingActionTrack(track, settings.upperCaseTrackNames, *document)
                                : -1;
    c.previousTrackCount = currentTable >= 1 ? document->TrackCountOfTimeTable(currentTable - 1, fieldId) : 0;
    // Stays null if the table, the track or the inline does not exist. IsKind then reports the
    // column as empty.
    c.rows = nullptr;
    if (table) {
        const vask::PLumoFieldInfo& field = table->Field(fieldId);
        if (track < field.tracks.size() && c.at.inlineIndex < field.tracks.at(track).inlines.size())
            c.rows = &field.tracks.at(track).inlines.at(c.at.inlineIndex).komas;
    }
    return c;
}

// Rows behind the stored ones count as empty: with 10 stored rows, frame 12 is Empty and not
// Hyphen.
bool TimeTableDelegatePrivate::IsKind(const ColumnPaint& column, int frame, ColumnRunIndex::Kind kind) const {
    if (column.rows == nullptr || frame >= column.rows->size())
        return kind == ColumnRunIndex::Empty;
    return ColumnRunIndex::IsKind(column.rows->at(frame), kind);
}

// Finds the frame whose value is still held at the given one. With a drawing at 4 and frames 5 to
// 8 empty, frame 7 finds the top of the empty stretch at 5 and returns 4. An empty stretch that
// begins at frame 0 has nothing above it and gives -1.
int TimeTableDelegatePrivate::SingleHeldStart(const ColumnPaint& column, int frame) {
    if (!IsKind(column, frame, ColumnRunIndex::Empty))
        return frame;
    if (column.rows == nullptr || frame >= column.rows->size())
        return -1;
    const int top = runIndex.StretchTop(*column.rows, frame, ColumnRunIndex::Empty);
    return top == 0 ? -1 : top - 1;
}

int TimeTableDelegatePrivate::SingleHyphenStart(const ColumnPaint& column, int frame) {
    // Past this test the rows pointer is not null and the frame lies within the rows, because
    // IsKind answers Empty otherwise.
    if (IsKind(column, frame, ColumnRunIndex::Empty))
        return -1;
    if (!IsKind(column, frame, ColumnRunIndex::Hyphen))
        return frame;
    // With a head at 10 and hyphens at 11 to 14, frame 13 finds the top at 11 and returns 10.
    const int top = runIndex.StretchTop(*column.rows, frame, ColumnRunIndex::Hyphen);
    // A run reaching frame 0 has no head: the frame stands for it.
    return top == 0 ? frame : top - 1;
}

// Looks from the next frame on, so the head of a run gets its end as well. With a head at 10 and
// hyphens at 11 to 14, frames 10 to 13 return 14, and 14 returns itself.
int TimeTableDelegatePrivate::SingleHyphenEnd(const ColumnPaint& column, int frame) {
    if (IsKind(column, frame, ColumnRunIndex::Empty))
        return -1;
    if (frame + 1 < column.rows->size() && IsKind(column, frame + 1, ColumnRunIndex::Hyphen))
        return runIndex.StretchBottom(*column.rows, frame + 1, ColumnRunIndex::Hyphen);
    return frame;
}

void TimeTableDelegatePrivate::BuildHeld(ColumnPaint& column) {
    column.heldReady = true;
    const int count = lastRow - firstRow + 1;
    column.heldStart.resize(std::max(0, count));
    if (count <= 0)
        return;
    // Just the first row needs a search above the window; the others carry the value on. In a
    // window from 100 with drawings at 90 and 120, the rows 100 to 119 get 90 and the empty ones
    // after 120 get 120.
    int held = SingleHeldStart(column, firstRow);
    column.heldStart[0] = held;
    for (int k = 1; k < count; ++k) {
        const int frame = firstRow + k;
        // An empty frame continues the frame above it; any other frame holds itself.
        if (!IsKind(column, frame, ColumnRunIndex::Empty))
            held = frame;
        column.heldStart[k] = held;
    }
}

// Fills both arrays in two passes over the window, so that a long run is searched at most once at
// each edge and not from every cell.
void TimeTableDelegatePrivate::BuildHyphenRuns(ColumnPaint& column) {
    column.hyphenReady = true;
    const int count = lastRow - firstRow + 1;
    column.hyphenStart.resize(std::max(0, count));
    column.hyphenEnd.resize(std::max(0, count));
    if (count <= 0)
        return;
    if (column.rows == nullptr) {
        column.hyphenStart.fill(-1);
        column.hyphenEnd.fill(-1);
        return;
    }
    const int rows = column.rows->size();
    // Downwards: the top of the hyphen stretch each row belongs to.
    int stretchTop = -1;
    for (int k = 0; k < count; ++k) {
        const int frame = firstRow + k;
        if (frame >= rows || IsKind(column, frame, ColumnRunIndex::Empty)) {
            column.hyphenStart[k] = -1;
            stretchTop = -1;
        } else if (!IsKind(column, frame, ColumnRunIndex::Hyphen)) {
            column.hyphenStart[k] = frame;
            stretchTop = -1;
        } else {
            // Only the first row can lie inside a stretch that began above the window. Further
            // down, a fresh stretch starts at the frame itself, because the row above was no
            // hyphen.
            if (stretchTop < 0)
                stretchTop = k == 0 ? runIndex.StretchTop(*column.rows, frame, ColumnRunIndex::Hyphen) : frame;
            column.hyphenStart[k] = stretchTop == 0 ? frame : stretchTop - 1;
        }
    }
    // Upwards: the bottom of the hyphen stretch below each row.
    int belowBottom = -1; // bottom of the stretch starting at frame + 1, -1 when frame + 1 is no hyphen
    // A run may go on below the window, so its bottom is searched there first. With a head at 10,
    // hyphens at 11 to 14 and a window of 8 to 12, row 13 gives 14, and the rows 12, 11 and 10 all
    // get 14.
    const int after = firstRow + count;
    if (after < rows && IsKind(column, after, ColumnRunIndex::Hyphen))
        belowBottom = runIndex.StretchBottom(*column.rows, after, ColumnRunIndex::Hyphen);
    for (int k = count - 1; k >= 0; --k) {
        const int frame = firstRow + k;
        const bool empty = frame >= rows || IsKind(column, frame, ColumnRunIndex::Empty);
        column.hyphenEnd[k] = empty ? -1 : (belowBottom >= 0 ? belowBottom : frame);
        if (frame < rows && IsKind(column, frame, ColumnRunIndex::Hyphen))
            belowBottom = belowBottom >= 0 ? belowBottom : frame;
        else
            belowBottom = -1;
    }
}

int TimeTableDelegatePrivate::HeldStart(ColumnPaint& column, int frame) {
    if (frame < firstRow || frame > lastRow)
        return SingleHeldStart(column, frame);
    if (!column.heldReady)
        BuildHeld(column);
    return column.heldStart.at(frame - firstRow);
}

// Gives the first and last frame of the run around the frame, so callers know the head by frame ==
// start. An empty cell sets both to -1 and returns false.
bool TimeTableDelegatePrivate::HyphenRun(ColumnPaint& column, int frame, int* start, int* end) {
    if (column.rows == nullptr || frame >= column.rows->size()) {
        *start = *end = -1;
        return false;
    }
    if (frame < firstRow || frame > lastRow) {
        *start = SingleHyphenStart(column, frame);
        *end = *start < 0 ? -1 : SingleHyphenEnd(column, frame);
    } else {
        if (!column.hyphenReady)
            BuildHyphenRuns(column);
        *start = column.hyphenStart.at(frame - firstRow);
        *end = *start < 0 ? -1 : column.hyphenEnd.at(frame - firstRow);
    }
    return *start >= 0;
}

TimeTableDelegate::TimeTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , d(new TimeTableDelegatePrivate(qobject_cast<QTableView*>(parent))) {}

TimeTableDelegate::~TimeTableDelegate() = default;

void TimeTableDelegate::BeginPaint(int firstRow, int lastRow, int topRow) {
    d->Begin(firstRow, lastRow, topRow);
}

void TimeTableDelegate::EndPaint() {
    d->End();
}

void TimeTableDelegate::ForgetRows() {
    d->runIndex.Clear();
}

void TimeTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid())
        return;
    d->model = qobject_cast<const TimeTableModel*>(index.model());
    // Remembered before Begin sets the flag, so that End runs just for a bracket opened here and
    // does not close the view's own.
    const bool bracketed = d->active;
    if (!bracketed)
        d->Begin(index.row(), index.row(), d->view ? d->view->rowAt(0) : -1);
    // The index may name a cell that the document no longer has, and Column does not check its
    // argument.
    if (index.column() < d->columnCount && index.row() < d->rowCount)
        d->PaintCell(painter, option.rect, index.column(), index.row(), option.state & QStyle::State_Selected);
    if (!bracketed)
        d->End();
}

} // namespace application
