#include "lumo_import_host.h"

#include "app/time_table_tab.h"
#include "formats/document_holder.h"
#include "lumo_app.h"
#include "timetable/time_table_view.h"

namespace application {

vask::LumoDocument& LumoImportHost::Document() {
    return *CurrentDocument();
}

void LumoImportHost::CommitEdit() {
    DocumentHolder::CommitEdit();
}

void LumoImportHost::SetTimeTableEnabled(bool on) {
    LumoApp::Instance().SetTimeTableEnabled(on);
}

void LumoImportHost::AppendSheetTab(const QString& name) {
    LumoApp::Instance().AppendSheetTab(name);
}

void LumoImportHost::SetCurrentTab(int index) {
    if (TimeTableTab* tab = LumoApp::Instance().TimeTableTabWidget()) {
        tab->setCurrentIndex(index);
    }
}

void LumoImportHost::SetCurrentTabText(const QString& text) {
    if (TimeTableTab* tab = LumoApp::Instance().TimeTableTabWidget()) {
        tab->setTabText(tab->currentIndex(), text);
    }
}

void LumoImportHost::RefreshWhiteBoard() {
    LumoApp::Instance().RefreshWhiteBoard();
}

bool LumoImportHost::IsSingleMainColumnSelection() {
    return false;
}

bool LumoImportHost::CurrentCell(int& column, int& frame) {
    column = 0;
    frame = 0;
    return false;
}

void LumoImportHost::TopLeftCell(int& column, int& frame) {
    column = 0;
    frame = 0;
}

void LumoImportHost::PasteAt(int, int) {}

void LumoImportHost::ReloadTimeTable() {
    LumoApp::Instance().ReloadTimeTable();
}

void LumoImportHost::RebuildHeader() {
    LumoApp::Instance().RebuildHeaderView();
}

} // namespace application
