// Copy, cut and paste of cells and memos through the system clipboard on a real grid: the keys
// of the Edit menu, the copy data they leave on the clipboard and what a paste writes back.

#include "clipboard_test_support.h"
#include "common/allocation_test_support.h"
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "formats/time_table_copy_data.h"
#include "model/lumo_column.h"
#include "paint/time_table_memo_manager.h"
#include "timetable/copy_time_table_data.h"
#include "timetable/edit_time_table.h"

#include <QMimeData>

using namespace application;
using gridtest::CellAt;
using gridtest::ClipboardCellJson;
using gridtest::ClipboardGrid;
using gridtest::ClipboardText;
using gridtest::CommitCount;
using gridtest::FillCells;
using gridtest::HasMemo;
using gridtest::MemoPicture;
using gridtest::ScopedSetting;
using gridtest::SetAttention;
using gridtest::SetClipboardText;
using gridtest::SetMemo;

namespace {

// Row of the grid at which most keyframe tests paste. Keyframe numbers count on from it, so
// keyframe 3 pasted at Head lands on row 27. The expected texts spell these rows out as numbers,
// so a change here has to be carried into them.
constexpr int Head = 24;

// Keyframe text as After Effects pastes it, the header's copy of a drawing layer: drawings 1 at 0,
// 2 at 3, a null cell at 5 and 4 at 7.
QString KeyframeText(const QString& lineEnd, bool trailingTabs) {
    // Only the column titles and the key lines can end in a tab. The section titles and the blank
    // lines between sections never get one.
    const QString tab = trailingTabs ? QStringLiteral("\t") : QString();
    // A drawing is its seconds times 24, plus one: 0 gives 1, 0.0416667 gives 2 and 0.125 gives 4.
    // The null cell comes from the second section, where opacity falls to 0 at frame 5, and it
    // ends at frame 7, where opacity is back at 100 and drawing 4 starts.
    const QStringList lines = {
        QStringLiteral("Adobe After Effects 8.0 Keyframe Data"),
        QString(),
        QStringLiteral("\tUnits Per Second\t24"),
        QStringLiteral("\tSource Width\t640"),
        QStringLiteral("\tSource Height\t480"),
        QStringLiteral("\tSource Pixel Aspect Ratio\t1"),
        QStringLiteral("\tComp Pixel Aspect Ratio\t1"),
        QString(),
        QStringLiteral("Time Remap"),
        QStringLiteral("\tFrame\tseconds") + tab,
        QStringLiteral("\t0\t0") + tab,
        QStringLiteral("\t3\t0.0416667") + tab,
        QStringLiteral("\t7\t0.125") + tab,
        QString(),
        QStringLiteral("Transform\tOpacity"),
        QStringLiteral("\tFrame\tpercent") + tab,
        QStringLiteral("\t0\t100") + tab,
        QStringLiteral("\t5\t0") + tab,
        QStringLiteral("\t7\t100") + tab,
        QString(),
        QString(),
        QStringLiteral("End of Keyframe Data"),
    };
    // join() puts the line end only between the lines, so one more is added to close the last line
    // too.
    return lines.join(lineEnd) + lineEnd;
}

// Builds the same shape of text that CopyMemo() leaves on the clipboard: the memo marker alone on
// the first line, then the JSON. This lets a test paste a memo without first placing it in a cell
// and using up a canvas.
QString MemoCopyData(const vask::PLumoMemoInfo& memo) {
    return vask::TimeTableMemoCopyMarker + QLatin1Char('\n') + TimeTableCopyData::MemoToJsonText(memo);
}

// A memo object written by hand whose picture's header declares `size`.
QJsonObject MemoDeclaring(const QSize& size) {
    // JSON can hold the picture bytes only as text. Base64 is plain ASCII, so fromLatin1() loses
    // nothing.
    return QJsonObject{{"imageData", QString::fromLatin1(pngtest::PngWithBrokenBody(size).toBase64())}};
}

} // namespace

// Each test follows one path: cells are written into the document, a range is selected, the grid
// copies, cuts or pastes, and the clipboard text and the document are compared with what is
// expected. CommitCount() before and after shows how many undo steps an action made, so setup
// edits must be committed before the first count is taken. Qt Test calls init() and cleanup()
// around every test method and around each row of a _data method, so no test may rely on what an
// earlier one left.
class TestGridClipboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTripPerField_data();
    void roundTripPerField();
    void copyDataOfHeldAndRangedCells();
    void copyKeepsToTheFirstField();
    void typedValueFinishedFirst();
    void pasteBetweenDrawingFields_data();
    void pasteBetweenDrawingFields();
    void pasteWithAutoComplete();
    void cutOfDrawings_data();
    void cutOfDrawings();
    void cutOfASoundLine();
    void pasteOverSelection_data();
    void pasteOverSelection();
    void pasteOverSelectionMadeUpward();
    void pasteOverSelectionCameraEnd();
    void pasteStopsAtTheLayersEnd();
    void foreignTextChangesNothing_data();
    void foreignTextChangesNothing();
    void memoCopyAndPaste();
    void memoPasteWithoutRoom();
    void picturesTooLargeAreRefused_data();
    void picturesTooLargeAreRefused();
    void keyframeText_data();
    void keyframeText();
    void keyframeTextOutsideDrawingColumns();

private:
    // Owned here and replaced for every test. Between init() and cleanup() it is never null, so
    // the test methods use it unchecked.
    QScopedPointer<ClipboardGrid> grid;
};

// Runs once, before init() builds the first grid, so that the shortcuts, typing settings and texts
// are in place when a grid is made.
void TestGridClipboard::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("GridClipboardTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

// Gives each test a new grid and an empty clipboard text.
void TestGridClipboard::init() {
    grid.reset(new ClipboardGrid);
    // The system clipboard outlives the grid, so text from an earlier test would still be there.
    // memoCopyAndPaste() relies on the empty text to show that copying a cell without a memo
    // writes nothing.
    SetClipboardText(QString());
}

// A failed QCOMPARE or QVERIFY returns from the test method at once, so the grid is destroyed
// here, where Qt Test also comes after a failure. It also means the old grid is gone before init()
// makes the next one.
void TestGridClipboard::cleanup() {
    grid.reset();
}

// In the cell texts %X is a null cell, %| a hyphen cell that carries on the range above it, and %1
// a tick. Each block spans rows 30 to 35 and some leave rows out, such as 31 in ACTION, so empty
// cells travel in the block as well. Only the last row turns the camera coordinates off.
void TestGridClipboard::roundTripPerField_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("coords");
    QTest::addColumn<bool>("notSaveCameraCoord");

    QTest::newRow("ACTION") << vask::ActionFieldId << 0 << "30:1:0:1 32:A12:0:2 33:%X:0:3 34:%1:0:0 35:7:0:5" << 0
                            << false;
    QTest::newRow("CELL main column") << vask::CellFieldId << 0 << "30:1:0:1 32:12:0:2 33:%X:0:3 35:7:0:5" << 0
                                      << false;
    QTest::newRow("CELL move points") << vask::CellFieldId << 1 << "30:B:1:1 31:%|:1:2 32:%|:1:2 34:C:1:4 35:%|:1:4"
                                      << 0 << false;
    QTest::newRow("SOUND") << vask::SoundFieldId << 0 << "30:Hello:0:1 31:%|:0:1 32:%|:0:1 33:Yes:0:2 34:%|:0:2" << 3
                           << false;
    QTest::newRow("CAMERA with coordinates")
        << vask::CameraFieldId << 0 << "30:12:0:1 31:%|:0:1 32:%|:0:1 33:40:1:2 34:%|:1:2 35:%|:1:2" << 9 << false;
    QTest::newRow("CAMERA without coordinates")
        << vask::CameraFieldId << 0 << "30:12:0:1 31:%|:0:1 32:%|:0:1 33:40:1:2 34:%|:1:2 35:%|:1:2" << 9 << true;
}

// A block copied from track 0 and pasted on track 1 comes back cell by cell: values, ids,
// colours, attention marks and memos.
void TestGridClipboard::roundTripPerField() {
    QFETCH(int, fieldId);
    QFETCH(int, inlineIndex);
    QFETCH(QString, cells);
    QFETCH(int, coords);
    QFETCH(bool, notSaveCameraCoord);
    // The setting is held for the whole method, so the copy and the paste both run under it. The
    // test shows the result of the two together, not which of them leaves the coordinates out.
    const ScopedSetting coordSetting(QStringLiteral("AppIsNotSaveCameraCoord"), notSaveCameraCoord);
    vask::LumoDocument& document = grid->Document();
    const int source = grid->Column(fieldId, 0, inlineIndex);
    const int target = grid->Column(fieldId, 1, inlineIndex);
    FillCells(document, source, cells, coords);
    SetMemo(document, source, 31, MemoPicture(Qt::red));
    SetMemo(document, source, 33, MemoPicture(Qt::blue, 60, 4, -7));
    SetAttention(document, source, 32);
    SetAttention(document, source, 35);
    // The prepared cells are committed on their own, so that the single undo at the end takes back
    // the paste and not the source block with it.
    DocumentHolder::CommitEdit();
    // The cells, memos and marks were written straight into the document, so the view has to read
    // it again before the keys select and copy from it.
    grid->view->ReloadTimeTable();

    grid->SelectByKeys(source, 30, 35);
    grid->Copy();
    QVERIFY(ClipboardText().startsWith(vask::CellCopyMarker + QLatin1Char('\n')));
    // Counted after the copy, so the one commit expected below can only be the paste.
    const int commits = CommitCount();
    grid->PasteAt(target, 50);
    QCOMPARE(CommitCount(), commits + 1);

    // Row 30 + i of the source is held against row 50 + i of the target, so the memo set at 33 is
    // looked for at 53.
    for (int i = 0; i < 6; ++i) {
        const gridtest::Cell copied = CellAt(document, source, 30 + i);
        const gridtest::Cell pasted = CellAt(document, target, 50 + i);
        QStringList expected = copied.values;
        // Without coordinates only value 0, the text of the cell, comes back. A camera cell
        // holding 12 and its further values is expected as 12 followed by empty strings, while the
        // number of values stays the same.
        if (notSaveCameraCoord) {
            for (int v = 1; v < expected.size(); ++v)
                expected[v] = QString();
        }
        QCOMPARE(pasted.values, expected);
        // The id and colour are compared only where the cell has text. Marks and memos are
        // compared on every row, because they travel with empty cells too: in ACTION, row 31 has a
        // memo but no drawing.
        if (!copied.values.first().isEmpty()) {
            QCOMPARE(pasted.id, copied.id);
            QCOMPARE(pasted.fontColorId, copied.fontColorId);
        }
        QCOMPARE(pasted.attention, copied.attention);
        QCOMPARE(pasted.memo, copied.memo);
        QCOMPARE(pasted.memoColor, copied.memoColor);
        QCOMPARE(pasted.memoOffsetX, copied.memoOffsetX);
    }
    // The view's memo manager keeps its own record beside the document, and the paste has to bring
    // both up to date without a reload. The memo of row 31 is found at 31 - 30 + 50 = 51.
    QVERIFY(grid->view->MemoManager()->HasMemo(fieldId, 1, inlineIndex, 51));
    // The rows around the block stay as they were.
    QCOMPARE(document.CellValueAtColumn(target, 49, 0, 0), QString());
    QCOMPARE(document.CellValueAtColumn(target, 56, 0, 0), QString());

    // One undo step takes the whole paste back.
    QVERIFY(document.Undo());
    for (int i = 0; i < 6; ++i)
        QCOMPARE(CellAt(document, target, 50 + i).values.first(), QString());
}

// The first frame of a run inside a held drawing carries the drawing (its id and memo) with its
// own colour; a range's start cell travels only with a hyphen cell, and a run starting inside a
// range begins with its start cell's text.
void TestGridClipboard::copyDataOfHeldAndRangedCells() {
    vask::LumoDocument& document = grid->Document();
    const int action = grid->Column(vask::ActionFieldId);
    FillCells(document, action, "38:3:0:1 42:4:0:2");
    // Row 40 has no text of its own and lies in the run of drawing 3, which holds from 38 to 41.
    // Giving it colour 3, where the run's head was filled with other figures, lets the test tell
    // the row's own colour from the one at the head.
    document.SetCellValueAtColumn(action, 40, 0, 0, QString(), 0, 3);
    SetMemo(document, action, 38, MemoPicture(Qt::green));
    grid->SelectByKeys(action, 40, 44);
    grid->Copy();
    QJsonObject root = ClipboardCellJson();
    QCOMPARE(root.value("fieldId").toInt(), vask::ActionFieldId);
    QJsonArray frames = root.value("layers").toArray().at(0).toObject().value("frames").toArray();
    QCOMPARE(frames.size(), 5);
    // Row 40 is the first selected row, so its entry is filled out from the head at 38: the text 3
    // and the memo come from there, the colour from row 40. The frame number is the row in the
    // grid, not an offset into the selection.
    QJsonObject first = frames.at(0).toObject();
    QCOMPARE(first.value("frame").toInt(), 40);
    QJsonObject entry = first.value("data").toArray().at(0).toObject();
    QCOMPARE(entry.value("values").toArray().at(0).toString(), QStringLiteral("3"));
    QCOMPARE(entry.value("fontColorId").toInt(), 3);
    QVERIFY(entry.value("memo").isObject());
    // Row 41 is held by the same drawing but is not the first row copied, so it carries no text,
    // colour or memo, only its id.
    const QJsonObject second = frames.at(1).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(second.keys(), QStringList{"id"});

    const int sound = grid->Column(vask::SoundFieldId);
    // The selection from 41 to 44 cuts through both lines: it leaves out the start of the first at
    // 40 and the hyphen of the second at 45. Entry 0 is therefore row 41, which begins with Hi,
    // and entry 3 is row 44.
    FillCells(document, sound, "40:Hi:0:0 41:%|:0:0 42:%|:0:0 44:Yo:0:0 45:%|:0:0");
    grid->SelectByKeys(sound, 41, 44);
    grid->Copy();
    frames = ClipboardCellJson().value("layers").toArray().at(0).toObject().value("frames").toArray();
    QCOMPARE(frames.size(), 4);
    entry = frames.at(0).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(entry.value("values").toArray().at(0).toString(), QStringLiteral("Hi"));
    // 44 starts a line whose hyphen lies outside the selection: it travels empty.
    entry = frames.at(3).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(entry.keys(), QStringList{"id"});
}

// The selection runs from ACTION's track 6 across two other fields into SOUND. Copy data names a
// single field, that of the leftmost column here, so one layer with track number 6 is left and the
// SOUND line is not copied.
void TestGridClipboard::copyKeepsToTheFirstField() {
    vask::LumoDocument& document = grid->Document();
    const int action = grid->Column(vask::ActionFieldId, 6);
    const int sound = grid->Column(vask::SoundFieldId);
    // Guards the column layout this test is built on. Should tracks or fields be added between the
    // two, this fails first, instead of the selection silently covering other columns.
    QCOMPARE(sound, action + 3); // the two single-track fields lie between
    FillCells(document, action, "30:5:0:0");
    FillCells(document, sound, "30:Hi:0:0 31:%|:0:0");
    grid->view->SelectRange(grid->view->CellIndex(action, 30), action, sound, 30, 31);
    grid->Copy();
    const QJsonObject root = ClipboardCellJson();
    QCOMPARE(root.value("fieldId").toInt(), vask::ActionFieldId);
    const QJsonArray layers = root.value("layers").toArray();
    QCOMPARE(layers.size(), 1);
    QCOMPARE(layers.at(0).toObject().value("trackNo").toInt(), 6);
}

// A value still being typed is finished and committed before it is copied, and before a paste
// writes over the grid, each edit its own undo step.
void TestGridClipboard::typedValueFinishedFirst() {
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->view->SelectRange(grid->view->CellIndex(column, 40), column, column, 40, 40);
    int commits = CommitCount();
    grid->Type(QStringLiteral("5"));
    // Typing alone commits nothing, as the value is still in input. This makes the commit counted
    // after the copy the one that finishes the 5.
    QCOMPARE(CommitCount(), commits);
    grid->Copy();
    QCOMPARE(CommitCount(), commits + 1);
    const QJsonObject entry = ClipboardCellJson()
                                  .value("layers")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("frames")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("data")
                                  .toArray()
                                  .at(0)
                                  .toObject();
    QCOMPARE(entry.value("values").toArray().at(0).toString(), QStringLiteral("5"));

    grid->view->SelectRange(grid->view->CellIndex(column, 50), column, column, 50, 50);
    grid->Type(QStringLiteral("7"));
    // Counted while the 7 is still being typed. The paste then adds two commits: the first
    // finishes the 7 at row 50, the second writes the copied 5 over it. One undo therefore brings
    // back the 7 and not an empty cell, which a joint commit would have left.
    commits = CommitCount();
    grid->Paste();
    QCOMPARE(CommitCount(), commits + 2);
    QCOMPARE(grid->Text(column), QStringLiteral("40:5 50:5"));
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(column), QStringLiteral("40:5 50:7"));
}

// The expected text lists tracks 1, 2 and 3. The sources are on tracks 0 and 2 and the paste
// starts on track 1, so they land on 1 and 3 and the gap between them stays empty: 12,,12. Two
// bare commas mean that nothing was written, which happens both with the flash message and, on the
// move-point column, without it.
void TestGridClipboard::pasteBetweenDrawingFields_data() {
    QTest::addColumn<QString>("from");        // "ACTION" or "CELL"
    QTest::addColumn<QString>("sourceCells"); // frames 30..31 of tracks 0 and 2
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("targetInline");
    QTest::addColumn<QString>("expected"); // value 0 at frame 60 of tracks 1, 2 and 3 (main columns)
    QTest::addColumn<bool>("failed");

    QTest::newRow("ACTION on CELL keeps the track distances") << "ACTION"
                                                              << "12"
                                                              << "CELL" << 0 << "12,,12" << false;
    QTest::newRow("CELL on ACTION leaves the move points") << "CELL"
                                                           << "7"
                                                           << "ACTION" << 0 << "7,,7" << false;
    QTest::newRow("CELL on its move-point column") << "CELL"
                                                   << "7"
                                                   << "CELL" << 1 << ",," << false;
    QTest::newRow("ACTION on CELL: leading zero") << "ACTION"
                                                  << "012"
                                                  << "CELL" << 0 << ",," << true;
    QTest::newRow("ACTION on CELL: tick") << "ACTION"
                                          << "%1"
                                          << "CELL" << 0 << ",," << true;
    QTest::newRow("ACTION on CELL: letters") << "ACTION"
                                             << "A1"
                                             << "CELL" << 0 << ",," << true;
    QTest::newRow("ACTION on CELL: null cell passes") << "ACTION"
                                                      << "%X"
                                                      << "CELL" << 0 << "%X,,%X" << false;
}

// ACTION and CELL take each other's drawings; what CELL cannot hold fails with a flash message.
void TestGridClipboard::pasteBetweenDrawingFields() {
    QFETCH(QString, from);
    QFETCH(QString, sourceCells);
    QFETCH(QString, to);
    QFETCH(int, targetInline);
    QFETCH(QString, expected);
    QFETCH(bool, failed);
    vask::LumoDocument& document = grid->Document();
    const int sourceField = from == "ACTION" ? vask::ActionFieldId : vask::CellFieldId;
    const int targetField = to == "ACTION" ? vask::ActionFieldId : vask::CellFieldId;
    const int first = grid->Column(sourceField, 0);
    // The selection ends on the last inline column of track 2. For CELL this takes the move points
    // into the copy along with the drawings, so the paste has to deal with both kinds of column.
    const int last = grid->Column(sourceField, 2, vask::InlineCounts.value(sourceField) - 1);
    for (const int track : {0, 2}) {
        FillCells(document, grid->Column(sourceField, track), "30:" + sourceCells + ":0:0");
        if (sourceField == vask::CellFieldId)
            FillCells(document, grid->Column(sourceField, track, 1), "30:M:1:0 31:%|:1:0");
    }
    grid->view->SelectRange(grid->view->CellIndex(first, 30), first, last, 30, 31);
    grid->Copy();
    const int commits = CommitCount();
    grid->PasteAt(grid->Column(targetField, 1, targetInline), 60);

    QStringList values;
    for (const int track : {1, 2, 3}) {
        const QString value = document.CellValueAtColumn(grid->Column(targetField, track), 60, 0, 0);
        // The null cell's token is turned back into %X, the spelling the expected texts use.
        values.append(value == vask::NullCellToken ? QStringLiteral("%X") : value);
    }
    QCOMPARE(values.join(','), expected);
    QCOMPARE(grid->ShowsFlash(QStringLiteral("Paste failed.")), failed);
    // A paste that writes no drawing must leave no undo step behind, whether it failed or had
    // nothing to place.
    QCOMPARE(CommitCount(), commits + (expected == ",," ? 0 : 1));
    // The copied block did hold move points, M at row 30 and a hyphen at 31. This checks that they
    // were not written into the column the paste was aimed at.
    if (targetField == vask::CellFieldId && targetInline == 1)
        QCOMPARE(gridtest::ColumnText(document, grid->Column(targetField, 1, 1)), QString());
}

// Frames 3 to 5 pasted at 10 of another track; with AutoComplete a drawing that only repeats the
// one held above is left out, as typing would leave it.
void TestGridClipboard::pasteWithAutoComplete() {
    const ScopedSetting autoComplete(QStringLiteral("AppIsAutoComplete"), true);
    const int source = grid->Column(vask::ActionFieldId, 0);
    const int target = grid->Column(vask::ActionFieldId, 1);
    // Rows 27 to 29 hold 2, nothing and 3, so pasted at 40 they stand for rows 40 to 42. Row 38 of
    // the target holds a 2 that is still showing at 40, which makes the pasted 2 a repeat.
    grid->Fill(source, "27:2 29:3");
    grid->Fill(target, "38:2");
    grid->SelectByKeys(source, 27, 29);
    grid->Copy();
    grid->PasteAt(target, 40);
    // 40 repeats the 2 held from 38; 42 brings the 3.
    QCOMPARE(grid->Text(target), QStringLiteral("38:2 42:3"));

    const ScopedSetting noAutoComplete(QStringLiteral("AppIsAutoComplete"), false);
    grid->PasteAt(target, 70);
    QCOMPARE(grid->Text(target), QStringLiteral("38:2 42:3 70:2 72:3"));
}

// The column starts as 1 at 30, 2 at 33 and 3 at 36, and rows 33 and 34 are cut. Row 35 showed the
// held 2. Without AutoComplete it falls back to the 1 from row 30; with it, a 2 is written at 35
// so that it shows what it did before.
void TestGridClipboard::cutOfDrawings_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("autoComplete");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ACTION") << vask::ActionFieldId << false << "30:1 36:3";
    QTest::newRow("ACTION, AutoComplete keeps what shows below") << vask::ActionFieldId << true << "30:1 35:2 36:3";
    QTest::newRow("CELL, AutoComplete") << vask::CellFieldId << true << "30:1 35:2 36:3";
}

// Cut drawings are emptied as typing would empty them: with AutoComplete the frame after the cut
// goes on showing the drawing it showed.
void TestGridClipboard::cutOfDrawings() {
    QFETCH(int, fieldId);
    QFETCH(bool, autoComplete);
    QFETCH(QString, expected);
    const ScopedSetting setting(QStringLiteral("AppIsAutoComplete"), autoComplete);
    const int column = grid->Column(fieldId, 2);
    grid->Fill(column, "30:1 33:2 36:3");
    grid->SelectByKeys(column, 33, 34);
    grid->Cut();
    QCOMPARE(grid->Text(column), expected);
    // The cut has left copy data behind as a copy would, so it can be pasted. At row 60 the
    // drawing held from above is 3, so the pasted 2 repeats nothing and is written under either
    // setting.
    grid->PasteAt(column, 60);
    QCOMPARE(grid->Document().CellValueAtColumn(column, 60, 0, 0), QStringLiteral("2"));
}

// A cut of a line that starts above the selection empties the whole line; the selected rows lose
// their memos and attention marks.
void TestGridClipboard::cutOfASoundLine() {
    vask::LumoDocument& document = grid->Document();
    const int sound = grid->Column(vask::SoundFieldId);
    // The first line runs from 40 to 44 and the selection from 42 to 46. It thus starts inside the
    // line and ends two rows below it, while the second line at 50 lies outside and has to
    // survive.
    FillCells(document, sound, "40:Hi:0:0 41:%|:0:0 42:%|:0:0 43:%|:0:0 44:%|:0:0 50:Yo:0:0 51:%|:0:0");
    SetMemo(document, sound, 40, MemoPicture(Qt::red));
    SetMemo(document, sound, 43, MemoPicture(Qt::red));
    SetAttention(document, sound, 42);
    SetAttention(document, sound, 46);
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    grid->SelectByKeys(sound, 42, 46);
    const int commits = CommitCount();
    grid->Cut();
    QCOMPARE(CommitCount(), commits + 1);
    QCOMPARE(grid->Text(sound), QStringLiteral("50:Yo 51:%|"));
    // The text at 40 goes because its line was cut into, but row 40 itself was not selected, so
    // its memo stays. The memo at 43 goes from the document and from the view's manager alike. The
    // mark at 46 shows that selected rows past the line's end are cleared too.
    QVERIFY(HasMemo(document, sound, 40));
    QVERIFY(!HasMemo(document, sound, 43));
    QVERIFY(!grid->view->MemoManager()->HasMemo(vask::SoundFieldId, 0, 0, 43));
    QVERIFY(!CellAt(document, sound, 42).attention);
    QVERIFY(!CellAt(document, sound, 46).attention);
    // The copy data holds the cut rows.
    QCOMPARE(ClipboardCellJson().value("layers").toArray().at(0).toObject().value("frames").toArray().size(), 5);
}

// Three copied frames over the eight rows 60 to 67 give two full rounds and a third that stops
// after 2, at the end of the selection. An empty expected text means that the paste writes nothing
// and commits nothing.
void TestGridClipboard::pasteOverSelection_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("copiedColumns");
    QTest::addColumn<QString>("expected");

    const QString repeated = QStringLiteral("60:1 61:2 62:3 63:1 64:2 65:3 66:1 67:2");
    QTest::newRow("three frames over eight") << vask::ActionFieldId << 3 << 1 << repeated;
    QTest::newRow("CELL takes ACTION's drawings") << vask::CellFieldId << 3 << 1 << repeated;
    QTest::newRow("two copied columns: nothing") << vask::ActionFieldId << 3 << 2 << "";
    QTest::newRow("SOUND: nothing") << vask::SoundFieldId << 1 << 1 << "";
}

// The copied frames repeat over the selection, a single layer into ACTION, CELL or CAMERA only.
void TestGridClipboard::pasteOverSelection() {
    QFETCH(int, fieldId);
    QFETCH(int, track);
    QFETCH(int, copiedColumns);
    QFETCH(QString, expected);
    const int source = grid->Column(vask::ActionFieldId, 0);
    grid->Fill(source, "30:1 31:2 32:3");
    // Fills the neighbouring track, so that the case with two copied columns really has drawings
    // in its second layer.
    grid->Fill(source + 1, "30:8");
    grid->view->SelectRange(grid->view->CellIndex(source, 30), source, source + copiedColumns - 1, 30, 32);
    grid->Copy();
    const int target = grid->Column(fieldId, track);
    grid->SelectByKeys(target, 60, 67);
    const int commits = CommitCount();
    grid->Paste();
    QCOMPARE(grid->Text(target), expected);
    QCOMPARE(CommitCount(), commits + (expected.isEmpty() ? 0 : 1));
}

// A selection made upward near the table's end is filled from its top frame, not from the frame
// the cursor started on.
void TestGridClipboard::pasteOverSelectionMadeUpward() {
    const int column = grid->Column(vask::ActionFieldId, 0);
    // The selection starts on the table's last row and is extended up six rows, seven in all.
    // Filled from the row the cursor started on, only one drawing would fit. Filled from the top,
    // the rows read 1 2 3 1 2 3 1.
    const int last = grid->Document().RowCount() - 1;
    grid->Fill(column, "30:1 31:2 32:3");
    grid->SelectByKeys(column, 30, 32);
    grid->Copy();
    grid->SelectByKeys(column, last, last - 6);
    grid->Paste();
    // Each arg() call fills the lowest marker still left, so the calls have to stay in the order
    // of %1 to %7.
    QCOMPARE(grid->Text(column), QStringLiteral("30:1 31:2 32:3 %1:1 %2:2 %3:3 %4:1 %5:2 %6:3 %7:1")
                                     .arg(last - 6)
                                     .arg(last - 5)
                                     .arg(last - 4)
                                     .arg(last - 3)
                                     .arg(last - 2)
                                     .arg(last - 1)
                                     .arg(last));
}

// A camera work cannot start on the last frame of the filled range.
void TestGridClipboard::pasteOverSelectionCameraEnd() {
    vask::LumoDocument& document = grid->Document();
    const int source = grid->Column(vask::CameraFieldId, 0);
    const int target = grid->Column(vask::CameraFieldId, 1);
    // The copied work takes three rows, its start and two hyphens. Over the seven rows 60 to 66 it
    // fits twice. A third would start on 66 with no row left for a hyphen, so 66 stays empty.
    FillCells(document, source, "30:12:0:0 31:%|:0:0 32:%|:0:0");
    grid->SelectByKeys(source, 30, 32);
    grid->Copy();
    grid->SelectByKeys(target, 60, 66);
    grid->Paste();
    QCOMPARE(grid->Text(target), QStringLiteral("60:12 61:%| 62:%| 63:12 64:%| 65:%|"));
}

// Writing a pasted layer ends with the layer: the rows below keep their values and marks.
void TestGridClipboard::pasteStopsAtTheLayersEnd() {
    vask::LumoDocument& document = grid->Document();
    for (const int fieldId : {vask::SoundFieldId, vask::CameraFieldId, vask::ActionFieldId}) {
        const int source = grid->Column(fieldId, 0);
        const int target = grid->Column(fieldId, 1);
        FillCells(document, source, "30:12:0:0 31:%|:0:0");
        FillCells(document, target, "60:77:0:0 61:%|:0:0");
        // The pasted layer takes rows 40 and 41, so 42 is the first row past it and would lose its
        // mark if the writing ran on by a single row. Row 60 is the start of a line further down
        // and watches for a longer overrun.
        SetAttention(document, target, 42);
        SetAttention(document, target, 60);
        grid->SelectByKeys(source, 30, 31);
        grid->Copy();
        grid->PasteAt(target, 40);
        QCOMPARE(grid->Text(target), QStringLiteral("40:12 41:%| 60:77 61:%|"));
        QVERIFY(CellAt(document, target, 42).attention);
        QVERIFY(CellAt(document, target, 60).attention);
    }
}

// Each row breaks off at another point of reading the clipboard: no marker at all, a marker
// followed by a space instead of a line feed, JSON that is cut short, a layer without its frames,
// and well-formed frames under a field number that fits no field. The flag picks whether the paste
// goes to one cell or over several selected rows.
void TestGridClipboard::foreignTextChangesNothing_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("overSelection");

    const QString sheet = QStringLiteral("1\t2\t3\n4\t5\t6\n");
    const QString table = QStringLiteral("<table><tr><td>1</td><td>2</td></tr></table>");
    QTest::newRow("spreadsheet cells at a cell") << sheet << table << false;
    QTest::newRow("spreadsheet cells over a selection") << sheet << table << true;
    QTest::newRow("marker without its line feed") << vask::CellCopyMarker + " {}" << QString() << false;
    QTest::newRow("copy data that is no JSON") << vask::CellCopyMarker + "\n{\"layers\": [" << QString() << true;
    QTest::newRow("a layer without frames")
        << vask::CellCopyMarker + "\n{\"fieldId\": 0, \"layers\": [{\"trackNo\": 0}]}" << QString() << true;
    QTest::newRow("an unknown field") << vask::CellCopyMarker +
                                             "\n{\"fieldId\": 9, \"layers\": [{\"frames\": [{\"data\": [{\"id\": 0, "
                                             "\"values\": [\"1\"]}], \"frame\": 0}]}]}"
                                      << QString() << false;
}

// Text of another program, or copy data with nothing to paste here, changes no cell and leaves
// no undo step.
void TestGridClipboard::foreignTextChangesNothing() {
    QFETCH(QString, plain);
    QFETCH(QString, html);
    QFETCH(bool, overSelection);
    const int column = grid->Column(vask::ActionFieldId, 0);
    grid->Fill(column, "30:1");
    // The clipboard takes ownership of the object in setMimeData(), so it must not be deleted here
    // or live on the stack.
    auto* data = new QMimeData;
    data->setText(plain);
    if (!html.isEmpty())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    const int commits = CommitCount();
    if (overSelection)
        grid->SelectByKeys(column, 30, 35);
    else
        grid->view->SelectRange(grid->view->CellIndex(column, 30), column, column, 30, 30);
    grid->Paste();
    QCOMPARE(grid->Text(column), QStringLiteral("30:1"));
    QCOMPARE(CommitCount(), commits);
    // Text that is not taken is also not rewritten. Keyframe text that is taken differs in this:
    // keyframeText() expects copy data in its place.
    QCOMPARE(ClipboardText(), plain);
}

// A cell's memo copied as memo copy data lands on another cell, one committed edit.
void TestGridClipboard::memoCopyAndPaste() {
    vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(vask::ActionFieldId, 0);
    SetMemo(document, column, 30, MemoPicture(Qt::magenta, 50, 3, 9));
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    // Row 31 has no memo. Trying it first, while the clipboard is still empty from init(), shows
    // that CopyMemo() then leaves the clipboard alone.
    grid->view->SelectRange(grid->view->CellIndex(column, 31), column, column, 31, 31);
    grid->view->CopyMemo();
    QCOMPARE(ClipboardText(), QString()); // no memo at 31
    grid->view->SelectRange(grid->view->CellIndex(column, 30), column, column, 30, 30);
    grid->view->CopyMemo();
    QVERIFY(ClipboardText().startsWith(vask::TimeTableMemoCopyMarker + QLatin1Char('\n')));

    // The target is in another field than the source, as a memo, unlike a drawing, is not tied to
    // what the column can hold.
    const int target = grid->Column(vask::CellFieldId, 2);
    const int commits = CommitCount();
    grid->PasteAt(target, 70);
    QCOMPARE(CommitCount(), commits + 1);
    const gridtest::Cell copied = CellAt(document, column, 30);
    const gridtest::Cell pasted = CellAt(document, target, 70);
    QCOMPARE(pasted.memo, copied.memo);
    // The colour and offset are compared with the numbers given to MemoPicture() above, not with
    // the source cell, so a value lost before the copy would show up as well.
    QCOMPARE(pasted.memoColor, 3);
    QCOMPARE(pasted.memoOffsetX, 9);
    QVERIFY(grid->view->MemoManager()->HasMemo(vask::CellFieldId, 2, 0, 70));
    QVERIFY(document.Undo());
    QVERIFY(!HasMemo(document, target, 70));
}

// With every memo canvas in use a memo pasted onto a cell without one changes nothing; one that
// replaces a memo always fits, and so do the memos of pasted cells that replace one.
void TestGridClipboard::memoPasteWithoutRoom() {
    vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(vask::ActionFieldId, 0);
    // Rows 30 to 59 get one memo each, 30 in all. The check on CanAddMemo() below confirms that
    // this uses up every canvas; if more were available, the refusal tested next would not happen.
    for (int frame = 30; frame < 60; ++frame)
        SetMemo(document, column, frame, MemoPicture(Qt::red));
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    QVERIFY(!grid->view->MemoManager()->CanAddMemo());

    // The new picture is 70 wide, unlike the ones in the column, so its width alone tells whether
    // a memo was replaced.
    SetClipboardText(MemoCopyData(MemoPicture(Qt::blue, 70)));
    const int target = grid->Column(vask::ActionFieldId, 1);
    int commits = CommitCount();
    grid->PasteAt(target, 30);
    QVERIFY(!HasMemo(document, target, 30));
    QCOMPARE(CommitCount(), commits);

    // Row 45 already has a memo, so its canvas is used again: the paste is committed and the count
    // stays at 30.
    grid->PasteAt(column, 45);
    QCOMPARE(CellAt(document, column, 45).memo.width(), 70);
    QCOMPARE(CommitCount(), commits + 1);
    QCOMPARE(grid->view->MemoManager()->MemoCount(), 30);

    // Cells copied with their memos over cells with memos: every memo is replaced.
    grid->Fill(column, "30:1");
    // Row 30 gets a memo 30 wide and row 31 keeps its own of 40, so pasted at 50 they give 30 at
    // row 50 and 40 at row 51. The memo count must again stay at 30, as neither needs a further
    // canvas.
    SetMemo(document, column, 30, MemoPicture(Qt::green, 30));
    grid->SelectByKeys(column, 30, 31);
    grid->Copy();
    grid->PasteAt(column, 50);
    QCOMPARE(CellAt(document, column, 50).memo.width(), 30);
    QCOMPARE(CellAt(document, column, 51).memo.width(), 40);
    QCOMPARE(grid->view->MemoManager()->MemoCount(), 30);
}

// Builds clipboard texts by hand, since the pictures they declare go beyond what a cell takes.
// Each case passes one bound to reach another: the first memo is only 6 wide but far too tall, the
// next is 513 wide where 512 is allowed, and the last stays at 512 and goes over by its total
// alone, 162 x 512 x 3240 = 268738560 pixels.
void TestGridClipboard::picturesTooLargeAreRefused_data() {
    QTest::addColumn<QString>("clipboard");
    const auto memoText = [](const QSize& size) {
        return vask::TimeTableMemoCopyMarker + QLatin1Char('\n') +
               QString::fromUtf8(QJsonDocument(QJsonObject{{"memo", MemoDeclaring(size)}}).toJson());
    };
    const auto cellText = [](const QSize& size, int count) {
        QJsonArray frames;
        for (int i = 0; i < count; ++i) {
            // Every entry also holds the drawing 1, which could be pasted by itself. The column
            // staying empty in the test therefore shows that the whole paste is refused and not
            // just the memos.
            const QJsonObject entry{{"id", 0}, {"values", QJsonArray{"1"}}, {"memo", MemoDeclaring(size)}};
            frames.append(QJsonObject{{"frame", 40 + i}, {"data", QJsonArray{entry}}});
        }
        const QJsonObject root{
            {"fieldId", vask::ActionFieldId},
            {"layers", QJsonArray{QJsonObject{{"trackNo", 0}, {"inlineNo", 0}, {"frames", frames}}}}};
        return vask::CellCopyMarker + QLatin1Char('\n') + QString::fromUtf8(QJsonDocument(root).toJson());
    };
    QTest::newRow("memo of 6 x 16515072") << memoText(QSize(6, 16515072));
    QTest::newRow("memo one pixel wider than a cell memo") << memoText(QSize(513, 20));
    QTest::newRow("cells with a memo one pixel wider") << cellText(QSize(513, 20), 1);
    QTest::newRow("cells with more memo pixels than a project may hold") << cellText(QSize(512, 3240), 162);
}

// Memo pictures pasted from the clipboard are bounded as a project file's are: past the bounds,
// nothing is pasted, the user is told, and nothing large is made.
void TestGridClipboard::picturesTooLargeAreRefused() {
    QFETCH(QString, clipboard);
    vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(vask::ActionFieldId, 0);
    SetClipboardText(clipboard);
    const int commits = CommitCount();
    // The measured part includes a paint of the viewport, so a picture that is only made when it
    // is drawn counts too. The clipboard text is set beforehand and stays out of the figure.
    const long long peak = lumotest::PeakAllocatedDuring([&] {
        grid->PasteAt(column, 30);
        grid->view->viewport()->grab();
    });
    QVERIFY(grid->ShowsFlash(vask::PasteFailedText));
    QCOMPARE(grid->Text(column), QString());
    QVERIFY(!HasMemo(document, column, 30));
    QCOMPARE(grid->view->MemoManager()->MemoCount(), 0);
    QCOMPARE(CommitCount(), commits);
    // A negative peak is taken as no figure and the bound is then not checked. The limit of 32 MiB
    // is far below what the first case would need if it were made: 6 x 16515072 pixels at four
    // bytes each are 396361728 bytes.
    if (peak >= 0)
        QVERIFY2(peak < 32 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes").arg(peak)));
}

void TestGridClipboard::keyframeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("at"); // frame of the current cell
    QTest::addColumn<QString>("expected");

    // This header gives no units per second, and the expected drawings still count 24 to a second:
    // one second is drawing 25.
    const QString remap = QStringLiteral("Adobe After Effects 8.0 Keyframe Data\n\nTime Remap\n\tFrame\tseconds\t\n");
    QTest::newRow("remap 0 s and 1 s") << remap + "\t0\t0\t\n\t1\t1\t\n" << vask::ActionFieldId << Head << "24:1 25:25";
    // Opacity 50 is neither 0 nor 100, so it starts no null cell and ends none. The result is the
    // same as without the section.
    QTest::newRow("opacity 50 is no key")
        << remap + "\t0\t0\t\n\t1\t1\t\n\nTransform\tOpacity\n\tFrame\tpercent\t\n\t1\t50\t\n"
        << vask::ActionFieldId << Head << "24:1 25:25";
    // Opacity 0 at frame 2 hides the drawings until 100 at frame 6. Row 26 gets the null cell, the
    // keys at frames 3 to 5 write nothing, and frame 6 brings back drawing 0.25 x 24 + 1 = 7 at
    // row 30.
    QTest::newRow("null cell from opacity 0 to 100")
        << remap + "\t0\t0\n\t1\t0.0416667\n\t2\t0.0833333\n\t3\t0.125\n\t4\t0.166667\n\t5\t0.208333\n"
                   "\t6\t0.25\n\t7\t0.291667\n\nTransform\tOpacity\n\tFrame\tpercent\n\t2\t0\n\t6\t100\n"
        << vask::CellFieldId << Head << "24:1 25:2 26:%X 30:7 31:8";
    QTest::newRow("header copy with CRLF, trailing tabs dropped")
        << KeyframeText("\r\n", false) << vask::ActionFieldId << Head << "24:1 27:2 29:%X 31:4";
    QTest::newRow("header copy as written")
        << KeyframeText("\n", true) << vask::CellFieldId << Head + 10 << "34:1 37:2 39:%X 41:4";
    // The first remap key, frame 5, is what lands on the current cell, so frame 6 goes to row 25
    // and frame 7 to row 26. The opacity keys at 2 and 3 would lie above the current cell and are
    // dropped.
    QTest::newRow("opacity key before the span skipped")
        << remap + "\t5\t0\n\t6\t0.0416667\n\nTransform\tOpacity\n\tFrame\tpercent\n\t2\t100\n\t3\t0\n\t7\t0\n"
        << vask::ActionFieldId << Head << "24:1 25:2 26:%X";
    // Pasted at row 180, only frame 0 is inside the table. Of the other two frame numbers one is
    // larger than a 32-bit int can hold and the other fits in it, so both ways of running past the
    // end are covered.
    QTest::newRow("span past the table clipped") << remap + "\t0\t0\n\t3000000000\t1\n\t2000000000\t2\n"
                                                 << vask::ActionFieldId << 180 << "180:1";
    // The key with the oversized number does not count as the start of the span either. Frame 1
    // becomes the first key and lands on the current cell itself, with one second giving drawing
    // 25.
    QTest::newRow("frame number past int skipped") << remap + "\t99999999999\t0\n\t1\t1\n"
                                                   << vask::ActionFieldId << Head << "24:25";
    QTest::newRow("title line only") << remap << vask::ActionFieldId << Head << "";
}

// Keyframe text pasted into a drawing column becomes the drawings of its frames from the
// current cell down, through copy data left on the clipboard.
void TestGridClipboard::keyframeText() {
    QFETCH(QString, text);
    QFETCH(int, fieldId);
    QFETCH(int, at);
    QFETCH(QString, expected);
    const int column = grid->Column(fieldId, 1);
    SetClipboardText(text);
    const int commits = CommitCount();
    grid->PasteAt(column, at);
    QCOMPARE(grid->Text(column), expected);
    QCOMPARE(CommitCount(), commits + (expected.isEmpty() ? 0 : 1));
    // A paste that worked has replaced the keyframe text on the clipboard with cell copy data.
    // When the text held no keys, it is left as it was.
    QCOMPARE(ClipboardText().startsWith(vask::CellCopyMarker + QLatin1Char('\n')), !expected.isEmpty());
}

// Elsewhere each value would be a lone start cell: nothing is written and the text stays.
void TestGridClipboard::keyframeTextOutsideDrawingColumns() {
    const QString text = KeyframeText("\n", true);
    // The third column holds CELL's move points. The last is the first column after ACTION's
    // tracks 0 to 6, one of the single-track fields that copyKeepsToTheFirstField() counts on.
    for (const int column : {grid->Column(vask::SoundFieldId), grid->Column(vask::CameraFieldId),
                             grid->Column(vask::CellFieldId, 0, 1), grid->Column(vask::ActionFieldId) + 7}) {
        // Set again for each column, so that a paste which did rewrite the clipboard could not
        // affect the columns after it.
        SetClipboardText(text);
        const int commits = CommitCount();
        grid->PasteAt(column, Head);
        QCOMPARE(grid->Text(column), QString());
        QCOMPARE(CommitCount(), commits);
        QCOMPARE(ClipboardText(), text);
    }
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated moc
// code has to be included here, after the class.
LUMO_TEST_MAIN(TestGridClipboard)
#include "tst_grid_clipboard.moc"
