/*
 * Tests what the program does before its first window: handing a path to an instance that already
 * runs, high-DPI and GL set-up from environment variables, the palette and style sheet, and the
 * language of Qt's own texts. The hand-over tests listen on a PInstanceServer in the test's
 * thread, while a second thread plays the later start. The remaining tests call one application
 * function and then read the process-wide Qt state it leaves behind. Environment, palette, style
 * sheet, preferences and translations are shared by the whole run, so tests set a known start and
 * put values back for those that follow.
 */
#include "app/application_style.h"
#include "app/start_up.h"
#include "common/event_queue.h"
#include "common/qm_file.h"
#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/platform/pinstance_channel.h"
#include "core/platform/psystem_language.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/qt_translation.h"
#include "core/text/text_catalogue.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using lumotest::ScopedEnvironment;
using vask::PInstanceServer;

namespace {

// The running instance's side, served by this thread's event loop while the later start (on its
// own thread, as a second process would) hands the path over. Returns what the later start got.
bool HandOverWhileServing(int instanceCheck, const QString& path) {
    // -1 means the later start has not returned yet; the thread then stores 1 or 0. It is atomic
    // because this thread polls it while the other writes it.
    std::atomic<int> result{-1};
    // The lambda holds references to this function's locals and parameters, so the thread must be
    // joined before the function returns.
    std::thread later([&] { result = application::ForwardToRunningInstance(instanceCheck, path) ? 1 : 0; });
    // qWaitFor keeps processing events, which lets a server living in this thread accept and
    // answer. Joining straight away would block that event loop while the later start waits for
    // its answer.
    const bool finished = QTest::qWaitFor([&] { return result != -1; }, 10000);
    Q_UNUSED(finished)
    later.join();
    return result == 1;
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void handOverOnlyForXdtsToARunningInstance_data();
    void handOverOnlyForXdtsToARunningInstance();
    void relativePathArrivesAbsolute();
    void noAnswerInTimeMakesAFullInstance();
    void highDpiFollowsTheScaleVariables_data();
    void highDpiFollowsTheScaleVariables();
    void glIntegrationIsOffUnlessTheUserChoseOne_data();
    void glIntegrationIsOffUnlessTheUserChoseOne();
    void alternativePalette_data();
    void alternativePalette();
    void styleFollowsTheSetting();
    void styleSheetRules();
    void qtTextsStartInTheStoredLanguage_data();
    void qtTextsStartInTheStoredLanguage();
};

// Qt Test runs this slot once, before the first test.
void TestStartUp::initTestCase() {
    application::RegisterApplicationTexts();
    application::InitApplicationPreferences(QColor(Qt::gray));
}

void TestStartUp::handOverOnlyForXdtsToARunningInstance_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("instanceCheck");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("xdts to the running instance") << "/tmp/cut/animation.xdts" << 1 << true;
    QTest::newRow("native project opens a second instance") << "/tmp/cut/cut.lumo" << 1 << false;
    // Differs from the first row only in the case of the suffix, so it pins the match as
    // case-sensitive.
    QTest::newRow("XDTS in upper case") << "/tmp/cut/animation.XDTS" << 1 << false;
    // The same path with check values 2 and 0 must stay with the new process; only 1 lets it go.
    QTest::newRow("first start keeps its xdts") << "/tmp/cut/animation.xdts" << 2 << false;
    QTest::newRow("failed check") << "/tmp/cut/animation.xdts" << 0 << false;
}

void TestStartUp::handOverOnlyForXdtsToARunningInstance() {
    QFETCH(QString, path);
    QFETCH(int, instanceCheck);
    QFETCH(bool, handedOver);
    PInstanceServer running;
    // The server listens in every row, so a refused hand-over comes from the path or the check
    // value and not from a missing listener.
    QVERIFY(running.Listen(application::ApplicationName));
    QSignalSpy received(&running, &PInstanceServer::MessageReceived);
    QCOMPARE(HandOverWhileServing(instanceCheck, path), handedOver);
    if (handedOver) {
        // The later start may have its answer before the signal is delivered here, hence the
        // retrying compare. The signal's first argument is the path as UTF-8 bytes.
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(QString::fromUtf8(received.at(0).at(0).toByteArray()), path);
    } else {
        // A message taken would have been queued for the server's signal before the answer.
        QVERIFY(lumotest::WaitForQueuedEvents());
        QCOMPARE(received.count(), 0);
    }
}

void TestStartUp::relativePathArrivesAbsolute() {
    PInstanceServer running;
    QVERIFY(running.Listen(application::ApplicationName));
    QSignalSpy received(&running, &PInstanceServer::MessageReceived);
    // The relative path has to be resolved on the sending side, as a running instance may have
    // another working directory. The Japanese file name also checks that non-ASCII text survives
    // the trip.
    QVERIFY(HandOverWhileServing(vask::InstanceAlreadyRunning, QStringLiteral("exchange/カット.xdts")));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(QString::fromUtf8(received.at(0).at(0).toByteArray()),
             QDir::current().absoluteFilePath(QStringLiteral("exchange/カット.xdts")));
}

void TestStartUp::noAnswerInTimeMakesAFullInstance() {
    // The lock is held, but nobody listens yet (the instance is still starting, or hangs).
    QElapsedTimer timer;
    timer.start();
    // No server is created in this test, so the call has to give up by itself and report false.
    QVERIFY(!HandOverWhileServing(vask::InstanceAlreadyRunning, QStringLiteral("/tmp/a.xdts")));
    // The extra second leaves room for starting the thread and for polling on a busy machine.
    QVERIFY(timer.elapsed() <= application::HandOverTimeoutMs + 1000);
}

void TestStartUp::highDpiFollowsTheScaleVariables_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<bool>("set");
    QTest::addColumn<bool>("scaling");
    // With set false the variable named here is ignored and none of the four is given a value.
    QTest::newRow("none set") << QByteArray("QT_SCALE_FACTOR") << false << true;
    QTest::newRow("device pixel ratio") << QByteArray("QT_DEVICE_PIXEL_RATIO") << true << false;
    QTest::newRow("auto screen factor") << QByteArray("QT_AUTO_SCREEN_SCALE_FACTOR") << true << false;
    QTest::newRow("scale factor") << QByteArray("QT_SCALE_FACTOR") << true << false;
    // Being set is what counts, even with an empty value; the rows above pass the same empty
    // value.
    QTest::newRow("screen scale factors, empty") << QByteArray("QT_SCREEN_SCALE_FACTORS") << true << false;
}

void TestStartUp::highDpiFollowsTheScaleVariables() {
    QFETCH(QByteArray, variable);
    QFETCH(bool, set);
    QFETCH(bool, scaling);
    const QByteArray empty;
    const char* const all[] = {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR",
                               "QT_SCREEN_SCALE_FACTORS"};
    // The guards are kept in a vector so that all of them last until the test returns. All four
    // variables are covered, or one from the developer's own environment could decide the result.
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    for (const char* name : all) {
        // QByteArray compares its contents with the C string. In the row "scale factor" only
        // QT_SCALE_FACTOR gets the pointer to the empty value; the other three get null, meaning
        // not set.
        environment.push_back(std::make_unique<ScopedEnvironment>(
            name, set && variable == name ? &empty : static_cast<const QByteArray*>(nullptr)));
    }
    // Both attributes are process-wide and may still be on from an earlier row, so they are
    // cleared to make a true value afterwards the work of ConfigureHighDpi.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    application::ConfigureHighDpi();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), scaling);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps), scaling);
    qSetMessagePattern(QString());
}

void TestStartUp::glIntegrationIsOffUnlessTheUserChoseOne_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("not set") << false << QByteArray() << QByteArray("none");
    QTest::newRow("the user's integration") << true << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    QTest::newRow("set, empty") << true << QByteArray() << QByteArray();
}

void TestStartUp::glIntegrationIsOffUnlessTheUserChoseOne() {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    // A null pointer stands for "not set", which differs from a pointer to an empty value.
    const ScopedEnvironment environment("QT_XCB_GL_INTEGRATION", set ? &value : nullptr);
    application::DisableUnusedGlIntegration();
    // qgetenv returns an empty array both for an unset and for an empty variable, so this check is
    // what tells the two apart in the row "set, empty".
    QVERIFY(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), expected);
}

// Inactive has no column of its own because it must equal the active colour.
void TestStartUp::alternativePalette_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("active");
    QTest::addColumn<QColor>("disabled");
    QTest::newRow("window") << int(QPalette::Window) << QColor(224, 224, 224) << QColor(224, 224, 224);
    QTest::newRow("tool tip base") << int(QPalette::ToolTipBase) << QColor(160, 160, 160) << QColor(255, 255, 255);
    QTest::newRow("button") << int(QPalette::Button) << QColor(160, 160, 160) << QColor(224, 224, 224);
    QTest::newRow("light") << int(QPalette::Light) << QColor(97, 97, 97) << QColor(60, 60, 60);
    QTest::newRow("highlight") << int(QPalette::Highlight) << QColor(103, 141, 178) << QColor(103, 141, 178);
    QTest::newRow("text") << int(QPalette::Text) << QColor(0, 0, 0) << QColor(128, 128, 128);
    QTest::newRow("shadow") << int(QPalette::Shadow) << QColor(0, 0, 0) << QColor(0, 0, 0);
}

void TestStartUp::alternativePalette() {
    QFETCH(int, role);
    QFETCH(QColor, active);
    QFETCH(QColor, disabled);
    // Starting from a red palette keeps the expected greys from being there already.
    const QPalette palette = application::AlternativeWindowPalette(QPalette(Qt::red));
    const auto colorRole = QPalette::ColorRole(role);
    QCOMPARE(palette.color(QPalette::Active, colorRole), active);
    QCOMPARE(palette.color(QPalette::Inactive, colorRole), active);
    QCOMPARE(palette.color(QPalette::Disabled, colorRole), disabled);
    // A brush with no pattern still reports a colour, so the colour checks alone would not show
    // that it paints.
    QCOMPARE(palette.brush(QPalette::Active, colorRole).style(), Qt::SolidPattern);
}

void TestStartUp::styleFollowsTheSetting() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QPalette original = QApplication::palette();
    prefs.SetValue(application::AppIsAnotherWindowColor, false);
    application::ApplyApplicationStyle(qApp);
    QCOMPARE(QApplication::style()->objectName().toLower(), QStringLiteral("fusion"));
    QVERIFY(QApplication::palette().color(QPalette::Window) != QColor(224, 224, 224));

    prefs.SetValue(application::AppIsAnotherWindowColor, true);
    application::ApplyApplicationStyle(qApp);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(224, 224, 224));
    // The palette belongs to the whole application; later tests should not inherit the alternative
    // one.
    QApplication::setPalette(original);
    prefs.SetValue(application::AppIsAnotherWindowColor, false);
}

void TestStartUp::styleSheetRules() {
    const QString original = qApp->styleSheet();
    // The comparison below is on the exact text, so the sheet starts empty.
    qApp->setStyleSheet(QString());
    const QString expected = QStringLiteral("*{font-size: 9pt}"
                                            "QScrollBar{background: rgba(1,2,3,255)}"
                                            "QScrollBar::handle{background: rgba(4,5,6,255)}"
                                            "QSplitter::handle{background: rgba(1,2,3,255)}");
    // Three distinct colours show where each one goes: 1,2,3 to the scroll bar and splitter
    // handle, 4,5,6 to the scroll bar handle, and 7,8,9 nowhere in the sheet.
    const application::PlatformStyleColors colors{QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)};
    application::ApplyApplicationStyleSheet(qApp, colors);
    QCOMPARE(qApp->styleSheet(), expected);
    // Applied again, each rule replaces its own.
    application::ApplyApplicationStyleSheet(qApp, colors);
    QCOMPARE(qApp->styleSheet(), expected);
    qApp->setStyleSheet(original);
}

void TestStartUp::qtTextsStartInTheStoredLanguage_data() {
    QTest::addColumn<QByteArray>("appIni");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("cancel");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The first two rows pair the stored language with a system that would lead to the other text,
    // so the stored value must win. Without a stored value the system decides: Japanese gives
    // Japanese, German falls back to English.
    QTest::newRow("stored Japanese") << QByteArray("[General]\nlanguage=0\n") << german << "キャンセル";
    QTest::newRow("stored English") << QByteArray("[General]\nlanguage=1\n") << japanese << "Cancel";
    QTest::newRow("first start on a Japanese system") << QByteArray() << japanese << "キャンセル";
    QTest::newRow("first start on a German system") << QByteArray() << german << "Cancel";
}

void TestStartUp::qtTextsStartInTheStoredLanguage() {
    QFETCH(QByteArray, appIni);
    QFETCH(QLocale, system);
    QFETCH(QString, cancel);
    // A translation file written here makes the result independent of which Qt translations are
    // installed.
    QTemporaryDir translations;
    QVERIFY(lumotest::WriteQmFile(translations.filePath(QStringLiteral("qtbase_ja.qm")),
                                  {{"QPlatformTheme", "Cancel", QStringLiteral("キャンセル")}}));
    // This setter and the next return the previous value, which is kept for the restore at the
    // end.
    const QString toolkitTranslations = vask::SetQtTranslationsFolder(translations.path());
    const std::optional<QLocale> systemBefore = vask::SetSystemLocaleOverride(system);
    const QString iniPath = vask::PPrefInfo::Instance().DataDir() + QStringLiteral("/app.ini");
    QFile::remove(iniPath);
    // An empty appIni leaves no file at all, which is the first-start case. Otherwise the QFile
    // closes at the end of this block, so the text is on disk before the settings are read.
    if (!appIni.isEmpty()) {
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(appIni);
    }

    application::InitTextsAndSettings(QColor(Qt::gray));
    // The text is taken now and compared last: a failing QCOMPARE returns from the function at
    // once and would skip the restoring steps.
    const QString shown = QCoreApplication::translate("QPlatformTheme", "Cancel");

    QFile::remove(iniPath);
    vask::InstallQtTranslation(vask::TextCatalogue::English);
    vask::SetSystemLocaleOverride(systemBefore);
    vask::SetQtTranslationsFolder(toolkitTranslations);
    // Run again only after the file, the locale and the folder are back, so that the settings no
    // longer reflect this row.
    application::InitTextsAndSettings(QColor(Qt::gray));
    QCOMPARE(shown, cancel);
}

// The moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
LUMO_TEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
