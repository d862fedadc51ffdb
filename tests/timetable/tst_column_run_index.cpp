/*
 * Checks that ColumnRunIndex finds the first and last row of a stretch of empty or hyphen cells
 * correctly in a column that spans many chunks. LongTable supplies such a column from a real
 * document, and the tests write cells, then ask the index for the top and bottom of the stretch
 * around a row. Expected rows are either worked out from the cells written or found by the two
 * walking functions. Two tests keep one index across edits, so that summaries made for earlier
 * contents meet changed rows.
 */
#include "common/test_main.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "timetable/column_run_index.h"

#include <QRandomGenerator>

using namespace application;
using vask::HyphenToken;

namespace {

// The answers by walking every row, as the painter would without the index.
int WalkTop(const vask::PLumoKomaRows& rows, int row, ColumnRunIndex::Kind kind) {
    // The start row itself is not checked, so the caller has to pass a row that is already of the
    // kind. The walk ends at row 0 or below the first row of another kind.
    while (row > 0 && ColumnRunIndex::IsKind(rows.at(row - 1), kind))
        --row;
    return row;
}

int WalkBottom(const vask::PLumoKomaRows& rows, int row, ColumnRunIndex::Kind kind) {
    while (row + 1 < rows.size() && ColumnRunIndex::IsKind(rows.at(row + 1), kind))
        ++row;
    return row;
}

// The constructor ends with an undo push, so the first undo in a test comes back to the long empty
// table and not to a state before its duration was set.
class LongTable {
public:
    LongTable() {
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        document.SetCurrentTimeTableIndex(0);
        document.SetDuration(600, 0);
        // The long table is the state undo goes back to.
        document.PushTimeTableUndo();
    }
    // The reference points into the document. The tests fetch it again after edits and undo
    // instead of keeping it across them.
    const vask::PLumoKomaRows& Rows() const {
        return document.TimeTableAt(0)->Field(vask::SoundFieldId).tracks.at(0).inlines.at(0).komas;
    }
    void Set(int frame, const QString& text) {
        document.SetCellValue(vask::SoundFieldId, 0, 0, frame, 0, 0, text, 0, 0);
    }

    vask::LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap};
};

} // namespace

class TestColumnRunIndex : public QObject {
    Q_OBJECT

private slots:
    void stretchesOfAnEmptyColumn();
    void stretchesAcrossChunks_data();
    void stretchesAcrossChunks();
    void editsAfterSummariesAreSeen();
    void randomColumnsAgreeWithAWalk();
};

void TestColumnRunIndex::stretchesOfAnEmptyColumn() {
    LongTable table;
    ColumnRunIndex index;
    const vask::PLumoKomaRows& rows = table.Rows();
    QCOMPARE(index.StretchTop(rows, rows.size() - 1, ColumnRunIndex::Empty), 0);
    QCOMPARE(index.StretchBottom(rows, 0, ColumnRunIndex::Empty), rows.size() - 1);
    // Shows that the answers above left summaries behind, so the index did more than walk the
    // rows.
    QVERIFY(index.SummaryCount() > 0);
}

// The head row gets a value and the rows from head + 1 to end get hyphens; probe lies among the
// hyphens. Positions are given in chunk sizes so that they stay on the boundaries if the size
// changes. An end of -1 means the last row.
void TestColumnRunIndex::stretchesAcrossChunks_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("probe");

    const int chunk = vask::PLumoKomaRows::ChunkRows;
    QTest::newRow("inside one chunk") << 10 << 40 << 20;
    QTest::newRow("over a chunk boundary") << chunk - 3 << chunk + 5 << chunk + 1;
    QTest::newRow("over many chunks") << 100 << 20 * chunk + 7 << 9 * chunk;
    // The value sits on the last row of one chunk, so the hyphens start exactly on the first row
    // of the next, and the probe is that first row.
    QTest::newRow("from a chunk's first row") << 2 * chunk - 1 << 5 * chunk << 2 * chunk;
    QTest::newRow("to the last row") << 3 * chunk << -1 << 4 * chunk;
}

void TestColumnRunIndex::stretchesAcrossChunks() {
    QFETCH(int, head);
    QFETCH(int, end);
    QFETCH(int, probe);
    LongTable table;
    const int last = table.Rows().size() - 1;
    if (end < 0)
        end = last;
    table.Set(head, QStringLiteral("Ann"));
    for (int frame = head + 1; frame <= end; ++frame)
        table.Set(frame, HyphenToken);
    ColumnRunIndex index;
    const vask::PLumoKomaRows& rows = table.Rows();
    QCOMPARE(index.StretchTop(rows, probe, ColumnRunIndex::Hyphen), head + 1);
    QCOMPARE(index.StretchBottom(rows, probe, ColumnRunIndex::Hyphen), end);
    QCOMPARE(index.StretchTop(rows, head - 1, ColumnRunIndex::Empty), 0);
    // When the hyphens reach the last row there is no empty stretch below them to ask about.
    if (end < last) {
        QCOMPARE(index.StretchTop(rows, last, ColumnRunIndex::Empty), end + 1);
        QCOMPARE(index.StretchBottom(rows, end + 1, ColumnRunIndex::Empty), last);
    }
}

void TestColumnRunIndex::editsAfterSummariesAreSeen() {
    LongTable table;
    ColumnRunIndex index;
    const int last = table.Rows().size() - 1;
    // This first query lets the index summarise the empty chunks, so the edits below meet
    // summaries that no longer fit.
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 0);
    // A value far above: the chunk it lands in was summarised as empty.
    table.Set(5000, QStringLiteral("x"));
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 5001);
    table.Set(5001, QStringLiteral("y"));
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 5002);
    table.Set(5001, QString(""));
    table.Set(5000, QString(""));
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 0);
    // Undo puts back chunks the index has seen before.
    table.Set(300, QStringLiteral("z"));
    table.document.PushTimeTableUndo();
    // Asked before the undo, so the index has seen this column both with and without the value
    // when the old chunks return.
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 301);
    QVERIFY(table.document.Undo());
    QCOMPARE(table.Rows().size(), last + 1);
    QCOMPARE(index.StretchTop(table.Rows(), last, ColumnRunIndex::Empty), 0);
}

void TestColumnRunIndex::randomColumnsAgreeWithAWalk() {
    // The fixed seed gives the same columns in each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    LongTable table;
    // One index serves all rounds, which makes it answer for columns edited after it was last
    // asked.
    ColumnRunIndex index;
    const int rows = table.Rows().size();
    for (int round = 0; round < 40; ++round) {
        // Blocks of values, hyphen runs and gaps of every length, some over chunk boundaries.
        for (int k = 0; k < 30; ++k) {
            const int at = random.bounded(rows);
            // The length runs from 0 to 599. Zero writes nothing, and a block that would pass the
            // end of the table is cut by the loop limit.
            const int length = random.bounded(600);
            const int kind = random.bounded(3);
            for (int frame = at; frame < std::min(rows, at + length); ++frame) {
                const QString text = kind == 0 ? QString("") : kind == 1 ? HyphenToken : QStringLiteral("7");
                table.Set(frame, text);
            }
        }
        const vask::PLumoKomaRows& column = table.Rows();
        for (int probe = 0; probe < 300; ++probe) {
            const int row = random.bounded(rows);
            for (ColumnRunIndex::Kind kind : {ColumnRunIndex::Empty, ColumnRunIndex::Hyphen}) {
                // Rows of another kind are passed over, because the walks take it for granted that
                // they start inside a stretch.
                if (!ColumnRunIndex::IsKind(column.at(row), kind))
                    continue;
                QCOMPARE(index.StretchTop(column, row, kind), WalkTop(column, row, kind));
                QCOMPARE(index.StretchBottom(column, row, kind), WalkBottom(column, row, kind));
            }
        }
    }
}

LUMO_TEST_MAIN(TestColumnRunIndex)
#include "tst_column_run_index.moc"
