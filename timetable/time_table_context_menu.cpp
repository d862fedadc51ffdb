/*
 * Builds the timetable grid's context menu and carries out its commands. Registration creates an
 * action for the table's commands and hands it to the commander; Popup fetches actions by id and
 * adds those that fit the current cell. The slots check the current cell or the sheet again where
 * they depend on it, because a shortcut reaches them without the menu. Edits of frames, marks and
 * font colours follow one order: store pending input, change the document, refresh the view, then
 * commit. A commit is what makes a change an undo step, so paths that change nothing avoid it.
 */
#include "time_table_context_menu.h"

#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_actions.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pspin_value_dialog.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "paint/time_table_memo_manager.h"
#include "repeat_mode.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

using vask::FrameNumberFieldId;
using vask::SecondsFieldId;
// The menu stands this far right of the click, so the pointer does not rest on its first entry.
constexpr int MenuOffsetX = 20;
// Memo sizes in layer pixels: one frame row is 15 high.
constexpr int MemoRowHeight = 15;
constexpr int MemoMaxWidth = 512;
// Equals 216 frame rows of 15 pixels; a taller selection is cut to this height.
constexpr int MemoMaxHeight = 3240;

// The id is held by address and read only at registration, so the string need not be constructed
// yet when the table is. The member is the text SLOT() makes of a method name: the compiler does
// not check it, and renaming a slot means changing its row too.
struct CommandSlot {
    const QString* commandId;
    const char* member;
};

// clang-format off
// In registration order; the menu bar owns Copy and Paste.
const CommandSlot RegisteredCommands[] = {
    {&ShortcutInsertFrames,               SLOT(OnContextMenuInsertKomas())},
    {&ShortcutRemoveFrames,               SLOT(OnContextMenuRemoveKomas())},
    {&ShortcutInsertFramesIntoAllLayers,  SLOT(OnContextMenuInsertKomasIntoAllLayers())},
    {&ShortcutRemoveFramesIntoAllLayers,  SLOT(OnContextMenuRemoveKomasIntoAllLayers())},
    {&ShortcutInsertLayer,                SLOT(OnContextMenuInsertTrack())},
    {&ShortcutAddLayer,                   SLOT(OnContextMenuAppendTrack())},
    {&ShortcutDeleteLayer,                SLOT(OnContextMenuRemoveTrack())},
    {&ShortcutInsertLayerNameUnchanged,   SLOT(OnContextMenuInsertTrackUnchnagedTrackName())},
    {&ShortcutAddLayerNameUnchanged,      SLOT(OnContextMenuAppendTrackUnchangedTrackName())},
    {&ShortcutRemoveLayerNameUnchanged,   SLOT(OnContextMenuRemoveTrackUnchangedTrackName())},
    {&ShortcutHideSelectedLayers,         SLOT(OnContextMenuHideSelectedLayers())},
    {&ShortcutShowSelectedLayers,         SLOT(OnContextMenuShowSelectedLayers())},
    {&ShortcutHideAllLayers,              SLOT(OnContextMenuHideAllLayers())},
    {&ShortcutShowAllLayers,              SLOT(OnContextMenuShowAllLayers())},
    {&ShortcutAttentionFrame,             SLOT(OnContextMenuSetAttention())},
    {&ShortcutDeleteAttentionFrame,       SLOT(OnContextMenuClearAttention())},
    {&ShortcutCellReplace,                SLOT(OnContextMenuSetCellReplaceKoma())},
    {&ShortcutDeleteCellReplace,          SLOT(OnContextMenuDeleteCellReplaceKoma())},
    {&ShortcutChangeTimetableFontColorId, SLOT(OnContextMenuChangeTimeTableFontColorId())},
    {&ShortcutRepeatEditOn,               SLOT(OnContextMenuRepeat())},
    {&ShortcutReleaseRepeat,              SLOT(OnContextMenuReleaseRepeat())},
    {&ShortcutActivateTimetableMemo,      SLOT(OnContextMenuEditTimeTableMemo())},
    {&ShortcutCutTimeTableMemo,           SLOT(OnContextMenuCutTimeTableMemo())},
    {&ShortcutCopyTimeTableMemo,          SLOT(OnContextMenuCopyTimeTableMemo())},
    {&ShortcutDeleteTimetableMemo,        SLOT(OnContextMenuRemoveTimeTableMemo())},
};
// clang-format on

bool IsNameMatchedField(int fieldId) {
    // Only these two fields get the track commands that leave names unchanged and the cell-replace
    // mark.
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

// The inline index is fixed at 0, so the answer concerns the main column whatever inline column
// the record describes; callers check for a main column first. A memo entry without layers counts
// as no memo.
bool HasMemo(const LumoDocument& document, const LumoColumn& record, int frame) {
    const vask::PLumoMemoInfo* memo = document.CellMemo(record.fieldId, record.track, 0, frame, 0);
    return memo != nullptr && !memo->layers.isEmpty();
}

} // namespace

TimeTableContextMenu::TimeTableContextMenu(TimeTableView* view)
    : view(view)
    , frameCountLabel(new QAction(this)) {
    // It only displays the length of the selection in the menu and cannot be chosen.
    frameCountLabel->setEnabled(false);
    RegisterShortcutActions();
}

TimeTableContextMenu::~TimeTableContextMenu() = default;

void TimeTableContextMenu::RegisterShortcutActions() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    vask::PCommander& commander = vask::PCommander::Instance();
    for (const CommandSlot& command : RegisteredCommands) {
        const QString& id = *command.commandId;
        // A grid without the application's command table (a grid of its own) has no such commands.
        if (prefs.ShortcutIndex(id) < 0)
            continue;
        QAction* action = vask::CreateAction(prefs.ShortcutEntry(id), this, command.member, this);
        commander.RegisterAction(CommandLevelMain, id, 0, action);
    }
}

// The record is filled only after the bounds test, so ColumnAt is not asked for a column outside
// the document. The seconds and frame number columns fill it and still return false, so callers
// may use the outputs only when the result is true.
bool TimeTableContextMenu::CurrentCell(int* column, int* frame, LumoColumn* record) const {
    const QModelIndex current = view->currentIndex();
    vask::ToColumnAndFrame(current.row(), current.column(), column, frame);
    const LumoDocument* document = CurrentDocument();
    if (*column < 0 || *frame < 0 || *column >= document->ColumnCount() || *frame >= document->RowCount())
        return false;
    *record = document->ColumnAt(*column);
    return record->fieldId != SecondsFieldId && record->fieldId != FrameNumberFieldId;
}

namespace {
// A static inside the function is constructed on first use, so the check can be installed at any
// point of start-up.
std::function<bool()>& SheetEditCheck() {
    static std::function<bool()> check;
    return check;
}
} // namespace

// One check serves all menus, not just one view's. A later call replaces it, and an empty function
// brings back the test of the document's current sheet index.
void TimeTableContextMenu::SetSheetEditCheck(std::function<bool()> check) {
    SheetEditCheck() = std::move(check);
}

bool TimeTableContextMenu::CanEditSheet() const {
    // The grid's own memo counts also for a grid the shell does not hold.
    if (view->IsMemoEditing())
        return false;
    // An installed check decides alone; the sheet index below is then not looked at.
    if (const std::function<bool()>& check = SheetEditCheck())
        return check();
    return CurrentDocument()->CurrentTimeTableIndex() >= 0;
}

// An id the commander has no action for adds nothing, so a grid without the command table simply
// gets a shorter menu.
void TimeTableContextMenu::AddCommand(QMenu& menu, const QString& commandId) const {
    if (QAction* action = vask::PCommander::Instance().Action(CommandLevelMain, commandId))
        menu.addAction(action);
}

// The position, in viewport coordinates, only places the menu. Its entries are chosen for the
// current cell, so that cell has to be set before this is called.
void TimeTableContextMenu::Popup(const QPoint& pos) {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record))
        return;
    const LumoDocument* document = CurrentDocument();
    const bool mainColumn = record.inlineIndex == 0;
    TimeTableMemoManager* memos = view->MemoManager();
    // QMenu does not take ownership of actions added this way, so the shared ones outlive this
    // local menu and serve the next call.
    QMenu menu;

    if (mainColumn) {
        if (HasMemo(*document, record, frame)) {
            AddCommand(menu, ShortcutActivateTimetableMemo);
            AddCommand(menu, ShortcutDeleteTimetableMemo);
            if (memos->CanCutOrCopyMemo(record.fieldId, record.track, record.inlineIndex, frame)) {
                AddCommand(menu, ShortcutCutTimeTableMemo);
                AddCommand(menu, ShortcutCopyTimeTableMemo);
            }
            menu.addSeparator();
        } else if (memos->CanAddMemo()) {
            AddCommand(menu, ShortcutActivateTimetableMemo);
            menu.addSeparator();
        }
    }

    AddCommand(menu, ShortcutChangeTimetableFontColorId);
    menu.addSeparator();

    const RepeatMode* repeat = view->RepeatState();
    if (repeat->CanStart(record, frame))
        AddCommand(menu, ShortcutRepeatEditOn);
    if (repeat->CanRelease(record, frame))
        AddCommand(menu, ShortcutReleaseRepeat);
    // Added even when neither repeat entry was; QMenu by default collapses separators that follow
    // one another.
    menu.addSeparator();

    AddCommand(menu, ShortcutMenuCopy);
    AddCommand(menu, ShortcutMenuPaste);
    menu.addSeparator();

    AddCommand(menu, ShortcutInsertFrames);
    AddCommand(menu, ShortcutRemoveFrames);
    menu.addSeparator();
    AddCommand(menu, ShortcutInsertFramesIntoAllLayers);
    AddCommand(menu, ShortcutRemoveFramesIntoAllLayers);
    menu.addSeparator();

    AddTrackActions(menu, record.fieldId, record.track);

    AddCommand(menu, ShortcutHideSelectedLayers);
    AddCommand(menu, ShortcutShowSelectedLayers);
    menu.addSeparator();
    AddCommand(menu, ShortcutHideAllLayers);
    AddCommand(menu, ShortcutShowAllLayers);
    menu.addSeparator();

    if (mainColumn) {
        if (document->IsAttention(record.fieldId, record.track, record.inlineIndex, frame, 0))
            AddCommand(menu, ShortcutDeleteAttentionFrame);
        else
            AddCommand(menu, ShortcutAttentionFrame);
        menu.addSeparator();
        AddCellReplaceActions(menu, record.fieldId, record.track, frame);
    }

    int anchorColumn = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*document, view->currentIndex(), view->SelectedIndexList(), &anchorColumn, &first,
                               &last);
    // Both ends count, so frames 4 to 9 make 6. An empty range, with its last row before its
    // first, gives 0 rather than a negative number.
    const int frames = std::max(0, last - first + 1);
    frameCountLabel->setText(QString::number(frames) + QLatin1Char(' ') + vask::KomaUnitWord(frames) +
                             QLatin1Char(' ') + vask::FormatSecondsAndKomas(frames));
    menu.addAction(frameCountLabel);

    // Black text whatever the application's palette.
    menu.setStyleSheet(QStringLiteral("QMenu { color: #000000 }"));
    menu.exec(view->viewport()->mapToGlobal(pos) + QPoint(MenuOffsetX, 0));
}

void TimeTableContextMenu::AddTrackActions(QMenu& menu, int fieldId, int track) const {
    const int tracks = CurrentDocument()->TrackCount(fieldId);
    // The same bound as the insert itself.
    const bool room = tracks < vask::MaxTrackCounts.value(fieldId);
    // Tracks count from 0: of 4 tracks, track 3 is the last. Appending is offered only there,
    // while inserting is offered on any track as long as there is room.
    const bool lastTrack = track + 1 == tracks;
    if (room)
        AddCommand(menu, ShortcutInsertLayer);
    if (room && lastTrack)
        AddCommand(menu, ShortcutAddLayer);
    AddCommand(menu, ShortcutDeleteLayer);
    if (IsNameMatchedField(fieldId)) {
        menu.addSeparator();
        if (room)
            AddCommand(menu, ShortcutInsertLayerNameUnchanged);
        if (room && lastTrack)
            AddCommand(menu, ShortcutAddLayerNameUnchanged);
        if (tracks >= 2)
            AddCommand(menu, ShortcutRemoveLayerNameUnchanged);
    }
    menu.addSeparator();
}

void TimeTableContextMenu::AddCellReplaceActions(QMenu& menu, int fieldId, int track, int frame) const {
    if (!IsNameMatchedField(fieldId))
        return;
    // -1 stands for no mark. With the mark on frame 12, the menu on frame 12 offers only its
    // deletion, on frame 20 both setting and deletion; without a mark it offers only setting.
    const int marked = CurrentDocument()->CellReplaceFrame(fieldId, track);
    if (frame != marked)
        AddCommand(menu, ShortcutCellReplace);
    if (marked != -1)
        AddCommand(menu, ShortcutDeleteCellReplace);
    menu.addSeparator();
}

// --- Frames -----------------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuInsertKomas() {
    ChangeKomas(true, false);
}

void TimeTableContextMenu::OnContextMenuRemoveKomas() {
    ChangeKomas(false, false);
}

void TimeTableContextMenu::OnContextMenuInsertKomasIntoAllLayers() {
    ChangeKomas(true, true);
}

void TimeTableContextMenu::OnContextMenuRemoveKomasIntoAllLayers() {
    ChangeKomas(false, true);
}

void TimeTableContextMenu::ChangeKomas(bool insert, bool allLayers) {
    if (!CanEditSheet())
        return;
    // Pending input is stored while the rows still stand where it was typed, before frames are
    // inserted or removed.
    view->CommitPendingInput();
    // The current cell, the selection and the scroll position are read before the edit and put
    // back after the reload.
    const QModelIndex current = view->currentIndex();
    const QList<QModelIndex> selection = view->SelectedIndexList();
    int topColumn = 0;
    int topFrame = 0;
    view->TopLeftCell(&topColumn, &topFrame);
    EditTimeTable* editor = view->Editor();
    // A run is a list of neighbouring rows, and its first and last entries are passed as an
    // inclusive range.
    auto change = [editor, insert](int column, const QList<int>& run) {
        if (insert)
            editor->InsertKomas(column, run.first(), run.last());
        else
            editor->RemoveKomas(column, run.first(), run.last());
    };
    // Lower runs first, so the rows of the runs above them have not moved yet.
    if (allLayers) {
        // Rows are grouped here without regard to column. Runs kept per column would change the
        // same rows once for each selected column, as each run is applied to the whole width of
        // the sheet.
        const QList<QList<int>> runs = vask::SelectedRowRuns(selection);
        const int columns = CurrentDocument()->ColumnCount();
        // With rows 2 to 3 and 8 to 9 selected, removing 2 to 3 first would shift the others to 6
        // to 7, and the second removal would hit the wrong frames.
        for (int i = runs.size() - 1; i >= 0; --i) {
            for (int column = 0; column < columns; ++column)
                change(column, runs.at(i));
        }
    } else {
        // Columns keep their own runs, so different rows selected in two columns shift
        // independently of each other.
        const QMap<int, QList<QList<int>>> byColumn = vask::SelectedRowRunsByColumn(selection);
        for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it) {
            for (int i = it.value().size() - 1; i >= 0; --i)
                change(it.key(), it.value().at(i));
        }
    }
    view->ReloadTimeTable();
    DocumentHolder::CommitEdit();
    view->SetCurrentCell(topColumn, topFrame);
    // The saved indexes name grid places, not contents: after an insertion the same rows are
    // selected again, now holding what moved into them.
    view->SelectIndexes(current, selection);
}

// --- Layers shown and hidden ----------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuHideSelectedLayers() {
    // This and the next three slots pass straight on to the view, without an edit check or a
    // commit here.
    view->HideSelectedLayers();
}

void TimeTableContextMenu::OnContextMenuShowSelectedLayers() {
    view->ShowSelectedLayers();
}

void TimeTableContextMenu::OnContextMenuHideAllLayers() {
    view->HideAllLayers();
}

void TimeTableContextMenu::OnContextMenuShowAllLayers() {
    view->ShowAllLayers();
}

// --- Marks --------------------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuSetAttention() {
    SetAttention(true);
}

void TimeTableContextMenu::OnContextMenuClearAttention() {
    SetAttention(false);
}

void TimeTableContextMenu::SetAttention(bool on) {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    // The menu offers the mark on main columns only, but a key can arrive on an inline column,
    // where nothing happens.
    if (!CurrentCell(&column, &frame, &record) || record.inlineIndex != 0)
        return;
    view->CommitPendingInput();
    CurrentDocument()->SetAttention(record.fieldId, record.track, record.inlineIndex, frame, 0, on);
    // The mark concerns just this cell, so repainting it is enough.
    view->RefreshCell(column, frame);
    DocumentHolder::CommitEdit();
}

void TimeTableContextMenu::OnContextMenuSetCellReplaceKoma() {
    SetCellReplace(true);
}

void TimeTableContextMenu::OnContextMenuDeleteCellReplaceKoma() {
    SetCellReplace(false);
}

// Deletion does not use the current frame: it clears the track's mark wherever it stands, so the
// current cell may be any frame of that track.
void TimeTableContextMenu::SetCellReplace(bool on) {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record) || record.inlineIndex != 0 || !IsNameMatchedField(record.fieldId))
        return;
    view->CommitPendingInput();
    LumoDocument* document = CurrentDocument();
    if (on)
        document->SetCellReplaceFrame(record.fieldId, record.track, frame);
    else
        document->ClearCellReplaceFrame(record.fieldId, record.track);
    // The mark may have left another frame of the track.
    view->viewport()->update();
    DocumentHolder::CommitEdit();
}

// --- Font colour ----------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuChangeTimeTableFontColorId() {
    if (!CanEditSheet())
        return;
    view->CommitPendingInput();
    // Read once, so the whole selection gets the same colour.
    const int colorId = PPrefInfo::Instance().IntValue(AppTimeTableFontColorId);
    const QList<QModelIndex> selection = view->SelectedIndexList();
    LumoDocument* document = CurrentDocument();
    EditTimeTable* editor = view->Editor();
    bool changed = false;
    // Selected cells of other fields keep their colour, since only these two fields are grouped
    // and visited.
    for (int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        for (const QList<QModelIndex>& run : editor->GroupSelectionByLayer(selection, fieldId)) {
            for (const QModelIndex& index : run) {
                const LumoColumn at = document->ColumnAt(index.column());
                // Cells that already have the colour are skipped, so recolouring a selection with
                // the colour it has leaves no undo step.
                if (document->CellFontColorId(at.fieldId, at.track, at.inlineIndex, index.row(), 0) == colorId)
                    continue;
                document->SetCellFontColorId(at.fieldId, at.track, at.inlineIndex, index.row(), 0, colorId);
                view->RefreshCell(index.column(), index.row());
                changed = true;
            }
        }
    }
    // A recolouring is an edit like any other: undoable, and kept when the window closes.
    if (changed)
        DocumentHolder::CommitEdit();
}

// --- Memos ------------------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuEditTimeTableMemo() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record) || record.inlineIndex != 0)
        return;
    // An existing memo opens even when the manager could not add another; that limit matters only
    // for a new one. With neither case met, nothing happens.
    if (HasMemo(*CurrentDocument(), record, frame))
        StartMemoEditing();
    else if (view->MemoManager()->CanAddMemo())
        CreateMemoAtSelection();
}

void TimeTableContextMenu::StartMemoEditing() {
    // Directly connected slots of this signal have finished before the focus is set.
    emit view->TimeTableMemoEditingStarted();
    view->setFocus(Qt::OtherFocusReason);
}

void TimeTableContextMenu::CreateMemoAtSelection() {
    const QModelIndex current = view->currentIndex();
    const QList<QModelIndex> selection = view->SelectedIndexList();
    const QList<int> columns = vask::SelectedColumnsSorted(selection);
    if (columns.isEmpty())
        return;
    LumoDocument* document = CurrentDocument();

    // The width is measured along the current row only, in viewport pixels. With the current
    // column at 140, another selected at 100 and both 40 wide, left becomes 100 and right 180, so
    // the memo is 80 wide before the limits apply. Unselected columns between selected ones are
    // spanned as well.
    int left = view->columnViewportPosition(current.column());
    int right = left;
    for (const QModelIndex& index : selection) {
        if (index.row() != current.row())
            continue;
        const int x = view->columnViewportPosition(index.column());
        left = std::min(left, x);
        right = std::max(right, x + view->columnWidth(index.column()));
    }
    int width = std::min(std::max(right - left, vask::CameraColumnWidth), MemoMaxWidth);

    int anchorColumn = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*document, current, selection, &anchorColumn, &first, &last);
    // An empty range falls back to the current row, so the memo still gets a frame to start on.
    if (first > last)
        first = current.row();
    // Frames 4 to 9 give 6 rows and 90 pixels. An empty range gives 0, which the next line raises
    // to one row, and 300 rows give 4500, which it cuts to 3240.
    int height = first <= last ? MemoRowHeight * (last - first + 1) : 0;
    height = std::min(std::max(height, MemoRowHeight), MemoMaxHeight);

    // A memo belongs to a main column: the first one of the selection, else the current one.
    int memoColumn = current.column();
    // The columns come sorted, so the search stops at the leftmost one that can hold a memo.
    for (int column : columns) {
        const LumoColumn& at = document->ColumnAt(column);
        if (at.inlineIndex == 0 && at.fieldId != SecondsFieldId && at.fieldId != FrameNumberFieldId) {
            memoColumn = column;
            break;
        }
    }
    const LumoColumn at = document->ColumnAt(memoColumn);

    // The manager gives a small selection the default size and keeps the memo above the last row.
    view->MemoManager()->CreateMemoPixmap(at.fieldId, at.track, at.inlineIndex, first, width, height, 0, 0);

    // The current cell moves to the memo's own cell before editing starts; the commands that edit
    // or delete a memo find it through the current cell.
    view->SetCurrentCellAndScroll(memoColumn, first);
    StartMemoEditing();
}

void TimeTableContextMenu::OnContextMenuRemoveTimeTableMemo() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    // CanEditSheet refuses while the grid edits a memo, so a key pressed then does not remove the
    // memo being edited.
    if (!CanEditSheet() || !CurrentCell(&column, &frame, &record) || record.inlineIndex != 0)
        return;
    if (!HasMemo(*CurrentDocument(), record, frame))
        return;
    view->MemoManager()->RemoveMemo(record.fieldId, record.track, record.inlineIndex, frame);
    view->setFocus(Qt::OtherFocusReason);
    DocumentHolder::CommitEdit();
}

void TimeTableContextMenu::OnContextMenuCopyTimeTableMemo() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record))
        return;
    // A copy changes nothing of the sheet: no undo step, and the sheet stays as saved.
    view->CopyMemo();
}

void TimeTableContextMenu::OnContextMenuCutTimeTableMemo() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record))
        return;
    // One edit: the removal commits.
    view->CopyMemo();
    // Has to follow the copy, which needs the memo still in place. The removal makes its own
    // checks, so where it refuses, only the copy has been asked for and nothing is committed.
    OnContextMenuRemoveTimeTableMemo();
}

// --- Repeat -------------------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuRepeat() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record))
        return;
    RepeatMode* repeat = view->RepeatState();
    // A key reaches here whatever the menu would offer.
    if (!repeat->CanStart(record, frame))
        return;
    const LumoDocument* document = CurrentDocument();
    int anchorColumn = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*document, view->currentIndex(), view->SelectedIndexList(), &anchorColumn, &first,
                               &last);
    // Beyond this point the length is at least 1, which the division below relies on.
    if (first > last)
        return;
    // For these two fields the repeat is only started here, without asking for a count; the dialog
    // belongs to the camera field.
    if (record.fieldId == vask::ActionFieldId || record.fieldId == vask::CellFieldId) {
        repeat->Start(anchorColumn, first, last);
        return;
    }
    if (record.fieldId != vask::CameraFieldId)
        return;
    // With 24 rows and frames 0 to 4 selected, the length is 5 and 19 rows lie below: 3 whole
    // pieces and a rest of 4, so at most 4 repeats. With 16 rows, 11 lie below, the rest is 1, and
    // the most is 2.
    const int length = last - first + 1;
    const int below = document->RowCount() - last - 1;
    // A last piece of one frame is not worth a repeat; two or more are.
    const int most = below / length + (below % length >= 2 ? 1 : 0);
    // Without room for one repeat the dialog would have no valid count to offer.
    if (most < 1)
        return;
    vask::PSpinValueDialog dialog(vask::Tr(QStringLiteral("RepeatEditOn")), true,
                                  vask::Tr(QStringLiteral("RepeatCount")), 1, 1, most, 1, view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Started only after the dialog is accepted, so cancelling leaves no repeat begun.
    repeat->Start(anchorColumn, first, last);
    // The end is counted from the last selected row: for frames 0 to 4 and a count of 2 it is 4 +
    // 2 * 5 = 14, so the copies fill frames 5 to 14.
    repeat->ExtendTo(anchorColumn, last + dialog.Value() * length);
}

void TimeTableContextMenu::OnContextMenuReleaseRepeat() {
    int column = -1;
    int frame = -1;
    LumoColumn record;
    if (!CurrentCell(&column, &frame, &record))
        return;
    // Commits only when the release reports success, so a key pressed on a cell without a repeat
    // adds no undo step.
    if (view->RepeatState()->Release(column, frame))
        DocumentHolder::CommitEdit();
}

// --- Clipboard ------------------------------------------------------------------------------------------

void TimeTableContextMenu::OnContextMenuCopy() {
    view->CopySelection();
}

void TimeTableContextMenu::OnContextMenuPaste() {
    // Any checks and the commit are left to the view, as for the copy above.
    view->PasteAtSelection();
}

} // namespace application
