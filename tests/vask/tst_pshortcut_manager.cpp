/*
 * Presses keys on an active window to check that shortcuts trigger the actions registered with
 * PCommander or run the receivers bound to them. A shortcut belongs to a widget and is kept apart
 * by command level and id, while its key comes from the installed commands and the preferences.
 * The manager, the commander and the preferences are shared by all the tests, so init() installs
 * the same two commands again each time. Receivers write their names into a common log, which
 * shows who ran and in what order.
 */
#include "command_test_support.h"
#include "common/test_main.h"
#include "core/commands/pcommand_shortcut.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "core/prefs/pprefinfo.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

using commandtest::Recorder;
using vask::PCommander;
using vask::PShortcutManager;

namespace {

const QString Main = vask::CommandLevelMain;
const QString Search = vask::CommandLevelSearch;
const QString Insert = QStringLiteral("ShortcutInsertFrames");
const QString FindNext = QStringLiteral("ShortcutFindNext");

// A shown, active top-level window, so window shortcuts on it fire.
std::unique_ptr<QWidget> ActiveWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    window->show();
    // Activation is only requested here and may take effect later, hence the wait that follows.
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) {
        return nullptr;
    }
    return window;
}

} // namespace

class TestPShortcutManager : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();

    void addedShortcutTriggersTheAction();
    void shortcutAddedBeforeItsActionFiresOnceRegistered();
    void shortcutFollowsAReplacedAction();
    void bindingASecondReceiverAddsNoShortcut();
    void levelsGetTheirOwnShortcuts();
    void applyKeysMovesEveryShortcut_data();
    void applyKeysMovesEveryShortcut();
    void shortcutOfADestroyedWidgetIsDropped();
    void activationIsRemembered();

private:
    // Names of the receivers in the order they ran; emptied by init().
    QStringList log;
};

void TestPShortcutManager::init() {
    log.clear();
    commandtest::InstallCommands({{Insert, vask::ShortcutCtrl, Qt::Key_I}, {FindNext, 0, Qt::Key_F3}});
}

void TestPShortcutManager::addedShortcutTriggersTheAction() {
    auto window = ActiveWindow();
    QVERIFY(window);
    auto* action = new QAction(window.get());
    QSignalSpy triggered(action, &QAction::triggered);
    PCommander::Instance().RegisterAction(Main, Insert, 0, action);

    auto* shortcut = PShortcutManager::Instance().AddShortcut(Main, Insert, window.get());

    QCOMPARE(shortcut->key(), QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(shortcut->property("commandLevelId").toString(), Main);
    QCOMPARE(shortcut->property("shortcutId").toString(), Insert);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    // A disabled action is still triggered: the menu bar decides by the enable level.
    action->setEnabled(false);
    // The count must go from 1 to 2 although QAction::trigger() would do nothing on a disabled
    // action.
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 2);
}

void TestPShortcutManager::shortcutAddedBeforeItsActionFiresOnceRegistered() {
    auto window = ActiveWindow();
    QVERIFY(window);
    PShortcutManager::Instance().AddShortcut(Main, Insert, window.get());
    // With no action registered yet, this press must pass without harm. The same shortcut then
    // works after registration, so the action has to be looked up at the time of the press and not
    // when the shortcut is added.
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);

    auto* action = new QAction(window.get());
    QSignalSpy triggered(action, &QAction::triggered);
    PCommander::Instance().RegisterAction(Main, Insert, 0, action);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
}

void TestPShortcutManager::shortcutFollowsAReplacedAction() {
    auto window = ActiveWindow();
    QVERIFY(window);
    auto& commander = PCommander::Instance();
    auto* old = new QAction(window.get());
    commander.RegisterAction(Main, Insert, 0, old);
    PShortcutManager::Instance().AddShortcut(Main, Insert, window.get());
    auto* successor = new QAction(window.get());
    QSignalSpy triggered(successor, &QAction::triggered);
    // The successor is registered before the old action is deleted. Deleting the old one must not
    // remove the new entry, and a shortcut that had kept the old pointer would now use a dead
    // object.
    commander.RegisterAction(Main, Insert, 0, successor);
    delete old;

    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
}

void TestPShortcutManager::bindingASecondReceiverAddsNoShortcut() {
    auto window = ActiveWindow();
    QVERIFY(window);
    auto& manager = PShortcutManager::Instance();
    Recorder first(&log, QStringLiteral("first"));
    Recorder second(&log, QStringLiteral("second"));
    // The manager is shared, so the test measures the growth of its list and does not expect a
    // fixed size.
    const int before = manager.Shortcuts().size();

    auto* shortcut = manager.Bind(Main, FindNext, &first, window.get());
    // The second Bind finds the existing shortcut for this level and id, so it needs no widget and
    // can pass null.
    QCOMPARE(manager.Bind(Main, FindNext, &second, nullptr), shortcut);
    QCOMPARE(manager.Shortcuts().size(), before + 1);

    QTest::keyClick(window.get(), Qt::Key_F3);
    // One key press reaches both receivers, in the order they were bound.
    QCOMPARE(log, QStringList({"first", "second"}));
}

void TestPShortcutManager::levelsGetTheirOwnShortcuts() {
    auto mainWindow = ActiveWindow();
    QVERIFY(mainWindow);
    // Never shown, so its F3 shortcut cannot compete with the one in the active main window.
    QWidget searchDialog;
    Recorder main(&log, QStringLiteral("main"));
    Recorder search(&log, QStringLiteral("search"));
    auto& manager = PShortcutManager::Instance();

    auto* mainShortcut = manager.Bind(Main, FindNext, &main, mainWindow.get());
    auto* searchShortcut = manager.Bind(Search, FindNext, &search, &searchDialog);

    QVERIFY(mainShortcut != searchShortcut);
    QCOMPARE(searchShortcut->parent(), &searchDialog);
    QCOMPARE(searchShortcut->key(), mainShortcut->key());
    // Only the shortcut of the active window fires.
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    QCOMPARE(log, QStringList({"main"}));
}

// Each row stores newKey, presses pressKey and lists who should run. Moving F3 to F4 needs both of
// the first rows: one shows that F4 works, the other that F3 no longer does.
void TestPShortcutManager::applyKeysMovesEveryShortcut_data() {
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("pressKey");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("moved to F4") << int(Qt::Key_F4) << int(Qt::Key_F4) << QStringList({"main"});
    QTest::newRow("old key is silent") << int(Qt::Key_F4) << int(Qt::Key_F3) << QStringList();
    QTest::newRow("key 0 leaves no key") << 0 << int(Qt::Key_F3) << QStringList();
}

void TestPShortcutManager::applyKeysMovesEveryShortcut() {
    QFETCH(int, newKey);
    QFETCH(int, pressKey);
    QFETCH(QStringList, ran);
    auto window = ActiveWindow();
    QVERIFY(window);
    Recorder main(&log, QStringLiteral("main"));
    Recorder search(&log, QStringLiteral("search"));
    auto& manager = PShortcutManager::Instance();
    auto* mainShortcut = manager.Bind(Main, FindNext, &main, window.get());
    QWidget searchDialog;
    auto* searchShortcut = manager.Bind(Search, FindNext, &search, &searchDialog);

    // The new key is stored first, because ApplyKeys has to bring the stored key to shortcuts that
    // already exist, on both levels. FindNext has no modifiers, so the bare key code is the whole
    // sequence.
    vask::PPrefInfo::Instance().SetShortcutKeyCode(FindNext, newKey);
    manager.ApplyKeys();

    QCOMPARE(mainShortcut->key(), QKeySequence(newKey));
    QCOMPARE(searchShortcut->key(), QKeySequence(newKey));
    QTest::keyClick(window.get(), Qt::Key(pressKey));
    QCOMPARE(log, ran);
}

void TestPShortcutManager::shortcutOfADestroyedWidgetIsDropped() {
    auto& manager = PShortcutManager::Instance();
    auto widget = std::make_unique<QWidget>();
    auto* shortcut = manager.AddShortcut(Main, Insert, widget.get());
    QVERIFY(manager.Shortcuts().contains(shortcut));

    // Destroying the widget also deletes the shortcut it owns. From here the pointer may only be
    // compared, not followed.
    widget.reset();

    QVERIFY(!manager.Shortcuts().contains(shortcut));
    // A deleted shortcut left in the list would be touched by this call.
    manager.ApplyKeys();
}

void TestPShortcutManager::activationIsRemembered() {
    auto window = ActiveWindow();
    QVERIFY(window);
    auto& manager = PShortcutManager::Instance();
    Recorder receiver(&log, QStringLiteral("r"));
    auto* shortcut = manager.Bind(Main, FindNext, &receiver, window.get());

    QTest::keyClick(window.get(), Qt::Key_F3);

    // Checked while the window still lives, since the shortcut goes with it.
    QCOMPARE(manager.LastActivated(), shortcut);
}

LUMO_TEST_MAIN(TestPShortcutManager)
#include "tst_pshortcut_manager.moc"
