/*
 * Checks the record that holds a sheet's time tables, header, free texts and undo histories. Live
 * tables, their histories and their baselines sit in parallel lists, and adding, removing, moving
 * or recovering a table has to change them together. An edit goes to the live table first; a push
 * then stores the step from the baseline to the new state, and it applies to the current table, so
 * one must be selected. Later tests cover copies that share data until a write, and the memory
 * that histories may use.
 */
#include "common/test_main.h"
#include "model/pundo_memento.h"
#include "model/time_sheet_record.h"

#include <QPainter>

#include <algorithm>

using vask::PLumoTimeTableInfo;
using vask::TimeSheetRecord;

namespace {

const QMap<int, int>& FieldOrder = vask::FieldIdMap;
// Cell values in these tests go into this field, with the other coordinates held at 0, so a frame
// number alone names a cell.
constexpr int CellField = 4;

QString Value(const PLumoTimeTableInfo& table, int frame) {
    return table.CellValue(CellField, 0, 0, frame, 0, 0);
}

void SetValue(PLumoTimeTableInfo& table, int frame, const QString& text) {
    table.SetCellValue(CellField, 0, 0, frame, 0, 0, text, 0, 0);
}

QImage FilledImage(int width, int height) {
    QImage image(width, height, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::white);
    return image;
}

// Paints a 3 x 3 blue corner on a white image. If the pixels are shared, the painter detaches the
// image first, so other holders keep the white version.
void DrawOn(QImage& image) {
    QPainter painter(&image);
    painter.fillRect(0, 0, 3, 3, Qt::blue);
}

// A sheet holding tables named by `names`; table k gets k + 1 committed edits, so the size of a
// history tells which table it belongs to.
void AddTables(TimeSheetRecord& record, const QStringList& names) {
    // With names A, B, C the histories get 1, 2 and 3 entries, and C holds "C" in frames 0, 1 and
    // 2. The last table is left as the current one.
    for (const QString& name : names) {
        record.AddTimeTable(name, 0, -1, 24, 24, false, FieldOrder);
        const int index = record.TimeTableCount() - 1;
        // Adding a table does not select it, and a push goes to the current table, so the
        // selection has to come first.
        record.SetCurrentTimeTableIndex(index);
        for (int edit = 0; edit <= index; ++edit) {
            SetValue(*record.TimeTableAt(index), edit, name);
            // Pushed inside the loop, so each edit becomes an entry of its own.
            record.PushTimeTableUndo();
        }
    }
}

// The three parallel vectors hold the same tables in the same order: the baseline of table i has
// its name and the history of table i its number of edits (from `edits`, by name).
void VerifyAligned(const TimeSheetRecord& record, const QStringList& order, const QMap<QString, int>& edits) {
    // The counts are compared before the loop indexes the lists. A failing QCOMPARE returns from
    // this helper, so no index beyond the end is read.
    QCOMPARE(record.TimeTableNames(), order);
    QCOMPARE(record.TimeTableUndos().size(), order.size());
    QCOMPARE(record.TimeTableSnapshots().size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(record.TimeTableSnapshots().at(i).name, order.at(i));
        // The edit count serves as a fingerprint: a history that stayed behind when its table
        // moved would have the wrong one.
        QCOMPARE(record.TimeTableUndos().at(i)->Count(), edits.value(order.at(i)));
    }
}

} // namespace

class TestTimeSheetRecord : public QObject {
    Q_OBJECT

private slots:
    void newRecord();
    void addTimeTable();
    void addCopyOfTimeTable();
    void listEditsKeepVectorsAligned_data();
    void listEditsKeepVectorsAligned();
    void removeReplacesTheRecoverableTable();
    void recoveredTableUndoesToItsContent();
    void recoverMarksModified();
    void baselineRules();
    void replaceKeepsUndoOnTheLiveTable();
    void undoAndRedoMarkModified_data();
    void undoAndRedoMarkModified();
    void pushWithoutCurrentTableDoesNothing();
    void resetHeaderKeepsRectangleAndMemo();
    void resetEmptiesTheSheet();
    void clearTimeTablesKeepsTheRemovedTable();
    void deepCopyIsIndependent();
    void deepCopyKeepsWhatItSaw();
    void oneCellEditCostsOneInline();
    void replacedFreeTextsComeBackAndCount();
    void freeTextsEditedSinceAreKept();
    void redrawnWhiteBoardCountsItsPixels();
};

void TestTimeSheetRecord::newRecord() {
    const TimeSheetRecord record(100, 300, FieldOrder);
    QCOMPARE(record.TimeTableCount(), 0);
    QCOMPARE(record.CurrentTimeTableIndex(), -1);
    QVERIFY(record.CurrentTimeTable().isNull());
    QVERIFY(!record.IsModified());
    // The flag starts set and stays so until a caller clears it.
    QVERIFY(record.IsHeaderLayoutPending());
    QCOMPARE(record.HeaderUndo()->Count(), 0);
    QCOMPARE(record.HeaderUndo()->MaxEntries(), 300);
    // 100 megabytes, which is 104857600 bytes.
    QCOMPARE(record.HeaderUndo()->MemoryLimitBytes(), 100 * 1048576);
    // The header baseline exists from the start, so the first header push already has a state to
    // go back to.
    QCOMPARE(record.HeaderSnapshot().episode, record.Header()->episode);
    QCOMPARE(record.HeaderSnapshot().workSlip, record.Header()->workSlip);
    QCOMPARE(record.DefaultLayout().RowCount(), 144);
    QVERIFY(!record.DefaultText().isNull());
    QVERIFY(record.DefaultMemo().layers.isEmpty());
    QCOMPARE(record.DefaultViewPosition().column, 0);
    QVERIFY(!record.CanRecoverDeletedTimeTable());
}

void TestTimeSheetRecord::addTimeTable() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("one"), 2, -1, 24, 24, false, FieldOrder);
    // Adding a table neither selects it nor marks the sheet as modified; callers that want either
    // must do it themselves.
    QCOMPARE(record.CurrentTimeTableIndex(), -1);
    QVERIFY(!record.IsModified());
    const QSharedPointer<PLumoTimeTableInfo> first = record.TimeTableAt(0);
    // 192 is the 144 rows of the default layout plus 24 and 24; the second table below has 144 +
    // 12 + 12 = 168.
    QCOMPARE(first->RowCount(), 192);
    QCOMPARE(first->colorId, 2);
    // Set on the live table without a push, so the second table can have these texts only from the
    // live first one.
    first->operatorName = QStringLiteral("op");
    first->direction = QStringLiteral("pan left");

    record.AddTimeTable(QStringLiteral("two"), 3, -1, 12, 12, false, FieldOrder);
    const QSharedPointer<PLumoTimeTableInfo> second = record.TimeTableAt(1);
    QCOMPARE(second->name, QStringLiteral("two"));
    QCOMPARE(second->RowCount(), 168);
    QCOMPARE(second->operatorName, QStringLiteral("op"));
    QCOMPARE(second->direction, QStringLiteral("pan left"));
    // The baseline carries the inherited texts too; without them, undoing the first edit of the
    // new table would blank them.
    QCOMPARE(record.TimeTableSnapshots().at(1).operatorName, QStringLiteral("op"));
    QCOMPARE(record.TimeTableUndos().at(1)->Count(), 0);
    // Each table has its own history object, so a push or undo on one leaves the other alone.
    QVERIFY(record.TimeTableUndos().at(0) != record.TimeTableUndos().at(1));
}

void TestTimeSheetRecord::addCopyOfTimeTable() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("source"), 1, -1, 24, 24, false, FieldOrder);
    PLumoTimeTableInfo& source = *record.TimeTableAt(0);
    // Not pushed, so the value is in the live source but not in its baseline. Finding it in the
    // copy shows that the live table is what gets copied.
    SetValue(source, 30, QStringLiteral("7"));
    source.SetViewPosition(5, 60);
    source.operatorName = QStringLiteral("op");

    // Source index 0 with the flag set copies content and layout: the sizes are passed as 0, yet
    // the copy has the source's 192 rows. Name and colour come from the arguments.
    record.AddTimeTable(QStringLiteral("copy"), 4, 0, 0, 0, true, FieldOrder);
    PLumoTimeTableInfo& copy = *record.TimeTableAt(1);
    QCOMPARE(copy.name, QStringLiteral("copy"));
    QCOMPARE(copy.colorId, 4);
    // The view position is not taken over: the source stands at column 5, frame 60, and the copy
    // starts at 0, 0.
    QCOMPARE(copy.viewColumn, 0);
    QCOMPARE(copy.viewFrame, 0);
    QCOMPARE(copy.RowCount(), 192);
    QCOMPARE(Value(copy, 30), QStringLiteral("7"));
    QCOMPARE(copy.operatorName, QStringLiteral("op"));

    // Writing to the copy must reach neither the source nor the copy's own baseline, which both
    // still read "7".
    SetValue(copy, 30, QStringLiteral("8"));
    QCOMPARE(Value(source, 30), QStringLiteral("7"));
    QCOMPARE(Value(record.TimeTableSnapshots().at(1), 30), QStringLiteral("7"));
}

void TestTimeSheetRecord::listEditsKeepVectorsAligned_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("order");

    // Tables A, B, C; "current" is selected before the operation, a and b are its arguments.
    QTest::newRow("remove the middle one") << "remove" << 1 << 0 << 0 << QStringList{"A", "C"};
    QTest::newRow("remove the first") << "remove" << 0 << 0 << 0 << QStringList{"B", "C"};
    QTest::newRow("remove the last") << "remove" << 2 << 0 << 0 << QStringList{"A", "B"};
    // The table is taken out first and then inserted at the target index: A leaves B, C and goes
    // in at 2, which gives B, C, A.
    QTest::newRow("move 0 to 2") << "move" << 0 << 0 << 2 << QStringList{"B", "C", "A"};
    QTest::newRow("move 2 to 0") << "move" << 2 << 2 << 0 << QStringList{"C", "A", "B"};
    // Moving a table onto its own place changes neither the order nor the histories.
    QTest::newRow("move 1 to 1") << "move" << 1 << 1 << 1 << QStringList{"A", "B", "C"};
    QTest::newRow("recover the first at the end") << "remove, recover" << 0 << 0 << 0 << QStringList{"B", "C", "A"};
    QTest::newRow("add a copy of B") << "copy" << 0 << 1 << 0 << QStringList{"A", "B", "C", "D"};
}

void TestTimeSheetRecord::listEditsKeepVectorsAligned() {
    QFETCH(QString, operation);
    QFETCH(int, current);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QStringList, order);

    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A", "B", "C"});
    // Expected history sizes by name, matching the edits made by AddTables. D is listed with 0
    // because a new table starts with an empty history.
    QMap<QString, int> edits{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 0}};
    record.SetCurrentTimeTableIndex(current);

    if (operation == QLatin1String("remove")) {
        record.RemoveTimeTable();
    } else if (operation == QLatin1String("move")) {
        record.MoveTimeTable(a, b);
        // The selection follows the moved table to its new index.
        QCOMPARE(record.CurrentTimeTableIndex(), b);
    } else if (operation == QLatin1String("remove, recover")) {
        record.RemoveTimeTable();
        // Recovering also pushes a step on the current table, so this selection decides which
        // history grows: B goes from 2 entries to 3.
        record.SetCurrentTimeTableIndex(0);
        record.RecoverDeletedTimeTable();
        // The recovered table starts a new history; the push lands on the current table (B).
        edits["A"] = 0;
        edits["B"] += 1;
    } else if (operation == QLatin1String("copy")) {
        record.AddTimeTable(QStringLiteral("D"), 0, a, 24, 24, false, FieldOrder);
    }
    VerifyAligned(record, order, edits);
}

void TestTimeSheetRecord::removeReplacesTheRecoverableTable() {
    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A", "B", "C"});
    // Cleared so that the flag checked below can come only from the removal.
    record.SetModified(false);
    const QSharedPointer<PLumoTimeTableInfo> b = record.TimeTableAt(1);
    record.SetCurrentTimeTableIndex(1);
    record.RemoveTimeTable();
    QVERIFY(record.IsModified());
    // The index stays at 1 and now names C, which moved up into the gap. That is why the second
    // removal takes C.
    QCOMPARE(record.CurrentTimeTableIndex(), 1);
    QVERIFY(record.CanRecoverDeletedTimeTable());
    QCOMPARE(record.DeletedTimeTables(), (QList<QSharedPointer<PLumoTimeTableInfo>>{b}));

    const QSharedPointer<PLumoTimeTableInfo> c = record.TimeTableAt(1);
    record.RemoveTimeTable();
    // One removed table is kept at a time: removing C pushes B out of the list.
    QCOMPARE(record.DeletedTimeTables(), (QList<QSharedPointer<PLumoTimeTableInfo>>{c}));

    // Only A is left now, so the current index has to be valid again before the recovery pushes
    // its step.
    record.SetCurrentTimeTableIndex(0);
    record.RecoverDeletedTimeTable();
    QVERIFY(!record.CanRecoverDeletedTimeTable());
    // The same object comes back, not a copy, and it is put at the end of the list.
    QVERIFY(record.TimeTableAt(1) == c);
    // Frame 2 is the last one AddTables filled for C, so the content survived the removal.
    QCOMPARE(Value(*c, 2), QStringLiteral("C"));
}

void TestTimeSheetRecord::recoveredTableUndoesToItsContent() {
    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A", "B"});
    record.SetCurrentTimeTableIndex(0);
    record.RemoveTimeTable();
    record.RecoverDeletedTimeTable();
    // The extra parentheses keep the preprocessor from splitting the braced list into two macro
    // arguments at its comma.
    QCOMPARE(record.TimeTableNames(), (QStringList{"B", "A"}));
    QCOMPARE(record.TimeTableUndos().at(1)->Count(), 0);
    // The baseline is taken from the recovered table itself. An empty one would make the first
    // undo below wipe the table.
    QCOMPARE(Value(record.TimeTableSnapshots().at(1), 0), QStringLiteral("A"));

    record.SetCurrentTimeTableIndex(1);
    // The reference stays usable across the undo because undo writes into the live table object
    // and does not replace it.
    PLumoTimeTableInfo& restored = *record.TimeTableAt(1);
    SetValue(restored, 0, QStringLiteral("edited"));
    record.PushTimeTableUndo();
    QVERIFY(record.Undo());
    // The first undo gives the restored table back, not an empty table.
    QCOMPARE(Value(restored, 0), QStringLiteral("A"));
    QCOMPARE(restored.name, QStringLiteral("A"));
}

void TestTimeSheetRecord::recoverMarksModified() {
    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A"});
    record.SetCurrentTimeTableIndex(0);
    record.RemoveTimeTable();
    // With no current table the recovery has nothing to push a step on, so the modified flag
    // checked below has to be set by the recovery itself.
    record.SetCurrentTimeTableIndex(-1);
    record.SetModified(false); // saved with no table left
    record.RecoverDeletedTimeTable();
    QCOMPARE(record.TimeTableCount(), 1);
    QVERIFY(record.IsModified());
}

void TestTimeSheetRecord::baselineRules() {
    using Memento = vask::PUndoMemento<PLumoTimeTableInfo>;
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    PLumoTimeTableInfo& live = *record.TimeTableAt(0);
    const QSharedPointer<vask::PUndoManager> history = record.TimeTableUndos().at(0);

    SetValue(live, 10, QStringLiteral("1"));
    record.PushTimeTableUndo();
    const auto* first = dynamic_cast<Memento*>(history->Entry(1));
    QVERIFY(first != nullptr);
    // The entry's before state is the baseline from before the edit, where frame 10 was still
    // empty.
    QCOMPARE(Value(*first->Before(), 10), QStringLiteral(""));
    // The entry owns a separate snapshot. A pointer to the list element would change its content
    // as soon as the baseline is renewed.
    QVERIFY(first->Before().data() != &record.TimeTableSnapshots().at(0));
    // Held so that the snapshot outlives the entry dropped below; its address then cannot be
    // reused, and the later pointer comparison is meaningful.
    const QSharedPointer<PLumoTimeTableInfo> firstBefore = first->Before();

    // Undo also moves the baseline back, so the next push starts from the state before the first
    // edit.
    QVERIFY(record.Undo());
    QCOMPARE(Value(live, 10), QStringLiteral(""));
    SetValue(live, 11, QStringLiteral("2"));
    record.PushTimeTableUndo();
    QCOMPARE(history->Count(), 1);
    // The undone entry was dropped; the new one starts where it started.
    QVERIFY(dynamic_cast<Memento*>(history->Entry(1))->Before() == firstBefore);

    // Clearing renews the baseline from the live table.
    record.ClearTimeTableUndo();
    QCOMPARE(history->Count(), 0);
    // Frame 11 holds an edit, so a baseline reading "2" was renewed from the live table and not
    // set to an empty one.
    QCOMPARE(Value(record.TimeTableSnapshots().at(0), 11), QStringLiteral("2"));
}

void TestTimeSheetRecord::replaceKeepsUndoOnTheLiveTable() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    // Holds the table object itself, to show later that the replacement did not swap it for
    // another.
    const QSharedPointer<PLumoTimeTableInfo> slot = record.TimeTableAt(0);
    SetValue(*slot, 0, QStringLiteral("first edit"));
    record.PushTimeTableUndo();

    // Copied from the live table, so the two differ just in the name and in the value at frame 0.
    auto replacement = QSharedPointer<PLumoTimeTableInfo>::create(*slot);
    replacement->name = QStringLiteral("imported");
    SetValue(*replacement, 0, QStringLiteral("imported"));
    // The content is written into the existing table object. Earlier entries refer to that object,
    // so swapping the pointer would leave them restoring a table the sheet no longer shows.
    record.ReplaceCurrentTimeTable(replacement);
    record.PushTimeTableUndo();

    QVERIFY(record.TimeTableAt(0) == slot);
    QCOMPARE(slot->name, QStringLiteral("imported"));
    // Steps back over the import, which restores the name as well as the cell; the second undo
    // then takes back the edit made before it.
    QVERIFY(record.Undo());
    QCOMPARE(Value(*record.TimeTableAt(0), 0), QStringLiteral("first edit"));
    QCOMPARE(record.TimeTableAt(0)->name, QStringLiteral("T"));
    QVERIFY(record.Undo());
    QCOMPARE(Value(*record.TimeTableAt(0), 0), QStringLiteral(""));
    // The caller's object is a source only: later edits of the sheet do not reach it.
    QCOMPARE(Value(*replacement, 0), QStringLiteral("imported"));
}

void TestTimeSheetRecord::undoAndRedoMarkModified_data() {
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<int>("pushes");
    QTest::addColumn<bool>("stepped");

    QTest::newRow("table undo") << false << false << 1 << true;
    QTest::newRow("table redo") << false << true << 1 << true;
    QTest::newRow("header undo") << true << false << 1 << true;
    QTest::newRow("header redo") << true << true << 1 << true;
    // With no pushes there is no entry to step over: the call has to return false and leave the
    // sheet unmodified.
    QTest::newRow("table undo with nothing to undo") << false << false << 0 << false;
    QTest::newRow("header redo with nothing to redo") << true << true << 0 << false;
}

void TestTimeSheetRecord::undoAndRedoMarkModified() {
    QFETCH(bool, header);
    QFETCH(bool, redo);
    QFETCH(int, pushes);
    QFETCH(bool, stepped);

    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    for (int i = 0; i < pushes; ++i) {
        if (header) {
            // Header steps follow the same pattern as table steps: change the live object, then
            // push.
            record.Header()->scene = QString::number(i);
            record.PushHeaderUndo();
        } else {
            SetValue(*record.TimeTableAt(0), i, QStringLiteral("x"));
            record.PushTimeTableUndo();
        }
    }
    // A redo needs an undone step, so one is undone first. This happens before the flag is cleared
    // and so does not affect the result.
    if (redo && pushes > 0)
        QVERIFY(header ? record.UndoHeader() : record.Undo());
    record.SetModified(false); // saved

    const bool result =
        header ? (redo ? record.RedoHeader() : record.UndoHeader()) : (redo ? record.Redo() : record.Undo());
    QCOMPARE(result, stepped);
    // The flag follows the return value: a step that happened marks the sheet as modified, a call
    // without effect does not.
    QCOMPARE(record.IsModified(), stepped);
}

void TestTimeSheetRecord::pushWithoutCurrentTableDoesNothing() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    // The table exists but was not selected. The push is ignored and does not fall back to the
    // first table.
    record.PushTimeTableUndo();
    QVERIFY(!record.IsModified());
    QCOMPARE(record.TimeTableUndos().at(0)->Count(), 0);
}

void TestTimeSheetRecord::resetHeaderKeepsRectangleAndMemo() {
    TimeSheetRecord record(100, 300, FieldOrder);
    // Read again after ResetHeader(), so the reset has to empty this same header object and not
    // put a new one in its place.
    vask::PLumoHeaderInfo& header = *record.Header();
    header.episode = QStringLiteral("1");
    header.cut = QStringLiteral("2");
    header.backgroundImageFileName = QStringLiteral("bg.png");
    header.backgroundImageRect = QRect(0, 0, 10, 10);
    header.showHeadDummy = true;
    header.workSlip.works[0].enable = true;
    header.compositeSlipMemo.opacity = 50;
    // Gives the history an entry, so the count of 0 below shows that the reset cleared it.
    record.PushHeaderUndo();

    record.ResetHeader();
    QVERIFY(header.episode.isEmpty() && !header.episode.isNull());
    QVERIFY(header.cut.isEmpty());
    QVERIFY(header.backgroundImageFileName.isEmpty());
    QVERIFY(!header.showHeadDummy);
    QCOMPARE(header.workSlip, vask::PLumoWorkSlipInfo());
    QCOMPARE(header.backgroundImageRect, QRect(0, 0, 10, 10));
    QCOMPARE(header.compositeSlipMemo.opacity, 50);
    QCOMPARE(record.HeaderUndo()->Count(), 0);
    // The baseline has to keep the same parts as the live header; with an emptied baseline,
    // undoing the next header edit would lose the memo opacity and the rectangle.
    QCOMPARE(record.HeaderSnapshot().compositeSlipMemo.opacity, 50);
    QCOMPARE(record.HeaderSnapshot().backgroundImageRect, QRect(0, 0, 10, 10));
}

void TestTimeSheetRecord::resetEmptiesTheSheet() {
    TimeSheetRecord record(100, 300, FieldOrder);
    // The setup gives Reset something to clear in each place: tables, a recoverable table, free
    // texts, the layout flag and a header step.
    AddTables(record, {"A", "B"});
    record.RemoveTimeTable();
    record.SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    record.SetHeaderLayoutPending(false);
    record.Header()->scene = QStringLiteral("9");
    record.PushHeaderUndo();

    record.Reset(FieldOrder);
    QCOMPARE(record.TimeTableCount(), 0);
    QCOMPARE(record.TimeTableUndos().size(), 0);
    QCOMPARE(record.TimeTableSnapshots().size(), 0);
    QCOMPARE(record.CurrentTimeTableIndex(), -1);
    QVERIFY(!record.CanRecoverDeletedTimeTable());
    QVERIFY(record.FreeKeyTexts().isEmpty());
    QVERIFY(record.IsHeaderLayoutPending());
    QVERIFY(!record.IsModified());
    // The header is fetched again here, since no reference was held across the reset.
    QVERIFY(record.Header()->scene.isEmpty());
    QCOMPARE(record.HeaderUndo()->Count(), 0);
}

void TestTimeSheetRecord::clearTimeTablesKeepsTheRemovedTable() {
    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A", "B"});
    record.RemoveTimeTable();
    record.Header()->cut = QStringLiteral("5");
    record.SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    // Unlike Reset(), this clears just the tables with their histories and baselines; the removed
    // table, the header and the free texts stay.
    record.ClearTimeTables();
    QCOMPARE(record.TimeTableCount(), 0);
    QCOMPARE(record.TimeTableUndos().size(), 0);
    QCOMPARE(record.TimeTableSnapshots().size(), 0);
    QCOMPARE(record.CurrentTimeTableIndex(), -1);
    QVERIFY(record.CanRecoverDeletedTimeTable());
    QCOMPARE(record.Header()->cut, QStringLiteral("5"));
    QCOMPARE(record.FreeKeyTexts().size(), 1);
}

void TestTimeSheetRecord::deepCopyIsIndependent() {
    TimeSheetRecord record(100, 300, FieldOrder);
    AddTables(record, {"A", "B"});
    record.SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    record.Header()->episode = QStringLiteral("ep");

    TimeSheetRecord copy;
    record.DeepCopyTo(copy);
    QCOMPARE(copy.TimeTableNames(), (QStringList{"A", "B"}));
    QCOMPARE(copy.CurrentTimeTableIndex(), 1);
    QCOMPARE(copy.FreeKeyTexts(), record.FreeKeyTexts());
    // Different pointers: the copy has table and header objects of its own, even where their
    // contents are equal.
    QVERIFY(copy.TimeTableAt(1) != record.TimeTableAt(1));
    QVERIFY(copy.Header() != record.Header());
    // The copy carries content and no history: its header history is null and its list of table
    // histories is empty.
    QVERIFY(copy.HeaderUndo().isNull());
    QCOMPARE(copy.TimeTableUndos().size(), 0);

    // Live edits, an undo and a header change leave the copy as it was.
    SetValue(*record.TimeTableAt(1), 1, QStringLiteral("changed"));
    record.TimeTableAt(1)->name = QStringLiteral("renamed");
    record.PushTimeTableUndo();
    QVERIFY(record.Undo());
    // The push made three entries for B, so two undos go past the change and past the second
    // original edit. Frame 1 is then empty in the live table but still "B" in the copy.
    QVERIFY(record.Undo());
    record.Header()->episode = QStringLiteral("other");
    QCOMPARE(Value(*copy.TimeTableAt(1), 1), QStringLiteral("B"));
    QCOMPARE(Value(*copy.TimeTableAt(1), 0), QStringLiteral("B"));
    QCOMPARE(copy.TimeTableAt(1)->name, QStringLiteral("B"));
    QCOMPARE(copy.Header()->episode, QStringLiteral("ep"));
}

// The autosave copy costs no walk of rows and no pixels: it shares every container and image with
// the live table, and the live table's writers detach before they write, so the copy keeps what
// it saw through cell edits, strokes drawn on a shared layer image and new layers.
void TestTimeSheetRecord::deepCopyKeepsWhatItSaw() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    PLumoTimeTableInfo& live = *record.TimeTableAt(0);
    SetValue(live, 30, QStringLiteral("7"));
    // One image goes into each place that can hold drawings: the white board, a cell memo and the
    // header's slip memo.
    live.whiteBoard.layers.append({FilledImage(16, 16), true, 100});
    live.MutableCellMemo(CellField, 2, 0, 40, 0)->layers.append({FilledImage(4, 4), true, 100});
    record.Header()->compositeSlipMemo.layers.append({FilledImage(8, 8), true, 100});
    const PLumoTimeTableInfo seen = live;
    // copy() forces separate pixels. A plain assignment would share the buffer, and a write that
    // failed to detach would then change the reference as well.
    const QImage boardPixels = live.whiteBoard.layers.at(0).Pixmap().copy();
    const QImage cellPixels = live.CellMemo(CellField, 2, 0, 40, 0)->layers.at(0).Pixmap().copy();
    const QImage slipPixels = record.Header()->compositeSlipMemo.layers.at(0).Pixmap().copy();

    TimeSheetRecord copy;
    record.DeepCopyTo(copy);
    const PLumoTimeTableInfo& copied = *copy.TimeTableAt(0);
    QVERIFY(&copied != &live);
    QVERIFY(copy.Header() != record.Header());
    // Checks sharing before any write: the copy must use the same containers and pixel buffers as
    // the live sheet. isSharedWith and constBits do not detach, so the check leaves the sharing as
    // it is.
    QVERIFY(copied.fields.isSharedWith(live.fields));
    QVERIFY(copied.whiteBoard.layers.isSharedWith(live.whiteBoard.layers));
    QCOMPARE(copied.whiteBoard.layers.at(0).Pixmap().constBits(), live.whiteBoard.layers.at(0).Pixmap().constBits());
    QCOMPARE(copy.Header()->compositeSlipMemo.layers.at(0).Pixmap().constBits(),
             record.Header()->compositeSlipMemo.layers.at(0).Pixmap().constBits());

    // One edit changes a filled cell and the next fills an empty one; both are checked in the copy
    // below.
    SetValue(live, 30, QStringLiteral("8"));
    SetValue(live, 31, QStringLiteral("9"));
    DrawOn(live.whiteBoard.layers[0].EditablePixmap());
    DrawOn(live.MutableCellMemo(CellField, 2, 0, 40, 0)->layers[0].EditablePixmap());
    DrawOn(record.Header()->compositeSlipMemo.layers[0].EditablePixmap());
    // Appending changes the layer list itself and not an image, so the list has to detach
    // separately from the pixels.
    live.whiteBoard.layers.append({FilledImage(16, 16), true, 100});
    live.MutableCellMemo(CellField, 3, 0, 50, 0)->layers.append({FilledImage(4, 4), true, 100});

    QCOMPARE(copied, seen);
    QVERIFY(copied != live);
    QCOMPARE(Value(copied, 30), QStringLiteral("7"));
    QCOMPARE(Value(copied, 31), QString(""));
    QCOMPARE(copied.whiteBoard.layers.size(), 1);
    // No memo was set at this place in the copy, yet the lookup gives an object with no layers, so
    // the result can be dereferenced.
    QCOMPARE(copied.CellMemo(CellField, 3, 0, 50, 0)->layers.size(), 0);
    QCOMPARE(copied.whiteBoard.layers.at(0).Pixmap(), boardPixels);
    QCOMPARE(copied.CellMemo(CellField, 2, 0, 40, 0)->layers.at(0).Pixmap(), cellPixels);
    QCOMPARE(copy.Header()->compositeSlipMemo.layers.at(0).Pixmap(), slipPixels);
    // Shows that the strokes did change the live images, so the unchanged copy above proves
    // something.
    QVERIFY(live.whiteBoard.layers.at(0).Pixmap() != boardPixels);
    QVERIFY(record.Header()->compositeSlipMemo.layers.at(0).Pixmap() != slipPixels);
}

void TestTimeSheetRecord::oneCellEditCostsOneInline() {
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    PLumoTimeTableInfo& live = *record.TimeTableAt(0);
    // The cost of storing each row of one inline in full; this table has 192 rows.
    const qint64 inlineRowBytes = qint64(live.RowCount()) * qint64(sizeof(vask::PLumoKomaInfo));

    SetValue(live, 50, QStringLiteral("3"));
    record.PushTimeTableUndo();
    SetValue(live, 51, QStringLiteral("4"));
    record.PushTimeTableUndo();
    // Measures the second entry, where both the before and the after state already hold an edit.
    const int size = record.TimeTableUndos().at(0)->Entry(2)->Size();
    // The edit copies the chunk of rows it lands in, which is the whole inline of a short table.
    const qint64 chunkBytes =
        qint64(std::min(live.RowCount(), int(vask::PLumoKomaRows::ChunkRows))) * qint64(sizeof(vask::PLumoKomaInfo));
    // The upper bound is about two full inlines. An entry that counted every inline of the table
    // would go over it.
    QVERIFY2(size >= chunkBytes && size < 2 * inlineRowBytes + 4096,
             qPrintable(QStringLiteral("%1 bytes for a row vector of %2").arg(size).arg(inlineRowBytes)));
}

void TestTimeSheetRecord::redrawnWhiteBoardCountsItsPixels() {
    // Each redraw of a 1000 x 1000 white board leaves an old drawing of about 4 MB behind; a
    // 10 MB history keeps only the last few of them however high the entry limit.
    TimeSheetRecord record(10, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    PLumoTimeTableInfo& live = *record.TimeTableAt(0);
    live.whiteBoard.layers.append({FilledImage(1000, 1000), true, 100});
    const qint64 layerBytes = vask::ImageBytes(live.whiteBoard.layers.at(0).Pixmap());
    // Renews the baseline now that the layer is there, so the first redraw already leaves an old
    // drawing behind.
    record.ClearTimeTableUndo();

    for (int i = 0; i < 8; ++i) {
        // Each round paints the same square, yet the image detaches each time because the latest
        // snapshot shares it. Every push therefore keeps one more old drawing.
        DrawOn(live.whiteBoard.layers[0].EditablePixmap());
        record.PushTimeTableUndo();
    }
    const QSharedPointer<vask::PUndoManager> history = record.TimeTableUndos().at(0);
    qint64 held = 0;
    for (int i = 1; i <= history->Count(); ++i)
        held += history->Entry(i)->Size();
    QVERIFY(history->Entry(history->Count())->Size() >= layerBytes);
    QVERIFY(held <= 10 * 1048576);
    // Whole drawings that fit in the limit: with 4000000 bytes each, 10485760 / 4000000 gives 2,
    // although eight were pushed.
    QCOMPARE(history->Count(), int(10 * 1048576 / layerBytes));
}

// An edit that replaced the free texts gives them back on undo and sets them again on redo; the
// texts it keeps for that count against the history's memory, so large ones are evicted like a
// large table.
void TestTimeSheetRecord::replacedFreeTextsComeBackAndCount() {
    using Texts = QVector<QPair<QString, QString>>;
    // 300000 characters take 600000 bytes as UTF-16, more than half of 1048576. Each call builds a
    // new string, so the comparisons below go by content.
    const auto large = [](QChar c) { return Texts{{QStringLiteral("k"), QString(300000, c)}}; };
    TimeSheetRecord record(1, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    const QSharedPointer<vask::PUndoManager> history = record.TimeTableUndos().at(0);

    record.SetFreeKeyTexts(large('a'));
    SetValue(*record.TimeTableAt(0), 0, QStringLiteral("1"));
    // The argument is the set of texts from before the edit; the record already holds the new
    // ones. Passing the new texts here would make undo restore the wrong set.
    record.PushTimeTableUndo(Texts{});
    record.SetFreeKeyTexts(large('b'));
    SetValue(*record.TimeTableAt(0), 1, QStringLiteral("2"));
    record.PushTimeTableUndo(large('a'));
    QCOMPARE(history->Count(), 2);
    // One step restores the texts and the table together: back to the 'a' texts and an empty frame
    // 1.
    QVERIFY(record.Undo());
    QCOMPARE(record.FreeKeyTexts(), large('a'));
    QCOMPARE(Value(*record.TimeTableAt(0), 1), QStringLiteral(""));
    QVERIFY(record.Undo());
    QCOMPARE(record.FreeKeyTexts(), Texts{});
    QVERIFY(record.Redo());
    QVERIFY(record.Redo());
    QCOMPARE(record.FreeKeyTexts(), large('b'));
    QCOMPARE(Value(*record.TimeTableAt(0), 1), QStringLiteral("2"));

    // Each of the two large texts kept is more than half the megabyte: the third step evicts the
    // other two.
    record.SetFreeKeyTexts(large('c'));
    record.PushTimeTableUndo(large('b'));
    QCOMPARE(history->Count(), 1);
    QVERIFY(record.Undo());
    QCOMPARE(record.FreeKeyTexts(), large('b'));
    // The two older steps are gone, so undo stops at the 'b' texts and cannot get back to the
    // empty ones.
    QVERIFY(!record.Undo());
}

// Texts edited after the step, which their dialog does without a step of its own, are the user's
// latest: stepping back over the import leaves them, and the table alone goes back.
void TestTimeSheetRecord::freeTextsEditedSinceAreKept() {
    using Texts = QVector<QPair<QString, QString>>;
    const Texts original{{QStringLiteral("K1"), QStringLiteral("V1")}};
    const Texts imported{};
    const Texts edited{{QStringLiteral("K2"), QStringLiteral("V2")}};
    TimeSheetRecord record(100, 300, FieldOrder);
    record.AddTimeTable(QStringLiteral("T"), 0, -1, 24, 24, false, FieldOrder);
    record.SetCurrentTimeTableIndex(0);
    record.SetFreeKeyTexts(imported);
    SetValue(*record.TimeTableAt(0), 0, QStringLiteral("1"));
    // Records a step from `original` to `imported`, the empty set the record holds now.
    record.PushTimeTableUndo(original);

    record.SetFreeKeyTexts(edited);
    // The present texts are `edited`, not the `imported` ones the step left, so undo takes back
    // the cell and leaves the texts.
    QVERIFY(record.Undo());
    QCOMPARE(Value(*record.TimeTableAt(0), 0), QStringLiteral(""));
    QCOMPARE(record.FreeKeyTexts(), edited);
    // The same holds forwards: the texts are not the `original` ones that redo would start from,
    // so they stay.
    QVERIFY(record.Redo());
    QCOMPARE(Value(*record.TimeTableAt(0), 0), QStringLiteral("1"));
    QCOMPARE(record.FreeKeyTexts(), edited);

    // Undone first and edited then, the redo keeps the edit too.
    record.SetFreeKeyTexts(imported);
    // The record holds the `imported` texts again, which match what the step left, so this undo
    // does bring back `original`.
    QVERIFY(record.Undo());
    QCOMPARE(record.FreeKeyTexts(), original);
    record.SetFreeKeyTexts(edited);
    QVERIFY(record.Redo());
    QCOMPARE(record.FreeKeyTexts(), edited);
}

LUMO_TEST_MAIN(TestTimeSheetRecord)
#include "tst_time_sheet_record.moc"
