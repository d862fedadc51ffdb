/*
 * Defines the strings that identify user commands, as plain constants with no logic of their own:
 * a shortcut entry, an action and a stored binding belong together because they use equal text.
 * Each constant defined here, apart from CommandIdPrefix, holds exactly its own name, so the ids
 * stay distinct while that pattern is kept. The inline keyword gives the program one shared object
 * per constant, however many source files include the header. The language ids and command levels
 * come from vask through using-declarations, which name the same entities and copy nothing, so
 * their values are decided there.
 */
#pragma once

#include "core/prefs/pcommand_ids.h"

#include <QString>

// The id of every user command: the key of its entry in the shortcut table, of its action in
// PCommander and of its binding in shortcut_key.ini (so the spellings are stored and must not change).
namespace application {

// Every command id begins with this; the rest is the catalogue key of the command's text, but for
// the few exceptions the shortcut table lists.
inline const QString CommandIdPrefix = QStringLiteral("Shortcut");

// Command levels of PCommander: the framework's.
using vask::CommandLevelMain;
using vask::CommandLevelSearch;

// --- File menu ---------------------------------------------------------------------------------------
inline const QString ShortcutMenuNewProject = QStringLiteral("ShortcutMenuNewProject");
// The text is written twice, as identifier and as literal, and the compiler checks only the
// identifier. A slip in the literal still builds, but the command then has an id that a binding
// stored under the intended spelling does not match. When adding an id, copy the identifier into
// the literal unchanged.
inline const QString ShortcutMenuLoadProject = QStringLiteral("ShortcutMenuLoadProject");
inline const QString ShortcutMenuOpenFromGoogleDrive = QStringLiteral("ShortcutMenuOpenFromGoogleDrive");
// An example of the prefix rule: taking the 8 characters of CommandIdPrefix off
// "ShortcutMenuSaveProject" leaves "MenuSaveProject". "Menu" belongs to the remainder, not to the
// prefix, so removing "ShortcutMenu" would give the wrong key. Renaming an id therefore affects
// the text lookup as well as the stored binding.
inline const QString ShortcutMenuSaveProject = QStringLiteral("ShortcutMenuSaveProject");
inline const QString ShortcutMenuSaveAsProject = QStringLiteral("ShortcutMenuSaveAsProject");
inline const QString ShortcutMenuSaveAsToGoogleDrive = QStringLiteral("ShortcutMenuSaveAsToGoogleDrive");
inline const QString ShortcutMenuNotSaveCameraCoord = QStringLiteral("ShortcutMenuNotSaveCameraCoord");
inline const QString ShortcutMenuOutputImageWhenSaving = QStringLiteral("ShortcutMenuOutputImageWhenSaving");
// An id too long for one line has its literal on the next line, unbroken, so that a text search
// for the whole id still finds both the constant and its value. QStringLiteral needs a string
// literal as its argument, which is why the ids spell the prefix out instead of joining
// CommandIdPrefix to a remainder; changing that constant alone changes none of them.
inline const QString ShortcutMenuSelectOutputImageTypeWhenSaving =
    QStringLiteral("ShortcutMenuSelectOutputImageTypeWhenSaving");
// "Autosave" is one word with a small s in this id and the three after it, but the setting in
// settings/pref_keys.h is spelt AppIsAutoSave. QString compares case-sensitively by default, so a
// key built from one spelling does not match the other.
inline const QString ShortcutMenuAutosave = QStringLiteral("ShortcutMenuAutosave");
inline const QString ShortcutMenuEditAutosaveInterval = QStringLiteral("ShortcutMenuEditAutosaveInterval");
inline const QString ShortcutMenuOpenAutosaveDir = QStringLiteral("ShortcutMenuOpenAutosaveDir");
inline const QString ShortcutMenuLoadLatestAutosaveProject = QStringLiteral("ShortcutMenuLoadLatestAutosaveProject");
// Import and export are each split by target, giving four ids: import ends in InAction or InCell,
// export in FromAction or FromCell. Because the target is part of the id and not a parameter, each
// combination can have a key binding of its own.
inline const QString ShortcutMenuSelectAndImportXdtsFileInAction =
    QStringLiteral("ShortcutMenuSelectAndImportXdtsFileInAction");
inline const QString ShortcutMenuSelectAndImportXdtsFileInCell =
    QStringLiteral("ShortcutMenuSelectAndImportXdtsFileInCell");
inline const QString ShortcutMenuSelectAndExportXdtsFileFromAction =
    QStringLiteral("ShortcutMenuSelectAndExportXdtsFileFromAction");
inline const QString ShortcutMenuSelectAndExportXdtsFileFromCell =
    QStringLiteral("ShortcutMenuSelectAndExportXdtsFileFromCell");
// The lump export ids say XdtsInfo where the four ids above say XdtsFile, and they have no
// SelectAnd. Only the FromAction and FromCell endings carry over, so these names cannot be derived
// from the others by changing a single word.
inline const QString ShortcutMenuLumpExportXdtsInfoFromAction =
    QStringLiteral("ShortcutMenuLumpExportXdtsInfoFromAction");
inline const QString ShortcutMenuLumpExportXdtsInfoFromCell = QStringLiteral("ShortcutMenuLumpExportXdtsInfoFromCell");
inline const QString ShortcutMenuExportXdtsInfoForCellConvert =
    QStringLiteral("ShortcutMenuExportXdtsInfoForCellConvert");
inline const QString ShortcutMenuEditExportXdtsInfoForCellFormat =
    QStringLiteral("ShortcutMenuEditExportXdtsInfoForCellFormat");
inline const QString ShortcutMenuSelectAndImportSxfFileInAction =
    QStringLiteral("ShortcutMenuSelectAndImportSxfFileInAction");
inline const QString ShortcutMenuSelectAndImportSxfFileInCell =
    QStringLiteral("ShortcutMenuSelectAndImportSxfFileInCell");
// The Sxf export ids leave out the word File that their Xdts counterparts have. Replacing Xdts by
// Sxf in "ShortcutMenuSelectAndExportXdtsFileFromAction" gives
// "ShortcutMenuSelectAndExportSxfFileFromAction", which is not this id. The import ids do follow
// the replacement, so the two directions must not be treated alike.
inline const QString ShortcutMenuSelectAndExportSxfFromAction =
    QStringLiteral("ShortcutMenuSelectAndExportSxfFromAction");
inline const QString ShortcutMenuSelectAndExportSxfFromCell = QStringLiteral("ShortcutMenuSelectAndExportSxfFromCell");
inline const QString ShortcutMenuSelectAndImportRemapFile = QStringLiteral("ShortcutMenuSelectAndImportRemapFile");
// The id above is the beginning of this one, so a startsWith test for
// ShortcutMenuSelectAndImportRemapFile accepts both commands. Compare for equality to tell them
// apart.
inline const QString ShortcutMenuSelectAndImportRemapFileWithDuration =
    QStringLiteral("ShortcutMenuSelectAndImportRemapFileWithDuration");
inline const QString ShortcutMenuRecentProjects = QStringLiteral("ShortcutMenuRecentProjects");
inline const QString ShortcutMenuExit = QStringLiteral("ShortcutMenuExit");

// --- Print menu --------------------------------------------------------------------------------------
inline const QString ShortcutMenuPrint = QStringLiteral("ShortcutMenuPrint");
// The print and output ids form a regular grid. Four bases (ShortcutMenuPrint,
// ShortcutMenuOutputJpeg, ShortcutMenuOutputPng and ShortcutMenuSeparateOutputPng) each have a
// bare id and six endings, made of Sec3 or Sec6 followed by Auto, L or S: 4 x (1 + 2 x 3) = 28
// ids. A new ending needs a line under all four bases to keep the grid complete.
inline const QString ShortcutMenuPrintSec3Auto = QStringLiteral("ShortcutMenuPrintSec3Auto");
inline const QString ShortcutMenuPrintSec3L = QStringLiteral("ShortcutMenuPrintSec3L");
inline const QString ShortcutMenuPrintSec3S = QStringLiteral("ShortcutMenuPrintSec3S");
inline const QString ShortcutMenuPrintSec6Auto = QStringLiteral("ShortcutMenuPrintSec6Auto");
inline const QString ShortcutMenuPrintSec6L = QStringLiteral("ShortcutMenuPrintSec6L");
inline const QString ShortcutMenuPrintSec6S = QStringLiteral("ShortcutMenuPrintSec6S");
inline const QString ShortcutMenuOutputJpeg = QStringLiteral("ShortcutMenuOutputJpeg");
// The bare ShortcutMenuOutputJpeg is an id in its own right and also the beginning of the six that
// follow. A prefix test with it would match seven commands, so it must be compared as a whole
// string.
inline const QString ShortcutMenuOutputJpegSec3Auto = QStringLiteral("ShortcutMenuOutputJpegSec3Auto");
inline const QString ShortcutMenuOutputJpegSec3L = QStringLiteral("ShortcutMenuOutputJpegSec3L");
inline const QString ShortcutMenuOutputJpegSec3S = QStringLiteral("ShortcutMenuOutputJpegSec3S");
inline const QString ShortcutMenuOutputJpegSec6Auto = QStringLiteral("ShortcutMenuOutputJpegSec6Auto");
inline const QString ShortcutMenuOutputJpegSec6L = QStringLiteral("ShortcutMenuOutputJpegSec6L");
inline const QString ShortcutMenuOutputJpegSec6S = QStringLiteral("ShortcutMenuOutputJpegSec6S");
inline const QString ShortcutMenuOutputPng = QStringLiteral("ShortcutMenuOutputPng");
// An id put together at run time, such as ShortcutMenuOutputPng joined with "Sec3L", equals the
// matching constant because QString compares by content and not by object. This holds only while
// the endings are spelt the same under each base; one irregular literal would make the joined id
// match nothing.
inline const QString ShortcutMenuOutputPngSec3Auto = QStringLiteral("ShortcutMenuOutputPngSec3Auto");
inline const QString ShortcutMenuOutputPngSec3L = QStringLiteral("ShortcutMenuOutputPngSec3L");
inline const QString ShortcutMenuOutputPngSec3S = QStringLiteral("ShortcutMenuOutputPngSec3S");
inline const QString ShortcutMenuOutputPngSec6Auto = QStringLiteral("ShortcutMenuOutputPngSec6Auto");
inline const QString ShortcutMenuOutputPngSec6L = QStringLiteral("ShortcutMenuOutputPngSec6L");
inline const QString ShortcutMenuOutputPngSec6S = QStringLiteral("ShortcutMenuOutputPngSec6S");
inline const QString ShortcutMenuSeparateOutputPng = QStringLiteral("ShortcutMenuSeparateOutputPng");
// This family contains "OutputPng" but does not begin with ShortcutMenuOutputPng. A prefix test
// for that base leaves these ids out, while a substring test for "OutputPng" takes in both
// families, 7 + 7 = 14 ids.
inline const QString ShortcutMenuSeparateOutputPngSec3Auto = QStringLiteral("ShortcutMenuSeparateOutputPngSec3Auto");
inline const QString ShortcutMenuSeparateOutputPngSec3L = QStringLiteral("ShortcutMenuSeparateOutputPngSec3L");
inline const QString ShortcutMenuSeparateOutputPngSec3S = QStringLiteral("ShortcutMenuSeparateOutputPngSec3S");
inline const QString ShortcutMenuSeparateOutputPngSec6Auto = QStringLiteral("ShortcutMenuSeparateOutputPngSec6Auto");
inline const QString ShortcutMenuSeparateOutputPngSec6L = QStringLiteral("ShortcutMenuSeparateOutputPngSec6L");
inline const QString ShortcutMenuSeparateOutputPngSec6S = QStringLiteral("ShortcutMenuSeparateOutputPngSec6S");
// This id and the next stand outside the 28-id grid: they have no Sec3 or Sec6 forms, so joining
// one of the grid's endings to them gives no defined id.
inline const QString ShortcutMenuWorkSlips = QStringLiteral("ShortcutMenuWorkSlips");
inline const QString ShortcutMenuCompositeSlip = QStringLiteral("ShortcutMenuCompositeSlip");

// --- Edit menu ---------------------------------------------------------------------------------------
inline const QString ShortcutMenuUndoHeader = QStringLiteral("ShortcutMenuUndoHeader");
inline const QString ShortcutMenuRedoHeader = QStringLiteral("ShortcutMenuRedoHeader");
// The plain ids and the Header ids are four separate keys, although ShortcutMenuUndo is the
// beginning of ShortcutMenuUndoHeader and ShortcutMenuRedo of ShortcutMenuRedoHeader. A binding
// stored for one form says nothing about the other.
inline const QString ShortcutMenuUndo = QStringLiteral("ShortcutMenuUndo");
inline const QString ShortcutMenuRedo = QStringLiteral("ShortcutMenuRedo");
inline const QString ShortcutMenuRecoverDeleteTimetable = QStringLiteral("ShortcutMenuRecoverDeleteTimetable");
// These are not the ids of the memo commands in the grid context menu, which are
// ShortcutCutTimeTableMemo and ShortcutCopyTimeTableMemo. As each id is its own key in the
// shortcut table, binding a key to this command leaves the memo command as it was.
inline const QString ShortcutMenuCut = QStringLiteral("ShortcutMenuCut");
inline const QString ShortcutMenuCopy = QStringLiteral("ShortcutMenuCopy");
inline const QString ShortcutMenuPaste = QStringLiteral("ShortcutMenuPaste");
inline const QString ShortcutMenuSearchWithinLayer = QStringLiteral("ShortcutMenuSearchWithinLayer");
inline const QString ShortcutMenuMoveToSpecificKoma = QStringLiteral("ShortcutMenuMoveToSpecificKoma");

// --- Clip Studio menu --------------------------------------------------------------------------------
inline const QString ShortcutMenuReceiveClipUpdate = QStringLiteral("ShortcutMenuReceiveClipUpdate");
// The ids of this menu say Clip, whereas the related-looking keys in settings/pref_keys.h say
// ClipStudio, as in AppIsReceiveClipStudioUpdate beside ShortcutMenuReceiveClipUpdate. Setting
// keys cannot be formed by exchanging the prefix alone.
inline const QString ShortcutMenuImportTypeAction = QStringLiteral("ShortcutMenuImportTypeAction");
inline const QString ShortcutMenuImportXasNullCell = QStringLiteral("ShortcutMenuImportXasNullCell");
inline const QString ShortcutMenuNotApplyNullCellToClip = QStringLiteral("ShortcutMenuNotApplyNullCellToClip");
inline const QString ShortcutMenuLoadRecentXdtsLinkedToClip = QStringLiteral("ShortcutMenuLoadRecentXdtsLinkedToClip");
inline const QString ShortcutMenuApplyXdtsToClip = QStringLiteral("ShortcutMenuApplyXdtsToClip");
inline const QString ShortcutMenuSetClipPath = QStringLiteral("ShortcutMenuSetClipPath");

// --- Display menu ------------------------------------------------------------------------------------
inline const QString ShortcutMenuTimetableListView = QStringLiteral("ShortcutMenuTimetableListView");
inline const QString ShortcutMenuShowHeadDummyKomas = QStringLiteral("ShortcutMenuShowHeadDummyKomas");
inline const QString ShortcutMenuEditDummyKomasNum = QStringLiteral("ShortcutMenuEditDummyKomasNum");
inline const QString ShortcutMenuEditDefaultDummyKomasNum = QStringLiteral("ShortcutMenuEditDefaultDummyKomasNum");
// In the PageCnt ids the number comes before Sec (Per6Sec, Per3Sec), while the print ids put it
// after (Sec6, Sec3). Code that picks the number out of an id, or builds an id from it, must treat
// the two groups differently.
inline const QString ShortcutMenuPageCntPer6Sec = QStringLiteral("ShortcutMenuPageCntPer6Sec");
inline const QString ShortcutMenuPageCntPer3Sec = QStringLiteral("ShortcutMenuPageCntPer3Sec");
inline const QString ShortcutMenuPageCntNormal = QStringLiteral("ShortcutMenuPageCntNormal");
inline const QString ShortcutMenuHideCellField = QStringLiteral("ShortcutMenuHideCellField");
inline const QString ShortcutMenuEnlarge = QStringLiteral("ShortcutMenuEnlarge");
inline const QString ShortcutMenuReduce = QStringLiteral("ShortcutMenuReduce");
inline const QString ShortcutMenuActualSize = QStringLiteral("ShortcutMenuActualSize");
inline const QString ShortcutMenuResizeMainWindow = QStringLiteral("ShortcutMenuResizeMainWindow");
inline const QString ShortcutMenuAnotherWindowColor = QStringLiteral("ShortcutMenuAnotherWindowColor");

// --- Time-sheet menu ---------------------------------------------------------------------------------
inline const QString ShortcutMenuAppendCombinedCut = QStringLiteral("ShortcutMenuAppendCombinedCut");
// The counterpart of ShortcutMenuAppendCombinedCut is spelt with Remove, while the layer and memo
// ids of the grid context menu pair their commands with Delete in several places. The verbs are
// part of the stored ids, so making them uniform would cut commands off from their saved bindings.
inline const QString ShortcutMenuRemoveCombinedCut = QStringLiteral("ShortcutMenuRemoveCombinedCut");
inline const QString ShortcutMenuEditCombinedCutOrder = QStringLiteral("ShortcutMenuEditCombinedCutOrder");
inline const QString ShortcutMenuInitTimesheet = QStringLiteral("ShortcutMenuInitTimesheet");

// --- Memo menu ---------------------------------------------------------------------------------------
inline const QString ShortcutMenuDisplayMemo = QStringLiteral("ShortcutMenuDisplayMemo");
inline const QString ShortcutMenuDisplayMemoBackground = QStringLiteral("ShortcutMenuDisplayMemoBackground");
// Four ids end in BackgroundImage and differ only in the verb: Show, Select, Delete and Edit. The
// id above ends in MemoBackground and is not one of them, and ShortcutMenuEditBackgroundColor,
// further down, differs from ShortcutMenuEditBackgroundImage only in its last word.
inline const QString ShortcutMenuShowBackgroundImage = QStringLiteral("ShortcutMenuShowBackgroundImage");
inline const QString ShortcutMenuSelectBackgroundImage = QStringLiteral("ShortcutMenuSelectBackgroundImage");
inline const QString ShortcutMenuDeleteBackgroundImage = QStringLiteral("ShortcutMenuDeleteBackgroundImage");
inline const QString ShortcutMenuEditBackgroundImage = QStringLiteral("ShortcutMenuEditBackgroundImage");

// --- Tools menu --------------------------------------------------------------------------------------
inline const QString ShortcutMenuEnterToConfirmSpecificSymbol =
    QStringLiteral("ShortcutMenuEnterToConfirmSpecificSymbol");
// The command id and the setting key are two different strings: ShortcutMenuAutoComplete here and
// AppIsAutoComplete in settings/pref_keys.h, and likewise ShortcutMenuOnionSkin and
// AppIsOnionSkin. The first kind is stored in shortcut_key.ini, the second in app.ini, so neither
// can stand in for the other in a lookup.
inline const QString ShortcutMenuAutoComplete = QStringLiteral("ShortcutMenuAutoComplete");
inline const QString ShortcutMenuOnionSkin = QStringLiteral("ShortcutMenuOnionSkin");
inline const QString ShortcutMenuUpperCaseTrackNamesInCell = QStringLiteral("ShortcutMenuUpperCaseTrackNamesInCell");
inline const QString ShortcutMenuImagesNum = QStringLiteral("ShortcutMenuImagesNum");
inline const QString ShortcutMenuCombinedCutImagesNum = QStringLiteral("ShortcutMenuCombinedCutImagesNum");
inline const QString ShortcutMenuConvertAllActionToCell = QStringLiteral("ShortcutMenuConvertAllActionToCell");
inline const QString ShortcutMenuConvertActionToCell = QStringLiteral("ShortcutMenuConvertActionToCell");
inline const QString ShortcutMenuEditDpi = QStringLiteral("ShortcutMenuEditDpi");
inline const QString ShortcutMenuBuildAfterEffectsNew = QStringLiteral("ShortcutMenuBuildAfterEffectsNew");
inline const QString ShortcutMenuBuildAfterEffectsBase = QStringLiteral("ShortcutMenuBuildAfterEffectsBase");
inline const QString ShortcutMenuSetBaseAfterEffectsAepPath = QStringLiteral("ShortcutMenuSetBaseAfterEffectsAepPath");
inline const QString ShortcutMenuSetAfterEffectsPath = QStringLiteral("ShortcutMenuSetAfterEffectsPath");
inline const QString ShortcutMenuTakeConte = QStringLiteral("ShortcutMenuTakeConte");
// ShortcutMenuTakeConte is the beginning of this id, so the two need a whole-string comparison.
// The same ByMovie ending marks LatestPathConteByMovie among the latest paths.
inline const QString ShortcutMenuTakeConteByMovie = QStringLiteral("ShortcutMenuTakeConteByMovie");
inline const QString ShortcutMenuEditShortcutKey = QStringLiteral("ShortcutMenuEditShortcutKey");
inline const QString ShortcutMenuEditTenKey = QStringLiteral("ShortcutMenuEditTenKey");
inline const QString ShortcutMenuEditInputHistory = QStringLiteral("ShortcutMenuEditInputHistory");
inline const QString ShortcutMenuReadSoundCharaNamesFile = QStringLiteral("ShortcutMenuReadSoundCharaNamesFile");
inline const QString ShortcutMenuEditFreeKeyTexts = QStringLiteral("ShortcutMenuEditFreeKeyTexts");
inline const QString ShortcutMenuChangeLogo = QStringLiteral("ShortcutMenuChangeLogo");
inline const QString ShortcutMenuEditBackgroundColor = QStringLiteral("ShortcutMenuEditBackgroundColor");
inline const QString ShortcutMenuGoogleClientId = QStringLiteral("ShortcutMenuGoogleClientId");
// The four FileManagement ids differ only in the word after ShortcutMenu: Lumo, Image, Movie or
// Text. Keeping the ending the same for a further kind lets a reader find the whole group with one
// search.
inline const QString ShortcutMenuLumoFileManagement = QStringLiteral("ShortcutMenuLumoFileManagement");
inline const QString ShortcutMenuImageFileManagement = QStringLiteral("ShortcutMenuImageFileManagement");
inline const QString ShortcutMenuMovieFileManagement = QStringLiteral("ShortcutMenuMovieFileManagement");
inline const QString ShortcutMenuTextFileManagement = QStringLiteral("ShortcutMenuTextFileManagement");

// --- Language menu -----------------------------------------------------------------------------------
// The framework's language menu.
using vask::ShortcutMenuLangEnglish;
using vask::ShortcutMenuLangJapanese;

// --- Help menu ---------------------------------------------------------------------------------------
inline const QString ShortcutMenuUserManual = QStringLiteral("ShortcutMenuUserManual");
inline const QString ShortcutMenuVersion = QStringLiteral("ShortcutMenuVersion");
inline const QString ShortcutMenuReleaseNote = QStringLiteral("ShortcutMenuReleaseNote");

// --- Search window -----------------------------------------------------------------------------------
inline const QString ShortcutFindNext = QStringLiteral("ShortcutFindNext");
// From the search window on, the ids have no "Menu" after the prefix: ShortcutFindPrev leaves
// "FindPrev" when the prefix is removed. Testing for "ShortcutMenu" therefore misses these
// commands; CommandIdPrefix is the beginning that covers both sorts.
inline const QString ShortcutFindPrev = QStringLiteral("ShortcutFindPrev");

// --- Grid context menu -------------------------------------------------------------------------------
inline const QString ShortcutActivateTimetableMemo = QStringLiteral("ShortcutActivateTimetableMemo");
inline const QString ShortcutDeleteTimetableMemo = QStringLiteral("ShortcutDeleteTimetableMemo");
inline const QString ShortcutInsertFrames = QStringLiteral("ShortcutInsertFrames");
inline const QString ShortcutRemoveFrames = QStringLiteral("ShortcutRemoveFrames");
// The inserting and the removing id both say IntoAllLayers. "ShortcutRemoveFramesFromAllLayers"
// would read more naturally but matches no id, so use the constant and do not retype the text.
inline const QString ShortcutInsertFramesIntoAllLayers = QStringLiteral("ShortcutInsertFramesIntoAllLayers");
inline const QString ShortcutRemoveFramesIntoAllLayers = QStringLiteral("ShortcutRemoveFramesIntoAllLayers");
inline const QString ShortcutInsertLayer = QStringLiteral("ShortcutInsertLayer");
inline const QString ShortcutAddLayer = QStringLiteral("ShortcutAddLayer");
inline const QString ShortcutDeleteLayer = QStringLiteral("ShortcutDeleteLayer");
// The NameUnchanged forms follow the three ids above for Insert and Add, but not for deletion:
// ShortcutDeleteLayer pairs with ShortcutRemoveLayerNameUnchanged. Adding "NameUnchanged" to the
// plain id works for two of the three and gives an unknown id for the last.
inline const QString ShortcutInsertLayerNameUnchanged = QStringLiteral("ShortcutInsertLayerNameUnchanged");
inline const QString ShortcutAddLayerNameUnchanged = QStringLiteral("ShortcutAddLayerNameUnchanged");
inline const QString ShortcutRemoveLayerNameUnchanged = QStringLiteral("ShortcutRemoveLayerNameUnchanged");
// Hide and Show are each combined with SelectedLayers and AllLayers, giving four ids. Each
// direction has its own id, so there is no single toggle id to bind.
inline const QString ShortcutHideSelectedLayers = QStringLiteral("ShortcutHideSelectedLayers");
inline const QString ShortcutShowSelectedLayers = QStringLiteral("ShortcutShowSelectedLayers");
inline const QString ShortcutHideAllLayers = QStringLiteral("ShortcutHideAllLayers");
inline const QString ShortcutShowAllLayers = QStringLiteral("ShortcutShowAllLayers");
inline const QString ShortcutAttentionFrame = QStringLiteral("ShortcutAttentionFrame");
// The counterpart is made by putting Delete straight after the prefix: ShortcutAttentionFrame
// becomes ShortcutDeleteAttentionFrame, and ShortcutCellReplace becomes ShortcutDeleteCellReplace.
// The repeat commands below do not follow this form.
inline const QString ShortcutDeleteAttentionFrame = QStringLiteral("ShortcutDeleteAttentionFrame");
inline const QString ShortcutCellReplace = QStringLiteral("ShortcutCellReplace");
inline const QString ShortcutDeleteCellReplace = QStringLiteral("ShortcutDeleteCellReplace");
// Here and in the next id the word is spelt TimeTable, while the activating and deleting memo ids
// above spell it Timetable. The difference of one capital is part of the stored key, so a
// case-sensitive lookup with the wrong form finds nothing.
inline const QString ShortcutCutTimeTableMemo = QStringLiteral("ShortcutCutTimeTableMemo");
inline const QString ShortcutCopyTimeTableMemo = QStringLiteral("ShortcutCopyTimeTableMemo");
inline const QString ShortcutChangeTimetableFontColorId = QStringLiteral("ShortcutChangeTimetableFontColorId");
inline const QString ShortcutRepeatEditOn = QStringLiteral("ShortcutRepeatEditOn");
inline const QString ShortcutReleaseRepeat = QStringLiteral("ShortcutReleaseRepeat");

// --- Time-table tabs ---------------------------------------------------------------------------------
inline const QString ShortcutAddTimetable = QStringLiteral("ShortcutAddTimetable");

// --- Paint tools -------------------------------------------------------------------------------------
inline const QString ShortcutPaintPen = QStringLiteral("ShortcutPaintPen");
// The three erasers have separate ids that differ only in the last letter, S, M or L, so each can
// be bound to its own key. There is no id for an eraser without a letter.
inline const QString ShortcutPaintEraserS = QStringLiteral("ShortcutPaintEraserS");
inline const QString ShortcutPaintEraserM = QStringLiteral("ShortcutPaintEraserM");
inline const QString ShortcutPaintEraserL = QStringLiteral("ShortcutPaintEraserL");
inline const QString ShortcutPaintLine = QStringLiteral("ShortcutPaintLine");
inline const QString ShortcutPaintBucket = QStringLiteral("ShortcutPaintBucket");
inline const QString ShortcutPaintRectangleSelection = QStringLiteral("ShortcutPaintRectangleSelection");
inline const QString ShortcutPaintRotation = QStringLiteral("ShortcutPaintRotation");
inline const QString ShortcutPaintText = QStringLiteral("ShortcutPaintText");
inline const QString ShortcutPaintStampCircle = QStringLiteral("ShortcutPaintStampCircle");
inline const QString ShortcutPaintStampTriangle = QStringLiteral("ShortcutPaintStampTriangle");
inline const QString ShortcutPaintResize = QStringLiteral("ShortcutPaintResize");

// --- Symbol keys -------------------------------------------------------------------------------------
inline const QString ShortcutInputTick1 = QStringLiteral("ShortcutInputTick1");
// The digits count from 1. An index that starts at 0 needs one added before it is joined to
// "ShortcutInputTick": index 1 gives this id.
inline const QString ShortcutInputTick2 = QStringLiteral("ShortcutInputTick2");
inline const QString ShortcutInputNullCell = QStringLiteral("ShortcutInputNullCell");

// --- Grid operation keys -----------------------------------------------------------------------------
inline const QString ShortcutInputIncrement = QStringLiteral("ShortcutInputIncrement");
inline const QString ShortcutInputDecrement = QStringLiteral("ShortcutInputDecrement");
inline const QString ShortcutMoveToPrevEnteredKoma = QStringLiteral("ShortcutMoveToPrevEnteredKoma");
inline const QString ShortcutMoveToNextEnteredKoma = QStringLiteral("ShortcutMoveToNextEnteredKoma");
inline const QString ShortcutMoveTopPage = QStringLiteral("ShortcutMoveTopPage");
inline const QString ShortcutMoveEndPage = QStringLiteral("ShortcutMoveEndPage");
inline const QString ShortcutMoveUpOnePage = QStringLiteral("ShortcutMoveUpOnePage");
inline const QString ShortcutMoveDownOnePage = QStringLiteral("ShortcutMoveDownOnePage");
// The MoveShift ids put the direction last, while the paging ids above put it before OnePage, as
// in ShortcutMoveUpOnePage. "ShortcutMoveUp" with no further ending is not an id.
inline const QString ShortcutMoveShiftUp = QStringLiteral("ShortcutMoveShiftUp");
inline const QString ShortcutMoveShiftDown = QStringLiteral("ShortcutMoveShiftDown");
inline const QString ShortcutMoveShiftLeft = QStringLiteral("ShortcutMoveShiftLeft");
inline const QString ShortcutMoveShiftRight = QStringLiteral("ShortcutMoveShiftRight");

// --- Fixed commands without a key --------------------------------------------------------------------
inline const QString ShortcutShowTenKey = QStringLiteral("ShortcutShowTenKey");
// A command without a key still needs an id, because the id is also what its action in PCommander
// is found by.
inline const QString ShortcutShowTimeTableContextMenu = QStringLiteral("ShortcutShowTimeTableContextMenu");

} // namespace application
