/*
 * Tests the history editing dialog through the clicks and key presses a user would make. The
 * preferences and the text catalogue are singletons that outlive a test, so init() refills them
 * each time, and many tests install lists of their own before they open an Editor. Outcomes are
 * read at two levels: the table and combo show the edits in progress, while PPrefInfo shows what
 * OK or Cancel left stored.
 */
#include "common/test_main.h"
#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/dialogs/pinput_history_table_widget.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace vask;

namespace {

// Two history types; the combo lists them in this (ascending) order.
const QString Words = QStringLiteral("InputHistoryTstWords"); // max 5 characters, no input method
const QString Notes = QStringLiteral("InputHistoryTstNotes"); // max 40 characters, input method

// Replaces both stored lists and their labels. The first Init runs before DataDir() is asked for
// the folder, and the old app.ini is removed before the second Init registers the types, so
// nothing saved by an earlier run is read back.
void InstallHistories(const QStringList& words, const QStringList& notes) {
    TextCatalogue& catalogue = TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("TstWordsLabel"), QStringLiteral("言葉"), QStringLiteral("Words"));
    catalogue.Add(QStringLiteral("TstNotesLabel"), QStringLiteral("メモ"), QStringLiteral("Notes"));
    catalogue.SetLanguage(TextCatalogue::English);
    // QMap sorts by key, so Notes comes before Words whatever the order of insertion. The tests
    // rely on this: combo index 0 is Notes and index 1 is Words.
    QMap<QString, InputHistory> types;
    types.insert(Words, InputHistory{{}, QStringLiteral("TstWordsLabel"), 5, false});
    types.insert(Notes, InputHistory{{}, QStringLiteral("TstNotesLabel"), 40, true});
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.Init(QStringLiteral("InputHistoryEditorTests"), {}, {}, QString(), {}, {}, {});
    QFile::remove(prefs.DataDir() + QStringLiteral("/app.ini"));
    prefs.Init(QStringLiteral("InputHistoryEditorTests"), {}, {}, QString(), {}, types, {});
    prefs.SetInputHistory(Words, words);
    prefs.SetInputHistory(Notes, notes);
}

// Gives distinct one-letter rows for the row limit tests: Letters(3) is a, b, c and Letters(20)
// ends at t. A count above 26 would run past z.
QStringList Letters(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list << QString(QChar('a' + i));
    }
    return list;
}

// The editor shown as the user sees it, with its parts at hand.
struct Editor {
    // Waits until the window is active, since the focus checks and key presses in the tests depend
    // on it.
    Editor()
        : dialog(nullptr) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Delivers a DeferredInitEvent still posted to the dialog now, so that its handling is
        // over before a test looks at the widgets.
        QCoreApplication::sendPostedEvents(&dialog, DeferredInitEvent);
        table = dialog.findChild<PInputHistoryTableWidget*>();
        combo = dialog.findChild<QComboBox*>();
        QVERIFY(table && combo);
    }

    // Matches the exact caption and returns null if no button has it. Click turns that null into a
    // failure that prints the caption.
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
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << (table->item(row, 0) ? table->item(row, 0)->text() : QStringLiteral("<none>"));
        }
        return rows;
    }

    QPoint RowCentre(int row) const { return table->visualItemRect(table->item(row, 0)).center(); }

    // Types the text into the row through its editor, opened with Return.
    void Retype(int row, const QString& text) {
        // The row has to be current before Return is pressed, because OpenEditor looks for an
        // editor only at the current index.
        table->setCurrentCell(row, 0);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        QLineEdit* editor = OpenEditor();
        QVERIFY(editor);
        // Selecting everything makes the first typed character replace the old text instead of
        // adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes on the next turn of the loop.
        QTRY_VERIFY(!OpenEditor());
    }

    // Null when there is no current index, no widget at it, or a widget that is not a line edit.
    // An editor open on another row is not found.
    QLineEdit* OpenEditor() const { return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex())); }

    PInputHistoryEditDialog dialog;
    // Both pointers are children of the dialog, so they are valid only as long as this Editor
    // exists.
    PInputHistoryTableWidget* table = nullptr;
    QComboBox* combo = nullptr;
};

} // namespace

class TestInputHistoryEditDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and again before each data row, so no test
    // sees what another stored.
    void init();

    void showsTheFirstTypeWithItemData();
    void rowButtons_data();
    void rowButtons();
    void keyboardOnRowButtonsDoesNothing();
    void returnOpensEditorInsteadOfAccepting();
    void editorFollowsTypeLimits_data();
    void editorFollowsTypeLimits();
    void switchingTypesKeepsEditsAndOkWritesBoth();
    void okDropsEmptyRowsAndKeepsUpperDuplicate();
    void emptyRowsStoreAnEmptyList();
    void cancelChangesNothing();
};

void TestInputHistoryEditDialog::init() {
    InstallHistories({QStringLiteral("w1"), QStringLiteral("w2")}, {});
}

void TestInputHistoryEditDialog::showsTheFirstTypeWithItemData() {
    Editor editor;
    QCOMPARE(editor.combo->count(), 2);
    QCOMPARE(editor.combo->currentIndex(), 0);
    QCOMPARE(editor.combo->itemText(0), QStringLiteral("Notes"));
    // The item data is a list in fixed order: label key, maximum length, input method flag, type
    // key.
    const QVariantList data = editor.combo->itemData(1).toList();
    QCOMPARE(data, QVariantList({QStringLiteral("TstWordsLabel"), 5, false, Words}));
    // Notes is stored empty.
    QCOMPARE(editor.table->rowCount(), 0);
    // Changing the type from code refills the table but must leave the keyboard focus on the
    // combo.
    editor.combo->setCurrentIndex(1);
    QCOMPARE(editor.Rows(), QStringList({"w1", "w2"}));
    QVERIFY(editor.combo->hasFocus());
}

void TestInputHistoryEditDialog::rowButtons_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("currentRow"); // -1 = none
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("finalRow");
    QTest::addColumn<bool>("tableFocused"); // a click that acted hands the focus to the table

    const QStringList abc{"a", "b", "c"};
    // clang-format off
    QTest::newRow("add appends an empty current row")   << abc << 0  << QStringList{"Add"}         << QStringList{"a", "b", "c", ""} << 3 << true;
    QTest::newRow("add twice on an empty list")         << QStringList() << -1 << QStringList{"Add", "Add"} << QStringList{"", ""} << 1 << true;
    QTest::newRow("add at 20 rows does nothing")        << Letters(20) << 4 << QStringList{"Add"}      << Letters(20) << 4 << false;
    QTest::newRow("insert at 20 rows does nothing")     << Letters(20) << 4 << QStringList{"Insert"}   << Letters(20) << 4 << false;
    // From 19 rows the first Add makes row 19 current, the twentieth row. The second Add finds the
    // list full and does nothing, so the focus is not handed back to the table: the flag describes
    // the last click.
    QTest::newRow("add stops at 20 rows")               << Letters(19) << 0 << QStringList{"Add", "Add"} << (Letters(19) << "") << 19 << false;
    QTest::newRow("insert with no current row on top")  << abc << -1 << QStringList{"Insert"}          << QStringList{"", "a", "b", "c"} << 0 << true;
    QTest::newRow("insert at the current row")          << abc << 1  << QStringList{"Insert"}          << QStringList{"a", "", "b", "c"} << 1 << true;
    // After b is removed, c slides up to index 1 and becomes current. In the next case no row 2 is
    // left, so the current row falls back to 1.
    QTest::newRow("delete keeps the row number")        << abc << 1  << QStringList{"Delete"}          << QStringList{"a", "c"} << 1 << true;
    QTest::newRow("delete of the last row moves up")    << abc << 2  << QStringList{"Delete"}          << QStringList{"a", "b"} << 1 << true;
    QTest::newRow("delete without a current row")       << abc << -1 << QStringList{"Delete"}          << abc << -1 << false;
    QTest::newRow("delete of the only row")             << QStringList{"a"} << 0 << QStringList{"Delete"} << QStringList() << -1 << true;
    // clang-format on
}

void TestInputHistoryEditDialog::rowButtons() {
    QFETCH(QStringList, stored);
    QFETCH(int, currentRow);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, rows);
    QFETCH(int, finalRow);
    QFETCH(bool, tableFocused);
    // The stored rows go to Notes because that is the type shown when the dialog opens.
    InstallHistories({}, stored);
    Editor editor;
    // An invalid index clears the current row, which is how the -1 cases start.
    editor.table->setCurrentIndex(currentRow >= 0 ? editor.table->model()->index(currentRow, 0) : QModelIndex());

    for (const QString& click : clicks) {
        editor.Click(click);
    }

    QCOMPARE(editor.Rows(), rows);
    QCOMPARE(editor.table->currentRow(), finalRow);
    QCOMPARE(editor.table->hasFocus(), tableFocused);
}

void TestInputHistoryEditDialog::keyboardOnRowButtonsDoesNothing() {
    InstallHistories({}, {"a"});
    Editor editor;
    for (const QString& text : {QStringLiteral("Add"), QStringLiteral("Insert"), QStringLiteral("Delete")}) {
        QPushButton* button = editor.Button(text);
        // Sets a current row on each pass. Without one, Delete would have nothing to remove and
        // the check would pass even if Space worked.
        editor.table->setCurrentCell(0, 0);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(editor.Rows(), QStringList({"a"}));
    }
    // A right click is no click either.
    QTest::mouseClick(editor.Button(QStringLiteral("Add")), Qt::RightButton);
    QCOMPARE(editor.Rows(), QStringList({"a"}));
}

void TestInputHistoryEditDialog::returnOpensEditorInsteadOfAccepting() {
    InstallHistories({}, {"a", "b"});
    Editor editor;
    editor.Retype(1, QStringLiteral("typed"));
    // Visibility is checked as well as the result, because 0 is both the initial result and the
    // value of Rejected.
    QVERIFY(editor.dialog.isVisible());
    QCOMPARE(editor.dialog.result(), 0);
    QCOMPARE(editor.Rows(), QStringList({"a", "typed"}));
    // Typing alone starts no editor.
    QTest::keyClick(editor.table, Qt::Key_X);
    QVERIFY(!editor.OpenEditor());
    QCOMPARE(editor.Rows(), QStringList({"a", "typed"}));
}

void TestInputHistoryEditDialog::editorFollowsTypeLimits_data() {
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inputMethod");
    // Both cases type the same eight letters: a limit of 5 keeps "abcde", a limit of 40 keeps them
    // all.
    QTest::newRow("words: 5 characters, no input method") << 1 << "abcde" << false;
    QTest::newRow("notes: 40 characters, input method") << 0 << "abcdefgh" << true;
}

void TestInputHistoryEditDialog::editorFollowsTypeLimits() {
    QFETCH(int, comboIndex);
    QFETCH(QString, typed);
    QFETCH(bool, inputMethod);
    InstallHistories({"w"}, {"n"});
    Editor editor;
    editor.combo->setCurrentIndex(comboIndex);
    editor.table->setCurrentCell(0, 0);
    editor.table->setFocus();
    QTest::keyClick(editor.table, Qt::Key_Return);
    QLineEdit* lineEdit = editor.OpenEditor();
    QVERIFY(lineEdit);
    QCOMPARE(lineEdit->testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
    QVERIFY(!lineEdit->hasFrame());
    // The stored letter would use up one place of the limit, so it is removed before typing.
    lineEdit->clear();
    QTest::keyClicks(lineEdit, QStringLiteral("abcdefgh"));
    QCOMPARE(lineEdit->text(), typed);
}

// Edits one type, switches, edits the other and switches back twice: each type's unsaved rows must
// survive while the other is on show. Row 0 of Notes becomes n9 and w2 is deleted from Words, and
// a single OK then stores both lists.
void TestInputHistoryEditDialog::switchingTypesKeepsEditsAndOkWritesBoth() {
    InstallHistories({"w1", "w2"}, {"n1"});
    Editor editor;
    editor.Retype(0, QStringLiteral("n9"));
    editor.combo->setCurrentIndex(1);
    QCOMPARE(editor.Rows(), QStringList({"w1", "w2"}));
    editor.table->setCurrentCell(1, 0);
    editor.Click(QStringLiteral("Delete"));
    editor.combo->setCurrentIndex(0);
    QCOMPARE(editor.Rows(), QStringList({"n9"}));
    editor.combo->setCurrentIndex(1);
    QCOMPARE(editor.Rows(), QStringList({"w1"}));

    editor.Click(QStringLiteral("OK"));

    QCOMPARE(editor.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(PPrefInfo::Instance().InputHistory(Notes), QStringList({"n9"}));
    QCOMPARE(PPrefInfo::Instance().InputHistory(Words), QStringList({"w1"}));
}

void TestInputHistoryEditDialog::okDropsEmptyRowsAndKeepsUpperDuplicate() {
    InstallHistories({"w1"}, {"x", "y"});
    Editor editor;
    editor.Click(QStringLiteral("Add"));
    editor.Retype(2, QStringLiteral("x"));
    editor.Click(QStringLiteral("Add"));
    // With no current row, Insert puts the new row on top. Otherwise it would land at the row just
    // added at the bottom.
    editor.table->setCurrentIndex(QModelIndex());
    editor.Click(QStringLiteral("Insert"));
    QCOMPARE(editor.Rows(), QStringList({"", "x", "y", "x", ""}));

    editor.Click(QStringLiteral("OK"));

    // Of the five rows, the two empty ones are dropped and so is the x at index 3, because an
    // equal row stands above it. That leaves x and y.
    QCOMPARE(PPrefInfo::Instance().InputHistory(Notes), QStringList({"x", "y"}));
    // The type never opened is written back as it was.
    QCOMPARE(PPrefInfo::Instance().InputHistory(Words), QStringList({"w1"}));
}

void TestInputHistoryEditDialog::emptyRowsStoreAnEmptyList() {
    InstallHistories({"w1"}, {});
    Editor editor;
    editor.Click(QStringLiteral("Add"));
    editor.Click(QStringLiteral("Add"));
    QCOMPARE(editor.Rows(), QStringList({"", ""}));
    editor.Click(QStringLiteral("OK"));
    // Two empty rows must come back as a list with no entries, not as a list of empty strings.
    QCOMPARE(PPrefInfo::Instance().InputHistory(Notes), QStringList());
}

void TestInputHistoryEditDialog::cancelChangesNothing() {
    InstallHistories({"w1"}, {"n1"});
    Editor editor;
    editor.table->setCurrentCell(0, 0);
    editor.Click(QStringLiteral("Delete"));
    // Deleting n1 empties the table, so the added row is row 0, the one retyped below.
    editor.Click(QStringLiteral("Add"));
    editor.Retype(0, QStringLiteral("new"));
    editor.Click(QStringLiteral("Cancel"));
    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
    // The stored list is the telling check here, since Rejected equals the result a dialog has
    // before it is closed.
    QCOMPARE(PPrefInfo::Instance().InputHistory(Notes), QStringList({"n1"}));
}

LUMO_TEST_MAIN(TestInputHistoryEditDialog)
#include "tst_input_history_edit_dialog.moc"
