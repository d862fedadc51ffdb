// The handlers of the Edit, Display and Memo menus whose parts exist; the others arrive with the
// grid's commands and the memos (their entries run nothing until then).
#include "app/defaults/command_ids.h"
#include "app/defaults/pref_keys.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "menu_bar.h"
#include "menu_bar_p.h"
#include "model/lumo_document.h"
#include "search_sub_window_handle.h"
#include "time_table_tab.h"
#include "timetable/time_table_view.h"

namespace application {

using vask::PPrefInfo;

namespace {

constexpr int ZoomStepPercent = 10;
constexpr int ActualZoomPercent = 100;

// One step back or forward in the current time table's history; the grid keeps its top-left cell.
void StepTimeTableHistory(bool undo) {
    LumoApp& app = LumoApp::Instance();
    // While a memo is drawn on, undo belongs to the memo's own history, which arrives with the
    // memo tools.
    if (app.IsMemoEditing())
        return;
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
    if (undo)
        document->Undo();
    else
        document->Redo();
    if (TimeTableTab* tab = app.TimeTableTabWidget())
        tab->setTabText(tab->currentIndex(), document->TimeTableName());
    if (HeaderView* header = app.HeaderViewWidget())
        header->RefreshForTimeTableChange();
    if (view)
        view->SetCurrentCell(column, frame);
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

int Scale() {
    const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    return view ? view->Scale() : ActualZoomPercent;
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
    SetScale(ActualZoomPercent);
}

void MenuBarPrivate::OnResizeMainWindow() {
    LumoApp::Instance().FitMainWindowToScreen();
}

} // namespace application
