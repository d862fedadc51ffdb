// The handlers of the Edit, Display and Memo menus.
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "menu_bar.h"
#include "menu_bar_p.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "model/time_sheet_record.h"
#include "search_sub_window_handle.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "time_table_tab.h"
#include "timetable/select_koma_dialog.h"
#include "timetable/time_table_model.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QDialog>
#include <QPointer>

#include <algorithm>

namespace application {

using vask::PPrefInfo;

namespace {

constexpr int ZoomStepPercent = 10;

// One step back or forward in the current time table's history; the grid keeps its top-left cell,
// and its current cell and selection stay where the user had them.
void StepTimeTableHistory(bool undo) {
    LumoApp& app = LumoApp::Instance();
    // While a memo is drawn on, undo belongs to the memo's own history.
    TimeTableView* memoView = app.TimeTableViewWidget();
    if (memoView && memoView->IsMemoEditing()) {
        if (undo)
            memoView->UndoMemo();
        else
            memoView->RedoMemo();
        return;
    }
    HeaderView* memoHeader = app.HeaderViewWidget();
    if (memoHeader && memoHeader->IsMemoEditing()) {
        if (undo)
            memoHeader->UndoMemo();
        else
            memoHeader->RedoMemo();
        return;
    }
    vask::LumoDocument* document = CurrentDocument();
    if (document->CurrentTimeTableIndex() < 0)
        return;
    TimeTableView* view = app.TimeTableViewWidget();
    int column = 0;
    int frame = 0;
    if (view) {
        view->TopLeftCell(&column, &frame);
        view->CommitPendingInput();
    }
    // The board's open text is the latest edit: Undo takes it back, and after it, as after any new
    // edit, there is nothing to redo.
    app.FinishWhiteBoardTool();
    if (undo)
        document->Undo();
    else
        document->Redo();
    // The grid stays where the user had it, not where the step's table was stored; the reload
    // brings the cursor into view from there.
    if (view)
        document->SetViewPosition(column, frame);
    if (TimeTableTab* tab = app.TimeTableTabWidget())
        tab->setTabText(tab->currentIndex(), document->TimeTableName());
    if (HeaderView* header = app.HeaderViewWidget())
        header->RefreshForTimeTableChange();
}

void StepHeaderHistory(bool undo) {
    LumoApp& app = LumoApp::Instance();
    if (undo)
        CurrentDocument()->UndoHeader();
    else
        CurrentDocument()->RedoHeader();
    app.RefreshHeadDummyCommand();
    if (HeaderView* header = app.HeaderViewWidget()) {
        header->Rebuild();
        header->setFocus(Qt::OtherFocusReason);
    }
}

void SetScale(int percent) {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->SetScale(percent);
}

// The frame-number column shows the new count at once.
void SetPageCount(int pageCountType) {
    PPrefInfo::Instance().SetValue(AppPageCntType, pageCountType);
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget()) {
        view->setFocus(Qt::OtherFocusReason);
        view->viewport()->update();
    }
}

// Every CELL track of every time table of every sheet: the main column takes the state, the
// sub-columns are hidden either way (they come back only from the context menu).
void SetCellFieldHiddenEverywhere(vask::LumoDocument& document, bool hidden) {
    const int inlines = vask::InlineCounts.value(vask::CellFieldId);
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        const vask::TimeSheetRecord& record = document.TimeSheetAt(sheet);
        for (int index = 0; index < record.TimeTableCount(); ++index) {
            vask::PLumoTimeTableInfo* table = record.TimeTableAt(index).data();
            vask::PLumoFieldInfo& field = table->fields[vask::CellFieldId];
            for (int track = 0; track < table->TrackCount(vask::CellFieldId); ++track) {
                field.SetInlineHidden(track, 0, hidden);
                for (int inlineIndex = 1; inlineIndex < inlines; ++inlineIndex)
                    field.SetInlineHidden(track, inlineIndex, true);
            }
        }
    }
}

void SetMemoDisplay(bool memos, bool background) {
    LumoApp& app = LumoApp::Instance();
    TimeTableView* view = app.TimeTableViewWidget();
    HeaderView* header = app.HeaderViewWidget();
    if (view) {
        view->SetMemosVisible(memos);
        view->SetMemoBackgroundVisible(background);
    }
    if (header) {
        header->SetMemoVisible(memos);
        header->SetMemoAutoFillBackground(background);
    }
    if (view)
        view->HighlightMemoAtCurrentCell();
}

int Scale() {
    const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    return view ? view->Scale() : TimeTableModel::ActualScalePercent;
}

} // namespace

void MenuBarPrivate::OnUndo() {
    StepTimeTableHistory(true);
}

void MenuBarPrivate::OnRedo() {
    StepTimeTableHistory(false);
}

void MenuBarPrivate::OnUndoHeader() {
    StepHeaderHistory(true);
}

void MenuBarPrivate::OnRedoHeader() {
    StepHeaderHistory(false);
}

void MenuBarPrivate::OnRecoverDeleteTimetable() {
    LumoApp::Instance().RecoverDeletedTimeTable();
}

void MenuBarPrivate::OnCut() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->CutSelection();
}

void MenuBarPrivate::OnCopy() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->CopySelection();
}

void MenuBarPrivate::OnPaste() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->PasteAtSelection();
}

// Frame 1 of the dialog is the first frame after the head dummy frames; the layer stays.
void MenuBarPrivate::OnMoveToSpecificKoma() {
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    if (view == nullptr)
        return;
    int column = 0;
    int frame = 0;
    vask::ToColumnAndFrame(view->currentIndex().row(), view->currentIndex().column(), &column, &frame);
    QPointer<SelectKomaDialog> dialog =
        new SelectKomaDialog(vask::Tr(QStringLiteral("MoveToKoma")), 1, 1, CurrentDocument()->DurationFrames(), view);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    const int value = dialog->Value();
    delete dialog;
    if (accepted)
        view->SetCurrentCellCentered(std::max(0, column), DocumentHolder::HeadDummyKomas() + value - 1);
}

void MenuBarPrivate::OnHideCellField(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuHideCellField, checked);
    PPrefInfo::Instance().SetValue(AppIsHideCellField, checked);
    SetCellFieldHiddenEverywhere(*CurrentDocument(), checked);
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    if (view == nullptr)
        return;
    if (checked)
        view->HideCellFields();
    else
        view->ShowCellFields();
}

// Without memos there is no background to show; a background shows the memos.
void MenuBarPrivate::OnDisplayMemo(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuDisplayMemo, checked);
    if (!checked)
        bar->SetCheckedSilently(ShortcutMenuDisplayMemoBackground, false);
    const QAction* background = Action(ShortcutMenuDisplayMemoBackground);
    SetMemoDisplay(checked, checked && background && background->isChecked());
}

void MenuBarPrivate::OnDisplayMemoBackground(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuDisplayMemoBackground, checked);
    if (checked)
        bar->SetCheckedSilently(ShortcutMenuDisplayMemo, true);
    const QAction* memos = Action(ShortcutMenuDisplayMemo);
    SetMemoDisplay(memos && memos->isChecked(), checked);
}

void MenuBarPrivate::OnSearchWithinLayer() {
    if (SearchSubWindowHandle* search = LumoApp::Instance().SearchHandle())
        search->Open();
}

void MenuBarPrivate::OnShowHeadDummyKomas(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuShowHeadDummyKomas, checked);
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->ShowHeadDummyRows(checked);
}

// The three page counts act as one choice: whatever the mark received, the command's count is
// taken, and the marks are set from the setting when the Display menu opens.
void MenuBarPrivate::OnPageCntPer6Sec(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuPageCntPer6Sec, checked);
    SetPageCount(0);
}

void MenuBarPrivate::OnPageCntPer3Sec(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuPageCntPer3Sec, checked);
    SetPageCount(1);
}

void MenuBarPrivate::OnPageCntNormal(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuPageCntNormal, checked);
    SetPageCount(2);
}

void MenuBarPrivate::OnEnlarge() {
    SetScale(Scale() + ZoomStepPercent);
}

void MenuBarPrivate::OnReduce() {
    SetScale(Scale() - ZoomStepPercent);
}

void MenuBarPrivate::OnActualSize() {
    SetScale(TimeTableModel::ActualScalePercent);
}

void MenuBarPrivate::OnResizeMainWindow() {
    LumoApp::Instance().FitMainWindowToScreen();
}

} // namespace application
