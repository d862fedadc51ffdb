#include "lumo_app.h"

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_import_host.h"
#include "model/lumo_document.h"
#include "paint/white_board_sub_window_handle.h"
#include "timetable/time_table_tab.h"
#include "timetable/time_table_view.h"
#include "working_lumo_filename_disp_widget.h"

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

void LumoApp::SetUp(QWidget* mainWindow) {
    whiteBoardHandle = new WhiteBoardSubWindowHandle(mainWindow);
    timeTableView = new TimeTableView(mainWindow);
    headerView = new HeaderView(mainWindow);
    timeTableTab = new TimeTableTab(mainWindow);
    workingFileName = new WorkingLumoFilenameDispWidget(mainWindow);
    connect(headerView, &HeaderView::RebuildTimeTableTabsSignal, this, &LumoApp::RebuildTimeTableTabs);
    static LumoImportHost importHost;
    SetFileCommandHost(&importHost);
}

void LumoApp::SetTimeTableEnabled(bool on) {
    if (timeTableView) {
        timeTableView->setEnabled(on);
    }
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
    document->AddTimeTable(name, NewTimeTableColorId, -1, prefs.IntValue(QStringLiteral("AppDefaultHeadDummyKomasNum")),
                           prefs.IntValue(QStringLiteral("AppDefaultFootDummyKomasNum")),
                           prefs.BoolValue(QStringLiteral("AppIsUppercaseTrackNamesInCell")));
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
