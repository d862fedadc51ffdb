/*
 * Checks the lookup between a time table's column numbers and the field, track and inline behind
 * them, in both directions, along with the frame and row counts. Most tests start from
 * DefaultTable, some change it through InsertTrack, RemoveTrack or SetDuration, and then read
 * table.layout, which must already reflect the change without a separate refresh call. A copy of
 * the layout is an independent snapshot, which one test uses to compare the columns before and
 * after an insertion.
 */
#include "common/test_main.h"
#include "model/plumo_time_table_info.h"

using namespace vask;

namespace {

// The default table has 27 columns: 7 for ACTION, one each for fields 1 and 2, 2 for SOUND, 14 for
// CELL (7 tracks of two inlines) and 2 for CAMERA.
PLumoTimeTableInfo DefaultTable() {
    return PLumoTimeTableInfo(QStringLiteral("Sheet1"), 0, 24, 24, false);
}

} // namespace

class TestLayoutCache : public QObject {
    Q_OBJECT

private slots:
    void newCacheIsEmpty();
    void defaultColumns_data();
    void defaultColumns();
    void fieldRanges_data();
    void fieldRanges();
    void everyColumnRoundTrips();
    void counts();
    void insertedTrackShiftsLaterColumns();
    void fieldWithoutTracks();
    void otherFieldOrder();
};

void TestLayoutCache::newCacheIsEmpty() {
    const LumoLayoutCache cache;
    QCOMPARE(cache.ColumnCount(), 0);
    QCOMPARE(cache.RowCount(), 0);
    QCOMPARE(cache.DurationFrames(), 0);
    // With no columns at all, a field lookup must fall back to 0 rather than fail.
    QCOMPARE(cache.FirstColumn(0), 0);
}

void TestLayoutCache::defaultColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("inlineIndex");

    QTest::newRow("ACTION A") << 0 << 0 << 0 << 0;
    QTest::newRow("ACTION G") << 6 << 0 << 6 << 0;
    QTest::newRow("field 1") << 7 << 1 << 0 << 0;
    QTest::newRow("field 2") << 8 << 2 << 0 << 0;
    QTest::newRow("SOUND S1") << 9 << 3 << 0 << 0;
    QTest::newRow("SOUND S2") << 10 << 3 << 1 << 0;
    // Both inlines of a CELL track sit side by side, so the column is 11 + 2 * track + inline:
    // track 1, inline 1 gives 14, and track 6, inline 1 gives 24.
    QTest::newRow("CELL a main") << 11 << 4 << 0 << 0;
    QTest::newRow("CELL a hidden inline") << 12 << 4 << 0 << 1;
    QTest::newRow("CELL b hidden inline") << 14 << 4 << 1 << 1;
    QTest::newRow("CELL g hidden inline") << 24 << 4 << 6 << 1;
    QTest::newRow("CAMERA 1") << 25 << 5 << 0 << 0;
    QTest::newRow("CAMERA 2") << 26 << 5 << 1 << 0;
}

void TestLayoutCache::defaultColumns() {
    QFETCH(int, column);
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, inlineIndex);

    const PLumoTimeTableInfo table = DefaultTable();
    const LumoLayoutCache& layout = table.layout;
    QCOMPARE(layout.ColumnCount(), 27);
    // The second member is the field's position from the left. It equals the id here because the
    // default order is 0 to 5; otherFieldOrder tells the two apart.
    QCOMPARE(layout.ColumnAt(column), (LumoColumn{field, field, track, inlineIndex}));
    QCOMPARE(layout.ColumnOf(field, track, inlineIndex), column);
}

void TestLayoutCache::fieldRanges_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("ACTION") << 0 << 0 << 6;
    QTest::newRow("field 1") << 1 << 7 << 7;
    QTest::newRow("field 2") << 2 << 8 << 8;
    QTest::newRow("SOUND") << 3 << 9 << 10;
    QTest::newRow("CELL") << 4 << 11 << 24;
    QTest::newRow("CAMERA") << 5 << 25 << 26;
    // The fallback 0 is also a real column, the first of ACTION, so the result alone does not tell
    // a caller that the field is unknown.
    QTest::newRow("unknown field reads 0") << 9 << 0 << 0;
}

void TestLayoutCache::fieldRanges() {
    QFETCH(int, field);
    QFETCH(int, first);
    QFETCH(int, last);
    const PLumoTimeTableInfo table = DefaultTable();
    QCOMPARE(table.layout.FirstColumn(field), first);
    QCOMPARE(table.layout.LastColumn(field), last);
}

void TestLayoutCache::everyColumnRoundTrips() {
    PLumoTimeTableInfo table = DefaultTable();
    table.InsertTrack(4, 3, table.RowCount(), true, false);
    table.InsertTrack(3, 0, table.RowCount(), true, false);
    const LumoLayoutCache& layout = table.layout;
    // The new CELL track adds two columns, one for each inline, and the new SOUND track adds one.
    QCOMPARE(layout.ColumnCount(), 27 + 2 + 1);
    for (int column = 0; column < layout.ColumnCount(); ++column) {
        const LumoColumn& c = layout.ColumnAt(column);
        QCOMPARE(layout.ColumnOf(c.fieldId, c.track, c.inlineIndex), column);
        QVERIFY(column >= layout.FirstColumn(c.fieldId) && column <= layout.LastColumn(c.fieldId));
    }
}

void TestLayoutCache::counts() {
    PLumoTimeTableInfo table = DefaultTable();
    // 144 frames are 6 * 24, and the row count adds 24 rows before and 24 after them, giving 192.
    QCOMPARE(table.layout.DurationFrames(), 144);
    QCOMPARE(table.layout.RowCount(), 192);
    // Two seconds of 24 frames plus 5 frames make 53, so the table then has 101 rows.
    table.SetDuration(2, 5);
    QCOMPARE(table.layout.DurationFrames(), 53);
    QCOMPARE(table.RowCount(), 24 + 53 + 24);
}

void TestLayoutCache::insertedTrackShiftsLaterColumns() {
    PLumoTimeTableInfo table = DefaultTable();
    // This has to be a copy: a reference would follow the insertion, and the old columns could no
    // longer be listed.
    const LumoLayoutCache before = table.layout;
    table.InsertTrack(0, 0, table.RowCount(), true, false);
    QCOMPARE(table.layout.ColumnCount(), 28);
    QCOMPARE(table.layout.FirstColumn(3), 10);
    for (int column = 0; column < before.ColumnCount(); ++column) {
        const LumoColumn& c = before.ColumnAt(column);
        // The new track goes in at index 0 of field 0, so only that field's tracks are renumbered.
        // Every old column still moves right by one, as SOUND S1 does from 9 to 10.
        const int track = c.fieldId == 0 ? c.track + 1 : c.track;
        QCOMPARE(table.layout.ColumnOf(c.fieldId, track, c.inlineIndex), column + 1);
    }
    // The copy taken before the change still describes the old layout.
    QCOMPARE(before.ColumnCount(), 27);
    QCOMPARE(before.FirstColumn(3), 9);
}

void TestLayoutCache::fieldWithoutTracks() {
    PLumoTimeTableInfo table = DefaultTable();
    // The higher track goes first, so that removing it does not renumber the one still to be
    // removed.
    table.RemoveTrack(3, 1, false, false);
    table.RemoveTrack(3, 0, false, false);
    QCOMPARE(table.TrackCount(3), 0);
    // A field without tracks reports an empty range, with the last column one below the first. A
    // loop from first to last then runs zero times, and the next field starts at the same column
    // 9.
    QCOMPARE(table.layout.FirstColumn(3), 9);
    QCOMPARE(table.layout.LastColumn(3), 8);
    QCOMPARE(table.layout.FirstColumn(4), 9);
    QCOMPARE(table.layout.ColumnAt(9), (LumoColumn{4, 4, 0, 0}));
}

void TestLayoutCache::otherFieldOrder() {
    // Reverses the six fields. CAMERA takes columns 0 and 1, CELL 2 to 15, SOUND 16 and 17, fields
    // 2 and 1 take 18 and 19, and ACTION 20 to 26.
    const QMap<int, int> order = {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}};
    const PLumoTimeTableInfo table(QStringLiteral("t"), 0, 24, 24, false, order);
    QCOMPARE(table.layout.ColumnAt(0), (LumoColumn{5, 0, 0, 0}));
    QCOMPARE(table.layout.ColumnAt(2), (LumoColumn{4, 1, 0, 0}));
    QCOMPARE(table.layout.FirstColumn(0), 20);
    QCOMPARE(table.layout.LastColumn(0), 26);
}

LUMO_TEST_MAIN(TestLayoutCache)
#include "tst_layout_cache.moc"
