/*
 * Drives a menu bar through clicks, key presses and direct calls, and judges the result by
 * comparing one string log. The test bar's hooks and handlers, the main window, the recorders and
 * the tool tip probes write to that same log, so one list comparison shows both what ran and in
 * which order. init() builds a fresh window and bar for each test and empties the log last, so a
 * test sees its own entries alone. Tests refuse commands by filling the bar's set of rejected
 * levels, and reach its menus and actions through Bar().
 */
#include "command_test_support.h"
#include "common/test_main.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommand_shortcut.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/commands/pmenu_bar_base.h"
#include "core/commands/pmenu_bar_base_p.h"
#include "core/commands/pshortcut_manager.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pmain_window.h"
#include "core/windows/pwindow_manager.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <memory>

using commandtest::Recorder;
using vask::PCommander;

namespace {

const QString Main = vask::CommandLevelMain;
const QString Open = QStringLiteral("ShortcutMenuOpenProject");
const QString Save = QStringLiteral("ShortcutMenuSaveProject");
const QString Repeat = QStringLiteral("ShortcutMenuRepeatMode");
const QString Separation = QStringLiteral("ShortcutMenuWindowSeparation");
const QString Japanese = vask::ShortcutMenuLangJapanese;
const QString English = vask::ShortcutMenuLangEnglish;
const QString MenuTypeFile = QStringLiteral("MenuTypeFile");

// Enable levels of the test bar.
enum Level { Always = 0, LanguageLevel = 1, SaveLevel = 2, RepeatLevel = 3 };

// The application side of a menu bar: a file menu, the window menu and the language menu.
class TestBarPrivate : public vask::PMenuBarBasePrivate {
public:
    // The log is borrowed and has to outlive the bar, because the hooks append to it. Passing
    // false for withWindowMenu leaves out the dock window menu, which gives a bar with two menus
    // instead of three.
    TestBarPrivate(QMainWindow* window, QStringList* log, bool withWindowMenu)
        : PMenuBarBasePrivate(Main, window)
        , log(log)
        , withWindowMenu(withWindowMenu) {}

    void AfterRetranslate() override { log->append(QStringLiteral("after")); }

    // The order of the calls is part of what the tests expect: OnShowMenu prints the states in the
    // order open, save, repeat. The level given with each command is the number that
    // IsCommandEnabled later receives.
    void BuildMenus(QMenuBar* bar) override {
        using Handler = vask::PCommandHandler<TestBarPrivate>;
        QMenu* file = AddMenu(bar, MenuTypeFile, QStringLiteral("TestMenuTitleFile"));
        // A handler has two callback slots, one without an argument and one that takes the checked
        // state. Plain entries fill the first and check entries the second, and the unused slot is
        // null.
        AddAction(Open, file, new Handler(owner, this, &TestBarPrivate::OnOpen, nullptr), Always);
        AddAction(Save, file, new Handler(owner, this, &TestBarPrivate::OnSave, nullptr), SaveLevel);
        file->addSeparator();
        AddCheckAction(Repeat, file, new Handler(owner, this, nullptr, &TestBarPrivate::OnRepeat), RepeatLevel);
        if (withWindowMenu) {
            QMenu* window =
                AddMenu(bar, QString::fromLatin1(vask::MenuTypeDockWindow), QStringLiteral("TestMenuTitleWindow"));
            AddCheckAction(Separation, window, new Handler(owner, this, nullptr, &TestBarPrivate::OnSeparation),
                           Always);
        }
        AddLanguageMenu(LanguageLevel, bar);
    }

    // The set is looked up on each call, so a test can change it after the menus are built and the
    // next question already gets the new answer. An empty set refuses nothing.
    bool IsCommandEnabled(int enableLevel) override { return !rejected.contains(enableLevel); }
    // Logged so that tests can tell that it runs once before the handlers, however many there are,
    // and not at all for a refused command.
    void BeforeExecute() override { log->append(QStringLiteral("BeforeExecute")); }

    // Writes one sign per command of the menu, plus for enabled and minus for greyed. With
    // SaveLevel rejected the file menu gives "+-+". The separator has no command id and so adds no
    // sign.
    void OnShowMenu(const QString& menuTypeId) override {
        QString states;
        for (const QString& id : commandIds.value(menuTypeId)) {
            states += Action(id)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        }
        log->append(QStringLiteral("show %1 %2").arg(menuTypeId, states));
    }

    void OnHideMenu(const QString& menuTypeId) override { log->append(QStringLiteral("hide ") + menuTypeId); }

    void OnOpen() { log->append(QStringLiteral("open")); }
    void OnSave() { log->append(QStringLiteral("save")); }
    void OnRepeat(bool checked) { log->append(checked ? QStringLiteral("repeat:on") : QStringLiteral("repeat:off")); }
    void OnSeparation(bool) { log->append(QStringLiteral("separation")); }

    // Levels refused at the moment. Several commands can share a level: Open and Separation both
    // use Always, so rejecting 0 would refuse both.
    QSet<int> rejected;

private:
    QStringList* log;
    bool withWindowMenu;
};

class TestMenuBar : public vask::PMenuBarBase {
public:
    TestMenuBar(QMainWindow* window, QStringList* log, bool withWindowMenu = true)
        : PMenuBarBase(new TestBarPrivate(window, log, withWindowMenu)) {}
    // The cast holds because the constructor gives the base a TestBarPrivate and nothing else.
    TestBarPrivate* Bar() const { return static_cast<TestBarPrivate*>(d.data()); }
};

// The smallest window that the window manager can open. Of its overrides only Retranslate writes
// to the log, so a "window" entry means that the window was asked to renew its texts.
class TestMainWindow : public vask::PMainWindow {
public:
    explicit TestMainWindow(QStringList* log)
        : log(log) {}
    void SetDefaultGeometry() override { resize(400, 300); }
    void AfterRestoreState() override {}
    void Retranslate() override { log->append(QStringLiteral("window")); }
    void UpdateShortcuts() override {}
    void Initialize() override {}

private:
    QStringList* log;
};

// Records, in one log, when a watched widget's tool tip changes.
class ToolTipProbe : public QObject {
public:
    ToolTipProbe(QStringList* log, const QString& name)
        : log(log)
        , name(name) {}
    // Returning false passes the event on to the widget, so watching it does not change what it
    // does. Qt sends this event on each setToolTip call, even when the text stays the same.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange) {
            log->append(name);
        }
        return false;
    }

private:
    QStringList* log;
    QString name;
};

// A function and not a constant like the ids above, because a QPixmap can be created only once the
// application object exists.
QPixmap Icon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    return pixmap;
}

// mouseClick aims at the centre of the widget, and a check box reacts only on its indicator and
// label. At the large default size of a widget never shown, the centre would miss them, so the box
// is first shrunk to its size hint.
void ClickBox(QCheckBox& checkBox) {
    checkBox.resize(checkBox.sizeHint());
    QTest::mouseClick(&checkBox, Qt::LeftButton);
}

// Clicks an entry of the menu as a user does: the menu opens, the entry is clicked, it closes.
void ClickMenuEntry(QMenu* menu, QAction* action) {
    // popup() returns at once, where exec() would block the test. It has to come before
    // actionGeometry, since the entries are laid out for the open menu.
    menu->popup(QPoint(10, 10));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    // A click on an enabled entry already closes the menu, but one on a greyed entry leaves it
    // open. Hiding it here ends both cases in the same state.
    menu->hide();
}

// Folds runs of equal neighbours into one item and leaves later returns in place: action, action,
// button becomes action, button, while button, action, button stays as it is. An order that goes
// back and forth therefore still shows.
QStringList WithoutRepeats(const QStringList& list) {
    QStringList result;
    for (const QString& item : list) {
        if (result.isEmpty() || result.last() != item) {
            result.append(item);
        }
    }
    return result;
}

} // namespace

class TestPMenuBarBase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingAMenuDisablesExactlyTheRejected();
    void rejectedCommandRunsByNoRoute_data();
    void rejectedCommandRunsByNoRoute();
    void handlersRunInRegistrationOrderAfterOneBeforeExecute();
    void checkStateWithAndWithoutNotice_data();
    void checkStateWithAndWithoutNotice();
    void rejectedToggleKeepsItsCheckMark();

    void languageSwitchRetranslatesInOrder();
    void choosingTheLanguageInUseChangesNothing();
    void languageMenuShowsTheLanguageInUse();
    void windowMenuShowsTheSeparationSetting();
    void dockWindowActionJoinsTheWindowMenu();

    void rebuildLeavesOneActionAndHandlerPerCommand();
    void keyRemovedFromTheStoreLeavesTheActionSilent();
    void newKeyReachesActionShortcutObjectAndButton();

private:
    // Looked up on each call and not kept, because RebuildMenus deletes the old menus and actions
    // and makes new ones.
    QMenu* FileMenu() const { return bar->Bar()->menus.value(MenuTypeFile).menu; }
    QAction* ActionOf(const QString& id) const { return bar->Bar()->Action(id); }
    void ShowAndActivate(QWidget* widget);

    // Declared before the window and the bar, which hold pointers to it. Members are destroyed in
    // reverse order, so the log goes last.
    QStringList log;
    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<TestMenuBar> bar;
};

// Runs before each test and each data row. The commands and menu titles are put in place first,
// because building the menus needs them.
void TestPMenuBarBase::init() {
    log.clear();
    // Each row gives a command id, its modifier and its key. The last three commands have 0 for
    // both, which means they have no key.
    commandtest::InstallCommands({{Open, vask::ShortcutCtrl, Qt::Key_O},
                                  {Save, vask::ShortcutCtrl, Qt::Key_S},
                                  {Repeat, vask::ShortcutCtrl, Qt::Key_R},
                                  {Separation, 0, 0},
                                  {Japanese, 0, 0},
                                  {English, 0, 0}});
    auto& catalogue = vask::TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("TestMenuTitleFile"), QStringLiteral("ファイル"), QStringLiteral("File"));
    catalogue.Add(QStringLiteral("TestMenuTitleWindow"), QStringLiteral("ウィンドウ"), QStringLiteral("Window"));
    // The preferences are shared by the whole process, and windowMenuShowsTheSeparationSetting
    // turns this one on, so it is put back here.
    vask::PPrefInfo::Instance().SetValue(QStringLiteral("AppIsWindowSeparation"), false);

    window = std::make_unique<TestMainWindow>(&log);
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
    vask::PWindowManager::Instance().OpenMainWindow(window.get(), QIcon());
    bar = std::make_unique<TestMenuBar>(window.get(), &log);
    bar->RebuildMenus();
    // Opening the window and building the menus may already have called logging hooks. Clearing
    // last lets the tests compare the whole log.
    log.clear();
}

// The bar was built on the window, so it goes first. The text catalogue outlives both, and tests
// that switch to English would otherwise leave the next one starting in the wrong language.
void TestPMenuBarBase::cleanup() {
    bar.reset();
    window.reset();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
}

// Key presses reach an action's shortcut only in the active window, so this has to come before a
// keyClick that is meant to fire one.
void TestPMenuBarBase::ShowAndActivate(QWidget* widget) {
    widget->show();
    QApplication::setActiveWindow(widget);
    QVERIFY(QTest::qWaitForWindowActive(widget));
}

// Greying lasts only while the menu is open: popup() applies the levels, and hide() makes all
// three actions usable again.
void TestPMenuBarBase::openingAMenuDisablesExactlyTheRejected() {
    bar->Bar()->rejected = {SaveLevel};

    FileMenu()->popup(QPoint(10, 10));
    // The hook sees the states the base set: open, save, repeat.
    QCOMPARE(log, QStringList({"show MenuTypeFile +-+"}));
    FileMenu()->hide();

    QCOMPARE(log, QStringList({"show MenuTypeFile +-+", "hide MenuTypeFile"}));
    for (const QString& id : {Open, Save, Repeat}) {
        QVERIFY2(ActionOf(id)->isEnabled(), qPrintable(id));
    }
}

// Five routes to Save, each allowed and refused, make ten rows. The check box gets two rows of its
// own because it drives Repeat, whose handler logs "repeat:on" instead of "save". A refused row
// expects an empty log, so even BeforeExecute must not run.
void TestPMenuBarBase::rejectedCommandRunsByNoRoute_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QStringList>("ran");
    const QStringList saved{"BeforeExecute", "save"};
    const QStringList repeated{"BeforeExecute", "repeat:on"};
    for (const char* route : {"menu click", "action key", "Trigger", "shortcut object", "icon button"}) {
        QTest::addRow("%s allowed", route) << QString::fromLatin1(route) << false << saved;
        QTest::addRow("%s rejected", route) << QString::fromLatin1(route) << true << QStringList();
    }
    QTest::newRow("check box allowed") << QStringLiteral("check box") << false << repeated;
    QTest::newRow("check box rejected") << QStringLiteral("check box") << true << QStringList();
}

void TestPMenuBarBase::rejectedCommandRunsByNoRoute() {
    QFETCH(QString, route);
    QFETCH(bool, rejected);
    QFETCH(QStringList, ran);
    if (rejected) {
        // Both levels are refused at once, so the same setting serves the routes to Save and the
        // check box route to Repeat.
        bar->Bar()->rejected = {SaveLevel, RepeatLevel};
    }
    QWidget other;
    QToolButton button;
    QCheckBox checkBox;

    if (route == "menu click") {
        ClickMenuEntry(FileMenu(), ActionOf(Save));
        // Only the menu route adds show and hide entries, and they are taken out so that the rows
        // can share one expected list. Allowed gives "+++", while levels 2 and 3 refused give
        // "+--". A different pattern would stay in the log and fail the comparison.
        log.removeAll(QStringLiteral("show MenuTypeFile +++"));
        log.removeAll(QStringLiteral("show MenuTypeFile +--"));
        log.removeAll(QStringLiteral("hide MenuTypeFile"));
    } else if (route == "action key") {
        ShowAndActivate(window.get());
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    } else if (route == "Trigger") {
        PCommander::Instance().Trigger(Main, Save);
    } else if (route == "shortcut object") {
        // On a window of its own, so the menu action's own key does not compete.
        vask::PShortcutManager::Instance().AddShortcut(Main, Save, &other);
        ShowAndActivate(&other);
        QTest::keyClick(&other, Qt::Key_S, Qt::ControlModifier);
    } else if (route == "icon button") {
        vask::PCommandWidgetManager::Instance().AddIconButton(&button, Main, Save, Icon());
        QTest::mouseClick(&button, Qt::LeftButton);
    } else if (route == "check box") {
        vask::PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), false);
        ClickBox(checkBox);
        // The box keeps the user's state either way.
        QVERIFY(checkBox.isChecked());
    }

    QCOMPARE(log, ran);
}

// The recorder joins the handler that the bar registered for Open when it was built. Both run on
// one Trigger, the earlier one first, with a single BeforeExecute for the pair.
void TestPMenuBarBase::handlersRunInRegistrationOrderAfterOneBeforeExecute() {
    Recorder second(&log, QStringLiteral("second"));
    PCommander::Instance().RegisterHandler(Main, Open, second.Handler(bar.get()));

    PCommander::Instance().Trigger(Main, Open);

    QCOMPARE(log, QStringList({"BeforeExecute", "open", "second"}));
}

void TestPMenuBarBase::checkStateWithAndWithoutNotice_data() {
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("silently") << false << false << QStringList();
    QTest::newRow("with notice") << true << false << QStringList({"BeforeExecute", "repeat:on"});
    QTest::newRow("with notice, rejected") << true << true << QStringList();
}

// Both calls set the check mark of the action. They differ in who hears of it: the silent one
// leaves the linked check box and the handlers alone, the other tells both.
void TestPMenuBarBase::checkStateWithAndWithoutNotice() {
    QFETCH(bool, notify);
    QFETCH(bool, rejected);
    QFETCH(QStringList, ran);
    if (rejected) {
        bar->Bar()->rejected = {RepeatLevel};
    }
    QCheckBox checkBox;
    vask::PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), false);

    if (notify) {
        bar->SetCheckedAndNotify(Repeat, true);
    } else {
        bar->SetCheckedSilently(Repeat, true);
    }

    QVERIFY(ActionOf(Repeat)->isChecked());
    QCOMPARE(log, ran);
    // The box follows the notice and not the permission. In the refused row the handler stays
    // quiet, yet the box is checked.
    QCOMPARE(checkBox.isChecked(), notify);
}

void TestPMenuBarBase::rejectedToggleKeepsItsCheckMark() {
    bar->Bar()->rejected = {RepeatLevel};
    QCheckBox checkBox;
    vask::PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), false);

    // No menu has been opened, so the action is still enabled and trigger() goes through. Qt flips
    // the mark before the command is refused, and the mark is not taken back.
    ActionOf(Repeat)->trigger();

    QVERIFY(ActionOf(Repeat)->isChecked());
    QVERIFY(checkBox.isChecked());
    QVERIFY(log.isEmpty());
}

// Each layer reports its own renewal: titles and actions through changed(), the widgets through
// probes, the window and the bar through their hooks. The probes and connections have to be in
// place before the click.
void TestPMenuBarBase::languageSwitchRetranslatesInOrder() {
    QToolButton button;
    QCheckBox checkBox;
    auto& widgets = vask::PCommandWidgetManager::Instance();
    widgets.AddIconButton(&button, Main, Save, Icon());
    widgets.AddCheckBox(&checkBox, Main, Repeat, Icon(), false);
    ToolTipProbe buttonProbe(&log, QStringLiteral("button"));
    ToolTipProbe checkBoxProbe(&log, QStringLiteral("check box"));
    button.installEventFilter(&buttonProbe);
    checkBox.installEventFilter(&checkBoxProbe);
    // A menu's title is held by its menuAction(), so a new title shows up as a change of that
    // action.
    connect(FileMenu()->menuAction(), &QAction::changed, this, [this] { log.append(QStringLiteral("menu title")); });
    connect(ActionOf(Open), &QAction::changed, this, [this] { log.append(QStringLiteral("action")); });
    QMenu* languageMenu = bar->Bar()->menus.value(QString::fromLatin1(vask::MenuTypeLanguage)).menu;

    ClickMenuEntry(languageMenu, ActionOf(English));

    log.removeAll(QStringLiteral("show MenuTypeLanguage ++"));
    log.removeAll(QStringLiteral("hide MenuTypeLanguage"));
    // An action emits changed() for each property that is set, such as text and status tip, so
    // runs of the same entry are folded before the order is compared.
    QCOMPARE(WithoutRepeats(log),
             QStringList({"BeforeExecute", "menu title", "action", "button", "check box", "window", "after"}));
    QCOMPARE(vask::TextCatalogue::Instance().Language(), int(vask::TextCatalogue::English));
    QCOMPARE(FileMenu()->title(), QStringLiteral("File"));
    QCOMPARE(ActionOf(Open)->text(), commandtest::TextEn(Open));
    QCOMPARE(ActionOf(Save)->statusTip(), commandtest::TextEn(Save) + " tip");
    QCOMPARE(button.toolTip(), commandtest::TextEn(Save));
    QCOMPARE(checkBox.toolTip(), commandtest::TextEn(Repeat));
    QVERIFY(ActionOf(English)->isChecked());
    QVERIFY(!ActionOf(Japanese)->isChecked());
}

// The click lands on an entry that is already ticked, so the test also checks that the tick is
// still there afterwards. The log is searched and not compared as a whole, since opening and
// closing the menu add entries to it.
void TestPMenuBarBase::choosingTheLanguageInUseChangesNothing() {
    QMenu* languageMenu = bar->Bar()->menus.value(QString::fromLatin1(vask::MenuTypeLanguage)).menu;

    ClickMenuEntry(languageMenu, ActionOf(Japanese));

    QVERIFY(!log.contains(QStringLiteral("window")));
    QVERIFY(!log.contains(QStringLiteral("after")));
    QCOMPARE(vask::TextCatalogue::Instance().Language(), int(vask::TextCatalogue::Japanese));
    QVERIFY(ActionOf(Japanese)->isChecked());
    QVERIFY(!ActionOf(English)->isChecked());
    QCOMPARE(FileMenu()->title(), QStringLiteral("ファイル"));
}

void TestPMenuBarBase::languageMenuShowsTheLanguageInUse() {
    // The marks show the language in use even when the level is rejected; the entries are then
    // greyed like every other refused command, and usable again once the menu has closed.
    bar->Bar()->rejected = {LanguageLevel};
    // Set in the catalogue directly and not by choosing an entry, so the marks checked below
    // cannot come from a click.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QMenu* languageMenu = bar->Bar()->menus.value(QString::fromLatin1(vask::MenuTypeLanguage)).menu;

    languageMenu->popup(QPoint(10, 10));

    QCOMPARE(log, QStringList({"show MenuTypeLanguage --"}));
    QVERIFY(ActionOf(English)->isChecked());
    QVERIFY(!ActionOf(Japanese)->isChecked());
    QVERIFY(!ActionOf(English)->isEnabled());
    QVERIFY(!ActionOf(Japanese)->isEnabled());
    languageMenu->hide();
    QVERIFY(ActionOf(English)->isEnabled());
    QVERIFY(ActionOf(Japanese)->isEnabled());
}

// The setting changes after the bar was built, so opening the menu has to bring the mark up to
// date. Doing so must not count as a toggle by the user, or a mere look at the menu would run the
// separation command.
void TestPMenuBarBase::windowMenuShowsTheSeparationSetting() {
    vask::PPrefInfo::Instance().SetValue(QStringLiteral("AppIsWindowSeparation"), true);
    QMenu* windowMenu = bar->Bar()->menus.value(QString::fromLatin1(vask::MenuTypeDockWindow)).menu;

    windowMenu->popup(QPoint(10, 10));
    windowMenu->hide();

    QVERIFY(ActionOf(Separation)->isChecked());
    QVERIFY(!log.contains(QStringLiteral("separation")));
}

void TestPMenuBarBase::dockWindowActionJoinsTheWindowMenu() {
    QDockWidget dock(QStringLiteral("tool"), window.get());
    QMenu* windowMenu = bar->Bar()->menus.value(QString::fromLatin1(vask::MenuTypeDockWindow)).menu;

    bar->AddDockWindowAction(&dock);
    QVERIFY(windowMenu->actions().contains(dock.toggleViewAction()));

    // This bar has no window menu for the action to join. Nothing is compared afterwards: the
    // check is that the call returns.
    TestMenuBar barWithoutWindowMenu(window.get(), &log, false);
    barWithoutWindowMenu.RebuildMenus();
    barWithoutWindowMenu.AddDockWindowAction(&dock);
}

void TestPMenuBarBase::rebuildLeavesOneActionAndHandlerPerCommand() {
    // A QPointer turns null when its object is destroyed. The checks after RebuildMenus therefore
    // show that the old menu and action are gone at once, without waiting for the event loop.
    QPointer<QMenu> oldMenu = FileMenu();
    QPointer<QAction> oldAction = ActionOf(Open);
    QToolButton button;
    QCheckBox checkBox;
    auto& widgets = vask::PCommandWidgetManager::Instance();
    // The button and the box are linked before the rebuild, to show that they still reach the
    // commands once the actions behind them have been replaced.
    widgets.AddIconButton(&button, Main, Save, Icon());
    widgets.AddCheckBox(&checkBox, Main, Repeat, Icon(), false);

    bar->RebuildMenus();

    QVERIFY(oldMenu.isNull());
    QVERIFY(oldAction.isNull());
    // The file, window and language menus. Menus left over from the first build would raise the
    // count.
    QCOMPARE(window->menuBar()->actions().size(), 3);
    QCOMPARE(PCommander::Instance().Handlers(Main, Open).size(), 1);
    PCommander::Instance().Trigger(Main, Open);
    QTest::mouseClick(&button, Qt::LeftButton);
    bar->SetCheckedAndNotify(Repeat, true);
    QCOMPARE(log, QStringList({"BeforeExecute", "open", "BeforeExecute", "save", "BeforeExecute", "repeat:on"}));
    QVERIFY(checkBox.isChecked());
}

void TestPMenuBarBase::keyRemovedFromTheStoreLeavesTheActionSilent() {
    ShowAndActivate(window.get());
    // Key code 0 means no key. The store alone does not change the action, which gets its new key
    // in ApplyShortcuts.
    vask::PPrefInfo::Instance().SetShortcutKeyCode(Save, 0);

    PCommander::Instance().ApplyShortcuts();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);

    QVERIFY(ActionOf(Save)->shortcut().isEmpty());
    QVERIFY(log.isEmpty());
}

// A key has three holders: the menu action, the shortcut object and the text of the button. Each
// is brought up to date by a call of its own after the store has changed.
void TestPMenuBarBase::newKeyReachesActionShortcutObjectAndButton() {
    QWidget other;
    auto* shortcut = vask::PShortcutManager::Instance().AddShortcut(Main, Save, &other);
    QPushButton button;
    Recorder receiver(&log, QStringLiteral("button"));
    vask::PCommandWidgetManager::Instance().AddHandlerButton(&button, Main, Save, true, &receiver);
    const int newKey = int(Qt::CTRL | Qt::SHIFT | Qt::Key_S);

    // What the shortcut key editor does after OK, layer by layer.
    vask::PPrefInfo::Instance().SetShortcutKeyCode(Save, newKey);
    PCommander::Instance().ApplyShortcuts();
    vask::PShortcutManager::Instance().ApplyKeys();
    vask::PCommandWidgetManager::Instance().Refresh();

    QCOMPARE(ActionOf(Save)->shortcut(), QKeySequence(newKey));
    QCOMPARE(shortcut->key(), QKeySequence(newKey));
    // The label is the command's text followed by the key in brackets. It is Japanese because each
    // test starts in that language.
    QCOMPARE(button.text(), commandtest::TextJa(Save) + "(Ctrl+Shift+S)");
    ShowAndActivate(window.get());
    // The old key is tried first and has to stay silent, then the new one has to run Save exactly
    // once.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(log.isEmpty());
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(log, QStringList({"BeforeExecute", "save"}));
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// for the test slots to be found.
LUMO_TEST_MAIN(TestPMenuBarBase)
#include "tst_pmenu_bar_base.moc"
