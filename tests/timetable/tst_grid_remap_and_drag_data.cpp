// Two roads into the grid's paste from outside the clipboard keys: remap files read from disk by
// the import command and pasted at the grid's current track, and the payload a drag inside the
// grid carries.

#include "clipboard_test_support.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "formats/commands/file_command_host.h"
#include "formats/commands/import.h"
#include "model/cell_runs.h"
#include "model/lumo_column.h"
#include "timetable/time_table_mime_data.h"

#include <QMimeData>
#include <QTemporaryDir>

using namespace application;
using gridtest::ClipboardGrid;
using gridtest::CommitCount;

namespace {

// Row of the table's first frame. Slot n of an imported file lands on row Head + n - 1, so slot 1
// is on 24 and slot 29 on 52.
constexpr int Head = 24;

// The file commands' road to a real grid, as the application's own host takes it.
class GridHost : public FileCommandHost {
public:
    // Registers itself as the host for the file commands, and the destructor clears the
    // registration. It must therefore be alive while an import runs, and a second host living at
    // the same time would replace the first. The view is not owned and has to outlive the host.
    explicit GridHost(TimeTableView* view)
        : view(view) {
        SetFileCommandHost(this);
    }
    ~GridHost() override { SetFileCommandHost(nullptr); }

    // Answers with the current document, not one taken from the view, so the grid under test must
    // be the current one.
    vask::LumoDocument& Document() override { return *CurrentDocument(); }
    void CommitEdit() override { DocumentHolder::CommitEdit(); }
    void CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) override {
        DocumentHolder::CommitImport(freeTextsBefore);
    }
    // The empty overrides here and below concern sheets, tabs, the header and the white board,
    // none of which these tests look at.
    void NewSheet() override {}
    void SetTimeTableEnabled(bool) override {}
    void AppendSheetTab(const QString&) override {}
    void SetCurrentTab(int) override {}
    void SetCurrentTabText(const QString&) override {}
    void RefreshWhiteBoard() override {}
    void ShowWorkingFileName(const QString&) override {}
    bool IsSingleMainColumnSelection() override {
        return vask::IsSingleMainColumnSelection(*CurrentDocument(), view->SelectedIndexList());
    }
    // Without a valid current index both outputs become -1 and the result is false, so callers
    // must check the result before using the position.
    bool CurrentCell(int& column, int& frame) override {
        const QModelIndex current = view->currentIndex();
        column = current.isValid() ? current.column() : -1;
        frame = current.isValid() ? current.row() : -1;
        return current.isValid();
    }
    void TopLeftCell(int& column, int& frame) override { view->TopLeftCell(&column, &frame); }
    void SetCurrentCell(int column, int frame) override { view->SetCurrentCell(column, frame); }
    // Goes through the grid's own editor, so imported cells take the same paste path as others,
    // with both offsets zero.
    void PasteAt(int column, int row) override { view->Editor()->PasteAt(view->CellIndex(column, row), 0, 0); }
    void ReloadTimeTable() override { view->ReloadTimeTable(); }
    void RefreshHeader() override {}
    void RebuildHeader() override {}

private:
    TimeTableView* view;
};

} // namespace

class TestGridRemapAndDragData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void remapFile_data();
    void remapFile();
    void remapFileWithDuration();
    void remapOutsideADrawingTrack();
    void dragPayload_data();
    void dragPayload();
    void foreignDropRefused();

private:
    QScopedPointer<ClipboardGrid> grid;
    // Lives as long as the test object and is shared by its tests; the directory is removed from
    // disk with it.
    QTemporaryDir folder;
};

void TestGridRemapAndDragData::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("GridRemapTest"), gridtest::GridShortcuts(), gridtest::TypingSettings());
    gridtest::InitTypingTexts();
    QVERIFY(folder.isValid());
}

void TestGridRemapAndDragData::init() {
    grid.reset(new ClipboardGrid);
}

void TestGridRemapAndDragData::cleanup() {
    grid.reset();
}

void TestGridRemapAndDragData::remapFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("expected");  // the track after the import
    QTest::addColumn<QString>("errorLine"); // the box's last line, empty for none

    // clang-format off
    QTest::newRow("CELL: gap, then a hyphen after it")  << QByteArray("1,1\r\n3,-\r\n4,2")   << vask::CellFieldId   << "24:1 25:%X 27:2 100:9" << "";
    // A hyphen leaves its frame without an entry, while an empty value writes %X: slot 2 gives
    // nothing on 25 and slot 3 gives %X on 26. A frame the file skips counts as empty too, which
    // is why the row above has %X on 25.
    QTest::newRow("ACTION: hyphen, then empty value")  << QByteArray("1,1\r\n2,-\r\n3,")    << vask::ActionFieldId << "24:1 26:%X 100:9"      << "";
    // The first frame listed lands on row 24 whatever its number, so 101 and 102 go to 24 and 25.
    // In the one-entry row below, frame 7 also lands on 24 with no filler before it.
    QTest::newRow("frames from 101")                   << QByteArray("101,5\r\n102,6")      << vask::CellFieldId   << "24:5 25:6 100:9"       << "";
    QTest::newRow("line feeds only end lines too")     << QByteArray("1,1\n2,2")            << vask::ActionFieldId << "24:1 25:2 100:9"  << "";
    QTest::newRow("line feeds only, one entry")        << QByteArray("7,3\n")               << vask::ActionFieldId << "24:3 100:9"       << "";
    // The reported number counts comment lines: the bad entry is the second line of the file
    // though it is the first entry.
    QTest::newRow("comment, then a bad line")          << QByteArray("# c\r\n12,abcdefg")   << vask::ActionFieldId << "100:9"            << "Line 2 : 12,abcdefg";
    QTest::newRow("frame listed twice")                << QByteArray("1,1\r\n2,2\r\n1,3")   << vask::ActionFieldId << "100:9"            << "Line 3 : 1,3";
    QTest::newRow("six characters")                    << QByteArray("1,123456")            << vask::ActionFieldId << "100:9"            << "Line 1 : 1,123456";
    QTest::newRow("a hyphen never fails")              << QByteArray("1,-\r\n2,4")          << vask::CellFieldId   << "25:4 100:9"      << "";
    // No entries is not an error: no box is shown, yet nothing is imported and the result is
    // false.
    QTest::newRow("no entry lines")                    << QByteArray("# only\r\n\r\n")      << vask::ActionFieldId << "100:9"            << "";
    // clang-format on
}

// A remap file lands from the table's first frame on the current track, as pasted cells, in one
// undo step; a bad line changes nothing and names its line.
void TestGridRemapAndDragData::remapFile() {
    QFETCH(QByteArray, file);
    QFETCH(int, fieldId);
    QFETCH(QString, expected);
    QFETCH(QString, errorLine);
    const QString path = folder.filePath(QStringLiteral("remap.txt"));
    // Each row writes to the same path, so Truncate is needed to drop the text of the row before.
    // Closing the file ahead of the import makes sure the bytes are on disk.
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();
    const int column = grid->Column(fieldId, 1);
    // A mark beyond the imported frames. It has to survive each import, and an unchanged "100:9"
    // is also how a refused file is recognised.
    grid->Fill(column, "100:9");
    // The current cell chooses the track only. It stands at frame 60, while the expected cells
    // start at 24, so an import that used the current row would fail.
    grid->view->SelectRange(grid->view->CellIndex(column, 60), column, column, 60, 60);
    // Known text that shows afterwards whether the import touched the clipboard.
    gridtest::SetClipboardText(QStringLiteral("before"));

    GridHost host(grid->view);
    lumotest::MessageBoxRecorder boxes;
    Import import;
    const int commits = CommitCount();
    const bool imported = import.ImportRemapFile(path, false, grid->view);
    QCOMPARE(grid->Text(column), expected);
    // Success needs both no error line and a changed track. The second half covers the file
    // without entries, which fails silently.
    QCOMPARE(imported, errorLine.isEmpty() && expected != "100:9");
    QCOMPARE(CommitCount(), commits + (imported ? 1 : 0));
    QCOMPARE(boxes.Count(), errorLine.isEmpty() ? 0 : 1);
    if (!errorLine.isEmpty())
        QVERIFY2(boxes.LastText().endsWith(errorLine), qPrintable(boxes.LastText()));
    if (imported) {
        // The copy data of the imported track stays on the clipboard; one undo takes it back.
        QVERIFY(gridtest::ClipboardText().startsWith(vask::CellCopyMarker + QLatin1Char('\n')));
        QVERIFY(grid->Document().Undo());
        QCOMPARE(grid->Text(column), QStringLiteral("100:9"));
    } else {
        // A file that is refused, or has no entries, must leave the user's clipboard alone.
        QCOMPARE(gridtest::ClipboardText(), QStringLiteral("before"));
    }
}

// With the length variant 30 slots make the table 1 second and 6 frames long, all of them pasted.
void TestGridRemapAndDragData::remapFileWithDuration() {
    QStringList lines;
    // Odd slots carry their own number and even slots 0, giving "1,1", "2,0" and so on to "29,29"
    // and "30,0".
    for (int frame = 1; frame <= 30; ++frame)
        lines.append(QStringLiteral("%1,%2").arg(frame).arg(frame % 2 == 1 ? frame : 0));
    const QString path = folder.filePath(QStringLiteral("long.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    out.close();
    const int column = grid->Column(vask::CellFieldId, 0);
    grid->view->SelectRange(grid->view->CellIndex(column, Head), column, column, Head, Head);
    GridHost host(grid->view);
    Import import;
    const int commits = CommitCount();
    QVERIFY(import.ImportRemapFile(path, true, grid->view));
    QCOMPARE(CommitCount(), commits + 1);
    QCOMPARE(grid->Document().DurationFrames(), 30);
    // The last two slots are checked because they show that the paste reached the full new length:
    // slot 29 on row 52 and slot 30 on row 53. The 0 arrives as a value and not as an empty cell.
    QCOMPARE(grid->Document().CellValueAtColumn(column, Head + 28, 0, 0), QStringLiteral("29"));
    QCOMPARE(grid->Document().CellValueAtColumn(column, Head + 29, 0, 0), QStringLiteral("0"));
}

// Only a main track of ACTION or CELL takes a remap file: elsewhere a box says so and nothing is
// read.
void TestGridRemapAndDragData::remapOutsideADrawingTrack() {
    const int sound = grid->Column(vask::SoundFieldId);
    grid->view->SelectRange(grid->view->CellIndex(sound, 40), sound, sound, 40, 40);
    GridHost host(grid->view);
    lumotest::MessageBoxRecorder boxes;
    Import import;
    // Calls the selection check by itself, with no file involved; exactly one box must come with
    // the refusal.
    QVERIFY(!import.CheckSelectionInActionOrCell(grid->view));
    QCOMPARE(boxes.Count(), 1);
}

void TestGridRemapAndDragData::dragPayload_data() {
    QTest::addColumn<int>("firstTrack");
    QTest::addColumn<int>("lastTrack");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame");
    QTest::addColumn<int>("anchorTrack");
    QTest::addColumn<int>("anchorFrame");
    QTest::addColumn<int>("mode");

    // Only this row grabs the block away from its first cell. In the two fill rows the anchor is
    // the first cell of the selection, so their offsets are zero.
    QTest::newRow("block of tracks 2..3, grabbed at 3/42") << 2 << 3 << 40 << 44 << 3 << 42 << 2;
    QTest::newRow("fill upward") << 1 << 1 << 50 << 53 << 1 << 50 << 0;
    QTest::newRow("fill downward, one cell") << 4 << 4 << 70 << 70 << 4 << 70 << 1;
}

// The payload as the grid's drag start builds it from the selection.
void TestGridRemapAndDragData::dragPayload() {
    QFETCH(int, firstTrack);
    QFETCH(int, lastTrack);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QFETCH(int, anchorTrack);
    QFETCH(int, anchorFrame);
    QFETCH(int, mode);
    const int first = grid->Column(vask::ActionFieldId, firstTrack);
    const int last = grid->Column(vask::ActionFieldId, lastTrack);
    const int anchorColumn = grid->Column(vask::ActionFieldId, anchorTrack);
    const QModelIndex anchor = grid->view->CellIndex(anchorColumn, anchorFrame);
    grid->view->SelectRange(anchor, first, last, firstFrame, lastFrame);
    const QList<QModelIndex> selection = grid->view->SelectedIndexList();
    // Offsets tell how far the grabbed cell lies from the block's top left corner. Grabbing frame
    // 42 of a block that starts at 40 gives a row offset of 2. The other offset is counted in grid
    // columns, not in tracks.
    const int rowOffset = mode == TimeTableMimeData::BlockMove ? anchorFrame - firstFrame : 0;
    const int columnOffset = mode == TimeTableMimeData::BlockMove ? anchorColumn - first : 0;
    const TimeTableMimeData payload(anchor, selection, rowOffset, columnOffset, mode);
    QCOMPARE(payload.indexes, selection);
    QCOMPARE(payload.mode, mode);
    QCOMPARE(payload.rowOffset, rowOffset);
    QCOMPARE(payload.columnOffset, columnOffset);
    QCOMPARE(payload.anchorColumn, anchorColumn);
    QCOMPARE(payload.anchorFrame, anchorFrame);
    // The anchor is also kept as field and track, beside its plain column number.
    QCOMPARE(payload.anchorRecord.fieldId, vask::ActionFieldId);
    QCOMPARE(payload.anchorRecord.track, anchorTrack);
    QCOMPARE(payload.firstRow, firstFrame);
    QCOMPARE(payload.lastRow, lastFrame);
    // No MIME format is announced, so the cells travel in the object's own fields and a receiver
    // must get hold of the object itself, as FromDrop does.
    QVERIFY(payload.formats().isEmpty());
}

// A drop of anything else than the grid's own payload is refused before it is read.
void TestGridRemapAndDragData::foreignDropRefused() {
    QMimeData text;
    text.setText(QStringLiteral("1\t2"));
    QVERIFY(TimeTableMimeData::FromDrop(&text) == nullptr);
    QVERIFY(TimeTableMimeData::FromDrop(nullptr) == nullptr);
    // With an empty selection firstRow stays at the row count and lastRow at -1. First is then
    // greater than last, so a loop from one to the other does nothing.
    const TimeTableMimeData none(grid->view->CellIndex(0, 40), {}, 0, 0, TimeTableMimeData::BlockMove);
    QCOMPARE(none.firstRow, grid->Document().RowCount());
    QCOMPARE(none.lastRow, -1);
    // The grid's own payload comes back as the same object, not a copy, even when it holds no
    // cells.
    QCOMPARE(TimeTableMimeData::FromDrop(&none), &none);
}

LUMO_TEST_MAIN(TestGridRemapAndDragData)
#include "tst_grid_remap_and_drag_data.moc"
