#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/main_window_geometry.h"
#include "common/shown_texts.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "timetable/cur_value_disp_widget.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/time_table_view.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

// The main window on a real X server (xvfb-run), with its menus opened by the mouse; the pictures
// are kept in the build tree's artifacts/ folder.
class TestMainWindowOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menusOpenOverTheWindow_data();
    void menusOpenOverTheWindow();
    void statusRowFits_data();
    void statusRowFits();
    void cleanupTestCase();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestMainWindowOnX::initTestCase() {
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
    QTest::newRow("File") << 0 << "main_window_file_menu.png";
    QTest::newRow("Tools") << 7 << "main_window_tools_menu.png";
}

void TestMainWindowOnX::menusOpenOverTheWindow() {
    QFETCH(int, menuIndex);
    QFETCH(QString, picture);
    QMenuBar* bar = window->menuBar();
    QAction* title = bar->actions().value(menuIndex);
    QVERIFY(title && title->menu());
    QMenu* menu = title->menu();
    const auto screen = [] { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); };
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    QTRY_VERIFY(menu->isVisible());
    const QRect menuArea = menu->geometry();
    // The picture shows the menu: the screen where it stands shows what the menu paints.
    const QImage drawn = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage with;
    QTRY_VERIFY((with = screen()).copy(menuArea).convertToFormat(QImage::Format_RGB32) == drawn);
    QVERIFY(with.save(QStringLiteral(ARTIFACT_DIR "/") + picture));
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    // Closed, it leaves the window: the screen where it stood no longer shows it.
    QTRY_VERIFY(screen().copy(menuArea) != with.copy(menuArea));
    // The next menu opens once the keyboard focus has left this one: the focus change arriving
    // later would close it.
    QTRY_VERIFY(QGuiApplication::focusWindow() != menu->windowHandle());
}

void TestMainWindowOnX::statusRowFits_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("wholeScreen");
    for (const int language : {int(vask::TextCatalogue::English), int(vask::TextCatalogue::Japanese)}) {
        const char* name = language == vask::TextCatalogue::English ? "English" : "Japanese";
        QTest::addRow("%s, first window", name) << language << false;
        QTest::addRow("%s, whole screen", name) << language << true;
    }
}

// The row under the header shows the current value, the current frame, the selected frames and
// the drawing counts whole, apart from each other, at the first window's width and wider.
void TestMainWindowOnX::statusRowFits() {
    QFETCH(int, language);
    QFETCH(bool, wholeScreen);
    vask::TextCatalogue::Instance().SetLanguage(language);
    window->Retranslate();
    const int width = wholeScreen ? QGuiApplication::primaryScreen()->availableGeometry().width()
                                  : application::StandardWindowWidth(window->style());
    window->resize(width, window->height());
    QTRY_COMPARE(window->width(), width);
    // Many frames selected from the first one: the unit words take their plural form.
    application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
    grid->SelectRange(grid->CellIndex(0, 29), 0, 0, 0, 29);
    QCoreApplication::processEvents();
    const QList<QWidget*> groups = {window->findChild<application::CurValueDispWidget*>(),
                                    window->findChild<application::CurrentFrameDispWidget*>(),
                                    window->findChild<application::SelectedFramesDispWidget*>(),
                                    window->findChild<application::ImagesNumDispWidget*>()};
    for (QWidget* group : groups)
        QVERIFY(group && group->isVisible());
    // What the row does wrong, empty once it is laid out right.
    const auto faults = [&groups] {
        constexpr int LeastGap = 10;
        QStringList found;
        for (int i = 0; i < groups.size(); ++i) {
            found += lumotest::ClippedTexts(groups.at(i));
            const QRect place = groups.at(i)->geometry();
            const int gap = i == 0 ? LeastGap : place.left() - groups.at(i - 1)->geometry().right() - 1;
            if (gap < LeastGap)
                found.append(QStringLiteral("%1 px before group %2").arg(gap).arg(i));
            if (place.right() >= groups.at(i)->parentWidget()->width())
                found.append(QStringLiteral("group %1 ends outside the window").arg(i));
        }
        return found.join(QLatin1Char('\n'));
    };
    QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults()));
}

LUMO_TEST_MAIN(TestMainWindowOnX)
#include "tst_main_window_on_x.moc"
