/*
 * Checks the Japanese and English texts that the application registers in a TextCatalogue: how
 * many there are, what a sample of them says, and whether the shortcut table finds its captions
 * among them. The test slots each build their own catalogue and fill it through FillLikeStartUp,
 * so none depends on what another left behind. A new catalogue already holds the framework's
 * texts; the symbol texts and then the application's are added on top. Composed texts are compared
 * with the text they were built from, and the framework's and symbols' texts with a catalogue the
 * application never touched.
 */
#include "common/test_main.h"
#include "core/text/text_catalogue.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/shortcut_table.h"

using vask::TextCatalogue;

namespace {

// The size of a newly constructed catalogue, before anything is registered. It is checked on its
// own first, so a changed number of framework texts shows up apart from a change in the
// application's.
constexpr int FrameworkTexts = 85;
constexpr int SymbolTexts = 6;

// The catalogue as it stands after start-up: framework, symbol and application texts.
void FillLikeStartUp(TextCatalogue& catalogue) {
    vask::RegisterSymbolTexts(catalogue);
    application::RegisterApplicationTexts(catalogue);
}

} // namespace

class TestApplicationTexts : public QObject {
    Q_OBJECT

private slots:
    void catalogueHoldsEveryKeyOnce();
    // QtTest pairs a slot with the one of the same name ending in _data: that one runs first and
    // fills the rows, then the test itself runs once for each row.
    void textsInBothLanguages_data();
    void textsInBothLanguages();
    void composedTextsFollowTheirParts();
    void composedTextReadInEnglishWhileJapaneseIsCurrent();
    void ownerTextsStayUnchanged();
    void everyShortcutCaptionExists();
    void keysAreAsciiCamelCase();
};

void TestApplicationTexts::catalogueHoldsEveryKeyOnce() {
    // Adding or removing an application text means changing this number and the total below: 85
    // framework + 6 symbol + 439 application texts = 530.
    QCOMPARE(application::ApplicationTextCount(), 439);
    TextCatalogue catalogue;
    const QStringList before = catalogue.Keys();
    QCOMPARE(before.size(), FrameworkTexts);
    FillLikeStartUp(catalogue);
    // A key shared by two owners but stored once would leave the total short of the sum of the
    // three counts.
    QCOMPARE(catalogue.Keys().size(), 530);
    // No application key repeats one of the framework's or the symbols'.
    QCOMPARE(catalogue.Keys().size(), FrameworkTexts + SymbolTexts + application::ApplicationTextCount());
}

// The columns are read back by name with QFETCH, so the names here and in the test must agree. The
// two languages are given separately because neither can be derived from the other, and spaces and
// line breaks are part of the expected text.
void TestApplicationTexts::textsInBothLanguages_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    // clang-format off
    QTest::newRow("BaseTitle")            << "BaseTitle"          << "ガボアニメーション デジタルタイムシート" << "Gavo Animation Digital Exposure Sheet";
    QTest::newRow("DefVersion")           << "DefVersion"         << "2.47.0"                         << "2.47.0";
    QTest::newRow("InIpad empty")         << "InIpad"             << ""                               << "";
    QTest::newRow("InGoogleDriveParen")   << "InGoogleDriveParen" << ""                               << "";
    QTest::newRow("MenuTitleFile")        << "MenuTitleFile"      << "ファイル(&F)"                   << "File(&F)";
    QTest::newRow("MenuTitleTimesheet")   << "MenuTitleTimesheet" << "タイムシート(&S)"               << "Exposure sheet(&S)";
    QTest::newRow("MenuLoadProject")      << "MenuLoadProject"    << "Lumoファイルを開く"             << "Open lumo file";
    QTest::newRow("MenuPrintSec3Auto")    << "MenuPrintSec3Auto"  << "3秒印刷(自動調整)"              << "3 sec print(Auto adjust)";
    QTest::newRow("MenuSeparateOutputPngSec6S") << "MenuSeparateOutputPngSec6S" << "6秒PNG分離出力(小)" << "Separate output 6 sec PNG(S)";
    QTest::newRow("MenuSelectAndImportRemap") << "MenuSelectAndImportRemap" << "リマップファイルを選択して読み込む" << "Import remap file";
    QTest::newRow("MsgOverwriteDir")      << "MsgOverwriteDir"    << "既に同じ名前のディレクトリが存在します。\n上書きしてもよろしいですか？"
                                          << "A directory with the same name already exists.\nDo you want to overwrite the directory?";
    QTest::newRow("HeaderTitleScene")     << "HeaderTitleScene"   << "シ\u3000ー\u3000ン"             << "Scene";
    QTest::newRow("HeaderTitleSubtitle")  << "HeaderTitleSubtitle" << "話\u3000\u3000数\u3000／\u3000サブタイトル" << "Episode number / Subtitle";
    QTest::newRow("HeaderTitleSeconds")   << "HeaderTitleSeconds" << "秒         数"                  << "Seconds";
    QTest::newRow("PrintKa")              << "PrintKa"            << "原\u3000\u3000\u3000\u3000\u3000画" << "K          A";
    // One character to a line makes the Japanese label read downwards; the English one stays on a
    // single line.
    QTest::newRow("PrintProcessLayout")   << "PrintProcessLayout" << "レ\nイ\nア\nウ\nト"             << "LO";
    // Japanese has one form for both keys, while English needs the singular and the plural, hence
    // two keys with equal Japanese texts.
    QTest::newRow("Koma")                 << "Koma"               << "コマ"                           << "frame";
    QTest::newRow("Komas")                << "Komas"              << "コマ"                           << "frames";
    // The sheets in all, beside the total, and this sheet's number, under the page label.
    QTest::newRow("HeaderTitleMai")       << "HeaderTitleMai"     << "枚"                             << "total";
    QTest::newRow("HeaderTitleMaiME")     << "HeaderTitleMaiME"   << "枚目"                           << "this sheet";
    QTest::newRow("TenkeyUp")             << "TenkeyUp"           << "↑"                              << "Up";
    QTest::newRow("Tenkey7")              << "Tenkey7"            << "7"                              << "7";
    QTest::newRow("TenkeyJumpToNextCell") << "TenkeyJumpToNextCell" << ">>"                           << ">>";
    QTest::newRow("CameraRotation")       << "CameraRotation"     << "回転角 (度)"                    << "Rotation (deg)";
    QTest::newRow("Sheet")                << "Sheet"              << "sheet"                          << "sheet";
    QTest::newRow("AddSheetTab")          << "AddSheetTab"        << "+"                              << "+";
    QTest::newRow("PaintEraserM")         << "PaintEraserM"       << "消しゴム中"                     << "Eraser (Medium)";
    QTest::newRow("InputSound")           << "InputSound"         << "サウンド入力"                   << "Sound input";
    QTest::newRow("Serif")                << "Serif"              << "セリフ"                         << "Dialogue";
    QTest::newRow("MsgOpenManualErr")     << "MsgOpenManualErr"   << "ユーザーマニュアルを表示するブラウザを起動できませんでした。\n次のファイルをブラウザで開いてください。"
                                          << "No web browser could be started to show the user manual.\nOpen this file in a web browser:";
    QTest::newRow("MsgConvertActionToCellCellFilled") << "MsgConvertActionToCellCellFilled" << "CELL欄のレイヤーにすでにセルがあります" << "the CELL layer already holds cells";
    QTest::newRow("MsgConvertActionToCellNoActionSelected") << "MsgConvertActionToCellNoActionSelected" << "ACTION欄のレイヤーが選択されていません。" << "No ACTION layer is selected.";
    QTest::newRow("RemoveLayerNameUnchanged") << "RemoveLayerNameUnchanged" << "レイヤーを削除(名前を変えない)" << "Delete layer name unchanged";
    QTest::newRow("ConbinedCutSlipIb")    << "ConbinedCutSlipIb"  << "動画番号"                       << "I B";
    QTest::newRow("MsgSelectActionOrCel") << "MsgSelectActionOrCel" << "原画か動画のレイヤーを選択してください。" << "Select a layer for KA or IB.";
    QTest::newRow("EditDirection")        << "EditDirection"      << "Directionの編集"                << "Edit direction";
    // Adjacent literals join into one string, so only \n breaks a line of the text. The English
    // title is split between two literals in the source but reads unbroken: "Exposure " followed
    // by "Sheet".
    QTest::newRow("CameraWorkDesc")       << "CameraWorkDesc"
        << "※デジタルタイムシートからCLIP STUDIO PAINTへカメラの\n   座標情報を連携することはできません。\n"
           "   CLIP STUDIO PAINTからデジタルタイムシートにのみカメラの\n   座標情報を連携することができます。"
        << "note:\n It is not possible to link camera coordinate information from\n Gavo Animation Digital Exposure "
           "Sheet to CLIP STUDIO PAINT.\n Camera coordinate information can be linked from\n CLIP STUDIO PAINT to "
           "Gavo Animation Digital Exposure Sheet only.";
    // clang-format on
}

void TestApplicationTexts::textsInBothLanguages() {
    QFETCH(QString, key);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    TextCatalogue catalogue;
    FillLikeStartUp(catalogue);
    // Presence is checked apart from the texts, so a missing key fails here whatever TextIn
    // returns for an unknown key; the comparison alone might not show it in a row that expects a
    // blank text.
    QVERIFY(catalogue.Keys().contains(key));
    QCOMPARE(catalogue.TextIn(key, TextCatalogue::Japanese), japanese);
    QCOMPARE(catalogue.TextIn(key, TextCatalogue::English), english);
}

// Compares each composed text with its base in both languages, then pins some texts literally. The
// pairs hold keys rather than texts, so rewording a base text needs no change here.
void TestApplicationTexts::composedTextsFollowTheirParts() {
    TextCatalogue catalogue;
    FillLikeStartUp(catalogue);
    struct Row {
        const char* key;
        const char* sameAs;
    };
    const Row rows[] = {
        {"Title", "BaseTitle"},
        {"MenuLoadProjectFromLocal", "MenuLoadProject"},
        {"MenuLoadProjectFromGoogleDrive", "MenuLoadProject"},
        {"MenuSaveAsProjectToLocal", "MenuSaveAsProject"},
        {"MenuSaveAsProjectToGoogleDrive", "MenuSaveAsProject"},
    };
    for (const Row& row : rows) {
        // The casts give both list elements the type of the loop variable, which is also what is
        // passed on as the language.
        for (quint8 language : {quint8(TextCatalogue::Japanese), quint8(TextCatalogue::English)}) {
            QCOMPARE(catalogue.TextIn(row.key, language), catalogue.TextIn(row.sameAs, language));
            // Two blank texts would also compare equal, so the comparison above proves something
            // only together with this check.
            QVERIFY(!catalogue.TextIn(row.key, language).isEmpty());
        }
    }
    // The plain numbers are the languages: 0 is Japanese and 1 is English. The Japanese text
    // begins with a particle, so it goes after the name it asks about, while the English one ends
    // in a space and goes before it.
    QCOMPARE(catalogue.TextIn("MsgSaveInIpad", 0), QStringLiteral("に上書きしますか？"));
    QCOMPARE(catalogue.TextIn("MsgSaveInIpad", 1), QStringLiteral("Do you want to overwrite "));
    QCOMPARE(catalogue.TextIn("MsgSaveInGoogleDrive", 1), QStringLiteral("Do you want to overwrite "));
    QCOMPARE(catalogue.TextIn("GetDownloadList", 0), QStringLiteral("ファイル一覧取得中"));
    QCOMPARE(catalogue.TextIn("DownloadList", 1), QStringLiteral("File list"));
}

// Registers while English is current and reads after switching to Japanese. Both languages must
// come out right, which shows that composing does not put the language current at registration
// into both texts.
void TestApplicationTexts::composedTextReadInEnglishWhileJapaneseIsCurrent() {
    TextCatalogue catalogue;
    // This has to come before the texts are registered, as the test is about the language in force
    // at that moment.
    catalogue.SetLanguage(TextCatalogue::English);
    FillLikeStartUp(catalogue);
    catalogue.SetLanguage(TextCatalogue::Japanese);
    QCOMPARE(catalogue.TextIn("Title", TextCatalogue::English),
             QStringLiteral("Gavo Animation Digital Exposure Sheet"));
    // Text takes no language and follows the current one, here Japanese, whereas TextIn above
    // names its language and ignores the current one.
    QCOMPARE(catalogue.Text("Title"), QStringLiteral("ガボアニメーション デジタルタイムシート"));
    // A composed value is fixed when registered.
    catalogue.Add("BaseTitle", "別名", "Other");
    QCOMPARE(catalogue.TextIn("Title", TextCatalogue::English),
             QStringLiteral("Gavo Animation Digital Exposure Sheet"));
}

// The reference catalogue stops after the symbol texts. A text that differs in the full catalogue
// was therefore changed by the application's registration.
void TestApplicationTexts::ownerTextsStayUnchanged() {
    TextCatalogue reference;
    vask::RegisterSymbolTexts(reference);
    const QStringList ownerKeys = reference.Keys();
    // 85 + 6 = 91 keys. The check also makes sure that the loop below has something to compare.
    QCOMPARE(ownerKeys.size(), FrameworkTexts + SymbolTexts);
    TextCatalogue catalogue;
    FillLikeStartUp(catalogue);
    for (const QString& key : ownerKeys) {
        QCOMPARE(catalogue.TextIn(key, 0), reference.TextIn(key, 0));
        QCOMPARE(catalogue.TextIn(key, 1), reference.TextIn(key, 1));
    }
}

// The shortcut table refers to texts by key alone, so a misspelt key would go unnoticed by the
// compiler. Walking the whole table against the filled catalogue finds it, and the message names
// the row.
void TestApplicationTexts::everyShortcutCaptionExists() {
    TextCatalogue catalogue;
    FillLikeStartUp(catalogue);
    const QStringList keys = catalogue.Keys();
    for (const vask::ShortcutKeyEntry& entry : application::DefaultShortcutTable()) {
        QVERIFY2(keys.contains(entry.textKey), qPrintable(entry.shortcutId + " " + entry.textKey));
        // For the status tip the key only has to exist; its text may be blank.
        QVERIFY(keys.contains(entry.statusTipKey));
        // Only the last group's heading is blank.
        if (!entry.shortcutId.isEmpty() || entry.textKey != QLatin1String("Space")) {
            QVERIFY2(!catalogue.TextIn(entry.textKey, 0).isEmpty(), qPrintable(entry.textKey));
            QVERIFY2(!catalogue.TextIn(entry.textKey, 1).isEmpty(), qPrintable(entry.textKey));
        }
    }
}

// Covers the framework's and symbols' keys too, since it runs over the filled catalogue.
void TestApplicationTexts::keysAreAsciiCamelCase() {
    TextCatalogue catalogue;
    FillLikeStartUp(catalogue);
    // An upper-case letter first, then letters and digits: "Tenkey7" passes, "menuFile" and
    // "Menu_File" do not. The explicit ranges keep out letters beyond ASCII.
    const QRegularExpression camel(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    for (const QString& key : catalogue.Keys()) {
        QVERIFY2(camel.match(key).hasMatch(), qPrintable(key));
    }
}

// The .moc file included next holds the meta-object code for the Q_OBJECT class; it is needed here
// because the class is declared in a .cpp file and not in a header.
LUMO_TEST_MAIN(TestApplicationTexts)
#include "tst_application_texts.moc"
