// The tab bar of time tables and the time tables behind it.
#include "core/base/pmessage_box.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "header/time_table_name_dialog.h"
#include "lumo_app.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "paint/paint_core.h"
#include "settings/pref_keys.h"
#include "time_table_tab.h"
#include "timetable/time_table_view.h"

#include <QMainWindow>
#include <QPointer>
#include <QSignalBlocker>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;
using vask::Tr;

namespace {

// A time table made by the add command or the menu starts from the default dummy frames and the
// upper-case setting.
void AppendDefaultTimeTable(LumoDocument& document, const QString& name, int colorId, int copyIndex) {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    document.AddTimeTable(name, colorId, copyIndex, prefs.IntValue(AppDefaultHeadDummyKomasNum),
                          prefs.IntValue(AppDefaultFootDummyKomasNum), prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
}

bool IsTimeTableIndex(const LumoDocument& document, int index) {
    return index >= 0 && index < document.TimeTableCount();
}

// Where the table is in the current sheet now; fallback without a table, -1 when it has gone.
int IndexOfTimeTable(const LumoDocument& document, const QSharedPointer<vask::PLumoTimeTableInfo>& table,
                     int fallback) {
    if (table.isNull())
        return fallback;
    for (int i = 0; i < document.TimeTableCount(); ++i) {
        if (document.TimeTableAt(i) == table)
            return i;
    }
    return -1;
}

// A table a name dialog was answered for went while it was open; nothing was changed.
void TellTimeTableGone(const QString& titleKey, QWidget* parent) {
    vask::ShowMessage(vask::MessageIcon::Warning, Tr(titleKey), Tr(QStringLiteral("MsgTimeTableGone")), parent);
}

// Sheet data keeps the values: memos, attention marks, cell-replace marks and book texts go.
void DropSupportData(LumoDocument& document) {
    const int rows = document.RowCount();
    for (int field = 0; field < vask::FieldCount; ++field) {
        const int inlines = vask::InlineCounts.value(field);
        for (int track = 0; track < document.TrackCount(field); ++track) {
            for (int inlineIndex = 0; inlineIndex < inlines; ++inlineIndex) {
                for (int frame = 0; frame < rows; ++frame) {
                    const vask::PLumoMemoInfo* memo = document.CellMemo(field, track, inlineIndex, frame, 0);
                    if (memo != nullptr && !memo->layers.isEmpty())
                        document.MutableCellMemo(field, track, inlineIndex, frame, 0)->layers.clear();
                    if (document.IsAttention(field, track, inlineIndex, frame, 0))
                        document.SetAttention(field, track, inlineIndex, frame, 0, false);
                }
            }
            document.ClearCellReplaceFrame(field, track);
            document.SetBookTexts(field, track, QStringList());
        }
    }
}

// Support data keeps the rest: every value 0 of entry 0 is emptied.
void DropSheetValues(LumoDocument& document) {
    const int rows = document.RowCount();
    for (int field = 0; field < vask::FieldCount; ++field) {
        const int inlines = vask::InlineCounts.value(field);
        for (int track = 0; track < document.TrackCount(field); ++track) {
            for (int inlineIndex = 0; inlineIndex < inlines; ++inlineIndex) {
                for (int frame = 0; frame < rows; ++frame) {
                    // Only cells that hold something are written, so untouched rows keep sharing storage.
                    if (document.CellValue(field, track, inlineIndex, frame, 0, 0).isEmpty() &&
                        document.CellId(field, track, inlineIndex, frame, 0) == 0 &&
                        document.CellFontColorId(field, track, inlineIndex, frame, 0) == 0)
                        continue;
                    document.SetCellValue(field, track, inlineIndex, frame, 0, 0, QString(), 0, 0);
                }
            }
        }
    }
}

} // namespace

void LumoApp::AppendSheetTab(const QString& name) {
    if (!timeTableTab)
        return;
    // The caller selects the tab it wants; inserting and removing here switch no time table.
    const QSignalBlocker blocker(timeTableTab.data());
    int addTab = timeTableTab->count() - 1;
    if (addTab < 0) {
        timeTableTab->AppendAddTab(Tr(QStringLiteral("AddSheetTab")));
        addTab = 0;
    }
    timeTableTab->insertTab(addTab, name);
    if (timeTableTab->count() - 1 < vask::MaxTimeTablesPerSheet)
        timeTableTab->setTabText(timeTableTab->count() - 1, Tr(QStringLiteral("AddSheetTab")));
    else
        timeTableTab->removeTab(timeTableTab->count() - 1);
}

void LumoApp::SelectLastTimeTableTab() {
    if (!timeTableTab)
        return;
    const int count = CurrentDocument()->TimeTableCount();
    const int index = timeTableTab->count() - 1 - (count < vask::MaxTimeTablesPerSheet ? 1 : 0);
    // A tab that is already current emits nothing, so the time table is switched here.
    if (timeTableTab->currentIndex() == index)
        OnCurrentTimeTableChanged(index);
    else
        timeTableTab->setCurrentIndex(index);
}

void LumoApp::ResetToNoTimeTable() {
    SetTimeTableEnabled(false);
    if (timeTableView)
        timeTableView->ClearTimeTables();
    if (timeTableTab) {
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->RemoveAllTabs();
        timeTableTab->AppendAddTab(Tr(QStringLiteral("AddSheetTab")));
    }
    RefreshWhiteBoard();
    RebuildHeaderView();
}

void LumoApp::SetCurrentTimeTable(int index, bool keepFrame) {
    if (timeTableView)
        timeTableView->ReleaseRepeatMode();
    LumoDocument* document = CurrentDocument();
    if (keepFrame) {
        const int defaultHead = PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum);
        const vask::SheetViewPosition position = document->ViewPosition();
        const int oldHead = document->HeadDummyKomas(defaultHead);
        document->SetCurrentTimeTableIndex(index);
        const int newHead = document->HeadDummyKomas(defaultHead);
        document->SetViewPosition(position.column, position.frame + newHead - oldHead);
    } else {
        document->SetCurrentTimeTableIndex(index);
    }
    if (headerView)
        headerView->RefreshForTimeTableChange();
}

void LumoApp::OnCurrentTimeTableChanged(int index) {
    const LumoDocument* document = CurrentDocument();
    if (index < 0 || document->TimeTableCount() == 0)
        return;
    // A stroke held on the board stays on its table: the tab keys and the wheel wait for the release.
    if (index < document->TimeTableCount() && !PaintCore::AnyStrokeHeld()) {
        // The board's open text stays with the table it was typed on.
        FinishWhiteBoardTool();
        // The table left behind keeps its top-left cell, which the new one takes over.
        if (timeTableView)
            timeTableView->EndInputAndStoreTopLeftCell();
        SetCurrentTimeTable(index, true);
        return;
    }
    // The add tab is never current, nor another tab while a stroke is held: the time table's tab is
    // selected again.
    if (timeTableTab) {
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->setCurrentIndex(document->CurrentTimeTableIndex());
    }
}

void LumoApp::OnTabBarDoubleClicked(int index) {
    if (index == CurrentDocument()->TimeTableCount())
        AddTimeTableByDialog();
}

bool LumoApp::AskTimeTableName(int mode, TimeTableNameChoice& choice) {
    // One at a time: the tables a second one answers for may be changed by the first.
    if (nameDialog) {
        nameDialog->activateWindow();
        return false;
    }
    QPointer<TimeTableNameDialog> dialog = new TimeTableNameDialog(mode, mainWindow);
    nameDialog = dialog;
    vask::PWindowManager::Instance().ExecModeless(dialog);
    nameDialog.clear();
    // The dialog deletes itself once closed, after control is back in the event loop.
    if (!dialog || dialog->result() != QDialog::Accepted)
        return false;
    choice.name = dialog->SheetName();
    choice.colorIndex = dialog->SheetColorIndex();
    choice.takeoverIndex = dialog->TakeoverSheetIndex();
    choice.dataKind = dialog->DataKind();
    choice.target = dialog->TargetTimeTable();
    choice.source = dialog->SourceTimeTable();
    return true;
}

void LumoApp::AddTimeTableByDialog() {
    if (IsMemoEditing() || CurrentDocument()->TimeTableCount() >= vask::MaxTimeTablesPerSheet)
        return;
    TimeTableNameChoice choice;
    if (AskTimeTableName(TimeTableNameDialog::AddMode, choice))
        AddTimeTable(choice);
}

void LumoApp::AddTimeTable(const TimeTableNameChoice& choice) {
    LumoDocument* document = CurrentDocument();
    if (document->TimeTableCount() >= vask::MaxTimeTablesPerSheet)
        return;
    const bool takeOver = choice.dataKind != TimeTableNameDialog::NoDataChoice;
    const int source = takeOver ? IndexOfTimeTable(*document, choice.source, choice.takeoverIndex) : -1;
    if (takeOver && !choice.source.isNull() && source < 0) {
        TellTimeTableGone(QStringLiteral("AddSheet"), mainWindow);
        return;
    }
    SetTimeTableEnabled(true);
    if (timeTableView)
        timeTableView->ReleaseRepeatMode();
    const int copyIndex = IsTimeTableIndex(*document, source) ? source : -1;
    AppendDefaultTimeTable(*document, choice.name, choice.colorIndex, copyIndex);
    AppendSheetTab(choice.name);
    SelectLastTimeTableTab();
    ApplyDataKind(choice.dataKind);
    if (choice.dataKind == TimeTableNameDialog::SheetData || choice.dataKind == TimeTableNameDialog::SupportData)
        OnReloadTimeTable();
    if (timeTableView)
        timeTableView->StartAtFirstSheetFrame();
    // The data kind belongs to the new table's first step: one undo, and the sheet is modified.
    DocumentHolder::CommitEdit();
}

void LumoApp::ApplyDataKind(int kind) {
    LumoDocument* document = CurrentDocument();
    if (document->CurrentTimeTableIndex() < 0)
        return;
    if (kind == TimeTableNameDialog::SheetData)
        DropSupportData(*document);
    else if (kind == TimeTableNameDialog::SupportData)
        DropSheetValues(*document);
}

void LumoApp::OnChangeTimeTableName() {
    if (CurrentDocument()->TimeTableCount() == 0)
        return;
    TimeTableNameChoice choice;
    if (AskTimeTableName(TimeTableNameDialog::RenameMode, choice))
        RenameTimeTable(choice);
}

int LumoApp::ChosenTarget(const TimeTableNameChoice& choice, const QString& titleKey) {
    const LumoDocument* document = CurrentDocument();
    const int index = IndexOfTimeTable(*document, choice.target, document->CurrentTimeTableIndex());
    if (index < 0 && !choice.target.isNull())
        TellTimeTableGone(titleKey, mainWindow);
    return index;
}

void LumoApp::RenameTimeTable(const TimeTableNameChoice& choice) {
    LumoDocument* document = CurrentDocument();
    const int index = ChosenTarget(choice, QStringLiteral("ChangeSheetName"));
    if (index < 0)
        return;
    // The edit and its undo step belong to the target, which need not be the table on show.
    const int shown = document->CurrentTimeTableIndex();
    document->SetCurrentTimeTableIndex(index);
    document->SetTimeTableName(choice.name);
    document->SetTimeTableColor(choice.colorIndex);
    DocumentHolder::CommitEdit();
    document->SetCurrentTimeTableIndex(shown);
    if (timeTableTab)
        timeTableTab->setTabText(index, choice.name);
    if (timeTableView)
        timeTableView->setFocus(Qt::OtherFocusReason);
}

void LumoApp::OnCopyTimeTable() {
    if (CurrentDocument()->TimeTableCount() == 0)
        return;
    TimeTableNameChoice choice;
    if (AskTimeTableName(TimeTableNameDialog::CopyMode, choice))
        CopyIntoTimeTable(choice);
}

void LumoApp::CopyIntoTimeTable(const TimeTableNameChoice& choice) {
    LumoDocument* document = CurrentDocument();
    const QString titleKey = QStringLiteral("CopySheet");
    const int target = ChosenTarget(choice, titleKey);
    if (target < 0)
        return;
    const int source = IndexOfTimeTable(*document, choice.source, choice.takeoverIndex);
    if (source < 0 && !choice.source.isNull())
        TellTimeTableGone(titleKey, mainWindow);
    if (!IsTimeTableIndex(*document, source) || source == target)
        return;
    // A copy of the table on show takes its board with the open text.
    FinishWhiteBoardTool();
    const int shown = document->CurrentTimeTableIndex();
    document->SetCurrentTimeTableIndex(target);
    const auto copy = QSharedPointer<vask::PLumoTimeTableInfo>::create(*document->TimeTableAt(source));
    const QString name = document->TimeTableName();
    const int colorId = document->TimeTableColor();
    const QString operatorName = document->OperatorName();
    document->ReplaceCurrentTimeTable(copy);
    document->SetTimeTableName(name);
    document->SetTimeTableColor(colorId);
    document->SetOperatorName(operatorName);
    ApplyDataKind(choice.dataKind);
    DocumentHolder::CommitEdit();
    document->SetCurrentTimeTableIndex(shown);
    if (headerView)
        headerView->RefreshForTimeTableChange();
}

void LumoApp::OnRemoveTimeTable() {
    LumoDocument* document = CurrentDocument();
    if (!timeTableTab || document->CurrentTimeTableIndex() < 0)
        return;
    int index = timeTableTab->currentIndex();
    // The board's open text goes with its table, and comes back with it.
    FinishWhiteBoardTool();
    document->RemoveTimeTable();
    if (document->TimeTableCount() == 0) {
        ResetToNoTimeTable();
        return;
    }
    {
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->removeTab(index);
        if (index == document->TimeTableCount())
            --index;
        timeTableTab->setCurrentIndex(index);
        // At the maximum there was no add tab; now there is room for one.
        if (document->TimeTableCount() == timeTableTab->count())
            timeTableTab->AppendAddTab(Tr(QStringLiteral("AddSheetTab")));
    }
    if (timeTableView)
        timeTableView->ReleaseRepeatMode();
    document->SetCurrentTimeTableIndex(index);
    if (headerView)
        headerView->RefreshForTimeTableChange();
}

void LumoApp::OnSwapTimeTable(int from, int to) {
    LumoDocument* document = CurrentDocument();
    const int count = document->TimeTableCount();
    if (!timeTableTab || count == 0)
        return;
    // The bar reports every step of a drag. The tables follow the bar's order with the add tab
    // left out, wherever the drag has taken it; it goes back last once the drag is over.
    const int addNow = timeTableTab->AddTabIndex();
    if (addNow != to) {
        int addBefore = addNow;
        if (addNow >= 0 && from < to && addNow >= from && addNow < to)
            addBefore = addNow + 1;
        else if (addNow >= 0 && from > to && addNow > to && addNow <= from)
            addBefore = addNow - 1;
        const int tableFrom = from - (addBefore >= 0 && addBefore < from ? 1 : 0);
        const int tableTo = to - (addNow >= 0 && addNow < to ? 1 : 0);
        if (tableFrom != tableTo) {
            const QSharedPointer<vask::PLumoTimeTableInfo> shown =
                document->TimeTableAt(document->CurrentTimeTableIndex());
            document->MoveTimeTable(tableFrom, tableTo);
            // Moving keeps the table on show current, whichever tab the bar moved.
            for (int i = 0; i < count; ++i) {
                if (document->TimeTableAt(i) == shown)
                    document->SetCurrentTimeTableIndex(i);
            }
            DocumentHolder::CommitEdit();
        }
    }
    if (!timeTableTab->IsPressed())
        OnTabDragFinished();
}

void LumoApp::OnTabDragFinished() {
    if (!timeTableTab)
        return;
    const LumoDocument* document = CurrentDocument();
    const QSignalBlocker blocker(timeTableTab.data());
    const int addTab = timeTableTab->AddTabIndex();
    if (addTab >= 0 && addTab != timeTableTab->count() - 1)
        timeTableTab->moveTab(addTab, timeTableTab->count() - 1);
    if (document->CurrentTimeTableIndex() >= 0)
        timeTableTab->setCurrentIndex(document->CurrentTimeTableIndex());
}

void LumoApp::RecoverDeletedTimeTable() {
    LumoDocument* document = CurrentDocument();
    if (!document->CanRecoverDeletedTimeTable() || document->TimeTableCount() >= vask::MaxTimeTablesPerSheet)
        return;
    SetTimeTableEnabled(true);
    document->RecoverDeletedTimeTable();
    AppendSheetTab(QString());
    SelectLastTimeTableTab();
    if (timeTableTab)
        timeTableTab->setTabText(timeTableTab->currentIndex(), document->TimeTableName());
}

void LumoApp::OnReloadTimeSheet() {
    LumoDocument* document = CurrentDocument();
    if (document->TimeTableCount() == 0) {
        ResetToNoTimeTable();
        RefreshHeadDummyCommand();
        return;
    }
    SetTimeTableEnabled(true);
    const int current = qBound(0, document->CurrentTimeTableIndex(), document->TimeTableCount() - 1);
    if (timeTableTab) {
        // Rebuilt silently: a tab selected on the way must not make its table current, nor store
        // the grid's position in a table of the sheet just loaded.
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->RemoveAllTabs();
        timeTableTab->AppendAddTab(Tr(QStringLiteral("AddSheetTab")));
        for (const QString& name : document->TimeTableNames())
            AppendSheetTab(name);
        timeTableTab->setCurrentIndex(current);
    }
    SetCurrentTimeTable(current, false);
    RefreshHeadDummyCommand();
}

void LumoApp::OnReloadTimeTable() {
    ReloadTimeTable();
    RefreshWhiteBoard();
}

void LumoApp::OnTimeSheetSelected(int index) {
    FinishWhiteBoardTool();
    if (timeTableView)
        timeTableView->ReleaseRepeatMode();
    CurrentDocument()->SetCurrentTimeSheetIndex(index);
    RefreshHeaderView();
}

void LumoApp::OnAppendTextToHeaderDirection(const QString& text) {
    if (headerView)
        headerView->AppendTextToDirection(text);
}

} // namespace application
