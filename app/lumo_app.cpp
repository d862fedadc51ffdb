#include "lumo_app.h"

#include "advertisement_widget.h"
#include "app/defaults/command_ids.h"
#include "app/defaults/pref_keys.h"
#include "core/base/pmessage_box.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_import_host.h"
#include "memo_tool_sub_window_handle.h"
#include "menu_bar.h"
#include "model/exchange_path.h"
#include "model/lumo_document.h"
#include "search_sub_window_handle.h"
#include "shortcut_buttons_widget.h"
#include "ten_key_sub_window_handle.h"
#include "time_table_tab.h"
#include "timetable/time_table_view.h"
#include "white_board_sub_window_handle.h"
#include "working_lumo_filename_disp_widget.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalBlocker>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

constexpr int NewTimeTableColorId = 0;

} // namespace

LumoApp& LumoApp::Instance() {
    static LumoApp app;
    return app;
}

LumoApp::LumoApp() = default;

LumoApp::~LumoApp() = default;

void LumoApp::SetUp(QMainWindow* window) {
    mainWindow = window;
    menuBar = new MenuBar(window);
    menuBar->RebuildMenus();
    tenKeyHandle = new TenKeySubWindowHandle(window);
    searchHandle = new SearchSubWindowHandle(window);
    whiteBoardHandle = new WhiteBoardSubWindowHandle(window);
    memoToolHandle = new MemoToolSubWindowHandle(window);
    timeTableView = new TimeTableView(window);
    headerView = new HeaderView(window);
    timeTableTab = new TimeTableTab(window);
    shortcutButtons = new ShortcutButtonsWidget(window);
    newsLine = new AdvertisementWidget(window);
    workingFileName = new WorkingLumoFilenameDispWidget(window);
    headerView->SetTimeTableView(timeTableView);
    connect(headerView, &HeaderView::ReloadTimeSheetSignal, this, &LumoApp::RebuildTimeTableTabs);
    connect(headerView, &HeaderView::ReloadTimeTableSignal, this, &LumoApp::ReloadTimeTable);
    static LumoImportHost importHost;
    SetFileCommandHost(&importHost);
}

void LumoApp::SetTimeTableEnabled(bool on) {
    if (timeTableView) {
        timeTableView->setEnabled(on);
    }
}

QMainWindow* LumoApp::MainWindow() const {
    return mainWindow;
}

MenuBar* LumoApp::MenuBarObject() const {
    return menuBar;
}

TimeTableView* LumoApp::TimeTableViewWidget() const {
    return timeTableView;
}

HeaderView* LumoApp::HeaderViewWidget() const {
    return headerView;
}

TimeTableTab* LumoApp::TimeTableTabWidget() const {
    return timeTableTab;
}

WorkingLumoFilenameDispWidget* LumoApp::WorkingFileNameLabel() const {
    return workingFileName;
}

WhiteBoardSubWindowHandle* LumoApp::WhiteBoardHandle() const {
    return whiteBoardHandle;
}

ShortcutButtonsWidget* LumoApp::ShortcutButtons() const {
    return shortcutButtons;
}

AdvertisementWidget* LumoApp::NewsLine() const {
    return newsLine;
}

bool LumoApp::IsMemoEditing() const {
    return (headerView && headerView->IsMemoEditing()) || (timeTableView && timeTableView->IsMemoEditing());
}

bool LumoApp::ConfirmSaveChanges() {
    if (!CurrentDocument()->IsModified()) {
        return true;
    }
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Question;
    request.title = Tr(QStringLiteral("SaveChanges"));
    request.text = Tr(QStringLiteral("MsgSaveChanges"));
    request.buttons = vask::YesButton | vask::NoButtonAnswer | vask::CancelButton;
    request.parent = mainWindow;
    switch (vask::ShowMessageBox(request)) {
    case vask::YesButton:
        return LumoSave().SaveAs(mainWindow);
    case vask::NoButtonAnswer:
        return true;
    default:
        return false;
    }
}

void LumoApp::RefreshHeadDummyCommand() {
    if (menuBar) {
        menuBar->SetCheckedAndNotify(ShortcutMenuShowHeadDummyKomas, CurrentDocument()->ShowHeadDummy());
    }
}

bool LumoApp::RefuseWhileMemoEditing(const QString& titleKey, const QString& textKey) {
    if (!IsMemoEditing()) {
        return false;
    }
    vask::ShowMessage(vask::MessageIcon::Warning, Tr(titleKey), Tr(textKey), mainWindow);
    return true;
}

void LumoApp::OnLoadFromOutside(const QString& path) {
    if (RefuseWhileMemoEditing(QStringLiteral("MenuLoadProject"), QStringLiteral("MsgLoadErr"))) {
        return;
    }
    if (!ConfirmSaveChanges()) {
        return;
    }
    LumoLoad().Load(path, true, mainWindow);
    if (menuBar) {
        menuBar->SetCheckedAndNotify(ShortcutMenuDisplayMemo, true);
    }
}

bool LumoApp::OnImportClipStudioDataFromOutside(const QString& path) {
    const bool inAction = PPrefInfo::Instance().BoolValue(AppIsImportAction);
    const QString titleKey =
        inAction ? QStringLiteral("MenuSelectAndImportInAction") : QStringLiteral("MenuSelectAndImportInCell");
    if (RefuseWhileMemoEditing(titleKey, QStringLiteral("MsgReadClipStudioErr"))) {
        return false;
    }
    if (path.isEmpty()) {
        Import().ImportXdtsFile(vask::ExchangeXdtsPath(), false, inAction, false, mainWindow);
    } else {
        Import().ImportXdtsFile(path, false, inAction, true, mainWindow);
    }
    return true;
}

bool LumoApp::OnImportSxfFromOutside(const QString& path) {
    // The field of the last SXF import decides both the refusal's title and the import.
    const bool inAction = PPrefInfo::Instance().BoolValue(AppIsImportSxfAction);
    const QString titleKey =
        inAction ? QStringLiteral("MenuSelectAndImportSxfInAction") : QStringLiteral("MenuSelectAndImportSxfInCell");
    if (RefuseWhileMemoEditing(titleKey, QStringLiteral("MsgReadSxfErr"))) {
        return false;
    }
    if (inAction) {
        Import().ImportSxfInActionFromOutside(path, mainWindow);
    } else {
        Import().ImportSxfInCellFromOutside(path, mainWindow);
    }
    return true;
}

bool LumoApp::OnImportRemapFromOutside(const QString& path) {
    if (RefuseWhileMemoEditing(QStringLiteral("MenuSelectAndImportRemap"), QStringLiteral("MsgReadRemapErr"))) {
        return false;
    }
    Import import;
    if (import.CheckSelectionInActionOrCell(mainWindow)) {
        import.ImportRemapFile(path, false, mainWindow);
    }
    return true;
}

void LumoApp::NewSheet() {
    if (timeTableView) {
        timeTableView->EndInput();
        timeTableView->ReleaseRepeatMode();
    }
    DocumentHolder::ResetDocument();
    ResetTimeTableTabs();
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.ClearCurrentProject();

    const QString name = Tr(QStringLiteral("Sheet")) + QStringLiteral("1");
    vask::LumoDocument* document = CurrentDocument();
    document->AddTimeTable(name, NewTimeTableColorId, -1, prefs.IntValue(AppDefaultHeadDummyKomasNum),
                           prefs.IntValue(AppDefaultFootDummyKomasNum),
                           prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
    document->SetCurrentTimeTableIndex(0);
    AppendSheetTab(name);
    if (timeTableTab) {
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->setCurrentIndex(0);
    }
    RefreshHeaderView();
    ShowWorkingFileName(QString());
}

void LumoApp::AppendSheetTab(const QString& name) {
    if (!timeTableTab)
        return;
    const QSignalBlocker blocker(timeTableTab.data());
    int addTab = timeTableTab->count() - 1;
    if (addTab < 0) {
        timeTableTab->addTab(Tr(QStringLiteral("AddSheetTab")));
        addTab = 0;
    }
    timeTableTab->insertTab(addTab, name);
    if (addTab + 1 >= MaxTimeTables)
        timeTableTab->removeTab(timeTableTab->count() - 1);
}

void LumoApp::ResetTimeTableTabs() {
    if (!timeTableTab)
        return;
    const QSignalBlocker blocker(timeTableTab.data());
    while (timeTableTab->count() > 0)
        timeTableTab->removeTab(0);
}

void LumoApp::RebuildTimeTableTabs() {
    if (!timeTableTab)
        return;
    ResetTimeTableTabs();
    const vask::LumoDocument* document = CurrentDocument();
    const QStringList names = document->TimeTableNames();
    if (names.isEmpty()) {
        const QSignalBlocker blocker(timeTableTab.data());
        timeTableTab->addTab(Tr(QStringLiteral("AddSheetTab")));
        return;
    }
    for (const QString& name : names)
        AppendSheetTab(name);
    const QSignalBlocker blocker(timeTableTab.data());
    timeTableTab->setCurrentIndex(document->CurrentTimeTableIndex());
}

void LumoApp::RefreshHeaderView() {
    if (headerView)
        headerView->Refresh();
}

void LumoApp::RebuildHeaderView() {
    if (headerView)
        headerView->Rebuild();
}

void LumoApp::SetCurrentCell(int column, int frame) {
    if (timeTableView)
        timeTableView->SetCurrentCell(column, frame);
}

void LumoApp::ReloadTimeTable() {
    if (timeTableView)
        timeTableView->ReloadTimeTable();
}

void LumoApp::RefreshWhiteBoard() {
    if (whiteBoardHandle)
        whiteBoardHandle->RefreshWhiteBoard();
}

void LumoApp::ShowWorkingFileName(const QString& fileName) {
    if (workingFileName)
        workingFileName->setText(fileName);
}

} // namespace application
