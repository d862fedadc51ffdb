/*
 * Runs the dialog in modes 0 to 3 against a freshly built document and checks which fields each
 * mode has, what they propose and what OK leaves in the input history. A test sets its state first
 * and constructs the dialog last, because the expected values are those it shows straight after
 * construction. The document and the input history are shared by the whole process, so cleanup
 * resets the first and tests that write the second hold a guard on it.
 */
#include "common/test_main.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "header/time_table_name_dialog.h"
#include "settings/pref_keys.h"
#include "sheet_dialog_test_support.h"

#include <QComboBox>
#include <QRadioButton>

using application::TimeTableNameDialog;

namespace {

// The process's document as one sheet with the named time tables, the given one current.
void MakeTables(const QStringList& names, int current) {
    // Reset comes before the reference is taken, so the tables go into the document that the
    // dialog will read.
    application::DocumentHolder::ResetDocument();
    vask::LumoDocument& document = *application::CurrentDocument();
    for (const QString& name : names)
        document.AddTimeTable(name, 0, -1, 24, 24, false);
    // A negative index selects nothing. Callers pass -1 when they add no tables, as there is then
    // no valid index.
    if (current >= 0)
        document.SetCurrentTimeTableIndex(current);
}

// A null box gives an empty list, so a field the dialog does not have shows up as a failed
// comparison instead of a crash.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; box != nullptr && i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

} // namespace

class TestTimeTableNameDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    // Qt Test calls this after each data row too, so no row sees the tables of the one before.
    void cleanup() { application::DocumentHolder::ResetDocument(); }
    void rowsOfEachMode_data();
    void rowsOfEachMode();
    void defaultName_data();
    void defaultName();
    void sourceIndex_data();
    void sourceIndex();
    void dataKind();
    void colourOpensOnTheCurrentTable();
    void okRecordsTheNameAndCancelDoesNot_data();
    void okRecordsTheNameAndCancelDoesNot();
    void historyKeepsTwentyEntries();
};

void TestTimeTableNameDialog::rowsOfEachMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tables");
    QTest::addColumn<QString>("titleKey");
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("source");
    QTest::addColumn<int>("dataButtons");
    QTest::newRow("copy") << 0 << 2 << "CopySheet" << false << true << 3;
    QTest::newRow("add") << 1 << 2 << "AddSheet" << true << true << 4;
    // With no table there is nothing to take over, so the add mode loses its source list and all
    // four data buttons.
    QTest::newRow("add to an empty sheet") << 1 << 0 << "AddSheet" << true << false << 0;
    QTest::newRow("rename") << 2 << 2 << "ChangeSheetName" << true << false << 0;
    QTest::newRow("import") << 3 << 2 << "ImportSheet" << false << false << 0;
}

void TestTimeTableNameDialog::rowsOfEachMode() {
    QFETCH(int, mode);
    QFETCH(int, tables);
    QFETCH(QString, titleKey);
    QFETCH(bool, name);
    QFETCH(bool, source);
    QFETCH(int, dataButtons);
    QStringList names;
    for (int i = 0; i < tables; ++i)
        names.append(QStringLiteral("T%1").arg(i));
    // The last table becomes current: index 1 for two tables, and -1, meaning no selection, for
    // none.
    MakeTables(names, tables - 1);
    TimeTableNameDialog dialog(mode, nullptr);
    QCOMPARE(dialog.windowTitle(), vask::Tr(titleKey));
    // The name and colour fields come and go together, so one column covers both.
    QCOMPARE(dialog.NameField() != nullptr, name);
    QCOMPARE(dialog.ColorField() != nullptr, name);
    QCOMPARE(dialog.SourceField() != nullptr, source);
    int buttons = 0;
    // A mode without a given button returns null for its index, so the sum is the number of
    // buttons that exist.
    for (int i = 0; i < 4; ++i)
        buttons += dialog.DataButton(i) != nullptr ? 1 : 0;
    QCOMPARE(buttons, dataButtons);
    // Callers may ask for the source without checking the mode: -1 then stands for no sheet, and 4
    // is the kind that the fourth button also gives.
    if (!source) {
        QCOMPARE(dialog.TakeoverSheetIndex(), -1);
        QCOMPARE(dialog.DataKind(), 4);
    }
}

void TestTimeTableNameDialog::defaultName_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    // A proposal missing from the history is put in front of it, here before "x".
    QTest::newRow("first table proposes sheet1") << 1 << QStringList() << QStringList{"x"} << vask::Tr("Sheet") + "1"
                                                 << QStringList{vask::Tr("Sheet") + "1", "x"};
    // The test makes index 0 current, so "B" is not the current table's name. It is already in the
    // history, which therefore keeps its order and gains no second "B".
    QTest::newRow("third table proposes the second's name")
        << 1 << QStringList{"A", "B"} << QStringList{"x", "B"} << "B" << QStringList{"x", "B"};
    QTest::newRow("rename proposes the current name")
        << 2 << QStringList{"A", "B"} << QStringList{"x"} << "A" << QStringList{"A", "x"};
}

void TestTimeTableNameDialog::defaultName() {
    QFETCH(int, mode);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, history);
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    // Declared before the history is overwritten and before the dialog, so it is destroyed after
    // the dialog.
    headertest::ScopedInputHistory guard(application::InputHistorySheetName);
    vask::PPrefInfo::Instance().SetInputHistory(application::InputHistorySheetName, history);
    MakeTables(tables, tables.isEmpty() ? -1 : 0);
    TimeTableNameDialog dialog(mode, nullptr);
    QCOMPARE(dialog.SheetName(), name);
    QCOMPARE(Items(dialog.NameField()), items);
}

void TestTimeTableNameDialog::sourceIndex_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("index");
    // B, at index 1, is current and copy mode leaves it out. The list is then A, C, and its row 1
    // has to map back to table index 2; add mode lists all three, so row and index agree.
    QTest::newRow("copy: C chosen by default") << 0 << QStringList{"A", "C"} << -1 << 2;
    QTest::newRow("copy: choosing A") << 0 << QStringList{"A", "C"} << 0 << 0;
    QTest::newRow("add: C chosen by default") << 1 << QStringList{"A", "B", "C"} << -1 << 2;
    QTest::newRow("add: choosing B") << 1 << QStringList{"A", "B", "C"} << 1 << 1;
}

void TestTimeTableNameDialog::sourceIndex() {
    QFETCH(int, mode);
    QFETCH(QStringList, sources);
    QFETCH(int, chosen);
    QFETCH(int, index);
    MakeTables({"A", "B", "C"}, 1);
    TimeTableNameDialog dialog(mode, nullptr);
    QCOMPARE(Items(dialog.SourceField()), sources);
    // A chosen value of -1 leaves the selection alone and checks that the last entry is the
    // default.
    if (chosen >= 0)
        dialog.SourceField()->setCurrentIndex(chosen);
    else
        QCOMPARE(dialog.SourceField()->currentIndex(), sources.size() - 1);
    QCOMPARE(dialog.TakeoverSheetIndex(), index);
}

void TestTimeTableNameDialog::dataKind() {
    MakeTables({"A", "B"}, 1);
    TimeTableNameDialog dialog(1, nullptr);
    QCOMPARE(dialog.DataKind(), 0);
    // The kinds skip 3: the button at index 3 gives 4, so a button's index cannot be used as its
    // kind.
    const int kinds[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i) {
        dialog.DataButton(i)->setChecked(true);
        QCOMPARE(dialog.DataKind(), kinds[i]);
    }
}

void TestTimeTableNameDialog::colourOpensOnTheCurrentTable() {
    MakeTables({"A", "B"}, 1);
    // Set before the dialog is built, since the colour is read when it opens.
    application::CurrentDocument()->SetTimeTableColor(5);
    TimeTableNameDialog dialog(2, nullptr);
    QCOMPARE(dialog.SheetColorIndex(), 5);
    QCOMPARE(dialog.ColorField()->count(), 8);
    // Shown opaque: a translucent swatch would come out lighter over white.
    QCOMPARE(dialog.ColorField()->itemData(0, Qt::BackgroundRole).value<QColor>(), QColor(230, 230, 250));
}

void TestTimeTableNameDialog::okRecordsTheNameAndCancelDoesNot_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("recorded");
    // A name is recorded only when OK is pressed in a mode that has a name field, so copy leaves
    // the history alone even on OK.
    QTest::newRow("rename OK") << 2 << "OK" << true;
    QTest::newRow("add OK") << 1 << "OK" << true;
    QTest::newRow("rename Cancel") << 2 << "Cancel" << false;
    QTest::newRow("copy OK has no name") << 0 << "OK" << false;
}

void TestTimeTableNameDialog::okRecordsTheNameAndCancelDoesNot() {
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(bool, recorded);
    headertest::ScopedInputHistory guard(application::InputHistorySheetName);
    vask::PPrefInfo::Instance().SetInputHistory(application::InputHistorySheetName, {"old"});
    MakeTables({"A", "B"}, 0);
    const bool modifiedBefore = application::CurrentDocument()->IsModified();
    auto* dialog = new TimeTableNameDialog(mode, nullptr);
    // The pointer turns null if closing deletes the dialog, and deleting null does nothing, so the
    // last line works whether or not the dialog is already gone.
    QPointer<TimeTableNameDialog> guardDialog(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (dialog->NameField() != nullptr) {
        // Typing replaces the proposed name only because all of it is selected first.
        dialog->NameField()->lineEdit()->selectAll();
        QTest::keyClicks(dialog->NameField()->lineEdit(), QStringLiteral("Typed"));
        QCOMPARE(dialog->SheetName(), QStringLiteral("Typed"));
    }
    headertest::ClickButton(dialog, button);
    const QStringList history = vask::PPrefInfo::Instance().InputHistory(application::InputHistorySheetName);
    QCOMPARE(history, recorded ? (QStringList{"Typed", "old"}) : (QStringList{"old"}));
    // OK touches the history alone: adding or renaming the table is left to the caller, so names
    // and modified flag stay as they were.
    QCOMPARE(application::CurrentDocument()->TimeTableNames(), (QStringList{"A", "B"}));
    QCOMPARE(application::CurrentDocument()->IsModified(), modifiedBefore);
    delete guardDialog.data();
}

void TestTimeTableNameDialog::historyKeepsTwentyEntries() {
    headertest::ScopedInputHistory guard(application::InputHistorySheetName);
    QStringList full;
    // Fills the list to its limit with n0 to n19. "new" then goes in front and one older entry has
    // to drop out, which keeps the size at 20.
    for (int i = 0; i < 20; ++i)
        full.append(QStringLiteral("n%1").arg(i));
    vask::PPrefInfo::Instance().SetInputHistory(application::InputHistorySheetName, full);
    MakeTables({"A"}, 0);
    auto* dialog = new TimeTableNameDialog(2, nullptr);
    QPointer<TimeTableNameDialog> guardDialog(dialog);
    dialog->NameField()->setEditText(QStringLiteral("new"));
    // Calling the slot directly spares the test from showing the window.
    dialog->OnOkButtonClicked();
    const QStringList history = vask::PPrefInfo::Instance().InputHistory(application::InputHistorySheetName);
    QCOMPARE(history.size(), 20);
    QCOMPARE(history.first(), QStringLiteral("new"));
    delete guardDialog.data();
}

LUMO_TEST_MAIN(TestTimeTableNameDialog)
#include "tst_time_table_name_dialog.moc"
