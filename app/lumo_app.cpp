/*
 * Builds the main window's parts, wires their signals and runs the work that involves several of
 * them at once, such as a new document, outside files and the question about unsaved changes.
 * SetUp comes first: it creates the parts, then connects them, then registers the add command and
 * the import host. The parts are held in guarded pointers that turn null when the window deletes
 * them, which is why the methods test a part before using it. The document is not kept here but
 * fetched through CurrentDocument for each piece of work. Work that replaces or hands on the
 * document first settles what the user is still typing or drawing, so that it lands in the
 * document it was meant for.
 */
#include "lumo_app.h"

#include "advertisement_widget.h"
#include "core/base/pmessage_box.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "gavo_digital_time_sheet.h"
#include "header/header_view.h"
#include "lumo_import_host.h"
#include "main_window_geometry.h"
#include "memo_tool_sub_window_handle.h"
#include "menu_bar.h"
#include "model/exchange_path.h"
#include "model/lumo_document.h"
#include "paint/paint_core.h"
#include "search_sub_window_handle.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "shortcut_buttons_widget.h"
#include "ten_key_sub_window_handle.h"
#include "time_table_tab.h"
#include "timetable/time_table_context_menu.h"
#include "timetable/time_table_view.h"
#include "white_board_sub_window_handle.h"
#include "working_lumo_filename_disp_widget.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Kept above the bottom of the screen when the window is fitted to it.
constexpr int FitBottomMargin = 60;

// Connects by signature, as the parts' signals are named; a connection that fails (a renamed
// signal or slot) stops the wiring there, so the fault shows at once.
bool Wire(QObject* sender, const char* signal, QObject* receiver, const char* slot) {
    // String-based connect looks the signatures up at run time and its result converts to false
    // when one is not found, so a misspelt name shows here and not at compile time.
    return sender && receiver && QObject::connect(sender, signal, receiver, slot);
}

} // namespace

LumoApp& LumoApp::Instance() {
    // Created on the first call and destroyed at program exit, which can be after the window and
    // its parts have gone.
    static LumoApp app;
    return app;
}

LumoApp::LumoApp() = default;

LumoApp::~LumoApp() {
    // The check set in SetUp captures this object, so it must not stay registered once the object
    // is gone.
    TimeTableContextMenu::SetSheetEditCheck(nullptr);
}

void LumoApp::SetUp(QMainWindow* window, QWidget* headerPane, QWidget* sheetPane) {
    mainWindow = window;
    if (!headerPane)
        headerPane = window;
    if (!sheetPane)
        sheetPane = window;
    menuBar = new MenuBar(window);
    menuBar->RebuildMenus();
    // The handles are receivers in ConnectSignals, so they have to exist before it runs.
    tenKeyHandle = new TenKeySubWindowHandle(window);
    searchHandle = new SearchSubWindowHandle(window);
    whiteBoardHandle = new WhiteBoardSubWindowHandle(window);
    memoToolHandle = new MemoToolSubWindowHandle(window);
    // The window holds the parts from the start, so they go with it; it lays them out next, where
    // they already are.
    timeTableView = new TimeTableView(sheetPane);
    headerView = new HeaderView(headerPane);
    timeTableTab = new TimeTableTab(1, sheetPane);
    shortcutButtons = new ShortcutButtonsWidget(sheetPane);
    newsLine = new AdvertisementWidget(window);
    workingFileName = new WorkingLumoFilenameDispWidget(sheetPane);
    // The header is given the grid here, so the grid must already have been made.
    headerView->SetTimeTableView(timeTableView);
    TimeTableContextMenu::SetSheetEditCheck([this] { return CanEditSheet(); });
    // Has to follow the creation of the parts: Wire answers false for a null sender or receiver,
    // and that ends the chain of connections.
    ConnectSignals();
    RegisterAddTimeTableCommand();
    // Static, so the host whose address is handed over stays valid after SetUp returns.
    static LumoImportHost importHost;
    SetFileCommandHost(&importHost);
}

// One chain of && in which the order counts: links made before a failure stay connected, those
// after it are not tried. The last four links name slots that QMainWindow itself does not have, so
// the window given to SetUp must be a subclass that declares them.
void LumoApp::ConnectSignals() {
    // clang-format off
    Wire(timeTableView, SIGNAL(AppendTextToHeaderDirectionSignal(const QString&)), this, SLOT(OnAppendTextToHeaderDirection(const QString&))) &&
    Wire(timeTableView, SIGNAL(ShowTenKeySignal(const QPoint&, const QPoint&)), tenKeyHandle, SLOT(OnShowTenKey(const QPoint&, const QPoint&))) &&
    Wire(timeTableView, SIGNAL(TimeTableMemoEditingStarted()), memoToolHandle, SLOT(OnTimeTableMemoEditingStarted())) &&
    Wire(headerView, SIGNAL(TimeSheetSelected(int)), this, SLOT(OnTimeSheetSelected(int))) &&
    Wire(headerView, SIGNAL(ReloadTimeSheetSignal()), this, SLOT(OnReloadTimeSheet())) &&
    Wire(headerView, SIGNAL(ReloadTimeTableSignal()), this, SLOT(OnReloadTimeTable())) &&
    Wire(headerView, SIGNAL(HeaderMemoEditingStarted()), memoToolHandle, SLOT(OnHeaderMemoEditingStarted())) &&
    Wire(headerView, SIGNAL(ShowWhiteBoardSignal()), whiteBoardHandle, SLOT(OnShow())) &&
    Wire(timeTableTab, SIGNAL(tabBarDoubleClicked(int)), this, SLOT(OnTabBarDoubleClicked(int))) &&
    Wire(timeTableTab, SIGNAL(currentChanged(int)), this, SLOT(OnCurrentTimeTableChanged(int))) &&
    Wire(timeTableTab, SIGNAL(tabMoved(int, int)), this, SLOT(OnSwapTimeTable(int, int))) &&
    Wire(timeTableTab, SIGNAL(PressReleased()), this, SLOT(OnTabDragFinished())) &&
    Wire(timeTableTab, SIGNAL(ChangeTimeTableNameSignal()), this, SLOT(OnChangeTimeTableName())) &&
    Wire(timeTableTab, SIGNAL(CopyTimeTableSignal()), this, SLOT(OnCopyTimeTable())) &&
    Wire(timeTableTab, SIGNAL(RemoveTimeTableSignal()), this, SLOT(OnRemoveTimeTable())) &&
    Wire(headerView, SIGNAL(ChangeSplitterSizeSignal(int)), mainWindow, SLOT(OnChangeSplitterSize(int))) &&
    // The header reads the answer as the signal's value, so the call must be direct.
    QObject::connect(headerView, SIGNAL(GetHeaderSplitterSizeSignal()), mainWindow, SLOT(OnGetHeaderSplitterSize()), Qt::DirectConnection) &&
    Wire(newsLine, SIGNAL(Retrieved()), mainWindow, SLOT(OnAdvertismentRetrieved())) &&
    Wire(newsLine, SIGNAL(WhatsNewBrowsed()), mainWindow, SLOT(OnGavoAnimationInformationBrowsed()));
    // clang-format on
}

// Makes the add command run AddTimeTableByDialog, the same method a double click on the add tab
// reaches, so both ways obey the same memo test and the same maximum.
void LumoApp::RegisterAddTimeTableCommand() {
    // Owned with the window's parts, so a later window registers its own and never a second one.
    auto* handler = new vask::PCommandHandler<LumoApp>(mainWindow, this, &LumoApp::AddTimeTableByDialog, nullptr);
    // A guarded pointer as well: it turns null when the window deletes the handler.
    addTimeTableHandler = handler;
    vask::PCommander::Instance().RegisterHandler(CommandLevelMain, ShortcutAddTimetable, handler);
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

ShortcutButtonsWidget* LumoApp::ShortcutButtons() const {
    return shortcutButtons;
}

AdvertisementWidget* LumoApp::NewsLine() const {
    return newsLine;
}

TenKeySubWindowHandle* LumoApp::TenKeyHandle() const {
    return tenKeyHandle;
}

SearchSubWindowHandle* LumoApp::SearchHandle() const {
    return searchHandle;
}

WhiteBoardSubWindowHandle* LumoApp::WhiteBoardHandle() const {
    return whiteBoardHandle;
}

MemoToolSubWindowHandle* LumoApp::MemoToolHandle() const {
    return memoToolHandle;
}

bool LumoApp::CanEditSheet() const {
    // The context menu asks this through the function set in SetUp, so the answer is worked out
    // anew at each question. A current index of -1 means there is no time table to edit.
    return !IsMemoEditing() && CurrentDocument()->CurrentTimeTableIndex() >= 0;
}

bool LumoApp::IsMemoEditing() const {
    // A part that does not exist counts as not editing, so the answer before SetUp is false.
    return (headerView && headerView->IsMemoEditing()) || (timeTableView && timeTableView->IsMemoEditing());
}

// Ends the memo palette's drawing and then the white board's tool; switching tables needs the
// second step alone and calls FinishWhiteBoardTool directly.
void LumoApp::FinishMemoTools() {
    if (memoToolHandle) {
        memoToolHandle->FinishDrawing();
    }
    FinishWhiteBoardTool();
}

void LumoApp::FinishWhiteBoardTool() {
    if (whiteBoardHandle) {
        whiteBoardHandle->FinishTool();
    }
}

bool LumoApp::ConfirmSaveChanges() {
    // The stroke the user still holds would be lost to the commit; asked again after the release,
    // the question finds it committed.
    if (PaintCore::AnyStrokeHeld()) {
        return false;
    }
    FinishMemoTools();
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
    // Cancel and whatever else is neither Yes nor No keep the document as it is.
    default:
        return false;
    }
}

void LumoApp::RefreshHeadDummyCommand() {
    if (menuBar) {
        // The state is read from the document and pushed to the menu, so call this after the sheet
        // or its current time table has changed.
        menuBar->SetCheckedAndNotify(ShortcutMenuShowHeadDummyKomas, CurrentDocument()->ShowHeadDummy());
    }
}

void LumoApp::SetTimeTableEnabled(bool on) {
    if (timeTableView) {
        timeTableView->setEnabled(on);
        timeTableView->SetBookInfoEnabled(on);
    }
    if (timeTableTab) {
        // Enabled even when on is false: with no time table left, the add tab is the way to make a
        // new one.
        timeTableTab->setEnabled(true);
    }
}

// The caller changes the head frames between this and EndDummyKomasChange and hands the returned
// value on to it. Rows count from the first head dummy frame, so a film frame moves by the
// difference: going from 10 to 14 head frames turns a stored row 20 into 24.
bool LumoApp::BeginDummyKomasChange(int newHead, int oldHead) {
    vask::LumoDocument* document = CurrentDocument();
    // Read before the rows are shown below; afterwards it could no longer tell whether they had
    // been hidden.
    const bool wasShown = document->ShowHeadDummy();
    if (timeTableView) {
        // The grid's present position is stored before ViewPosition is read, so the shift starts
        // from what the user sees now and not from an older position.
        timeTableView->StoreTopLeftCell();
        // The cursor stays on its film frame too.
        timeTableView->KeepCursorShifted(newHead - oldHead);
    }
    const vask::SheetViewPosition position = document->ViewPosition();
    document->SetViewPosition(position.column, position.frame + newHead - oldHead);
    if (!wasShown && timeTableView) {
        timeTableView->ShowHeadDummyRows(true);
    }
    return wasShown;
}

void LumoApp::EndDummyKomasChange(bool wasShown) {
    if (timeTableView) {
        // Hidden again before the reload, so the grid is rebuilt with the rows it will go on
        // showing.
        if (!wasShown) {
            timeTableView->ShowHeadDummyRows(false);
        }
        timeTableView->ReloadTimeTable();
    }
    RefreshWhiteBoard();
    DocumentHolder::CommitEdit();
    if (timeTableView) {
        timeTableView->setFocus(Qt::OtherFocusReason);
    }
}

void LumoApp::FitMainWindowToScreen() {
    if (!mainWindow) {
        return;
    }
    // The screen the window is on decides, so on a second monitor the window is fitted to that
    // one.
    const QScreen* screen = mainWindow->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    // geometry() is the whole screen, including space a task bar may take; the margin is what
    // keeps the window clear of the bottom.
    ResizeToStandardWidth(mainWindow, FittedWindowHeight(screen->geometry(), mainWindow->geometry(), FitBottomMargin));
}

// Takes text keys, not finished texts, since both go through Tr here. On true the user has already
// been told, and the caller only has to return.
bool LumoApp::RefuseWhileMemoEditing(const QString& titleKey, const QString& textKey) {
    if (!IsMemoEditing()) {
        return false;
    }
    vask::ShowMessage(vask::MessageIcon::Warning, Tr(titleKey), Tr(textKey), mainWindow);
    return true;
}

void LumoApp::OnLoadFromOutside(const QString& path) {
    // Tested before the save question, because ConfirmSaveChanges finishes a memo being drawn on:
    // in the other order the memo would be ended and this refusal would not come.
    if (RefuseWhileMemoEditing(QStringLiteral("MenuLoadProject"), QStringLiteral("MsgLoadErr"))) {
        return;
    }
    if (!ConfirmSaveChanges()) {
        return;
    }
    LumoLoad().Load(path, true, mainWindow);
    if (menuBar) {
        // The memo display is switched on after this load only; OnLoadWithMessage leaves the
        // command as it is.
        menuBar->SetCheckedAndNotify(ShortcutMenuDisplayMemo, true);
    }
}

void LumoApp::OnLoadWithMessage(const QString& path) {
    // With no memo test before it, a memo being drawn on is finished and committed by this
    // question and so counts as a change to save.
    if (ConfirmSaveChanges()) {
        LumoLoad().Load(path, true, mainWindow);
    }
}

bool LumoApp::OnImportClipStudioDataFromOutside(const QString& path) {
    // The stored choice between the action and the cell field picks the refusal's title and goes
    // on to the import as well, so the two agree.
    const bool inAction = PPrefInfo::Instance().BoolValue(AppIsImportAction);
    const QString titleKey =
        inAction ? QStringLiteral("MenuSelectAndImportInAction") : QStringLiteral("MenuSelectAndImportInCell");
    if (RefuseWhileMemoEditing(titleKey, QStringLiteral("MsgReadClipStudioErr"))) {
        return false;
    }
    // The fourth argument tells the two cases apart: true for a path the caller gave, false for
    // the exchange file.
    if (path.isEmpty()) {
        Import().ImportXdtsFile(vask::ExchangeXdtsPath(), false, inAction, false, mainWindow);
    } else {
        Import().ImportXdtsFile(path, false, inAction, true, mainWindow);
    }
    return true;
}

bool LumoApp::OnImportSxfFromOutside(const QString& path) {
    // The field of the last SXF import decides both the refusal's title and the import, so the box
    // never names one field while the file would have gone into the other.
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
    // The import needs a selection in one of the two fields. Without it nothing is read, yet the
    // answer stays true, as false stands for the memo refusal.
    if (import.CheckSelectionInActionOrCell(mainWindow)) {
        import.ImportRemapFile(path, false, mainWindow);
    }
    return true;
}

// Replaces the document without asking, so a caller that must protect unsaved work runs
// ConfirmSaveChanges first.
void LumoApp::NewSheet() {
    if (timeTableView) {
        // Open cell input is ended while the old document is still there; after the reset it would
        // meet the new one.
        timeTableView->EndInput();
        timeTableView->ReleaseRepeatMode();
    }
    DocumentHolder::ResetDocument();
    ResetToNoTimeTable();
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.ClearCurrentProject();
    // ResetToNoTimeTable has just switched the grid off; it comes on again for the table added
    // next.
    SetTimeTableEnabled(true);

    const QString name = Tr(QStringLiteral("Sheet")) + QStringLiteral("1");
    // Colour 0, and -1 as the copy index because there is no table to copy from.
    CurrentDocument()->AddTimeTable(name, 0, -1, prefs.IntValue(AppDefaultHeadDummyKomasNum),
                                    prefs.IntValue(AppDefaultFootDummyKomasNum),
                                    prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
    AppendSheetTab(name);
    // The table must be in the document and its tab in the bar by now. AppendSheetTab blocks the
    // bar's signals, so this call makes the table current. With one table, below the maximum, the
    // bar holds two tabs and the index is 2 - 1 - 1 = 0.
    SelectLastTimeTableTab();
    RefreshHeaderView();
    // Comes after the selection, since the check mark follows the table that is now current.
    RefreshHeadDummyCommand();
    ShowWorkingFileName(QString());
}

void LumoApp::RefreshHeaderView() {
    if (headerView)
        headerView->Refresh();
}

// ResetToNoTimeTable uses this when the tables are gone; NewSheet and a change of time sheet make
// do with RefreshHeaderView.
void LumoApp::RebuildHeaderView() {
    if (headerView)
        headerView->Rebuild();
}

void LumoApp::SetCurrentCell(int column, int frame) {
    if (timeTableView)
        timeTableView->SetCurrentCell(column, frame);
}

// Reloads the grid alone. The white board is refreshed separately, and OnReloadTimeTable does
// both.
void LumoApp::ReloadTimeTable() {
    if (timeTableView)
        timeTableView->ReloadTimeTable();
}

void LumoApp::RefreshWhiteBoard() {
    if (whiteBoardHandle)
        whiteBoardHandle->RefreshWhiteBoard();
}

void LumoApp::ShowWorkingFileName(const QString& fileName) {
    if (!workingFileName)
        return;
    // A null string counts as empty too, so the QString() from NewSheet takes this branch.
    if (fileName.isEmpty())
        workingFileName->Clear();
    else
        workingFileName->SetText(fileName);
}

} // namespace application
