/*
 * Drives the list editor dialog and the dialog for a single book text with key presses and mouse
 * clicks, then compares what they show and what the document holds. Most tests build a fresh
 * table, put texts into the document, and only then construct an Editor, because the dialog has to
 * find those texts when it opens. A list is addressed by a field (0 for ACTION, 4 for CELL) and an
 * index, where the index just past the last track means the field's end list. The editor tests
 * reach the panes by position, 0 for the first and 1 for the second.
 */
#include "book_test_support.h"
#include "common/test_main.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "timetable/book_info_edit_dialog.h"
#include "timetable/book_info_table_widget.h"
#include "timetable/book_info_text_edit_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

using namespace application;
using booktest::ButtonNamed;
using gridtest::FreshTable;

namespace {

// The list editor, shown as the strip shows it, with its two panes.
struct Editor {
    // The window must be exposed and active before any test types: otherwise no widget gets the
    // keyboard focus, and TypeRow finds its line edit through that focus.
    Editor()
        : dialog(nullptr) {
        dialog.show();
        exposed = QTest::qWaitForWindowExposed(&dialog);
        QApplication::setActiveWindow(&dialog);
        combos = dialog.findChildren<QComboBox*>();
        tables = dialog.findChildren<BookInfoTableWidget*>();
        // Both panes have buttons with the same texts, so each text maps to two buttons. QMultiMap
        // returns the values of a key newest first, so the second pane's button comes at position
        // 0 and the first pane's at 1, which is why Button() looks up 1 - pane.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            buttons.insert(button->text(), button);
    }

    // Reads the texts from the table widget and not from the document, so it also shows entries
    // that have not been accepted yet.
    QStringList Rows(int pane) const {
        QStringList rows;
        BookInfoTableWidget* table = tables.at(pane);
        for (int row = 0; row < table->rowCount(); ++row)
            rows.append(table->item(row, 0)->text());
        return rows;
    }

    // The pane's row button, by its text.
    QPushButton* Button(int pane, const QString& text) const { return buttons.values(text).value(1 - pane); }

    // Relies on the combo box keeping its default QStandardItemModel, where a blocked entry is one
    // without the enabled flag. With another kind of model the cast would give null.
    bool ItemEnabled(int pane, int item) const {
        auto* model = qobject_cast<QStandardItemModel*>(combos.at(pane)->model());
        return model->item(item)->flags().testFlag(Qt::ItemIsEnabled);
    }

    // Types a book into a row of a pane through the row's editor.
    void TypeRow(int pane, int row, const QString& text) {
        BookInfoTableWidget* table = tables.at(pane);
        table->setFocus();
        table->setCurrentCell(row, 0);
        QTest::keyClick(table, Qt::Key_Return);
        // Return has opened the cell's editor, which takes the focus, so the focus widget is the
        // line edit. If it is not, QVERIFY marks the test as failed but returns only from this
        // helper, and the calling test runs on.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        // Typing then replaces the old text, so that "two" becomes "2nd" and not a mixture of
        // both.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on the next turn of the event loop.
        QTRY_COMPARE(table->item(row, 0)->text(), text);
    }

    // The dialog owns the widgets that the lists below point to, so those pointers are good only
    // as long as this Editor lives.
    BookInfoEditDialog dialog;
    bool exposed = false;
    QList<QComboBox*> combos;
    QList<BookInfoTableWidget*> tables;
    QMultiMap<QString, QPushButton*> buttons;
};

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int item = 0; item < combo->count(); ++item)
        items.append(combo->itemText(item));
    return items;
}

// Each text is the entry's starting index, so Numbered(3) gives "0", "1", "2" and any later change
// of order or missing row shows in the texts. A count of 0 gives an empty list.
QStringList Numbered(int count) {
    QStringList texts;
    for (int entry = 0; entry < count; ++entry)
        texts.append(QString::number(entry));
    return texts;
}

} // namespace

// Qt Test calls init and cleanup around each data row, so every row of a _data table starts from a
// reset document.
class TestBookInfoDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsOfActionAndCell();
    void singleActionTrack();
    void panesNeverShowTheSameList();
    void typedEntriesSurviveSwitching_data();
    void typedEntriesSurviveSwitching();
    void rowButtons_data();
    void rowButtons();
    void rowEditorTakesThirtyCharacters();
    void textDialog_data();
    void textDialog();
};

void TestBookInfoDialogs::initTestCase() {
    booktest::InitPreferences(QStringLiteral("BookInfoDialogsTest"));
    booktest::InitTexts();
}

void TestBookInfoDialogs::init() {
    DocumentHolder::ResetDocument();
}

// Also runs after a failed test, so its texts do not stay behind in the shared document.
void TestBookInfoDialogs::cleanup() {
    DocumentHolder::ResetDocument();
}

void TestBookInfoDialogs::listsOfActionAndCell() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    // Leaves six ACTION tracks against seven CELL tracks, so the two end lists get different
    // indexes and a mix-up between the fields would show.
    document.RemoveTrack(0, 6, false, false);
    document.SetTrackName(4, 0, QStringLiteral("cel"));
    document.SetBookTexts(0, 1, {QStringLiteral("b1")});
    document.SetBookTexts(4, 7, {QStringLiteral("cell end")});
    Editor editor;
    QVERIFY(editor.exposed);
    QCOMPARE(editor.dialog.windowTitle(), QStringLiteral("Edit book data"));
    QCOMPARE(editor.combos.size(), 2);
    const QStringList items = Items(editor.combos.at(0));
    // Six ACTION tracks, their end list, seven CELL tracks and their end list make 15 entries: 0
    // to 5, 6, 7 to 13, and 14.
    QCOMPARE(items.size(), 6 + 1 + 7 + 1);
    QCOMPARE(items.at(0), QStringLiteral("A [ACTION]"));
    QCOMPARE(items.at(6), QStringLiteral("End [ACTION]"));
    QCOMPARE(items.at(7), QStringLiteral("cel [CELL]"));
    QCOMPARE(items.at(14), QStringLiteral("End [CELL]"));
    QCOMPARE(Items(editor.combos.at(1)), items);
    // An entry carries its field and list index. The ACTION end list is {0, 6} because six tracks
    // use up 0 to 5, and the CELL end list is {4, 7} because seven use up 0 to 6.
    QCOMPARE(editor.combos.at(0)->itemData(6).toList(), (QVariantList{0, 6}));
    QCOMPARE(editor.combos.at(1)->itemData(14).toList(), (QVariantList{4, 7}));
    // BookLists() runs parallel to the combo box entries, so entry 1 is ACTION track 1 and entry
    // 14 the CELL end list.
    QCOMPARE(editor.dialog.BookLists().at(1), QStringList{"b1"});
    QCOMPARE(editor.dialog.BookLists().at(14), QStringList{"cell end"});
    QCOMPARE(editor.Rows(1), QStringList{"b1"});
    // The first pane's list choice has the keyboard.
    QTRY_VERIFY(editor.combos.at(0)->hasFocus());
}

// The second pane opens on entry 1. With a single ACTION track that entry is already the end list,
// so the panes still differ.
void TestBookInfoDialogs::singleActionTrack() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    while (document.TrackCount(0) > 1)
        document.RemoveTrack(0, 1, false, false);
    Editor editor;
    QCOMPARE(editor.combos.at(0)->currentText(), QStringLiteral("A [ACTION]"));
    QCOMPARE(editor.combos.at(1)->currentText(), QStringLiteral("End [ACTION]"));
}

void TestBookInfoDialogs::panesNeverShowTheSameList() {
    FreshTable table;
    Editor editor;
    // The panes open on entries 0 and 1, and each entry is blocked in the opposite pane only.
    QVERIFY(!editor.ItemEnabled(1, 0));
    QVERIFY(editor.ItemEnabled(1, 1));
    QVERIFY(!editor.ItemEnabled(0, 1));
    // The keyboard skips the list the other pane shows.
    editor.combos.at(1)->setFocus();
    QTest::keyClick(editor.combos.at(1), Qt::Key_Up);
    QCOMPARE(editor.combos.at(1)->currentIndex(), 1);

    // Moving the first pane from entry 0 to 3 frees 0 and blocks 3 in the second pane, so the same
    // Up key that had no effect before now reaches entry 0.
    editor.combos.at(0)->setCurrentIndex(3);
    QVERIFY(editor.ItemEnabled(1, 0));
    QVERIFY(!editor.ItemEnabled(1, 3));
    QTest::keyClick(editor.combos.at(1), Qt::Key_Up);
    QCOMPARE(editor.combos.at(1)->currentIndex(), 0);
    QVERIFY(!editor.ItemEnabled(0, 0));
}

void TestBookInfoDialogs::typedEntriesSurviveSwitching_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK writes them") << true;
    QTest::newRow("Cancel drops them") << false;
}

void TestBookInfoDialogs::typedEntriesSurviveSwitching() {
    QFETCH(bool, accept);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 1, {QStringLiteral("one")});
    document.SetBookTexts(0, 2, {QStringLiteral("two")});
    Editor editor;
    // The first pane opens on list (0, 0), which has no texts here, so the added row is row 0.
    QTest::mouseClick(editor.Button(0, QStringLiteral("Add")), Qt::LeftButton);
    editor.TypeRow(0, 0, QStringLiteral("typed"));
    QTest::mouseClick(editor.Button(0, QStringLiteral("Add")), Qt::LeftButton);
    editor.TypeRow(0, 1, QStringLiteral("again"));
    QCOMPARE(editor.Rows(0), (QStringList{"typed", "again"}));

    // Entry 2 can be chosen because the second pane is still on entry 1.
    editor.combos.at(0)->setCurrentIndex(2);
    QCOMPARE(editor.Rows(0), QStringList{"two"});
    editor.TypeRow(0, 0, QStringLiteral("2nd"));
    editor.combos.at(0)->setCurrentIndex(0);
    QCOMPARE(editor.Rows(0), (QStringList{"typed", "again"}));
    // The second pane sees what the first typed.
    editor.combos.at(1)->setCurrentIndex(2);
    QCOMPARE(editor.Rows(1), QStringList{"2nd"});
    // The typed texts live in the dialog alone until OK is pressed.
    QCOMPARE(document.BookTexts(0, 0), QStringList());

    QTest::mouseClick(ButtonNamed(&editor.dialog, accept ? QStringLiteral("OK") : QStringLiteral("Cancel")),
                      Qt::LeftButton);
    QCOMPARE(editor.dialog.result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(document.BookTexts(0, 0), (accept ? QStringList{"typed", "again"} : QStringList()));
    // This list was on show in the second pane but never edited, so it has to stay the same either
    // way.
    QCOMPARE(document.BookTexts(0, 1), QStringList{"one"});
    QCOMPARE(document.BookTexts(0, 2), (accept ? QStringList{"2nd"} : QStringList{"two"}));
    // The dialog only writes; the strip commits.
    QVERIFY(!document.CanUndo());
}

void TestBookInfoDialogs::rowButtons_data() {
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("currentAfter");
    // An inserted row is empty, takes the place of the current row and becomes current itself.
    // With current row 1, "0", "1", "2" turns into "0", "", "1", "2".
    QTest::newRow("Insert without a current row: at the top") << 2 << -1 << "Insert" << QStringList{"", "0", "1"} << 0;
    QTest::newRow("Insert at the current row") << 3 << 1 << "Insert" << QStringList{"0", "", "1", "2"} << 1;
    QTest::newRow("Add at the end") << 1 << 0 << "Add" << QStringList{"0", ""} << 1;
    // Ten rows is the limit for both buttons: the click leaves the rows and the current row alone.
    QTest::newRow("Add at 10 rows") << 10 << 0 << "Add" << Numbered(10) << 0;
    QTest::newRow("Insert at 10 rows") << 10 << 0 << "Insert" << Numbered(10) << 0;
    // The current row keeps its number after a deletion unless that number is gone: deleting row 2
    // of 3 falls back to 1, while deleting row 1 stays on 1, now holding "2".
    QTest::newRow("Delete the last row") << 3 << 2 << "Delete" << QStringList{"0", "1"} << 1;
    QTest::newRow("Delete a middle row") << 3 << 1 << "Delete" << QStringList{"0", "2"} << 1;
}

void TestBookInfoDialogs::rowButtons() {
    QFETCH(int, books);
    QFETCH(int, current);
    QFETCH(QString, button);
    QFETCH(QStringList, rows);
    QFETCH(int, currentAfter);
    FreshTable table;
    table.Document().SetBookTexts(4, 7, Numbered(books));
    Editor editor;
    // Here ACTION has all seven tracks, so its entries are 0 to 7 with the end list, CELL tracks
    // are 8 to 14, and entry 15 is the CELL end list (4, 7) filled above.
    editor.combos.at(1)->setCurrentIndex(15);
    BookInfoTableWidget* list = editor.tables.at(1);
    if (current >= 0)
        list->setCurrentCell(current, 0);
    else
        list->setCurrentIndex(QModelIndex());
    QTest::mouseClick(editor.Button(1, button), Qt::LeftButton);
    QCOMPARE(editor.Rows(1), rows);
    QCOMPARE(list->currentRow(), currentAfter);
    // The other pane is untouched.
    QCOMPARE(editor.Rows(0), QStringList());
    // A release outside the button does nothing.
    QPushButton* pressed = editor.Button(1, button);
    QTest::mousePress(pressed, Qt::LeftButton);
    // Built by hand and sent straight to the button, which is how a pressed button hears of a
    // release that happens beyond its edge.
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(-5, -5), pressed->mapToGlobal(QPoint(-5, -5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pressed, &release);
    QCOMPARE(editor.Rows(1), rows);
}

void TestBookInfoDialogs::rowEditorTakesThirtyCharacters() {
    FreshTable table;
    table.Document().SetBookTexts(0, 0, {QStringLiteral("a")});
    Editor editor;
    BookInfoTableWidget* list = editor.tables.at(0);
    list->setFocus();
    list->setCurrentCell(0, 0);
    QTest::keyClick(list, Qt::Key_Enter);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line != nullptr);
    QCOMPARE(line->maxLength(), 30);
    QVERIFY(!line->hasFrame());
    // Forty characters are typed against a limit of 30. The check is on the length, so it holds
    // whether or not the old "a" was replaced.
    QTest::keyClicks(line, QString(40, QLatin1Char('x')));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(list->item(0, 0)->text().size(), 30);
    // Return in the table never reaches the dialog's OK.
    QVERIFY(editor.dialog.isVisible());
}

void TestBookInfoDialogs::textDialog_data() {
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("deleteRequested");
    QTest::newRow("add, OK") << false << "OK" << int(QDialog::Accepted) << false;
    QTest::newRow("edit, OK") << true << "OK" << int(QDialog::Accepted) << false;
    // Delete closes the dialog as accepted, just like OK, so a caller has to ask DeleteRequested()
    // to tell the two apart.
    QTest::newRow("edit, Delete") << true << "Delete" << int(QDialog::Accepted) << true;
    QTest::newRow("edit, Cancel") << true << "Cancel" << int(QDialog::Rejected) << false;
}

void TestBookInfoDialogs::textDialog() {
    QFETCH(bool, editMode);
    QFETCH(QString, press);
    QFETCH(int, result);
    QFETCH(bool, deleteRequested);
    // The getters are read after the dialog has closed, so it must not delete itself on closing.
    // The numbers 4, 7 and 2 must come back unchanged from FieldId(), ListIndex() and Position().
    QPointer<BookInfoTextEditDialog> dialog =
        new BookInfoTextEditDialog(QStringLiteral("Edit book"), {QStringLiteral("kept"), QStringLiteral("old")},
                                   QStringLiteral("kept"), 4, 7, 2, editMode, nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The Delete button exists only in edit mode. ButtonNamed gives null when there is no such
    // button.
    QCOMPARE(ButtonNamed(dialog, QStringLiteral("Delete")) != nullptr, editMode);
    auto* combo = dialog->findChild<vask::PFilteringComboBox*>();
    QCOMPARE(combo->currentText(), QStringLiteral("kept"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->lineEdit()->maxLength(), 30);
    QCOMPARE(combo->width(), 390);
    QTRY_VERIFY(combo->hasFocus());
    QTest::mouseClick(ButtonNamed(dialog, press), Qt::LeftButton);
    QCOMPARE(dialog->result(), result);
    QCOMPARE(dialog->DeleteRequested(), deleteRequested);
    QCOMPARE(dialog->FieldId(), 4);
    QCOMPARE(dialog->ListIndex(), 7);
    QCOMPARE(dialog->Position(), 2);
    QCOMPARE(dialog->EditMode(), editMode);
    QCOMPARE(dialog->Text(), QStringLiteral("kept"));
    delete dialog;
}

LUMO_TEST_MAIN(TestBookInfoDialogs)
#include "tst_book_info_dialogs.moc"
