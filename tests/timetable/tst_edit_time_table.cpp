// The editing engine below the keys: selection grouping, the block operations of SOUND, CAMERA
// and CELL's second sub-column, dialog endings, the repeat-mark test and the rules the paste uses.

#include "common/test_main.h"
#include "model/lumo_column.h"
#include "timetable/edit_time_table.h"
#include "timetable/edit_time_table_action.h"
#include "timetable/edit_time_table_cell.h"
#include "timetable/repeat_mode.h"
#include "typing_test_support.h"

using namespace application;
using gridtest::CommitCount;
using gridtest::ScopedSetting;
using gridtest::TypingGrid;

namespace {

// "frame:value:id" per cell of a camera column (value 0; value 1 holds "v" + frame).
void FillBlocks(const TypingGrid& grid, int column, const QString& spec) {
    // An empty spec yields no items and leaves the column untouched; the rows about empty ranges
    // use this.
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        const int frame = parts.at(0).toInt();
        const int id = parts.at(2).toInt();
        grid.Document().SetCellValueAtColumn(column, frame, 0, 0, gridtest::TokenOf(parts.at(1)), id, 0);
        // Every filled frame gets a second value too, "v14" for frame 14, so a test can see
        // whether an operation cleared value 1 or left it alone.
        grid.Document().SetCellValueAtColumn(column, frame, 0, 1, QStringLiteral("v") + QString::number(frame), id, 0);
    }
}

// The block 10-19 of the examples: a camera work (id 0) at 10 with hyphens to 19.
QString CameraBlock(int head = 10, int last = 19, int id = 0) {
    // With the defaults this gives "10:7:0 11:%|:0" and so on to "19:%|:0". When head and last are
    // equal only the head is written.
    QStringList cells{QString::number(head) + QStringLiteral(":7:") + QString::number(id)};
    for (int frame = head + 1; frame <= last; ++frame)
        cells.append(QString::number(frame) + QStringLiteral(":%|:") + QString::number(id));
    return cells.join(QLatin1Char(' '));
}

// Turns an inclusive range into the start and count that ColumnIndexes takes: 14 to 15 becomes two
// frames from 14.
QList<QModelIndex> Frames(const TimeTableView* view, int column, int from, int to) {
    return view->ColumnIndexes(column, from, to - from + 1);
}

} // namespace

// Most tests call the editor's methods directly, without keys or dialogs, on a grid that init
// makes new for each of them, and read the result back from the document.
class TestEditTimeTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupsTheSelectionByLayer();
    void keysOutsideTheEditedFieldsChangeNothing_data();
    void keysOutsideTheEditedFieldsChangeNothing();
    void blockOperations_data();
    void blockOperations();
    void blockReachingTheLastRow();
    void selectRunAt_data();
    void selectRunAt();
    void finishDialogEdit();
    void repeatMarkCells_data();
    void repeatMarkCells();
    void typedValueWhilePasting_data();
    void typedValueWhilePasting();
    void adjustAfterRange_data();
    void adjustAfterRange();
    void printableText_data();
    void printableText();

private:
    QScopedPointer<TypingGrid> grid;
};

void TestEditTimeTable::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("EditTimeTableTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestEditTimeTable::init() {
    grid.reset(new TypingGrid);
}

void TestEditTimeTable::cleanup() {
    grid.reset();
}

void TestEditTimeTable::groupsTheSelectionByLayer() {
    const TimeTableView* view = grid->view;
    EditTimeTable* editor = view->Editor();
    const int first = grid->Column(vask::ActionFieldId, 0);
    const int second = grid->Column(vask::ActionFieldId, 1);
    const int cell = grid->Column(vask::CellFieldId);
    // Out of order, one frame twice, and a column of another field.
    const QList<QModelIndex> selection = {view->CellIndex(second, 4), view->CellIndex(first, 6),
                                          view->CellIndex(cell, 5),   view->CellIndex(first, 3),
                                          view->CellIndex(first, 4),  view->CellIndex(first, 3)};
    // Layer 0 holds frames 6, 3, 4 and 3 again. Sorted and without the duplicate that is 3, 4, 6,
    // and the gap at 5 splits it into two runs. Layer 1 adds the third run; the CELL index is
    // ignored.
    const QVector<QList<QModelIndex>> runs = editor->GroupSelectionByLayer(selection, vask::ActionFieldId);
    QCOMPARE(runs.size(), 3);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(runs.at(0), (QList<QModelIndex>{view->CellIndex(first, 3), view->CellIndex(first, 4)}));
    QCOMPARE(runs.at(1), QList<QModelIndex>{view->CellIndex(first, 6)});
    QCOMPARE(runs.at(2), QList<QModelIndex>{view->CellIndex(second, 4)});
    QCOMPARE(editor->GroupSelectionByLayer(selection, vask::CellFieldId).size(), 1);
    // An empty selection gives no runs at all, not one empty run.
    QVERIFY(editor->GroupSelectionByLayer({}, vask::ActionFieldId).isEmpty());
}

void TestEditTimeTable::keysOutsideTheEditedFieldsChangeNothing_data() {
    QTest::addColumn<int>("fieldId");
    QTest::newRow("seconds column") << 1;
    QTest::newRow("frame-number column") << 2;
}

void TestEditTimeTable::keysOutsideTheEditedFieldsChangeNothing() {
    QFETCH(int, fieldId);
    const int column = grid->Column(fieldId);
    TimeTableView* view = grid->view;
    const QModelIndex index = view->CellIndex(column, 30);
    const int before = CommitCount();
    // One key of each kind: a digit, 0, Return and Delete. The text "5" goes along with every key,
    // so even the text of an event must not reach these columns.
    for (const int key : {int(Qt::Key_5), int(Qt::Key_0), int(Qt::Key_Return), int(Qt::Key_Delete)})
        view->Editor()->InputKey(index, {index}, key, false, false, false, QStringLiteral("5"));
    QCOMPARE(grid->Document().CellValueAtColumn(column, 30, 0, 0), QString());
    QCOMPARE(CommitCount(), before);
    QVERIFY(!view->Editor()->InputPending());
}

// A CAMERA column; ids (0, 1) unless a row says otherwise. Cells as "frame:value:id".
void TestEditTimeTable::blockOperations_data() {
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The inclusive range of frames whose value 0 must be empty afterwards. It can be wider than
    // the selection, because the operations follow whole blocks.
    QTest::addColumn<QString>("emptied");
    // The frame that becomes the head of the part left below the cut, or -1 when no part goes on
    // there.
    QTest::addColumn<int>("newHead");
    // Tells whether value 1 of the emptied frames survives. In these rows that holds for the
    // "blocks" operation and not for the other two.
    QTest::addColumn<bool>("otherValuesStay");
    const QString block = CameraBlock();
    // One selected frame in the middle is enough to empty the whole block, 10 to 19.
    QTest::newRow("blocks in selection: inside") << block << "blocks" << 14 << 14 << "10-19" << -1 << true;
    QTest::newRow("blocks in selection: empty ends") << ""
                                                     << "blocks" << 30 << 33 << "30-33" << -1 << true;
    QTest::newRow("blocks in selection: head to head") << block << "blocks" << 10 << 10 << "10-19" << -1 << true;
    // Frames 10 to 13 keep the head and stay a block. The part below the cut, 16 to 19, goes
    // although it was not selected.
    QTest::newRow("trimming: keeps the part above") << block << "trimming" << 14 << 15 << "14-19" << -1 << false;
    // Cutting 11 to 12 would leave the head alone at 10. The block goes on below instead: 10 is
    // emptied and 13 takes over the head's values.
    QTest::newRow("trimming: head moves below") << block << "trimming" << 11 << 12 << "10-12" << 13 << false;
    // Cutting 11 to 18 would leave one frame above and one below. Neither is kept as a block, so
    // all of 10 to 19 is emptied.
    QTest::newRow("trimming: one frame would remain") << block << "trimming" << 11 << 18 << "10-19" << -1 << false;
    // The cell at 5 has an id outside the list {0, 1} but lies in the range and is emptied. The
    // block 8 to 19 loses its top two frames and starts again at 10.
    QTest::newRow("trimming: other id cut at the bottom")
        << QStringLiteral("5:3:5 ") + CameraBlock(8, 19, 1) << "trimming" << 5 << 9 << "5-9" << 10 << false;
    QTest::newRow("trimming: empty range") << ""
                                           << "trimming" << 30 << 31 << "30-31" << -1 << false;
    // The same selection as in the first trimming row, but here nothing stays above: the block
    // goes from its head at 10 down to 19.
    QTest::newRow("whole blocks: from the head") << block << "whole" << 14 << 15 << "10-19" << -1 << false;
    QTest::newRow("whole blocks: head alone") << block << "whole" << 10 << 10 << "10-19" << -1 << false;
    // The block met at the top of the range goes entirely, 10 to 12. The one met at the bottom
    // loses only 13 and 14 and gets a new head at 15.
    QTest::newRow("whole blocks: another block below")
        << CameraBlock(10, 12) + QLatin1Char(' ') + CameraBlock(13, 19, 1) << "whole" << 11 << 14 << "10-14" << 15
        << false;
}

void TestEditTimeTable::blockOperations() {
    QFETCH(QString, cells);
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, emptied);
    QFETCH(int, newHead);
    QFETCH(bool, otherValuesStay);
    const vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(vask::CameraFieldId);
    FillBlocks(*grid, column, cells);
    // Taken before the operation, because frames outside the emptied range are compared with what
    // they held at this point.
    const QString before = gridtest::ColumnText(document, column);
    TimeTableView* view = grid->view;
    EditTimeTable* editor = view->Editor();
    const QModelIndex index = view->CellIndex(column, from);
    const QList<QModelIndex> selection = Frames(view, column, from, to);
    // Counted after the cells are filled. The operations change the document but must not commit,
    // which leaves that step to their caller.
    const int commits = CommitCount();
    if (operation == QLatin1String("blocks"))
        editor->ClearBlocksInSelection(index, 0, selection);
    else if (operation == QLatin1String("trimming"))
        editor->ClearRangeTrimmingBlocks(index, 0, selection, {0, 1});
    else
        editor->ClearRangeWithWholeBlocks(index, 0, selection, {0, 1});
    QCOMPARE(CommitCount(), commits);

    // "14-19" is split at the hyphen into 14 and 19, and both ends belong to the range.
    const int firstEmptied = emptied.section(QLatin1Char('-'), 0, 0).toInt();
    const int lastEmptied = emptied.section(QLatin1Char('-'), 1, 1).toInt();
    const QMap<int, QString> was = gridtest::ParseCells(before);
    // Every row of the sheet is checked, not just the block, so a change far from the selection
    // fails the test as well.
    for (int frame = 0; frame < document.RowCount(); ++frame) {
        const QString& value = document.CellValueAtColumn(column, frame, 0, 0);
        const QString& second = document.CellValueAtColumn(column, frame, 0, 1);
        if (frame >= firstEmptied && frame <= lastEmptied) {
            QVERIFY2(value.isEmpty(), qPrintable(QString::number(frame)));
            const bool hadSecond = was.contains(frame);
            // Value 1 may remain only in a frame that was filled before. In the row with the empty
            // range 30 to 33 there was none, so it has to be empty even though other values stay.
            QCOMPARE(second.isEmpty(), !(otherValuesStay && hadSecond));
            if (operation != QLatin1String("blocks"))
                QCOMPARE(document.CellIdAtColumn(column, frame, 0), 0);
        } else if (frame == newHead) {
            // The head of the block that went on below, with the values of its old head.
            QCOMPARE(value, QStringLiteral("7"));
            QVERIFY(second.startsWith(QLatin1Char('v')));
        } else {
            // A frame that was not filled before is missing from the map, which then gives an
            // empty string, so it must still be empty.
            QCOMPARE(value, was.value(frame));
        }
    }
}

void TestEditTimeTable::blockReachingTheLastRow() {
    const vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(vask::CameraFieldId);
    const int last = document.RowCount() - 1;
    // The block ends on the last row, so there is no following cell that could mark its end.
    FillBlocks(*grid, column, CameraBlock(last - 5, last));
    int start = 0;
    int end = 0;
    // The search starts inside the block and has to widen both ways: up to the head and down to
    // the last row without running past it.
    QVERIFY(grid->view->Editor()->FindRunWithId(column, last - 3, last - 2, 0, {0}, &start, &end));
    QCOMPARE(start, last - 5);
    QCOMPARE(end, last);
    // The same frames with an id that is not in the list: the result is false and both ends are
    // set to -1, overwriting the values of the search before.
    QVERIFY(!grid->view->Editor()->FindRunWithId(column, last - 3, last - 2, 0, {1}, &start, &end));
    QCOMPARE(start, -1);
    QCOMPARE(end, -1);
    // The part above the cut stays a block; what lies below it goes with the clear.
    TimeTableView* view = grid->view;
    view->Editor()->ClearRangeTrimmingBlocks(view->CellIndex(column, last - 2), 0,
                                             Frames(view, column, last - 2, last - 1), {0});
    // arg replaces only a percent sign that is followed by a number, so the "%|" marks pass
    // through unchanged.
    QCOMPARE(gridtest::ColumnText(document, column),
             QString("%1:7 %2:%| %3:%|").arg(last - 5).arg(last - 4).arg(last - 3));
}

void TestEditTimeTable::selectRunAt_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selection");
    // The single selected frame is replaced by the run it lies in.
    QTest::newRow("one frame inside the block") << 16 << 16 << QList<int>{0} << true << 10 << 19 << "10-19";
    // The frame belongs to a block, but one of another id. That counts as nothing found, and the
    // selection stays on 16.
    QTest::newRow("one frame, other id") << 16 << 16 << QList<int>{1} << false << -1 << -1 << "16-16";
    QTest::newRow("one empty frame") << 30 << 30 << QList<int>{0} << false << -1 << -1 << "30-30";
    // The run is found from frame 10 on and reported whole, while the selection of several frames
    // is left as the user made it, even though it starts above the block.
    QTest::newRow("several frames keep the selection") << 5 << 12 << QList<int>{0} << true << 10 << 19 << "5-12";
}

void TestEditTimeTable::selectRunAt() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, ids);
    QFETCH(bool, found);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selection);
    // The frames used here, 5 to 30, partly lie in the head dummy rows, which are hidden
    // otherwise, and a hidden row cannot be selected.
    grid->view->ShowHeadDummyRows(true);
    const int column = grid->Column(vask::CameraFieldId);
    FillBlocks(*grid, column, CameraBlock());
    grid->Select(column, from, to);
    TimeTableView* view = grid->view;
    // The starting values differ from what each row expects, so the compares fail if the call does
    // not write its results.
    int foundColumn = -1;
    int foundStart = 0;
    int foundEnd = 0;
    QCOMPARE(view->Editor()->SelectRunAt(view->CellIndex(column, from), 0, view->SelectedIndexList(), ids, &foundColumn,
                                         &foundStart, &foundEnd),
             found);
    // The column is reported even when no run is found; only start and end turn into -1.
    QCOMPARE(foundColumn, column);
    QCOMPARE(foundStart, start);
    QCOMPARE(foundEnd, end);
    QCOMPARE(grid->Selection(), selection);
}

void TestEditTimeTable::finishDialogEdit() {
    TimeTableView* view = grid->view;
    EditTimeTable* editor = view->Editor();
    const int column = grid->Column(vask::SoundFieldId);
    grid->Select(column, 30, 32);
    // Takes the focus away from the grid, so the check below proves that the call gives it back.
    grid->other->setFocus();
    int before = CommitCount();
    // The first argument is false, so nothing is committed and the selection stays, although the
    // second argument asks for a step.
    editor->FinishDialogEdit(false, true, false);
    QCOMPARE(CommitCount(), before);
    QCOMPARE(grid->Selection(), QStringLiteral("30-32"));
    QCOMPARE(view->currentIndex().row(), 30);
    QVERIFY(view->hasFocus());

    // Accepted without a step: one commit, and the selection remains where it was.
    editor->FinishDialogEdit(true, false, false);
    QCOMPARE(CommitCount(), before + 1);
    QCOMPARE(grid->Selection(), QStringLiteral("30-32"));

    before = CommitCount();
    // Accepted with a step: the selection moves down by its own length, so the three frames 30 to
    // 32 become 33 to 35.
    editor->FinishDialogEdit(true, true, false);
    QCOMPARE(CommitCount(), before + 1);
    QCOMPARE(grid->Selection(), QStringLiteral("33-35"));
    // The third argument turns the step around, from 33 to 35 back to 30 to 32.
    editor->FinishDialogEdit(true, true, true);
    QCOMPARE(grid->Selection(), QStringLiteral("30-32"));
}

void TestEditTimeTable::repeatMarkCells_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("inMarking");
    QTest::newRow("null mark") << 0 << vask::NullCellToken << 1 << true;
    QTest::newRow("hyphen mark") << 0 << vask::HyphenToken << 1 << true;
    // The same mark as in the first row, so here the id alone decides: with 0 the cell does not
    // count as part of a marking.
    QTest::newRow("id 0") << 0 << vask::NullCellToken << 0 << false;
    // The reverse case: the id is 1, but this token does not count.
    QTest::newRow("range being edited") << 0 << vask::RepeatEditingToken << 1 << false;
    QTest::newRow("empty") << 0 << QString() << 1 << false;
    QTest::newRow("not ACTION") << int(vask::CellFieldId) << vask::NullCellToken << 1 << false;
}

void TestEditTimeTable::repeatMarkCells() {
    QFETCH(int, fieldId);
    QFETCH(QString, mark);
    QFETCH(int, id);
    QFETCH(bool, inMarking);
    vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(fieldId);
    // ACTION keeps the marks in entry 1; a CELL row has one entry, so the mark goes into entry 0.
    document.SetCellValueAtColumn(column, 30, fieldId == 0 ? 1 : 0, 0, mark, id, 0);
    RepeatMode* repeat = grid->view->RepeatState();
    QCOMPARE(repeat->CanRelease(document.ColumnAt(column), 30), inMarking);
    // Row 31 holds no mark. The next two checks ask for the rows just outside the sheet, -1 and
    // RowCount, which must be answered with false as well.
    QVERIFY(!repeat->CanRelease(document.ColumnAt(column), 31));
    QVERIFY(!repeat->CanRelease(document.ColumnAt(column), -1));
    QVERIFY(!repeat->CanRelease(document.ColumnAt(column), document.RowCount()));
}

void TestEditTimeTable::typedValueWhilePasting_data() {
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("pasting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    // An 8 stands at frame 32, but with neither flag set it does not count as a value being
    // entered, so the result is empty.
    QTest::newRow("nothing typed, nothing pasted") << false << false << "8"
                                                   << "";
    QTest::newRow("typed") << true << false << "8"
                           << "8";
    QTest::newRow("pasted") << false << true << "8"
                            << "8";
    // Frame 30 already holds 3 down to 32, so a pasted 3 brings no new drawing and is reported as
    // empty.
    QTest::newRow("pasted drawing already held") << false << true << "3"
                                                 << "";
    // Unlike an equal drawing, a mark equal to the held one is still reported.
    QTest::newRow("pasted mark equal to the held one stays") << false << true << "%X"
                                                             << "%X";
}

void TestEditTimeTable::typedValueWhilePasting() {
    QFETCH(bool, pending);
    QFETCH(bool, pasting);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    const int column = grid->Column(vask::ActionFieldId);
    // Frame 30 supplies the value held at 32. It is 3 in most rows, and the mark itself in the
    // last row, because that case needs both to be equal.
    const QString spec =
        value == QLatin1String("%X") ? QStringLiteral("30:%X 32:%X") : QStringLiteral("30:3 32:") + value;
    grid->Fill(column, spec);
    EditTimeTable* editor = grid->view->Editor();
    // The flags are set by hand, so the lookup is tested without typing or pasting anything.
    editor->SetInputPending(pending);
    editor->SetPasting(pasting);
    QCOMPARE(editor->ActionEditor()->TypedValue(column, 32), gridtest::TokenOf(typed));
    editor->SetPasting(false);
    editor->SetInputPending(false);
}

// What the frame after a pasted range becomes (a CELL column; auto-complete decides nothing here).
void TestEditTimeTable::adjustAfterRange_data() {
    QTest::addColumn<QString>("cells");
    // Goes straight to AdjustAfterRange as its last argument. The first row of a pair such as the
    // null cell rows below runs without the check, the second with it.
    QTest::addColumn<bool>("checkNext");
    QTest::addColumn<QString>("after");
    // The range is frames 32-33, already written.
    QTest::newRow("the drawing below continues") << "30:3 32:5 34:7" << false << "30:3 32:5 34:7";
    // After the range is written, 5 is held from 32 on, so the 5 at 34 says nothing new and is
    // removed. The different drawing at 36 stays.
    QTest::newRow("a repeat of the new drawing goes") << "32:5 34:5 36:6" << false << "32:5 36:6";
    // The repeat need not touch the range: the 5 at 36 goes although 34 and 35 are empty.
    QTest::newRow("a later repeat goes too") << "32:5 36:5" << false << "32:5";
    // The range was emptied, so the 3 from frame 30 would run on through it. The null cell at 34
    // ends it, and the 3 at 36 stays because it no longer repeats the value held before it.
    QTest::newRow("held drawing ends in a null cell") << "30:3 32: 36:3" << false << "30:3 34:%X 36:3";
    QTest::newRow("checked: written when the next value differs") << "30:3 32: 36:3" << true << "30:3 34:%X 36:3";
    QTest::newRow("checked: kept when the next value differs")
        << "30:3 32:5 34:7 36:8" << true << "30:3 32:5 34:7 36:8";
}

void TestEditTimeTable::adjustAfterRange() {
    QFETCH(QString, cells);
    QFETCH(bool, checkNext);
    QFETCH(QString, after);
    const int column = grid->Column(vask::CellFieldId);
    grid->Fill(column, cells);
    // Both ends are included, so the first frame that may be adjusted is 34.
    grid->view->Editor()->CellEditor()->AdjustAfterRange(column, 32, 33, checkNext);
    QCOMPARE(grid->Text(column), after);
}

void TestEditTimeTable::printableText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("printable");
    QTest::newRow("letter") << "a" << true;
    QTest::newRow("digits") << "12" << true;
    QTest::newRow("kana") << "あ" << true;
    // This character takes two UTF-16 units. Looked at one by one, neither half is printable, so
    // the test has to work on whole code points.
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600") << true;
    // A key event without text must not count as typing.
    QTest::newRow("empty") << "" << false;
    // This row and the next two hold the control characters that key events can carry as text:
    // Escape, Ctrl+C and Delete.
    QTest::newRow("escape") << "\x1b" << false;
    QTest::newRow("ctrl+c") << "\x03" << false;
    QTest::newRow("delete") << "\x7f" << false;
    // One control character rejects the whole text, even after a printable letter.
    QTest::newRow("letter and control") << "a\x01" << false;
}

void TestEditTimeTable::printableText() {
    QFETCH(QString, text);
    QFETCH(bool, printable);
    QCOMPARE(EditTimeTableCutNo::IsPrintableText(text), printable);
}

LUMO_TEST_MAIN(TestEditTimeTable)
#include "tst_edit_time_table.moc"
