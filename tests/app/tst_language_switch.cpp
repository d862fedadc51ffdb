// The Language menu on the real main window with its tool windows open: after a switch either
// way, no text on screen is left in the other language.
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/search_sub_window_handle.h"
#include "app/ten_key_sub_window_handle.h"
#include "app/white_board_sub_window_handle.h"
#include "app/working_lumo_filename_disp_widget.h"
#include "common/qm_file.h"
#include "common/shown_texts.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/qt_translation.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/time_table_view.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using application::LumoApp;
using vask::TextCatalogue;

namespace {

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

// What the user reads on every open window, the menus of the main window included. The file name
// and the track names are the user's own.
QList<lumotest::ShownText> ScreenTexts(QMainWindow* window) {
    QList<lumotest::ShownText> texts = lumotest::MenuTexts(window->menuBar());
    const QList<const QWidget*> documentShown = {LumoApp::Instance().WorkingFileNameLabel(),
                                                 LumoApp::Instance().TimeTableViewWidget()->horizontalHeader()};
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            texts += lumotest::VisibleTexts(top, documentShown);
    }
    return texts;
}

// Qt's stock texts as the catalogue of Qt's own translations gives them in Japanese.
const QString JapaneseCancel = QStringLiteral("キャンセル");
const QString JapaneseYes = QStringLiteral("はい(&Y)");

QString ButtonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton button) {
    return box->button(button) ? box->button(button)->text() : QString();
}

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyTextFollowsTheLanguage_data();
    void everyTextFollowsTheLanguage();
    void qtStockTextsFollowTheLanguage();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
    // Qt's translations of the test's own, so that no system package decides the outcome.
    QTemporaryDir qtTranslations;
    QString toolkitTranslations;
};

void TestLanguageSwitch::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    QVERIFY(qtTranslations.isValid());
    QVERIFY(lumotest::WriteQmFile(qtTranslations.filePath(QStringLiteral("qtbase_ja.qm")),
                                  {{"QPlatformTheme", "Cancel", JapaneseCancel},
                                   {"QPlatformTheme", "&Yes", JapaneseYes},
                                   {"QGnomeTheme", "&Cancel", JapaneseCancel}}));
    toolkitTranslations = vask::SetQtTranslationsFolder(qtTranslations.path());
}

void TestLanguageSwitch::cleanupTestCase() {
    vask::SetQtTranslationsFolder(toolkitTranslations);
}

void TestLanguageSwitch::init() {
    ResetApplicationPreferencesForTest();
    // Opened through the window manager as the program opens it: a switch retranslates the windows
    // the manager knows.
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    vask::PWindowManager::Instance().OpenMainWindow(window.get(), QIcon());
    vask::PWindowManager::Instance().ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The deferred start: the header is laid out.
    QCoreApplication::processEvents();
}

void TestLanguageSwitch::cleanup() {
    window.reset();
    vask::InstallQtTranslation(TextCatalogue::English);
    application::DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestLanguageSwitch::everyTextFollowsTheLanguage_data() {
    QTest::addColumn<bool>("toolWindows");
    QTest::newRow("main window") << false;
    QTest::newRow("with the search window, ten-key pad and white board") << true;
}

void TestLanguageSwitch::everyTextFollowsTheLanguage() {
    QFETCH(bool, toolWindows);
    LumoApp& app = LumoApp::Instance();
    if (toolWindows) {
        Command(application::ShortcutMenuSearchWithinLayer)->trigger();
        vask::PCommander::Instance().Execute(application::CommandLevelMain, application::ShortcutShowTenKey);
        app.WhiteBoardHandle()->OnShow();
        QVERIFY(app.SearchHandle()->Dialog());
        QVERIFY(app.TenKeyHandle()->IsOpen());
        QVERIFY(app.WhiteBoardHandle()->Board());
        QCoreApplication::processEvents();
    }
    // Each way, starting from the language the window was built in.
    for (const QString& id : {application::ShortcutMenuLangJapanese, application::ShortcutMenuLangEnglish,
                              application::ShortcutMenuLangJapanese}) {
        Command(id)->trigger();
        const int language =
            id == application::ShortcutMenuLangJapanese ? TextCatalogue::Japanese : TextCatalogue::English;
        QCOMPARE(TextCatalogue::Instance().Language(), language);
        QCoreApplication::processEvents();
        const QStringList left =
            lumotest::TextsInTheOtherLanguage(ScreenTexts(window.get()), TextCatalogue::Instance());
        QVERIFY2(left.isEmpty(), qPrintable(id + QStringLiteral(":\n") + left.join(QLatin1Char('\n'))));
        // The header's captions and buttons fit in either language.
        const QStringList clipped = lumotest::ClippedTexts(app.HeaderViewWidget());
        QVERIFY2(clipped.isEmpty(), qPrintable(id + QStringLiteral(":\n") + clipped.join(QLatin1Char('\n'))));
    }
}

// The stock buttons of a box open across the switch and of one made after it read the
// interface language, Japanese and back to English.
void TestLanguageSwitch::qtStockTextsFollowTheLanguage() {
    QDialog open(window.get());
    auto* openBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &open);
    open.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open));
    const QString englishCancel = ButtonText(openBox, QDialogButtonBox::Cancel);
    QCOMPARE(QString(englishCancel).remove(QLatin1Char('&')), QStringLiteral("Cancel"));

    Command(application::ShortcutMenuLangJapanese)->trigger();
    QCOMPARE(TextCatalogue::Instance().Language(), int(TextCatalogue::Japanese));
    QTRY_COMPARE(ButtonText(openBox, QDialogButtonBox::Cancel), JapaneseCancel);
    {
        QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::Cancel, window.get());
        QCOMPARE(question.button(QMessageBox::Yes)->text(), JapaneseYes);
        QCOMPARE(question.button(QMessageBox::Cancel)->text(), JapaneseCancel);
    }

    Command(application::ShortcutMenuLangEnglish)->trigger();
    QCOMPARE(TextCatalogue::Instance().Language(), int(TextCatalogue::English));
    QTRY_COMPARE(ButtonText(openBox, QDialogButtonBox::Cancel), englishCancel);
    QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::Cancel, window.get());
    QCOMPARE(question.button(QMessageBox::Cancel)->text(), englishCancel);
    QCOMPARE(question.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
}

LUMO_TEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
