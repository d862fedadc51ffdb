/*
 * Runs the append, insert and remove helpers on a table in a shown window, then compares the cell
 * texts, the current cell and the keyboard focus with what a data row expects. Fill gives each row
 * its own index as text, so the texts show which rows moved, and Rows reads the column back. A row
 * made by a helper has to hold an item with empty text, because a cell without an item reads as
 * "?".
 */
#include "common/test_main.h"
#include "core/gui/ptable_rows.h"

#include <QTableWidget>

// The row buttons of the list editors: append, insert and delete on a one-column table.

namespace {

void Fill(QTableWidget& table, int rows, int current) {
    table.setColumnCount(1);
    table.setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
    // A negative number clears the current cell, which is the starting state of the "without a
    // current row" cases.
    if (current >= 0)
        table.setCurrentCell(current, 0);
    else
        table.setCurrentIndex(QModelIndex());
}

QStringList Rows(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.append(table.item(row, 0) != nullptr ? table.item(row, 0)->text() : QStringLiteral("?"));
    return rows;
}

} // namespace

class TestTableRows : public QObject {
    Q_OBJECT

private slots:
    void rowOperations_data();
    void rowOperations();
};

void TestTableRows::rowOperations_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("append") << "append" << 2 << 0 << QStringList{"0", "1", ""} << 2;
    QTest::newRow("append to an empty table") << "append" << 0 << -1 << QStringList{""} << 0;
    QTest::newRow("append at 9 rows") << "append" << 9 << 0
                                      << (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", ""}) << 9;
    // Ten rows is the limit: 9 rows grow to 10, while 10 rows stay as they are and row 3 stays
    // current.
    QTest::newRow("append at 10 rows") << "append" << 10 << 3
                                       << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << 3;
    QTest::newRow("insert at the current row") << "insert" << 3 << 1 << QStringList{"0", "", "1", "2"} << 1;
    QTest::newRow("insert without a current row") << "insert" << 2 << -1 << QStringList{"", "0", "1"} << 0;
    QTest::newRow("insert at 10 rows") << "insert" << 10 << 3
                                       << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << 3;
    // The current index stays at 1 and now names the row "2". Deleting the last row instead moves
    // it up, from 2 to 1.
    QTest::newRow("delete a middle row") << "delete" << 3 << 1 << QStringList{"0", "2"} << 1;
    QTest::newRow("delete the last row") << "delete" << 3 << 2 << QStringList{"0", "1"} << 1;
    QTest::newRow("delete the only row") << "delete" << 1 << 0 << QStringList{} << -1;
    QTest::newRow("delete without a current row") << "delete" << 2 << -1 << QStringList{"0", "1"} << -1;
}

void TestTableRows::rowOperations() {
    QFETCH(QString, operation);
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(QStringList, after);
    QFETCH(int, currentAfter);
    QWidget window;
    auto* table = new QTableWidget(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 300);
    Fill(*table, rows, current);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // Focus starts outside the table, so finding it there at the end shows that the operation
    // moved it.
    other->setFocus();
    // Worked out before the operation, while the table still holds its starting rows. A refused
    // operation gives false, and focus is then not checked.
    const bool changes = Rows(*table) != after;

    // The delete branch expects false in each delete case, even where a row goes away.
    if (operation == QLatin1String("append"))
        vask::AppendTableRow(table);
    else if (operation == QLatin1String("insert"))
        vask::InsertTableRow(table);
    else
        QCOMPARE(vask::RemoveCurrentTableRow(table), false);

    QCOMPARE(Rows(*table), after);
    QCOMPARE(table->currentRow(), currentAfter);
    if (currentAfter >= 0)
        QCOMPARE(table->currentColumn(), 0);
    // A change leaves the keyboard in the table.
    if (changes)
        QTRY_VERIFY(table->hasFocus());
}

LUMO_TEST_MAIN(TestTableRows)
#include "tst_table_rows.moc"
