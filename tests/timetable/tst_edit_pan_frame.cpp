// The editor of a CELL track's second sub-column on a real grid: typed numbers, the keys that
// clear moves, and the move-point dialog run for real and answered from a timer.

#include "common/test_main.h"
#include "dialog_answer.h"
#include "settings/application_texts.h"
#include "timetable/cell_move_point_dialog.h"
#include "timetable/edit_time_table_pan_frame.h"
#include "typing_test_support.h"

#include <QComboBox>

using namespace application;
using gridtest::CommitCount;
using gridtest::DialogAnswer;
using gridtest::Press;
using gridtest::TypingGrid;

namespace {

// Every frame of the column with value 0 or 1 set, as "frame:value0/value1:id".
QString Cells(const vask::LumoDocument& document, int column) {
    // Both values come from entry 0. A frame is left out when both are empty, so a cleared frame
    // that still holds an end point shows up, as in "40:/F:0".
    QStringList cells;
    for (int frame = 0; frame < document.RowCount(); ++frame) {
        QString value = document.CellValueAtColumn(column, frame, 0, 0);
        const QString second = document.CellValueAtColumn(column, frame, 0, 1);
        if (value.isEmpty() && second.isEmpty())
            continue;
        // The hyphen token is swapped for a bar to keep the expected strings short: a frame inside
        // a move reads "41:|:1".
        if (value == vask::HyphenToken)
            value = QStringLiteral("|");
        // The slash is joined to the second value and vanishes with it. Values C and F with id 1
        // at frame 40 give "40:C/F:1", while a lone 7 with id 2 at frame 50 gives "50:7:2".
        cells.append(QStringLiteral("%1:%2%3:%4")
                         .arg(frame)
                         .arg(value, second.isEmpty() ? QString() : QLatin1Char('/') + second)
                         .arg(document.CellIdAtColumn(column, frame, 0)));
    }
    return cells.join(QLatin1Char(' '));
}

// The boxes are found by type. Choose relies on the order in which they are returned, start point
// first and end point second.
QList<QComboBox*> PointBoxes(CellMovePointDialog* dialog) {
    return dialog->findChildren<QComboBox*>();
}

void Choose(CellMovePointDialog* dialog, const QString& start, const QString& end) {
    PointBoxes(dialog).at(0)->setCurrentText(start);
    PointBoxes(dialog).at(1)->setCurrentText(end);
}

// The text Cells gives for the move that FillMoveAndNumber writes: the head at 40 holds both
// points, the five frames below hold the hyphen, and all six carry id 1.
const QString MoveAt40 = QStringLiteral("40:C/F:1 41:|:1 42:|:1 43:|:1 44:|:1 45:|:1");

} // namespace

// Each test gets a new grid from init, sends keys through it and compares three things: the column
// as text, the number of commits and, where it matters, the selection.
class TestEditPanFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void returnOnSeveralFramesAsksForAMove();
    void returnOnOneFrameEditsTheMoveUnderIt();
    void cancelWritesNothing();
    void storedPointsThatAreNoLetter_data();
    void storedPointsThatAreNoLetter();
    void dialogBoxes();

private:
    // Asks the grid on each call instead of keeping the number, because init replaces the grid
    // before each test. The last argument picks the second sub-column.
    int Column() const { return grid->Column(vask::CellFieldId, 0, 1); }
    // A move C to F over 40..45 and a typed 7 at 50, committed.
    void FillMoveAndNumber() const {
        // The third argument of ColumnIndexes is a count, so 40 and 6 cover frames 40 to 45.
        EditTimeTablePanFrame* editor = grid->view->Editor()->PanFrameEditor();
        editor->WriteMove(grid->view->CellIndex(Column(), 40), grid->view->ColumnIndexes(Column(), 40, 6),
                          QStringLiteral("C"), QStringLiteral("F"), false);
        // The number stands apart from the move, with frames 46 to 49 empty between them, so a
        // test can show that changing the one leaves the other alone.
        grid->Document().SetCellValueAtColumn(Column(), 50, 0, 0, QStringLiteral("7"), CellNumberCellId, 0);
        // Ends the preparation with its own commit. Tests read CommitCount after this call, so
        // only the commits caused by their keys are counted.
        DocumentHolder::CommitEdit();
    }

    QScopedPointer<TypingGrid> grid;
};

void TestEditPanFrame::initTestCase() {
    // Runs once, before any dialog opens. The dialog tests depend on the texts: they press buttons
    // by captions such as "OK" and compare the window title.
    gridtest::InitPreferences(QStringLiteral("EditPanFrameTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
    RegisterApplicationTexts(vask::TextCatalogue::Instance());
}

void TestEditPanFrame::init() {
    grid.reset(new TypingGrid);
    // The sub-column is hidden in a new sheet.
    grid->Document().SetInlineHidden(vask::CellFieldId, 0, 1, false);
    // The view must be rebuilt after the sub-column is shown, before a test asks for its column or
    // selects in it.
    grid->view->ReloadTimeTable();
    QCoreApplication::processEvents();
}

void TestEditPanFrame::cleanup() {
    grid.reset();
}

void TestEditPanFrame::keys_data() {
    // Each row starts from the move at 40 to 45 and the number at 50. "from" and "to" are the
    // selected frames, both included, and "commits" counts those caused by the keys alone.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("commits");
    const QString number = QStringLiteral(" 50:7:2");
    // The digits are collected first and count as one edit: 1, 2 and Return leave 12 with id 2 and
    // make one commit, not one per digit.
    QTest::newRow("digits and Return write a number") << 60 << 60 << "1 2 Ret" << MoveAt40 + number + " 60:12:2" << 1;
    QTest::newRow("Tab ends a number too") << 60 << 60 << "4 Tab" << MoveAt40 + number + " 60:4:2" << 1;
    // The meaning of 0 depends on whether a number has been started. After 3 it makes 30; as the
    // first key it clears, as a later row shows.
    QTest::newRow("0 after a digit is appended") << 60 << 60 << "3 0 Ret" << MoveAt40 + number + " 60:30:2" << 1;
    // A number stops at five digits. The sixth key is dropped without ending the input, so Return
    // still writes 12345.
    QTest::newRow("a sixth digit is not added")
        << 60 << 60 << "1 2 3 4 5 6 Ret" << MoveAt40 + number + " 60:12345:2" << 1;
    QTest::newRow("Backspace takes the last digit") << 60 << 60 << "1 2 Bs Ret" << MoveAt40 + number + " 60:1:2" << 1;
    // A digit typed at 42 takes away the whole block 40 to 45, not just its own frame. The end
    // point F stays behind in value 1 of frame 40, now with id 0.
    QTest::newRow("a digit over a move clears it first") << 42 << 42 << "9 Ret"
                                                         << "40:/F:0 42:9:2" + number << 1;
    // No Return follows here: 0 as the first key commits by itself and leaves no input pending.
    QTest::newRow("0 first clears the move and commits") << 42 << 42 << "0"
                                                         << "40:/F:0" + number << 1;
    // The selection starts below the head of the move and reaches past the number. Head frame 40
    // is emptied too although it is not selected, and a single commit covers both blocks.
    QTest::newRow("Delete clears the blocks under the selection") << 41 << 52 << "Del"
                                                                  << "40:/F:0" << 1;
    QTest::newRow("letters do nothing") << 42 << 42 << "a B" << MoveAt40 + number << 0;
}

void TestEditPanFrame::keys() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(QString, cells);
    QFETCH(int, commits);
    FillMoveAndNumber();
    // Read after the preparation, which makes a commit of its own.
    const int before = CommitCount();
    grid->Select(Column(), from, to);
    grid->Type(keys);
    QCOMPARE(Cells(grid->Document(), Column()), cells);
    QCOMPARE(CommitCount() - before, commits);
    // Holds for every row, including those without Return or Tab: no half-typed number may be left
    // when the keys are done.
    QVERIFY(!grid->view->Editor()->InputPending());
}

void TestEditPanFrame::returnOnSeveralFramesAsksForAMove() {
    const int before = CommitCount();
    QString shown;
    // The answer must exist before the key is sent. The dialog runs modally inside Type, which
    // returns only after the dialog has been closed.
    DialogAnswer<CellMovePointDialog> answer([&](CellMovePointDialog* dialog) {
        shown = dialog->StartPoint() + dialog->EndPoint();
        Choose(dialog, QStringLiteral("C"), QStringLiteral("F"));
        Press(dialog, QStringLiteral("OK"));
    });
    // The six selected frames become the length of the move, so the result must equal MoveAt40.
    grid->Select(Column(), 40, 45);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    // Start and end are joined into one string: a new move is offered with A as its start and B as
    // its end.
    QCOMPARE(shown, QStringLiteral("AB"));
    QCOMPARE(Cells(grid->Document(), Column()), MoveAt40);
    QCOMPARE(CommitCount() - before, 1);
    // Unlike a camera work's, the move's selection steps on below it, as after a typed number.
    QCOMPARE(grid->Selection(), QStringLiteral("46-51"));
    // One undo step takes it away.
    QVERIFY(grid->Document().Undo());
    QCOMPARE(Cells(grid->Document(), Column()), QString());
}

void TestEditPanFrame::returnOnOneFrameEditsTheMoveUnderIt() {
    FillMoveAndNumber();
    const int before = CommitCount();
    QString shown;
    QString selectionWhileOpen;
    DialogAnswer<CellMovePointDialog> answer([&](CellMovePointDialog* dialog) {
        shown = dialog->StartPoint() + dialog->EndPoint();
        // Read while the dialog is open, because the selection is widened from frame 43 to the
        // whole move 40 to 45 before the dialog appears and may step on after OK.
        selectionWhileOpen = grid->Selection();
        Choose(dialog, QStringLiteral("D"), QStringLiteral("F"));
        Press(dialog, QStringLiteral("OK"));
    });
    grid->Select(Column(), 43, 43);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(shown, QStringLiteral("CF"));
    QCOMPARE(selectionWhileOpen, QStringLiteral("40-45"));
    QCOMPARE(Cells(grid->Document(), Column()), QStringLiteral("40:D/F:1 41:|:1 42:|:1 43:|:1 44:|:1 45:|:1 50:7:2"));
    QCOMPARE(CommitCount() - before, 1);
    // Ends the first answer before another is set up, so a dialog opened by the next key could be
    // met and counted by "none" alone.
    answer.Stop();

    // Return on one frame outside any move asks nothing.
    DialogAnswer<CellMovePointDialog> none([](CellMovePointDialog* dialog) { dialog->reject(); });
    grid->Select(Column(), 50, 50);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(none.Seen(), 0);
    // Still the one commit from the edit above; Return on the number at 50 added none.
    QCOMPARE(CommitCount() - before, 1);
}

void TestEditPanFrame::cancelWritesNothing() {
    FillMoveAndNumber();
    const int before = CommitCount();
    DialogAnswer<CellMovePointDialog> answer([](CellMovePointDialog* dialog) {
        Choose(dialog, QStringLiteral("X"), QStringLiteral("Y"));
        Press(dialog, QStringLiteral("Cancel"));
    });
    // The selection covers the number at 50. If the range were cleared before the dialog is
    // confirmed, Cancel would lose that number.
    grid->Select(Column(), 47, 55);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(Cells(grid->Document(), Column()), MoveAt40 + QStringLiteral(" 50:7:2"));
    QCOMPARE(CommitCount(), before);
    QCOMPARE(grid->Selection(), QStringLiteral("47-55"));
    QCOMPARE(grid->window.focusWidget(), grid->view);
}

// Points from a damaged file: the dialog starts on "A" for anything that is not one letter A-Z.
void TestEditPanFrame::storedPointsThatAreNoLetter_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty start") << ""
                                 << "B"
                                 << "AB";
    QTest::newRow("digits") << "12"
                            << "12"
                            << "AA";
    // Lower case is not converted: "c" is shown as A, not as C. The end point is judged on its own
    // and keeps its Z.
    QTest::newRow("lower case") << "c"
                                << "Z"
                                << "AZ";
    QTest::newRow("two letters") << "AB"
                                 << "CD"
                                 << "AA";
    QTest::newRow("empty end") << "Q"
                               << ""
                               << "QA";
    // "[" directly follows Z and "@" directly precedes A in the character table, so this row tests
    // both borders of the accepted range.
    QTest::newRow("beyond Z") << "["
                              << "@"
                              << "AA";
}

void TestEditPanFrame::storedPointsThatAreNoLetter() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    // Written past the dialog, whose boxes offer only A to Z and so could not produce these
    // values.
    grid->Document().SetCellValueAtColumn(Column(), 40, 0, 0, start, CellMoveCellId, 0);
    grid->Document().SetCellValueAtColumn(Column(), 40, 0, 1, end, CellMoveCellId, 0);
    // Hyphens with the move's id make frames 40 to 44 one block. Return at 42 can then find the
    // move even when its start value is empty.
    grid->view->Editor()->SetValueRange(Column(), 41, 44, 0, 0, vask::HyphenToken, CellMoveCellId);
    DocumentHolder::CommitEdit();
    QString seen;
    DialogAnswer<CellMovePointDialog> answer([&](CellMovePointDialog* dialog) {
        seen = dialog->StartPoint() + dialog->EndPoint();
        Press(dialog, QStringLiteral("Cancel"));
    });
    grid->Select(Column(), 42, 42);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(seen, shown);
}

void TestEditPanFrame::dialogBoxes() {
    // The points are passed as positions counted from 0, so 2 is C and 25 is Z. The dialog is
    // built but never run; its getters must answer from the constructor's arguments alone.
    CellMovePointDialog dialog(2, 25, grid->view->CellIndex(Column(), 40), grid->view->ColumnIndexes(Column(), 40, 3),
                               true, grid->view);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Input the moving point of cell"));
    for (QComboBox* box : PointBoxes(&dialog)) {
        QCOMPARE(box->count(), 26);
        QCOMPARE(box->itemText(0), QStringLiteral("A"));
        QCOMPARE(box->itemText(25), QStringLiteral("Z"));
        QCOMPARE(box->width(), 60);
    }
    QCOMPARE(dialog.StartPoint(), QStringLiteral("C"));
    QCOMPARE(dialog.EndPoint(), QStringLiteral("Z"));
    QVERIFY(dialog.IsEdit());
    QCOMPARE(dialog.Selection().size(), 3);
}

LUMO_TEST_MAIN(TestEditPanFrame)
#include "tst_edit_pan_frame.moc"
