/*
 * Checks how a dialog edits the sheet's list of key and value texts. Each test puts texts into the
 * current document, shows the dialog over it, works its buttons, cell editors or row drops, and
 * then reads the table or, after OK or Cancel, the document. That document is global, so it is
 * reset before each test. The dialog works on its own rows, and the document changes only with OK.
 */
#include "common/test_main.h"
#include "header/free_key_texts_edit_dialog.h"
#include "sheet_dialog_test_support.h"

#include <QLineEdit>
#include <QMimeData>

using application::FreeKeyTextsEditDialog;
using Texts = vask::LumoDocument::FreeTexts;

namespace {

// Pair i is "k<i>" with "v<i>", so a row still tells its first position after it has moved, and
// equal numbers show that key and value stayed together. Numbered(2) gives k0/v0 and k1/v1.
Texts Numbered(int count) {
    Texts texts;
    for (int i = 0; i < count; ++i)
        texts.append({QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i)});
    return texts;
}

// A cell without an item reads as an empty key, so a newly added row compares as "" whether or not
// the table has made items for it.
QStringList Keys(QTableWidget* table) {
    QStringList keys;
    for (int row = 0; row < table->rowCount(); ++row)
        keys.append(table->item(row, 0) != nullptr ? table->item(row, 0)->text() : QString());
    return keys;
}

// A shown dialog over a sheet holding the texts.
struct OpenDialog {
    explicit OpenDialog(const Texts& texts) {
        // The texts must be in the document before the dialog is made, because nothing else hands
        // them to it.
        application::CurrentDocument()->SetFreeKeyTexts(texts);
        // Cleared after the texts are stored, so a modified document later on can only come from
        // the dialog.
        application::CurrentDocument()->SetModified(false);
        dialog = new FreeKeyTextsEditDialog(nullptr);
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog);
    }
    // The dialog has no parent to delete it, so this struct owns it. OK and Cancel must leave the
    // object alive, or it would be deleted twice.
    ~OpenDialog() { delete dialog; }
    // The text is the untranslated label; Tr turns it into what the button shows. The tests press
    // OK and Cancel without this, as their labels are looked up as they stand.
    void Click(const QString& text) { headertest::ClickButton(dialog, vask::Tr(text)); }
    QTableWidget* Table() const { return dialog->Table(); }
    FreeKeyTextsEditDialog* dialog = nullptr;
    bool exposed = false;
};

// Drops the current row at the position, as a drag from the table itself would.
void DropAt(QTableWidget* table, const QPoint& position) {
    QMimeData data;
    // Qt's item views use this format for their own rows, so the format alone gives the table no
    // reason to refuse the drop.
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    QDropEvent drop(position, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event's source is the drag's source: none here, as for a drag from another program.
    QApplication::sendEvent(table->viewport(), &drop);
}

} // namespace

class TestFreeKeyTextsDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the texts of the one before.
    void init() { application::DocumentHolder::ResetDocument(); }

    void opensWithTheSheetsTexts();
    void addAndInsertStopAtTwenty();
    void insertWithoutCurrentRowGoesToTheTop();
    void deleteToEmptyStoresAnEmptyList();
    void editorsLimitTheirLength_data();
    void editorsLimitTheirLength();
    void dropsMoveRows_data();
    void dropsMoveRows();
    void dropFromElsewhereIsRefused();
    void okMarksModifiedOnlyAfterAChange_data();
    void okMarksModifiedOnlyAfterAChange();
    void cancelLeavesTheDocument();
};

void TestFreeKeyTextsDialog::opensWithTheSheetsTexts() {
    OpenDialog open(Numbered(25));
    QCOMPARE(open.Table()->rowCount(), 25);
    QCOMPARE(open.Table()->item(24, 1)->text(), QStringLiteral("v24"));
    QCOMPARE(open.Table()->horizontalHeaderItem(0)->text(), QStringLiteral("key"));
    QCOMPARE(open.dialog->minimumWidth(), 640);
    // Twenty rows limit adding, not loading: all 25 stored rows are shown, and neither button
    // makes a 26th.
    open.Click("Add");
    open.Click("Insert");
    QCOMPARE(open.Table()->rowCount(), 25);
}

void TestFreeKeyTextsDialog::addAndInsertStopAtTwenty() {
    OpenDialog open(Numbered(18));
    open.Table()->setCurrentCell(5, 0);
    open.Click("Insert");
    QCOMPARE(open.Table()->rowCount(), 19);
    QCOMPARE(open.Table()->currentRow(), 5);
    // The new row takes position 5 and pushes the old one down, so k5 is now at 6.
    QCOMPARE(Keys(open.Table()).at(6), QStringLiteral("k5"));
    open.Click("Add");
    QCOMPARE(open.Table()->rowCount(), 20);
    QCOMPARE(open.Table()->currentRow(), 19);
    open.Click("Add");
    open.Click("Insert");
    QCOMPARE(open.Table()->rowCount(), 20);
    open.Click("Delete");
    QCOMPARE(open.Table()->rowCount(), 19);
    // The keyboard does not press these buttons.
    QPushButton* add = headertest::ButtonWithText(open.dialog, vask::Tr("Add"));
    // Space normally presses a focused push button. If it did so here, the count would go from 19
    // back to 20.
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(open.Table()->rowCount(), 19);
}

void TestFreeKeyTextsDialog::insertWithoutCurrentRowGoesToTheTop() {
    OpenDialog open(Numbered(2));
    // Takes the current cell away, which leaves Insert without a position to work from.
    open.Table()->setCurrentCell(-1, -1);
    open.Click("Insert");
    QCOMPARE(Keys(open.Table()), (QStringList{"", "k0", "k1"}));
    QCOMPARE(open.Table()->currentRow(), 0);
}

void TestFreeKeyTextsDialog::deleteToEmptyStoresAnEmptyList() {
    OpenDialog open(Numbered(1));
    open.Table()->setCurrentCell(0, 0);
    open.Click("Delete");
    QCOMPARE(open.Table()->rowCount(), 0);
    // Removing the only row leaves no current cell. OK must still store the result, since an empty
    // list differs from the one pair loaded.
    QVERIFY(!open.Table()->currentIndex().isValid());
    headertest::ClickButton(open.dialog, QStringLiteral("OK"));
    QVERIFY(application::CurrentDocument()->FreeKeyTexts().isEmpty());
    QVERIFY(application::CurrentDocument()->IsModified());
}

void TestFreeKeyTextsDialog::editorsLimitTheirLength_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("length");
    QTest::newRow("key typed past 10") << 0 << QString() << 10;
    QTest::newRow("long key read from a file") << 0 << QString(14, QChar('K')) << 10;
    QTest::newRow("value typed past 255") << 1 << QString() << 255;
}

void TestFreeKeyTextsDialog::editorsLimitTheirLength() {
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(int, length);
    // Both cells get the same text, so the column alone decides which one is tested.
    OpenDialog open({{stored, stored}});
    open.Table()->setCurrentCell(0, column);
    // Return on the table opens the current cell's editor, which then holds the keyboard focus.
    QTest::keyClick(open.Table(), Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    // With nothing stored, five characters too many are typed: 15 for a key, of which 10 stay.
    // With a stored key nothing is typed, and the editor itself must cut the 14 characters to 10.
    if (stored.isEmpty())
        QTest::keyClicks(editor, QString(length + 5, QChar('x')));
    QCOMPARE(editor->text().size(), length);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QTRY_COMPARE(open.Table()->item(0, column)->text().size(), length);
}

void TestFreeKeyTextsDialog::dropsMoveRows_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QStringList>("keys");
    // Taking k0 out leaves k1, k2, k3, and it lands behind its target k2. Moving up, the row lands
    // in front of the target instead.
    QTest::newRow("down lands after the target") << 0 << 2 << QStringList{"k1", "k2", "k0", "k3"};
    QTest::newRow("up lands before the target") << 3 << 1 << QStringList{"k0", "k3", "k1", "k2"};
    QTest::newRow("below the last row goes to the end") << 1 << -1 << QStringList{"k0", "k2", "k3", "k1"};
    QTest::newRow("onto itself keeps the order") << 2 << 2 << QStringList{"k0", "k1", "k2", "k3"};
}

void TestFreeKeyTextsDialog::dropsMoveRows() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QStringList, keys);
    OpenDialog open(Numbered(4));
    QTableWidget* table = open.Table();
    table->setCurrentCell(from, 0);
    const QPoint position =
        onto >= 0 ? table->visualItemRect(table->item(onto, 0)).center() : QPoint(10, table->viewport()->height() - 5);
    // A drop event needs a drag in progress to name its source; the table's own drag ends here.
    static_cast<application::FreeKeyTextTableWidget*>(table)->DropCurrentRowAt(position);
    QCOMPARE(Keys(table), keys);
    // The moved row must be the current one wherever it ended: for 0 onto 2, k0 is at index 2.
    QCOMPARE(table->currentRow(), keys.indexOf(QStringLiteral("k%1").arg(from)));
    QCOMPARE(table->item(table->currentRow(), 1)->text(), QStringLiteral("v%1").arg(from));
}

void TestFreeKeyTextsDialog::dropFromElsewhereIsRefused() {
    OpenDialog open(Numbered(3));
    open.Table()->setCurrentCell(0, 0);
    DropAt(open.Table(), open.Table()->visualItemRect(open.Table()->item(2, 0)).center());
    // Had the drop been taken, row 0 would have landed behind row 2, giving k1, k2, k0.
    QCOMPARE(Keys(open.Table()), (QStringList{"k0", "k1", "k2"}));
}

void TestFreeKeyTextsDialog::okMarksModifiedOnlyAfterAChange_data() {
    QTest::addColumn<bool>("change");
    QTest::newRow("unchanged") << false;
    QTest::newRow("a row added") << true;
}

void TestFreeKeyTextsDialog::okMarksModifiedOnlyAfterAChange() {
    QFETCH(bool, change);
    // An empty key is a valid entry: OK keeps this pair, and also keeps the added row in which
    // both texts are empty.
    OpenDialog open({{"", "empty key"}, {"k", "v"}});
    const int edits = application::DocumentHolder::Instance().EditCount();
    if (change)
        open.Click("Add");
    headertest::ClickButton(open.dialog, QStringLiteral("OK"));
    const Texts expected =
        change ? Texts{{"", "empty key"}, {"k", "v"}, {"", ""}} : Texts{{"", "empty key"}, {"k", "v"}};
    QCOMPARE(application::CurrentDocument()->FreeKeyTexts(), expected);
    QCOMPARE(application::CurrentDocument()->IsModified(), change);
    // Compares two booleans: the edit count must differ after a change and stay the same without
    // one.
    QCOMPARE(application::DocumentHolder::Instance().EditCount() != edits, change);
    // Even a stored change leaves nothing to undo in the header.
    QVERIFY(!application::CurrentDocument()->CanUndoHeader());
}

void TestFreeKeyTextsDialog::cancelLeavesTheDocument() {
    OpenDialog open(Numbered(2));
    open.Table()->setCurrentCell(0, 0);
    // This row leaves the table only; the document must still hold both pairs after Cancel.
    open.Click("Delete");
    headertest::ClickButton(open.dialog, QStringLiteral("Cancel"));
    QCOMPARE(application::CurrentDocument()->FreeKeyTexts(), Numbered(2));
    QVERIFY(!application::CurrentDocument()->IsModified());
}

LUMO_TEST_MAIN(TestFreeKeyTextsDialog)
#include "tst_free_key_texts_dialog.moc"
