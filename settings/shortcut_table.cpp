/*
 * Builds the default list of keyboard shortcuts as a flat sequence in which a heading row opens a
 * group and the command rows after it belong to that group by position alone. Each literal row
 * pairs a key combination with a command id and a kind, and one loop turns the rows into entries.
 * Along the way the loop works out a text key for the caption: headings bring their own, while
 * commands get theirs from a small exception map or from the id itself. A second, separate list
 * names the command ids that have a row but no command behind it, so the two must be edited
 * together.
 */
#include "shortcut_table.h"

#include "command_ids.h"

#include <QMap>

#include <iterator>

namespace application {

using vask::ShortcutKeyEntry;

namespace {

// These short names keep the row table narrow enough to read in columns. NoMod stands in every
// heading row, in every row whose key is 0 and in every PlainKey row, so in this table a modifier
// other than NoMod always comes with a real key. They have to stay constexpr: adding two quint8
// values gives an int, and putting that int back into the quint8 field inside braces compiles only
// when the sum is a constant that fits.
constexpr quint8 NoMod = vask::ShortcutNoModifier;
// Used by two rows only: Alt with F4 for ShortcutMenuExit, and Ctrl+Alt with W for
// ShortcutMenuSeparateOutputPng. The latter is the third use of W, after Ctrl+W and Ctrl+Shift+W,
// and the modifiers alone keep those three rows apart.
constexpr quint8 Alt = vask::ShortcutAlt;
// Flags are joined with +, which matches a bitwise OR only while each flag is its own bit and
// appears once in the sum. Ctrl+Shift is fine, but writing the same flag twice in one cell would
// carry into another bit and produce a different combination.
constexpr quint8 Ctrl = vask::ShortcutCtrl;
// Shift appears in the rows only together with Ctrl, usually for a sibling of the Ctrl command:
// Ctrl+S saves and Ctrl+Shift+S saves as, Ctrl+F5 inserts frames and Ctrl+Shift+F5 removes them.
// Undo differs: Ctrl+Z is ShortcutMenuUndo, while Ctrl+Shift+Z is ShortcutMenuUndoHeader and not a
// redo.
constexpr quint8 Shift = vask::ShortcutShift;

// Kind of a command whose default, when it has one, includes a modifier. Key 0 with NoMod is also
// valid for this kind and means the command starts without a shortcut, as ShortcutMenuAutosave
// does. A new row of this kind should therefore give both a modifier and a key, or neither.
constexpr int ModifiedKey = ShortcutKeyEntry::ModifiedKey;
// Kind of a command whose default is a single key without modifiers, such as 1 for
// ShortcutPaintPen or Home for ShortcutMoveTopPage. Here too key 0 means no default: the four
// ShortcutMoveShift rows start that way, yet they keep this kind rather than FixedKey.
constexpr int PlainKey = ShortcutKeyEntry::PlainKey;
// Kind of a command row that has no default key: each row of this kind holds NoMod and 0. Key 0
// alone does not make a row fixed, because many ModifiedKey rows and four PlainKey rows hold 0 as
// well, so code that needs the difference has to look at the kind.
constexpr int FixedKey = ShortcutKeyEntry::FixedKey;
// Kind of a row that is a group title and not a command. It is the one value the build loop tests,
// since it decides where the text key comes from. A title given another kind would have its
// headingTextKey ignored.
constexpr int Heading = ShortcutKeyEntry::Heading;

// Passed as the status tip of every entry, headings included. The same word also serves as the
// text key of the last heading, but there it is written as a literal of its own, so changing this
// constant leaves that heading alone. As a namespace-scope QString it is initialised with this
// file's other statics, so DefaultShortcutTable should not be called from a static initialiser in
// another file.
const QString NoStatusTip = QStringLiteral("Space");

// One line of the literal table, kept apart from ShortcutKeyEntry so that the rows state only what
// differs between them; the loop adds the rest. It is an aggregate filled by position, so the
// order of the fields is the order of the columns below: moving or inserting a field shifts every
// row. A command row stops after the fourth value and leaves headingTextKey at nullptr, while a
// heading row gives all five.
struct ShortcutRow {
    // Sum of the modifier flags, or NoMod. It is stored apart from the key, so Ctrl+S is the pair
    // Ctrl and Qt::Key_S and not one combined Qt key code. Two rows clash only when both this
    // field and the key are equal.
    quint8 modifiers;
    // A Qt::Key value, or 0 for no default key. It needs more than 16 bits: letters are small,
    // with Qt::Key_S at 0x53, but keys such as Qt::Key_Home lie above 0x01000000. The uniqueness
    // of shortcuts concerns non-zero keys only, as 0 is repeated in many rows. Symbol keys such as
    // Qt::Key_Plus or Qt::Key_Less name the character, and their rows hold NoMod even though some
    // keyboard layouts need Shift to type it.
    int key;
    // Identifies the command and is also the source of its text key, so changing an id's text
    // changes the caption lookup unless the id is in the exception map. Heading rows hold
    // QString() here, which means that a search by id must not expect every row to have one.
    QString shortcutId;
    // One of the four kind constants above. It is a plain int, so the compiler does not reject a
    // stray number; such a row would simply be treated as a command by the loop.
    int kind;
    // Given for headings only; a command's text key is its id without CommandIdPrefix unless listed
    // among the exceptions.
    const char* headingTextKey = nullptr;
};

} // namespace

// The rows and the exception map are local, so each call builds them anew and returns an
// independent vector; a caller that needs the table often should keep the result. To add a
// command, put its row under the heading it belongs to, choose a combination no other row uses,
// and add an exception if the caption's key is not the id without its prefix. Neither duplicate
// keys nor repeated ids are detected here, so the rows themselves have to keep them unique.
QVector<ShortcutKeyEntry> DefaultShortcutTable() {
    // clang-format off
    const ShortcutRow rows[] = {
        // --- File menu -----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleFile"},
        {Ctrl,       Qt::Key_N,         ShortcutMenuNewProject,                           ModifiedKey},
        {Ctrl,       Qt::Key_O,         ShortcutMenuLoadProject,                          ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOpenFromGoogleDrive,                  FixedKey},
        {Ctrl,       Qt::Key_S,         ShortcutMenuSaveProject,                          ModifiedKey},
        {Ctrl+Shift, Qt::Key_S,         ShortcutMenuSaveAsProject,                        ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSaveAsToGoogleDrive,                  FixedKey},
        {NoMod,      0,                 ShortcutMenuNotSaveCameraCoord,                   ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputImageWhenSaving,                ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectOutputImageTypeWhenSaving,      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuAutosave,                             ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditAutosaveInterval,                 ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOpenAutosaveDir,                      ModifiedKey},
        {Ctrl+Shift, Qt::Key_O,         ShortcutMenuLoadLatestAutosaveProject,            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportXdtsFileInAction,      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportXdtsFileInCell,        ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndExportXdtsFileFromAction,    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndExportXdtsFileFromCell,      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuLumpExportXdtsInfoFromAction,         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuLumpExportXdtsInfoFromCell,           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuExportXdtsInfoForCellConvert,         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditExportXdtsInfoForCellFormat,      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportSxfFileInAction,       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportSxfFileInCell,         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndExportSxfFromAction,         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndExportSxfFromCell,           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportRemapFile,             ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSelectAndImportRemapFileWithDuration, ModifiedKey},
        {NoMod,      0,                 ShortcutMenuRecentProjects,                       FixedKey},
        {Alt,        Qt::Key_F4,        ShortcutMenuExit,                                 ModifiedKey},
        // --- Print menu ----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitlePrint"},
        {Ctrl,       Qt::Key_P,         ShortcutMenuPrint,                                ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec3Auto,                        ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec3L,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec3S,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec6Auto,                        ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec6L,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPrintSec6S,                           ModifiedKey},
        {Ctrl,       Qt::Key_W,         ShortcutMenuOutputJpeg,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec3Auto,                   ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec3L,                      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec3S,                      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec6Auto,                   ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec6L,                      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputJpegSec6S,                      ModifiedKey},
        {Ctrl+Shift, Qt::Key_W,         ShortcutMenuOutputPng,                            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec3Auto,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec3L,                       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec3S,                       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec6Auto,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec6L,                       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOutputPngSec6S,                       ModifiedKey},
        {Ctrl+Alt,   Qt::Key_W,         ShortcutMenuSeparateOutputPng,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec3Auto,            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec3L,               ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec3S,               ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec6Auto,            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec6L,               ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSeparateOutputPngSec6S,               ModifiedKey},
        {Ctrl,       Qt::Key_U,         ShortcutMenuWorkSlips,                            ModifiedKey},
        {Ctrl+Shift, Qt::Key_U,         ShortcutMenuCompositeSlip,                        ModifiedKey},
        // --- Edit menu -----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleEdit"},
        {Ctrl+Shift, Qt::Key_Z,         ShortcutMenuUndoHeader,                           ModifiedKey},
        {Ctrl+Shift, Qt::Key_Y,         ShortcutMenuRedoHeader,                           ModifiedKey},
        {Ctrl,       Qt::Key_Z,         ShortcutMenuUndo,                                 ModifiedKey},
        {Ctrl,       Qt::Key_Y,         ShortcutMenuRedo,                                 ModifiedKey},
        {Ctrl,       Qt::Key_R,         ShortcutMenuRecoverDeleteTimetable,               ModifiedKey},
        {Ctrl,       Qt::Key_X,         ShortcutMenuCut,                                  ModifiedKey},
        {Ctrl,       Qt::Key_C,         ShortcutMenuCopy,                                 ModifiedKey},
        {Ctrl,       Qt::Key_V,         ShortcutMenuPaste,                                ModifiedKey},
        {Ctrl,       Qt::Key_F,         ShortcutMenuSearchWithinLayer,                    ModifiedKey},
        {Ctrl,       Qt::Key_J,         ShortcutMenuMoveToSpecificKoma,                   ModifiedKey},
        // --- Clip Studio menu ----------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleClipStudio"},
        {NoMod,      0,                 ShortcutMenuReceiveClipUpdate,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuImportTypeAction,                     ModifiedKey},
        {NoMod,      0,                 ShortcutMenuImportXasNullCell,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuNotApplyNullCellToClip,               ModifiedKey},
        {Ctrl,       Qt::Key_I,         ShortcutMenuLoadRecentXdtsLinkedToClip,           ModifiedKey},
        {Ctrl,       Qt::Key_E,         ShortcutMenuApplyXdtsToClip,                      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSetClipPath,                          ModifiedKey},
        // --- Display menu --------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleDisplay"},
        {Ctrl,       Qt::Key_T,         ShortcutMenuTimetableListView,                    ModifiedKey},
        {Ctrl,       Qt::Key_D,         ShortcutMenuShowHeadDummyKomas,                   ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditDummyKomasNum,                    ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditDefaultDummyKomasNum,             ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPageCntPer6Sec,                       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPageCntPer3Sec,                       ModifiedKey},
        {NoMod,      0,                 ShortcutMenuPageCntNormal,                        ModifiedKey},
        {Ctrl,       Qt::Key_H,         ShortcutMenuHideCellField,                        ModifiedKey},
        {Ctrl,       Qt::Key_Semicolon, ShortcutMenuEnlarge,                              ModifiedKey},
        {Ctrl,       Qt::Key_Minus,     ShortcutMenuReduce,                               ModifiedKey},
        {Ctrl,       Qt::Key_A,         ShortcutMenuActualSize,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuResizeMainWindow,                     ModifiedKey},
        {NoMod,      0,                 ShortcutMenuAnotherWindowColor,                   FixedKey},
        // --- Time-sheet menu -----------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleTimesheet"},
        {NoMod,      0,                 ShortcutMenuAppendCombinedCut,                    FixedKey},
        {NoMod,      0,                 ShortcutMenuRemoveCombinedCut,                    FixedKey},
        {NoMod,      0,                 ShortcutMenuEditCombinedCutOrder,                 FixedKey},
        {NoMod,      0,                 ShortcutMenuInitTimesheet,                        ModifiedKey},
        // --- Memo menu -----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleMemo"},
        {Ctrl,       Qt::Key_M,         ShortcutMenuDisplayMemo,                          ModifiedKey},
        {Ctrl+Shift, Qt::Key_M,         ShortcutMenuDisplayMemoBackground,                ModifiedKey},
        {NoMod,      0,                 ShortcutMenuShowBackgroundImage,                  FixedKey},
        {NoMod,      0,                 ShortcutMenuSelectBackgroundImage,                FixedKey},
        {NoMod,      0,                 ShortcutMenuDeleteBackgroundImage,                FixedKey},
        {NoMod,      0,                 ShortcutMenuEditBackgroundImage,                  FixedKey},
        // --- Tools menu ----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleTools"},
        {NoMod,      0,                 ShortcutMenuEnterToConfirmSpecificSymbol,         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuAutoComplete,                         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuOnionSkin,                            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuUpperCaseTrackNamesInCell,            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuImagesNum,                            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuCombinedCutImagesNum,                 ModifiedKey},
        {NoMod,      0,                 ShortcutMenuConvertAllActionToCell,               ModifiedKey},
        {NoMod,      0,                 ShortcutMenuConvertActionToCell,                  ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditDpi,                              ModifiedKey},
        {NoMod,      0,                 ShortcutMenuBuildAfterEffectsNew,                 ModifiedKey},
        {NoMod,      0,                 ShortcutMenuBuildAfterEffectsBase,                ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSetBaseAfterEffectsAepPath,           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuSetAfterEffectsPath,                  ModifiedKey},
        {NoMod,      0,                 ShortcutMenuTakeConte,                            ModifiedKey},
        {NoMod,      0,                 ShortcutMenuTakeConteByMovie,                     ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditShortcutKey,                      ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditTenKey,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditInputHistory,                     ModifiedKey},
        {NoMod,      0,                 ShortcutMenuReadSoundCharaNamesFile,              ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditFreeKeyTexts,                     ModifiedKey},
        {NoMod,      0,                 ShortcutMenuChangeLogo,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuEditBackgroundColor,                  ModifiedKey},
        {NoMod,      0,                 ShortcutMenuGoogleClientId,                       FixedKey},
        {NoMod,      0,                 ShortcutMenuLumoFileManagement,                   FixedKey},
        {NoMod,      0,                 ShortcutMenuImageFileManagement,                  FixedKey},
        {NoMod,      0,                 ShortcutMenuMovieFileManagement,                  FixedKey},
        {NoMod,      0,                 ShortcutMenuTextFileManagement,                   FixedKey},
        // --- Language menu -------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleLanguage"},
        {NoMod,      0,                 ShortcutMenuLangJapanese,                         ModifiedKey},
        {NoMod,      0,                 ShortcutMenuLangEnglish,                          ModifiedKey},
        // --- Help menu -----------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuTitleHelp"},
        {Ctrl,       Qt::Key_F1,        ShortcutMenuUserManual,                           ModifiedKey},
        {NoMod,      0,                 ShortcutMenuVersion,                              ModifiedKey},
        {NoMod,      0,                 ShortcutMenuReleaseNote,                          ModifiedKey},
        // --- Search window -------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "MenuSearchWithinLayer"},
        {Ctrl,       Qt::Key_F3,        ShortcutFindNext,                                 ModifiedKey},
        {Ctrl+Shift, Qt::Key_F3,        ShortcutFindPrev,                                 ModifiedKey},
        // --- Grid context menu ---------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "ContextMenu"},
        {Ctrl,       Qt::Key_F2,        ShortcutActivateTimetableMemo,                    ModifiedKey},
        {Ctrl+Shift, Qt::Key_F2,        ShortcutDeleteTimetableMemo,                      ModifiedKey},
        {Ctrl,       Qt::Key_F5,        ShortcutInsertFrames,                             ModifiedKey},
        {Ctrl+Shift, Qt::Key_F5,        ShortcutRemoveFrames,                             ModifiedKey},
        {Ctrl,       Qt::Key_F6,        ShortcutInsertFramesIntoAllLayers,                ModifiedKey},
        {Ctrl+Shift, Qt::Key_F6,        ShortcutRemoveFramesIntoAllLayers,                ModifiedKey},
        {NoMod,      0,                 ShortcutInsertLayer,                              FixedKey},
        {NoMod,      0,                 ShortcutAddLayer,                                 FixedKey},
        {NoMod,      0,                 ShortcutDeleteLayer,                              FixedKey},
        {NoMod,      0,                 ShortcutInsertLayerNameUnchanged,                 FixedKey},
        {NoMod,      0,                 ShortcutAddLayerNameUnchanged,                    FixedKey},
        {NoMod,      0,                 ShortcutRemoveLayerNameUnchanged,                 FixedKey},
        {NoMod,      0,                 ShortcutHideSelectedLayers,                       FixedKey},
        {NoMod,      0,                 ShortcutShowSelectedLayers,                       FixedKey},
        {NoMod,      0,                 ShortcutHideAllLayers,                            FixedKey},
        {NoMod,      0,                 ShortcutShowAllLayers,                            FixedKey},
        {NoMod,      0,                 ShortcutAttentionFrame,                           FixedKey},
        {NoMod,      0,                 ShortcutDeleteAttentionFrame,                     FixedKey},
        {NoMod,      0,                 ShortcutCellReplace,                              FixedKey},
        {NoMod,      0,                 ShortcutDeleteCellReplace,                        FixedKey},
        {NoMod,      0,                 ShortcutCutTimeTableMemo,                         FixedKey},
        {NoMod,      0,                 ShortcutCopyTimeTableMemo,                        FixedKey},
        {NoMod,      0,                 ShortcutChangeTimetableFontColorId,               ModifiedKey},
        {NoMod,      0,                 ShortcutRepeatEditOn,                             ModifiedKey},
        {NoMod,      0,                 ShortcutReleaseRepeat,                            ModifiedKey},
        // --- Time-table tabs -----------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "SheetTab"},
        {Ctrl,       Qt::Key_F4,        ShortcutAddTimetable,                             ModifiedKey},
        // --- Paint tools ---------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "PaintTools"},
        {NoMod,      Qt::Key_1,         ShortcutPaintPen,                                 PlainKey},
        {NoMod,      Qt::Key_S,         ShortcutPaintEraserS,                             PlainKey},
        {NoMod,      Qt::Key_M,         ShortcutPaintEraserM,                             PlainKey},
        {NoMod,      Qt::Key_L,         ShortcutPaintEraserL,                             PlainKey},
        {NoMod,      Qt::Key_3,         ShortcutPaintLine,                                PlainKey},
        {NoMod,      Qt::Key_4,         ShortcutPaintBucket,                              PlainKey},
        {NoMod,      Qt::Key_5,         ShortcutPaintRectangleSelection,                  PlainKey},
        {NoMod,      Qt::Key_6,         ShortcutPaintRotation,                            PlainKey},
        {NoMod,      Qt::Key_7,         ShortcutPaintText,                                PlainKey},
        {NoMod,      Qt::Key_8,         ShortcutPaintStampCircle,                         PlainKey},
        {NoMod,      Qt::Key_9,         ShortcutPaintStampTriangle,                       PlainKey},
        {NoMod,      Qt::Key_A,         ShortcutPaintResize,                              PlainKey},
        // --- Symbol keys ---------------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "SpecificSymbol"},
        {NoMod,      Qt::Key_Slash,     ShortcutInputTick1,                               PlainKey},
        {NoMod,      Qt::Key_Minus,     ShortcutInputTick2,                               PlainKey},
        {NoMod,      Qt::Key_Asterisk,  ShortcutInputNullCell,                            PlainKey},
        // --- Grid operation keys -------------------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "OperationTimetableKey"},
        {NoMod,      Qt::Key_Plus,      ShortcutInputIncrement,                           PlainKey},
        {NoMod,      Qt::Key_Period,    ShortcutInputDecrement,                           PlainKey},
        {NoMod,      Qt::Key_Less,      ShortcutMoveToPrevEnteredKoma,                    PlainKey},
        {NoMod,      Qt::Key_Greater,   ShortcutMoveToNextEnteredKoma,                    PlainKey},
        {NoMod,      Qt::Key_Home,      ShortcutMoveTopPage,                              PlainKey},
        {NoMod,      Qt::Key_End,       ShortcutMoveEndPage,                              PlainKey},
        {NoMod,      Qt::Key_PageUp,    ShortcutMoveUpOnePage,                            PlainKey},
        {NoMod,      Qt::Key_PageDown,  ShortcutMoveDownOnePage,                          PlainKey},
        {NoMod,      0,                 ShortcutMoveShiftUp,                              PlainKey},
        {NoMod,      0,                 ShortcutMoveShiftDown,                            PlainKey},
        {NoMod,      0,                 ShortcutMoveShiftLeft,                            PlainKey},
        {NoMod,      0,                 ShortcutMoveShiftRight,                           PlainKey},
        // --- Fixed commands without a key ----------------------------------------------------------------
        {NoMod,      0,                 QString(), Heading, "Space"},
        {NoMod,      0,                 ShortcutShowTenKey,                               FixedKey},
        {NoMod,      0,                 ShortcutShowTimeTableContextMenu,                 FixedKey},
    };
    // Commands whose text key cannot be had by cutting the prefix off the id. Some differ in
    // wording, as ShortcutAddTimetable with "AddSheet", and some only in the case of a letter, as
    // ShortcutCutTimeTableMemo with "CutTimetableMemo", which matters because the keys are plain
    // strings. Entries are found by the value of the id, and if one id were listed twice the later
    // entry would win. Text keys may be shared: "ContextMenu" is both a heading above and the text
    // of ShortcutShowTimeTableContextMenu.
    const QMap<QString, QString> textKeyExceptions = {
        {ShortcutMenuLoadProject,                           "MenuLoadProjectFromLocal"},
        {ShortcutMenuOpenFromGoogleDrive,                   "MenuLoadProjectFromGoogleDrive"},
        {ShortcutMenuSaveAsProject,                         "MenuSaveAsProjectToLocal"},
        {ShortcutMenuSaveAsToGoogleDrive,                   "MenuSaveAsProjectToGoogleDrive"},
        {ShortcutMenuSelectAndImportXdtsFileInAction,       "MenuSelectAndImportInAction"},
        {ShortcutMenuSelectAndImportXdtsFileInCell,         "MenuSelectAndImportInCell"},
        {ShortcutMenuSelectAndExportXdtsFileFromAction,     "MenuSelectAndExportFromAction"},
        {ShortcutMenuSelectAndExportXdtsFileFromCell,       "MenuSelectAndExportFromCell"},
        {ShortcutMenuLumpExportXdtsInfoFromAction,          "MenuLumpExportFromAction"},
        {ShortcutMenuLumpExportXdtsInfoFromCell,            "MenuLumpExportFromCell"},
        {ShortcutMenuSelectAndImportSxfFileInAction,        "MenuSelectAndImportSxfInAction"},
        {ShortcutMenuSelectAndImportSxfFileInCell,          "MenuSelectAndImportSxfInCell"},
        {ShortcutMenuSelectAndImportRemapFile,              "MenuSelectAndImportRemap"},
        {ShortcutMenuSelectAndImportRemapFileWithDuration,  "MenuSelectAndImportRemapWithDuration"},
        {ShortcutMenuUpperCaseTrackNamesInCell,             "MenuUppercaseTrackNamesInCell"},
        {ShortcutMenuEditInputHistory,                      "EditInputHistory"},
        {ShortcutCutTimeTableMemo,                          "CutTimetableMemo"},
        {ShortcutCopyTimeTableMemo,                         "CopyTimetableMemo"},
        {ShortcutChangeTimetableFontColorId,                "ChangeTimeTableFontColorId"},
        {ShortcutAddTimetable,                              "AddSheet"},
        {ShortcutInputTick1,                                "SymbolTick1"},
        {ShortcutInputTick2,                                "SymbolTick2"},
        {ShortcutInputNullCell,                             "SymbolNullCel"},
        {ShortcutMoveTopPage,                               "MoveToTopPage"},
        {ShortcutMoveEndPage,                               "MoveToEndPage"},
        {ShortcutShowTenKey,                                "TenKey"},
        {ShortcutShowTimeTableContextMenu,                  "ContextMenu"},
    };
    // clang-format on
    QVector<ShortcutKeyEntry> table;
    // Allocates once for all rows, since every row yields exactly one entry. The count is taken
    // from the array, so it follows when rows are added or removed. The cast is there because
    // std::size returns an unsigned size_t while Qt containers take a signed size.
    table.reserve(int(std::size(rows)));
    // Walks the rows in written order and skips none. That order carries meaning, because an entry
    // does not say which group it is in: moving a command past a heading moves it to another
    // group.
    for (const ShortcutRow& row : rows) {
        QString textKey;
        // Headings have no id to derive a text from, so they take the text key written in the row.
        // Both branches produce a key and not the displayed caption, which keeps the table
        // independent of the language in use.
        if (row.kind == Heading) {
            // A heading row must supply its fifth value. Without it the pointer is nullptr, which
            // fromLatin1 turns into a null string, so the mistake would show up as an untitled
            // group and not as a compile error. The keys are plain ASCII, so Latin-1 conversion
            // keeps them exact.
            textKey = QString::fromLatin1(row.headingTextKey);
        } else {
            // The exception map is asked first and the shortened id is the fallback. The cut is
            // made by length alone: mid drops as many characters as CommandIdPrefix has, without
            // checking that the id starts with it. An id made of the prefix followed by
            // "MenuPrint" gives "MenuPrint", whereas an id lacking the prefix would lose its own
            // first characters, and one no longer than the prefix would give an empty key. The
            // fallback is computed for listed commands too, and then discarded.
            textKey = textKeyExceptions.value(row.shortcutId, row.shortcutId.mid(CommandIdPrefix.size()));
        }
        // Headings and commands go through the same constructor, so a heading is a full entry with
        // no modifier, key 0 and an id of QString(). The fifth argument is 0 for every row. The
        // first four values are passed on unchanged, which makes the literal rows the place to
        // edit a default.
        table.append(ShortcutKeyEntry(row.modifiers, row.key, row.shortcutId, row.kind, 0, textKey, NoStatusTip));
    }
    // The vector is handed over without copying its entries, and its indexes match those of the
    // rows, with entry 0 being the "MenuTitleFile" heading.
    return table;
}

// This list is written out by hand because it cannot be derived from the table. All twelve ids
// belong to FixedKey rows, but the reverse does not hold: ShortcutMenuRecentProjects and
// ShortcutInsertLayer are fixed too and are not listed, since their commands exist. When a listed
// command gains an implementation, its id has to leave this list, while its table row can stay as
// it is.
QStringList ShortcutRowsWithoutCommand() {
    // The ids follow the order of their rows in the table, which makes the two easy to compare by
    // eye. Nothing here checks that an id still has a row, so removing a row means removing its id
    // here as well.
    return {ShortcutMenuOpenFromGoogleDrive, ShortcutMenuSaveAsToGoogleDrive,   ShortcutMenuAnotherWindowColor,
            ShortcutMenuShowBackgroundImage, ShortcutMenuSelectBackgroundImage, ShortcutMenuDeleteBackgroundImage,
            ShortcutMenuEditBackgroundImage, ShortcutMenuGoogleClientId,        ShortcutMenuLumoFileManagement,
            ShortcutMenuImageFileManagement, ShortcutMenuMovieFileManagement,   ShortcutMenuTextFileManagement};
}

} // namespace application
