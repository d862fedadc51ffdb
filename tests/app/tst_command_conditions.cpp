/*
 * Checks application::IsCommandConditionMet, which answers for a condition number and a
 * CommandConditionInputs, against tables of expected results. A row carries a Change value as an
 * int, and InputsFor turns it into inputs that leave the defaults only where that change says. The
 * first test asks about one condition per row on such inputs. The two refusal tests go through
 * AllowingAllBut instead, which opens everything else, so a refusal there can only come from the
 * memo being edited or from the held stroke.
 */
#include "app/command_conditions.h"
#include "common/test_main.h"

using application::CommandConditionInputs;

namespace {

// What a row changes from a new sheet (one sheet, one time table, nothing to undo, zoom 100).
enum Change {
    // Has no case of its own in InputsFor, so it stands for the default-constructed inputs.
    NewSheet,
    TimeTableMemo,
    HeaderMemo,
    NoTimeTable,
    TenSheets,
    TwoSheets,
    CurrentProject,
    TableCanUndo,
    MemoCanUndo,
    TimeTableMemoCanUndo,
    HeaderCanUndo,
    DeletedKept,
    DeletedKeptTwentyTables,
    Zoom200,
    Zoom20,
    Zoom195,
    LinkedClipFile,
};

// Starts from the defaults of CommandConditionInputs, so the rows rely on those defaults
// describing a new sheet. Changing a default there changes what every row here tests.
CommandConditionInputs InputsFor(int change) {
    CommandConditionInputs in;
    switch (change) {
    case TimeTableMemo:
        in.timeTableMemoEditing = true;
        break;
    case HeaderMemo:
        in.headerMemoEditing = true;
        break;
    case NoTimeTable:
        // Count and index change together, because a sheet without tables cannot have a current
        // one.
        in.timeTableCount = 0;
        in.currentTimeTableIndex = -1;
        break;
    case TenSheets:
        in.timeSheetCount = 10;
        break;
    case TwoSheets:
        in.timeSheetCount = 2;
        break;
    case CurrentProject:
        in.hasCurrentProject = true;
        break;
    case TableCanUndo:
        in.canUndo = true;
        in.canRedo = true;
        break;
    case MemoCanUndo:
        // canUndo is set beside the memo's flags but canRedo is not, so the row for condition 9
        // can be met only through memoCanRedo.
        in.headerMemoEditing = true;
        in.memoCanUndo = true;
        in.memoCanRedo = true;
        in.canUndo = true;
        break;
    case TimeTableMemoCanUndo:
        in.timeTableMemoEditing = true;
        // canUndo stays at its default here, so condition 8 can be met only from the memo's own
        // history.
        in.memoCanUndo = true;
        break;
    case HeaderCanUndo:
        in.canUndoHeader = true;
        in.canRedoHeader = true;
        break;
    case DeletedKept:
        in.canRecoverDeletedTimeTable = true;
        break;
    case DeletedKeptTwentyTables:
        in.canRecoverDeletedTimeTable = true;
        // Differs from DeletedKept in the table count alone, so the refusal of condition 10 comes
        // from the twenty tables.
        in.timeTableCount = 20;
        break;
    case Zoom200:
        in.zoomPercent = 200;
        break;
    case Zoom20:
        in.zoomPercent = 20;
        break;
    case Zoom195:
        // Forms a pair with Zoom200 around the upper limit of condition 13: 195 is still met, 200
        // is refused.
        in.zoomPercent = 195;
        break;
    case LinkedClipFile:
        in.hasLinkedClipFile = true;
        break;
    default:
        break;
    }
    return in;
}

// The row's change with everything else allowing every command it can.
CommandConditionInputs AllowingAllBut(int change) {
    // The change is applied first and the lines below overwrite parts of it: Zoom200 would end at
    // 150 and TenSheets at 2. Only the two memo editing flags are left as the change set them, so
    // pass changes that matter through those.
    CommandConditionInputs in = InputsFor(change);
    // Two satisfies both sheet rules at once: condition 4 refuses a single sheet and condition 3
    // refuses ten.
    in.timeSheetCount = 2;
    in.hasCurrentProject = true;
    in.canUndo = in.canRedo = in.canUndoHeader = in.canRedoHeader = true;
    in.memoCanUndo = in.memoCanRedo = true;
    in.canRecoverDeletedTimeTable = true;
    // Has to meet three zoom conditions together: 13 refuses 200, 14 refuses 20 and 15 refuses
    // 100.
    in.zoomPercent = 150;
    in.hasLinkedClipFile = true;
    return in;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data, and runs it once for
// every row that one adds. Renaming one of a pair means renaming the other.
class TestCommandConditions : public QObject {
    Q_OBJECT

private slots:
    void conditions_data();
    void conditions();
    void memoEditingRefusesAllButFour_data();
    void memoEditingRefusesAllButFour();
    void heldStrokeRefusesEveryCommand_data();
    void heldStrokeRefusesEveryCommand();
};

// Each row name begins with the condition number, so a failure says which rule broke. The changes
// are cast to int because the type streamed in must match the column's type.
void TestCommandConditions::conditions_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("met");
    QTest::newRow("0 always, even while a memo is drawn on") << 0 << int(HeaderMemo) << true;
    QTest::newRow("1 new sheet") << 1 << int(NewSheet) << true;
    QTest::newRow("1 time-table memo") << 1 << int(TimeTableMemo) << false;
    QTest::newRow("1 header memo") << 1 << int(HeaderMemo) << false;
    QTest::newRow("2 never saved") << 2 << int(NewSheet) << false;
    QTest::newRow("2 with a project") << 2 << int(CurrentProject) << true;
    QTest::newRow("3 below ten sheets") << 3 << int(NewSheet) << true;
    QTest::newRow("3 ten sheets") << 3 << int(TenSheets) << false;
    QTest::newRow("4 one sheet") << 4 << int(NewSheet) << false;
    QTest::newRow("4 two sheets") << 4 << int(TwoSheets) << true;
    QTest::newRow("5 a current time table") << 5 << int(NewSheet) << true;
    QTest::newRow("5 no time table") << 5 << int(NoTimeTable) << false;
    QTest::newRow("6 nothing in the header history") << 6 << int(NewSheet) << false;
    QTest::newRow("6 header can undo") << 6 << int(HeaderCanUndo) << true;
    QTest::newRow("7 header can redo") << 7 << int(HeaderCanUndo) << true;
    QTest::newRow("8 nothing to undo") << 8 << int(NewSheet) << false;
    QTest::newRow("8 the table can undo") << 8 << int(TableCanUndo) << true;
    QTest::newRow("8 header memo's own history") << 8 << int(MemoCanUndo) << true;
    QTest::newRow("8 time-table memo's own history") << 8 << int(TimeTableMemoCanUndo) << true;
    QTest::newRow("8 a memo without history, the table with") << 8 << int(TimeTableMemo) << false;
    QTest::newRow("9 the table can redo") << 9 << int(TableCanUndo) << true;
    QTest::newRow("9 header memo's own history") << 9 << int(MemoCanUndo) << true;
    QTest::newRow("10 nothing deleted") << 10 << int(NewSheet) << false;
    QTest::newRow("10 a deleted table kept") << 10 << int(DeletedKept) << true;
    QTest::newRow("10 kept, but twenty tables") << 10 << int(DeletedKeptTwentyTables) << false;
    QTest::newRow("11 as 5") << 11 << int(NoTimeTable) << false;
    QTest::newRow("12 as 1") << 12 << int(TimeTableMemo) << false;
    QTest::newRow("13 zoom 195") << 13 << int(Zoom195) << true;
    QTest::newRow("13 zoom 200") << 13 << int(Zoom200) << false;
    QTest::newRow("14 zoom 20") << 14 << int(Zoom20) << false;
    QTest::newRow("14 zoom 100") << 14 << int(NewSheet) << true;
    QTest::newRow("15 zoom 100") << 15 << int(NewSheet) << false;
    QTest::newRow("15 zoom 200") << 15 << int(Zoom200) << true;
    QTest::newRow("16 as 1") << 16 << int(HeaderMemo) << false;
    QTest::newRow("17 no linked file") << 17 << int(NewSheet) << false;
    QTest::newRow("17 a linked file") << 17 << int(LinkedClipFile) << true;
    // Numbers on either side of the range 0 to 17 must be answered with false. A new condition 18
    // would need this row moved up and the loops below widened.
    QTest::newRow("18 is no condition") << 18 << int(NewSheet) << false;
    QTest::newRow("-1 is no condition") << -1 << int(NewSheet) << false;
}

// For example, the row "3 ten sheets" fetches condition 3 and TenSheets, InputsFor sets
// timeSheetCount to 10, and the answer must be false.
void TestCommandConditions::conditions() {
    QFETCH(int, condition);
    QFETCH(int, change);
    QFETCH(bool, met);
    QCOMPARE(application::IsCommandConditionMet(condition, InputsFor(change)), met);
}

void TestCommandConditions::memoEditingRefusesAllButFour_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("time-table memo") << int(TimeTableMemo);
    QTest::newRow("header memo") << int(HeaderMemo);
}

// With everything else allowing, a memo being drawn on leaves only conditions 0, 4, 8 and 9.
void TestCommandConditions::memoEditingRefusesAllButFour() {
    QFETCH(int, change);
    const CommandConditionInputs in = AllowingAllBut(change);
    for (int condition = 0; condition <= 17; ++condition) {
        // Conditions 4, 8 and 9 hold here because AllowingAllBut gives two sheets and a memo that
        // can undo and redo.
        const bool allowed = condition == 0 || condition == 4 || condition == 8 || condition == 9;
        // The message is the condition number, since the row name tells only which memo was being
        // edited.
        QVERIFY2(application::IsCommandConditionMet(condition, in) == allowed, qPrintable(QString::number(condition)));
    }
}

void TestCommandConditions::heldStrokeRefusesEveryCommand_data() {
    // NewSheet leaves both memo flags unset, so in that row nothing but the held stroke can refuse
    // a command.
    QTest::addColumn<int>("change");
    QTest::newRow("the white board") << int(NewSheet);
    QTest::newRow("a time-table memo") << int(TimeTableMemoCanUndo);
    QTest::newRow("the header memo") << int(MemoCanUndo);
}

// A button held on a canvas refuses every command, those always allowed and the memo's own undo
// and redo too.
void TestCommandConditions::heldStrokeRefusesEveryCommand() {
    QFETCH(int, change);
    CommandConditionInputs in = AllowingAllBut(change);
    // Set last, on inputs that would otherwise allow at least conditions 0, 4, 8 and 9, as the
    // test above shows for both memos.
    in.strokeHeld = true;
    for (int condition = 0; condition <= 17; ++condition)
        QVERIFY2(!application::IsCommandConditionMet(condition, in), qPrintable(QString::number(condition)));
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
LUMO_TEST_MAIN(TestCommandConditions)
#include "tst_command_conditions.moc"
