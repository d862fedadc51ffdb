/*
 * Checks the command registry and the helpers that build actions from stored shortcut entries. A
 * level and a command id together lead to one entry, which holds an action with its enable level
 * and a list of handlers. Execute and ExecuteChecked run the handlers, Trigger activates the
 * action, and ApplyShortcuts and Retranslate bring stored keys and texts to the registered
 * actions. Bound objects leave the registry when they are destroyed, so a test that gives its
 * objects to a local owner leaves nothing registered for the next one.
 */
#include "command_test_support.h"
#include "common/test_main.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_actions.h"
#include "core/prefs/pprefinfo.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using commandtest::Recorder;
using vask::PCommander;

namespace {

const QString Main = vask::CommandLevelMain;
const QString Search = vask::CommandLevelSearch;
const QString Find = QStringLiteral("ShortcutFindNext");
const QString Open = QStringLiteral("ShortcutMenuOpenProject");
// init installs no command with this id, so it has neither a stored key nor texts of its own.
const QString Unknown = QStringLiteral("ShortcutNeverRegistered");

// Runs a handler's own code from inside the registry's Execute.
class CallbackHandler : public vask::PCommandHandlerBase {
public:
    // The parent owns the handler. The function may capture a test's locals by reference, because
    // it runs only from Execute calls made while that test is active.
    CallbackHandler(QObject* parent, std::function<void()> run)
        : PCommandHandlerBase(parent)
        , run(std::move(run)) {}
    // Both overloads run the same function, so the checked state is dropped.
    void Execute() override { run(); }
    void Execute(bool) override { run(); }

private:
    std::function<void()> run;
};

} // namespace

class TestPCommander : public QObject {
    Q_OBJECT

private slots:
    void init();

    void handlersRunInRegistrationOrder();
    void levelsKeepTheirOwnHandlers();
    void executeCheckedPassesTheState();
    void unknownCommandDoesNothing();
    void handlerWithoutAMemberDoesNothing();
    void boundObjectsCarryTheCommandProperties();

    void destroyingOneHandlerKeepsTheOthers();
    void entryGoesWithItsLastActionAndHandler();
    void handlerDeletedDuringExecuteIsSkipped();
    void handlerRegisteredDuringExecuteWaitsForTheNextRun();
    void destroyedActionKeepsHandlersCallable();
    void endOfAReplacedActionLeavesItsSuccessor();

    void triggerActivatesTheAction();
    void applyShortcutsGivesEveryLevelTheStoredKey_data();
    void applyShortcutsGivesEveryLevelTheStoredKey();
    void applyShortcutsPassesOverCommandsWithoutEntry();
    void retranslateGivesEveryLevelTheNewTexts();

    void createActionTakesTextKeyAndTip();
    void createCheckActionConnectsToggled();

private:
    QStringList log;
};

void TestPCommander::init() {
    log.clear();
    // Tests change the language and stored keys, so both must be back in place here:
    // createActionTakesTextKeyAndTip expects the TextJa texts although an earlier test switches to
    // English.
    commandtest::InstallCommands({{Find, 0, Qt::Key_F3}, {Open, vask::ShortcutCtrl, Qt::Key_O}});
}

void TestPCommander::handlersRunInRegistrationOrder() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    Recorder b(&log, QStringLiteral("b"));
    auto* handlerA = a.Handler(&owner);
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, handlerA);
    commander.RegisterHandler(Main, Find, b.Handler(&owner));
    // The same handler is registered a second time on purpose. The registry keeps duplicates, so
    // it runs twice, in the positions where it was added: a, b, a.
    commander.RegisterHandler(Main, Find, handlerA);

    commander.Execute(Main, Find);

    QCOMPARE(log, QStringList({"a", "b", "a"}));
}

void TestPCommander::levelsKeepTheirOwnHandlers() {
    QObject owner;
    Recorder main(&log, QStringLiteral("main"));
    Recorder search(&log, QStringLiteral("search"));
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, main.Handler(&owner));
    // The id is the same as above and only the level differs, which is enough to make a separate
    // entry.
    commander.RegisterHandler(Search, Find, search.Handler(&owner));

    commander.Execute(Search, Find);
    QCOMPARE(log, QStringList({"search"}));
    commander.Execute(Main, Find);
    QCOMPARE(log, QStringList({"search", "main"}));
}

void TestPCommander::executeCheckedPassesTheState() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, a.Handler(&owner));

    // The recorder writes "a:on" for true and "a:off" for false, so the log shows the state as
    // well as the call.
    commander.ExecuteChecked(Main, Find, true);
    commander.ExecuteChecked(Main, Find, false);

    QCOMPARE(log, QStringList({"a:on", "a:off"}));
}

void TestPCommander::unknownCommandDoesNothing() {
    auto& commander = PCommander::Instance();
    commander.Execute(Main, Unknown);
    commander.ExecuteChecked(Main, Unknown, true);
    // Here the level is unknown too. For a missing entry the calls return without effect, and the
    // queries below give null, 0 and an empty list.
    commander.Trigger(QStringLiteral("NoSuchLevel"), Unknown);
    QCOMPARE(commander.Action(Main, Unknown), nullptr);
    QCOMPARE(commander.EnableLevel(Main, Unknown), 0);
    QVERIFY(commander.Handlers(Main, Unknown).isEmpty());
}

// A handler may be built with a null member for the plain or the checked call, and the call it
// lacks is ignored. The first two calls below each hit the missing member and log nothing, the
// last two hit the present one.
void TestPCommander::handlerWithoutAMemberDoesNothing() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, new vask::PCommandHandler<Recorder>(&owner, &a, &Recorder::Run, nullptr));
    commander.RegisterHandler(Main, Open,
                              new vask::PCommandHandler<Recorder>(&owner, &a, nullptr, &Recorder::RunChecked));

    commander.ExecuteChecked(Main, Find, true);
    commander.Execute(Main, Open);
    QVERIFY(log.isEmpty());
    commander.Execute(Main, Find);
    commander.ExecuteChecked(Main, Open, true);
    QCOMPARE(log, QStringList({"a", "a:on"}));
}

void TestPCommander::boundObjectsCarryTheCommandProperties() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    auto* handler = a.Handler(&owner);
    auto* action = new QAction(&owner);
    auto& commander = PCommander::Instance();
    commander.RegisterAction(Search, Find, 7, action);
    commander.RegisterHandler(Search, Find, handler);

    // The casts give the list one element type, since an action and a handler share only QObject
    // as a base.
    for (QObject* object : {static_cast<QObject*>(action), static_cast<QObject*>(handler)}) {
        QCOMPARE(object->property("commandLevelId").toString(), Search);
        QCOMPARE(object->property("shortcutId").toString(), Find);
    }
    // The enable level comes back just as it was registered.
    QCOMPARE(commander.EnableLevel(Search, Find), 7);
    QCOMPARE(commander.Action(Search, Find), action);
}

// A destroyed handler has to leave the list by itself, as nothing here unregisters it. The
// remaining list is compared too, to show that no dangling pointer stays behind.
void TestPCommander::destroyingOneHandlerKeepsTheOthers() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    Recorder b(&log, QStringLiteral("b"));
    auto* handlerA = a.Handler(&owner);
    auto* handlerB = b.Handler(&owner);
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, handlerA);
    commander.RegisterHandler(Main, Find, handlerB);

    delete handlerA;
    commander.Execute(Main, Find);

    QCOMPARE(log, QStringList({"b"}));
    QCOMPARE(commander.Handlers(Main, Find), QList<vask::PCommandHandlerBase*>({handlerB}));
}

void TestPCommander::entryGoesWithItsLastActionAndHandler() {
    auto& commander = PCommander::Instance();
    Recorder a(&log, QStringLiteral("a"));
    auto action = std::make_unique<QAction>();
    {
        // The owner lives only in this block, so its end destroys the handler while the action,
        // held outside, survives.
        QObject owner;
        commander.RegisterAction(Main, Find, 3, action.get());
        commander.RegisterHandler(Main, Find, a.Handler(&owner));
    }
    // The action still holds the entry, with its enable level.
    QCOMPARE(commander.EnableLevel(Main, Find), 3);
    action.reset();
    // With neither action nor handler left the entry is gone, and the enable level falls from 3 to
    // the 0 that an unknown command gives.
    QCOMPARE(commander.EnableLevel(Main, Find), 0);
    QCOMPARE(commander.Action(Main, Find), nullptr);
}

// The first handler deletes the second while Execute is going through the list. Execute has to
// notice this before reaching the second, or it would call a destroyed object.
void TestPCommander::handlerDeletedDuringExecuteIsSkipped() {
    QObject owner;
    Recorder b(&log, QStringLiteral("b"));
    // QPointer lets the test see that the handler is really gone. Deleting it also takes it off
    // the owner's list of children, so the owner does not delete it again.
    QPointer<vask::PCommandHandlerBase> second = b.Handler(&owner);
    auto* first = new CallbackHandler(&owner, [&] {
        log.append(QStringLiteral("first"));
        delete second.data();
    });
    auto& commander = PCommander::Instance();
    commander.RegisterHandler(Main, Find, first);
    commander.RegisterHandler(Main, Find, second);

    commander.Execute(Main, Find);

    QCOMPARE(log, QStringList({"first"}));
    QVERIFY(second.isNull());
}

void TestPCommander::handlerRegisteredDuringExecuteWaitsForTheNextRun() {
    QObject owner;
    Recorder late(&log, QStringLiteral("late"));
    auto& commander = PCommander::Instance();
    bool added = false;
    commander.RegisterHandler(Main, Find, new CallbackHandler(&owner, [&] {
                                  log.append(QStringLiteral("first"));
                                  // The flag limits the registration to the first run. Without it,
                                  // each run would add one more handler.
                                  if (!added) {
                                      added = true;
                                      commander.RegisterHandler(Main, Find, late.Handler(&owner));
                                  }
                              }));

    commander.Execute(Main, Find);
    QCOMPARE(log, QStringList({"first"}));
    commander.Execute(Main, Find);
    // The log spans both runs: "first" from the first, then "first" and "late" from the second,
    // which is the earliest run to include the new handler.
    QCOMPARE(log, QStringList({"first", "first", "late"}));
}

// The reverse of destroying a handler: losing the action clears only the action, and the handlers
// still keep the entry alive.
void TestPCommander::destroyedActionKeepsHandlersCallable() {
    QObject owner;
    Recorder a(&log, QStringLiteral("a"));
    auto& commander = PCommander::Instance();
    auto* action = new QAction(&owner);
    commander.RegisterAction(Main, Find, 2, action);
    commander.RegisterHandler(Main, Find, a.Handler(&owner));

    delete action;

    QCOMPARE(commander.Action(Main, Find), nullptr);
    commander.Execute(Main, Find);
    QCOMPARE(log, QStringList({"a"}));
}

void TestPCommander::endOfAReplacedActionLeavesItsSuccessor() {
    QObject owner;
    auto& commander = PCommander::Instance();
    auto* old = new QAction(&owner);
    auto* successor = new QAction(&owner);
    commander.RegisterAction(Main, Find, 1, old);
    // An entry has room for one action, so this registration replaces the old action and its
    // enable level of 1.
    commander.RegisterAction(Main, Find, 4, successor);

    // The replaced action is still a living object, and its end must not clear the entry that now
    // belongs to the successor.
    delete old;

    QCOMPARE(commander.Action(Main, Find), successor);
    QCOMPARE(commander.EnableLevel(Main, Find), 4);
}

void TestPCommander::triggerActivatesTheAction() {
    QObject owner;
    auto& commander = PCommander::Instance();
    auto* action = new QAction(&owner);
    QSignalSpy triggered(action, &QAction::triggered);
    commander.RegisterAction(Main, Find, 0, action);

    commander.Trigger(Main, Find);
    // No action is registered on this level, so the call does nothing and the count stays at 1.
    // Trigger does not look for the command on other levels.
    commander.Trigger(Search, Find);

    QCOMPARE(triggered.count(), 1);
}

void TestPCommander::applyShortcutsGivesEveryLevelTheStoredKey_data() {
    QTest::addColumn<int>("storedKey");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("new key") << int(Qt::CTRL | Qt::Key_G) << QKeySequence(Qt::CTRL | Qt::Key_G);
    // A stored 0 means that the command has no key, so the actions must lose the one they had.
    QTest::newRow("key 0 leaves no key") << 0 << QKeySequence();
}

void TestPCommander::applyShortcutsGivesEveryLevelTheStoredKey() {
    QFETCH(int, storedKey);
    QFETCH(QKeySequence, expected);
    QObject owner;
    auto& commander = PCommander::Instance();
    auto* mainAction = new QAction(&owner);
    auto* searchAction = new QAction(&owner);
    // Both actions start with a key that neither row expects, so each row passes only if
    // ApplyShortcuts really changes them, whether by setting a new key or by clearing the old one.
    mainAction->setShortcut(QKeySequence(Qt::Key_F3));
    searchAction->setShortcut(QKeySequence(Qt::Key_F3));
    commander.RegisterAction(Main, Find, 0, mainAction);
    commander.RegisterAction(Search, Find, 0, searchAction);

    vask::PPrefInfo::Instance().SetShortcutKeyCode(Find, storedKey);
    commander.ApplyShortcuts();

    QCOMPARE(mainAction->shortcut(), expected);
    QCOMPARE(searchAction->shortcut(), expected);
    // This ties the rows together: an empty sequence is expected exactly when the stored key is 0.
    QCOMPARE(expected.isEmpty(), storedKey == 0);
}

void TestPCommander::applyShortcutsPassesOverCommandsWithoutEntry() {
    QObject owner;
    auto& commander = PCommander::Instance();
    auto* action = new QAction(QStringLiteral("mine"), &owner);
    // This key and the text "mine" were set by hand. The registry finds no stored entry for the
    // command, so it has to leave both as they are and not clear them.
    action->setShortcut(QKeySequence(Qt::Key_F9));
    commander.RegisterAction(Main, Unknown, 0, action);

    commander.ApplyShortcuts();
    commander.Retranslate();

    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(action->text(), QStringLiteral("mine"));
}

void TestPCommander::retranslateGivesEveryLevelTheNewTexts() {
    QObject owner;
    auto& commander = PCommander::Instance();
    auto* mainAction = new QAction(&owner);
    auto* searchAction = new QAction(&owner);
    commander.RegisterAction(Main, Open, 0, mainAction);
    // The levels hold different commands, which shows that each action gets the text of its own
    // command and not just any new one.
    commander.RegisterAction(Search, Find, 0, searchAction);

    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    commander.Retranslate();

    QCOMPARE(mainAction->text(), commandtest::TextEn(Open));
    QCOMPARE(mainAction->statusTip(), commandtest::TextEn(Open) + " tip");
    QCOMPARE(searchAction->text(), commandtest::TextEn(Find));
    QCOMPARE(searchAction->statusTip(), commandtest::TextEn(Find) + " tip");
}

void TestPCommander::createActionTakesTextKeyAndTip() {
    QObject owner;
    Recorder receiver(&log, QStringLiteral("slot"));
    const auto& entry = vask::PPrefInfo::Instance().ShortcutEntry(Open);

    // The slot is given by name through SLOT, so it is looked up at run time. The trigger below
    // proves that the connection was made.
    QAction* action = vask::CreateAction(entry, &receiver, SLOT(Execute()), &owner);

    QCOMPARE(action->parent(), &owner);
    QCOMPARE(action->text(), commandtest::TextJa(Open));
    QCOMPARE(action->statusTip(), commandtest::TextJa(Open) + " tip");
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(!action->isCheckable());
    action->trigger();
    QCOMPARE(log, QStringList({"slot"}));
    // With neither receiver nor slot, an action is still created, just not connected to one. The
    // owner deletes it along with the first.
    QVERIFY(vask::CreateAction(entry, nullptr, nullptr, &owner));
}

void TestPCommander::createCheckActionConnectsToggled() {
    QObject owner;
    const auto& entry = vask::PPrefInfo::Instance().ShortcutEntry(Find);
    auto* probe = new QAction(&owner);
    // A QAction that is not checkable reports itself as unchecked and emits no toggled, so the
    // probe could not show the call.
    probe->setCheckable(true);
    QSignalSpy toggled(probe, &QAction::toggled);

    QAction* action = vask::CreateCheckAction(entry, probe, SLOT(setChecked(bool)), &owner);

    QVERIFY(action->isCheckable());
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F3));
    // Triggering a checkable action flips it to checked and emits toggled(true), which the
    // connection passes to the probe's setChecked. The probe changes from false to true and so
    // emits toggled once.
    action->trigger();
    QVERIFY(action->isChecked());
    QVERIFY(probe->isChecked());
    QCOMPARE(toggled.count(), 1);
}

LUMO_TEST_MAIN(TestPCommander)
#include "tst_pcommander.moc"
