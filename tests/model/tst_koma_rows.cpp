/*
 * Checks the row container at two levels: what a reader sees, through row labels, and how storage
 * is held, through isSharedWith on whole containers, groups and chunks. Tests build rows with
 * Numbered or the blank-row constructor, change one copy by index, insert or remove, and then
 * verify that the other copies kept both their content and their untouched storage.
 * ChunksAreAligned supplies the structural rule that lets a row index be turned into a chunk index
 * by division. The insert, remove and equality tests are data driven, with a plain QStringList
 * serving as the model for the edits.
 */
#include "common/test_main.h"
#include "model/plumo_koma_rows.h"

using namespace vask;

namespace {

// Both sizes count rows, so Group / Chunk gives back the number of chunks in a full group.
constexpr int Chunk = PLumoKomaRows::ChunkRows;
constexpr int Group = PLumoKomaRows::GroupChunks * Chunk;

// Stores the label in the first value of the first entry, the same place Label reads; the two
// helpers must change together.
PLumoKomaInfo Row(const QString& label) {
    PLumoKomaInfo row(1);
    row.SetValue(0, 0, label, 0, 0);
    return row;
}

QString Label(const PLumoKomaInfo& row) {
    return row.Entry(0).values[0];
}

// Rows labelled with their own index, so moved rows can be recognised.
PLumoKomaRows Numbered(int count) {
    // The rows start as copies of one blank prototype and may share storage, so each indexed write
    // below must detach before it stores its own label.
    PLumoKomaRows rows(count, PLumoKomaInfo(1));
    for (int r = 0; r < count; ++r)
        rows[r] = Row(QString::number(r));
    return rows;
}

// Walks the iterators rather than at(), which lets insertAndRemove check both ways of reading
// against the same expected list.
QStringList Labels(const PLumoKomaRows& rows) {
    QStringList labels;
    for (const PLumoKomaInfo& row : rows)
        labels.append(Label(row));
    return labels;
}

// Every chunk but the last is full and none is empty, and so is every group: row r must live in
// chunk r / ChunkRows.
bool ChunksAreAligned(const PLumoKomaRows& rows) {
    // An empty container has no groups and no chunks, so both loops are skipped and the total of 0
    // must equal size().
    const auto& groups = rows.Groups();
    for (int g = 0; g < groups.size(); ++g) {
        // A short group is accepted only in last place; the chunk loop applies the same rule one
        // level down.
        if (groups.at(g).isEmpty() || (g + 1 < groups.size() && groups.at(g).size() != PLumoKomaRows::GroupChunks))
            return false;
    }
    const auto& chunks = rows.Chunks();
    int total = 0;
    for (int c = 0; c < chunks.size(); ++c) {
        if (chunks.at(c).isEmpty() || (c + 1 < chunks.size() && chunks.at(c).size() != Chunk))
            return false;
        total += chunks.at(c).size();
    }
    // Comparing the sum of chunk sizes with size() catches a row count that has drifted from what
    // is really stored.
    return total == rows.size();
}

} // namespace

// Lets equality_data put whole containers into test columns. The macro specialises a Qt template,
// so it stands outside the namespaces.
Q_DECLARE_METATYPE(vask::PLumoKomaRows)

class TestKomaRows : public QObject {
    Q_OBJECT

private slots:
    void newRowsShareOneChunk();
    void blankRowsOfManyTracksShareTheirStorage();
    void writeDetachesOneChunk();
    void writeInALongInlineDetachesOneGroup();
    void appendedRowsDetachOnWrite();
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once for
    // each row it added.
    void insertAndRemove_data();
    void insertAndRemove();
    void equality_data();
    void equality();
};

// 3 * Chunk + 5 rows need three full chunks and one of five rows, hence four chunks. The full ones
// come from the same blank row and must be one storage, while the last valid index is 3 * Chunk +
// 4.
void TestKomaRows::newRowsShareOneChunk() {
    const PLumoKomaRows rows(3 * Chunk + 5, PLumoKomaInfo(2));
    QCOMPARE(rows.size(), 3 * Chunk + 5);
    QCOMPARE(rows.Chunks().size(), 4);
    QVERIFY(rows.Chunks().at(0).isSharedWith(rows.Chunks().at(2)));
    QCOMPARE(rows.at(3 * Chunk + 4).EntryCount(), 2);
    QVERIFY(ChunksAreAligned(rows));
    QVERIFY(PLumoKomaRows(0, PLumoKomaInfo(1)).isEmpty());
    // A negative count is accepted and gives an empty container, just like zero.
    QVERIFY(PLumoKomaRows(-3, PLumoKomaInfo(1)).isEmpty());
}

// A table at every limit holds hundreds of tracks of tens of thousands of blank rows; made one by
// one, in the order a table's inlines alternate, they share their chunks and their chunk index.
void TestKomaRows::blankRowsOfManyTracksShareTheirStorage() {
    // Requests alternate between capacities 2 and 1, so sharing has to survive a request for a
    // different blank row in between. Remembering only the latest kind would fail the checks on
    // second and secondOther.
    const PLumoKomaRows first(3 * Chunk + 5, PLumoKomaInfo(2));
    const PLumoKomaRows other(3 * Chunk + 5, PLumoKomaInfo(1));
    const PLumoKomaRows second(3 * Chunk + 5, PLumoKomaInfo(2));
    const PLumoKomaRows secondOther(3 * Chunk + 5, PLumoKomaInfo(1));
    QVERIFY(second.isSharedWith(first));
    QVERIFY(secondOther.isSharedWith(other));
    QVERIFY(!other.isSharedWith(first));
    // Another length shares the full chunks.
    const PLumoKomaRows longer(5 * Chunk + 1, PLumoKomaInfo(2));
    // Index 4 is the last full chunk of the longer rows; chunk 5 holds the single remaining row.
    QVERIFY(longer.Chunks().at(4).isSharedWith(first.Chunks().at(0)));

    // A write leaves the other tracks blank.
    PLumoKomaRows written = first;
    // Built the same way as first, so the write below lands on storage that other blank rows may
    // hold as well.
    PLumoKomaRows fresh(3 * Chunk + 5, PLumoKomaInfo(2));
    fresh[Chunk].SetValue(0, 0, QStringLiteral("x"), 0, 0);
    QCOMPARE(fresh.at(Chunk).Entry(0).values[0], QStringLiteral("x"));
    QVERIFY(first.at(Chunk).Entry(0).values[0].isEmpty());
    QVERIFY(written.isSharedWith(first));
    // Rows built after the write must still get the untouched blank storage, which shows that the
    // write did not leak into what later constructions receive.
    QVERIFY(PLumoKomaRows(3 * Chunk + 5, PLumoKomaInfo(2)).isSharedWith(first));

    // Lengthening blank rows whose last chunk is part full keeps the grown chunk shared.
    PLumoKomaRows grown(Chunk + 3, PLumoKomaInfo(2));
    // Chunk 1 starts with 3 rows. The insert tops it up with Chunk - 3, adds a full chunk 2 and
    // leaves 3 rows in chunk 3. The topped-up chunk must end as the shared blank chunk, not as a
    // private copy with equal content.
    grown.insert(grown.size(), 2 * Chunk, PLumoKomaInfo(2));
    QCOMPARE(grown.size(), 3 * Chunk + 3);
    QVERIFY(ChunksAreAligned(grown));
    QVERIFY(grown.Chunks().at(1).isSharedWith(grown.Chunks().at(0)));
    QVERIFY(grown.Chunks().at(1).isSharedWith(grown.Chunks().at(2)));
    QVERIFY(grown == PLumoKomaRows(3 * Chunk + 3, PLumoKomaInfo(2)));
}

void TestKomaRows::writeDetachesOneChunk() {
    const PLumoKomaRows original = Numbered(3 * Chunk);
    PLumoKomaRows copy = original;
    QVERIFY(copy.isSharedWith(original));

    // Reads leave the copy shared.
    QCOMPARE(Label(copy.at(Chunk + 1)), QString::number(Chunk + 1));
    // std::as_const picks the const operator[]. The plain overload hands out a writable row, so
    // using it here would not test a pure read.
    QCOMPARE(Label(std::as_const(copy)[2 * Chunk]), QString::number(2 * Chunk));
    QVERIFY(copy.isSharedWith(original));

    // Row Chunk + 1 lies in chunk 1, so chunks 0 and 2 must stay shared with the original after
    // this write.
    copy[Chunk + 1].SetValue(0, 0, QStringLiteral("x"), 0, 0);
    QVERIFY(!copy.isSharedWith(original));
    QCOMPARE(Label(original.at(Chunk + 1)), QString::number(Chunk + 1));
    QCOMPARE(Label(copy.at(Chunk + 1)), QStringLiteral("x"));
    QVERIFY(copy.Chunks().at(0).isSharedWith(original.Chunks().at(0)));
    QVERIFY(!copy.Chunks().at(1).isSharedWith(original.Chunks().at(1)));
    QVERIFY(copy.Chunks().at(2).isSharedWith(original.Chunks().at(2)));
    // Inside the detached chunk the other rows still share their entries.
    QVERIFY(copy.at(Chunk).entries.isSharedWith(original.at(Chunk).entries));
}

// A ten-minute table holds over a thousand chunks: a write copies the handles of one group of them,
// and every other group stays the storage the copy shares.
void TestKomaRows::writeInALongInlineDetachesOneGroup() {
    // Gives three full groups and a fourth with one chunk of 5 rows. The row written below is the
    // second row of the second chunk in group 1.
    const PLumoKomaRows original = Numbered(3 * Group + 5);
    PLumoKomaRows copy = original;
    copy[Group + Chunk + 1].SetValue(0, 0, QStringLiteral("x"), 0, 0);
    QCOMPARE(Label(copy.at(Group + Chunk + 1)), QStringLiteral("x"));
    QCOMPARE(Label(original.at(Group + Chunk + 1)), QString::number(Group + Chunk + 1));
    QCOMPARE(copy.Groups().size(), 4);
    for (int g = 0; g < copy.Groups().size(); ++g)
        QCOMPARE(copy.Groups().at(g).isSharedWith(original.Groups().at(g)), g != 1);
    // Chunks() numbers chunks across all groups: Group / Chunk of them come before group 1, and
    // the written one is the next but one after those.
    for (int c = 0; c < copy.Chunks().size(); ++c)
        QCOMPARE(copy.Chunks().at(c).isSharedWith(original.Chunks().at(c)), c != Group / Chunk + 1);
    QVERIFY(copy != original);
    // Putting the original row back must restore equality although the copy now has its own chunk,
    // so comparison cannot rely on shared storage alone.
    copy[Group + Chunk + 1] = original.at(Group + Chunk + 1);
    QVERIFY(copy == original);

    // Blank rows of a long inline share their full groups; a write leaves the others blank.
    PLumoKomaRows blank(4 * Group + 7, PLumoKomaInfo(1));
    // 4 * Group + 7 rows make groups 0 to 3 full and leave 7 rows in a fifth. Group 2 is written
    // next, so 0 and 3 must still share afterwards.
    QVERIFY(blank.Groups().at(0).isSharedWith(blank.Groups().at(3)));
    blank[2 * Group].SetValue(0, 0, QStringLiteral("y"), 0, 0);
    QVERIFY(blank.Groups().at(0).isSharedWith(blank.Groups().at(3)));
    QCOMPARE(Label(blank.at(2 * Group)), QStringLiteral("y"));
    // The row just before the written one is the last of group 1, where an index error of one
    // would show.
    QVERIFY(Label(blank.at(2 * Group - 1)).isEmpty());
    // A container built anew after the write must still be blank at the written index.
    QVERIFY(Label(PLumoKomaRows(4 * Group + 7, PLumoKomaInfo(1)).at(2 * Group)).isEmpty());
}

void TestKomaRows::appendedRowsDetachOnWrite() {
    PLumoKomaRows rows = Numbered(Chunk + 3);
    // The first Chunk - 3 new rows fill chunk 1; the remaining 2 * Chunk + 3 become full chunks 2
    // and 3 and a chunk 4 of 3 rows. That is why chunks 2 and 3 are the pair compared below.
    rows.insert(rows.size(), 3 * Chunk, Row(QStringLiteral("new")));
    QCOMPARE(rows.size(), 4 * Chunk + 3);
    QVERIFY(ChunksAreAligned(rows));
    // The appended chunks share one storage until a row of one of them is written.
    QVERIFY(rows.Chunks().at(2).isSharedWith(rows.Chunks().at(3)));
    rows[2 * Chunk + 5].SetValue(0, 0, QStringLiteral("x"), 0, 0);
    QCOMPARE(Label(rows.at(2 * Chunk + 5)), QStringLiteral("x"));
    // Starts at the first appended row, so it covers the topped-up chunk, the neighbours of the
    // written row and the chunks that shared its storage.
    for (int r = Chunk + 3; r < rows.size(); ++r) {
        if (r != 2 * Chunk + 5)
            QCOMPARE(Label(rows.at(r)), QStringLiteral("new"));
    }
    QCOMPARE(Label(rows.at(Chunk + 2)), QString::number(Chunk + 2));
}

void TestKomaRows::insertAndRemove_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");

    QTest::newRow("insert at the front") << 2 * Chunk + 10 << true << 0 << 3;
    QTest::newRow("insert at a chunk border") << 2 * Chunk + 10 << true << Chunk << 1;
    // With two rows at Chunk - 1, one becomes the last row of chunk 0 and the other the first row
    // of chunk 1.
    QTest::newRow("insert just before a border") << 2 * Chunk + 10 << true << Chunk - 1 << 2;
    QTest::newRow("insert more than a chunk") << 2 * Chunk + 10 << true << 20 << Chunk + 7;
    QTest::newRow("append filling the last chunk") << 2 * Chunk - 2 << true << 2 * Chunk - 2 << 2;
    // Two of the five rows complete chunk 1 and the other three open chunk 2; the row above stops
    // exactly at the border.
    QTest::newRow("append past the last chunk") << 2 * Chunk - 2 << true << 2 * Chunk - 2 << 5;
    QTest::newRow("append chunks after a full chunk") << 2 * Chunk << true << 2 * Chunk << 2 * Chunk + 3;
    QTest::newRow("append chunks after a partial chunk") << Chunk + 9 << true << Chunk + 9 << 3 * Chunk;
    QTest::newRow("insert beyond the end clamps") << 10 << true << 50 << 2;
    QTest::newRow("insert into nothing") << 0 << true << 0 << Chunk + 1;
    QTest::newRow("insert none") << 30 << true << 3 << 0;
    // Removes rows Chunk - 3 to Chunk + 2, three on each side of the border, so later rows must
    // move up to refill chunk 0.
    QTest::newRow("remove across a border") << 3 * Chunk << false << Chunk - 3 << 6;
    QTest::newRow("remove a whole chunk") << 3 * Chunk << false << Chunk << Chunk;
    QTest::newRow("remove the front") << 2 * Chunk + 1 << false << 0 << 5;
    QTest::newRow("remove the last row of a chunk") << 2 * Chunk << false << 2 * Chunk - 1 << 1;
    QTest::newRow("remove past the end clamps") << Chunk + 4 << false << Chunk << 50;
    QTest::newRow("remove everything") << Chunk + 4 << false << 0 << Chunk + 4;
    // Only the start is clamped, to 0; the count stays 2, so rows 0 and 1 go.
    QTest::newRow("remove from a negative row") << 40 << false << -5 << 2;
    QTest::newRow("insert across a group border") << 2 * Group + 10 << true << Group - 3 << 7;
    QTest::newRow("insert more than a group") << 2 * Group + 10 << true << Chunk + 1 << Group + 5;
    QTest::newRow("append groups after a partial group") << Group + 9 << true << Group + 9 << 2 * Group + 3;
    QTest::newRow("append groups after a full group") << Group << true << Group << 2 * Group;
    QTest::newRow("remove across a group border") << 2 * Group + 10 << false << Group - 5 << Chunk + 10;
    QTest::newRow("remove a whole group") << 3 * Group << false << Group << Group;
}

void TestKomaRows::insertAndRemove() {
    QFETCH(int, size);
    QFETCH(bool, insert);
    QFETCH(int, at);
    QFETCH(int, count);

    const PLumoKomaRows original = Numbered(size);
    PLumoKomaRows rows = original;
    QStringList expected = Labels(original);
    // Clamps the start the way the container must: 50 in 10 rows becomes 10, and -5 becomes 0.
    const int first = qBound(0, at, size);
    if (insert) {
        rows.insert(at, count, Row(QStringLiteral("new")));
        for (int i = 0; i < count; ++i)
            expected.insert(first, QStringLiteral("new"));
    } else {
        rows.remove(at, count);
        // Limits the count to the rows that exist: with Chunk + 4 rows and a start at Chunk, a
        // request for 50 removes 4.
        for (int i = 0; i < qBound(0, count, size - first); ++i)
            expected.removeAt(first);
    }

    QCOMPARE(Labels(rows), expected);
    QCOMPARE(rows.size(), expected.size());
    QVERIFY(ChunksAreAligned(rows));
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(Label(rows.at(r)), expected.at(r));
    // The original copy never sees the change, and chunks before the changed one stay shared.
    QCOMPARE(Labels(original).size(), size);
    // first / Chunk counts the chunks lying wholly before the change. A change at Chunk - 1 gives
    // 0, so nothing is checked, while one at 2 * Chunk - 2 gives 1, so chunk 0 must be shared.
    for (int c = 0; c < first / Chunk && c < rows.Chunks().size(); ++c)
        QVERIFY(rows.Chunks().at(c).isSharedWith(original.Chunks().at(c)));
}

void TestKomaRows::equality_data() {
    QTest::addColumn<PLumoKomaRows>("left");
    QTest::addColumn<PLumoKomaRows>("right");
    QTest::addColumn<bool>("equal");

    const PLumoKomaRows numbered = Numbered(2 * Chunk + 3);
    PLumoKomaRows rewritten = numbered;
    rewritten[Chunk + 2] = Row(QString::number(Chunk + 2)); // same content, own storage
    PLumoKomaRows changed = numbered;
    // Changes the very last row, so a comparison has to reach the end of the partial last chunk to
    // notice it.
    changed[2 * Chunk + 2] = Row(QStringLiteral("x"));
    PLumoKomaRows shorter = numbered;
    shorter.remove(2 * Chunk + 2, 1);
    PLumoKomaRows rebuilt = numbered;
    // Inserting and removing the same Chunk rows shifts everything after row 5 and back again, so
    // the content matches although the storage was reworked.
    rebuilt.insert(5, Chunk, Row(QStringLiteral("y")));
    rebuilt.remove(5, Chunk);

    QTest::newRow("copy") << numbered << PLumoKomaRows(numbered) << true;
    QTest::newRow("same content in other storage") << numbered << rewritten << true;
    QTest::newRow("rebuilt by insert and remove") << numbered << rebuilt << true;
    QTest::newRow("one row differs") << numbered << changed << false;
    QTest::newRow("one row fewer") << numbered << shorter << false;
    // Without rows there is nothing to carry a capacity, so the 3 of the prototype must not
    // matter.
    QTest::newRow("both empty") << PLumoKomaRows() << PLumoKomaRows(0, PLumoKomaInfo(3)) << true;
    // Blank rows of capacity 1 and 2 show no text either way, yet the number of entries counts as
    // content.
    QTest::newRow("other capacity") << PLumoKomaRows(4, PLumoKomaInfo(1)) << PLumoKomaRows(4, PLumoKomaInfo(2))
                                    << false;
}

void TestKomaRows::equality() {
    QFETCH(PLumoKomaRows, left);
    QFETCH(PLumoKomaRows, right);
    QFETCH(bool, equal);
    QCOMPARE(left == right, equal);
    // The operands are swapped, so this checks symmetry as well as operator!=.
    QCOMPARE(right != left, !equal);
}

LUMO_TEST_MAIN(TestKomaRows)
#include "tst_koma_rows.moc"
