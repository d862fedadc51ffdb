/*
 * Checks that LumoDocument, which keeps tables and headers in implicitly shared Qt containers,
 * separates data only when something is written. Each row wraps document calls in an Operation;
 * the test prepares a document, takes a copy, runs the operation and compares. Readers must leave
 * the containers shared with the copy, writers must leave the copy as it was, and a stroke on a
 * memo must give the live image pixels of its own. The copy has to be taken before the operation
 * runs, or it would show nothing.
 */
#include "common/test_main.h"
#include "model/lumo_document.h"

#include <QImage>
#include <QPainter>

#include <functional>

using vask::LumoDocument;
using vask::PLumoHeaderInfo;
using vask::PLumoMemoInfo;
using vask::PLumoTimeTableInfo;

namespace {

constexpr std::array<int, 6> FieldOrder{0, 1, 2, 3, 4, 5};
constexpr int Action = 0;
constexpr int Sound = 3;
constexpr int Cell = 4;
constexpr int Camera = 5;

using Operation = std::function<void(LumoDocument&)>;

QImage Filled(const QColor& color) {
    QImage pixels(6, 6, PLumoMemoInfo::Layer::Format);
    pixels.fill(color);
    return pixels;
}

// One time table with cells, marks, book texts and a drawing at every memo kind, built the same
// way each time so that a second document is a deep twin to compare a snapshot with.
std::unique_ptr<LumoDocument> Prepared() {
    auto document = std::make_unique<LumoDocument>(100, 300, FieldOrder, vask::FieldIdMap);
    document->AddTimeTable(QStringLiteral("Sheet1"), 1, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(0);
    document->SetEpisode(QStringLiteral("ep"));
    document->SetScene(QStringLiteral("1"));
    document->SetCut(QStringLiteral("2"));
    // Later rows lean on these addresses: they read and overwrite the cells at frames 30, 40 and
    // 50, and a writer row needs a value that differs from the one here.
    document->SetCellValue(Cell, 0, 0, 30, 0, 0, QStringLiteral("1"), 1, 2);
    document->SetCellValue(Cell, 1, 1, 40, 0, 0, QStringLiteral("3"), 0, 1);
    document->SetCellValue(Action, 2, 0, 50, 1, 4, QStringLiteral("x"), 0, 0);
    document->SetCellReplaceFrame(Cell, 0, 60);
    document->SetBookTexts(Action, 1, {QStringLiteral("book")});
    // Each memo gets one layer, since the readers and Draw go straight to layer 0. The fills
    // differ from each other, from the red that Draw uses and from the black of the replacement
    // memo.
    document->MutableCellMemo(Cell, 0, 0, 30, 0)->layers.append({Filled(Qt::white), true, 100});
    document->MutableWhiteBoardMemo()->layers.append({Filled(Qt::green), true, 100});
    document->MutableHeaderMemo()->layers.append({Filled(Qt::blue), true, 100});
    document->MutableCompositeSlipMemo()->layers.append({Filled(Qt::yellow), true, 100});
    return document;
}

// Returns a reference into the document. A test that wants a snapshot stores the result by value,
// which copies the header but shares its containers.
const PLumoHeaderInfo& LiveHeader(LumoDocument& document) {
    return *document.TimeSheetAt(document.CurrentTimeSheetIndex()).Header();
}

// Compares field by field, so a header field not named here goes unnoticed by the writer test.
bool SameHeader(const PLumoHeaderInfo& a, const PLumoHeaderInfo& b) {
    return a.episode == b.episode && a.scene == b.scene && a.cut == b.cut &&
           a.backgroundImageFileName == b.backgroundImageFileName && a.backgroundImageRect == b.backgroundImageRect &&
           a.showHeadDummy == b.showHeadDummy && a.workSlip == b.workSlip && a.compositeSlipMemo == b.compositeSlipMemo;
}

// Every container of a snapshot copy still shared with the live table, down to each frame row.
bool SharesEverything(const PLumoTimeTableInfo& live, const PLumoTimeTableInfo& snapshot) {
    // isSharedWith compares data blocks, not contents, so an equal but detached copy fails. Shared
    // fields also mean equal keys, which lets the loop below use constFind without testing for the
    // end. The whole walk uses const access, because non-const access to a shared container would
    // itself detach it.
    if (!live.fields.isSharedWith(snapshot.fields) || !live.layout.columns.isSharedWith(snapshot.layout.columns))
        return false;
    for (auto field = live.fields.constBegin(); field != live.fields.constEnd(); ++field) {
        const auto& tracks = field.value().tracks;
        const auto& otherTracks = snapshot.fields.constFind(field.key()).value().tracks;
        if (!tracks.isSharedWith(otherTracks))
            return false;
        for (int t = 0; t < tracks.size(); ++t) {
            if (!tracks.at(t).inlines.isSharedWith(otherTracks.at(t).inlines))
                return false;
            for (int i = 0; i < tracks.at(t).inlines.size(); ++i) {
                if (!tracks.at(t).inlines.at(i).komas.isSharedWith(otherTracks.at(t).inlines.at(i).komas))
                    return false;
            }
        }
    }
    // The two memos sit beside the fields in the table, so the walk above doesn't reach them. Cell
    // memos aren't looked at here; the reader test compares an image key for those.
    return live.whiteBoard.layers.isSharedWith(snapshot.whiteBoard.layers) &&
           live.headerMemo.layers.isSharedWith(snapshot.headerMemo.layers);
}

// A stroke as the paint tools make it: QPainter on the layer image reached through the pointer.
void Draw(PLumoMemoInfo* memo) {
    // Two levels can detach here: the non-const layers[0] separates the layer list from its
    // copies, and QPainter separates the pixels when it begins on a shared QImage.
    QPainter painter(&memo->layers[0].EditablePixmap());
    painter.fillRect(1, 1, 3, 3, Qt::red);
    // A change outside the layers; the drawing test uses it to tell the live memo from the copied
    // one.
    memo->opacity = 40;
}

} // namespace

// Lets QVariant hold an Operation, which addColumn and QFETCH need. The macro has to stand at
// global scope and before the first use.
Q_DECLARE_METATYPE(Operation)

class TestDocumentAccessPath : public QObject {
    Q_OBJECT

private slots:
    void readersShareEverything_data();
    void readersShareEverything();
    void writersLeaveSnapshots_data();
    void writersLeaveSnapshots();
    void drawingLeavesAutosaveCopy_data();
    void drawingLeavesAutosaveCopy();
};

void TestDocumentAccessPath::readersShareEverything_data() {
    QTest::addColumn<Operation>("read");

    // Readers are called through a const document, as the views hold it; the work slip is the
    // one reader handing out a mutable pointer without detaching, and is read only here.
    using D = LumoDocument&;
    // Wraps a reader to fit the Operation type of the column, while the calls inside still see a
    // const document and pick const overloads. The reader is captured by value because the row
    // runs after this function has returned.
    const auto row = [](const char* name, std::function<void(const LumoDocument&)> read) {
        QTest::newRow(name) << Operation([read](D d) { read(d); });
    };
    row("header texts", [](const LumoDocument& d) {
        (void)d.Episode().size();
        (void)d.Scene().size();
        (void)d.Cut().size();
        (void)d.SceneOfTimeSheet(0).size();
        (void)d.CutOfTimeSheet(0).size();
        (void)d.BackgroundImageFileName().size();
        (void)d.BackgroundImageRect();
        (void)d.ShowHeadDummy();
        (void)d.CompositeSlipMemo()->layers.at(0).Pixmap().width();
        (void)d.FreeKeyTexts().size();
    });
    QTest::newRow("work slip") << Operation([](D d) { (void)d.WorkSlip()->works[0].tracks[0].artist.size(); });
    row("table properties", [](const LumoDocument& d) {
        (void)d.TimeTableName().size();
        (void)d.TimeTableColor();
        (void)d.OperatorName().size();
        (void)d.Direction().size();
        (void)d.ViewPosition();
        (void)d.WhiteBoardMemo()->layers.at(0).Pixmap().width();
        (void)d.HeaderMemo()->layers.at(0).Pixmap().width();
    });
    row("duration", [](const LumoDocument& d) {
        (void)d.Seconds();
        (void)d.ExtraFrames();
        (void)d.DurationFrames();
        (void)d.HeadDummyKomas(0);
        (void)d.FootDummyKomas(0);
        (void)d.RowCount();
        (void)d.RowCountOfTimeTable(0);
    });
    row("tracks", [](const LumoDocument& d) {
        // Asks all six fields, though Prepared writes to only two of them: a lookup that created a
        // missing entry would detach the table and fail the test.
        for (int field = 0; field < 6; ++field) {
            (void)d.TrackCount(field);
            (void)d.TrackCountOfTimeTable(0, field);
            (void)d.TrackName(field, 0).size();
            (void)d.BookTexts(field, 1).size();
            (void)d.CellReplaceFrame(field, 0);
            (void)d.IsInlineHidden(field, 0, 0);
        }
        (void)d.BookTexts(Action, d.TrackCount(Action)).size();
        (void)d.CameraCoordKind(Camera, 0);
    });
    row("cells by address", [](const LumoDocument& d) {
        (void)d.CellValue(Cell, 0, 0, 30, 0, 0).size();
        (void)d.CellValueInTimeTable(0, Cell, 1, 1, 40, 0, 0).size();
        (void)d.CellId(Cell, 0, 0, 30, 0);
        (void)d.CellFontColorId(Cell, 0, 0, 30, 0);
        (void)d.IsAttention(Action, 2, 0, 50, 1);
        (void)d.CellMemo(Cell, 0, 0, 30, 0)->layers.at(0).Pixmap().width();
    });
    row("cells by column", [](const LumoDocument& d) {
        const int column = d.ColumnOf(Cell, 1, 1);
        (void)d.CellValueAtColumn(column, 40, 0, 0).size();
        (void)d.CellValueAtColumnEntry(d.ColumnAt(column), 40, 0, 0).size();
        (void)d.CellIdAtColumn(column, 40, 0);
        (void)d.CellIdAtColumnEntry(d.ColumnAt(column), 40, 0);
        (void)d.CellFontColorIdAtColumn(column, 40, 0);
    });
    row("layout", [](const LumoDocument& d) {
        (void)d.ColumnCount();
        (void)d.FirstColumnOfField(Sound);
        (void)d.LastColumnOfField(Sound);
    });
    row("list and undo state", [](const LumoDocument& d) {
        (void)d.TimeTableNames();
        (void)d.TimeTableCount();
        (void)d.CanUndo();
        (void)d.CanRedo();
        (void)d.CanUndoHeader();
        (void)d.CanRedoHeader();
        (void)d.IsModified();
        (void)d.IsHeaderLayoutPending();
    });
}

// A reader that copied or detached would cost a table copy per painted cell and would leave the
// live table unshared with every undo snapshot.
void TestDocumentAccessPath::readersShareEverything() {
    QFETCH(Operation, read);
    const auto document = Prepared();
    // Copying the struct shares its containers instead of duplicating them. The copy must live
    // until the end, because only a second owner makes a detach visible.
    const PLumoTimeTableInfo snapshot = *document->TimeTableAt(0);
    const PLumoHeaderInfo headerSnapshot = LiveHeader(*document);
    // SharesEverything stops at the frame rows and doesn't open cell memos, so the image key
    // covers this one. cacheKey() changes when an image is altered or detached.
    const qint64 memoPixels = document->CellMemo(Cell, 0, 0, 30, 0)->layers.at(0).Pixmap().cacheKey();

    read(*document);

    QVERIFY(SharesEverything(*document->TimeTableAt(0), snapshot));
    QCOMPARE(document->CellMemo(Cell, 0, 0, 30, 0)->layers.at(0).Pixmap().cacheKey(), memoPixels);
    const PLumoHeaderInfo& header = LiveHeader(*document);
    // The header is reached through the time sheet, not the table, so its memo needs a check of
    // its own.
    QVERIFY(header.compositeSlipMemo.layers.isSharedWith(headerSnapshot.compositeSlipMemo.layers));
    QCOMPARE(header.compositeSlipMemo.layers.at(0).Pixmap().cacheKey(),
             headerSnapshot.compositeSlipMemo.layers.at(0).Pixmap().cacheKey());
}

void TestDocumentAccessPath::writersLeaveSnapshots_data() {
    QTest::addColumn<Operation>("write");

    using D = LumoDocument&;
    // Memo and slip are captured by value below, as the rows run after these locals are gone. The
    // black layer differs from the fills in Prepared, so setting the memo is a visible change.
    PLumoMemoInfo memo;
    memo.layers.append({Filled(Qt::black), true, 50});
    memo.color = 2;
    vask::PLumoWorkSlipInfo slip;
    slip.works[0].tracks[1].artist = QStringLiteral("artist");

    // Header of the current sheet.
    QTest::newRow("episode") << Operation([](D d) { d.SetEpisode(QStringLiteral("new")); });
    QTest::newRow("scene") << Operation([](D d) { d.SetScene(QStringLiteral("9")); });
    QTest::newRow("cut") << Operation([](D d) { d.SetCut(QStringLiteral("9")); });
    QTest::newRow("background file") << Operation([](D d) { d.SetBackgroundImageFileName(QStringLiteral("b.png")); });
    QTest::newRow("background rect") << Operation([](D d) { d.SetBackgroundImageRect(QRect(2, 3, 4, 5)); });
    // Works only as long as a prepared document has this off: writing the same value again would
    // change nothing and fail the last check of the test.
    QTest::newRow("show head dummy") << Operation([](D d) { d.SetShowHeadDummy(true); });
    QTest::newRow("work slip") << Operation([slip](D d) { d.SetWorkSlip(slip); });
    QTest::newRow("draw on the slip memo") << Operation([](D d) { Draw(d.MutableCompositeSlipMemo()); });
    QTest::newRow("set the slip memo") << Operation([memo](D d) { d.SetCompositeSlipMemo(memo); });
    QTest::newRow("reset header") << Operation([](D d) { d.ResetHeader(); });

    // Properties of the current time table.
    QTest::newRow("name") << Operation([](D d) { d.SetTimeTableName(QStringLiteral("other")); });
    QTest::newRow("colour") << Operation([](D d) { d.SetTimeTableColor(5); });
    QTest::newRow("operator") << Operation([](D d) { d.SetOperatorName(QStringLiteral("op")); });
    QTest::newRow("direction") << Operation([](D d) { d.SetDirection(QStringLiteral("notes")); });
    QTest::newRow("view position") << Operation([](D d) { d.SetViewPosition(3, 70); });
    QTest::newRow("draw on the white board") << Operation([](D d) { Draw(d.MutableWhiteBoardMemo()); });
    QTest::newRow("set the white board") << Operation([memo](D d) { d.SetWhiteBoardMemo(memo); });
    QTest::newRow("draw on the header memo") << Operation([](D d) { Draw(d.MutableHeaderMemo()); });
    QTest::newRow("set the header memo") << Operation([memo](D d) { d.SetHeaderMemo(memo); });

    // Duration and frames.
    QTest::newRow("head dummy count") << Operation([](D d) { d.SetHeadDummyKomas(30); });
    QTest::newRow("foot dummy count") << Operation([](D d) { d.SetFootDummyKomas(12); });
    QTest::newRow("resize dummies") << Operation([](D d) { d.ResizeDummyKomas(30, 24, 12, 24); });
    QTest::newRow("duration") << Operation([](D d) { d.SetDuration(4, 6); });
    QTest::newRow("insert rows") << Operation([](D d) { d.InsertKomas(Cell, 0, 0, 10, 3); });
    QTest::newRow("remove rows") << Operation([](D d) { d.RemoveKomas(Cell, 0, 0, 10, 3); });

    // Tracks and inlines.
    QTest::newRow("track name") << Operation([](D d) { d.SetTrackName(Action, 0, QStringLiteral("Z")); });
    QTest::newRow("insert track") << Operation([](D d) { d.InsertTrack(Cell, 0, true, false); });
    QTest::newRow("remove track") << Operation([](D d) { d.RemoveTrack(Cell, 0, true, false); });
    QTest::newRow("move track") << Operation([](D d) { d.MoveTrack(Cell, 0, 2); });
    QTest::newRow("book texts") << Operation([](D d) { d.SetBookTexts(Action, 1, {QStringLiteral("changed")}); });
    QTest::newRow("spare book texts") << Operation([](D d) { d.SetBookTexts(Action, 7, {QStringLiteral("spare")}); });
    QTest::newRow("set mark") << Operation([](D d) { d.SetCellReplaceFrame(Cell, 0, 61); });
    // Prepared set this mark at 60, so there is something to clear. Clearing an unset mark would
    // leave the document equal to its snapshot.
    QTest::newRow("clear mark") << Operation([](D d) { d.ClearCellReplaceFrame(Cell, 0); });
    QTest::newRow("camera coordinates") << Operation([](D d) { d.SetCameraCoordKind(Camera, 0, 3); });
    QTest::newRow("inline shown") << Operation([](D d) { d.SetInlineHidden(Cell, 1, 1, false); });

    // Cells.
    QTest::newRow("cell value") << Operation([](D d) { d.SetCellValue(Cell, 0, 0, 30, 0, 0, "2", 0, 0); });
    QTest::newRow("cell value 5") << Operation([](D d) { d.SetCellValue(Action, 2, 0, 50, 1, 5, "y", 0, 0); });
    QTest::newRow("font colour") << Operation([](D d) { d.SetCellFontColorId(Cell, 1, 1, 40, 0, 3); });
    QTest::newRow("attention") << Operation([](D d) { d.SetAttention(Cell, 0, 0, 30, 0, true); });
    QTest::newRow("draw on a cell memo") << Operation([](D d) { Draw(d.MutableCellMemo(Cell, 0, 0, 30, 0)); });
    QTest::newRow("set a cell memo") << Operation([memo](D d) { d.SetCellMemo(Cell, 0, 0, 30, 0, memo); });
    QTest::newRow("value by column") << Operation(
        [](D d) { d.SetCellValueAtColumn(d.ColumnOf(Cell, 1, 1), 40, 0, 0, QStringLiteral("4"), 0, 0); });
    QTest::newRow("value by column record") << Operation([](D d) {
        // Held as a copy, so the record doesn't depend on the column list while the setter changes
        // the table.
        const vask::LumoColumn at = d.ColumnAt(d.ColumnOf(Sound, 0, 0));
        d.SetCellValueAtColumnEntry(at, 70, 0, 0, QStringLiteral("se"), 0, 0);
    });
    QTest::newRow("rebuild fields") << Operation([](D d) { d.ReinitTimeTableFields(false); });
}

// An undo snapshot and a header baseline taken before the write keep what they saw: the writer
// detached every container on its way down before it wrote.
void TestDocumentAccessPath::writersLeaveSnapshots() {
    QFETCH(Operation, write);
    const auto document = Prepared();
    // Built separately, so it shares no containers with the document. A writer that skipped a
    // detach would change the live table and the snapshot alike; comparing those two would show no
    // difference, but the twin does.
    const auto twin = Prepared();
    const PLumoTimeTableInfo snapshot = *document->TimeTableAt(0);
    const PLumoHeaderInfo headerSnapshot = LiveHeader(*document);

    write(*document);

    QVERIFY(snapshot == *twin->TimeTableAt(0));
    QVERIFY(SameHeader(headerSnapshot, LiveHeader(*twin)));
    // The write took effect, so the comparison above saw a changed live document.
    QVERIFY(*document->TimeTableAt(0) != snapshot || !SameHeader(LiveHeader(*document), headerSnapshot));
}

void TestDocumentAccessPath::drawingLeavesAutosaveCopy_data() {
    QTest::addColumn<Operation>("draw");
    QTest::addColumn<int>("which");

    using D = LumoDocument&;
    // The number picks the memo in memoOf and has to name the one drawn on. With a mismatch the
    // live memo would still have opacity 100 and the check for 40 would fail.
    QTest::newRow("cell memo") << Operation([](D d) { Draw(d.MutableCellMemo(Cell, 0, 0, 30, 0)); }) << 0;
    QTest::newRow("white board") << Operation([](D d) { Draw(d.MutableWhiteBoardMemo()); }) << 1;
    QTest::newRow("header memo") << Operation([](D d) { Draw(d.MutableHeaderMemo()); }) << 2;
    QTest::newRow("slip memo") << Operation([](D d) { Draw(d.MutableCompositeSlipMemo()); }) << 3;
}

// The autosave worker reads its copy while the user draws on. The copy shares the live pixels (it
// copies none), so the stroke is what must detach: QPainter on a shared image paints into a
// private copy of it, and the worker's pixels stay where and what they were.
void TestDocumentAccessPath::drawingLeavesAutosaveCopy() {
    QFETCH(Operation, draw);
    QFETCH(int, which);
    const auto document = Prepared();
    // The return type is spelled out because a deduced one would return the memo by value, and the
    // image reference taken below would then point into a temporary.
    const auto memoOf = [which](const vask::TimeSheetRecord& sheet) -> const PLumoMemoInfo& {
        const PLumoTimeTableInfo& table = *sheet.TimeTableAt(0);
        return which == 0   ? *table.CellMemo(Cell, 0, 0, 30, 0)
               : which == 1 ? table.whiteBoard
               : which == 2 ? table.headerMemo
                            : sheet.Header()->compositeSlipMemo;
    };

    const QVector<vask::TimeSheetRecord> copy = document->CopyTimeSheets();
    // The copy has its own table object, yet its containers are the live ones. Both must hold
    // before the stroke, or the later checks would prove nothing.
    QVERIFY(copy.at(0).TimeTableAt(0) != document->TimeTableAt(0));
    QVERIFY(SharesEverything(*document->TimeTableAt(0), *copy.at(0).TimeTableAt(0)));
    const QImage& copied = memoOf(copy.at(0)).layers.at(0).Pixmap();
    // constBits() gives the address without detaching; bits() would give a shared image its own
    // pixels.
    const uchar* const copiedBits = copied.constBits();
    // copy() duplicates the pixels, so this record stays independent of the block that the live
    // and copied images share.
    const QImage before = copied.copy();
    QCOMPARE(memoOf(document->TimeSheetAt(0)).layers.at(0).Pixmap().constBits(), copiedBits);

    draw(*document);

    const PLumoMemoInfo& live = memoOf(document->TimeSheetAt(0));
    QCOMPARE(live.opacity, 40);
    // Prepared doesn't touch the memo's opacity, so 100 is the default. A 40 here would mean that
    // Draw reached the copy.
    QCOMPARE(memoOf(copy.at(0)).opacity, 100);
    QVERIFY(live.layers.at(0).Pixmap().constBits() != copiedBits);
    // The address shows that the copy's image was not moved, and the comparison with the duplicate
    // shows that nothing was painted into it.
    QCOMPARE(copied.constBits(), copiedBits);
    QCOMPARE(copied, before);
    // The live image must differ, or the checks on the copy would also pass for a stroke that
    // painted nothing.
    QVERIFY(live.layers.at(0).Pixmap() != before);
}

LUMO_TEST_MAIN(TestDocumentAccessPath)
#include "tst_document_access_path.moc"
