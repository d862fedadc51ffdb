/*
 * Checks how buttons and check boxes bound to a command follow its text, key and state. A widget
 * is added to the shared PCommandWidgetManager either with a receiver that a click calls, or with
 * just a level and a command id, through which a click reaches the action registered in
 * PCommander. Changes of language or key show in the widgets after Refresh. The manager and the
 * registries outlive each test, so init installs the commands anew and the tests on destroyed
 * widgets compare record counts with those taken at their start.
 */
#include "command_test_support.h"
#include "common/test_main.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"

#include <QAction>
#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

using commandtest::Recorder;
using vask::PCommander;
using vask::PCommandWidgetManager;

namespace {

const QString Main = vask::CommandLevelMain;
const QString FindNext = QStringLiteral("ShortcutFindNext");
const QString Unbound = QStringLiteral("ShortcutUnbound");
const QString Repeat = QStringLiteral("ShortcutMenuRepeatMode");

QPixmap Icon() {
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents until it is filled.
    pixmap.fill(Qt::red);
    return pixmap;
}

// A user's click on the box: only the indicator (and label) take clicks, so the box is sized to fit.
void ClickBox(QCheckBox& checkBox) {
    // mouseClick aims at the centre of the widget. A top-level widget that was never shown is 640
    // by 480, so its centre would lie far from the indicator.
    checkBox.resize(checkBox.sizeHint());
    QTest::mouseClick(&checkBox, Qt::LeftButton);
}

} // namespace

class TestPCommandWidgetManager : public QObject {
    Q_OBJECT

private slots:
    void init();

    void handlerButtonLabelShowsTheKey_data();
    void handlerButtonLabelShowsTheKey();
    void handlerButtonClickCallsTheReceiver();
    void iconButtonTriggersTheActionRegisteredLater();
    void refreshFollowsLanguageAndKeys();

    void checkBoxClickEmitsToggledOnceWithoutCheckingTheAction_data();
    void checkBoxClickEmitsToggledOnceWithoutCheckingTheAction();
    void checkBoxFollowsTheActionSilently();
    void checkBoxFollowsAnActionRegisteredLater();
    void destroyedCheckBoxIsForgottenAndNeverTouched();
    void destroyedButtonRemovesExactlyItsRecord();

private:
    QStringList log;
};

void TestPCommandWidgetManager::init() {
    log.clear();
    // The three commands cover a key with a modifier, no key at all and a plain key. Installing
    // them before each test also undoes the key that refreshFollowsLanguageAndKeys stores.
    commandtest::InstallCommands({{FindNext, vask::ShortcutCtrl, Qt::Key_F3}, {Unbound, 0, 0}, {Repeat, 0, Qt::Key_R}});
}

void TestPCommandWidgetManager::handlerButtonLabelShowsTheKey_data() {
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<bool>("showKey");
    QTest::addColumn<QString>("label");
    QTest::newRow("with key") << FindNext << true << commandtest::TextJa(FindNext) + "(Ctrl+F3)";
    // A command without a key keeps the parentheses, with nothing between them.
    QTest::newRow("command without key") << Unbound << true << commandtest::TextJa(Unbound) + "()";
    QTest::newRow("key not shown") << FindNext << false << commandtest::TextJa(FindNext);
}

void TestPCommandWidgetManager::handlerButtonLabelShowsTheKey() {
    QFETCH(QString, commandId);
    QFETCH(bool, showKey);
    QFETCH(QString, label);
    QPushButton button;
    Recorder receiver(&log, QStringLiteral("r"));

    PCommandWidgetManager::Instance().AddHandlerButton(&button, Main, commandId, showKey, &receiver);

    QCOMPARE(button.text(), label);
    // The tooltip is the bare text in each row, even when the label shows the key.
    QCOMPARE(button.toolTip(), commandtest::TextJa(commandId));
    QCOMPARE(button.property("commandLevelId").toString(), Main);
    QCOMPARE(button.property("shortcutId").toString(), commandId);
}

void TestPCommandWidgetManager::handlerButtonClickCallsTheReceiver() {
    QPushButton button;
    QToolButton iconButton;
    Recorder labelled(&log, QStringLiteral("labelled"));
    Recorder icon(&log, QStringLiteral("icon"));
    auto& manager = PCommandWidgetManager::Instance();
    manager.AddHandlerButton(&button, Main, FindNext, false, &labelled);
    // Both buttons stand for the same command but have their own receivers, so a click must reach
    // only the receiver given with that button.
    manager.AddHandlerIconButton(&iconButton, Main, FindNext, Icon(), &icon);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&iconButton, Qt::LeftButton);

    QCOMPARE(log, QStringList({"labelled", "icon"}));
    QVERIFY(iconButton.text().isEmpty());
    QVERIFY(!iconButton.icon().isNull());
    // The manager remembers the widget clicked last, here the icon button.
    QCOMPARE(manager.LastSender(), &iconButton);
}

void TestPCommandWidgetManager::iconButtonTriggersTheActionRegisteredLater() {
    QToolButton button;
    auto& manager = PCommandWidgetManager::Instance();
    manager.AddIconButton(&button, Main, FindNext, Icon());
    // No action is registered yet, so this click has nothing to trigger and must pass without
    // effect.
    QTest::mouseClick(&button, Qt::LeftButton);

    QAction action;
    QSignalSpy triggered(&action, &QAction::triggered);
    PCommander::Instance().RegisterAction(Main, FindNext, 0, &action);
    // The action was registered after the button was added, so the button has to look it up when
    // clicked. The count of 1 below belongs to this click.
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(triggered.count(), 1);
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.toolTip(), commandtest::TextJa(FindNext));
}

void TestPCommandWidgetManager::refreshFollowsLanguageAndKeys() {
    QPushButton button;
    QToolButton iconButton;
    QCheckBox checkBox;
    Recorder receiver(&log, QStringLiteral("r"));
    auto& manager = PCommandWidgetManager::Instance();
    manager.AddHandlerButton(&button, Main, FindNext, true, &receiver);
    manager.AddIconButton(&iconButton, Main, Unbound, Icon());
    manager.AddCheckBox(&checkBox, Main, Repeat, Icon(), false);

    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    // The stored code replaces the whole key, modifier included, so the label goes from
    // "(Ctrl+F3)" to "(F4)".
    vask::PPrefInfo::Instance().SetShortcutKeyCode(FindNext, Qt::Key_F4);
    manager.Refresh();

    QCOMPARE(button.text(), commandtest::TextEn(FindNext) + "(F4)");
    QCOMPARE(button.toolTip(), commandtest::TextEn(FindNext));
    QCOMPARE(iconButton.toolTip(), commandtest::TextEn(Unbound));
    // Refresh renews the tooltip of icon widgets but must not give them a label.
    QVERIFY(iconButton.text().isEmpty());
    QCOMPARE(checkBox.toolTip(), commandtest::TextEn(Repeat));
    QVERIFY(checkBox.text().isEmpty());
}

void TestPCommandWidgetManager::checkBoxClickEmitsToggledOnceWithoutCheckingTheAction_data() {
    QTest::addColumn<bool>("initial");
    QTest::newRow("unchecked box clicked") << false;
    QTest::newRow("checked box clicked") << true;
}

// A click on the box makes the action emit toggled with the box's new state, while the action
// itself stays unchecked. In the second row the box goes from true to false and the action emits
// toggled(false), although it was never checked.
void TestPCommandWidgetManager::checkBoxClickEmitsToggledOnceWithoutCheckingTheAction() {
    QFETCH(bool, initial);
    QAction action;
    action.setCheckable(true);
    action.setChecked(false);
    PCommander::Instance().RegisterAction(Main, Repeat, 0, &action);
    QCheckBox checkBox;
    PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), initial);
    // The starting state comes from the argument, not from the action: in the second row the box
    // is checked while the action is not.
    QCOMPARE(checkBox.isChecked(), initial);
    // Listening starts after the box has been added, so only signals caused by the click are
    // counted.
    QSignalSpy toggled(&action, &QAction::toggled);

    ClickBox(checkBox);

    QCOMPARE(checkBox.isChecked(), !initial);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), !initial);
    QVERIFY(!action.isChecked());
}

void TestPCommandWidgetManager::checkBoxFollowsTheActionSilently() {
    QAction action;
    action.setCheckable(true);
    PCommander::Instance().RegisterAction(Main, Repeat, 0, &action);
    QCheckBox checkBox;
    PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), false);
    QSignalSpy boxChanged(&checkBox, &QCheckBox::stateChanged);

    action.setChecked(true);

    QVERIFY(checkBox.isChecked());
    // The box changes without emitting stateChanged. A box that announced the change could send it
    // back to the action it came from.
    QCOMPARE(boxChanged.count(), 0);
    QCOMPARE(checkBox.property("commandLevelId").toString(), Main);
    QCOMPARE(checkBox.property("shortcutId").toString(), Repeat);
}

// Here the box is added before its action exists, so registering the action has to connect it to
// boxes already waiting for that command.
void TestPCommandWidgetManager::checkBoxFollowsAnActionRegisteredLater() {
    QCheckBox checkBox;
    PCommandWidgetManager::Instance().AddCheckBox(&checkBox, Main, Repeat, Icon(), false);
    QAction action;
    action.setCheckable(true);
    PCommander::Instance().RegisterAction(Main, Repeat, 0, &action);

    action.setChecked(true);

    QVERIFY(checkBox.isChecked());
}

void TestPCommandWidgetManager::destroyedCheckBoxIsForgottenAndNeverTouched() {
    auto& manager = PCommandWidgetManager::Instance();
    QAction action;
    action.setCheckable(true);
    PCommander::Instance().RegisterAction(Main, Repeat, 0, &action);
    // The count is taken first because the manager is shared, and the check below counts only what
    // this test adds.
    const int before = manager.CheckBoxCount();
    auto kept = std::make_unique<QCheckBox>();
    auto gone = std::make_unique<QCheckBox>();
    manager.AddCheckBox(kept.get(), Main, Repeat, Icon(), false);
    manager.AddCheckBox(gone.get(), Main, Repeat, Icon(), false);

    gone.reset();
    // Under the sanitizers a stale connection would touch freed memory here.
    action.setChecked(true);
    manager.Refresh();

    // Two boxes were added and one was destroyed, which leaves one more than before.
    QCOMPARE(manager.CheckBoxCount(), before + 1);
    QVERIFY(kept->isChecked());
}

void TestPCommandWidgetManager::destroyedButtonRemovesExactlyItsRecord() {
    auto& manager = PCommandWidgetManager::Instance();
    Recorder receiver(&log, QStringLiteral("r"));
    const int buttonsBefore = manager.ButtonCount();
    const int boxesBefore = manager.CheckBoxCount();
    auto kept = std::make_unique<QPushButton>();
    auto gone = std::make_unique<QPushButton>();
    // The check box is there to show that removing a button's record leaves the separate list of
    // boxes alone.
    QCheckBox box;
    manager.AddHandlerButton(kept.get(), Main, FindNext, false, &receiver);
    manager.AddHandlerButton(gone.get(), Main, FindNext, false, &receiver);
    manager.AddCheckBox(&box, Main, Repeat, Icon(), false);

    gone.reset();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    manager.Refresh();

    QCOMPARE(manager.ButtonCount(), buttonsBefore + 1);
    QCOMPARE(manager.CheckBoxCount(), boxesBefore + 1);
    // The count alone would also fit if the wrong record had been removed. Only a button that
    // still has its record gets the English text from Refresh.
    QCOMPARE(kept->text(), commandtest::TextEn(FindNext));
}

LUMO_TEST_MAIN(TestPCommandWidgetManager)
#include "tst_pcommand_widget_manager.moc"
