/*
 * Checks how a LumoDocument keeps time sheets, the time tables in them, header data and undo
 * steps, using its public calls. The test bodies build a fresh document with NewDocument, with or
 * without a time table, so no document state passes between tests. Without a usable current table,
 * readers must answer with fixed defaults and writers must do nothing; with one, edits are written
 * in one form and read back in another. Undo steps are pushed after an edit, as a push records the
 * state the edit has left.
 */
#include "common/test_main.h"
#include "model/lumo_document.h"
#include "model/pundo_memento.h"
#include "model/track_matching.h"

#include <functional>

using vask::LumoDocument;

namespace {

// Ids stand in ascending order, and the column numbers expected further down follow from that:
// ACTION takes columns 0 to 6 and CELL 11 to 24. Another order would shift them.
constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
constexpr int Action = 0;
constexpr int Cell = 4;

using Reader = std::function<QVariant(const LumoDocument&)>;
using Writer = std::function<void(LumoDocument&)>;

// The caller owns the result. Passing false leaves one time sheet without a time table and a
// current table index of -1, the state in which readers fall back to defaults.
std::unique_ptr<LumoDocument> NewDocument(bool withTable) {
    auto document = std::make_unique<LumoDocument>(100, 300, FieldOrder, vask::FieldIdMap);
    if (withTable) {
        // The two 24s are the head and foot dummy rows. Around the default 144 frames they give 24
        // + 144 + 24 = 192 rows, so the first real frame is row 24.
        document->AddTimeTable(QStringLiteral("Sheet1"), 0, -1, 24, 24, false);
        document->SetCurrentTimeTableIndex(0);
    }
    return document;
}

// Every reader the views use, with what it answers on a new document without a time table.
QVariant ReadAll(const LumoDocument& d) {
    // The list is compared as a whole before and after a write, so its cell addresses must match
    // those the writers use. CELL track 0, inline 0, row 30 is read here and written there; a
    // write to another row would go unnoticed.
    QVariantList all;
    all << d.Seconds() << d.ExtraFrames() << d.DurationFrames() << d.RowCount() << d.TrackCount(Action)
        << d.TrackCount(Cell) << d.CellValue(Cell, 0, 0, 30, 0, 0) << d.CellId(Cell, 0, 0, 30, 0)
        << d.CellFontColorId(Cell, 0, 0, 30, 0) << d.IsAttention(Cell, 0, 0, 30, 0) << d.HeadDummyKomas(24)
        << d.FootDummyKomas(24) << d.TimeTableName() << d.TimeTableColor() << d.OperatorName() << d.Direction()
        << d.ViewPosition().column << d.ViewPosition().frame << d.TrackName(Action, 0)
        << d.WhiteBoardMemo()->layers.size() << d.HeaderMemo()->layers.size()
        << d.CellMemo(Cell, 0, 0, 30, 0)->layers.size() << d.BookTexts(Action, 0) << d.CellReplaceFrame(Action, 0)
        << d.CameraCoordKind(5, 0) << d.IsInlineHidden(Cell, 0, 1);
    return all;
}

} // namespace

// Qt Test stores column values as QVariant, which needs these types declared. The macro has to
// stand outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Writer)

class TestLumoDocument : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests and calls a slot with the suffix _data first, to get the
    // rows for the slot of the same name without it. Renaming one of a pair without the other cuts
    // the test off from its rows.
    void newDocument();
    void sheetsAppendMoveRemove();
    void modifiedFlagsPerSheet();
    void defaultsWithoutTimeTable_data();
    void defaultsWithoutTimeTable();
    void writersWithoutTimeTableChangeNothing_data();
    void writersWithoutTimeTableChangeNothing();
    void mutableMemoWithoutTimeTableIsNotKept_data();
    void mutableMemoWithoutTimeTableIsNotKept();
    void storedIndexOutsideTheListReadsDefaults();
    void columnFormsMatchAddressForms_data();
    void columnFormsMatchAddressForms();
    void setCellValueColoursOnlyValueZero_data();
    void setCellValueColoursOnlyValueZero();
    void dummyCountVersusRows();
    void mutableCellMemoLeavesSnapshot();
    void copyTimeSheetsIsIndependent();
    void otherSheetTextsReadWithoutSwitching();
    void headerOperations();
    void trackMatching_data();
    void trackMatching();
};

void TestLumoDocument::newDocument() {
    const auto document = NewDocument(false);
    QCOMPARE(document->TimeSheetCount(), 1);
    QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    QCOMPARE(document->TimeTableCount(), 0);
    QCOMPARE(document->CurrentTimeTableIndex(), -1);
    QVERIFY(!document->IsModified());
    QVERIFY(document->IsHeaderLayoutPending());
    QVERIFY(document->LinkedClipFileName().isEmpty());
    // isEmpty is also true for a null string, so this check is what tells an empty name from a
    // null one.
    QVERIFY(!document->LinkedClipFileName().isNull());
    QVERIFY(document->FreeKeyTexts().isEmpty());
}

void TestLumoDocument::sheetsAppendMoveRemove() {
    const auto document = NewDocument(false);
    document->AppendTimeSheet();
    document->AppendTimeSheet();
    QCOMPARE(document->TimeSheetCount(), 3);
    // Appending leaves the first sheet current, so the loop has to switch sheets before SetScene,
    // which writes to the current one.
    QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        document->SetCurrentTimeSheetIndex(i);
        document->SetScene(QString::number(i));
    }
    // A move takes the sheet out and puts it back at the target index: scenes 0, 1, 2 become 1, 2,
    // 0, and the move from 2 to 0 below restores 0, 1, 2.
    document->MoveTimeSheet(0, 2);
    QCOMPARE(document->SceneOfTimeSheet(0), QStringLiteral("1"));
    QCOMPARE(document->SceneOfTimeSheet(1), QStringLiteral("2"));
    QCOMPARE(document->SceneOfTimeSheet(2), QStringLiteral("0"));
    document->MoveTimeSheet(2, 0);
    QCOMPARE(document->SceneOfTimeSheet(0), QStringLiteral("0"));

    document->SetCurrentTimeSheetIndex(2);
    document->RemoveCurrentTimeSheet();
    QCOMPARE(document->TimeSheetCount(), 2);
    // The index is not pulled back when the last sheet goes: it stays 2 while the list now ends at
    // 1. Choosing another sheet is left to the caller.
    QCOMPARE(document->CurrentTimeSheetIndex(), 2);

    document->Reset();
    QCOMPARE(document->TimeSheetCount(), 1);
    QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    QVERIFY(document->Scene().isEmpty());
}

void TestLumoDocument::modifiedFlagsPerSheet() {
    const auto document = NewDocument(true);
    document->AppendTimeSheet();
    document->SetModified(true);
    QVERIFY(document->IsModified());
    // Clears the flags so that the checks below see just what the header edit and its push set.
    document->SetAllModified(false);
    QVERIFY(!document->IsModified());

    document->SetCurrentTimeSheetIndex(1);
    document->SetCut(QStringLiteral("7"));
    document->PushHeaderUndo();
    QVERIFY(document->IsModified());
    // Sheet 0 must stay unmodified, because a header edit and its push belong to the sheet that is
    // current at the time, here sheet 1.
    QVERIFY(!document->TimeSheetAt(0).IsModified());
    QVERIFY(document->TimeSheetAt(1).IsModified());

    // A step of undo changes the sheet again.
    document->SetAllModified(false);
    QVERIFY(document->UndoHeader());
    QVERIFY(document->IsModified());
    // The push came after SetCut, so one step back leads to the cut as it was before the edit,
    // which is empty.
    QVERIFY(document->Cut().isEmpty());
}

void TestLumoDocument::defaultsWithoutTimeTable_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QVariant>("expected");

    using D = const LumoDocument&;
    // The lambda is wrapped in Reader because Qt Test checks the type of a streamed value against
    // its column; a bare lambda has a type of its own and would not match.
    QTest::newRow("seconds") << Reader([](D d) { return QVariant(d.Seconds()); }) << QVariant(6);
    QTest::newRow("extra frames") << Reader([](D d) { return QVariant(d.ExtraFrames()); }) << QVariant(0);
    // 6 seconds of 24 frames make 144. The row count below is the same, since no dummy rows are
    // added without a table.
    QTest::newRow("duration") << Reader([](D d) { return QVariant(d.DurationFrames()); }) << QVariant(144);
    QTest::newRow("row count") << Reader([](D d) { return QVariant(d.RowCount()); }) << QVariant(144);
    QTest::newRow("ACTION tracks") << Reader([](D d) { return QVariant(d.TrackCount(Action)); }) << QVariant(7);
    QTest::newRow("SOUND tracks") << Reader([](D d) { return QVariant(d.TrackCount(3)); }) << QVariant(2);
    QTest::newRow("unknown field tracks") << Reader([](D d) { return QVariant(d.TrackCount(9)); }) << QVariant(0);
    QTest::newRow("tracks of table -1") << Reader([](D d) { return QVariant(d.TrackCountOfTimeTable(-1, Cell)); })
                                        << QVariant(7);
    QTest::newRow("cell value") << Reader([](D d) { return QVariant(d.CellValue(Cell, 2, 0, 50, 0, 0)); })
                                << QVariant(QStringLiteral(""));
    QTest::newRow("cell id") << Reader([](D d) { return QVariant(d.CellId(Cell, 2, 0, 50, 0)); }) << QVariant(0);
    QTest::newRow("font colour") << Reader([](D d) { return QVariant(d.CellFontColorId(Cell, 2, 0, 50, 0)); })
                                 << QVariant(0);
    QTest::newRow("attention") << Reader([](D d) { return QVariant(d.IsAttention(Cell, 2, 0, 50, 0)); })
                               << QVariant(false);
    QTest::newRow("cell replace mark") << Reader([](D d) { return QVariant(d.CellReplaceFrame(Cell, 0)); })
                                       << QVariant(-1);
    QTest::newRow("camera coordinates") << Reader([](D d) { return QVariant(d.CameraCoordKind(5, 0)); }) << QVariant(0);
    // Inline 0 shows by default and inline 1 is hidden, yet a hidden inline still takes up a
    // column, as the CELL column numbers below show.
    QTest::newRow("inline 0 shown") << Reader([](D d) { return QVariant(d.IsInlineHidden(Cell, 0, 0)); })
                                    << QVariant(false);
    QTest::newRow("inline 1 hidden") << Reader([](D d) { return QVariant(d.IsInlineHidden(Cell, 0, 1)); })
                                     << QVariant(true);
    // The argument is the answer to give when there is no table, so 24 returns 24 and 12 returns
    // 12. With a table its own count wins, as dummyCountVersusRows shows.
    QTest::newRow("head dummies") << Reader([](D d) { return QVariant(d.HeadDummyKomas(24)); }) << QVariant(24);
    QTest::newRow("foot dummies") << Reader([](D d) { return QVariant(d.FootDummyKomas(12)); }) << QVariant(12);
    QTest::newRow("name") << Reader([](D d) { return QVariant(d.TimeTableName()); }) << QVariant(QStringLiteral(""));
    QTest::newRow("colour") << Reader([](D d) { return QVariant(d.TimeTableColor()); }) << QVariant(0);
    QTest::newRow("operator") << Reader([](D d) { return QVariant(d.OperatorName()); }) << QVariant(QStringLiteral(""));
    QTest::newRow("direction") << Reader([](D d) { return QVariant(d.Direction()); }) << QVariant(QStringLiteral(""));
    QTest::newRow("track name") << Reader([](D d) { return QVariant(d.TrackName(Action, 0)); })
                                << QVariant(QStringLiteral(""));
    QTest::newRow("book texts") << Reader([](D d) { return QVariant(d.BookTexts(Action, 0)); })
                                << QVariant(QStringList());
    QTest::newRow("view position") << Reader([](D d) { return QVariant(d.ViewPosition().frame); }) << QVariant(0);
    QTest::newRow("white board") << Reader([](D d) { return QVariant(d.WhiteBoardMemo()->layers.size()); })
                                 << QVariant(0);
    QTest::newRow("memo opacity") << Reader([](D d) { return QVariant(d.CellMemo(Cell, 0, 0, 0, 0)->opacity); })
                                  << QVariant(100);
    // 7 ACTION columns, one each for fields 1 and 2, 2 for SOUND, 7 CELL tracks of 2 inlines and 2
    // for CAMERA: 7 + 1 + 1 + 2 + 14 + 2 = 27.
    QTest::newRow("columns") << Reader([](D d) { return QVariant(d.ColumnCount()); }) << QVariant(27);
    // CELL starts at column 11 and a track takes two columns, so track 1, inline 1 is 11 + 1 * 2 +
    // 1 = 14.
    QTest::newRow("column of CELL b inline 1")
        << Reader([](D d) { return QVariant(d.ColumnOf(Cell, 1, 1)); }) << QVariant(14);
    QTest::newRow("first CELL column") << Reader([](D d) { return QVariant(d.FirstColumnOfField(Cell)); })
                                       << QVariant(11);
    QTest::newRow("last CELL column") << Reader([](D d) { return QVariant(d.LastColumnOfField(Cell)); })
                                      << QVariant(24);
    QTest::newRow("column 14 is CELL") << Reader([](D d) { return QVariant(d.ColumnAt(14).fieldId); })
                                       << QVariant(Cell);
    QTest::newRow("can undo") << Reader([](D d) { return QVariant(d.CanUndo()); }) << QVariant(false);
    QTest::newRow("can redo") << Reader([](D d) { return QVariant(d.CanRedo()); }) << QVariant(false);
}

void TestLumoDocument::defaultsWithoutTimeTable() {
    QFETCH(Reader, read);
    QFETCH(QVariant, expected);
    const auto document = NewDocument(false);
    QCOMPARE(read(*document), expected);
}

void TestLumoDocument::writersWithoutTimeTableChangeNothing_data() {
    QTest::addColumn<Writer>("write");

    using D = LumoDocument&;
    // Values written here must differ from the defaults, or a write that got through would look
    // like no change: 3 head dummies against 24, or a duration of 2 seconds against 6.
    QTest::newRow("head dummies") << Writer([](D d) { d.SetHeadDummyKomas(3); });
    QTest::newRow("foot dummies") << Writer([](D d) { d.SetFootDummyKomas(3); });
    QTest::newRow("view position") << Writer([](D d) { d.SetViewPosition(4, 40); });
    QTest::newRow("name") << Writer([](D d) { d.SetTimeTableName(QStringLiteral("x")); });
    QTest::newRow("cell value") << Writer([](D d) { d.SetCellValue(Cell, 0, 0, 30, 0, 0, QStringLiteral("1"), 0, 2); });
    // Column 11 is CELL track 0, inline 0, so this aims at the same cell as the row above, by
    // column.
    QTest::newRow("cell at column") << Writer(
        [](D d) { d.SetCellValueAtColumn(11, 30, 0, 0, QStringLiteral("1"), 0, 0); });
    QTest::newRow("attention") << Writer([](D d) { d.SetAttention(Cell, 0, 0, 30, 0, true); });
    QTest::newRow("inline hidden") << Writer([](D d) { d.SetInlineHidden(Cell, 0, 1, false); });
    QTest::newRow("duration") << Writer([](D d) { d.SetDuration(2, 0); });
    QTest::newRow("insert track") << Writer([](D d) { d.InsertTrack(Action, 0, true, false); });
    QTest::newRow("undo") << Writer([](D d) { d.Undo(); });
    QTest::newRow("push") << Writer([](D d) { d.PushTimeTableUndo(); });
    QTest::newRow("reinit fields") << Writer([](D d) { d.ReinitTimeTableFields(true); });
}

void TestLumoDocument::writersWithoutTimeTableChangeNothing() {
    QFETCH(Writer, write);
    const auto document = NewDocument(false);
    const QVariant before = ReadAll(*document);
    write(*document);
    QCOMPARE(ReadAll(*document), before);
    // Equal values are not enough, as a writer could leave them alone and still mark the sheet
    // modified.
    QVERIFY(!document->IsModified());
}

void TestLumoDocument::mutableMemoWithoutTimeTableIsNotKept_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("white board") << 0;
    QTest::newRow("header memo") << 1;
    QTest::newRow("cell memo") << 2;
}

void TestLumoDocument::mutableMemoWithoutTimeTableIsNotKept() {
    QFETCH(int, which);
    const auto document = NewDocument(false);
    // Fetches the memo anew on each call, so an edit made through one result can be checked
    // against the next.
    const auto mutableMemo = [&]() {
        return which == 0   ? document->MutableWhiteBoardMemo()
               : which == 1 ? document->MutableHeaderMemo()
                            : document->MutableCellMemo(Cell, 0, 0, 0, 0);
    };
    // Even without a table the call returns an object that can be written to, not null; what is
    // written is then dropped.
    vask::PLumoMemoInfo* memo = mutableMemo();
    QVERIFY(memo != nullptr);
    memo->opacity = 10;
    QImage drawing(4, 4, vask::PLumoMemoInfo::Layer::Format);
    drawing.fill(Qt::transparent);
    memo->layers.append({drawing, true, 100});

    // If the object kept its contents, a layer drawn once would turn up in later memos. The first
    // pointer is not used after this call, which may have reset or replaced what it points to.
    QCOMPARE(mutableMemo()->layers.size(), 0);
    QCOMPARE(document->WhiteBoardMemo()->opacity, 100);
    QCOMPARE(document->HeaderMemo()->layers.size(), 0);
    QCOMPARE(document->CellMemo(Cell, 0, 0, 0, 0)->layers.size(), 0);
    QCOMPARE(document->CellMemo(Cell, 0, 0, 0, 0)->opacity, 100);
}

void TestLumoDocument::storedIndexOutsideTheListReadsDefaults() {
    const auto document = NewDocument(true);
    // An index past the single table is stored as given and then treated like having no table: the
    // row count is the default 144, not the table's 192.
    document->SetCurrentTimeTableIndex(5);
    QCOMPARE(document->RowCount(), 144);
    QVERIFY(document->CellValue(Cell, 0, 0, 0, 0, 0).isEmpty());
    document->SetCellValue(Cell, 0, 0, 0, 0, 0, QStringLiteral("1"), 0, 0);
    document->PushTimeTableUndo();
    // The write and the push above found no table to act on, so there is no step to take back and
    // Undo returns false.
    QVERIFY(!document->Undo());
    QVERIFY(!document->IsModified());
}

void TestLumoDocument::columnFormsMatchAddressForms_data() {
    QTest::addColumn<int>("column");
    // The columns include the edges of the layout: the first and last of ACTION, the first of
    // CELL, and 26, the last of 27. Column 14 is hidden by default and must still be addressable.
    QTest::newRow("ACTION A") << 0;
    QTest::newRow("ACTION G") << 6;
    QTest::newRow("field 1") << 7;
    QTest::newRow("SOUND S1") << 9;
    QTest::newRow("CELL a") << 11;
    QTest::newRow("CELL b, hidden inline") << 14;
    QTest::newRow("CAMERA 2") << 26;
}

void TestLumoDocument::columnFormsMatchAddressForms() {
    QFETCH(int, column);
    const auto document = NewDocument(true);
    const vask::LumoColumn at = document->ColumnAt(column);
    // ColumnOf has to reverse ColumnAt: 14 gives field 4, track 1, inline 1, which leads back to
    // 14. The comparisons below depend on the two agreeing.
    QCOMPARE(document->ColumnOf(at.fieldId, at.track, at.inlineIndex), column);

    // Written by column, read by address.
    document->SetCellValueAtColumn(column, 40, 0, 0, QStringLiteral("by column"), 1, 3);
    QCOMPARE(document->CellValue(at.fieldId, at.track, at.inlineIndex, 40, 0, 0), QStringLiteral("by column"));
    QCOMPARE(document->CellId(at.fieldId, at.track, at.inlineIndex, 40, 0), 1);
    QCOMPARE(document->CellFontColorId(at.fieldId, at.track, at.inlineIndex, 40, 0), 3);

    // Written by address, read by column and by column record.
    document->SetCellValue(at.fieldId, at.track, at.inlineIndex, 41, 0, 2, QStringLiteral("by address"), 4, 5);
    QCOMPARE(document->CellValueAtColumn(column, 41, 0, 2), QStringLiteral("by address"));
    QCOMPARE(document->CellValueAtColumnEntry(at, 41, 0, 2), QStringLiteral("by address"));
    QCOMPARE(document->CellIdAtColumn(column, 41, 0), 4);
    QCOMPARE(document->CellIdAtColumnEntry(at, 41, 0), 4);
    // Stays 0 although 5 was passed, because the write went to value index 2 and the colour is
    // taken with value 0. The id 4 was stored all the same.
    QCOMPARE(document->CellFontColorIdAtColumn(column, 41, 0), 0);

    document->SetCellValueAtColumnEntry(at, 42, 0, 0, QStringLiteral("by record"), 0, 1);
    QCOMPARE(document->CellValue(at.fieldId, at.track, at.inlineIndex, 42, 0, 0), QStringLiteral("by record"));
    // Nothing else moved: the neighbouring column is still empty.
    const int other = column == 0 ? 1 : column - 1;
    // Column 0 has no left neighbour and is checked against column 1; other columns look one to
    // the left, for example 14 at 13.
    QVERIFY(document->CellValueAtColumn(other, 40, 0, 0).isEmpty());
}

void TestLumoDocument::setCellValueColoursOnlyValueZero_data() {
    QTest::addColumn<int>("valueIndex");
    QTest::addColumn<int>("expectedColor");
    QTest::newRow("value 0 sets the colour") << 0 << 4;
    QTest::newRow("value 3 keeps the colour") << 3 << 2;
}

void TestLumoDocument::setCellValueColoursOnlyValueZero() {
    QFETCH(int, valueIndex);
    QFETCH(int, expectedColor);
    const auto document = NewDocument(true);
    // Seeds id 0 and colour 2; the second write passes id 1 and colour 4. At value index 0 the
    // colour becomes 4, at index 3 it stays 2, and the id becomes 1 in both cases.
    document->SetCellValue(Cell, 1, 0, 30, 0, 0, QStringLiteral("1"), 0, 2);
    document->SetCellValue(Cell, 1, 0, 30, 0, valueIndex, QStringLiteral("x"), 1, 4);
    QCOMPARE(document->CellValue(Cell, 1, 0, 30, 0, valueIndex), QStringLiteral("x"));
    QCOMPARE(document->CellId(Cell, 1, 0, 30, 0), 1);
    QCOMPARE(document->CellFontColorId(Cell, 1, 0, 30, 0), expectedColor);
}

void TestLumoDocument::dummyCountVersusRows() {
    const auto document = NewDocument(true);
    document->SetCellValue(Cell, 0, 0, 24, 0, 0, QStringLiteral("first"), 0, 0);
    // Changes the stored count without inserting rows: the table keeps its 192 rows and the cell
    // stays at row 24. Count and rows disagree until ResizeDummyKomas is called.
    document->SetHeadDummyKomas(30);
    QCOMPARE(document->HeadDummyKomas(0), 30);
    QCOMPARE(document->RowCount(), 192);
    QCOMPARE(document->CellValue(Cell, 0, 0, 24, 0, 0), QStringLiteral("first"));

    // The head grows from 24 to 30 while the foot stays at 24. Six rows go in before the frames,
    // so 192 becomes 198 and the cell moves from row 24 to 30.
    document->ResizeDummyKomas(30, 24, 24, 24);
    QCOMPARE(document->RowCount(), 198);
    QCOMPARE(document->CellValue(Cell, 0, 0, 30, 0, 0), QStringLiteral("first"));
    QCOMPARE(document->DurationFrames(), 144);

    document->SetDuration(5, 12);
    QCOMPARE(document->Seconds(), 5);
    QCOMPARE(document->ExtraFrames(), 12);
    // 5 seconds and 12 frames are 5 * 24 + 12 = 132 frames. The dummy rows are kept, which makes
    // 186 rows.
    QCOMPARE(document->RowCount(), 30 + 132 + 24);
    QCOMPARE(document->RowCountOfTimeTable(0), 30 + 132 + 24);
}

void TestLumoDocument::mutableCellMemoLeavesSnapshot() {
    const auto document = NewDocument(true);
    vask::PLumoMemoInfo* memo = document->MutableCellMemo(Cell, 0, 0, 50, 0);
    QImage pixels(8, 8, vask::PLumoMemoInfo::Layer::Format);
    pixels.fill(Qt::white);
    memo->layers.append({pixels, true, 100});
    document->PushTimeTableUndo();

    // The memo is fetched again instead of edited through the earlier pointer, which lets the
    // document separate it from the pushed snapshot. Pixels and opacity are both changed, since a
    // layer's pixels could still be shared after the memo itself was copied.
    document->MutableCellMemo(Cell, 0, 0, 50, 0)->layers[0].EditablePixmap().fill(Qt::black);
    document->MutableCellMemo(Cell, 0, 0, 50, 0)->opacity = 30;
    // Entry 1 holds the push made above, and its After state is the table as it was then, with
    // opacity 100 and white pixels.
    const auto* entry = dynamic_cast<vask::PUndoMemento<vask::PLumoTimeTableInfo>*>(
        document->TimeSheetAt(0).TimeTableUndos().at(0)->Entry(1));
    const vask::PLumoMemoInfo* snapshot = entry->After()->CellMemo(Cell, 0, 0, 50, 0);
    QCOMPARE(snapshot->opacity, 100);
    QCOMPARE(snapshot->layers.at(0).Pixmap().pixelColor(0, 0), QColor(Qt::white));

    // Records the black, faded state, so that one undo has to bring back the white one. That fails
    // if the edits reached the snapshot.
    document->PushTimeTableUndo();
    QVERIFY(document->Undo());
    QCOMPARE(document->CellMemo(Cell, 0, 0, 50, 0)->opacity, 100);
    QCOMPARE(document->CellMemo(Cell, 0, 0, 50, 0)->layers.at(0).Pixmap().pixelColor(0, 0), QColor(Qt::white));
}

void TestLumoDocument::copyTimeSheetsIsIndependent() {
    const auto document = NewDocument(true);
    document->AppendTimeSheet();
    document->SetCellValue(Cell, 0, 0, 30, 0, 0, QStringLiteral("5"), 0, 0);
    document->PushTimeTableUndo();
    document->SetEpisode(QStringLiteral("ep"));

    const QVector<vask::TimeSheetRecord> copy = document->CopyTimeSheets();
    QCOMPARE(copy.size(), 2);
    // Different pointers show that the table itself was copied, not just the record that refers to
    // it.
    QVERIFY(copy.at(0).TimeTableAt(0) != document->TimeTableAt(0));

    document->SetCellValue(Cell, 0, 0, 30, 0, 0, QStringLiteral("6"), 0, 0);
    document->PushTimeTableUndo();
    // Two steps go back past the 6 and then the 5, so the original holds neither, while the copy
    // must still read 5.
    QVERIFY(document->Undo());
    QVERIFY(document->Undo());
    document->SetEpisode(QStringLiteral("other"));
    QCOMPARE(copy.at(0).TimeTableAt(0)->CellValue(Cell, 0, 0, 30, 0, 0), QStringLiteral("5"));
    QCOMPARE(copy.at(0).Header()->episode, QStringLiteral("ep"));
    // The copy carries no header undo stack, although it does carry the header values.
    QVERIFY(copy.at(0).HeaderUndo().isNull());
}

void TestLumoDocument::otherSheetTextsReadWithoutSwitching() {
    const auto document = NewDocument(false);
    document->AppendTimeSheet();
    document->SetCurrentTimeSheetIndex(1);
    document->SetScene(QStringLiteral("12"));
    document->SetCut(QStringLiteral("34"));
    document->SetCurrentTimeSheetIndex(0);
    // Sheet 0 is current and its scene is empty, so 12 and 34 can come only from sheet 1 itself.
    QCOMPARE(document->SceneOfTimeSheet(1), QStringLiteral("12"));
    QCOMPARE(document->CutOfTimeSheet(1), QStringLiteral("34"));
    QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    QVERIFY(document->Scene().isEmpty());
}

void TestLumoDocument::headerOperations() {
    const auto document = NewDocument(false);
    vask::PLumoWorkSlipInfo slip;
    slip.works[1].tracks[2].artist = QStringLiteral("someone");
    document->SetWorkSlip(slip);
    QCOMPARE(document->WorkSlip()->works[1].tracks[2].artist, QStringLiteral("someone"));
    document->SetBackgroundImageRect(QRect(1, 1, 5, 5));
    document->SetShowHeadDummy(true);
    document->SetBackgroundImageFileName(QStringLiteral("bg.png"));
    document->MutableCompositeSlipMemo()->color = 3;
    document->SetFreeKeyTexts({{QStringLiteral("key"), QStringLiteral("value")}});
    QVERIFY(document->ShowHeadDummy());
    QCOMPARE(document->CompositeSlipMemo()->color, 3);
    QCOMPARE(document->FreeKeyTexts().size(), 1);

    // The reset clears the dummy switch, the image file name and the work slip, but keeps the
    // image rectangle and the composite slip memo. The last two checks hold it to that.
    document->ResetHeader();
    QVERIFY(!document->ShowHeadDummy());
    QVERIFY(document->BackgroundImageFileName().isEmpty());
    QCOMPARE(*document->WorkSlip(), vask::PLumoWorkSlipInfo());
    QCOMPARE(document->BackgroundImageRect(), QRect(1, 1, 5, 5));
    QCOMPARE(document->CompositeSlipMemo()->color, 3);
}

void TestLumoDocument::trackMatching_data() {
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QStringList>("actionNames");
    QTest::addColumn<QStringList>("cellNames");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("expected");

    const QStringList aba{"A", "B", "A"};
    const QStringList aab{"a", "a", "b"};
    // Equal names are paired by occurrence. Track 2 of A, B, A is the second A, and the second a
    // of a, a, b is track 1. With the flag off, ACTION names are matched against lower-case CELL
    // names.
    QTest::newRow("second A finds the second a") << true << aba << aab << false << true << 2 << 1;
    QTest::newRow("B finds b") << true << aba << aab << false << true << 1 << 2;
    QTest::newRow("b finds B") << true << aba << aab << false << false << 2 << 1;
    QTest::newRow("second a finds the second A") << true << aba << aab << false << false << 1 << 2;
    QTest::newRow("upper case flag compares as written")
        << true << aba << QStringList{"A", "A", "B"} << true << true << 2 << 1;
    QTest::newRow("lower-case CELL names do not match with the flag on")
        << true << aba << aab << true << true << 0 << -1;
    // Track 2 is the third A, but the CELL names hold just two, so the answer is -1 instead of a
    // track already paired.
    QTest::newRow("too few equal names") << true << QStringList{"A", "A", "A"} << aab << false << true << 2 << -1;
    // With no names to compare, the track number is returned as it is.
    QTest::newRow("no time table pairs by position")
        << false << QStringList() << QStringList() << false << true << 3 << 3;
}

void TestLumoDocument::trackMatching() {
    QFETCH(bool, withTable);
    QFETCH(QStringList, actionNames);
    QFETCH(QStringList, cellNames);
    QFETCH(bool, upperCase);
    QFETCH(bool, fromAction);
    QFETCH(int, track);
    QFETCH(int, expected);

    const auto document = NewDocument(withTable);
    // The loops below need a table: without one TrackCount keeps answering its default of 7, so
    // they would not end. Removing from the end leaves the kept tracks at their indexes.
    if (withTable) {
        // Only the listed tracks: the default tracks after them would take part in the matching.
        while (document->TrackCount(Action) > actionNames.size())
            document->RemoveTrack(Action, document->TrackCount(Action) - 1, false, upperCase);
        while (document->TrackCount(Cell) > cellNames.size())
            document->RemoveTrack(Cell, document->TrackCount(Cell) - 1, false, upperCase);
        for (int t = 0; t < actionNames.size(); ++t)
            document->SetTrackName(Action, t, actionNames.at(t));
        for (int t = 0; t < cellNames.size(); ++t)
            document->SetTrackName(Cell, t, cellNames.at(t));
    }
    const int found = fromAction ? vask::MatchingCellTrack(track, upperCase, *document)
                                 : vask::MatchingActionTrack(track, upperCase, *document);
    QCOMPARE(found, expected);
}

// The class with Q_OBJECT is declared in a source file, so its generated moc code must be included
// here, after the class; without it the meta-object would be undefined at link time.
LUMO_TEST_MAIN(TestLumoDocument)
#include "tst_lumo_document.moc"
