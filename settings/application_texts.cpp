/*
 * Holds the application's user-interface texts in Japanese and English in one constant table and
 * copies them into a text catalogue. RegisterApplicationTexts walks the table once from top to
 * bottom; plain rows go in as they are, while rows flagged as composed first pass through
 * ComposedText, which replaces each {Key} by the text that key already has in the same catalogue
 * and language. The row order is therefore part of the logic: an entry has to stand above the rows
 * that name it. The catalogue belongs to the caller and is the only state that changes, and the
 * finished strings are stored in it, not the patterns.
 */
#include "application_texts.h"

#include <QRegularExpression>

#include <iterator>

namespace application {

namespace {

// A readable name for the fourth value of a table row, so that a row ends in Composed instead of a
// bare true. Ten rows carry it, among them Title, the menu entries for opening and saving by
// place, MsgImportIntoCellHint and DownloadList. The other rows leave the value out and get false
// from the member's default.
constexpr bool Composed = true;

// One row of the table, filled by position: key, Japanese, English and, where needed, Composed. It
// is a plain aggregate of pointers to string literals, which live as long as the program, so
// nothing is allocated or freed and the table can be constant. The fields must keep this order,
// because no row names them. Rows named by others are plain ones at present, for example
// MenuLoadProject, MenuSaveAsProject and InGoogleDriveParen, but a composed row could be named too
// as long as it stands higher up, since its text is already expanded by then.
struct TextRow {
    // The name under which code asks for the text, matched as a plain string;
    // DefaultInputHistoryKinds, for instance, refers to HeaderTitleCut and TimetableName this way.
    // Renaming a key therefore means changing the places that use it and the {Key} parts in other
    // rows, with no help from the compiler. Keep to ASCII letters, digits and underscores: the key
    // is read as Latin-1, and ComposedText recognises no other characters between braces.
    const char* key;
    const char* japanese;
    // Long texts are written as several adjacent literals, which the compiler joins into one. The
    // comma between the languages therefore matters: without it a plain row still compiles, but
    // both texts end up in the Japanese field and this pointer becomes null, which
    // QString::fromUtf8 turns into a null string. Markers such as %1 and %2 pass through
    // registration untouched and mean the same value in both languages; in MsgCellNamesCut, %1 is
    // the length limit and appears twice. The & in menu titles marks the Alt letter, and the ten
    // titles use ten different letters.
    const char* english;
    // The texts name earlier entries as {Key}; each is replaced by that entry's text in the same
    // language as it stands at this point of the registration.
    bool composed = false;
};

// Rows keep their registration order.
// clang-format off
const TextRow ApplicationTexts[] = {
    // --- Title, version and storage-place words ------------------------------------------------------------
    {"BaseTitle",                            "ガボアニメーション デジタルタイムシート",
                                             "Gavo Animation Digital Exposure Sheet"},
    {"Title",                                "{BaseTitle}",                      "{BaseTitle}", Composed},
    {"DefVersion",                           "2.47.0",                           "2.47.0"},
    {"InIpad",                               "",                                 ""},
    {"InGoogleDrive",                        "",                                 ""},
    {"InIpadParen",                          "",                                 ""},
    {"InGoogleDriveParen",                   "",                                 ""},
    // --- File menu -----------------------------------------------------------------------------------------
    {"MenuTitleFile",                        "ファイル(&F)",                     "File(&F)"},
    {"MenuNewProject",                       "新規作成",                         "New"},
    {"MenuLoadProject",                      "Lumoファイルを開く",               "Open lumo file"},
    {"MenuLoadProjectFromLocal",             "{MenuLoadProject}{InIpadParen}",
                                             "{MenuLoadProject}{InIpadParen}", Composed},
    {"MenuLoadProjectFromGoogleDrive",       "{MenuLoadProject}{InGoogleDriveParen}",
                                             "{MenuLoadProject}{InGoogleDriveParen}", Composed},
    {"MenuSaveProject",                      "Lumoファイルを保存",               "Save lumo file"},
    {"MenuSaveAsProject",                    "名前を付けてLumoファイルを保存",   "Save lumo file as"},
    {"MenuSaveAsProjectToLocal",             "{MenuSaveAsProject}{InIpadParen}",
                                             "{MenuSaveAsProject}{InIpadParen}", Composed},
    {"MenuSaveAsProjectToGoogleDrive",       "{MenuSaveAsProject}{InGoogleDriveParen}",
                                             "{MenuSaveAsProject}{InGoogleDriveParen}", Composed},
    {"MenuNotSaveCameraCoord",               "カメラ座標を保存しない",           "Do not save camera coordinates"},
    {"MenuOutputImageWhenSaving",            "保存時に画像を出力する",           "Output images when saving"},
    {"MenuSelectOutputImageTypeWhenSaving",  "保存時に出力する画像の種類を選択",
                                             "Select the type of image to output when saving"},
    {"MenuAutosave",                         "自動保存",                         "Autosave"},
    {"MenuEditAutosaveInterval",             "自動保存の間隔を設定",             "Set autosave interval"},
    {"MenuOpenAutosaveDir",                  "自動保存フォルダを開く",           "Open autosave folder"},
    {"MenuLoadLatestAutosaveProject",        "最新の自動保存ファイルを開く",     "Open latest autosave file"},
    {"MenuSelectAndImportInAction",          "Xdtsファイルを選択して読み込む(ACTION欄)",
                                             "Select and import xdts file(ACTION)"},
    {"MenuSelectAndImportInCell",            "Xdtsファイルを選択して読み込む(CELL欄)",
                                             "Select and import xdts file(CELL)"},
    {"MenuSelectAndExportFromAction",        "Xdtsファイルを書き出す(ACTION欄)", "Export xdts file as(ACTION)"},
    {"MenuSelectAndExportFromCell",          "Xdtsファイルを書き出す(CELL欄)",   "Export xdts file as(CELL)"},
    {"MenuLumpExportFromAction",             "Xdtsファイルを一括書き出し(ACTION欄)", "Export all xdts files(ACTION)"},
    {"MenuLumpExportFromCell",               "Xdtsファイルを一括書き出し(CELL欄)", "Export all xdts files(CELL)"},
    {"MenuExportXdtsInfoForCellConvert",     "CELL欄の書き出し時にセル名へ変換",
                                             "Convert to cell names when exporting CELL"},
    {"MenuEditExportXdtsInfoForCellFormat",  "Xdtsファイルを書き出す(CELL欄)のセル名の編集",
                                             "Editing cell name for export Xdts files as(CELL)"},
    {"MenuSelectAndImportSxfInAction",       "SXFファイルを読み込む(ACTION欄)",  "Import sxf file(ACTION)"},
    {"MenuSelectAndImportSxfInCell",         "SXFファイルを読み込む(CELL欄)",    "Import sxf file(CELL)"},
    {"MenuSelectAndExportSxfFromAction",     "SXFファイルを書き出す(ACTION欄)",  "Export sxf file as(ACTION)"},
    {"MenuSelectAndExportSxfFromCell",       "SXFファイルを書き出す(CELL欄)",    "Export sxf file as(CELL)"},
    {"MenuSelectAndImportRemap",             "リマップファイルを選択して読み込む", "Import remap file"},
    {"MenuSelectAndImportRemapWithDuration", "リマップファイルを選択して読み込む(コマ数変更)",
                                             "Import remap file(Change the duration)"},
    {"MenuRecentProjects",                   "最近使ったファイル",               "Recent files"},
    {"MenuExit",                             "終了",                             "Exit"},
    // --- Print menu (printing, page images, HTML, slips) ---------------------------------------------------
    {"MenuTitlePrint",                       "印刷(&P)",                         "Print(&P)"},
    {"MenuPrint",                            "印刷",                             "Print"},
    {"MenuPrintSec3Auto",                    "3秒印刷(自動調整)",                "3 sec print(Auto adjust)"},
    {"MenuPrintSec3L",                       "3秒印刷(大)",                      "3 sec print(L)"},
    {"MenuPrintSec3S",                       "3秒印刷(小)",                      "3 sec print(S)"},
    {"MenuPrintSec6Auto",                    "6秒印刷(自動調整)",                "6 sec print(Auto adjust)"},
    {"MenuPrintSec6L",                       "6秒印刷(大)",                      "6 sec print(L)"},
    {"MenuPrintSec6S",                       "6秒印刷(小)",                      "6 sec print(S)"},
    {"MenuOutputJpeg",                       "JPEG出力",                         "Output JPEG"},
    {"MenuOutputJpegSec3Auto",               "3秒JPEG出力(自動調整)",            "Output 3 sec JPEG(Auto adjust)"},
    {"MenuOutputJpegSec3L",                  "3秒JPEG出力(大)",                  "Output 3 sec JPEG(L)"},
    {"MenuOutputJpegSec3S",                  "3秒JPEG出力(小)",                  "Output 3 sec JPEG(S)"},
    {"MenuOutputJpegSec6Auto",               "6秒JPEG出力(自動調整)",            "Output 6 sec JPEG(Auto adjust)"},
    {"MenuOutputJpegSec6L",                  "6秒JPEG出力(大)",                  "Output 6 sec JPEG(L)"},
    {"MenuOutputJpegSec6S",                  "6秒JPEG出力(小)",                  "Output 6 sec JPEG(S)"},
    {"MenuOutputPng",                        "PNG出力",                          "Output PNG"},
    {"MenuOutputPngSec3Auto",                "3秒PNG出力(自動調整)",             "Output 3 sec PNG(Auto adjust)"},
    {"MenuOutputPngSec3L",                   "3秒PNG出力(大)",                   "Output 3 sec PNG(L)"},
    {"MenuOutputPngSec3S",                   "3秒PNG出力(小)",                   "Output 3 sec PNG(S)"},
    {"MenuOutputPngSec6Auto",                "6秒PNG出力(自動調整)",             "Output 6 sec PNG(Auto adjust)"},
    {"MenuOutputPngSec6L",                   "6秒PNG出力(大)",                   "Output 6 sec PNG(L)"},
    {"MenuOutputPngSec6S",                   "6秒PNG出力(小)",                   "Output 6 sec PNG(S)"},
    {"MenuSeparateOutputPng",                "PNG分離出力",                      "Separate output PNG"},
    {"MenuSeparateOutputPngSec3Auto",        "3秒PNG分離出力(自動調整)",
                                             "Separate output 3 sec PNG(Auto adjust)"},
    {"MenuSeparateOutputPngSec3L",           "3秒PNG分離出力(大)",               "Separate output 3 sec PNG(L)"},
    {"MenuSeparateOutputPngSec3S",           "3秒PNG分離出力(小)",               "Separate output 3 sec PNG(S)"},
    {"MenuSeparateOutputPngSec6Auto",        "6秒PNG分離出力(自動調整)",
                                             "Separate output 6 sec PNG(Auto adjust)"},
    {"MenuSeparateOutputPngSec6L",           "6秒PNG分離出力(大)",               "Separate output 6 sec PNG(L)"},
    {"MenuSeparateOutputPngSec6S",           "6秒PNG分離出力(小)",               "Separate output 6 sec PNG(S)"},
    {"MenuOutputHtml",                       "HTML出力",                         "Output HTML"},
    {"MenuWorkSlips",                        "作業伝票",                         "Work slips"},
    {"MenuCompositeSlip",                    "合成伝票",                         "Combined cut slip"},
    // --- Edit menu -----------------------------------------------------------------------------------------
    {"MenuTitleEdit",                        "編集(&E)",                         "Edit(&E)"},
    {"MenuUndoHeader",                       "ヘッダーを元に戻す",               "Undo header"},
    {"MenuRedoHeader",                       "ヘッダーをやり直す",               "Redo header"},
    {"MenuUndo",                             "元に戻す",                         "Undo"},
    {"MenuRedo",                             "やり直し",                         "Redo"},
    {"MenuRecoverDeleteTimetable",           "削除したシートを復元",             "Restore deleted sheet"},
    {"MenuCut",                              "切り取り",                         "Cut"},
    {"MenuCopy",                             "コピー",                           "Copy"},
    {"MenuPaste",                            "貼り付け",                         "Paste"},
    {"MenuSearchWithinLayer",                "レイヤー内検索",                   "Search within a layer"},
    {"MenuMoveToSpecificKoma",               "指定コマへ移動",                   "Move to a specified frame"},
    // --- Clip Studio menu ----------------------------------------------------------------------------------
    {"MenuTitleClipStudio",                  "Clip Studio(&C)",                  "Clip Studio(&C)"},
    {"MenuReceiveClipUpdate",                "CLIP STUDIOからの更新を受け取る",  "Receive updates from CLIP STUDIO"},
    {"MenuImportTypeAction",                 "ACTION欄に読み込む",               "Import into ACTION"},
    {"MenuImportXasNullCell",                "xをカラセルとして読み込む",        "Import x as empty cell"},
    {"MenuNotApplyNullCellToClip",           "カラセルをCLIP STUDIOに反映しない",
                                             "Do not apply empty cells to CLIP STUDIO"},
    {"MenuLoadRecentXdtsLinkedToClip",       "CLIP STUDIOの編集結果を読み込む",  "Load CLIP STUDIO edit result"},
    {"MenuApplyXdtsToClip",                  "CLIP STUDIOに反映",                "Apply to CLIP STUDIO"},
    {"MenuSetClipPath",                      "CLIP STUDIO PAINTの場所を設定",    "Set CLIP STUDIO PAINT location"},
    // --- Display menu --------------------------------------------------------------------------------------
    {"MenuTitleDisplay",                     "表示(&D)",                         "Display(&D)"},
    {"MenuTimetableListView",                "一覧表示",                         "List view"},
    {"MenuShowHeadDummyKomas",               "先頭ダミーコマを表示",             "Show head dummy frames"},
    {"MenuEditDummyKomasNum",                "ダミーコマ数を変更",               "Change dummy frames"},
    {"MenuEditDefaultDummyKomasNum",         "ダミーコマ数の初期値を変更",       "Change default dummy frames"},
    {"MenuPageCntPer6Sec",                   "6秒ごとのページ数",                "Pages per 6 sec"},
    {"MenuPageCntPer3Sec",                   "3秒ごとのページ数",                "Pages per 3 sec"},
    {"MenuPageCntNormal",                    "通常のページ数",                   "Normal pages"},
    {"MenuHideCellField",                    "CELL欄を隠す",                     "Hide CELL"},
    {"MenuEnlarge",                          "拡大",                             "Zoom in"},
    {"MenuReduce",                           "縮小",                             "Zoom out"},
    {"MenuActualSize",                       "等倍",                             "Actual size"},
    {"MenuResizeMainWindow",                 "ウィンドウを画面に合わせる",       "Fit window to screen"},
    {"MenuAnotherWindowColor",               "グレーの配色",                     "Grey window colors"},
    // --- Time-sheet menu -----------------------------------------------------------------------------------
    {"MenuTitleTimesheet",                   "タイムシート(&S)",                 "Exposure sheet(&S)"},
    {"MenuAppendCombinedCut",                "兼用カットを追加",                 "Add combined cut"},
    {"MenuRemoveCombinedCut",                "兼用カットを削除",                 "Remove combined cut"},
    {"MenuEditCombinedCutOrder",             "兼用カットの順番を変更",           "Change combined cut order"},
    {"MenuInitTimesheet",                    "タイムシートを初期化",             "Initialize exposure sheet"},
    // --- Memo and background-image menus -------------------------------------------------------------------
    {"MenuTitleMemo",                        "メモ(&M)",                         "Memo(&M)"},
    {"MenuDisplayMemo",                      "メモを表示",                       "Show memos"},
    {"MenuDisplayMemoBackground",            "メモの背景を表示",                 "Show memo background"},
    {"MenuTitleBackgroundImage",             "背景画像(&B)",                     "Background image(&B)"},
    {"MenuShowBackgroundImage",              "背景画像を表示",                   "Show background image"},
    {"MenuSelectBackgroundImage",            "背景画像を選択",                   "Select background image"},
    {"MenuDeleteBackgroundImage",            "背景画像を削除",                   "Delete background image"},
    {"MenuEditBackgroundImage",              "背景画像を編集",                   "Edit background image"},
    // --- Tools menu ----------------------------------------------------------------------------------------
    {"MenuTitleTools",                       "ツール(&T)",                       "Tools(&T)"},
    {"MenuEnterToConfirmSpecificSymbol",     "記号をEnterで確定",                "Confirm symbols with Enter"},
    {"MenuAutoComplete",                     "自動補完",                         "Auto complete"},
    {"MenuOnionSkin",                        "オニオンスキン",                   "Onion skin"},
    {"MenuUppercaseTrackNamesInCell",        "CELL欄のレイヤー名を大文字にする", "Upper-case layer names in CELL"},
    {"MenuImagesNum",                        "枚数の確認",                       "Count drawings"},
    {"MenuCombinedCutImagesNum",             "兼用カットの枚数の確認",           "Count drawings of combined cuts"},
    {"MenuConvertAllActionToCell",           "すべてのACTION欄をCELL欄に変換",   "Convert all ACTION to CELL"},
    {"MenuConvertActionToCell",              "ACTION欄をCELL欄に変換",           "Convert ACTION to CELL"},
    {"MenuEditDpi",                          "解像度の設定",                     "Resolution settings"},
    {"MenuBuildAfterEffectsNew",             "After Effectsの組み立て(新規)",    "After Effects Assembly(New)"},
    {"MenuBuildAfterEffectsBase",            "After Effectsの組み立て(ベース)",  "After Effects Assembly(Base)"},
    {"MenuSetBaseAfterEffectsAepPath",       "ベースのaepファイルを設定",        "Set base aep file"},
    {"MenuSetAfterEffectsPath",              "After Effectsの場所を設定",        "Set After Effects location"},
    {"MenuTakeConte",                        "コンテ動画作成",                   "Create storyboard video"},
    {"MenuTakeConteByMovie",                 "動画からコンテ動画作成",           "Create storyboard video from movies"},
    {"MenuEditTenKey",                       "テンキー編集",                     "Edit ten key"},
    {"MenuReadSoundCharaNamesFile",          "キャラクター名ファイルを読み込む", "Load character names file"},
    {"MenuChangeLogo",                       "ロゴを変更",                       "Change logo"},
    {"MenuEditFreeKeyTexts",                 "自由項目の編集",                   "Edit free items"},
    {"MenuEditBackgroundColor",              "背景色を変更",                     "Change background color"},
    {"MenuGoogleClientId",                   "GoogleクライアントID",             "Google client ID"},
    {"MenuLumoFileManagement",               "Lumoファイルの管理",               "Manage lumo files"},
    {"MenuImageFileManagement",              "画像ファイルの管理",               "Manage image files"},
    {"MenuMovieFileManagement",              "動画ファイルの管理",               "Manage movie files"},
    {"MenuTextFileManagement",               "テキストファイルの管理",           "Manage text files"},
    // --- Help menu -----------------------------------------------------------------------------------------
    {"MenuTitleHelp",                        "ヘルプ(&H)",                       "Help(&H)"},
    {"MenuUserManual",                       "ユーザーマニュアル",               "User manual"},
    {"MenuVersion",                          "バージョン情報",                   "Version information"},
    {"MenuReleaseNote",                      "リリースノート",                   "Release note"},
    // --- Messages of menu commands -------------------------------------------------------------------------
    {"MsgHtmlOutputErr",                     "HTMLの出力に失敗しました。",       "Failed to output html."},
    {"MsgCreateConteErr",                    "コンテ動画作成に失敗しました。",   "Failed to create storyboard video."},
    {"MsgNotMatchActionAndCell",             "原画と動画でレイヤーの並びが一致しなくなります。",
                                             "The sequence of layers in KA and IB will not match."},
    // --- Sheet header captions -----------------------------------------------------------------------------
    {"HeaderTitleSubtitle",                  "話\u3000\u3000数\u3000／\u3000サブタイトル", "Episode number / Subtitle"},
    {"HeaderTitleCombinedCut",               "兼用",                             "C"},
    {"HeaderTitleScene",                     "シ\u3000ー\u3000ン",               "Scene"},
    {"HeaderTitleCut",                       "カ\u3000ッ\u3000ト",               "Cut"},
    {"HeaderTitleSeconds",                   "秒         数",                    "Seconds"},
    {"HeaderTitleOperator",                  "作業者",                           "Assigned Staff"},
    {"HeaderTitleSheet",                     "シート",                           "Sheet"},
    // The count of sheets in all beside the total, and "this sheet" under the page's number.
    {"HeaderTitleMai",                       "枚",                               "total"},
    {"HeaderTitleMaiME",                     "枚目",                             "this sheet"},
    {"HeaderTitleHyphen",                    "-",                                "-"},
    {"HeaderTitlePlus",                      "+",                                "+"},
    {"HeaderTitleSlash",                     "／",                               "/"},
    {"HeaderTitleDirection",                 "Direction",                        "Direction"},
    {"HeaderWithCombinedCut",                "有",                               "W"},
    {"HeaderWithoutCombinedCut",             "無",                               "O"},
    // --- Sheet tabs, background and direction images -------------------------------------------------------
    {"AddSheetButton",                       "シート追加",                       "Add sheet"},
    {"AddSheetTab",                          "+",                                "+"},
    {"CopyBackgroundImage",                  "背景画像コピー",                   "Copy background image"},
    {"DirectionImage",                       "Directionリンク画像",              "Direction linked image"},
    {"CopyDirectionImage",                   "Directionリンク画像コピー",        "Copy Direction linked image"},
    {"Sheet",                                "sheet",                            "sheet"},
    // --- Import and output-folder messages -----------------------------------------------------------------
    {"MsgReadClipStudioErr",                 "CLIP STUDIOの編集結果を読み込めませんでした。",
                                             "Could not load the CLIP STUDIO edit result."},
    {"MsgReadSxfErr",                        "SXFファイルを読み込めませんでした。", "Could not read the SXF file."},
    {"MsgReadRemapErr",                      "リマップファイルを読み込めませんでした。",
                                             "Could not read the Remap file."},
    {"MsgTracksLeftOut",                     "上限を超えるレイヤー%1個を読み込みませんでした：%2\n"
                                             "(ACTION欄とCELL欄は%3個まで、SOUND欄とCAMERA欄は%4個まで)",
                                             "Layers beyond the limit were not imported, %1 in all: %2\n"
                                             "(ACTION and CELL hold up to %3 layers, SOUND and CAMERA up to %4.)"},
    {"MsgTimeTablesLeftOut",                 "このファイルにはタイムテーブルが%1個あります。"
                                             "読み込んだのは最初の「%2」だけです。",
                                             "The file holds %1 time tables; only the first, \"%2\", was imported."},
    {"MsgUnnamedTimeTablesLeftOut",          "このファイルにはタイムテーブルが%1個あります。"
                                             "読み込んだのは最初のタイムテーブルだけです。",
                                             "The file holds %1 time tables; only the first was imported."},
    {"MsgHiddenTracksLeftOut",               "名前が「_」で始まるレイヤー%1個を非表示として読み込みませんでした：%2",
                                             "Layers whose names begin with \"_\" were read as hidden and not "
                                             "imported, %1 in all: %2"},
    {"MsgCameraMarksLeftEmpty",              "シートにない種類のカメラワーク%1個を空のまま読み込みました：%2",
                                             "Camera marks of kinds the sheet does not know were left empty, %1 in "
                                             "all: %2"},
    {"MsgNameAtFrame",                       "%1（%2コマ目）",                   "%1 (frame %2)"},
    {"MsgCellNamesCut",                      "%1文字を超える動画番号%2個を先頭%1文字に切り詰めました（例：%3 → %4）。"
                                             "同じ名前になったものはありません。",
                                             "Drawing names longer than %1 characters were cut to their first %1 "
                                             "characters, %2 in all (for example %3 → %4); no two names became one."},
    {"MsgCellNamesMerged",                   "%1文字を超える動画番号%2個を先頭%1文字に切り詰めました。"
                                             "異なる%3個の名前が%4個になりました（例：%5 → %6）。",
                                             "Drawing names longer than %1 characters were cut to their first %1 "
                                             "characters, %2 in all; %3 different names became %4 (for example "
                                             "%5 → %6)."},
    {"MsgImportIntoCellHint",                "CELL欄用のファイルであれば、この読み込みを取り消して"
                                             "「{MenuSelectAndImportInCell}」で読み込んでください。",
                                             "If the file is meant for the CELL field, undo this import and use "
                                             "\"{MenuSelectAndImportInCell}\".", Composed},
    {"MsgMoreNames",                         "%1 ほか%2個",                      "%1 and %2 more"},
    {"MsgHiddenTracksExported",              "名前が「_」で始まるレイヤーが%1個あります：%2\n"
                                             "そのまま書き出しましたが、読み込むとこれらは非表示として扱われ、"
                                             "レイヤーも動画も除外されます。",
                                             "Layers whose names begin with \"_\", %1 in all: %2\n"
                                             "They are written as they are; an import reads them as hidden and "
                                             "leaves them and their drawings out."},
    {"ImportTvpaint",                        "TVPaintから読み込む",              "Import from TVPaint"},
    {"ExportTvpaint",                        "TVPaintへ書き出す",                "Export to TVPaint"},
    {"MsgOverwriteDir",                      "既に同じ名前のディレクトリが存在します。\n上書きしてもよろしいですか？",
                                             "A directory with the same name already exists.\nDo you want "
                                             "to overwrite the directory?"},
    {"MsgMakeDirErr",                        "ディレクトリの作成に失敗しました。", "Failed to make directory."},
    // --- Dialog captions and labels ------------------------------------------------------------------------
    {"OutputJpegScale",                      "JPEG出力の倍率",                   "JPEG output scale"},
    {"OutputJpegScaleRate",                  "倍率 (%)",                         "Scale (%)"},
    {"SelectOutputHtmlFile",                 "HTML出力ファイルを選択",           "Select HTML output file"},
    {"OutputHtml",                           "HTML出力",                         "Output HTML"},
    {"MoveToKoma",                           "指定した時間へ移動します。",       "Move to a specified time."},
    {"Seconds",                              "秒",                               "Seconds"},
    {"LoadBackgroundImage",                  "背景画像を読み込む",               "Load background image"},
    {"SelectBackgroundImage",                "背景画像を選択",                   "Select background image"},
    {"WhiteBoard",                           "ホワイトボード",                   "White board"},
    {"EditHeaderMemo",                       "ヘッダーメモを編集",               "Edit header memo"},
    {"CopyHeaderMemo",                       "ヘッダーメモをコピー",             "Copy header memo"},
    {"PasteHeaderMemo",                      "ヘッダーメモを貼り付け",           "Paste header memo"},
    {"DeleteHeaderMemo",                     "ヘッダーメモを削除",               "Delete header memo"},
    {"OutputtingHtml",                       "HTML出力中",                       "Outputting HTML."},
    {"NumberOfSheet",                        "枚数",                             "Number of drawings"},
    {"NumberOfCombinedCut",                  "兼用カットの枚数",                 "Number of drawings in combined cuts"},
    {"NumberOfKaSheets",                     "原画枚数",                         "KA drawings"},
    {"NumberOfEstimateIbSheets",             "動画予定枚数",                     "Estimated IB drawings"},
    {"NumberOfIbSheets",                     "動画枚数",                         "IB drawings"},
    {"Total",                                "合計",                             "Total"},
    {"Whole",                                "全体",                             "Whole"},
    {"OutputtingImage",                      "書き出し中",                       "Outputting"},
    {"CreatingPrintData",                    "印刷データ作成中",                 "Creating print data"},
    {"AutosaveInterval",                     "自動保存までの編集回数",           "Edits between autosaves"},
    {"SheetTab",                             "シートタブ",                       "Sheet tab"},
    {"CopySheet",                            "シートをコピー",                   "Copy sheet"},
    {"AddSheet",                             "シートを追加",                     "Add sheet"},
    {"ChangeSheetName",                      "シート名を変更",                   "Rename sheet"},
    {"ImportSheet",                          "シートを読み込む",                 "Import sheet"},
    {"TimetableName",                        "シート名",                         "Sheet name"},
    {"SheetColor",                           "シートの色",                       "Sheet color"},
    {"TakeoverSheet",                        "引き継ぐシート",                   "Inherit sheet"},
    {"Data",                                 "データ",                           "Data"},
    {"SheetData",                            "シートのデータ",                   "Sheet data"},
    {"SupportData",                          "補助データ",                       "Support data"},
    {"MsgTimeTableGone",                     "対象のシートはもうありません。何も変更していません。",
                                             "The sheet is no longer there. Nothing was changed."},
    {"CoordinateX",                          "X座標",                            "X coordinate"},
    {"CoordinateY",                          "Y座標",                            "Y coordinate"},
    {"BackgroundImage",                      "背景画像",                         "Background image"},
    {"BookName",                             "BOOK名",                           "Book name"},
    {"AddBook",                              "BOOKを追加",                       "Add book"},
    {"EditBook",                             "BOOKを編集",                       "Edit book"},
    {"BookEnd",                              "終了",                             "End"},
    {"EditBookInfo",                         "BOOK情報の編集",                   "Edit book data"},
    {"InputCameraInstruction",               "カメラ指示入力",                   "Camera instruction input"},
    {"CameraInstruction",                    "カメラ指示",                       "Camera instruction"},
    {"InputCameraWork",                      "カメラワーク入力",                 "Camera work input"},
    {"CameraWork",                           "カメラワーク",                     "Camera work"},
    {"SelectConteImage",                     "コンテ画像選択",                   "Select a storing storyboard image"},
    {"SelectConteMovie",                     "コンテ動画選択",                   "Select a storing storyboard movie"},
    {"SelectConteMovieOutputDir",            "コンテ動画書き出しファイル選択",
                                             "Select file container for storyboard video"},
    {"TakeConte",                            "コンテ動画作成",                   "Create storyboard video"},
    {"CreatingConteMovie",                   "コンテ動画作成中",                 "Creating storyboard video"},
    {"ConteMovieCreationEnd",                "コンテ動画作成終了",               "Finished creating storyboard video"},
    {"ConteCreatingSetting",                 "コンテ動画作成設定",               "Storyboard video creation setting"},
    {"ConteInMutibyteDirPath",               "選択されたディレクトリのパスにマルチバイト文字が含まれています。\n"
                                             "処理を中止します。",
                                             "Multibyte characters are included in the path of the "
                                             "selected directory.\nCancel processing."},
    {"ConteInMutibyteFilePath",              "書き出し先のパスにマルチバイト文字が含まれています。\n処理を中止します。",
                                             "Multibyte characters are included in the destination "
                                             "path.\nCancel processing."},
    {"MsgConteNoPictureFound",               "ACTIONのレイヤーが指すファイルがフォルダに1つもありません。このままでは動画は白いコマだけになります。",
                                             "The folder holds none of the files the ACTION layers name: the movie would "
                                             "show white frames only."},
    {"MsgConteLayersWithoutPictures",        "次のレイヤーが指すファイルがフォルダに1つもありません。動画にはこれらのレイヤーが映りません。",
                                             "The folder holds none of the files these layers name: they would show "
                                             "nothing in the movie."},
    {"MsgConteNoDrawingNamed",               "ACTIONのレイヤーに番号の入ったセルがありません。このままでは動画は白いコマだけになります。",
                                             "No cell of the ACTION layers names a drawing: the movie would show white "
                                             "frames only."},
    {"MsgConteFolder",                       "フォルダ: %1",                     "Folder: %1"},
    {"MsgConteMoreNames",                    "ほか %1 件",                       "and %1 more"},
    {"MsgConteMoreLayers",                   "ほか %1 レイヤー",                 "and %1 more layers"},
    {"MsgConteNamingRule",                   "ファイルは LAYER.NNNN.%1 の名前で探します (LAYER はレイヤー名、NNNN は "
                                             "セルの番号を0で4桁にしたもの。レイヤー A の 1 番は A.0001.%1)。",
                                             "Files are looked for as LAYER.NNNN.%1: the layer's name, then the "
                                             "cell's number padded with zeros to four digits (drawing 1 of layer A is "
                                             "A.0001.%1)."},
    {"MsgConteMakeAnyway",                   "このまま動画を作成しますか?",     "Make the movie anyway?"},
    {"UpperLeft",                            "左上",                             "Upper left"},
    {"BottomLeft",                           "左下",                             "Lower left"},
    {"UpperRight",                           "右上",                             "Upper right"},
    {"BottomRight",                          "右下",                             "Lower right"},
    {"Color",                                "色",                               "Color"},
    {"Position",                             "位置",                             "Position"},
    {"InputCellMovementPoint",               "セル移動地点入力",                 "Input the moving point of cell"},
    {"StartPoint",                           "開始地点",                         "Starting point"},
    {"EndPoint",                             "終了地点",                         "End point"},
    {"ChangeLayerName",                      "レイヤー名の変更",                 "Rename layer"},
    {"LayerName",                            "レイヤー名",                       "Layer name"},
    {"InputSound",                           "サウンド入力",                     "Sound input"},
    {"Serif",                                "セリフ",                           "Dialogue"},
    // --- Paint tools ---------------------------------------------------------------------------------------
    {"PaintTools",                           "ペイントツール",                   "Paint tools"},
    {"PaintPen",                             "ペン",                             "Pen"},
    {"PaintEraserS",                         "消しゴム小",                       "Eraser (Small)"},
    {"PaintEraserM",                         "消しゴム中",                       "Eraser (Medium)"},
    {"PaintEraserL",                         "消しゴム大",                       "Eraser (Large)"},
    {"PaintLine",                            "直線",                             "Straight line"},
    {"PaintBucket",                          "バケツ",                           "Bucket"},
    {"PaintRectangleSelection",              "矩形選択",                         "Rectangle selection"},
    {"PaintRotation",                        "回転",                             "Rotation"},
    {"PaintText",                            "テキスト",                         "Text"},
    {"PaintStampCircle",                     "丸スタンプ",                       "Circle stamp"},
    {"PaintStampTriangle",                   "三角スタンプ",                     "Triangle stamp"},
    {"PaintResize",                          "サイズ変更",                       "Change size"},
    {"PaintPenColor",                        "ペンカラー",                       "Pen color"},
    {"PaintPenSize",                         "ペンサイズ",                       "Pen size"},
    {"PaintOpacity",                         "不透明度",                         "Opacity"},
    {"PaintFontSize",                        "フォントサイズ",                   "Font size"},
    {"PaintBackgroundColor",                 "背景色",                           "Background color"},
    {"PaintReset",                           "リセット",                         "Reset"},
    {"PaintDelete",                          "削除",                             "Delete"},
    {"PaintFinish",                          "終了",                             "Finish"},
    // --- Repeated input ------------------------------------------------------------------------------------
    {"RepetitiveInput",                      "繰り返し入力",                     "Repeated input"},
    {"Waveform",                             "波形",                             "Waveform"},
    {"StartNumber",                          "開始番号",                         "Start number"},
    {"IncreaseValue",                        "増加量",                           "Increment"},
    {"IncreaseTimes",                        "増加回数",                         "Number of increments"},
    {"FrameSpacing",                         "コマ間隔",                         "Frame spacing"},
    {"RepeatCount",                          "繰り返し回数",                     "Frequency of repetition"},
    {"SpecifiedFrameRepeatInput",            "指定コマ繰り返し入力",             "Repeat specified frames"},
    {"StartingFrame",                        "開始コマ",                         "Start frame"},
    {"EndFrame",                             "終了コマ",                         "End frame"},
    {"RepeatStartingFrame",                  "繰り返し開始コマ",                 "Repeat start frame"},
    {"ReverseOrder",                         "逆順",                             "Reverse order"},
    // --- Time-table tabs, find, camera values, camera-work note --------------------------------------------
    {"ChangeTimetableName",                  "シート名を変更",                   "Change the name of sheet."},
    {"RemoveSheet",                          "シートを削除",                     "Remove the sheet"},
    {"FindPrev",                             "前を検索",                         "Find previous"},
    {"FindNext",                             "次を検索",                         "Find next"},
    {"CameraPosX",                           "位置 X (pixel)",                   "X position (pixel)"},
    {"CameraPosY",                           "位置 Y (pixel)",                   "Y position (pixel)"},
    {"CameraScale",                          "拡大率 (%)",                       "Scale (%)"},
    {"CameraRotation",                       "回転角 (度)",                      "Rotation (deg)"},
    {"CameraAnchorPointX",                   "回転中心 X (pixel)",               "X anchor point (pixel)"},
    {"CameraAnchorPointY",                   "回転中心 Y (pixel)",               "Y anchor point (pixel)"},
    {"CameraWorkDesc",                       "※デジタルタイムシートからCLIP STUDIO PAINTへカメラの\n"
                                             "   座標情報を連携することはできません。\n"
                                             "   CLIP STUDIO PAINTからデジタルタイムシートにのみカメラの\n"
                                             "   座標情報を連携することができます。",
                                             "note:\n It is not possible to link camera coordinate "
                                             "information from\n Gavo Animation Digital Exposure Sheet to "
                                             "CLIP STUDIO PAINT.\n Camera coordinate information can be "
                                             "linked from\n CLIP STUDIO PAINT to Gavo Animation Digital "
                                             "Exposure Sheet only."},
    {"MsgInitShortcutKey",                   "ショートカットキーを初期化してもよろしいですか？",
                                             "Do you want to initialize the shortcut key?"},
    // --- Context menu --------------------------------------------------------------------------------------
    {"ContextMenu",                          "コンテキストメニュー",             "Context menu"},
    {"RenameLayer",                          "レイヤー名を変更",                 "Rename layer"},
    {"InsertFrames",                         "コマを挿入",                       "Insert frames"},
    {"RemoveFrames",                         "コマを削除",                       "Remove frames"},
    {"InsertFramesIntoAllLayers",            "全レイヤーにコマを挿入",           "Insert frames into all layers"},
    {"RemoveFramesIntoAllLayers",            "全レイヤーからコマを削除",         "Remove frames into all layers"},
    {"HideSelectedLayers",                   "選択したレイヤーを隠す",           "Hide selected layers"},
    {"ShowSelectedLayers",                   "選択したレイヤーを表示",           "Show selected layers"},
    {"HideAllLayers",                        "すべてのレイヤーを隠す",           "Hide all layers"},
    {"ShowAllLayers",                        "すべてのレイヤーを表示",           "Show all layers"},
    {"AttentionFrame",                       "注意コマ",                         "Attention frame"},
    {"DeleteAttentionFrame",                 "注意コマを解除",                   "Delete attention frame"},
    {"TimetableMemo",                        "メモ",                             "Memo"},
    {"DeleteTimetableMemo",                  "メモを削除",                       "Delete memo"},
    {"CutTimetableMemo",                     "メモを切り取り",                   "Cut memo"},
    {"CopyTimetableMemo",                    "メモをコピー",                     "Copy memo"},
    {"ActivateTimetableMemo",                "メモ",                             "Memo"},
    {"InsertLayer",                          "レイヤーを挿入",                   "Insert layer"},
    {"AddLayer",                             "レイヤーを追加",                   "Add layer"},
    {"DeleteLayer",                          "レイヤーを削除",                   "Delete layer"},
    {"InsertLayerNameUnchanged",             "レイヤーを挿入(名前を変えない)",   "Insert layer name unchanged"},
    {"AddLayerNameUnchanged",                "レイヤーを追加(名前を変えない)",   "Add layer name unchanged"},
    {"RemoveLayerNameUnchanged",             "レイヤーを削除(名前を変えない)",   "Delete layer name unchanged"},
    {"CellReplace",                          "セル差し替え",                     "Cell replace"},
    {"DeleteCellReplace",                    "セル差し替えを解除",               "Delete cell replace"},
    {"ChangeTimeTableFontColorId",           "文字色を変更",                     "Change the font color"},
    {"RepeatEditOn",                         "リピート",                         "Repeat"},
    {"ReleaseRepeat",                        "リピートを解除",                   "Release repeat"},
    // --- Frames and durations ------------------------------------------------------------------------------
    {"Koma",                                 "コマ",                             "frame"},
    {"Komas",                                "コマ",                             "frames"},
    {"HeadDummyKomas",                       "先頭ダミーコマ",                   "Head dummy frames"},
    {"FootDummyKomas",                       "末尾ダミーコマ",                   "Foot dummy frames"},
    {"Sec",                                  "秒",                               "sec"},
    {"Measures",                             "尺",                               "Measures"},
    // --- Time-table operation keys -------------------------------------------------------------------------
    {"OperationTimetableKey",                "タイムシート操作キー",             "Sheet operation keys"},
    {"InputIncrement",                       "番号を1つ増やす",                  "Increment number"},
    {"InputDecrement",                       "番号を1つ減らす",                  "Decrement number"},
    {"MoveToPrevEnteredKoma",                "前の入力コマへ移動",               "Move to previous entered frame"},
    {"MoveToNextEnteredKoma",                "次の入力コマへ移動",               "Move to next entered frame"},
    {"MoveToTopPage",                        "先頭ページへ移動",                 "Move to first page"},
    {"MoveToEndPage",                        "最終ページへ移動",                 "Move to last page"},
    {"MoveUpOnePage",                        "1ページ上へ移動",                  "Move up one page"},
    {"MoveDownOnePage",                      "1ページ下へ移動",                  "Move down one page"},
    {"MoveShiftUp",                          "選択範囲を上へ広げる",             "Extend selection up"},
    {"MoveShiftDown",                        "選択範囲を下へ広げる",             "Extend selection down"},
    {"MoveShiftLeft",                        "選択範囲を左へ広げる",             "Extend selection left"},
    {"MoveShiftRight",                       "選択範囲を右へ広げる",             "Extend selection right"},
    // --- Ten-key pad ---------------------------------------------------------------------------------------
    {"Tenkey0",                              "0",                                "0"},
    {"Tenkey1",                              "1",                                "1"},
    {"Tenkey2",                              "2",                                "2"},
    {"Tenkey3",                              "3",                                "3"},
    {"Tenkey4",                              "4",                                "4"},
    {"Tenkey5",                              "5",                                "5"},
    {"Tenkey6",                              "6",                                "6"},
    {"Tenkey7",                              "7",                                "7"},
    {"Tenkey8",                              "8",                                "8"},
    {"Tenkey9",                              "9",                                "9"},
    {"TenkeyBs",                             "BS",                               "BS"},
    {"TenkeyDel",                            "Del",                              "Del"},
    {"TenkeyEnter",                          "Enter",                            "Enter"},
    {"TenkeyUp",                             "↑",                                "Up"},
    {"TenkeyDown",                           "↓",                                "Down"},
    {"TenkeyLeft",                           "←",                                "Left"},
    {"TenkeyRight",                          "→",                                "Right"},
    {"TenkeyCopy",                           "Copy",                             "Copy"},
    {"TenkeyCut",                            "Cut",                              "Cut"},
    {"TenkeyPaste",                          "Paste",                            "Paste"},
    {"TenkeyMenu",                           "Menu",                             "Menu"},
    {"TenkeyIncrement",                      "++",                               "++"},
    {"TenkeyDecrement",                      "--",                               "--"},
    {"TenkeyJumpToPrevCell",                 "<<",                               "<<"},
    {"TenkeyJumpToNextCell",                 ">>",                               ">>"},
    // --- Printed captions ----------------------------------------------------------------------------------
    {"PrintKa",                              "原\u3000\u3000\u3000\u3000\u3000画", "K          A"},
    {"PrintIb",                              "動\u3000\u3000\u3000\u3000\u3000画", "I          B"},
    {"WorkSlipsNumberOfSheet",               "枚\u3000数",                       "no. shts"},
    {"PrintNumberOfSheet",                   "枚\u3000数",                       "no. of shts"},
    {"PrintCharge",                          "担当その他",                       "Artist, etc."},
    {"PrintLots",                            "枚",                               "shts"},
    {"PrintTotal",                           "合\n\n計",                         "Total"},
    {"PrintParenthesisS",                    "【",                               "["},
    {"PrintParenthesisE",                    "】",                               "]"},
    {"PrintDirector",                        "演\u3000\u3000出",                 "Director"},
    {"PrintAnimationDirector",               "作\u3000\u3000監",                 "Chief KA"},
    {"PrintAssistantDirector",               "演\u3000\u3000助",                 "Asst.Director"},
    {"PrintUpdate",                          "上り日",                           "End Date"},
    {"PrintProcessLayout",                   "レ\nイ\nア\nウ\nト",               "LO"},
    {"PrintProcessKa",                       "原\n\n\n画",                       "KA"},
    {"PrintProcessIb",                       "動\n\n\n画",                       "IB"},
    {"PrintMemo",                            "MEMO",                             "MEMO"},
    {"PrintLayout",                          "レイアウト",                       "Layout"},
    {"PrintAutoInput",                       "自動入力",                         "Auto input"},
    {"PrintManualInput",                     "手動入力",                         "Manual input"},
    {"PrintDirectionLinesLeftOut",           "…（以下%1行省略）",                "... (%1 more lines not printed)"},
    // --- Ten-key window, file list and transfer messages ---------------------------------------------------
    {"TenKey",                               "テンキー",                         "Ten key"},
    {"GetDownloadList",                      "ファイル一覧取得中{InGoogleDriveParen}",
                                             "Getting file list{InGoogleDriveParen}", Composed},
    {"DownloadList",                         "ファイル一覧{InGoogleDriveParen}",
                                             "File list{InGoogleDriveParen}", Composed},
    {"MsgDeleteFile",                        "ファイルを削除してもよろしいですか？", "Do you want to delete the file?"},
    {"Authenticaion",                        "認証",                             "Authentication"},
    {"MsgDownloadExistsFail",                "既に同じ名前のファイルが存在します。\nダウンロードに失敗しました。",
                                             "A file with the same name already exists.\nDownload failed."},
    {"MsgSaveInIpad",                        "{InIpad}に上書きしますか？",
                                             "Do you want to overwrite {InIpad}", Composed},
    {"MsgSaveInGoogleDrive",                 "{InGoogleDrive}に上書きしますか？",
                                             "Do you want to overwrite {InGoogleDrive}", Composed},
    // --- News, combined-cut slip, messages, After Effects, resolutions -------------------------------------
    {"WhatsNew",                             "お知らせ",                         "What's new"},
    {"ConbinedCutSlipTitle",                 "合成伝票",                         "Combined cut slip"},
    {"ConbinedCutSlipParent",                "合成・親",                         "Parent"},
    {"ConbinedCutSlipChild",                 "合成・子",                         "Child"},
    {"ConbinedCutSlipIb",                    "動画番号",                         "I B"},
    {"MsgSelectActionOrCel",                 "原画か動画のレイヤーを選択してください。",
                                             "Select a layer for KA or IB."},
    {"MsgDeleteWhiteBoard",                  "ホワイトボードを削除してもよろしいですか？",
                                             "Are you sure you want to delete the whiteboard?"},
    {"MsgBuildAfterExecute",                 "After Effectsの組み立てを実行しますか？",
                                             "Perform After Effects assembly?"},
    {"MsgBuildAfterEffectsErr",              "After Effectsの組み立てに失敗しました。",
                                             "After Effects Failed to assemble."},
    {"AfterEffectsAssembling",               "After Effectsの組み立て中",        "After Effects Assembling."},
    {"MenuAfterEffectOutputFolderSelection", "After Effectsの出力フォルダを選択", "Select After Effects output folder"},
    {"MsgConvertActionToCell1",              "原画シートの意図にあった変換がされるとは限りません。",
                                             "The conversion may not always match the intent of the original sheet."},
    {"MsgConvertActionToCell2",              "必ず変換後のシートに間違いがないか確認してください。",
                                             "Be sure to check the converted sheets for errors."},
    {"WorkingDpi",                           "デジタル原画作業時の解像度",       "Resolution of the digital KA work"},
    {"AfterEffectsDpi",                      "デジタル素材の解像度",             "Resolution of the digital material"},
    {"DiffBetweenClipAndAeLeftSidePixel",    "CLIP STUDIOとAfter Effectsの左端の差",
                                             "Left edge offset between CLIP STUDIO and After Effects"},
    {"DiffBetweenClipAndAeTopSidePixel",     "CLIP STUDIOとAfter Effectsの上端の差",
                                             "Top edge offset between CLIP STUDIO and After Effects"},
    {"MsgEditDpi",                           "「デジタル原画作業時の解像度」 から「デジタル素材の解像度」 に\n"
                                             "カメラ座標情報の解像度を変換",
                                             "Converts the resolution of camera coordinate information "
                                             "from the resolution of the digital KA work to the "
                                             "resolution of the digital material."},
    {"EditDirection",                        "Directionの編集",                  "Edit direction"},
    // --- Help: the manual without a browser ----------------------------------------------------------------
    {"MsgOpenManualErr",                     "ユーザーマニュアルを表示するブラウザを起動できませんでした。\n"
                                             "次のファイルをブラウザで開いてください。",
                                             "No web browser could be started to show the user manual.\n"
                                             "Open this file in a web browser:"},
    // --- ACTION to CELL: the layers a conversion left ------------------------------------------------------
    {"MsgConvertActionToCellSomeLeft",       "変換しなかったレイヤーがあります。", "Some layers were not converted."},
    {"MsgConvertActionToCellNothing",        "変換したレイヤーはありません。",   "Nothing was converted."},
    {"MsgConvertActionToCellCellFilled",     "CELL欄のレイヤーにすでにセルがあります",
                                             "the CELL layer already holds cells"},
    {"MsgConvertActionToCellNoCellLayer",    "同じ名前のCELL欄のレイヤーがありません",
                                             "no CELL layer of that name"},
    {"MsgConvertActionToCellNoDrawings",     "ACTION欄に変換するものがありません。",
                                             "The ACTION layers hold no drawings to convert."},
    {"MsgConvertActionToCellNoActionSelected", "ACTION欄のレイヤーが選択されていません。",
                                             "No ACTION layer is selected."},
};
// clang-format on

QString ComposedText(const vask::TextCatalogue& catalogue, const char* pattern, quint8 language) {
    // Matches a name in braces and captures the name without them. \w stands for ASCII letters,
    // digits and the underscore here, as the Unicode option is not set, and the plus asks for at
    // least one character. So "{BaseTitle}" is a match with "BaseTitle" as its capture, while "{}"
    // or a name with a space or a Japanese character in it is no match and stays in the text,
    // braces included. Markers like %1 are not affected. The expression is static, so it is built
    // on the first call and shared by the later ones.
    static const QRegularExpression part(QStringLiteral("\\{(\\w+)\\}"));
    // The positions used below count the UTF-16 units of this string, not the bytes of the
    // pattern, so matching and cutting must both work on it. In the Japanese pattern of
    // DownloadList six characters stand before the brace: the match starts at 6, although those
    // characters take 18 bytes in UTF-8. The string must also outlive the references that midRef
    // makes into it, which point to its characters instead of copying them.
    const QString text = QString::fromUtf8(pattern);
    // Collects the result from left to right, literal pieces and inserted texts in turn. The
    // pattern itself is never altered, so the positions of later matches stay right even when an
    // inserted text is longer or shorter than the {Key} it replaces.
    QString composed;
    // Index of the first pattern character not yet dealt with. At the top of each round, the
    // result holds the finished text for everything before this index. It starts at 0, so a
    // pattern without any {Key} skips the loop and is returned whole by the last line.
    int from = 0;
    // The matches come from left to right and do not overlap, and next() moves the iterator, which
    // is why the loop header has no step of its own. The search runs over the pattern only: text
    // inserted on the way is not searched again. A {Key} inside an inserted text would therefore
    // stay visible, and a row that names itself cannot make the loop run forever. Nesting works
    // through the row order instead, as an earlier composed row is already expanded when it is
    // read.
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the literal text between the previous match and this one. The length is 0 when a
        // pattern begins with a {Key} or when two stand side by side. In
        // "{MenuLoadProject}{InIpadParen}" the first match covers 0 to 17 and the second begins at
        // 17, so both rounds add nothing here and the result is made of the two inserted texts. In
        // the English pattern "File list{InGoogleDriveParen}" the match starts at 9 and the nine
        // characters "File list" are copied.
        composed += text.midRef(from, match.capturedStart() - from);
        // Capture 1 is the name without its braces; capture 0 would be the whole "{Key}" and would
        // not fit any key. The language is passed on unchanged, so a Japanese pattern takes in
        // Japanese texts and an English one English texts. The lookup sees what the catalogue
        // holds at this moment, which means the named entry must have been added before this row
        // is reached, by a higher row or by the caller beforehand.
        composed += catalogue.TextIn(match.captured(1), language);
        // capturedEnd is the index just past the closing brace, so the placeholder itself is left
        // out of the next piece. For "Do you want to overwrite {InGoogleDrive}" the match runs
        // from 25 to 40: the first 25 characters are copied, the name is replaced, and copying
        // would go on at 40, which is the end of the pattern.
        from = match.capturedEnd();
    }
    // Adds what follows the last match, which the loop does not copy. The Japanese text of
    // MsgSaveInGoogleDrive starts with its {Key}, so the rest of the sentence comes from here; the
    // English one ends with it, and this piece is empty because the index equals the length. The
    // English MsgImportIntoCellHint still has its closing quotation mark and full stop to come at
    // this point. Leaving this line out would cut such endings off.
    return composed + text.midRef(from);
}

} // namespace

// Adds all rows in table order to the catalogue it is given, without clearing it first. A composed
// text is a snapshot: if MenuLoadProject were given another text afterwards,
// MenuLoadProjectFromLocal would keep the words it was built from until the texts are registered
// again. Code that wants a different wording inside composed texts must therefore change the named
// row in the table, or make sure the wording is in place before the composed row is reached.
void RegisterApplicationTexts(vask::TextCatalogue& catalogue) {
    // Runs strictly from the first row to the last, and the composed rows depend on it. BaseTitle
    // is the first row and Title the second, so {BaseTitle} can be looked up when Title is built;
    // MsgImportIntoCellHint likewise relies on MenuSelectAndImportInCell far above it in the file
    // menu. Sorting the table by key would break this: GetDownloadList, for one, would come before
    // the InGoogleDriveParen it names. Rows are taken by reference, so no row is copied.
    for (const TextRow& row : ApplicationTexts) {
        // Latin-1 is enough because the keys are ASCII, where it agrees with UTF-8. A key with
        // other characters would come out as one character per byte and would no longer equal the
        // same key written as a Unicode string elsewhere. The texts below need fromUtf8 for that
        // very reason.
        const QString key = QString::fromLatin1(row.key);
        // The flag decides, not the presence of braces. A row that contains {Key} but lacks
        // Composed is stored with the braces in it and would show them to the user; a row flagged
        // without need merely goes through ComposedText and comes out unchanged. This also lets a
        // plain text contain braces on purpose, and it saves the search for the large majority of
        // rows.
        if (row.composed) {
            // Both languages are expanded separately from their own patterns, because the word
            // order differs: MsgSaveInIpad has its {Key} at the beginning in Japanese and at the
            // end in English. The two calls are arguments, so they finish before Add is entered,
            // and as they only read the catalogue it does not matter which of them runs first. It
            // also means a row's own new text is not yet there while that row is being composed.
            catalogue.Add(key, ComposedText(catalogue, row.japanese, vask::TextCatalogue::Japanese),
                          ComposedText(catalogue, row.english, vask::TextCatalogue::English));
        } else {
            // Plain rows are decoded and stored as written, with %1 markers, line breaks and &
            // characters left for the code that shows the text. Rows that other rows name go
            // through here at present, so their texts are complete the moment they are added.
            catalogue.Add(key, QString::fromUtf8(row.japanese), QString::fromUtf8(row.english));
        }
    }
}

// Gives the number of table rows without needing a catalogue, so it can be called before or
// without registration. A row counts once although it holds two languages, and composed rows count
// like plain ones. It counts rows, not distinct keys, so a key entered twice in the table would be
// counted twice.
int ApplicationTextCount() {
    // std::size takes the length from the array type, so the number follows the table without a
    // constant to maintain. It accepts a real array and not a bare pointer: if the table were
    // turned into a pointer, this would stop compiling instead of giving a wrong number. The cast
    // turns the unsigned size into the int that the function returns.
    return int(std::size(ApplicationTexts));
}

} // namespace application
