// The handlers of the File, Clip Studio and exposure-sheet menus.
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pspin_value_dialog.h"
#include "formats/commands/export.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "menu_bar.h"
#include "menu_bar_p.h"
#include "model/exchange_path.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QMainWindow>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Runs the commands that open, save, exchange and restructure the document. The new, load, recent
// and autosave commands ask ConfirmSaveChanges first and go no further when it returns false. Both
// save commands hand their result to AfterSave, which may then write pictures. Imports and exports
// are done by short-lived Import and Export objects that get the main window and, for XDTS and SXF
// files, a flag for the action or the cell side. The two commands that add or remove a sheet
// release the repeat mode before they touch the document and refresh the header view once it has
// its new shape.
constexpr int MinAutosaveInterval = 1;
// The interval dialog gets both bounds, so it offers values from 1 to 20.
constexpr int MaxAutosaveInterval = 20;

// Called before a sheet is added or removed, while the grid still shows the sheet the repeat mode
// was started on. Without a grid there is nothing to release.
void ReleaseRepeatMode() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->ReleaseRepeatMode();
}

} // namespace

// --- File menu ---------------------------------------------------------------------------------------

void MenuBarPrivate::OnNewProject() {
    LumoApp& app = LumoApp::Instance();
    if (app.ConfirmSaveChanges())
        app.NewSheet();
}

void MenuBarPrivate::OnLoadProject() {
    if (LumoApp::Instance().ConfirmSaveChanges())
        LumoLoad().SelectAndLoad(mainWindow);
}

void MenuBarPrivate::OpenRecentProject(const QString& path) {
    // Like every command that replaces the document, the changes are offered for saving first.
    if (LumoApp::Instance().ConfirmSaveChanges())
        LumoLoad().Load(path, true, mainWindow);
}

// Saves to the latest project path without asking for a name. With no current project it does
// nothing and does not fall back to SaveAs; after OnLoadLatestAutosaveProject has cleared the
// project, this is the state the user is in.
void MenuBarPrivate::OnSaveProject() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    if (prefs.HasCurrentProject())
        AfterSave(LumoSave().Save(prefs.LatestFilePath(LatestPathLumo), mainWindow));
}

void MenuBarPrivate::OnSaveAsProject() {
    AfterSave(LumoSave().SaveAs(mainWindow));
}

void MenuBarPrivate::OnNotSaveCameraCoord(bool checked) {
    StoreToggle(ShortcutMenuNotSaveCameraCoord, AppIsNotSaveCameraCoord, checked);
}

// Does not go through StoreToggle like the other toggles here: the mark is set on the bar and the
// state is handed to SetAutoSave, not written under a setting key.
void MenuBarPrivate::OnAutosave(bool checked) {
    bar->SetCheckedSilently(ShortcutMenuAutosave, checked);
    PPrefInfo::Instance().SetAutoSave(checked);
}

void MenuBarPrivate::OnEditAutosaveInterval() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    vask::PSpinValueDialog dialog(Tr(QStringLiteral("MenuEditAutosaveInterval")), true,
                                  Tr(QStringLiteral("AutosaveInterval")), prefs.IntValue(AppAutosaveInterval),
                                  MinAutosaveInterval, MaxAutosaveInterval, 1, mainWindow);
    // Cancelling keeps the stored interval, as the dialog works on its own copy of the value.
    if (dialog.exec() == QDialog::Accepted)
        prefs.SetValue(AppAutosaveInterval, dialog.Value());
}

void MenuBarPrivate::OnOpenAutosaveDir() {
    PPrefInfo::Instance().OpenAutosaveDir();
}

void MenuBarPrivate::OnLoadLatestAutosaveProject() {
    if (!LumoApp::Instance().ConfirmSaveChanges())
        return;
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path = prefs.LatestAutosaveFile(vask::NativeSuffix);
    // Leaving here, with no autosave found or a failed load, comes before the current project is
    // cleared, so Save still has its target.
    if (path.isEmpty() || !LumoLoad().Load(path, false, mainWindow))
        return;
    // The autosave may come from another project: it is new work, saved only where the user says,
    // never over the project that was open.
    prefs.ClearCurrentProject();
    // Nothing loaded here has been saved under a name the user chose, so all of it is marked as
    // changed.
    CurrentDocument()->SetAllModified(true);
}

// The flag picks the side of the sheet: true for action, false for cell. The XDTS and SXF exports
// below use it in the same sense.
void MenuBarPrivate::OnImportXdtsInAction() {
    Import().SelectAndImportXdtsFile(true, mainWindow);
}

void MenuBarPrivate::OnImportXdtsInCell() {
    Import().SelectAndImportXdtsFile(false, mainWindow);
}

void MenuBarPrivate::OnExportXdtsFromAction() {
    Export().SelectAndExportXdtsFile(true, mainWindow);
}

void MenuBarPrivate::OnExportXdtsFromCell() {
    Export().SelectAndExportXdtsFile(false, mainWindow);
}

void MenuBarPrivate::OnLumpExportXdtsFromAction() {
    Export().LumpExportXdts(true, mainWindow);
}

void MenuBarPrivate::OnLumpExportXdtsFromCell() {
    Export().LumpExportXdts(false, mainWindow);
}

void MenuBarPrivate::OnExportXdtsInfoForCellConvert(bool checked) {
    StoreToggle(ShortcutMenuExportXdtsInfoForCellConvert, AppIsXdtsForCellConvert, checked);
}

void MenuBarPrivate::OnEditExportXdtsInfoForCellFormat() {
    Export().EditXdtsForCellCutNameFormat(mainWindow);
}

void MenuBarPrivate::OnImportSxfInAction() {
    Import().SelectAndImportSxfFile(true, mainWindow);
}

void MenuBarPrivate::OnImportSxfInCell() {
    Import().SelectAndImportSxfFile(false, mainWindow);
}

void MenuBarPrivate::OnExportSxfFromAction() {
    Export().SelectAndExportSxfFile(true, mainWindow);
}

void MenuBarPrivate::OnExportSxfFromCell() {
    Export().SelectAndExportSxfFile(false, mainWindow);
}

// The flag of this import is not the action or cell choice of the commands above: it says whether
// the duration is taken from the file too.
void MenuBarPrivate::OnImportRemapFile() {
    Import().SelectAndImportRemapFile(false, mainWindow);
}

void MenuBarPrivate::OnImportRemapFileWithDuration() {
    Import().SelectAndImportRemapFile(true, mainWindow);
}

// Closing the window, rather than quitting the application, sends it a close event, which the
// window can still refuse.
void MenuBarPrivate::OnExit() {
    if (mainWindow)
        mainWindow->close();
}

// --- Clip Studio menu --------------------------------------------------------------------------------

void MenuBarPrivate::OnReceiveClipUpdate(bool checked) {
    StoreToggle(ShortcutMenuReceiveClipUpdate, AppIsReceiveClipStudioUpdate, checked);
}

// OnLoadRecentXdtsLinkedToClip reads this setting to choose the side it imports into.
void MenuBarPrivate::OnImportTypeAction(bool checked) {
    StoreToggle(ShortcutMenuImportTypeAction, AppIsImportAction, checked);
}

void MenuBarPrivate::OnImportXasNullCell(bool checked) {
    StoreToggle(ShortcutMenuImportXasNullCell, AppIsImportXasNullCell, checked);
}

void MenuBarPrivate::OnNotApplyNullCellToClip(bool checked) {
    StoreToggle(ShortcutMenuNotApplyNullCellToClip, AppIsNotApplyNullCellToClip, checked);
}

// The exchange file is written first; a file that could not be written stops the command with its
// message, so the painting program never opens stale data.
void MenuBarPrivate::OnApplyXdtsToClip() {
    Export().ApplyToClipStudio(mainWindow);
}

// Asks for no file: the path is the fixed exchange path, and the side comes from the import type
// setting instead of a separate command for each side.
void MenuBarPrivate::OnLoadRecentXdtsLinkedToClip() {
    Import().ImportXdtsFile(vask::ExchangeXdtsPath(), false, PPrefInfo::Instance().BoolValue(AppIsImportAction), false,
                            mainWindow);
}

void MenuBarPrivate::OnSetClipPath() {
    Export().SelectClipStudioPath(mainWindow);
}

// --- Exposure-sheet menu -------------------------------------------------------------------------------

void MenuBarPrivate::OnAppendCombinedCut() {
    // The command-row button runs this handler directly, past the menu's check.
    if (!IsCommandEnabled(AppendTimeSheetCondition))
        return;
    // The board's open text stays with the table it was typed on.
    LumoApp::Instance().FinishWhiteBoardTool();
    // This must run before the new sheet becomes the current one, or the mode would be released on
    // the wrong sheet.
    ReleaseRepeatMode();
    vask::LumoDocument* document = CurrentDocument();
    // Read while the old sheet is still current; it is written to the new sheet below, so the
    // episode carries over.
    const QString episode = document->Episode();
    document->AppendTimeSheet();
    // The new sheet is the last one: with two sheets before, the count is now 3 and the index
    // becomes 2. The table, its index and the episode set below all go to the current sheet, so
    // this comes first.
    document->SetCurrentTimeSheetIndex(document->TimeSheetCount() - 1);
    const PPrefInfo& prefs = PPrefInfo::Instance();
    // A sheet starts with one table, named with the translated word and a 1. Its dummy frame
    // counts and the case of its track names come from the default settings, not from the sheet
    // that was open.
    document->AddTimeTable(Tr(QStringLiteral("Sheet")) + QStringLiteral("1"), 0, -1,
                           prefs.IntValue(AppDefaultHeadDummyKomasNum), prefs.IntValue(AppDefaultFootDummyKomasNum),
                           prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
    // The first table of the new sheet has to be selected explicitly, before the header view is
    // refreshed from it.
    document->SetCurrentTimeTableIndex(0);
    document->SetEpisode(episode);
    LumoApp::Instance().RefreshHeaderView();
    DocumentHolder::CommitEdit();
}

void MenuBarPrivate::OnRemoveCombinedCut() {
    ReleaseRepeatMode();
    vask::LumoDocument* document = CurrentDocument();
    // If the last of three sheets goes, index 2 is no longer below the count of 2 and is moved
    // back to 1. If an earlier one goes, the index stays and now means the sheet that followed.
    document->RemoveCurrentTimeSheet();
    if (document->CurrentTimeSheetIndex() >= document->TimeSheetCount())
        document->SetCurrentTimeSheetIndex(document->TimeSheetCount() - 1);
    // There is no undo for it, so the removal must at least be offered for saving.
    document->SetModified(true);
    LumoApp::Instance().RefreshHeaderView();
}

void MenuBarPrivate::OnInitTimesheet() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->InitTimeSheet();
    // The reset is committed as an edit, as in OnAppendCombinedCut, whereas OnRemoveCombinedCut
    // just marks the document as changed.
    DocumentHolder::CommitEdit();
}

} // namespace application
