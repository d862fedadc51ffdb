/*
 * Holds a built-in table of texts, each row a key with a Japanese and an English text, and hands
 * it out in two ways. One function walks the table and adds each row to the catalogue it is given;
 * the other walks the same table and returns just the keys. Because both read one array from front
 * to back, the key list matches what is added, in the same order. The table is constant and the
 * functions keep no state, so neither depends on the other having run.
 */
#include "framework_texts.h"

#include "core/text/text_catalogue.h"

namespace vask {

namespace {

// Rows are plain pointers to string literals, so the table needs no code run at start-up, and
// QString objects are made only when one of the functions below runs. The fields are filled by
// position and share one type: a row with its two texts swapped would still compile and show the
// wrong language. A row that leaves out its last string also compiles; the pointer is then null
// and fromUtf8 turns it into a null QString.
struct TextRow {
    // Nothing here checks for repeats: a key entered twice would be passed to the catalogue twice
    // and would appear twice in FrameworkTextKeys, so a new row needs a key that is not in the
    // table yet.
    const char* key;
    // Read as UTF-8 bytes, so this source has to be stored and compiled as UTF-8. With another
    // encoding the Japanese characters would come out garbled while the plain ASCII keys still
    // looked right.
    const char* japanese;
    // May equal the Japanese text: MenuLangJapanese and MenuLangEnglish hold the same words in
    // both columns, so those entries read the same in either language. The ampersand in a menu
    // title such as Window(&W) is Qt's mark for the mnemonic key, and \n in a message is a real
    // line break, so keep both when editing a text.
    const char* english;
};

// Rows keep their registration order. An English text carries a typo ("Savet") that users have
// always seen; it stays until the texts are reviewed as a whole.
// clang-format off
const TextRow FrameworkTexts[] = {
    // --- Empty text and window docking ----------------------------------------------------------------------
    {"Space",                      "",                                                "" },
    {"DockingWindow",              "ウィンドウの分離",                                "Docking Window"},
    // --- Shortcut keys, input histories, version box ---------------------------------------------------------
    {"MenuEditShortcutKey",        "ショートカットキー編集",                          "Edit shortcut key"},
    {"MenuSaveShortcutKey",        "ショートカットキー保存",                          "Savet shortcut key"},
    {"MenuLoadShortcutKey",        "ショートカットキー読み込み",                      "Load shortcut key"},
    {"ShortcutKey",                "ショートカットキー",                              "Shortcut key"},
    {"Function",                   "機能",                                            "Function"},
    {"Bind",                       "割当",                                            "Bind"},
    {"AssignedFunction",           "割り当てられている機能:",                         "Assigned function:"},
    {"InitShortcutKey",            "初期化",                                          "Initialize"},
    {"EditInputHistory",           "入力履歴編集",                                    "Edit input history"},
    {"VersionInfo",                "バージョン情報",                                  "Version information"},
    {"License",                    "ライセンス:",                                     "License:"},
    // --- Messages --------------------------------------------------------------------------------------------
    {"MsgSaveChanges",             "作業中のデータを保存しますか？",                  "Do you want to save the data you are working on?"},
    {"MsgSaveExistsFail",          "既に同じ名前のファイルが存在します。\n上書きしますか？",
                                                                                      "A file with the same name already exists.\nDo you want to overwrite?"},
    {"MsgFileOpenErr",             "ファイルが開けませんでした。",                    "Unable to open file."},
    {"MsgLoadErr",                 "プロジェクトのロードに失敗しました。",            "Failed to load project."},
    {"MsgFileSaveErr",             "保存に失敗しました。",                            "Failed to save."},
    {"MsgImportErr",               "インポートに失敗しました。",                      "Import failed."},
    {"MsgExportErr",               "エクスポートに失敗しました。",                    "Export failed."},
    {"MsgFormatErr",               "データ形式が違います。",                          "Wrong data format."},
    {"MsgCopyErr",                 "コピーできませんでした。",                        "Unable to copy."},
    {"MsgSuspendProcessing",       "処理を中断します。",                              "The operation will be interrupted."},
    {"MsgNotFoundFile",            "ファイルが見つかりませんでした。",                "Unable to find file."},
    {"MsgIllegalData",             "不正なデータです。",                              "Invalid data."},
    // --- Window and language menus ---------------------------------------------------------------------------
    {"MenuTitleWindow",            "ウィンドウ(&W)",                                  "Window(&W)"},
    {"MenuWindowSaveLayout",       "ウィンドウ配置の保存",                            "Save window layout"},
    {"MenuWindowLoadLayout",       "ウィンドウ配置の読み込み",                        "Load window layout"},
    {"MenuWindowInitializeLayout", "ウィンドウ配置の初期化",                          "Initialize window layout"},
    {"MenuWindowSeparation",       "ウィンドウの分離",                                "Separate window"},
    {"MenuTitleLanguage",          "Language(&L)",                                    "Language(&L)"},
    {"MenuLangJapanese",           "Japanese",                                        "Japanese"},
    {"MenuLangEnglish",            "English",                                         "English"},
    // --- Playback controls -----------------------------------------------------------------------------------
    {"Rewind",                     "巻き戻し",                                        "Rewind"},
    {"Backward",                   "コマ戻し",                                        "Backward"},
    {"SkipBackward",               "前へスキップ",                                    "Skip backward"},
    {"PlayPause",                  "再生/停止",                                       "Play/Pause"},
    {"Forward",                    "コマ送り",                                        "Forward"},
    {"SkipForward",                "次へスキップ",                                    "Skip forward"},
    {"FastForward",                "早送り",                                          "Fast forward"},
    {"Loop",                       "ループ",                                          "Loop"},
    // --- Files and transfers ---------------------------------------------------------------------------------
    {"File",                       "ファイル",                                        "File"},
    {"SaveChanges",                "変更の保存",                                      "Save changes"},
    {"Save",                       "保存",                                            "Save"},
    {"Open",                       "開く",                                            "Open"},
    {"Rename",                     "名前の変更",                                      "Rename"},
    {"Upload",                     "アップロード",                                    "Upload"},
    {"Uploading",                  "アップロード中",                                  "Uploading"},
    {"Download",                   "ダウンロード",                                    "Download"},
    {"Downloading",                "ダウンロード中",                                  "Downloading"},
    {"Filename",                   "ファイル名",                                      "File name"},
    // --- Common actions and captions -------------------------------------------------------------------------
    {"Add",                        "追加",                                            "Add"},
    {"Insert",                     "挿入",                                            "Insert"},
    {"Remove",                     "除去",                                            "Remove"},
    {"Delete",                     "削除",                                            "Delete"},
    {"Size",                       "サイズ",                                          "Size"},
    {"All",                        "すべて",                                          "All"},
    {"Ok",                         "Ok",                                              "Ok"},
    {"Cancel",                     "Cancel",                                          "Cancel"},
    {"Name",                       "名前",                                            "Name"},
    {"Cut",                        "切り取り",                                        "Cut"},
    {"Copy",                       "コピー",                                          "Copy"},
    {"Paste",                      "貼り付け",                                        "Paste"},
    {"SelectAll",                  "すべてを選択",                                    "Select all"},
    {"InvertSelection",            "選択範囲を反転",                                  "Invert selection"},
    {"Deselect",                   "選択を解除",                                      "Deselect"},
    {"Modify",                     "修正",                                            "Modify"},
    {"New",                        "新規",                                            "New"},
    {"Change",                     "変更",                                            "Change"},
    {"LabelColon",                 " : ",                                             " : "},
    // --- View scale ------------------------------------------------------------------------------------------
    {"SettingScaleUp",             "拡大",                                            "Scale up"},
    {"SettingScaleDown",           "縮小",                                            "Scale down"},
    {"FactorScaleUp",              "拡大(ドラッグ)",                                  "Scale up(Drag)"},
    {"FactorScaleDown",            "縮小(ドラッグ)",                                  "Scale down(Drag)"},
    {"ActualScale",                "等倍",                                            "Actual"},
    {"FitScale",                   "全体表示",                                        "Fit"},
    {"Width",                      "幅",                                              "Width"},
    {"Height",                     "高さ",                                            "Height"},
    // --- Dates and preview -----------------------------------------------------------------------------------
    {"StartDate",                  "開始日",                                          "Start date"},
    {"EndDate",                    "終了日",                                          "End date"},
    {"Preview",                    "プレビュー",                                      "Preview"},
    // --- Canvas tools ----------------------------------------------------------------------------------------
    {"CanvasPalm",                 "掌",                                              "Palm"},
    {"CanvasMagnifying",           "虫眼鏡",                                          "Magnifying"},
    {"CanvasMagnifyingReverse",    "虫眼鏡逆",                                        "Magnifying reverse"},
    {"CanvasRoll",                 "回転",                                            "Roll"},
};
// clang-format on

} // namespace

// Does not clear the catalogue or look at what it already holds, so the outcome for a key that is
// already there is decided by TextCatalogue::Add. The reference is used only during the call and
// is not kept.
void AddFrameworkTexts(TextCatalogue& catalogue) {
    // The loop takes its length from the array, so a new row needs no count changed. Space goes in
    // first and CanvasRoll last; a row put in the middle moves every later row one place down in
    // the registration order.
    for (const TextRow& row : FrameworkTexts) {
        // The argument order is key, Japanese, English, the same as the row's fields. All three
        // are QStrings, so the compiler would not notice a swap. The row for Cut, for example,
        // becomes Add("Cut", "切り取り", "Cut").
        catalogue.Add(QString::fromUtf8(row.key), QString::fromUtf8(row.japanese), QString::fromUtf8(row.english));
    }
}

// Reads the table and not a catalogue, so it works before AddFrameworkTexts has run and does not
// report texts that a catalogue received from elsewhere. Each call builds a new list, which the
// caller may change without touching the table.
QStringList FrameworkTextKeys() {
    QStringList keys;
    for (const TextRow& row : FrameworkTexts) {
        // Decoded the same way as in AddFrameworkTexts, so a key returned here compares equal to
        // the one added there. Appending keeps the table order: index 0 is Space, 1 is
        // DockingWindow, 2 is MenuEditShortcutKey.
        keys.append(QString::fromUtf8(row.key));
    }
    return keys;
}

} // namespace vask
