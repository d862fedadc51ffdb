#pragma once

#include "command_conditions.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pmenu_bar_base_p.h"

#include <QPointer>

#include <functional>

class QMenu;

namespace application {

class MenuBar;

// The menu bar's private object: it builds the menus, answers the enable conditions, refreshes the
// check marks and the recent projects when a menu opens, and holds the command handlers. The
// handlers of the File, Clip Studio and exposure-sheet menus are in menu_bar_private_file.cpp, the
// Edit, Display and Memo menus in menu_bar_private_edit.cpp, the Tools and Help menus in
// menu_bar_private_tools.cpp.
class MenuBarPrivate : public vask::PMenuBarBasePrivate {
public:
    using Plain = void (MenuBarPrivate::*)();
    using Checked = void (MenuBarPrivate::*)(bool);

    MenuBarPrivate(MenuBar* bar, QMainWindow* mainWindow);

    void AfterRetranslate() override;
    void BuildMenus(QMenuBar* menuBar) override;
    bool IsCommandEnabled(int condition) override;
    // The grid gets the keyboard focus before every command.
    void BeforeExecute() override;
    void OnShowMenu(const QString& menuTypeId) override;
    void OnHideMenu(const QString&) override {}

    // What the conditions look at, read now from the document, the grid and the header.
    CommandConditionInputs ConditionInputs() const;
    void RefreshFileMenu();
    void RefreshClipStudioChecks();
    void RefreshDisplayChecks();
    void RefreshToolsChecks();

    // --- File menu (menu_bar_private_file.cpp) ------------------------------------------------------
    void OnNewProject();
    void OnLoadProject();
    void OnSaveProject();
    void OnSaveAsProject();
    void OnNotSaveCameraCoord(bool checked);
    void OnAutosave(bool checked);
    void OnEditAutosaveInterval();
    void OnOpenAutosaveDir();
    void OnLoadLatestAutosaveProject();
    void OnImportXdtsInAction();
    void OnImportXdtsInCell();
    void OnExportXdtsFromAction();
    void OnExportXdtsFromCell();
    void OnLumpExportXdtsFromAction();
    void OnLumpExportXdtsFromCell();
    void OnExportXdtsInfoForCellConvert(bool checked);
    void OnEditExportXdtsInfoForCellFormat();
    void OnImportSxfInAction();
    void OnImportSxfInCell();
    void OnExportSxfFromAction();
    void OnExportSxfFromCell();
    void OnImportRemapFile();
    void OnImportRemapFileWithDuration();
    void OnExit();
    void OpenRecentProject(const QString& path);
    // --- Clip Studio menu ----------------------------------------------------------------------------
    void OnReceiveClipUpdate(bool checked);
    void OnImportTypeAction(bool checked);
    void OnImportXasNullCell(bool checked);
    void OnNotApplyNullCellToClip(bool checked);
    void OnApplyXdtsToClip();
    void OnLoadRecentXdtsLinkedToClip();
    void OnSetClipPath();
    // --- Exposure-sheet menu -------------------------------------------------------------------------
    void OnAppendCombinedCut();
    void OnRemoveCombinedCut();
    void OnInitTimesheet();

    // --- Edit, Display and Memo menus (menu_bar_private_edit.cpp) -------------------------------------
    void OnUndo();
    void OnRedo();
    void OnUndoHeader();
    void OnRedoHeader();
    void OnRecoverDeleteTimetable();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnSearchWithinLayer();
    void OnMoveToSpecificKoma();
    void OnHideCellField(bool checked);
    void OnDisplayMemo(bool checked);
    void OnDisplayMemoBackground(bool checked);
    void OnShowHeadDummyKomas(bool checked);
    void OnPageCntPer6Sec(bool checked);
    void OnPageCntPer3Sec(bool checked);
    void OnPageCntNormal(bool checked);
    void OnEnlarge();
    void OnReduce();
    void OnActualSize();
    void OnResizeMainWindow();

    // --- Tools and Help menus (menu_bar_private_tools.cpp) ---------------------------------------------
    void OnEnterToConfirmSpecificSymbol(bool checked);
    void OnAutoComplete(bool checked);
    void OnOnionSkin(bool checked);
    void OnUpperCaseTrackNamesInCell(bool checked);
    void OnConvertAllActionToCell();
    void OnConvertActionToCell();
    void OnBuildAfterEffectsNew();
    void OnBuildAfterEffectsBase();
    void OnSetAfterEffectsPath();
    void OnSetBaseAfterEffectsAepPath();
    void OnTakeConte();
    void OnTakeConteByMovie();
    void OnEditShortcutKey();
    void OnEditTenKey();
    void OnEditInputHistory();
    void OnReadSoundCharaNamesFile();
    void OnChangeLogo();
    void OnEditBackgroundColor();
    void OnUserManual();
    void OnVersion();

    // --- The sheet dialogs (menu_bar_private_sheet.cpp) -------------------------------------------
    void OnWorkSlips();
    void OnCompositeSlip();
    void OnImagesNum();
    void OnCombinedCutImagesNum();
    void OnEditCombinedCutOrder();
    void OnEditDpi();
    void OnEditFreeKeyTexts();
    void OnReleaseNote();
    void OnEditDefaultDummyKomasNum();
    void OnEditDummyKomasNum();
    void OnTimetableListView();

    // --- Print menu and the pictures on save (menu_bar_private_print.cpp) --------------------------------
    void OnOutputImageWhenSaving(bool checked);
    void OnSelectOutputImageTypeWhenSaving();
    // After a save that succeeded: the pictures beside the project, when switched on.
    void AfterSave(bool saved);

    QPointer<QMenu> recentProjectsMenu;

private:
    void BuildFileMenu(QMenuBar* menuBar);
    void BuildPrintMenu(QMenuBar* menuBar);
    void BuildEditMenu(QMenuBar* menuBar);
    void BuildClipStudioMenu(QMenuBar* menuBar);
    void BuildDisplayMenu(QMenuBar* menuBar);
    void BuildTimesheetMenu(QMenuBar* menuBar);
    void BuildMemoMenu(QMenuBar* menuBar);
    void BuildToolsMenu(QMenuBar* menuBar);
    void BuildHelpMenu(QMenuBar* menuBar);
    // A plain submenu titled by the catalogue key; it carries no menu type, so opening it refreshes
    // nothing and its commands are checked only when they fire.
    QMenu* AddSubMenu(QMenu* parent, const QString& titleKey);

    vask::PCommandHandlerBase* Handler(Plain execute);
    vask::PCommandHandlerBase* Handler(Checked execute);
    // The handler of a command that hands the document on (a save, a print, pictures, an export,
    // the painting program, After Effects, the storyboard movie): what the memo tools show
    // unfinished is committed first and goes with it.
    vask::PCommandHandlerBase* HandingOn(Plain execute);
    vask::PCommandHandlerBase* HandingOn(std::function<void()> run);
    // The handler of a print or picture command, which runs it by its id.
    vask::PCommandHandlerBase* PrintHandler(const QString& commandId);

    // A settings toggle: the command's mark follows the new state silently and the setting stores it.
    void StoreToggle(const QString& commandId, const QString& settingKey, bool checked);

    MenuBar* bar;
    // The submenus and their title keys, retitled after a language switch.
    QList<QPair<QPointer<QMenu>, QString>> subMenus;
};

} // namespace application
