/*
 * Checks how the main window's geometry and dock layout travel between app.ini and a window, and
 * what its first show and its destruction set off. Destroying a window, SaveMainWindowState or
 * WriteWindowState fills the file, LoadAppIni copies it into the shared preference store, and
 * RestoreMainWindowState applies the stored values while the test windows write what happens to
 * Log(). Saving changes the file but not the store, so a test that wants to see new values has to
 * load them first. Files, store and window manager outlive the single tests, which is why init and
 * cleanup put shared settings back.
 */
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "window_test_widgets.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPointer>
#include <QSettings>

#include <memory>

using namespace vask;
using namespace windowtest;

namespace {

// QSettings takes the slash as a group separator, so both keys end up in the windowState section
// of the file.
const QString GeometryKey = QStringLiteral("windowState/mainWindow.geometry");
const QString StateKey = QStringLiteral("windowState/mainWindow.state");

PPrefInfo& Prefs() {
    return PPrefInfo::Instance();
}

// The path is built on each call because a constant would be initialised before main, and so
// before Init has run with the test's name.
QString AppIniPath() {
    return Prefs().DataDir() + QStringLiteral("/app.ini");
}

QString ShortcutIniPath() {
    return Prefs().DataDir() + QStringLiteral("/shortcut_key.ini");
}

// A main window with one dock widget whose place the saved state records.
class DockedMainWindow : public MainWindow {
public:
    // The area given here is where the dock starts. Tests restore into a window that starts
    // elsewhere than the saved state says, so that the final area shows whether the state was
    // applied.
    explicit DockedMainWindow(Qt::DockWidgetArea area = Qt::LeftDockWidgetArea) {
        dock = new QDockWidget(QStringLiteral("Notes"), this);
        // QMainWindow finds docks in a saved state by object name. Because each of these windows
        // uses the same name, a state taken from one fits the dock of another.
        dock->setObjectName(QStringLiteral("notes"));
        dock->setWidget(new QLabel(QStringLiteral("notes"), dock));
        addDockWidget(area, dock);
    }

    QDockWidget* dock;
};

// Writes app.ini as another run would have left it.
void WriteWindowState(const QString& geometry, const QString& state) {
    // SavedStateOfDockAt runs before this function is entered, and its window saves both keys when
    // it is destroyed. Without the removal, a key left out below would still be in the file.
    QFile::remove(AppIniPath());
    QSettings ini(AppIniPath(), QSettings::IniFormat);
    // A null string leaves the key out, while an empty but non-null one such as QStringLiteral("")
    // writes the key with an empty value. The tests need both cases.
    if (!geometry.isNull()) {
        ini.setValue(GeometryKey, geometry);
    }
    if (!state.isNull()) {
        ini.setValue(StateKey, state);
    }
}

QString SavedStateOfDockAt(Qt::DockWidgetArea area) {
    DockedMainWindow reference(area);
    reference.resize(700, 500);
    // restoreState accepts a state only under the version number it was saved with, here 0. Base64
    // yields plain ASCII, so the conversion from Latin-1 loses nothing.
    const QString state = QString::fromLatin1(reference.saveState(0).toBase64());
    QFile::remove(AppIniPath());
    return state;
}

void FlushEvents() {
    // Objects given to deleteLater are dealt with explicitly, since processEvents called outside a
    // running event loop does not delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// The store keeps the window state it loaded for the whole run; the tests below run in this order
// so each sees the state it sets up (first start, then files written by "another run").
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deferredInitialisationRunsOnce();
    void firstStartUsesDefaultGeometryAndSavesBothKeys();
    void stateWithoutGeometryIsIgnored();
    void emptyGeometryUsesDefault();
    void geometryAndDockStateRoundTripThroughAppIni();
    void savingTwiceWritesCurrentGeometry();
    void destructorSavesFilesAndClosesToolWindows();
    void windowSeparationDecidesDockAreas_data();
    void windowSeparationDecidesDockAreas();
};

void TestMainWindow::initTestCase() {
    // The folder has to go before Init runs, or files of an earlier run could be loaded and the
    // first start would not be one.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/gavoAnim/TstMainWindow"))
        .removeRecursively();
    Prefs().Init(QStringLiteral("TstMainWindow"), {}, {}, QString(), {}, {}, {});
    QVERIFY(!QFile::exists(AppIniPath()));
    QVERIFY(Prefs().WindowState().isEmpty());
}

void TestMainWindow::init() {
    Log().clear();
    AddTitleTexts();
    PWindowManager::Instance().SetAreaType(PWindowManager::SingleWindowArea);
}

void TestMainWindow::cleanup() {
    FlushEvents();
    // A failed check returns from the test function at once, so the area type is reset here and
    // not at the end of the test that changed it.
    PWindowManager::Instance().SetAreaType(PWindowManager::SingleWindowArea);
}

void TestMainWindow::deferredInitialisationRunsOnce() {
    MainWindow window;
    QCOMPARE(window.initializeCount, 0);
    window.show();
    QTRY_COMPARE(window.initializeCount, 1);
    // Waiting again after the count has reached 1 gives a second queued initialisation the chance
    // to show up.
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(window.initializeCount, 1);
}

void TestMainWindow::firstStartUsesDefaultGeometryAndSavesBothKeys() {
    // The window of the previous test saved its state when it was destroyed. With that file gone,
    // the keys read below can only come from this test's window.
    QFile::remove(AppIniPath());
    {
        // The inner block ends the window's life before the file is read, because its destructor
        // does the saving.
        MainWindow window;
        RestoreMainWindowState(&window);
        const QStringList expected{QStringLiteral("main SetDefaultGeometry"), QStringLiteral("main AfterRestoreState")};
        QCOMPARE(Log(), expected);
        QCOMPARE(window.geometry(), QRect(40, 60, 500, 400));
    }
    QSettings ini(AppIniPath(), QSettings::IniFormat);
    QVERIFY(!ini.value(GeometryKey).toString().isEmpty());
    QVERIFY(!ini.value(StateKey).toString().isEmpty());
    QVERIFY(!QByteArray::fromBase64(ini.value(GeometryKey).toString().toLatin1()).isEmpty());
    QVERIFY(QFile::exists(ShortcutIniPath()));
    // Saving leaves what the store read at start-up alone.
    QVERIFY(Prefs().WindowState().isEmpty());
}

void TestMainWindow::stateWithoutGeometryIsIgnored() {
    // The file now holds a state with the dock on the right but no geometry. The window below
    // starts with the dock on the left and has to keep it there, since a state alone is not
    // applied.
    WriteWindowState(QString(), SavedStateOfDockAt(Qt::RightDockWidgetArea));
    Prefs().LoadAppIni();
    QVERIFY(!Prefs().WindowState().contains(QStringLiteral("mainWindow.geometry")));

    DockedMainWindow window(Qt::LeftDockWidgetArea);
    RestoreMainWindowState(&window);
    const QStringList expected{QStringLiteral("main SetDefaultGeometry"), QStringLiteral("main AfterRestoreState")};
    QCOMPARE(Log(), expected);
    QCOMPARE(window.dockWidgetArea(window.dock), Qt::LeftDockWidgetArea);
}

void TestMainWindow::emptyGeometryUsesDefault() {
    // Here the geometry key exists but is empty, which has to count the same as a missing one:
    // default geometry, and the saved dock position unused.
    WriteWindowState(QStringLiteral(""), SavedStateOfDockAt(Qt::RightDockWidgetArea));
    Prefs().LoadAppIni();

    DockedMainWindow window(Qt::LeftDockWidgetArea);
    RestoreMainWindowState(&window);
    QCOMPARE(Log().first(), QStringLiteral("main SetDefaultGeometry"));
    QCOMPARE(window.dockWidgetArea(window.dock), Qt::LeftDockWidgetArea);
}

void TestMainWindow::geometryAndDockStateRoundTripThroughAppIni() {
    const QRect saved(70, 80, 640, 420);
    {
        DockedMainWindow window(Qt::LeftDockWidgetArea);
        window.setGeometry(saved);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing a window may let the platform move or resize it, so the rectangle is set again
        // once the window is exposed.
        window.setGeometry(saved);
        window.removeDockWidget(window.dock);
        window.addDockWidget(Qt::RightDockWidgetArea, window.dock);
        // removeDockWidget also hides the dock, and adding it to another area does not bring it
        // back into view.
        window.dock->show();
        FlushEvents();
    }
    // Loading has to wait for the end of the block above, where the destructor writes the file.
    Prefs().LoadAppIni();
    Log().clear();

    DockedMainWindow restored(Qt::LeftDockWidgetArea);
    RestoreMainWindowState(&restored);
    // No default geometry is logged, so the rectangle compared next comes from the file.
    QCOMPARE(Log(), QStringList{QStringLiteral("main AfterRestoreState")});
    QCOMPARE(restored.geometry(), saved);
    QCOMPARE(restored.dockWidgetArea(restored.dock), Qt::RightDockWidgetArea);
}

void TestMainWindow::savingTwiceWritesCurrentGeometry() {
    const QMap<QString, QString> loaded = Prefs().WindowState();
    MainWindow window;
    window.setGeometry(10, 20, 300, 200);
    SaveMainWindowState(&window);
    window.setGeometry(30, 40, 333, 222);
    SaveMainWindowState(&window);

    QSettings ini(AppIniPath(), QSettings::IniFormat);
    MainWindow probe(QStringLiteral("probe"));
    // The file is decoded by hand into a separate window, which avoids the store and shows that
    // the second save replaced the first.
    QVERIFY(probe.restoreGeometry(QByteArray::fromBase64(ini.value(GeometryKey).toString().toLatin1())));
    QCOMPARE(probe.geometry(), QRect(30, 40, 333, 222));

    // A restore later in the same run still uses what was loaded.
    QCOMPARE(Prefs().WindowState(), loaded);
    Log().clear();
    RestoreMainWindowState(&probe);
    // This rectangle was loaded by geometryAndDockStateRoundTripThroughAppIni, so this test
    // depends on that one having run before it.
    QCOMPARE(probe.geometry(), QRect(70, 80, 640, 420));
}

void TestMainWindow::destructorSavesFilesAndClosesToolWindows() {
    QFile::remove(AppIniPath());
    QFile::remove(ShortcutIniPath());
    auto* window = new MainWindow;
    PWindowManager::Instance().OpenMainWindow(window, QIcon());
    auto* handle = new ToolHandle(window);
    handle->ShowTool();
    // QPointer turns null when the widget is destroyed, which lets the test ask about the tool
    // after the window is gone.
    QPointer<QWidget> tool = handle->Widget();
    QVERIFY(tool);
    QCOMPARE(PWindowManager::Instance().WindowCount(), 2);

    delete window;
    QVERIFY(tool.isNull());
    QVERIFY(QFile::exists(AppIniPath()));
    QVERIFY(QFile::exists(ShortcutIniPath()));
    QCOMPARE(PWindowManager::Instance().WindowCount(), 1);
    // Closing the tool along with its main window must not reach the handle as a finished dialog.
    QVERIFY(!Log().contains(QStringLiteral("handle DialogFinished")));
    // Neither the main window nor the tool window is left in the manager.
    Log().clear();
    PWindowManager::Instance().RetranslateAll();
    QCOMPARE(Log(), QStringList());
}

void TestMainWindow::windowSeparationDecidesDockAreas_data() {
    QTest::addColumn<bool>("separation");
    QTest::addColumn<int>("allowed");
    QTest::newRow("separation on: no docking") << true << int(Qt::NoDockWidgetArea);
    QTest::newRow("separation off: all four sides") << false << int(Qt::AllDockWidgetAreas);
}

void TestMainWindow::windowSeparationDecidesDockAreas() {
    QFETCH(bool, separation);
    QFETCH(int, allowed);
    const bool saved = Prefs().IsWindowSeparation();
    Prefs().SetValue(QStringLiteral("AppIsWindowSeparation"), separation);

    PWindowManager::Instance().SetAreaType(PWindowManager::DockWindowArea);
    auto window = std::make_unique<MainWindow>();
    PWindowManager::Instance().OpenMainWindow(window.get(), QIcon());
    auto* tool = new ToolDialog(QStringLiteral("a"), window.get());
    PSubWindowBase* record = PWindowManager::Instance().OpenSubWindow(tool, QSize(100, 100), QStringLiteral("a"),
                                                                      nullptr, Qt::TopDockWidgetArea);
    auto* dock = qobject_cast<QDockWidget*>(record->FrameWidget());
    QVERIFY(dock);
    // Left alone matches neither expected result, so both rows prove that the deferred
    // initialisation set the areas, and not that they were right from the start.
    dock->setAllowedAreas(Qt::LeftDockWidgetArea);
    QCOMPARE(window->initializeCount, 0);

    QTRY_COMPARE(window->initializeCount, 1);
    QCOMPARE(int(dock->allowedAreas()), allowed);

    window.reset();
    Prefs().SetValue(QStringLiteral("AppIsWindowSeparation"), saved);
}

LUMO_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
