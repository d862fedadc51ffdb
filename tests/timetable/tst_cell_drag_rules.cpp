// The decisions of a cell drag as functions (the kind a held press starts, where a drag is taken,
// where a block lands, the counted values of a fill), and the two drag-fills on a real grid.

#include "common/test_main.h"
#include "drag_test_support.h"
#include "timetable/cell_drag_rules.h"

#include <QDropEvent>

using namespace application;
using dragtest::DragGrid;
using gridtest::CommitCount;

namespace {

// Field ids by the names the tables use.
int FieldNamed(const QString& name) {
    // clang-format off
    static const QMap<QString, int> fields = {
        {"ACTION", vask::ActionFieldId}, {"SECONDS", 1}, {"SOUND", vask::SoundFieldId},
        {"CELL", vask::CellFieldId},     {"CAMERA", vask::CameraFieldId},
    };
    // clang-format on
    return fields.value(name, -1);
}

} // namespace

// Qt Test calls init before and cleanup after every data row, so each row of each table gets its
// own grid, and cells, selection or undo steps of one row cannot reach the next. The rule tests
// ask free functions directly; the fill tests call the view's methods and the refusal test sends
// events to its viewport.
class TestCellDragRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragKind_data();
    void dragKind();
    void acceptsCellDrag_data();
    void acceptsCellDrag();
    void blockDropTarget_data();
    void blockDropTarget();
    void numberedFillValues_data();
    void numberedFillValues();
    void dragFill_data();
    void dragFill();
    void dragFillOutsideItsRangeChangesNothing();
    void dropWithoutOwnDragRefused_data();
    void dropWithoutOwnDragRefused();

private:
    QScopedPointer<DragGrid> grid;
};

// Runs once ahead of the first init, so preferences, shortcuts, typing settings and texts are in
// place before a grid is built.
void TestCellDragRules::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("CellDragRulesTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

// When the check on exposed fails here, Qt Test does not run the test body for that row, so no
// test works on a window that is not showing.
void TestCellDragRules::init() {
    grid.reset(new DragGrid);
    QVERIFY(grid->exposed);
}

// Runs after a failed row too. A failing QCOMPARE returns from the test body at once, so the
// teardown belongs here and not at the end of the tests.
void TestCellDragRules::cleanup() {
    grid.reset();
}

// The kind column holds the drag mode as a plain number: 2 in the rows that expect a block move, 1
// for a fill or the end of a run, 0 for the head of a run. Cells are written as frame:value, so
// "10:1 11:2" puts 1 in frame 10 and 2 in frame 11.
void TestCellDragRules::dragKind_data() {
    QTest::addColumn<QString>("field"); // track 1 of it, or track 0 when it has one
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("columns"); // selected columns from that one rightward
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("pointerDy"); // pointer below the pressed row's top, pixels
    QTest::addColumn<int>("kind");

    const QString numbers = QStringLiteral("10:1 11:2 12:3");
    // A value in frame 10 with marks in 11 to 13 makes one run over four rows. The SOUND rows vary
    // the selection around exactly 10 to 13.
    const QString run = QStringLiteral("10:A 11:%| 12:%| 13:%|");
    // clang-format off
    QTest::newRow("ACTION, on the last row of numbers: counting fill")  << "ACTION" << numbers << 1 << 10 << 12 << 12 << 7 << 1;
    // Copy and counting fill share kind 1, so the kind alone does not tell which of the two
    // follows; the pressed row does, 12 for counting and 11 for copying in the selection 10 to 12.
    QTest::newRow("ACTION, on the last row but one: copy fill")         << "ACTION" << numbers << 1 << 10 << 12 << 11 << 7 << 1;
    // Row 10 is two above the last row, outside the two rows that start a fill, so the press moves
    // the block.
    QTest::newRow("ACTION, on the first of three rows: block")          << "ACTION" << numbers << 1 << 10 << 12 << 10 << 7 << 2;
    // A letter leaves nothing to count on from, so the last row falls back to a block move. The
    // next row shows that copying does not mind the letter.
    QTest::newRow("ACTION, a letter in it, last row: block")            << "ACTION" << "10:1 11:A 12:3" << 1 << 10 << 12 << 12 << 7 << 2;
    QTest::newRow("ACTION, a letter in it, last row but one: copy")     << "ACTION" << "10:1 11:A 12:3" << 1 << 10 << 12 << 11 << 7 << 1;
    // Frame 12 is empty and 11 and 13 hold marks, yet the one number in frame 10 is enough for a
    // counting fill.
    QTest::newRow("ACTION, marks and empty cells count along")          << "ACTION" << "10:1 11:%1 13:%X" << 1 << 10 << 13 << 13 << 7 << 1;
    // A single cell is first and last row at once, and the fill wins over the block move.
    QTest::newRow("ACTION, one cell")                                   << "ACTION" << "10:7" << 1 << 10 << 10 << 10 << 7 << 1;
    // The same cells and the same pressed row as in the first case; the second selected column
    // alone turns the fill into a block move.
    QTest::newRow("ACTION, two columns: block")                         << "ACTION" << numbers << 2 << 10 << 12 << 12 << 7 << 2;
    QTest::newRow("CELL, on the last row of numbers")                   << "CELL"   << numbers << 1 << 10 << 12 << 12 << 7 << 1;
    QTest::newRow("SOUND, the run, on its end")                         << "SOUND"  << run << 1 << 10 << 13 << 13 << 7 << 1;
    // The pointer is at 97 while the row starts at 100. The pressed cell is still the end of the
    // run, but the pointer has left it upward, so the whole run is moved.
    QTest::newRow("SOUND, the run, on its end, pointer above the row")  << "SOUND"  << run << 1 << 10 << 13 << 13 << -3 << 2;
    QTest::newRow("SOUND, the run, on its head")                        << "SOUND"  << run << 1 << 10 << 13 << 10 << 7 << 0;
    // The pointer is at 116, beyond 100 + 15, so it has left the head downward and the kind
    // changes from 0 to 2.
    QTest::newRow("SOUND, the run, on its head, pointer a row below")   << "SOUND"  << run << 1 << 10 << 13 << 10 << 16 << 2;
    QTest::newRow("SOUND, the run, inside it")                          << "SOUND"  << run << 1 << 10 << 13 << 11 << 7 << 2;
    // Row 14 lies outside the run. An end can be dragged when the selection is exactly the run, so
    // one row too many, or one too few as in the next case, gives a block move.
    QTest::newRow("SOUND, more than the run")                           << "SOUND"  << run << 1 << 10 << 14 << 13 << 7 << 2;
    QTest::newRow("SOUND, part of the run")                             << "SOUND"  << run << 1 << 11 << 13 << 13 << 7 << 2;
    // In ACTION the last row of a selection starts a fill; in SOUND there is no run at frames 15
    // and 16 whose end could be dragged, so the block is moved.
    QTest::newRow("SOUND, an empty cell")                               << "SOUND"  << run << 1 << 15 << 16 << 16 << 7 << 2;
    QTest::newRow("SOUND, two columns")                                 << "SOUND"  << run << 2 << 10 << 13 << 13 << 7 << 2;
    QTest::newRow("CAMERA, the run, on its end")                        << "CAMERA" << "10:3 11:%| 12:%|" << 1 << 10 << 12 << 12 << 7 << 1;
    // An offset of 0 is the first pixel of the row and still counts as inside it.
    QTest::newRow("CAMERA, the run, on its head")                       << "CAMERA" << "10:3 11:%| 12:%|" << 1 << 10 << 12 << 10 << 0 << 0;
    // clang-format on
}

// The kind a held press starts, from the selection, the pressed cell and the pointer.
void TestCellDragRules::dragKind() {
    QFETCH(QString, field);
    QFETCH(QString, cells);
    QFETCH(int, columns);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pressed);
    QFETCH(int, pointerDy);
    QFETCH(int, kind);
    const int fieldId = FieldNamed(field);
    const int track = fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId ? 1 : 0;
    const int column = grid->Column(fieldId, track);
    grid->Fill(column, cells);
    // The range is inclusive: with track 1 and two columns it ends at track 2, with one column it
    // ends where it starts.
    const int last = grid->Column(fieldId, track + columns - 1);
    // An arbitrary top edge. The table gives the pointer relative to it, so -3 becomes 97 and 16
    // becomes 116, with 15 passed as the last argument.
    const int rowTop = 100;
    QCOMPARE(DragKind(grid->Document(), grid->Index(column, pressed), grid->Indexes(column, last, from, to),
                      rowTop + pointerDy, rowTop, 15),
             kind);
}

// No cells are written for this test. The run or block a case speaks of is the dragged range,
// frames 10 to 13, and the answers follow from that range, the mode and the place under the
// pointer.
void TestCellDragRules::acceptsCellDrag_data() {
    QTest::addColumn<QString>("field"); // of the dragged cells: frames 10..13 of track 1 (0 in SOUND)
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("anchorFrame");
    QTest::addColumn<QString>("overField");
    QTest::addColumn<int>("overTrack");
    QTest::addColumn<int>("overInline");
    QTest::addColumn<int>("overFrame");
    QTest::addColumn<bool>("accepted");

    // clang-format off
    QTest::newRow("block onto another track of its field")   << "ACTION" << 2 << 11 << "ACTION" << 4 << 0 << 30 << true;
    // A block may be dropped where it was picked up; refusing would be the wrong answer for a
    // pointer that has not yet left its start.
    QTest::newRow("block onto its own cells")                << "ACTION" << 2 << 11 << "ACTION" << 1 << 0 << 11 << true;
    QTest::newRow("block onto another field")                << "ACTION" << 2 << 11 << "CELL"   << 1 << 0 << 30 << false;
    QTest::newRow("block onto the seconds")                  << "ACTION" << 2 << 11 << "SECONDS"<< 0 << 0 << 30 << false;
    // The dragged cells come from the main column of their track (sub-column 0), the target is
    // sub-column 1 of another CELL track, so the field matches and the drop is still refused.
    QTest::newRow("block onto a sub-column")                 << "CELL"   << 2 << 11 << "CELL"   << 2 << 1 << 30 << false;
    // -1 stands for the row count, the first frame number that no longer exists.
    QTest::newRow("block past the last row")                 << "ACTION" << 2 << 11 << "ACTION" << 1 << 0 << -1 << false;
    QTest::newRow("fill below the block")                    << "ACTION" << 1 << 13 << "ACTION" << 1 << 0 << 14 << true;
    // Frame 13 is the last row of the dragged block, so nothing would be filled. Frame 14 in the
    // case before is the nearest accepted target.
    QTest::newRow("fill onto the block's last row")          << "ACTION" << 1 << 13 << "ACTION" << 1 << 0 << 13 << false;
    QTest::newRow("fill into another track")                 << "ACTION" << 1 << 13 << "ACTION" << 2 << 0 << 20 << false;
    // Mode 0 is taken in SOUND, as the start of a run going up, but refused in ACTION even in the
    // same column above the block.
    QTest::newRow("upward fill of ACTION")                   << "ACTION" << 0 << 10 << "ACTION" << 1 << 0 << 5  << false;
    QTest::newRow("SOUND end further down")                  << "SOUND"  << 1 << 13 << "SOUND"  << 0 << 0 << 20 << true;
    // The end may also go up: frame 11 lies between the start 10 and the old end 13, which
    // shortens the run.
    QTest::newRow("SOUND end up inside the run")             << "SOUND"  << 1 << 13 << "SOUND"  << 0 << 0 << 11 << true;
    // The end must stay below the start row, so frame 10 is refused. The mirrored limit for the
    // start is frame 13, two cases further down.
    QTest::newRow("SOUND end onto its start")                << "SOUND"  << 1 << 13 << "SOUND"  << 0 << 0 << 10 << false;
    QTest::newRow("SOUND start further up")                  << "SOUND"  << 0 << 10 << "SOUND"  << 0 << 0 << 2  << true;
    QTest::newRow("SOUND start onto its end")                << "SOUND"  << 0 << 10 << "SOUND"  << 0 << 0 << 13 << false;
    QTest::newRow("SOUND start into the other track")        << "SOUND"  << 0 << 10 << "SOUND"  << 1 << 0 << 5  << false;
    QTest::newRow("CAMERA end further down")                 << "CAMERA" << 1 << 13 << "CAMERA" << 0 << 0 << 40 << true;
    // clang-format on
}

// Where a drag over the grid is taken: the same field, a block onto its own kind of sub-column,
// an end along its own column past what the run keeps.
void TestCellDragRules::acceptsCellDrag() {
    QFETCH(QString, field);
    QFETCH(int, mode);
    QFETCH(int, anchorFrame);
    QFETCH(QString, overField);
    QFETCH(int, overTrack);
    QFETCH(int, overInline);
    QFETCH(int, overFrame);
    QFETCH(bool, accepted);
    const int fieldId = FieldNamed(field);
    const int column = grid->Column(fieldId, fieldId == vask::SoundFieldId || fieldId == vask::CameraFieldId ? 0 : 1);
    // The third argument is the distance from the top of the block to the grabbed row. A block
    // grabbed at frame 11 passes 11 - 10 = 1; an end or a fill passes 0.
    const TimeTableMimeData data(grid->Index(column, anchorFrame), grid->Indexes(column, column, 10, 13),
                                 mode == TimeTableMimeData::BlockMove ? anchorFrame - 10 : 0, 0, mode);
    const int over = grid->Column(FieldNamed(overField), overTrack, overInline);
    // Turns the -1 of the table into the row count, which is known only once the grid exists.
    const int frame = overFrame < 0 ? grid->Document().RowCount() : overFrame;
    QCOMPARE(AcceptsCellDrag(grid->Document(), data, over, frame), accepted);
}

// Negative frames count from the end of the table, since its length is not written into the rows:
// -1 is the last row and -2 the one before it.
void TestCellDragRules::blockDropTarget_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("firstTrack"); // the dragged tracks (main columns) and frames
    QTest::addColumn<int>("lastTrack");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame");
    QTest::addColumn<int>("anchorTrack");
    QTest::addColumn<int>("anchorFrame");
    QTest::addColumn<int>("dropTrack");
    QTest::addColumn<int>("dropFrame");
    QTest::addColumn<int>("landedFirstTrack");
    QTest::addColumn<int>("landedLastTrack");
    QTest::addColumn<int>("landedFirstFrame");
    QTest::addColumn<int>("landedLastFrame"); // -1: the last row
    QTest::addColumn<int>("skippedColumns");
    QTest::addColumn<int>("skippedRows");

    // clang-format off
    QTest::newRow("inside the field")                        << "ACTION" << 1 << 2 << 10 << 12 << 2 << 11 << 4 << 20 << 3 << 4 << 19 << 21 << 0 << 0;
    // The block covers frames 2 to 5 and is grabbed at its last row, so a drop on frame 1 puts its
    // top at 1 - 3 = -2. Two rows are skipped and the other two land on frames 0 and 1.
    QTest::newRow("its top above frame 0")                   << "ACTION" << 1 << 1 << 2  << 5  << 1 << 5  << 1 << 1  << 1 << 1 << 0  << 1  << 0 << 2;
    // Tracks 0 and 1 are grabbed at track 1 and dropped on track 0, so the first dragged track
    // would lie one column left of the field and is skipped.
    QTest::newRow("left of the table")                       << "ACTION" << 0 << 1 << 10 << 11 << 1 << 10 << 0 << 30 << 0 << 0 << 30 << 31 << 1 << 0;
    // The same move as in ACTION, but two columns are skipped: the count is in grid columns, and a
    // CELL track has a sub-column beside its main one.
    QTest::newRow("left of its field, over other fields")    << "CELL"   << 0 << 1 << 10 << 11 << 1 << 10 << 0 << 30 << 0 << 0 << 30 << 31 << 2 << 0;
    // Three tracks dropped with the first on track 6 keep just that one. What runs out on the
    // right shortens the landed range and is not counted in skippedColumns.
    QTest::newRow("right of its field")                      << "ACTION" << 0 << 2 << 10 << 11 << 0 << 10 << 6 << 30 << 6 << 6 << 30 << 31 << 0 << 0;
    // Five rows dropped on the last row but one keep two. Rows lost at the bottom are not counted
    // in skippedRows, which speaks of the top alone.
    QTest::newRow("below the last row")                      << "ACTION" << 1 << 1 << 10 << 14 << 1 << 10 << 1 << -2 << 1 << 1 << -2 << -1 << 0 << 0;
    // clang-format on
}

// A moved block lands with its grabbed cell on the drop cell; what would fall above the first
// frame or left of the field is skipped, and the landed range is what gets selected.
void TestCellDragRules::blockDropTarget() {
    QFETCH(QString, field);
    QFETCH(int, firstTrack);
    QFETCH(int, lastTrack);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QFETCH(int, anchorTrack);
    QFETCH(int, anchorFrame);
    QFETCH(int, dropTrack);
    QFETCH(int, dropFrame);
    QFETCH(int, landedFirstTrack);
    QFETCH(int, landedLastTrack);
    QFETCH(int, landedFirstFrame);
    QFETCH(int, landedLastFrame);
    QFETCH(int, skippedColumns);
    QFETCH(int, skippedRows);
    const int fieldId = FieldNamed(field);
    const int rows = grid->Document().RowCount();
    // Resolves the negative frames of the table: with 168 rows, -2 becomes 166. Zero and above
    // pass through.
    auto frame = [rows](int value) { return value < 0 ? rows + value : value; };
    QList<QModelIndex> indexes;
    // Collects the main columns one track at a time. One range from the first to the last track
    // would also take in the sub-columns that lie between CELL tracks.
    for (int track = firstTrack; track <= lastTrack; ++track)
        indexes += grid->Indexes(grid->Column(fieldId, track), grid->Column(fieldId, track), firstFrame, lastFrame);
    const int anchor = grid->Column(fieldId, anchorTrack);
    // Both offsets run from the top left dragged cell to the grabbed one, rows first. The column
    // offset is a difference of grid columns, so it can be larger than the difference of track
    // numbers.
    const TimeTableMimeData data(grid->Index(anchor, anchorFrame), indexes, anchorFrame - firstFrame,
                                 anchor - grid->Column(fieldId, firstTrack), TimeTableMimeData::BlockMove);

    const BlockDropTarget target =
        BlockDropTargetAt(grid->Document(), data, grid->Column(fieldId, dropTrack), frame(dropFrame));
    QCOMPARE(target.firstColumn, grid->Column(fieldId, landedFirstTrack));
    QCOMPARE(target.lastColumn, grid->Column(fieldId, landedLastTrack));
    QCOMPARE(target.firstFrame, frame(landedFirstFrame));
    QCOMPARE(target.lastFrame, frame(landedLastFrame));
    QCOMPARE(target.skippedColumns, skippedColumns);
    QCOMPARE(target.skippedRows, skippedRows);
}

// Every pass over the source adds one more to its numbers: the value at position i is the source
// value at i modulo its length, plus 1 for the first pass, 2 for the second and so on. With 1 2 3
// the passes are 2 3 4, then 3 4 5, then 4 5 until the count is used up.
void TestCellDragRules::numberedFillValues_data() {
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("values");

    const QString tick = vask::Tick1Token;
    const QString null = vask::NullCellToken;
    // clang-format off
    QTest::newRow("1 2 3, eight frames")        << QStringList{"1", "2", "3"} << 8 << QStringList{"2", "3", "4", "3", "4", "5", "4", "5"};
    // The tick takes its place in the pattern without being counted, so the number beside it still
    // goes 2, 3.
    QTest::newRow("a tick repeats unchanged")   << QStringList{"1", tick}     << 4 << QStringList{"2", tick, "3", tick};
    // Five values from a source of three: the second pass reaches 7 and the empty cell, then the
    // count is used up. Empty and null cells are carried over as they are.
    QTest::newRow("empty and null cells kept")  << QStringList{"5", "", null} << 5 << QStringList{"6", "", null, "7", ""};
    // The first pass gives 99999; the second would give 100000 and is held at the limit.
    QTest::newRow("never above 99999")          << QStringList{"99998"}       << 3 << QStringList{"99999", "99999", "99999"};
    // The limit applies to the result and not to the source: -3 counts -2, -1, 0, 1, and the first
    // two show as 0. Limiting the source first would give 1 straight away.
    QTest::newRow("never below 0")              << QStringList{"-3"}          << 4 << QStringList{"0", "0", "0", "1"};
    // Text that is no number counts as 0, unlike the ticks, empty cells and null cells, which are
    // kept.
    QTest::newRow("no number counts from 0")    << QStringList{"A"}           << 2 << QStringList{"1", "2"};
    QTest::newRow("nothing to fill")            << QStringList{"1"}           << 0 << QStringList{};
    // clang-format on
}

void TestCellDragRules::numberedFillValues() {
    QFETCH(QStringList, source);
    QFETCH(int, count);
    QFETCH(QStringList, values);
    QCOMPARE(NumberedFillValues(source, count), values);
}

// The clipboard column shows how far the last write went. Counting to 20 from a block at 10 to 12
// fills 13 to 15, 16 to 18 and 19 to 20, and the values of that last short part, 4 and 5, are what
// remains.
void TestCellDragRules::dragFill_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("clipboard"); // values of the copy data left on the clipboard

    // clang-format off
    QTest::newRow("ACTION counted to 20")
        << "ACTION" << true << "10:1 11:2 12:3" << 20
        << "10:1 11:2 12:3 13:2 14:3 15:4 16:3 17:4 18:5 19:4 20:5" << QStringList{"4", "5"};
    // A copy repeats the same values, so the clipboard keeps the whole block 1 2 3 although the
    // last repeat has room for two cells.
    QTest::newRow("ACTION copied to 20")
        << "ACTION" << false << "10:1 11:2 12:3" << 20
        << "10:1 11:2 12:3 13:1 14:2 15:3 16:1 17:2 18:3 19:1 20:2" << QStringList{"1", "2", "3"};
    QTest::newRow("ACTION counted, a tick unchanged")
        << "ACTION" << true << "10:1 11:%1" << 15 << "10:1 11:%1 12:2 13:%1 14:3 15:%1" << QStringList{"3", "%1"};
    // Three free rows for a block of two: 6 7 fills frames 12 and 13, and the second pass is cut
    // to its first value, 7.
    QTest::newRow("CELL counted, the last block cut short")
        << "CELL" << true << "10:5 11:6" << 14 << "10:5 11:6 12:6 13:7 14:7" << QStringList{"7"};
    // The test cuts the target 400 down to the last row before it calls the view. Frames 162 to
    // 167 then take three full passes: 9 10, 10 11 and 11 12.
    QTest::newRow("ACTION counted, stopped at the last row (167)")
        << "ACTION" << true << "160:8 161:9" << 400 << "160:8 161:9 162:9 163:10 164:10 165:11 166:11 167:12"
        << QStringList{"11", "12"};
    // clang-format on
}

// Both fills write through the clipboard, select the filled range with the target current and
// make one undo step.
void TestCellDragRules::dragFill() {
    QFETCH(QString, field);
    QFETCH(bool, numbered);
    QFETCH(QString, cells);
    QFETCH(int, target);
    QFETCH(QString, after);
    QFETCH(QStringList, clipboard);
    const int column = grid->Column(FieldNamed(field), 1);
    grid->Fill(column, cells);
    // The map is sorted by frame, so its first and last keys are the bounds of the source block.
    // The cells text must not be empty, as an empty map has no such keys.
    const QMap<int, QString> source = gridtest::ParseCells(cells);
    const int first = source.firstKey();
    const int last = source.lastKey();
    const int rows = grid->Document().RowCount();
    const int end = std::min(target, rows - 1);
    // Taken after the source cells are written, so the undo below must come back to the filled
    // block and not to an empty column.
    const QString before = grid->Text(column);
    const int commits = CommitCount();

    if (numbered)
        grid->view->DragFillNumbered(column, end, first, last);
    else
        grid->view->DragFillCopy(column, end, first, last);

    QCOMPARE(grid->Text(column), after);
    // The selection starts at the source block and not at the first filled row.
    QCOMPARE(grid->Selection(), QStringLiteral("%1-%2").arg(first).arg(end));
    QCOMPARE(grid->SelectedColumns(), QList<int>{column});
    QCOMPARE(grid->view->currentIndex(), grid->Index(column, end));
    QCOMPARE(CommitCount(), commits + 1);
    QStringList held;
    // Reads the copy data back as JSON: one layer for the single column, and from each of its
    // frames the first value of the first data entry.
    const QJsonArray layers = gridtest::ClipboardCellJson().value(QStringLiteral("layers")).toArray();
    QCOMPARE(layers.size(), 1);
    for (const QJsonValue& frame : layers.at(0).toObject().value(QStringLiteral("frames")).toArray()) {
        const QJsonArray data = frame.toObject().value(QStringLiteral("data")).toArray();
        const QString value = data.at(0).toObject().value(QStringLiteral("values")).toArray().at(0).toString();
        // The table writes the tick as %1, so the token is turned back before the lists are
        // compared.
        held.append(value == vask::Tick1Token ? QStringLiteral("%1") : value);
    }
    QCOMPARE(held, clipboard);
    // Together with the commit count this shows one step for the whole fill: a single undo removes
    // all passes at once.
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(column), before);
}

// A target that is not below the block fills nothing and makes no undo step.
void TestCellDragRules::dragFillOutsideItsRangeChangesNothing() {
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->Fill(column, QStringLiteral("10:1 11:2"));
    const int commits = CommitCount();
    // The target equals the last row of the block 10 to 11, the nearest one that must do nothing.
    // The copy fill below gets a target above the block.
    grid->view->DragFillNumbered(column, 11, 10, 11);
    grid->view->DragFillCopy(column, 5, 10, 11);
    QCOMPARE(grid->Text(column), QStringLiteral("10:1 11:2"));
    QCOMPARE(CommitCount(), commits);
}

// The second case carries a payload of the right class with valid cells, so it shows that the
// class of the payload is not enough to be taken.
void TestCellDragRules::dropWithoutOwnDragRefused_data() {
    QTest::addColumn<bool>("ownPayload");
    QTest::newRow("a foreign payload") << false;
    QTest::newRow("the grid's payload, not from its own drag") << true;
}

// A drop that does not come from this view's own drag is refused with the document unchanged.
void TestCellDragRules::dropWithoutOwnDragRefused() {
    QFETCH(bool, ownPayload);
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->Fill(column, QStringLiteral("10:1 11:2 12:3"));
    const int commits = CommitCount();
    // The events hold a bare pointer to the data, so it is declared ahead of them and outlives
    // both.
    QScopedPointer<QMimeData> data;
    if (ownPayload) {
        data.reset(new TimeTableMimeData(grid->Index(column, 12), grid->Indexes(column, column, 10, 12), 0, 0,
                                         TimeTableMimeData::FillDownward));
    } else {
        data.reset(new QMimeData);
        data->setText(QStringLiteral("gavoDigitalTimeSheet Copy Data\n{}"));
    }
    // Frame 20 of the same column is a place where a downward fill of frames 10 to 12 would be
    // taken, so the refusal cannot come from the position.
    const QPoint at = grid->CellPoint(column, 20);
    QDragEnterEvent enter(at, Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->view->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    // Sent although the enter event was refused, so the drop handler has to refuse by itself and
    // cannot lean on the earlier answer.
    QDropEvent drop(at, Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->view->viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(grid->Text(column), QStringLiteral("10:1 11:2 12:3"));
    QCOMPARE(CommitCount(), commits);
}

// The moc file is included after the class because Q_OBJECT in a source file needs its generated
// code in the same translation unit.
LUMO_TEST_MAIN(TestCellDragRules)
#include "tst_cell_drag_rules.moc"
