/*
 * Checks HeaderModel without a view: which cells can be edited, what they show, how large they ask
 * to be and how writes reach the document. The model is given no document; it works on the one
 * FreshSheet has put in place, so a test that needs values makes the sheet before the model. The
 * editing rules are compared over the whole grid with two lists of cells, and writes are followed
 * into the document and the undo depth, which they leave at 0.
 */
#include "common/test_main.h"
#include "header/header_model.h"
#include "header_test_support.h"

using application::HeaderModel;
using headertest::FreshSheet;

namespace {

// Pairs are (row, column). These cells stay editable without a time table; the lock alone shuts
// them.
const QList<QPair<int, int>> AlwaysEditable = {{1, 0}, {1, 1}, {1, 3}, {3, 0}};
// These cells need a time table as well as an open lock: columns 5 and 7 hold the seconds and the
// frames of the length, column 8 the operator's name.
const QList<QPair<int, int>> TableEditable = {{1, 5}, {1, 7}, {1, 8}};

} // namespace

class TestHeaderModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void flagsFollowTheTableAndTheLock_data();
    void flagsFollowTheTableAndTheLock();
    void titlesAndValues();
    void sizesMatchTheDefaultGrid();
    void writingTheLengthKeepsTheOtherPart_data();
    void writingTheLengthKeepsTheOtherPart();
    void writesReachTheDocumentAndCommitNothing();
};

void TestHeaderModel::flagsFollowTheTableAndTheLock_data() {
    QTest::addColumn<int>("tables");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("headerEditable");
    QTest::addColumn<bool>("tableEditable");
    QTest::newRow("with a time table") << 1 << false << true << true;
    QTest::newRow("without a time table") << 0 << false << true << false;
    // The lock outweighs the table: there is a time table here, yet both lists are shut.
    QTest::newRow("locked while the memo is drawn") << 1 << true << false << false;
}

void TestHeaderModel::flagsFollowTheTableAndTheLock() {
    QFETCH(int, tables);
    QFETCH(bool, locked);
    QFETCH(bool, headerEditable);
    QFETCH(bool, tableEditable);
    FreshSheet sheet(tables);
    HeaderModel model;
    // Set straight on the model, with no view involved, before the flags are asked for.
    model.editLocked = locked;
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    for (int row = 0; row < HeaderModel::RowCount; ++row) {
        for (int column = 0; column < HeaderModel::ColumnCount; ++column) {
            const QPair<int, int> cell(row, column);
            // A cell in neither list must have no flags, not even enabled, so it can be neither
            // selected nor edited.
            bool expected = false;
            if (AlwaysEditable.contains(cell))
                expected = headerEditable;
            else if (TableEditable.contains(cell))
                expected = tableEditable;
            QCOMPARE(model.flags(model.index(row, column)), expected ? editable : Qt::ItemFlags());
        }
    }
    // The root index is no cell, so it must not come out as editable either.
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
}

void TestHeaderModel::titlesAndValues() {
    FreshSheet sheet;
    sheet.Document().SetScene(QStringLiteral("12"));
    sheet.Document().SetDirection(QStringLiteral("*a\n*b"));
    HeaderModel model;
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Scene      Cut"));
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("-"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("12"));
    // A fresh sheet is 6 seconds and 0 frames long, hence "6" here and "0" in column 7. The latter
    // is read through EditRole, so an editor would start from the same values.
    QCOMPARE(model.index(1, 5).data().toString(), QStringLiteral("6"));
    QCOMPARE(model.index(1, 7).data(Qt::EditRole).toString(), QStringLiteral("0"));
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("*a\n*b"));
    // The view puts widgets into these cells, such as the sheet list at (1, 4), so a text from the
    // model would be drawn behind them.
    for (const auto& cell : {QPair<int, int>(1, 4), {2, 9}, {2, 10}, {2, 11}, {4, 13}, {5, 11}})
        QVERIFY2(model.index(cell.first, cell.second).data().toString().isEmpty(),
                 qPrintable(QString::number(cell.second)));
    QCOMPARE(model.index(3, 0).data(Qt::FontRole).value<QFont>().pixelSize(), 15);
    QCOMPARE(model.index(1, 8).data(Qt::FontRole).value<QFont>().pixelSize(), 16);
    QCOMPARE(model.index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The direction holds several lines and starts at the top of its cell; the one-line cells are
    // centred vertically.
    QCOMPARE(model.index(3, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignTop));
    // A role the model does not serve gives an invalid QVariant, which leaves the choice to the
    // view's defaults.
    QVERIFY(!model.index(0, 0).data(Qt::UserRole).isValid());
}

void TestHeaderModel::sizesMatchTheDefaultGrid() {
    HeaderModel model;
    int width = 0;
    for (int column = 0; column < HeaderModel::ColumnCount; ++column)
        width += model.headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
    // The view's size test builds its header from the same sum and also expects 900, so a changed
    // column width has to be made up for in another column.
    QCOMPARE(width, 900);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 227);
    // A section past the last column and a role other than the size hint both give an invalid
    // value instead of a made-up size.
    QVERIFY(!model.headerData(14, Qt::Horizontal, Qt::SizeHintRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
    int height = 0;
    for (int row = 0; row < HeaderModel::RowCount; ++row)
        height += model.headerData(row, Qt::Vertical, Qt::SizeHintRole).toSize().height();
    QCOMPARE(height, 196);
}

void TestHeaderModel::writingTheLengthKeepsTheOtherPart_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("frames");
    // The test starts from 6 seconds and 5 frames. Both parts are set by one call, SetDuration, so
    // a write to one cell has to carry the other part over: "12" in column 5 gives 12 and 5.
    QTest::newRow("\"12\" into the seconds keeps 5 frames") << 5 << "12" << 12 << 5;
    QTest::newRow("\"9\" into the frames keeps 6 seconds") << 7 << "9" << 6 << 9;
    // A text that is no number is still accepted: setData returns true and the seconds become 0,
    // while the 5 frames stay.
    QTest::newRow("text that is no number reads as 0") << 5 << "x" << 0 << 5;
}

void TestHeaderModel::writingTheLengthKeepsTheOtherPart() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QFETCH(int, frames);
    FreshSheet sheet;
    sheet.Document().SetDuration(6, 5);
    HeaderModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, column), text));
    QCOMPARE(sheet.Document().Seconds(), seconds);
    QCOMPARE(sheet.Document().ExtraFrames(), frames);
    QCOMPARE(changed.size(), 1);
    // The first argument of dataChanged is the top left cell of the changed range, here the
    // written cell itself.
    QCOMPARE(changed.first().first().toModelIndex(), model.index(1, column));
}

// setData changes the document but makes no undo step; committing is left to the caller. Three
// writes to different cells therefore leave the depth at 0.
void TestHeaderModel::writesReachTheDocumentAndCommitNothing() {
    FreshSheet sheet;
    HeaderModel model;
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("ep")));
    QVERIFY(model.setData(model.index(1, 8), QStringLiteral("me")));
    QVERIFY(model.setData(model.index(3, 0), QStringLiteral("*x")));
    // A write under a role other than EditRole is refused, and so is one to an invalid index. The
    // scene, still empty below, shows that the refused text did not get through.
    QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("1"), Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("1")));
    QCOMPARE(sheet.Document().Episode(), QStringLiteral("ep"));
    QCOMPARE(sheet.Document().OperatorName(), QStringLiteral("me"));
    QCOMPARE(sheet.Document().Direction(), QStringLiteral("*x"));
    QCOMPARE(sheet.Document().Scene(), QString());
    QCOMPARE(headertest::UndoDepth(), 0);
    QCOMPARE(headertest::UndoDepth(true), 0);
}

LUMO_TEST_MAIN(TestHeaderModel)
#include "tst_header_model.moc"
