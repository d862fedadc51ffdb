// Where a double click on a list-view page lands in the grid: the walk over the main columns.

#include "app/list_view_jump.h"
#include "common/test_main.h"

#include <QtTest>

using application::JumpColumn;
using application::ListViewJumpColumn;

namespace {

// Six fields as the grid lays them out at zoom 100: ACTION 3 tracks of 45, the two counters of
// 23 and 27, SOUND 1 of 30, CELL 2 of 45 (main columns 7 and 9, the sub-columns skipped), CAMERA 1
// of 80. Total 3*45 + 23 + 27 + 30 + 2*45 + 80 = 385.
QVector<QVector<JumpColumn>> Layout() {
    return {{{0, 45}, {1, 45}, {2, 45}}, {{3, 23}}, {{4, 27}}, {{5, 30}}, {{6, 45}, {8, 45}}, {{10, 80}}};
}

} // namespace

class TestListViewJump : public QObject {
    Q_OBJECT

private slots:
    void landsOnColumn_data();
    void landsOnColumn();
    void noColumns();
};

void TestListViewJump::landsOnColumn_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("column");
    QTest::newRow("left edge: the first column") << 0.0 << 0;
    QTest::newRow("inside the first column") << 0.1 << 0;
    QTest::newRow("exactly the end of the first column") << 45.0 / 385 << 0;
    QTest::newRow("two pixels into the second") << 47.0 / 385 << 1;
    QTest::newRow("on the frame counters") << 150.0 / 385 << 3;
    QTest::newRow("second CELL track skips the sub-column") << 300.0 / 385 << 8;
    QTest::newRow("far right: the last track's column") << 1.0 << 10;
    QTest::newRow("past the page: the last column visited") << 1.5 << 10;
}

void TestListViewJump::landsOnColumn() {
    QFETCH(double, fraction);
    QFETCH(int, column);
    QCOMPARE(ListViewJumpColumn(Layout(), fraction), column);
}

void TestListViewJump::noColumns() {
    QCOMPARE(ListViewJumpColumn({}, 0.5), -1);
    QCOMPARE(ListViewJumpColumn({{}, {}, {}}, 0.5), -1);
}

LUMO_TEST_MAIN(TestListViewJump)
#include "tst_list_view_jump.moc"
