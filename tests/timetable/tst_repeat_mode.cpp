// Repeat editing on a real grid: a marked range, real presses on the viewport that repeat it or
// cancel it, and the removal of the repeat markings a document carries.

#include "common/test_main.h"
#include "timetable/repeat_mode.h"
#include "typing_test_support.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace application;
using gridtest::CommitCount;
using gridtest::TypingGrid;

namespace {

// Drives the repeat state of a grid view and compares what it leaves in the document. A test fills
// a column, marks a range with Start, ends it by a mouse press, ExtendTo, a release or a reload,
// and then reads the column back: cell values through grid.Text, markings through Marks. A range
// being repeated and a finished marking both live in entry 1 and differ only by token, so one
// Marks string shows leftovers of either. The commit count and the clipboard tell a repeat, which
// commits once and copies, from a cancel, which does neither.
constexpr int MarkEntry = 1;
// The newline is part of the marker, so a startsWith check matches the whole first line of the
// clipboard and leaves the data after it open.
const QString CopyDataMarker = QStringLiteral("gavoDigitalTimeSheet Copy Data\n");

// Entry 1 (the repeat marks) of every frame of the column that holds a mark, as "frame:mark"
// ("%X" null mark, "%|" hyphen, "%R" repeat editing), with "/id" when the id is not 1.
QString Marks(const vask::LumoDocument& document, int column) {
    // A column without marks gives an empty string, which QCOMPARE treats as equal to QString().
    // The tests use that to state that nothing is left.
    QStringList items;
    for (int frame = 0; frame < document.RowCount(); ++frame) {
        const QString& value = document.CellValueAtColumn(column, frame, MarkEntry, 0);
        if (value.isEmpty())
            continue;
        QString shown = value;
        if (value == vask::NullCellToken)
            shown = QStringLiteral("%X");
        else if (value == vask::HyphenToken)
            shown = QStringLiteral("%|");
        else if (value == vask::RepeatEditingToken)
            shown = QStringLiteral("%R");
        // Id 1 is the normal case and stays out of the text, so a mark written with a wrong id
        // stands out: a null mark at frame 20 with id 0 reads "20:%X/0".
        const int id = document.CellIdAtColumn(column, frame, MarkEntry);
        if (id != 1)
            shown += QStringLiteral("/") + QString::number(id);
        items.append(QString::number(frame) + QLatin1Char(':') + shown);
    }
    return items.join(QLatin1Char(' '));
}

// Writes marks given as "frame:mark" ("%X", "%|") with id 1, and commits.
void PutMarks(const TypingGrid& grid, int column, const QString& spec) {
    // The marks go straight into the document without the repeat state knowing of them, which
    // gives finished markings with no active range.
    const QMap<int, QString> marks = gridtest::ParseCells(spec);
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        grid.Document().SetCellValueAtColumn(column, it.key(), MarkEntry, 0, it.value(), 1, 0);
    // The commit closes the setup as a step of its own, so the marks are not still a pending edit
    // when the tested call runs.
    DocumentHolder::CommitEdit();
}

void ScrollTo(const TypingGrid& grid, int column, int frame) {
    // Putting the frame at the top fixes the scroll position before a picture is taken. The
    // pending events are handled here so that they do not shift or repaint the viewport between
    // two shots.
    grid.view->scrollTo(grid.view->CellIndex(column, frame), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
}

// A press of the button on the cell, as the user makes it on the viewport.
void PressCell(const TypingGrid& grid, int column, int frame, Qt::MouseButton button = Qt::LeftButton) {
    // visualRect is in viewport coordinates and follows the scroll position, so the cell has to be
    // scrolled into view before its centre is computed. In the other order the press would land on
    // another cell or outside the viewport.
    grid.view->scrollTo(grid.view->CellIndex(column, frame));
    const QPoint centre = grid.view->visualRect(grid.view->CellIndex(column, frame)).center();
    QTest::mousePress(grid.view->viewport(), button, Qt::NoModifier, centre);
    QTest::mouseRelease(grid.view->viewport(), button, Qt::NoModifier, centre);
}

// The viewport's picture of frames first .. last of the column.
QImage Shot(const TypingGrid& grid, int column, int first, int last) {
    // Both rectangles come from the current scroll position, so two shots can be compared only
    // when the view has not scrolled in between and the frames are visible.
    const QRect top = grid.view->visualRect(grid.view->CellIndex(column, first));
    const QRect bottom = grid.view->visualRect(grid.view->CellIndex(column, last));
    return grid.view->viewport()->grab(top.united(bottom)).toImage();
}

} // namespace

class TestRepeatMode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void canStart_data();
    void canStart();
    void theMarksShowWhileActive();
    void anEmptyRangeStartsNothing();
    void aSecondStartEndsTheFirst();
    void aPressBelowRepeatsAsOneEdit();
    void anUndoAfterARepeatBringsNoMarkBack();
    void theRepeatPastesTheRangeCyclically();
    void otherPressesCancel_data();
    void otherPressesCancel();
    void theMiddleButtonLeavesTheRangeActive();
    void cameraCountPastTheLastRow();
    void release_data();
    void release();
    void releaseEndsAnActiveRange();
    void aReloadOverAnotherLayoutWritesNothing();
    void aMarkedCellTakesTypedKeysAsNavigation();

private:
    QString clipboardBefore;
};

void TestRepeatMode::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("RepeatModeTest"), gridtest::GridShortcuts(), gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestRepeatMode::init() {
    // QTest runs this before each test function and again for each data row. The known text lets a
    // test prove that the clipboard was left alone, and keeps copy data of an earlier test from
    // passing as new.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

// Cells: "A" ACTION track 0 (with "id1" entry 0 has id 1, "marked" entry 1 holds a null mark),
// "C"/"c" CELL main column / sub-column, "S" SOUND, "K" CAMERA with the selected frames.
void TestRepeatMode::canStart_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("can");
    QTest::newRow("ACTION drawing") << "A" << 10 << 10 << true;
    QTest::newRow("ACTION, entry 0 with id 1") << "A id1" << 10 << 10 << false;
    QTest::newRow("ACTION inside a marking") << "A marked" << 10 << 10 << false;
    QTest::newRow("CELL main column") << "C" << 10 << 10 << true;
    QTest::newRow("CELL sub-column") << "c" << 10 << 10 << false;
    QTest::newRow("SOUND") << "S" << 10 << 12 << false;
    QTest::newRow("CAMERA, one frame") << "K" << 10 << 10 << false;
    // The two camera rows are one frame apart and pin the room needed below the range. With 100
    // rows, -5 and -4 become 95 and 96 with 97 to 99 below, which is enough; -4 and -3 become 96
    // and 97 with only 98 and 99 below.
    QTest::newRow("CAMERA, two frames, three rows below") << "K" << -5 << -4 << true;
    QTest::newRow("CAMERA, two frames, two rows below") << "K" << -4 << -3 << false;
}

void TestRepeatMode::canStart() {
    QFETCH(QString, cell);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, can);
    TypingGrid grid;
    const int rows = grid.Document().RowCount();
    // Negative frames count from the row count.
    if (first < 0) {
        first += rows;
        last += rows;
    }
    const QChar kind = cell.at(0);
    // Both "C" and "c" fall through to the CELL field; the next statement tells them apart by
    // passing 1 as the last argument for the sub-column.
    const int fieldId = kind == QLatin1Char('A')   ? vask::ActionFieldId
                        : kind == QLatin1Char('S') ? vask::SoundFieldId
                        : kind == QLatin1Char('K') ? vask::CameraFieldId
                                                   : vask::CellFieldId;
    const int column = grid.Column(fieldId, 0, kind == QLatin1Char('c') ? 1 : 0);
    grid.table.Set(column, first, QStringLiteral("1"), cell.contains(QLatin1String("id1")) ? 1 : 0);
    if (cell.contains(QLatin1String("marked")))
        grid.Document().SetCellValueAtColumn(column, first, MarkEntry, 0, vask::NullCellToken, 1, 0);
    // CanStart receives only the first frame, so the length of the range, which decides the camera
    // cases, has to come from the selection made here.
    grid.Select(column, first, last);
    QCOMPARE(grid.view->RepeatState()->CanStart(grid.Document().ColumnAt(column), first), can);
}

void TestRepeatMode::theMarksShowWhileActive() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.Fill(action, QStringLiteral("30:1 31:2 32:3"));
    // Frame 26 at the top leaves a few rows above the range and brings 30 to 32 into the viewport
    // before the first picture.
    ScrollTo(grid, action, 26);
    const QImage before = Shot(grid, action, 30, 32);
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(action, 30, 32);
    QVERIFY(repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QStringLiteral("30:%R 31:%R 32:%R"));
    QVERIFY(Shot(grid, action, 30, 32) != before);
    grid.view->ReleaseRepeatMode();
    QVERIFY(!repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QString());
    // The picture must match the one from before Start exactly, so a release has to repaint the
    // cells as well as clear their marks.
    QCOMPARE(Shot(grid, action, 30, 32), before);
}

void TestRepeatMode::anEmptyRangeStartsNothing() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    // What AnchorColumnRowRange gives when the current column holds no selected frame.
    grid.view->RepeatState()->Start(action, grid.Document().RowCount(), -1);
    QVERIFY(!grid.view->RepeatState()->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QString());
}

void TestRepeatMode::aSecondStartEndsTheFirst() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    const int other = grid.Column(vask::ActionFieldId, 1);
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(action, 30, 32);
    repeat->Start(other, 40, 41);
    // There is one range per view, so starting in another column must first clear the marks of the
    // old one. Otherwise frames 30 to 32 would keep marks that no active range owns.
    QCOMPARE(Marks(grid.Document(), action), QString());
    QCOMPARE(Marks(grid.Document(), other), QStringLiteral("40:%R 41:%R"));
    QCOMPARE(repeat->Column(), other);
    QCOMPARE(repeat->FirstFrame(), 40);
    QCOMPARE(repeat->LastFrame(), 41);
}

void TestRepeatMode::aPressBelowRepeatsAsOneEdit() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.Fill(action, QStringLiteral("30:1 31:2 32:3"));
    const QString filled = grid.Text(action);
    // Read after Fill, so that the filling does not count. The single commit expected below covers
    // Start and the press together, which means that marking the range commits nothing by itself.
    const int commits = CommitCount();
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(action, 30, 32);
    PressCell(grid, action, 40);
    QVERIFY(!repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QString());
    QCOMPARE(CommitCount(), commits + 1);
    // One undo step brings the column back as it was before the repeat.
    QVERIFY(grid.Document().Undo());
    // Values and marks are checked separately, because an undo step that had recorded the marks
    // would bring the values back correctly and still leave "%R" in entry 1.
    QCOMPARE(grid.Text(action), filled);
    QCOMPARE(Marks(grid.Document(), action), QString());
}

// Return on the marked range commits a step while the marks stand; the undo of the repeat
// steps back to it, and the reload that follows every undo leaves no mark.
void TestRepeatMode::anUndoAfterARepeatBringsNoMarkBack() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.Fill(action, QStringLiteral("30:1 31:2 32:3"));
    const QString filled = grid.Text(action);
    RepeatMode* repeat = grid.view->RepeatState();
    // Start does not depend on this selection here; it is made so that the Return typed below
    // falls on the marked range.
    grid.Select(action, 30, 32);
    repeat->Start(action, 30, 32);
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(Marks(grid.Document(), action), QStringLiteral("30:%R 31:%R 32:%R"));
    QVERIFY(repeat->IsActive());
    PressCell(grid, action, 40);
    QVERIFY(!repeat->IsActive());

    QVERIFY(grid.Document().Undo());
    // The undo goes back to the step that Return committed while the marks stood, so the document
    // may hold them again with no active range. The reload is what clears them.
    grid.view->ReloadTimeTable();
    QCOMPARE(grid.Text(action), filled);
    QCOMPARE(Marks(grid.Document(), action), QString());
    // A leftover mark at frame 30 would count as being inside a marking and refuse a new range, so
    // this shows that the column is usable again.
    QVERIFY(repeat->CanStart(grid.Document().ColumnAt(action), 30));
    // A range still marked keeps its marks over a reload's clean-up until it ends.
    repeat->Start(action, 30, 32);
    // Called directly on an active range, to show that the clean-up tells marks still in use from
    // abandoned ones.
    repeat->ClearStrayMarks();
    QCOMPARE(Marks(grid.Document(), action), QStringLiteral("30:%R 31:%R 32:%R"));
}

void TestRepeatMode::theRepeatPastesTheRangeCyclically() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.Fill(action, QStringLiteral("30:1 31:2 32:3"));
    grid.view->RepeatState()->Start(action, 30, 32);
    PressCell(grid, action, 40);
    const QString clipboard = QGuiApplication::clipboard()->text();
    QVERIFY(clipboard.startsWith(CopyDataMarker));
    // The press at 40 fills 33 to 40, eight cells from a range of three, so the last round is cut
    // short. A frame takes the value at (frame - 30) mod 3: for 40 that is 10 mod 3 = 1, the
    // second value, "2".
    QCOMPARE(grid.Text(action), QStringLiteral("30:1 31:2 32:3 33:1 34:2 35:3 36:1 37:2 38:3 39:1 40:2"));
    // The copy data is the range's, marks left out.
    QVERIFY(!clipboard.contains(vask::RepeatEditingToken));
}

// Presses on ACTION track 0 at the frame, or on track 1 with "other column"; the range is 30-32.
void TestRepeatMode::otherPressesCancel_data() {
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("frame");
    QTest::newRow("inside the range") << 0 << 31;
    // The boundary case: a press on the last frame of the range still counts as inside and
    // cancels; it does not repeat.
    QTest::newRow("its last frame") << 0 << 32;
    QTest::newRow("above it") << 0 << 25;
    QTest::newRow("other column, below") << 1 << 40;
}

void TestRepeatMode::otherPressesCancel() {
    QFETCH(int, track);
    QFETCH(int, frame);
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.Fill(action, QStringLiteral("30:1 31:2 32:3"));
    const QString filled = grid.Text(action);
    const int commits = CommitCount();
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(action, 30, 32);
    // The column pressed may differ from the one marked. The checks below stay on the marked
    // column, since that is where marks or pasted values would be left behind.
    PressCell(grid, grid.Column(vask::ActionFieldId, track), frame);
    QVERIFY(!repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QString());
    QCOMPARE(grid.Text(action), filled);
    QCOMPARE(CommitCount(), commits);
    // The text set by init is still there, so a cancelled range has not been copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestRepeatMode::theMiddleButtonLeavesTheRangeActive() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    const int commits = CommitCount();
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(action, 30, 32);
    // With the left button the first press would repeat the range and the second would cancel it;
    // the middle button must do neither.
    PressCell(grid, action, 40, Qt::MiddleButton);
    PressCell(grid, action, 31, Qt::MiddleButton);
    QVERIFY(repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QStringLiteral("30:%R 31:%R 32:%R"));
    QCOMPARE(CommitCount(), commits);
}

void TestRepeatMode::cameraCountPastTheLastRow() {
    TypingGrid grid;
    const int camera = grid.Column(vask::CameraFieldId);
    const int rows = grid.Document().RowCount();
    // Seven rows are left from the first camera frame to the end, an odd number, so two-frame
    // works cannot fill them evenly and the last row is left over.
    const int first = rows - 7;
    grid.Fill(camera,
              QString::number(first) + QStringLiteral(":W ") + QString::number(first + 1) + QStringLiteral(":%|"));
    const int commits = CommitCount();
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(camera, first, first + 1);
    QVERIFY(repeat->IsActive());
    // The context menu asks for a count of repeats, which may reach past the table.
    QVERIFY(repeat->ExtendTo(camera, first + 1 + 10 * 2));
    QVERIFY(!repeat->IsActive());
    QCOMPARE(CommitCount(), commits + 1);
    QCOMPARE(grid.Document().RowCount(), rows);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(CopyDataMarker));
    // Whole works down to the last row; a start cell with no room for its hyphen stays out.
    QStringList works;
    // With 100 rows the works start at 93, 95 and 97, the last with its hyphen at 98. Row 99 could
    // hold a start but no hyphen, so the loop stops before rows - 1.
    for (int frame = first; frame < rows - 1; frame += 2)
        works << QString::number(frame) + QStringLiteral(":W ") + QString::number(frame + 1) + QStringLiteral(":%|");
    QCOMPARE(grid.Text(camera), works.join(QLatin1Char(' ')));
}

// Markings written as "frame:mark" (id 1); the frame released; what is left and the answer.
void TestRepeatMode::release_data() {
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("released");
    // Frame 19 is empty, the marking is 20-30; the marking above keeps its cells.
    const QString two = QStringLiteral("15:%X 16:%| 17:%| 18:%| 20:%X 21:%| 22:%| 23:%| 24:%| 25:%| 26:%| 27:%| "
                                       "28:%| 29:%| 30:%|");
    const QString upper = QStringLiteral("15:%X 16:%| 17:%| 18:%|");
    QTest::newRow("hyphen cell, marking 20-30") << two << 25 << upper << true;
    QTest::newRow("its null mark") << two << 20 << upper << true;
    QTest::newRow("its last hyphen") << two << 30 << upper << true;
    // A null mark right after a hyphen opens a new marking, so 15 to 19 and 20 to 22 are separate
    // although no empty frame lies between them. Each can be released without touching the other.
    const QString touching = QStringLiteral("15:%X 16:%| 17:%| 18:%| 19:%| 20:%X 21:%| 22:%|");
    QTest::newRow("adjacent markings, lower one")
        << touching << 21 << QStringLiteral("15:%X 16:%| 17:%| 18:%| 19:%|") << true;
    QTest::newRow("adjacent markings, upper one") << touching << 17 << QStringLiteral("20:%X 21:%| 22:%|") << true;
    // Null marks in a row belong together: releasing 41 also clears 40, while the marking at 50
    // stays.
    QTest::newRow("a lone null mark") << QStringLiteral("40:%X 41:%X 50:%X 51:%|") << 41
                                      << QStringLiteral("50:%X 51:%|") << true;
    // The gap at 42 cuts the hyphens at 43 and 44 off from the null mark at 40. They are still
    // released as a run of their own, and the search upwards must not cross the gap.
    QTest::newRow("hyphens without a null mark")
        << QStringLiteral("40:%X 41:%| 43:%| 44:%|") << 44 << QStringLiteral("40:%X 41:%|") << true;
    // These two rows put a marking against either end of the column, where the search for its
    // limits has to stop at the table's edge.
    QTest::newRow("a marking from frame 0") << QStringLiteral("0:%X 1:%X 2:%| 3:%|") << 3 << QString() << true;
    QTest::newRow("a marking to the last row") << QStringLiteral("-3:%X -2:%| -1:%|") << -2 << QString() << true;
    QTest::newRow("an empty cell") << upper << 19 << upper << false;
}

void TestRepeatMode::release() {
    QFETCH(QString, marks);
    QFETCH(int, frame);
    QFETCH(QString, left);
    QFETCH(bool, released);
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    const int rows = grid.Document().RowCount();
    QString spec = marks;
    // Negative frames count from the row count.
    if (spec.startsWith(QLatin1Char('-'))) {
        QStringList items;
        // Only the part before the colon is shifted. With 100 rows "-3:%X" becomes "97:%X", and
        // the released frame -2 becomes 98 to match.
        for (const QString& item : marks.split(QLatin1Char(' ')))
            items.append(QString::number(rows + item.section(QLatin1Char(':'), 0, 0).toInt()) + QLatin1Char(':') +
                         item.section(QLatin1Char(':'), 1));
        spec = items.join(QLatin1Char(' '));
        frame += rows;
    }
    PutMarks(grid, action, spec);
    // CanRelease has to be asked first, since Release clears the very marks it looks at. Both must
    // give the same answer.
    QCOMPARE(grid.view->RepeatState()->CanRelease(grid.Document().ColumnAt(action), frame), released);
    QCOMPARE(grid.view->RepeatState()->Release(action, frame), released);
    QCOMPARE(Marks(grid.Document(), action), left);
    // Cleared cells take id 0.
    if (released)
        QCOMPARE(grid.Document().CellIdAtColumn(action, frame, MarkEntry), 0);
}

void TestRepeatMode::releaseEndsAnActiveRange() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    PutMarks(grid, action, QStringLiteral("20:%X 21:%| 22:%|"));
    RepeatMode* repeat = grid.view->RepeatState();
    // The active range at 60 to 62 lies well away from the marking at 20 to 22, so the empty
    // result below needs both to be cleared: the marking by the release, the range by being ended.
    repeat->Start(action, 60, 62);
    QVERIFY(grid.view->Editor()->ReleaseRepeatAt(action, 21));
    QVERIFY(!repeat->IsActive());
    QCOMPARE(Marks(grid.Document(), action), QString());
}

void TestRepeatMode::aReloadOverAnotherLayoutWritesNothing() {
    TypingGrid grid;
    const vask::LumoDocument& document = grid.Document();
    // The last ACTION column is chosen because removing one ACTION track shifts the columns left,
    // so the same index then falls in the field after ACTION.
    const int column = document.LastColumnOfField(vask::ActionFieldId);
    RepeatMode* repeat = grid.view->RepeatState();
    repeat->Start(column, 30, 32);
    // The range's column now belongs to the next field, whose rows have no mark entry.
    grid.view->RemoveTrack(vask::ActionFieldId, 0, false);
    QVERIFY(document.ColumnAt(column).fieldId != vask::ActionFieldId);
    grid.view->ReloadTimeTable();
    // The reload has to drop the range without clearing marks through the stored column index,
    // which now names a column of another field.
    QVERIFY(!repeat->IsActive());
    QCOMPARE(grid.Text(column), QString());
}

void TestRepeatMode::aMarkedCellTakesTypedKeysAsNavigation() {
    TypingGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    PutMarks(grid, action, QStringLiteral("20:%X 21:%| 22:%|"));
    // Frame 21 is a hyphen in the middle of the marking, so the key arrives on a cell that is
    // covered by a marking but has no value in entry 0.
    grid.Select(action, 21, 21);
    grid.Type(QStringLiteral("5"));
    QCOMPARE(grid.Text(action), QString());
    QCOMPARE(Marks(grid.Document(), action), QStringLiteral("20:%X 21:%| 22:%|"));
}

LUMO_TEST_MAIN(TestRepeatMode)
#include "tst_repeat_mode.moc"
