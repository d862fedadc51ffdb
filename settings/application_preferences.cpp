/*
 * Builds the default tables of the preferences store, hands them over at start-up and then settles
 * the values that cannot come straight from a table. InitApplicationPreferences drives the
 * sequence: it collects the maps, passes them to PPrefInfo::Init, corrects the sheet background,
 * computes the style colours and pens, and reads the character names from the file whose path the
 * store returns. The shared state is the single PPrefInfo instance, so Init has to run before the
 * steps that read or set its entries. Style values and character names carry a false saved flag
 * and are derived again on each run of that sequence.
 */
#include "application_preferences.h"

#include "core/files/pfolders.h"
#include "core/files/ptext_file.h"
#include "core/prefs/pprefinfo.h"
#include "model/time_sheet_settings.h"
#include "pref_keys.h"
#include "shortcut_table.h"
#include "ten_key_defaults.h"

#include <QDir>
#include <QMetaType>
#include <QPen>
#include <QPointF>
#include <QRegularExpression>

namespace application {

using vask::PPrefInfo;
using vask::PrefEntry;

namespace {

// The sheet background is always drawn half transparent, whatever alpha app.ini holds.
constexpr int BackgroundAlpha = 128;

// Gives the style pens one common look, so that they differ by colour and width alone. The square
// cap lengthens a line by half the pen width at both ends: a pen of width 2 reaches 1 unit past
// each end point, which closes the corners where separately drawn frame lines meet. A width of 0
// would give Qt's cosmetic pen, which ignores the painter's scale; the calls here pass 1 or 2.
QPen StylePen(const QColor& color, int width) {
    return QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Covers 19 keys: 17 start in the documents folder and 2 in the home folder. A new latest-path key
// belongs in one of the two loops; if it stood in both, the second insert would replace the first
// and the home folder would win.
QMap<QString, QString> LatestPathKeys() {
    // The user's own files start in the documents folder; the executable's folder is a build or
    // system folder here. The keys with a default file (DefaultLatestPaths) then take its folder.
    const QString documents = vask::UserDocumentsDir();
    QMap<QString, QString> keys;
    // The order of this list has no effect on the result, because QMap sorts by key.
    for (const QString& key :
         {LatestPathLumo, LatestPathImport, LatestPathBackgroundImage, LatestPathConte, LatestPathConteOutput,
          LatestPathPasteImage, LatestPathOutputImage, LatestPathSoundCharaNames, LatestPathAutosave, LatestPathLogo,
          LatestPathConteByMovie, LatestPathLumoTmp, LatestPathImportSxf, LatestPathLumpExport, LatestPathImportRemap,
          LatestPathBuildAfterEffects, LatestPathBaseAfterEffectsAep}) {
        keys.insert(key, documents);
    }
    // Programs are no documents: a Windows program runs from a prefix in the home folder.
    for (const QString& key : {LatestPathClipStudio, LatestPathAfterEffects}) {
        keys.insert(key, QDir::homePath());
    }
    return keys;
}

// The painting program and After Effects have no installation folder on this system: their
// paths name no file until the user chooses the programs.
QMap<QString, QString> DefaultLatestPaths() {
    // Both keys also stand in the documents list of LatestPathKeys, so a key added here needs its
    // entry there too. The paths are put together at each call because the resources folder is
    // known only at run time.
    return {
        {LatestPathLogo, vask::ResourcesDir() + QStringLiteral("/logo.png")},
        {LatestPathBaseAfterEffectsAep, vask::ResourcesDir() + QStringLiteral("/base.aep")},
    };
}

// The label column holds a text key, not the text itself. HeaderTitleScene and LayerName, for
// example, are rows of the table in application_texts.cpp, and since both sides are plain strings
// the compiler does not notice when a key is renamed on one side only. The histories start without
// entries.
QMap<QString, vask::InputHistory> DefaultInputHistoryKinds() {
    // clang-format off
    return {
        // kind                       entries  label text key                          length  input method
        {InputHistorySubTitle,       {{}, QStringLiteral("HeaderTitleSubtitle"),   14, true}},
        {InputHistoryScene,          {{}, QStringLiteral("HeaderTitleScene"),       4, false}},
        {InputHistoryCut,            {{}, QStringLiteral("HeaderTitleCut"),         4, false}},
        {InputHistoryOperator,       {{}, QStringLiteral("HeaderTitleOperator"),    9, true}},
        {InputHistorySheetName,      {{}, QStringLiteral("TimetableName"),         15, true}},
        {InputHistorySoundCharaName, {{}, QStringLiteral("Name"),                   7, true}},
        {InputHistorySearchWord,     {{}, QStringLiteral("MenuSearchWithinLayer"),  5, false}},
        {InputHistoryBookInfo,       {{}, QStringLiteral("EditBookInfo"),          30, true}},
        {InputHistoryLayerName,      {{}, QStringLiteral("LayerName"),              6, false}},
    };
    // clang-format on
}

// The type column has to name the type that the value column really holds, so change the two
// together. AppAdvertisementDateTime is a Double because milliseconds since 1970 exceed a 32-bit
// int, while a double keeps whole numbers exact up to 2^53. A false in the last column marks a
// value that is not to be saved, such as the search word or the style pens.
QMap<QString, PrefEntry> DefaultAppSettings() {
    QColor background(212, 243, 240);
    // QColor built from three components is opaque (alpha 255), so the alpha needs its own call.
    // With it the table default already equals what InitApplicationPreferences would write back.
    background.setAlpha(BackgroundAlpha);
    // Shared by the start and end anchor entries, so that the two agree until one of them is
    // changed.
    const QPointF cameraAnchor(1150.0, 700.0);
    // clang-format off
    return {
        // key                                   value                           type                      saved
        {AppIsAutoComplete,                    {false,                          QMetaType::Bool,          true}},
        {AppIsOnionSkin,                       {false,                          QMetaType::Bool,          true}},
        {AppBackgoundColor,                    {background,                     QMetaType::QColor,        true}},
        // 0 per 6 seconds, 1 per 3 seconds, 2 normal
        {AppPageCntType,                       {2,                              QMetaType::Int,           true}},
        {AppTimeTablePerScale,                 {100,                            QMetaType::Int,           true}},
        {AppIsImportAction,                    {true,                           QMetaType::Bool,          true}},
        {AppIsImportSxfAction,                 {true,                           QMetaType::Bool,          true}},
        {AppIsReceiveClipStudioUpdate,         {true,                           QMetaType::Bool,          false}},
        {AppSearchWord,                        {QString(),                      QMetaType::QString,       false}},
        {AppIsAnotherWindowColor,              {false,                          QMetaType::Bool,          true}},
        {AppSoundCharaNames,                   {QStringList(),                  QMetaType::QStringList,   false}},
        // milliseconds since 1970 of the news item last opened
        {AppAdvertisementDateTime,             {0.0,                            QMetaType::Double,        true}},
        // where the news comes from; no address, no request
        {AppNewsFeedUrl,                       {QString(),                      QMetaType::QString,       true}},
        {AppOutputImageWhenSaving,             {false,                          QMetaType::Bool,          true}},
        {AppOutputImageTypeWhenSaving,         {0,                              QMetaType::Int,           true}},
        {AppTenKeyButtonPositions,             {DefaultTenKeyButtonPositions(), QMetaType::QVariantList,  true}},
        {AppTenKeyButtonTexts,                 {DefaultTenKeyButtonTexts(),     QMetaType::QVariantList,  false}},
        {AppAutosaveInterval,                  {5,                              QMetaType::Int,           true}},
        {AppCameraStartAnchorPoint,            {cameraAnchor,                   QMetaType::QPointF,       true}},
        {AppCameraEndAnchorPoint,              {cameraAnchor,                   QMetaType::QPointF,       true}},
        {AppWorkingDpi,                        {200,                            QMetaType::Int,           true}},
        {AppAfterEffectsDpi,                   {200,                            QMetaType::Int,           true}},
        {AppDiffBetweenClipAndAeLeftSidePixel, {19,                             QMetaType::Int,           true}},
        {AppDiffBetweenClipAndAeTopSidePixel,  {224,                            QMetaType::Int,           true}},
        {AppIsEnterToConfirmSpecificSymbol,    {false,                          QMetaType::Bool,          true}},
        {AppIsHideCellField,                   {false,                          QMetaType::Bool,          false}},
        {AppMemoPenColor,                      {QColor(Qt::black),              QMetaType::QColor,        true}},
        {AppMemoPenOpacity,                    {100,                            QMetaType::Int,           true}},
        {AppMemoPenSize,                       {1,                              QMetaType::Int,           true}},
        {AppMemoFontSize,                      {15,                             QMetaType::Int,           true}},
        {AppMemoBackGroundColorIdx,            {0,                              QMetaType::Int,           true}},
        // The style entries are placeholders until ApplyStyleColorsAndPens fills them.
        {AppStyleBaseColor,                    {QColor(),                       QMetaType::QColor,        false}},
        {AppStyleBasePaleColor,                {QColor(),                       QMetaType::QColor,        false}},
        {AppStyleTextPen,                      {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleLightColorTextPen,            {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleFrameSecondTextPen,           {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleFrame1Pen,                    {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleFrame2Pen,                    {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleFramePale1Pen,                {QPen(),                         QMetaType::QPen,          false}},
        {AppStyleFramePaleDash1Pen,            {QPen(),                         QMetaType::QPen,          false}},
    };
    // clang-format on
}

// Overwrites the nine invalid or default-constructed placeholders of DefaultAppSettings, so it
// must run after Init and before anything paints. It may run again: the fixed colours come out the
// same and only the pale base colour follows the argument.
void ApplyStyleColorsAndPens(const QColor& buttonShadowColor) {
    // Used by three pens: the frame-second text and the thin and thick frames, which differ only
    // in width (1, 1 and 2).
    const QColor frame(100, 121, 123);
    // The lighter frame colour, shared by the two pale pens, which therefore come out identical.
    const QColor pale(134, 162, 164);
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(AppStyleBaseColor, QColor(Qt::black));
    prefs.SetValue(AppStyleBasePaleColor, buttonShadowColor);
    prefs.SetValue(AppStyleTextPen, StylePen(Qt::black, 1));
    prefs.SetValue(AppStyleLightColorTextPen, StylePen(QColor(128, 128, 128), 1));
    prefs.SetValue(AppStyleFrameSecondTextPen, StylePen(frame, 1));
    prefs.SetValue(AppStyleFrame1Pen, StylePen(frame, 1));
    prefs.SetValue(AppStyleFrame2Pen, StylePen(frame, 2));
    prefs.SetValue(AppStyleFramePale1Pen, StylePen(pale, 1));
    // Drawn solid like the pale frame: the painters rely on that look.
    prefs.SetValue(AppStyleFramePaleDash1Pen, StylePen(pale, 1));
}

// Splits the text at line ends and drops the empty pieces, so blank lines and a final line end add
// no name. "A\r\n\r\nB\n" splits into "A", "", "B", "" and gives A and B. A line holding only
// spaces is not empty and counts as a name, and repeated names stay. Empty text gives an empty
// list.
QStringList SoundCharaNamesFromText(const QString& text) {
    // The two-character CR LF comes first in the alternatives so that it is taken as one line end
    // rather than as a CR followed by an LF. The expression is static and so is built once.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList names;
    for (const QString& line : text.split(lineEnd)) {
        if (line.isEmpty()) {
            continue;
        }
        names.append(line);
        // Checked after each append, so equality is enough: the size grows by one and cannot skip
        // the limit. Since empty lines were passed over before this point, they do not use up any
        // of the 100 places.
        if (names.size() == MaxSoundCharaNames) {
            break;
        }
    }
    return names;
}

// Reads first and touches the store only afterwards, so a failed read leaves both the earlier
// names and the earlier path in place. A successful read replaces the whole list rather than
// adding to it; text without a non-empty line therefore clears the names.
void LoadSoundCharaNamesFile(const QString& path) {
    QString text;
    if (!vask::LoadTextFile(path, QString(), QString(), text, nullptr)) {
        return;
    }
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(AppSoundCharaNames, SoundCharaNamesFromText(text));
    // Set only after a successful read, so that the remembered path names a file that could be
    // read. InitApplicationPreferences passes this same path back in at start-up, which is how the
    // unsaved names return.
    prefs.SetLatestPath(LatestPathSoundCharaNames, path);
}

// The order of the steps matters: complete the settings map, Init, correct the background, set the
// style values, load the names. Style values set before Init would have no registered entries
// behind them, and the names file cannot be located until the store can answer for its latest
// path.
void InitApplicationPreferences(const QColor& buttonShadowColor) {
    QMap<QString, PrefEntry> settings = DefaultAppSettings();
    // Takes the map before Init does, so that the time-sheet settings reach the store in the same
    // table as the application's own.
    vask::RegisterTimeSheetSettings(settings);

    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.Init(ApplicationName, LatestPathKeys(), DefaultLatestPaths(), LatestPathLumo, DefaultShortcutTable(),
               DefaultInputHistoryKinds(), settings);

    // A stored value that is no colour would paint every sheet black: the default stands in.
    QColor background = prefs.ColorValue(AppBackgoundColor);
    if (!background.isValid()) {
        // Looks the colour up in a freshly built default table, so that the default (212, 243,
        // 240) is written down in one place. The lookup relies on AppBackgoundColor being in that
        // table; for an absent key QMap::value would return a default-constructed entry and the
        // colour would stay invalid.
        background = DefaultAppSettings().value(AppBackgoundColor).value.value<QColor>();
    }
    // Comes after the choice between stored and default colour so that it covers both. A stored
    // colour with alpha 255 keeps its red, green and blue and leaves here with alpha 128.
    background.setAlpha(BackgroundAlpha);
    prefs.SetValue(AppBackgoundColor, background);

    ApplyStyleColorsAndPens(buttonShadowColor);
    // Last, because the path comes from the initialised store. If the file cannot be read, the
    // list keeps the empty default and start-up goes on.
    LoadSoundCharaNamesFile(prefs.LatestFilePath(LatestPathSoundCharaNames));
}

} // namespace application
