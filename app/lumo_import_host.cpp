/*
 * Forwards what the file commands ask for to the held document, the LumoApp controller, the tab
 * widget and the grid. The class keeps no state of its own: the document and the widgets are
 * looked up afresh on each call, so a replaced document or a rebuilt window needs no notice here.
 * Methods that touch a widget directly test it for null first; without it, setters do nothing and
 * queries give a neutral answer.
 */
#include "lumo_import_host.h"

#include "app/time_table_tab.h"
#include "formats/document_holder.h"
#include "lumo_app.h"
#include "model/cell_runs.h"
#include "timetable/edit_time_table.h"
#include "timetable/time_table_view.h"

namespace application {

vask::LumoDocument& LumoImportHost::Document() {
    return *CurrentDocument();
}

void LumoImportHost::CommitEdit() {
    DocumentHolder::CommitEdit();
}

void LumoImportHost::CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) {
    DocumentHolder::CommitImport(freeTextsBefore);
}

void LumoImportHost::NewSheet() {
    LumoApp::Instance().NewSheet();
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

// Renames whichever tab is current at the moment of the call, so a caller that means another tab
// has to select it with SetCurrentTab first.
void LumoImportHost::SetCurrentTabText(const QString& text) {
    if (TimeTableTab* tab = LumoApp::Instance().TimeTableTabWidget()) {
        tab->setTabText(tab->currentIndex(), text);
    }
}

void LumoImportHost::RefreshWhiteBoard() {
    LumoApp::Instance().RefreshWhiteBoard();
}

void LumoImportHost::ShowWorkingFileName(const QString& fileName) {
    LumoApp::Instance().ShowWorkingFileName(fileName);
}

bool LumoImportHost::IsSingleMainColumnSelection() {
    const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    return view != nullptr && vask::IsSingleMainColumnSelection(*CurrentDocument(), view->SelectedIndexList());
}

bool LumoImportHost::CurrentCell(int& column, int& frame) {
    const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    // A default QModelIndex is invalid, so a missing grid and a grid without a current cell take
    // the same path: both outputs become -1 and the result is false.
    const QModelIndex current = view != nullptr ? view->currentIndex() : QModelIndex();
    column = current.isValid() ? current.column() : -1;
    frame = current.isValid() ? current.row() : -1;
    return current.isValid();
}

void LumoImportHost::TopLeftCell(int& column, int& frame) {
    // Both outputs are preset, so without a grid the caller still gets the first cell, column 0
    // and frame 0, and not uninitialised values.
    column = 0;
    frame = 0;
    if (const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->TopLeftCell(&column, &frame);
}

void LumoImportHost::SetCurrentCell(int column, int frame) {
    LumoApp::Instance().SetCurrentCell(column, frame);
}

void LumoImportHost::PasteAt(int column, int row) {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->Editor()->PasteAt(view->CellIndex(column, row), 0, 0);
}

void LumoImportHost::ReloadTimeTable() {
    LumoApp::Instance().ReloadTimeTable();
}

void LumoImportHost::RefreshHeader() {
    LumoApp::Instance().RefreshHeaderView();
}

void LumoImportHost::RebuildHeader() {
    LumoApp::Instance().RebuildHeaderView();
}

} // namespace application
