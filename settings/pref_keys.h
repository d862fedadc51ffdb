/*
 * Collects the string keys under which settings, latest paths and input histories are kept, so
 * that code writing a value and code reading it use the same text. The constants carry no default,
 * type or range; a key only says which value is meant. Those defined here, apart from
 * ApplicationName, hold their own names, and the beginnings App, LatestPath and InputHistory tell
 * the three kinds apart. Keys of the document model come in from vask by using-declaration, so
 * their spellings are decided there.
 */
#pragma once

#include "model/time_sheet_settings.h"

#include <QString>

// The keys of every setting, latest path and input history the application registers. app.ini
// stores them under these spellings, typos included ("AppBackgoundColor"), so they never change.
namespace application {

// Names the data folder that holds app.ini and shortcut_key.ini.
inline const QString ApplicationName = QStringLiteral("GavoAnimationDigitalTimeSheet");

// --- Settings registered by the application ---------------------------------------------------------------
inline const QString AppIsAutoComplete = QStringLiteral("AppIsAutoComplete");
// A value saved under an old spelling is not found under a new one, so renaming a key would make
// the setting look as if it had never been stored. The constant's identifier can change without
// that effect, but the literal cannot.
inline const QString AppIsOnionSkin = QStringLiteral("AppIsOnionSkin");
inline const QString AppBackgoundColor = QStringLiteral("AppBackgoundColor");
inline const QString AppPageCntType = QStringLiteral("AppPageCntType");
inline const QString AppTimeTablePerScale = QStringLiteral("AppTimeTablePerScale");
inline const QString AppIsImportAction = QStringLiteral("AppIsImportAction");
// Separate from AppIsImportAction above: the Sxf choice has its own key, so storing one leaves the
// other unchanged.
inline const QString AppIsImportSxfAction = QStringLiteral("AppIsImportSxfAction");
inline const QString AppIsReceiveClipStudioUpdate = QStringLiteral("AppIsReceiveClipStudioUpdate");
inline const QString AppSearchWord = QStringLiteral("AppSearchWord");
inline const QString AppIsAnotherWindowColor = QStringLiteral("AppIsAnotherWindowColor");
inline const QString AppSoundCharaNames = QStringLiteral("AppSoundCharaNames");
inline const QString AppAdvertisementDateTime = QStringLiteral("AppAdvertisementDateTime");
// The news feed's address (http or https); empty: no news is fetched.
inline const QString AppNewsFeedUrl = QStringLiteral("AppNewsFeedUrl");
inline const QString AppOutputImageWhenSaving = QStringLiteral("AppOutputImageWhenSaving");
inline const QString AppOutputImageTypeWhenSaving = QStringLiteral("AppOutputImageTypeWhenSaving");
inline const QString AppTenKeyButtonPositions = QStringLiteral("AppTenKeyButtonPositions");
inline const QString AppTenKeyButtonTexts = QStringLiteral("AppTenKeyButtonTexts");
inline const QString AppAutosaveInterval = QStringLiteral("AppAutosaveInterval");
inline const QString AppCameraStartAnchorPoint = QStringLiteral("AppCameraStartAnchorPoint");
inline const QString AppCameraEndAnchorPoint = QStringLiteral("AppCameraEndAnchorPoint");
inline const QString AppWorkingDpi = QStringLiteral("AppWorkingDpi");
inline const QString AppAfterEffectsDpi = QStringLiteral("AppAfterEffectsDpi");
inline const QString AppDiffBetweenClipAndAeLeftSidePixel = QStringLiteral("AppDiffBetweenClipAndAeLeftSidePixel");
inline const QString AppDiffBetweenClipAndAeTopSidePixel = QStringLiteral("AppDiffBetweenClipAndAeTopSidePixel");
inline const QString AppIsEnterToConfirmSpecificSymbol = QStringLiteral("AppIsEnterToConfirmSpecificSymbol");
inline const QString AppIsHideCellField = QStringLiteral("AppIsHideCellField");
inline const QString AppMemoPenColor = QStringLiteral("AppMemoPenColor");
inline const QString AppMemoPenOpacity = QStringLiteral("AppMemoPenOpacity");
inline const QString AppMemoPenSize = QStringLiteral("AppMemoPenSize");
inline const QString AppMemoFontSize = QStringLiteral("AppMemoFontSize");
// BackGround has a capital G in this key, unlike LatestPathBackgroundImage below. Taking the key
// from the constant avoids having to remember which spelling was stored.
inline const QString AppMemoBackGroundColorIdx = QStringLiteral("AppMemoBackGroundColorIdx");
// The nine AppStyle keys end in either Color (the first two) or Pen (the other seven).
inline const QString AppStyleBaseColor = QStringLiteral("AppStyleBaseColor");
inline const QString AppStyleBasePaleColor = QStringLiteral("AppStyleBasePaleColor");
inline const QString AppStyleTextPen = QStringLiteral("AppStyleTextPen");
inline const QString AppStyleLightColorTextPen = QStringLiteral("AppStyleLightColorTextPen");
inline const QString AppStyleFrameSecondTextPen = QStringLiteral("AppStyleFrameSecondTextPen");
inline const QString AppStyleFrame1Pen = QStringLiteral("AppStyleFrame1Pen");
inline const QString AppStyleFrame2Pen = QStringLiteral("AppStyleFrame2Pen");
// Pale and PaleDash stand between Frame and the digit, and only the digit 1 has such forms. Frame2
// has just the plain key, so a key built as "AppStyleFramePale2Pen" does not exist here.
inline const QString AppStyleFramePale1Pen = QStringLiteral("AppStyleFramePale1Pen");
inline const QString AppStyleFramePaleDash1Pen = QStringLiteral("AppStyleFramePaleDash1Pen");

// --- Settings the preferences store registers itself ------------------------------------------------------
inline const QString AppIsAutoSave = QStringLiteral("AppIsAutoSave");
// The preferences store registers this key and the one above, so they are named here for use and
// do not belong in the application's own registration. AppIsAutoSave has a capital S, unlike
// AppAutosaveInterval.
inline const QString AppIsWindowSeparation = QStringLiteral("AppIsWindowSeparation");

// --- Settings the document model registers ------------------------------------------------------------------
using vask::AppDefaultFootDummyKomasNum;
using vask::AppDefaultHeadDummyKomasNum;
using vask::AppIsImportXasNullCell;
using vask::AppIsNotApplyNullCellToClip;
using vask::AppIsNotSaveCameraCoord;
using vask::AppIsUppercaseTrackNamesInCell;
using vask::AppIsXdtsForCellConvert;
using vask::AppTimeTableFontColorId;
using vask::AppTimeTableFontColors;
using vask::AppXdtsForCellCutNameFormat;

// --- Latest paths: the folder and file last used per kind of file; LatestPathLumo is the current project ---
inline const QString LatestPathLumo = QStringLiteral("LatestPathLumo");
// Each kind of file has its own key, so a new path stored for LatestPathImport leaves
// LatestPathImportSxf and LatestPathImportRemap as they were.
inline const QString LatestPathImport = QStringLiteral("LatestPathImport");
inline const QString LatestPathBackgroundImage = QStringLiteral("LatestPathBackgroundImage");
inline const QString LatestPathConte = QStringLiteral("LatestPathConte");
inline const QString LatestPathConteOutput = QStringLiteral("LatestPathConteOutput");
inline const QString LatestPathPasteImage = QStringLiteral("LatestPathPasteImage");
inline const QString LatestPathOutputImage = QStringLiteral("LatestPathOutputImage");
inline const QString LatestPathSoundCharaNames = QStringLiteral("LatestPathSoundCharaNames");
inline const QString LatestPathAutosave = QStringLiteral("LatestPathAutosave");
inline const QString LatestPathLogo = QStringLiteral("LatestPathLogo");
inline const QString LatestPathConteByMovie = QStringLiteral("LatestPathConteByMovie");
// Not interchangeable with LatestPathLumo: storing a path there instead would change which project
// counts as the current one.
inline const QString LatestPathLumoTmp = QStringLiteral("LatestPathLumoTmp");
inline const QString LatestPathImportSxf = QStringLiteral("LatestPathImportSxf");
inline const QString LatestPathLumpExport = QStringLiteral("LatestPathLumpExport");
inline const QString LatestPathImportRemap = QStringLiteral("LatestPathImportRemap");
inline const QString LatestPathClipStudio = QStringLiteral("LatestPathClipStudio");
inline const QString LatestPathBuildAfterEffects = QStringLiteral("LatestPathBuildAfterEffects");
inline const QString LatestPathAfterEffects = QStringLiteral("LatestPathAfterEffects");
inline const QString LatestPathBaseAfterEffectsAep = QStringLiteral("LatestPathBaseAfterEffectsAep");

// --- Input-history kinds ------------------------------------------------------------------------------------
inline const QString InputHistorySubTitle = QStringLiteral("InputHistorySubTitle");
inline const QString InputHistoryScene = QStringLiteral("InputHistoryScene");
inline const QString InputHistoryCut = QStringLiteral("InputHistoryCut");
inline const QString InputHistoryOperator = QStringLiteral("InputHistoryOperator");
inline const QString InputHistorySheetName = QStringLiteral("InputHistorySheetName");
// CharaName is singular here but plural in AppSoundCharaNames and LatestPathSoundCharaNames, so
// the three keys differ in more than their beginnings.
inline const QString InputHistorySoundCharaName = QStringLiteral("InputHistorySoundCharaName");
// This names a history kind, while AppSearchWord is a setting; the shared ending does not make
// them one stored value.
inline const QString InputHistorySearchWord = QStringLiteral("InputHistorySearchWord");
inline const QString InputHistoryBookInfo = QStringLiteral("InputHistoryBookInfo");
inline const QString InputHistoryLayerName = QStringLiteral("InputHistoryLayerName");

} // namespace application
