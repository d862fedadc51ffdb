/*
 * Drives the shortcut editor through real key presses and mouse clicks and compares three places:
 * what the dialog shows, what its private part holds, and what PPrefInfo holds. A key typed in the
 * table becomes pendingKey, Bind moves it into the editor's own entries, and OK carries those to
 * PPrefInfo and on to actions, buttons and windows, while Cancel drops them. PPrefInfo and
 * TextCatalogue are shared by the whole program, so init() installs the small table afresh before
 * each test and an Editor is opened after that.
 */
#include "common/test_main.h"
#include "core/base/pkeys.h"
#include "core/commands/pcommand_shortcut.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "core/dialogs/pdisp_table_widget.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/dialogs/pshortcut_key_edit_dialog_p.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "window_test_widgets.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace vask;

namespace {

// Command ids of the small shortcut table below, and the rows the editor lists them in.
const QString Save = QStringLiteral("ShortcutMenuTstSave"); // row 1, kind 1, Ctrl+S
const QString Open = QStringLiteral("ShortcutMenuTstOpen"); // row 2, kind 0, Ctrl+O
const QString Next = QStringLiteral("ShortcutTstNext");     // row 4, kind 2, N
const QString Fixed = QStringLiteral("ShortcutTstFixed");   // not listed, kind 3, F5
const QString Spare = QStringLiteral("ShortcutTstSpare");   // row 5, kind 0, no key
const QString Main = CommandLevelMain;

// Row numbers of the editor, not positions in the registered table. The fixed command stands
// fourth there and is not listed, so from EditHeadingRow on the two differ by one: Next is row 4
// here and index 5 in PPrefInfo.
enum Row { FileHeadingRow = 0, SaveRow = 1, OpenRow = 2, EditHeadingRow = 3, NextRow = 4, SpareRow = 5 };

// Plain ints, so that a modifier can be combined with a key into the int that entries and
// pendingKey use.
constexpr int Ctrl = Qt::ControlModifier;
constexpr int Shift = Qt::ShiftModifier;
constexpr int Alt = Qt::AltModifier;

// Differs from both the id and the text key, so a cell that shows either of them raw fails the
// comparison.
QString TextOf(const QString& id) {
    return id + QStringLiteral(" text");
}

void InstallTable() {
    // clang-format off
    const QVector<ShortcutKeyEntry> table = {
        ShortcutKeyEntry(0,            0,          QString(), ShortcutKeyEntry::Heading,     QStringLiteral("TstHeadingFile"), QString()),
        ShortcutKeyEntry(ShortcutCtrl, Qt::Key_S,  Save,      ShortcutKeyEntry::ModifiedKey, Save + "Text", QString()),
        ShortcutKeyEntry(ShortcutCtrl, Qt::Key_O,  Open,      ShortcutKeyEntry::AnyKey,      Open + "Text", QString()),
        ShortcutKeyEntry(0,            Qt::Key_F5, Fixed,     ShortcutKeyEntry::FixedKey,    Fixed + "Text", QString()),
        ShortcutKeyEntry(0,            0,          QString(), ShortcutKeyEntry::Heading,     QStringLiteral("TstHeadingEdit"), QString()),
        ShortcutKeyEntry(0,            Qt::Key_N,  Next,      ShortcutKeyEntry::PlainKey,    Next + "Text", QString()),
        ShortcutKeyEntry(0,            0,          Spare,     ShortcutKeyEntry::AnyKey,      Spare + "Text", QString()),
    };
    // clang-format on
    TextCatalogue& catalogue = TextCatalogue::Instance();
    for (const ShortcutKeyEntry& entry : table) {
        // Headings have no id, so their text is built from the text key: "TstHeadingFile" shows as
        // "TstHeadingFile text".
        const QString id = entry.shortcutId.isEmpty() ? entry.textKey : entry.shortcutId;
        // The same text serves both languages, Japanese first and English second;
        // menuTextsShowNoMnemonicMarker() replaces two of them.
        catalogue.Add(entry.textKey, TextOf(id), TextOf(id));
    }
    // Buttons are found by their visible English text, such as "Initialize", so the language has
    // to be fixed.
    catalogue.SetLanguage(TextCatalogue::English);
    PPrefInfo& prefs = PPrefInfo::Instance();
    // The first Init(), with no table, is there to settle DataDir(). Then a file left by an
    // earlier test can be removed, and the second Init() registers the table without any saved
    // keys laid over it.
    prefs.Init(QStringLiteral("ShortcutEditorTests"), {}, {}, QString(), {}, {}, {});
    QFile::remove(prefs.DataDir() + QStringLiteral("/shortcut_key.ini"));
    prefs.Init(QStringLiteral("ShortcutEditorTests"), {}, {}, QString(), table, {}, {});
}

// Reads what the application would use, as opposed to KeyColumn(), which reads what the editor
// shows.
int KeyOf(const QString& id) {
    return PPrefInfo::Instance().ShortcutEntry(id).keyCode;
}

// The editor shown as the user sees it, with its parts at hand.
struct Editor {
    explicit Editor(bool enterKeyPasses = false)
        : dialog(enterKeyPasses, nullptr) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keyboard focus needs an active window. Without it hasFocus() would be false for every
        // widget and the focus checks would fail.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Delivers a DeferredInitEvent still waiting for the dialog at once, so no test gets ahead
        // of that part of the set-up.
        QCoreApplication::sendPostedEvents(&dialog, DeferredInitEvent);
        // The private part is a child object of the dialog, so this pointer and table below are
        // good for as long as the dialog member lives.
        d = dialog.findChild<PShortcutKeyEditDialogPrivate*>();
        QVERIFY(d);
        table = d->functionTable;
    }

    // Looks through all levels of the dialog and gives null when no button bears exactly this
    // text; Click() turns that into a failure that names the text.
    QPushButton* Button(const QString& text) const {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }

    void Click(const QString& text) {
        QPushButton* button = Button(text);
        QVERIFY2(button, qPrintable(text));
        // OK and Cancel close the dialog but do not destroy it, since it is a member here; a test
        // can read result() afterwards.
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Selects the row as the user does and types the key into the focused widget.
    void Type(int row, int key, int modifiers) {
        // Column 0 is enough to choose a row. Choosing another row also drops a key captured
        // before, so each call starts clean.
        table->setCurrentCell(row, 0);
        table->setFocus();
        QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }

    QString KeyColumn(int row) const { return table->item(row, 1)->text(); }

    PShortcutKeyEditDialog dialog;
    PShortcutKeyEditDialogPrivate* d = nullptr;
    PDispTableWidget* table = nullptr;
};

} // namespace

class TestShortcutKeyEditDialog : public QObject {
    Q_OBJECT

private slots:
    void init();

    void listsEveryKindButFixedKeys();
    void arrowsMoveButSkipHeadings();
    void captureFollowsRowKind_data();
    void captureFollowsRowKind();
    void menuTextsShowNoMnemonicMarker();
    void keyInUseShowsOwnerInRedAndBindTakesIt();
    void keyHeldTwiceIsTakenFromTheFirstOwnerOnly();
    void freeKeyShowsGreenAndBindWritesOnlyOnOk();
    void movingToAnotherRowDropsCapturedKey();
    void bindWithoutCapturedKeyRemovesKey();
    void headingTakesNoKey();
    void okRekeysActionsShortcutsButtonsAndWindows();
    void resetThenCloseRestoresOrKeeps_data();
    void resetThenCloseRestoresOrKeeps();
    void escapeDropsTheCaptureThenCancels();
};

void TestShortcutKeyEditDialog::init() {
    // Needed before each data row as well, because the tests change keys, texts and the language
    // in the shared instances.
    InstallTable();
}

void TestShortcutKeyEditDialog::listsEveryKindButFixedKeys() {
    Editor editor;
    // Seven entries are registered and the fixed one is left out, which leaves six rows.
    QCOMPARE(editor.table->rowCount(), 6);
    QCOMPARE(editor.table->item(FileHeadingRow, 0)->text(), TextOf("TstHeadingFile"));
    // A heading covers both columns, so there is no key cell beside it. With no item flags it can
    // be neither selected nor made current, and that is what the arrow keys rely on to pass over
    // it.
    QCOMPARE(editor.table->columnSpan(FileHeadingRow, 0), 2);
    QCOMPARE(editor.table->item(FileHeadingRow, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(editor.table->item(SaveRow, 0)->text(), TextOf(Save));
    QCOMPARE(editor.KeyColumn(SaveRow), QStringLiteral("Ctrl+S"));
    QCOMPARE(editor.KeyColumn(NextRow), QStringLiteral("N"));
    // A command without a key shows an empty cell, not the text of key code 0.
    QCOMPARE(editor.KeyColumn(SpareRow), QString());
    for (int row = 0; row < editor.table->rowCount(); ++row) {
        QVERIFY(editor.table->item(row, 0)->text() != TextOf(Fixed));
    }
    // Row 0 is a heading, which cannot be current: the editor opens on the first command.
    QCOMPARE(editor.table->currentRow(), int(SaveRow));
    QCOMPARE(editor.dialog.height(), 640);
}

void TestShortcutKeyEditDialog::arrowsMoveButSkipHeadings() {
    Editor editor;
    editor.table->setCurrentCell(OpenRow, 0);
    // From row 2 the next row down is heading 3, so the move ends on 4; going up from 4 passes it
    // again and returns to 2.
    QTest::keyClick(editor.table, Qt::Key_Down);
    QCOMPARE(editor.table->currentRow(), int(NextRow));
    QTest::keyClick(editor.table, Qt::Key_Up);
    QCOMPARE(editor.table->currentRow(), int(OpenRow));
    // Keys other than the arrows are not the table's: Home does not move the row.
    QTest::keyClick(editor.table, Qt::Key_Home);
    QCOMPARE(editor.table->currentRow(), int(OpenRow));
}

void TestShortcutKeyEditDialog::captureFollowsRowKind_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The expected value is the key with its modifier bits, in the form the entries store.
    QTest::addColumn<int>("captured"); // 0 = nothing captured

    // clang-format off
    QTest::newRow("kind 1, letter alone ignored")      << int(SaveRow) << int(Qt::Key_A)     << 0            << 0;
    // Kind 1 wants a modifier, and Shift alone will do. Without one even a function key is
    // refused, as the F3 row shows.
    QTest::newRow("kind 1, ctrl+letter")               << int(SaveRow) << int(Qt::Key_A)     << Ctrl         << (Qt::Key_A | Ctrl);
    QTest::newRow("kind 1, shift+letter")              << int(SaveRow) << int(Qt::Key_A)     << Shift        << (Qt::Key_A | Shift);
    QTest::newRow("kind 1, F3 alone ignored")          << int(SaveRow) << int(Qt::Key_F3)    << 0            << 0;
    // Kind 2 strips the modifiers instead of refusing the key: Ctrl+Alt+7 is captured as a bare 7.
    QTest::newRow("kind 2, shift+letter is bare")      << int(NextRow) << int(Qt::Key_A)     << Shift        << int(Qt::Key_A);
    QTest::newRow("kind 2, ctrl+alt+digit is bare")    << int(NextRow) << int(Qt::Key_7)     << (Ctrl | Alt) << int(Qt::Key_7);
    // Kind 0 takes a key with or without modifiers, so the remaining rows use it to probe which
    // keys can be captured at all.
    QTest::newRow("kind 0, letter alone")              << int(OpenRow) << int(Qt::Key_B)     << 0            << int(Qt::Key_B);
    QTest::newRow("kind 0, ctrl+alt+shift+letter")     << int(OpenRow) << int(Qt::Key_B)     << (Ctrl | Alt | Shift) << (Qt::Key_B | Ctrl | Alt | Shift);
    QTest::newRow("kind 0, F1 alone")                  << int(OpenRow) << int(Qt::Key_F1)    << 0            << int(Qt::Key_F1);
    QTest::newRow("kind 0, alt+F12")                   << int(OpenRow) << int(Qt::Key_F12)   << Alt          << (Qt::Key_F12 | Alt);
    // This row and the next are the two ends of the accepted run of printable characters, 34 to
    // 126. The exclamation mark, 33, lies just below and is refused further down.
    QTest::newRow("kind 0, double quote (34)")         << int(OpenRow) << int(Qt::Key_QuoteDbl) << 0         << int(Qt::Key_QuoteDbl);
    QTest::newRow("kind 0, tilde (126)")               << int(OpenRow) << int(Qt::Key_AsciiTilde) << 0       << int(Qt::Key_AsciiTilde);
    // The keypad bit says where a key sits, not what it is. Left in, a keypad 5 would be stored as
    // a different shortcut from the 5 in the digit row.
    QTest::newRow("kind 0, keypad bit dropped")        << int(OpenRow) << int(Qt::Key_5)     << int(Qt::KeypadModifier) << int(Qt::Key_5);
    QTest::newRow("kind 0, meta bit dropped")          << int(OpenRow) << int(Qt::Key_K)     << (Ctrl | int(Qt::MetaModifier)) << (Qt::Key_K | Ctrl);
    QTest::newRow("kind 0, space never")               << int(OpenRow) << int(Qt::Key_Space) << 0            << 0;
    QTest::newRow("kind 0, ctrl+space never")          << int(OpenRow) << int(Qt::Key_Space) << Ctrl         << 0;
    QTest::newRow("kind 0, exclamation (33) never")    << int(OpenRow) << int(Qt::Key_Exclam) << Shift       << 0;
    QTest::newRow("kind 0, home never")                << int(OpenRow) << int(Qt::Key_Home)  << 0            << 0;
    QTest::newRow("kind 0, ctrl+delete never")         << int(OpenRow) << int(Qt::Key_Delete) << Ctrl        << 0;
    // F1 and F12 are accepted above, so this is the first function key past the range.
    QTest::newRow("kind 0, F13 never")                 << int(OpenRow) << int(Qt::Key_F13)   << 0            << 0;
    // clang-format on
}

void TestShortcutKeyEditDialog::captureFollowsRowKind() {
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, captured);
    Editor editor;

    editor.Type(row, key, modifiers);

    QCOMPARE(editor.d->pendingKey, captured);
    // For a refused key this compares with the text for 0, so the field must not show what was
    // typed.
    QCOMPARE(editor.d->keyEdit->text(), KeySequenceText(captured));
    if (captured != 0) {
        // A capture moves the focus to Bind, so the user can confirm at once.
        QVERIFY(editor.d->bindButton->hasFocus());
        // A further key typed while Bind has the focus still reaches the editor.
        QTest::keyClick(editor.d->bindButton, Qt::Key_F2, Qt::ControlModifier);
        // The second key is Ctrl+F2. A kind 2 row strips Ctrl and holds F2, while the other kinds
        // hold both; either way it replaces the first capture.
        const int expectedAgain =
            editor.d->entries.at(row).kind == ShortcutKeyEntry::PlainKey ? int(Qt::Key_F2) : (Qt::Key_F2 | Ctrl);
        QCOMPARE(editor.d->pendingKey, expectedAgain);
    } else {
        // A refused key must leave the focus alone, or a following press of Bind would remove the
        // row's key unasked.
        QVERIFY(!editor.d->bindButton->hasFocus());
    }
}

void TestShortcutKeyEditDialog::menuTextsShowNoMnemonicMarker() {
    TextCatalogue& catalogue = TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("TstHeadingFile"), QStringLiteral("ファイル(&F)"), QStringLiteral("File(&F)"));
    // A single "&" marks a mnemonic and goes, while "&&" stands for a real one: "Save &&
    // close(&S)" has to show as "Save & close(S)".
    catalogue.Add(Save + "Text", QStringLiteral("保存 && 閉じる"), QStringLiteral("Save && close(&S)"));
    for (int language : {int(TextCatalogue::English), int(TextCatalogue::Japanese)}) {
        // Set before the editor opens, and each round opens a new one, so the texts are read in
        // that language.
        catalogue.SetLanguage(language);
        const bool english = language == TextCatalogue::English;
        Editor editor;
        QCOMPARE(editor.table->item(FileHeadingRow, 0)->text(),
                 english ? QStringLiteral("File(F)") : QStringLiteral("ファイル(F)"));
        QCOMPARE(editor.table->item(SaveRow, 0)->text(),
                 english ? QStringLiteral("Save & close(S)") : QStringLiteral("保存 & 閉じる"));
        // The owner of a key in use is named the same way.
        editor.Type(OpenRow, Qt::Key_S, Ctrl);
        // Comparing with the cell rather than with a literal ties both places to the same way of
        // cleaning a text.
        QCOMPARE(editor.d->assignedEdit->text(), editor.table->item(SaveRow, 0)->text());
    }
}

void TestShortcutKeyEditDialog::keyInUseShowsOwnerInRedAndBindTakesIt() {
    Editor editor;
    // Save holds Ctrl+S by default, so this capture for Open meets a key already in use. It is
    // shown with its owner and not refused.
    editor.Type(OpenRow, Qt::Key_S, Ctrl);

    QCOMPARE(editor.d->assignedEdit->text(), TextOf(Save));
    QVERIFY(editor.d->keyEdit->styleSheet().contains(QStringLiteral("color: rgba(255,0,0,255)")));

    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    // Taking the key is one step: Save loses it as Open gains it, so the editor's list does not
    // hold it twice.
    QCOMPARE(editor.KeyColumn(SaveRow), QString());
    QCOMPARE(editor.KeyColumn(OpenRow), QStringLiteral("Ctrl+S"));
    QCOMPARE(editor.d->assignedEdit->text(), QString());
    // After Bind nothing is pending, so the field drops the warning red for white and the owner's
    // name is cleared.
    QVERIFY(editor.d->keyEdit->styleSheet().contains(QStringLiteral("color: rgba(255,255,255,255)")));
    // The focus returns to the table, ready for the next row to be chosen with the arrows.
    QVERIFY(editor.table->hasFocus());

    editor.Click(QStringLiteral("OK"));
    QCOMPARE(editor.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(KeyOf(Save), 0);
    QCOMPARE(KeyOf(Open), Qt::Key_S | Ctrl);
}

void TestShortcutKeyEditDialog::keyHeldTwiceIsTakenFromTheFirstOwnerOnly() {
    // Written straight into the preferences, where nothing checks for collisions; this way the
    // editor opens with Ctrl+S on both Save and Spare.
    PPrefInfo::Instance().SetShortcutKeyCode(Spare, Qt::Key_S | Ctrl);
    Editor editor;
    editor.Type(OpenRow, Qt::Key_S, Ctrl);
    QCOMPARE(editor.d->assignedEdit->text(), TextOf(Save));

    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    editor.Click(QStringLiteral("OK"));

    // The search for an owner stops at the first row in list order. Save, row 1, loses the key;
    // Spare, row 5, keeps it, so Open and Spare share Ctrl+S after OK.
    QCOMPARE(KeyOf(Save), 0);
    QCOMPARE(KeyOf(Open), Qt::Key_S | Ctrl);
    QCOMPARE(KeyOf(Spare), Qt::Key_S | Ctrl);
}

void TestShortcutKeyEditDialog::freeKeyShowsGreenAndBindWritesOnlyOnOk() {
    Editor editor;
    editor.Type(SpareRow, Qt::Key_F4, 0);
    QCOMPARE(editor.d->assignedEdit->text(), QString());
    QVERIFY(editor.d->keyEdit->styleSheet().contains(QStringLiteral("color: rgba(0,255,0,255)")));

    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    QCOMPARE(editor.KeyColumn(SpareRow), QStringLiteral("F4"));
    // The list already shows F4 while the preferences still hold 0: Bind changes the editor's own
    // copy and nothing else.
    QCOMPARE(KeyOf(Spare), 0);
    editor.Click(QStringLiteral("OK"));
    QCOMPARE(KeyOf(Spare), int(Qt::Key_F4));
}

void TestShortcutKeyEditDialog::movingToAnotherRowDropsCapturedKey() {
    Editor editor;
    editor.Type(OpenRow, Qt::Key_J, Ctrl);
    QCOMPARE(editor.d->pendingKey, Qt::Key_J | Ctrl);

    QTest::keyClick(editor.table, Qt::Key_Down);

    QCOMPARE(editor.table->currentRow(), int(NextRow));
    // If the captured Ctrl+J outlived the move, Bind would give Next a key that was typed for
    // Open.
    QCOMPARE(editor.d->pendingKey, 0);
    QCOMPARE(editor.d->keyEdit->text(), QString());
    QCOMPARE(editor.d->assignedEdit->text(), QString());
}

void TestShortcutKeyEditDialog::bindWithoutCapturedKeyRemovesKey() {
    Editor editor;
    editor.table->setCurrentCell(NextRow, 0);
    // Bind writes pendingKey as it stands. With nothing captured that is 0, which takes N away
    // from Next.
    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    QCOMPARE(editor.KeyColumn(NextRow), QString());
    // The other keys stay where they were.
    QCOMPARE(editor.KeyColumn(SaveRow), QStringLiteral("Ctrl+S"));
    editor.Click(QStringLiteral("OK"));
    QCOMPARE(KeyOf(Next), 0);
    QCOMPARE(KeyOf(Save), Qt::Key_S | Ctrl);
}

void TestShortcutKeyEditDialog::headingTakesNoKey() {
    Editor editor;
    // The editor opens with Save as the current row. Clearing that first shows that a heading
    // cannot be made current, rather than that the old row was kept.
    editor.table->setCurrentIndex(QModelIndex());
    editor.table->setCurrentCell(EditHeadingRow, 0);
    QCOMPARE(editor.table->currentRow(), -1);
    // With no current row there is no kind to judge the key by, so nothing may be captured.
    QTest::keyClick(editor.table, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.d->pendingKey, 0);
    // The current row is -1 at this point, and Bind must not use it as an index or fall back to
    // another row.
    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    QCOMPARE(editor.KeyColumn(SaveRow), QStringLiteral("Ctrl+S"));
    editor.Click(QStringLiteral("OK"));
    QCOMPARE(PPrefInfo::Instance().Shortcuts().at(0).keyCode, 0);
    // Index 4 is the second heading in the registered table, where the fixed command counts; in
    // the editor it is row 3.
    QCOMPARE(PPrefInfo::Instance().Shortcuts().at(4).keyCode, 0);
    QCOMPARE(KeyOf(Save), Qt::Key_S | Ctrl);
}

void TestShortcutKeyEditDialog::okRekeysActionsShortcutsButtonsAndWindows() {
    PWindowManager::Instance().SetAreaType(PWindowManager::SingleWindowArea);
    windowtest::MainWindow mainWindow;
    PWindowManager::Instance().OpenMainWindow(&mainWindow, QIcon());
    QAction saveAction(TextOf(Save), &mainWindow);
    // Save and Open get one action each, so the test can see a key leave one and arrive at the
    // other.
    PCommander::Instance().RegisterAction(Main, Save, 0, &saveAction);
    QAction openAction(TextOf(Open), &mainWindow);
    PCommander::Instance().RegisterAction(Main, Open, 0, &openAction);
    // The actions have to be registered by now to receive their keys; the comparison of openAction
    // below confirms the starting point.
    PCommander::Instance().ApplyShortcuts();
    QWidget shortcutOwner;
    PCommandShortcut* nextShortcut = PShortcutManager::Instance().AddShortcut(Main, Next, &shortcutOwner);
    QPushButton openButton;
    PCommandWidgetManager::Instance().AddHandlerButton(&openButton, Main, Open, true, nullptr);
    QCOMPARE(openAction.shortcut(), QKeySequence(Qt::Key_O | Ctrl));
    QCOMPARE(nextShortcut->key(), QKeySequence(Qt::Key_N));

    Editor editor;
    editor.Type(OpenRow, Qt::Key_S, Ctrl);
    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    // Next is a kind 2 row, so Shift+M is bound as M, and that is what the shortcut object is
    // expected to carry.
    editor.Type(NextRow, Qt::Key_M, Shift);
    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    // Nothing outside the editor changes before OK.
    QCOMPARE(openAction.shortcut(), QKeySequence(Qt::Key_O | Ctrl));
    // Opening the window may have been logged already. Emptied here, the log can hold an
    // UpdateShortcuts entry after the click just because of OK.
    windowtest::Log().clear();

    editor.Click(QStringLiteral("OK"));

    // Save has no key any more, so its action must be cleared too; otherwise two actions would
    // answer to Ctrl+S.
    QCOMPARE(saveAction.shortcut(), QKeySequence());
    QCOMPARE(openAction.shortcut(), QKeySequence(Qt::Key_S | Ctrl));
    QCOMPARE(nextShortcut->key(), QKeySequence(Qt::Key_M));
    // Looks for the key within the text, because the button shows it together with other words.
    QVERIFY2(openButton.text().contains(QStringLiteral("Ctrl+S")), qPrintable(openButton.text()));
    QVERIFY(windowtest::Log().contains(QStringLiteral("main UpdateShortcuts")));
    PWindowManager::Instance().SetAreaType(PWindowManager::SingleWindowArea);
}

void TestShortcutKeyEditDialog::resetThenCloseRestoresOrKeeps_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("saveKey");
    QTest::addColumn<int>("spareKey");
    // The expected values are the user's own keys set at the start of the test: Initialize filled
    // the list with defaults, but Cancel means the preferences do not see them.
    QTest::newRow("reset then cancel keeps the user's keys")
        << "Cancel" << (Qt::Key_S | Ctrl | Shift) << int(Qt::Key_F9);
    QTest::newRow("reset then OK restores the defaults") << "OK" << (Qt::Key_S | Ctrl) << 0;
}

void TestShortcutKeyEditDialog::resetThenCloseRestoresOrKeeps() {
    QFETCH(QString, button);
    QFETCH(int, saveKey);
    QFETCH(int, spareKey);
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetShortcutKeyCode(Save, Qt::Key_S | Ctrl | Shift);
    prefs.SetShortcutKeyCode(Spare, Qt::Key_F9);
    // F6 is not the registered F5, so a reset or an OK that wrote the fixed command would show at
    // the end of the test.
    prefs.SetShortcutKeyCode(Fixed, Qt::Key_F6);

    Editor editor;
    QCOMPARE(editor.KeyColumn(SaveRow), QStringLiteral("Ctrl+Shift+S"));
    editor.Click(QStringLiteral("Initialize"));
    // Initialize puts the registered keys back into the list: Ctrl+Shift+S becomes Ctrl+S, and
    // Spare, registered without a key, loses F9.
    QCOMPARE(editor.KeyColumn(SaveRow), QStringLiteral("Ctrl+S"));
    QCOMPARE(editor.KeyColumn(SpareRow), QString());
    // The list is filled anew by the reset, and the headings must span both columns again.
    QCOMPARE(editor.table->columnSpan(EditHeadingRow, 0), 2);
    QVERIFY(editor.table->hasFocus());
    // The reset also leaves the first command current and the table focused, as when the editor
    // opens.
    QCOMPARE(editor.table->currentRow(), int(SaveRow));
    editor.Click(button);

    QCOMPARE(KeyOf(Save), saveKey);
    QCOMPARE(KeyOf(Spare), spareKey);
    // A fixed key is never listed, so neither a reset nor OK touches it.
    QCOMPARE(KeyOf(Fixed), int(Qt::Key_F6));
}

// The first Escape drops the key captured for the next row and nothing else; the second cancels
// the dialog, the key bound before it included.
void TestShortcutKeyEditDialog::escapeDropsTheCaptureThenCancels() {
    Editor editor;
    editor.Type(OpenRow, Qt::Key_S, Ctrl);
    // This binding is finished, so Ctrl+S has moved from Save to Open in the editor. The Q typed
    // next is merely captured.
    QTest::mouseClick(editor.d->bindButton, Qt::LeftButton);
    editor.Type(NextRow, Qt::Key_Q, 0);
    QCOMPARE(editor.d->keyEdit->text(), QStringLiteral("Q"));
    QVERIFY(editor.d->bindButton->hasFocus());

    // Sent to Bind, where the focus is after a capture, so the editor has to catch Escape there
    // before the dialog closes on it.
    QTest::keyClick(editor.d->bindButton, Qt::Key_Escape);

    QCOMPARE(editor.d->pendingKey, 0);
    QCOMPARE(editor.d->keyEdit->text(), QString());
    QVERIFY(editor.dialog.isVisible());
    QVERIFY(editor.table->hasFocus());
    // The finished binding survives the first Escape, and Next still shows N because Q was not
    // bound.
    QCOMPARE(editor.KeyColumn(OpenRow), QStringLiteral("Ctrl+S"));
    QCOMPARE(editor.KeyColumn(NextRow), QStringLiteral("N"));

    // Nothing is captured now, so the same key this time reaches the dialog's usual meaning and
    // rejects it.
    QTest::keyClick(editor.table, Qt::Key_Escape);

    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!editor.dialog.isVisible());
    // The preferences hold the registered keys: the move of Ctrl+S to Open existed in the editor's
    // copy and went with it.
    QCOMPARE(KeyOf(Save), Qt::Key_S | Ctrl);
    QCOMPARE(KeyOf(Open), Qt::Key_O | Ctrl);
}

LUMO_TEST_MAIN(TestShortcutKeyEditDialog)
#include "tst_shortcut_key_edit_dialog.moc"
