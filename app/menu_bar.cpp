/*
 * Builds the main window's menus and keeps their entries in step with the application. Each Build
 * method ties a command id to a menu, a handler and a condition number. When a condition is asked
 * about, ConditionInputs takes a fresh snapshot of document, grid and header for
 * IsCommandConditionMet to judge. When a menu is shown, OnShowMenu copies settings into its check
 * marks and refills the recent projects. Handlers made by HandingOn finish the memo tools before
 * their command runs; those made by Handler do not.
 */
#include "menu_bar.h"

#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "menu_bar_p.h"
#include "model/cell_runs.h"
#include "model/lumo_document.h"
#include "paint/paint_core.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// The page-count choice of the Display menu, by AppPageCntType.
constexpr int PageCountPer6Sec = 0;
constexpr int PageCountPer3Sec = 1;
constexpr int PageCountNormal = 2;

// A command handler around any callable, for commands that need more than one member function
// call. Both Execute overloads run the same function, so a checked state passed in is dropped; use
// it for plain commands only.
class FunctionHandler : public vask::PCommandHandlerBase {
public:
    FunctionHandler(QObject* parent, std::function<void()> run)
        : PCommandHandlerBase(parent)
        , run(std::move(run)) {}
    void Execute() override { run(); }
    void Execute(bool) override { run(); }

private:
    std::function<void()> run;
};

} // namespace

// The private part is created while this object is still under construction. That works because
// MenuBarPrivate's constructor only stores the bar pointer and calls nothing on it.
MenuBar::MenuBar(QMainWindow* mainWindow)
    : PMenuBarBase(new MenuBarPrivate(this, mainWindow)) {
    setParent(mainWindow);
}

QMenu* MenuBar::RecentProjectsMenu() const {
    // d is held by its base type; the cast is valid because the constructor above puts a
    // MenuBarPrivate there.
    return static_cast<MenuBarPrivate*>(d.data())->recentProjectsMenu;
}

bool MenuBar::IsConditionMet(int condition) const {
    return d->IsCommandEnabled(condition);
}

void MenuBar::RecentProjectsTriggered() {
    // One slot serves all recent project entries, and sender() tells which one was chosen. The
    // path comes from the action's data, where RefreshFileMenu stored it. Called directly and not
    // by a signal, sender() is null and nothing is opened.
    const auto* action = qobject_cast<QAction*>(sender());
    if (action) {
        static_cast<MenuBarPrivate*>(d.data())->OpenRecentProject(action->data().toString());
    }
}

MenuBarPrivate::MenuBarPrivate(MenuBar* bar, QMainWindow* mainWindow)
    : PMenuBarBasePrivate(CommandLevelMain, mainWindow)
    , bar(bar) {}

// The two Handler overloads are chosen by the member function's type: a plain command fills the
// first function slot of PCommandHandler, a checkable one the second, and the unused slot stays
// null. The handler is parented to the bar.
vask::PCommandHandlerBase* MenuBarPrivate::Handler(Plain execute) {
    return new vask::PCommandHandler<MenuBarPrivate>(bar, this, execute, nullptr);
}

vask::PCommandHandlerBase* MenuBarPrivate::Handler(Checked execute) {
    return new vask::PCommandHandler<MenuBarPrivate>(bar, this, nullptr, execute);
}

// Binds the member function to this object and leaves the finishing of the memo tools to the
// overload below, so that step stands in one place.
vask::PCommandHandlerBase* MenuBarPrivate::HandingOn(Plain execute) {
    return HandingOn([this, execute] { (this->*execute)(); });
}

vask::PCommandHandlerBase* MenuBarPrivate::HandingOn(std::function<void()> run) {
    return new FunctionHandler(bar, [run = std::move(run)] {
        // The memo tools are told to finish first, so that a save, export or other handover
        // started in the middle of a drawing does not run ahead of it. A new command that passes
        // the document on should be built with HandingOn for the same reason.
        LumoApp::Instance().FinishMemoTools();
        run();
    });
}

// The title key is kept beside the menu because the translated title alone could not be translated
// again; AfterRetranslate looks the key up anew. QMenu::addMenu takes no ownership, so the main
// window is the parent and BuildMenus deletes the menu.
QMenu* MenuBarPrivate::AddSubMenu(QMenu* parent, const QString& titleKey) {
    auto* menu = new QMenu(Tr(titleKey), mainWindow.data());
    parent->addMenu(menu);
    subMenus.append({menu, titleKey});
    return menu;
}

void MenuBarPrivate::BuildMenus(QMenuBar* menuBar) {
    // A rebuild has to delete the earlier submenus by hand: they are children of the main window
    // and would not go with the menus they were added to. The list is cleared before the builders
    // fill it again, or it would keep entries for deleted menus.
    for (const auto& subMenu : qAsConst(subMenus))
        delete subMenu.first.data();
    subMenus.clear();
    // The order of these calls is the order in which the menus are added to the bar.
    BuildFileMenu(menuBar);
    BuildPrintMenu(menuBar);
    BuildEditMenu(menuBar);
    BuildClipStudioMenu(menuBar);
    BuildDisplayMenu(menuBar);
    BuildTimesheetMenu(menuBar);
    BuildMemoMenu(menuBar);
    BuildToolsMenu(menuBar);
    AddLanguageMenu(NoMemoEditingCondition, menuBar);
    BuildHelpMenu(menuBar);
}

void MenuBarPrivate::BuildFileMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeFile, QStringLiteral("MenuTitleFile"));
    AddAction(ShortcutMenuNewProject, menu, Handler(&MenuBarPrivate::OnNewProject), NoMemoEditingCondition);
    AddAction(ShortcutMenuLoadProject, menu, Handler(&MenuBarPrivate::OnLoadProject), NoMemoEditingCondition);
    menu->addSeparator();
    // Saving in place has a condition of its own, while saving under a new name needs no current
    // project. Both go through HandingOn, as do the exports further down; the loads and imports
    // use Handler.
    AddAction(ShortcutMenuSaveProject, menu, HandingOn(&MenuBarPrivate::OnSaveProject), SaveToCurrentProjectCondition);
    AddAction(ShortcutMenuSaveAsProject, menu, HandingOn(&MenuBarPrivate::OnSaveAsProject), NoMemoEditingCondition);
    menu->addSeparator();
    // The four check entries of this menu get their marks from the settings in RefreshFileMenu, so
    // a new one needs a line there as well.
    AddCheckAction(ShortcutMenuNotSaveCameraCoord, menu, Handler(&MenuBarPrivate::OnNotSaveCameraCoord),
                   NoMemoEditingCondition);
    menu->addSeparator();
    AddCheckAction(ShortcutMenuOutputImageWhenSaving, menu, Handler(&MenuBarPrivate::OnOutputImageWhenSaving),
                   NoMemoEditingCondition);
    AddAction(ShortcutMenuSelectOutputImageTypeWhenSaving, menu,
              Handler(&MenuBarPrivate::OnSelectOutputImageTypeWhenSaving), NoMemoEditingCondition);
    menu->addSeparator();
    AddCheckAction(ShortcutMenuAutosave, menu, Handler(&MenuBarPrivate::OnAutosave), NoMemoEditingCondition);
    AddAction(ShortcutMenuEditAutosaveInterval, menu, Handler(&MenuBarPrivate::OnEditAutosaveInterval),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuOpenAutosaveDir, menu, Handler(&MenuBarPrivate::OnOpenAutosaveDir), NoMemoEditingCondition);
    AddAction(ShortcutMenuLoadLatestAutosaveProject, menu, Handler(&MenuBarPrivate::OnLoadLatestAutosaveProject),
              NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSelectAndImportXdtsFileInAction, menu, Handler(&MenuBarPrivate::OnImportXdtsInAction),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuSelectAndImportXdtsFileInCell, menu, Handler(&MenuBarPrivate::OnImportXdtsInCell),
              NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSelectAndExportXdtsFileFromAction, menu, HandingOn(&MenuBarPrivate::OnExportXdtsFromAction),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuSelectAndExportXdtsFileFromCell, menu, HandingOn(&MenuBarPrivate::OnExportXdtsFromCell),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuLumpExportXdtsInfoFromAction, menu, HandingOn(&MenuBarPrivate::OnLumpExportXdtsFromAction),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuLumpExportXdtsInfoFromCell, menu, HandingOn(&MenuBarPrivate::OnLumpExportXdtsFromCell),
              CurrentTimeTableCondition);
    AddCheckAction(ShortcutMenuExportXdtsInfoForCellConvert, menu,
                   Handler(&MenuBarPrivate::OnExportXdtsInfoForCellConvert), NoMemoEditingCondition);
    AddAction(ShortcutMenuEditExportXdtsInfoForCellFormat, menu,
              Handler(&MenuBarPrivate::OnEditExportXdtsInfoForCellFormat), NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSelectAndImportSxfFileInAction, menu, Handler(&MenuBarPrivate::OnImportSxfInAction),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuSelectAndImportSxfFileInCell, menu, Handler(&MenuBarPrivate::OnImportSxfInCell),
              NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSelectAndExportSxfFromAction, menu, HandingOn(&MenuBarPrivate::OnExportSxfFromAction),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuSelectAndExportSxfFromCell, menu, HandingOn(&MenuBarPrivate::OnExportSxfFromCell),
              NoMemoEditingCondition);
    menu->addSeparator();
    // The condition given here is not the last word: RefreshFileMenu sets this entry's enabled
    // state from the grid's selection whenever the File menu is shown.
    AddAction(ShortcutMenuSelectAndImportRemapFile, menu, Handler(&MenuBarPrivate::OnImportRemapFile),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuSelectAndImportRemapFileWithDuration, menu,
              Handler(&MenuBarPrivate::OnImportRemapFileWithDuration), NoMemoEditingCondition);
    menu->addSeparator();
    // Not made with AddSubMenu, because the title key comes from the command's shortcut entry. The
    // submenu starts empty and gets its projects in RefreshFileMenu when the File menu is shown.
    recentProjectsMenu =
        new QMenu(Tr(PPrefInfo::Instance().ShortcutEntry(ShortcutMenuRecentProjects).textKey), mainWindow.data());
    menu->addMenu(recentProjectsMenu);
    // The submenu stands for its command (its entries are the projects), so it carries the id.
    recentProjectsMenu->menuAction()->setProperty(vask::ShortcutIdProperty, ShortcutMenuRecentProjects);
    // Listed with the other submenus so that the next BuildMenus deletes it and AfterRetranslate
    // renews its title.
    subMenus.append({recentProjectsMenu, PPrefInfo::Instance().ShortcutEntry(ShortcutMenuRecentProjects).textKey});
    menu->addSeparator();
    AddAction(ShortcutMenuExit, menu, Handler(&MenuBarPrivate::OnExit), AlwaysEnabled);
}

// Fills four submenus from a table of command ids, one row for each kind of output. The column
// decides the place: 0 is the normal layout, 1 to 3 the 3-second ones and 4 to 6 the 6-second
// ones, so an id in the wrong column lands in the wrong block.
void MenuBarPrivate::BuildPrintMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypePrint, QStringLiteral("MenuTitlePrint"));
    // Each submenu is its kind of output in the normal, then the 3-second, then the 6-second layouts.
    const QString* const groups[][7] = {
        {&ShortcutMenuPrint, &ShortcutMenuPrintSec3Auto, &ShortcutMenuPrintSec3L, &ShortcutMenuPrintSec3S,
         &ShortcutMenuPrintSec6Auto, &ShortcutMenuPrintSec6L, &ShortcutMenuPrintSec6S},
        {&ShortcutMenuOutputJpeg, &ShortcutMenuOutputJpegSec3Auto, &ShortcutMenuOutputJpegSec3L,
         &ShortcutMenuOutputJpegSec3S, &ShortcutMenuOutputJpegSec6Auto, &ShortcutMenuOutputJpegSec6L,
         &ShortcutMenuOutputJpegSec6S},
        {&ShortcutMenuOutputPng, &ShortcutMenuOutputPngSec3Auto, &ShortcutMenuOutputPngSec3L,
         &ShortcutMenuOutputPngSec3S, &ShortcutMenuOutputPngSec6Auto, &ShortcutMenuOutputPngSec6L,
         &ShortcutMenuOutputPngSec6S},
        {&ShortcutMenuSeparateOutputPng, &ShortcutMenuSeparateOutputPngSec3Auto, &ShortcutMenuSeparateOutputPngSec3L,
         &ShortcutMenuSeparateOutputPngSec3S, &ShortcutMenuSeparateOutputPngSec6Auto,
         &ShortcutMenuSeparateOutputPngSec6L, &ShortcutMenuSeparateOutputPngSec6S},
    };
    // Runs parallel to the rows of the table: titles[1] heads the submenu of groups[1]. A new kind
    // of output needs a row, a title and a higher bound in the loop below.
    const QString titles[] = {QStringLiteral("MenuPrint"), QStringLiteral("MenuOutputJpeg"),
                              QStringLiteral("MenuOutputPng"), QStringLiteral("MenuSeparateOutputPng")};
    for (int group = 0; group < 4; ++group) {
        QMenu* subMenu = AddSubMenu(menu, titles[group]);
        for (int entry = 0; entry < 7; ++entry) {
            // A separator before the 3-second and before the 6-second layouts.
            if (entry == 1 || entry == 4)
                subMenu->addSeparator();
            // The same id names the action and is handed to PrintHandler, which serves all 4 * 7 =
            // 28 entries, so the table is the only place where an output command is listed.
            AddAction(*groups[group][entry], subMenu, PrintHandler(*groups[group][entry]), CurrentTimeTableCondition);
        }
    }
    menu->addSeparator();
    AddAction(ShortcutMenuWorkSlips, menu, Handler(&MenuBarPrivate::OnWorkSlips), CurrentTimeTableCondition);
    AddAction(ShortcutMenuCompositeSlip, menu, Handler(&MenuBarPrivate::OnCompositeSlip), CurrentTimeTableCondition);
}

void MenuBarPrivate::BuildEditMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeEdit, QStringLiteral("MenuTitleEdit"));
    // The header has its own undo history beside the one of the time tables, so there are two
    // pairs of entries, each with its own condition.
    AddAction(ShortcutMenuUndoHeader, menu, Handler(&MenuBarPrivate::OnUndoHeader), UndoHeaderCondition);
    AddAction(ShortcutMenuRedoHeader, menu, Handler(&MenuBarPrivate::OnRedoHeader), RedoHeaderCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuUndo, menu, Handler(&MenuBarPrivate::OnUndo), UndoCondition);
    AddAction(ShortcutMenuRedo, menu, Handler(&MenuBarPrivate::OnRedo), RedoCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuRecoverDeleteTimetable, menu, Handler(&MenuBarPrivate::OnRecoverDeleteTimetable),
              RecoverTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuCut, menu, Handler(&MenuBarPrivate::OnCut), CurrentTimeTableCondition);
    AddAction(ShortcutMenuCopy, menu, Handler(&MenuBarPrivate::OnCopy), CurrentTimeTableCondition);
    AddAction(ShortcutMenuPaste, menu, Handler(&MenuBarPrivate::OnPaste), CurrentTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSearchWithinLayer, menu, Handler(&MenuBarPrivate::OnSearchWithinLayer),
              CurrentTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuMoveToSpecificKoma, menu, Handler(&MenuBarPrivate::OnMoveToSpecificKoma),
              CurrentTimeTableCondition);
}

void MenuBarPrivate::BuildClipStudioMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeClipStudio, QStringLiteral("MenuTitleClipStudio"));
    // The marks of the four check entries are set in RefreshClipStudioChecks when this menu is
    // shown.
    AddCheckAction(ShortcutMenuReceiveClipUpdate, menu, Handler(&MenuBarPrivate::OnReceiveClipUpdate),
                   NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuImportTypeAction, menu, Handler(&MenuBarPrivate::OnImportTypeAction),
                   NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuImportXasNullCell, menu, Handler(&MenuBarPrivate::OnImportXasNullCell),
                   NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuNotApplyNullCellToClip, menu, Handler(&MenuBarPrivate::OnNotApplyNullCellToClip),
                   NoMemoEditingCondition);
    menu->addSeparator();
    // Applying hands the sheet on, so the memo tools are finished first; loading below brings data
    // in and uses the plain handler. Each direction has its own condition.
    AddAction(ShortcutMenuApplyXdtsToClip, menu, HandingOn(&MenuBarPrivate::OnApplyXdtsToClip),
              ApplyToClipStudioCondition);
    AddAction(ShortcutMenuLoadRecentXdtsLinkedToClip, menu, Handler(&MenuBarPrivate::OnLoadRecentXdtsLinkedToClip),
              LoadFromClipStudioCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuSetClipPath, menu, Handler(&MenuBarPrivate::OnSetClipPath), NoMemoEditingCondition);
}

void MenuBarPrivate::BuildDisplayMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeDisplay, QStringLiteral("MenuTitleDisplay"));
    AddAction(ShortcutMenuTimetableListView, menu, Handler(&MenuBarPrivate::OnTimetableListView),
              NoMemoEditingCondition);
    menu->addSeparator();
    AddCheckAction(ShortcutMenuShowHeadDummyKomas, menu, Handler(&MenuBarPrivate::OnShowHeadDummyKomas),
                   NoMemoEditingCondition);
    AddAction(ShortcutMenuEditDummyKomasNum, menu, Handler(&MenuBarPrivate::OnEditDummyKomasNum),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuEditDefaultDummyKomasNum, menu, Handler(&MenuBarPrivate::OnEditDefaultDummyKomasNum),
              NoMemoEditingCondition);
    menu->addSeparator();
    // These three are separate check actions that together show one setting. No action group is
    // set up here; RefreshDisplayChecks keeps their marks exclusive by comparing the one stored
    // value with each of them.
    AddCheckAction(ShortcutMenuPageCntPer6Sec, menu, Handler(&MenuBarPrivate::OnPageCntPer6Sec),
                   NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuPageCntPer3Sec, menu, Handler(&MenuBarPrivate::OnPageCntPer3Sec),
                   NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuPageCntNormal, menu, Handler(&MenuBarPrivate::OnPageCntNormal), NoMemoEditingCondition);
    menu->addSeparator();
    AddCheckAction(ShortcutMenuHideCellField, menu, Handler(&MenuBarPrivate::OnHideCellField), NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuEnlarge, menu, Handler(&MenuBarPrivate::OnEnlarge), EnlargeCondition);
    AddAction(ShortcutMenuReduce, menu, Handler(&MenuBarPrivate::OnReduce), ReduceCondition);
    AddAction(ShortcutMenuActualSize, menu, Handler(&MenuBarPrivate::OnActualSize), ActualSizeCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuResizeMainWindow, menu, Handler(&MenuBarPrivate::OnResizeMainWindow), NoMemoEditingCondition);
    menu->addSeparator();
}

void MenuBarPrivate::BuildTimesheetMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeTimesheet, QStringLiteral("MenuTitleTimesheet"));
    AddAction(ShortcutMenuAppendCombinedCut, menu, Handler(&MenuBarPrivate::OnAppendCombinedCut),
              AppendTimeSheetCondition);
    // Removing and reordering share one condition, as both only make sense with more than one
    // sheet; appending is tested separately.
    AddAction(ShortcutMenuRemoveCombinedCut, menu, Handler(&MenuBarPrivate::OnRemoveCombinedCut),
              SeveralTimeSheetsCondition);
    AddAction(ShortcutMenuEditCombinedCutOrder, menu, Handler(&MenuBarPrivate::OnEditCombinedCutOrder),
              SeveralTimeSheetsCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuInitTimesheet, menu, Handler(&MenuBarPrivate::OnInitTimesheet), CurrentTimeTableCondition);
}

void MenuBarPrivate::BuildMemoMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeMemo, QStringLiteral("MenuTitleMemo"));
    // OnShowMenu does not refresh these two marks. The memo tool handle reads them from the
    // actions when a drawing ends, to decide whether memos and their background are shown, so the
    // ids must keep naming checkable actions of the main command level.
    AddCheckAction(ShortcutMenuDisplayMemo, menu, Handler(&MenuBarPrivate::OnDisplayMemo), MemoDisplayCondition);
    AddCheckAction(ShortcutMenuDisplayMemoBackground, menu, Handler(&MenuBarPrivate::OnDisplayMemoBackground),
                   MemoDisplayCondition);
}

void MenuBarPrivate::BuildToolsMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeTools, QStringLiteral("MenuTitleTools"));
    // The four check entries of this menu are set in RefreshToolsChecks when the menu is shown.
    AddCheckAction(ShortcutMenuEnterToConfirmSpecificSymbol, menu,
                   Handler(&MenuBarPrivate::OnEnterToConfirmSpecificSymbol), NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuAutoComplete, menu, Handler(&MenuBarPrivate::OnAutoComplete), NoMemoEditingCondition);
    menu->addSeparator();
    AddCheckAction(ShortcutMenuOnionSkin, menu, Handler(&MenuBarPrivate::OnOnionSkin), NoMemoEditingCondition);
    AddCheckAction(ShortcutMenuUpperCaseTrackNamesInCell, menu, Handler(&MenuBarPrivate::OnUpperCaseTrackNamesInCell),
                   NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuImagesNum, menu, Handler(&MenuBarPrivate::OnImagesNum), CurrentTimeTableCondition);
    AddAction(ShortcutMenuCombinedCutImagesNum, menu, Handler(&MenuBarPrivate::OnCombinedCutImagesNum),
              CurrentTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuConvertAllActionToCell, menu, Handler(&MenuBarPrivate::OnConvertAllActionToCell),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuConvertActionToCell, menu, Handler(&MenuBarPrivate::OnConvertActionToCell),
              CurrentTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuEditDpi, menu, Handler(&MenuBarPrivate::OnEditDpi), NoMemoEditingCondition);
    menu->addSeparator();
    // The two builds, and the two conte commands below, finish the memo tools first; the entries
    // that only set paths do not need to.
    AddAction(ShortcutMenuBuildAfterEffectsNew, menu, HandingOn(&MenuBarPrivate::OnBuildAfterEffectsNew),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuBuildAfterEffectsBase, menu, HandingOn(&MenuBarPrivate::OnBuildAfterEffectsBase),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuSetBaseAfterEffectsAepPath, menu, Handler(&MenuBarPrivate::OnSetBaseAfterEffectsAepPath),
              CurrentTimeTableCondition);
    AddAction(ShortcutMenuSetAfterEffectsPath, menu, Handler(&MenuBarPrivate::OnSetAfterEffectsPath),
              CurrentTimeTableCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuTakeConte, menu, HandingOn(&MenuBarPrivate::OnTakeConte), CurrentTimeTableCondition);
    AddAction(ShortcutMenuTakeConteByMovie, menu, HandingOn(&MenuBarPrivate::OnTakeConteByMovie),
              CurrentTimeTableCondition);
    menu->addSeparator();
    // The pad's handle registers the command's handler; the entry adds its action and condition.
    AddAction(ShortcutShowTenKey, menu, nullptr, CurrentTimeTableCondition);
    AddAction(ShortcutMenuEditTenKey, menu, Handler(&MenuBarPrivate::OnEditTenKey), NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuEditShortcutKey, menu, Handler(&MenuBarPrivate::OnEditShortcutKey), NoMemoEditingCondition);
    AddAction(ShortcutMenuEditInputHistory, menu, Handler(&MenuBarPrivate::OnEditInputHistory), NoMemoEditingCondition);
    AddAction(ShortcutMenuReadSoundCharaNamesFile, menu, Handler(&MenuBarPrivate::OnReadSoundCharaNamesFile),
              NoMemoEditingCondition);
    AddAction(ShortcutMenuEditFreeKeyTexts, menu, Handler(&MenuBarPrivate::OnEditFreeKeyTexts), NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuChangeLogo, menu, Handler(&MenuBarPrivate::OnChangeLogo), NoMemoEditingCondition);
    AddAction(ShortcutMenuEditBackgroundColor, menu, Handler(&MenuBarPrivate::OnEditBackgroundColor),
              NoMemoEditingCondition);
    menu->addSeparator();
}

void MenuBarPrivate::BuildHelpMenu(QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, MenuTypeHelp, QStringLiteral("MenuTitleHelp"));
    AddAction(ShortcutMenuUserManual, menu, Handler(&MenuBarPrivate::OnUserManual), NoMemoEditingCondition);
    menu->addSeparator();
    AddAction(ShortcutMenuVersion, menu, Handler(&MenuBarPrivate::OnVersion), NoMemoEditingCondition);
    AddAction(ShortcutMenuReleaseNote, menu, Handler(&MenuBarPrivate::OnReleaseNote), NoMemoEditingCondition);
}

void MenuBarPrivate::AfterRetranslate() {
    // Covers the menus made by AddSubMenu and the recent projects submenu, each with the key
    // stored when it was built. An entry whose menu is gone is skipped.
    for (const auto& subMenu : qAsConst(subMenus)) {
        if (subMenu.first)
            subMenu.first->setTitle(Tr(subMenu.second));
    }
    // The header is no window of the window manager's: its texts follow here.
    if (HeaderView* header = LumoApp::Instance().HeaderViewWidget())
        header->Retranslate();
}

// Gathers in one pass the state that the command conditions are judged by. The grid and the header
// may be missing; their inputs then say that no memo is edited. The document is used without a
// test, so one must be held whenever a condition is asked about.
CommandConditionInputs MenuBarPrivate::ConditionInputs() const {
    CommandConditionInputs inputs;
    const LumoApp& app = LumoApp::Instance();
    const TimeTableView* view = app.TimeTableViewWidget();
    const HeaderView* header = app.HeaderViewWidget();
    inputs.strokeHeld = PaintCore::AnyStrokeHeld();
    inputs.timeTableMemoEditing = view != nullptr && view->IsMemoEditing();
    inputs.headerMemoEditing = header != nullptr && header->IsMemoEditing();
    // While a memo is drawn on, undo and redo follow its own history.
    if (inputs.timeTableMemoEditing) {
        // The view needs no null test here, because timeTableMemoEditing is true only when there
        // is one; the same holds for the header in the branch below. If neither memo is drawn on,
        // the memo undo inputs keep their initial values.
        inputs.memoCanUndo = view->CanUndoMemo();
        inputs.memoCanRedo = view->CanRedoMemo();
    } else if (inputs.headerMemoEditing) {
        inputs.memoCanUndo = header->CanUndoMemo();
        inputs.memoCanRedo = header->CanRedoMemo();
    }
    const vask::LumoDocument* document = CurrentDocument();
    inputs.timeSheetCount = document->TimeSheetCount();
    inputs.timeTableCount = document->TimeTableCount();
    inputs.currentTimeTableIndex = document->CurrentTimeTableIndex();
    inputs.hasCurrentProject = PPrefInfo::Instance().HasCurrentProject();
    inputs.canUndoHeader = document->CanUndoHeader();
    inputs.canRedoHeader = document->CanRedoHeader();
    // Undo and redo of the grid need a current time table: with index -1 both are false and the
    // document is not even asked. The header's undo and redo above have no such requirement.
    inputs.canUndo = inputs.currentTimeTableIndex >= 0 && document->CanUndo();
    inputs.canRedo = inputs.currentTimeTableIndex >= 0 && document->CanRedo();
    inputs.canRecoverDeletedTimeTable = document->CanRecoverDeletedTimeTable();
    // Without a grid the zoom is taken as 100 percent.
    inputs.zoomPercent = view != nullptr ? view->Scale() : 100;
    inputs.hasLinkedClipFile = !document->LinkedClipFileName().isEmpty();
    return inputs;
}

bool MenuBarPrivate::IsCommandEnabled(int condition) {
    // Nothing is cached: the inputs are collected again for each question, so an answer cannot be
    // out of date, at the price of a full collection per entry.
    return IsCommandConditionMet(condition, ConditionInputs());
}

// Gives the keyboard focus to the grid. OnShowMenu calls it too, so the focus has already moved
// when a menu opens and before its entries are refreshed.
void MenuBarPrivate::BeforeExecute() {
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->setFocus(Qt::OtherFocusReason);
}

// Check marks are brought up to date at the moment a menu is shown, so code that changes a setting
// elsewhere need not know about the menus. Menu types not named here get the focus change only.
void MenuBarPrivate::OnShowMenu(const QString& menuTypeId) {
    BeforeExecute();
    if (menuTypeId == MenuTypeFile)
        RefreshFileMenu();
    else if (menuTypeId == MenuTypeClipStudio)
        RefreshClipStudioChecks();
    else if (menuTypeId == MenuTypeDisplay)
        RefreshDisplayChecks();
    else if (menuTypeId == MenuTypeTools)
        RefreshToolsChecks();
}

void MenuBarPrivate::RefreshFileMenu() {
    // The list is rebuilt from nothing on each showing. QMenu::actions() returns a copy, so
    // deleting inside the loop is sound, and a deleted action removes itself from the menu.
    if (recentProjectsMenu) {
        // The actions belong to the bar; the old ones go with the list they showed.
        for (QAction* action : recentProjectsMenu->actions())
            delete action;
        // The project entries are plain actions without a command id or condition, so the rule
        // that no project is opened while a memo is drawn on has to be applied by hand.
        const bool enabled = !LumoApp::Instance().IsMemoEditing();
        for (const QString& path : PPrefInfo::Instance().RecentProjects()) {
            auto* action = new QAction(path, bar);
            // The path is stored as data as well as shown as text, because RecentProjectsTriggered
            // reads the data to know which project to open.
            action->setData(path);
            action->setEnabled(enabled);
            QObject::connect(action, &QAction::triggered, bar, &MenuBar::RecentProjectsTriggered);
            recentProjectsMenu->addAction(action);
        }
    }
    const PPrefInfo& prefs = PPrefInfo::Instance();
    bar->SetCheckedSilently(ShortcutMenuOutputImageWhenSaving, prefs.BoolValue(AppOutputImageWhenSaving));
    bar->SetCheckedSilently(ShortcutMenuAutosave, prefs.IsAutoSave());
    bar->SetCheckedSilently(ShortcutMenuExportXdtsInfoForCellConvert, prefs.BoolValue(AppIsXdtsForCellConvert));
    bar->SetCheckedSilently(ShortcutMenuNotSaveCameraCoord, prefs.BoolValue(AppIsNotSaveCameraCoord));
    if (QAction* remap = Action(ShortcutMenuSelectAndImportRemapFile)) {
        const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
        // The null test must stay first, since the selection is read through the view. Without a
        // grid the entry is disabled.
        remap->setEnabled(view != nullptr &&
                          vask::IsSingleMainColumnSelection(*CurrentDocument(), view->SelectedIndexList()));
    }
}

void MenuBarPrivate::RefreshClipStudioChecks() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    bar->SetCheckedSilently(ShortcutMenuReceiveClipUpdate, prefs.BoolValue(AppIsReceiveClipStudioUpdate));
    bar->SetCheckedSilently(ShortcutMenuImportTypeAction, prefs.BoolValue(AppIsImportAction));
    bar->SetCheckedSilently(ShortcutMenuImportXasNullCell, prefs.BoolValue(AppIsImportXasNullCell));
    bar->SetCheckedSilently(ShortcutMenuNotApplyNullCellToClip, prefs.BoolValue(AppIsNotApplyNullCellToClip));
}

void MenuBarPrivate::RefreshDisplayChecks() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    // This mark comes from the document and not from the preferences like the others here, so it
    // can change when another document is held.
    bar->SetCheckedSilently(ShortcutMenuShowHeadDummyKomas, CurrentDocument()->ShowHeadDummy());
    // One stored number drives three marks: with 1, the 3-second entry is checked and the other
    // two are cleared. A number other than 0, 1 or 2 leaves all three unchecked.
    const int pageCount = prefs.IntValue(AppPageCntType);
    bar->SetCheckedSilently(ShortcutMenuPageCntPer6Sec, pageCount == PageCountPer6Sec);
    bar->SetCheckedSilently(ShortcutMenuPageCntPer3Sec, pageCount == PageCountPer3Sec);
    bar->SetCheckedSilently(ShortcutMenuPageCntNormal, pageCount == PageCountNormal);
    bar->SetCheckedSilently(ShortcutMenuHideCellField, prefs.BoolValue(AppIsHideCellField));
}

void MenuBarPrivate::RefreshToolsChecks() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    bar->SetCheckedSilently(ShortcutMenuEnterToConfirmSpecificSymbol,
                            prefs.BoolValue(AppIsEnterToConfirmSpecificSymbol));
    bar->SetCheckedSilently(ShortcutMenuAutoComplete, prefs.BoolValue(AppIsAutoComplete));
    bar->SetCheckedSilently(ShortcutMenuOnionSkin, prefs.BoolValue(AppIsOnionSkin));
    bar->SetCheckedSilently(ShortcutMenuUpperCaseTrackNamesInCell, prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
}

// Changes the mark and the stored setting together. The two keys must be the same pair that the
// Refresh method of that menu uses, such as ShortcutMenuOnionSkin with AppIsOnionSkin; with
// another pair, the next showing of the menu would set the mark from a setting that was never
// written.
void MenuBarPrivate::StoreToggle(const QString& commandId, const QString& settingKey, bool checked) {
    bar->SetCheckedSilently(commandId, checked);
    PPrefInfo::Instance().SetValue(settingKey, checked);
}

} // namespace application
