/*
 * Opens the main window under the xcb platform, clicks a title in its menu bar and proves from two
 * screen grabs that the menu was really painted over the window. One window is built in
 * initTestCase and serves both data rows, so a row closes its menu again before it ends. The grab
 * with the menu open is also saved as a picture.
 */
#include "app/gavo_digital_time_sheet.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

// The main window on a real X server (xvfb-run), with its menus opened by the mouse; the pictures
// are kept in the build tree's artifacts/ folder.
class TestMainWindowOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menusOpenOverTheWindow_data();
    void menusOpenOverTheWindow();
    void cleanupTestCase();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestMainWindowOnX::initTestCase() {
    // Under another platform plugin the grabs would not come from an X server. A failure here
    // makes Qt Test skip the test functions.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
    application::InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(QDir().mkpath(ARTIFACT_DIR));
}

void TestMainWindowOnX::cleanupTestCase() {
    window.reset();
    application::DocumentHolder::ResetDocument();
}

void TestMainWindowOnX::menusOpenOverTheWindow_data() {
    QTest::addColumn<int>("menuIndex");
    QTest::addColumn<QString>("picture");
    // The index counts the menu bar's actions from 0, so 7 is the eighth title.
    QTest::newRow("File") << 0 << "main_window_file_menu.png";
    QTest::newRow("Tools") << 7 << "main_window_tools_menu.png";
}

void TestMainWindowOnX::menusOpenOverTheWindow() {
    QFETCH(int, menuIndex);
    QFETCH(QString, picture);
    QMenuBar* bar = window->menuBar();
    // value() gives null for an index past the end, so a shorter menu bar fails in the check below
    // instead of reading out of range.
    QAction* title = bar->actions().value(menuIndex);
    QVERIFY(title && title->menu());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    QTRY_VERIFY(title->menu()->isVisible());
    // The widget counts as visible before its pixels have reached the screen, so the grab needs
    // this pause.
    QTest::qWait(200);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // Saving a null pixmap fails as well, so a failed grab ends the test here.
    QVERIFY(screen.save(QStringLiteral(ARTIFACT_DIR "/") + picture));
    // Read while the menu is open. A popup is a window of its own, so its geometry is in screen
    // coordinates and fits the grab of the whole screen.
    const QRect menuArea = title->menu()->geometry();
    title->menu()->close();
    QTRY_VERIFY(!title->menu()->isVisible());
    QTest::qWait(200);
    // The picture shows the menu: where it stood, the screen looks different once it is closed.
    const QImage with = screen.toImage().copy(menuArea);
    const QImage without = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(menuArea);
    QVERIFY(!with.isNull());
    QVERIFY(with != without);
}

LUMO_TEST_MAIN(TestMainWindowOnX)
#include "tst_main_window_on_x.moc"
