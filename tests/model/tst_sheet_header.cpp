/*
 * Checks that a sheet header behaves as a value: fresh and reset parts are empty, an edit to one
 * copy leaves the other alone, memo pixels stay shared until someone draws, and undo entries count
 * the pixels they keep for themselves. Small builders supply filled headers and layers. The
 * table-driven tests carry each edit as a std::function, which the matching test function applies.
 * The size tests depend on order: copy the before state, edit the live object, then copy the after
 * state.
 */
#include "common/test_main.h"
#include "model/plumo_header_info.h"
#include "model/pundo_memento.h"

#include <QPainter>

#include <functional>

using vask::PLumoHeaderInfo;
using vask::PLumoMemoInfo;
using vask::PLumoWorkSlipInfo;

namespace {

using HeaderEdit = std::function<void(PLumoHeaderInfo&)>;

// A new QImage has uninitialised pixels, so it is filled before it becomes a layer; otherwise
// image comparisons would not be repeatable. Each call allocates its own buffer, so two layers
// with equal content share no memory.
PLumoMemoInfo::Layer FilledLayer(int width, int height, const QColor& color) {
    QImage image(width, height, PLumoMemoInfo::Layer::Format);
    image.fill(color);
    return PLumoMemoInfo::Layer(image);
}

// Draws on the memo's first layer in place, the way the paint tools write through a memo pointer.
void DrawOnMemo(PLumoMemoInfo& memo) {
    // The memo must have at least one layer. QPainter detaches an image whose pixels are shared
    // before writing, which is what leaves other copies with the old drawing. The painter is
    // local, so painting has ended when the function returns.
    QPainter painter(&memo.layers.first().EditablePixmap());
    painter.fillRect(0, 0, 2, 2, Qt::red);
}

// Built from constants alone, so two calls give equal headers with separate pixel buffers; a
// second call can serve as the reference for what the first one looked like.
PLumoHeaderInfo FilledHeader() {
    PLumoHeaderInfo header;
    header.episode = QStringLiteral("12");
    header.scene = QStringLiteral("3");
    header.cut = QStringLiteral("45");
    header.backgroundImageFileName = QStringLiteral("bg.png");
    header.backgroundImageRect = QRect(1, 2, 30, 40);
    header.showHeadDummy = true;
    header.workSlip.memo = QStringLiteral("line 1\nline 2");
    // The filled slots are the last of their arrays: works[1] of two, tracks[6] of seven,
    // processes[2] of three. A copy that stopped one element short would show up.
    header.workSlip.works[1].enable = true;
    header.workSlip.works[1].tracks[6] = {12, QStringLiteral("artist")};
    header.workSlip.processes[2].freeRole = QStringLiteral("check");
    header.compositeSlipMemo.layers.append(FilledLayer(8, 8, Qt::white));
    return header;
}

// QString treats a null and an empty string as equal, so both properties are tested: a reset slip
// has texts that are empty but not null. An enabled table or a nonzero sheet count also makes the
// answer false.
bool IsResetSlip(const PLumoWorkSlipInfo& slip) {
    if (slip.memo.isNull() || !slip.memo.isEmpty())
        return false;
    for (const vask::WorkSlipProcessTable& work : slip.works) {
        if (work.enable)
            return false;
        for (const vask::WorkSlipRow& row : work.tracks) {
            if (row.numberOfSheets != 0 || row.artist.isNull() || !row.artist.isEmpty())
                return false;
        }
    }
    for (const vask::WorkSlipSignOff& process : slip.processes) {
        // One loop covers the five sign-off texts through pointers. A text added to the sign-off
        // type must be listed here too, or it goes unchecked.
        for (const QString* text :
             {&process.director, &process.chief, &process.assistant, &process.free, &process.freeRole}) {
            if (text->isNull() || !text->isEmpty())
                return false;
        }
    }
    return true;
}

} // namespace

// Test columns store QVariant values, so Qt must know this type. The macro specialises a global
// template and therefore stands outside the anonymous namespace.
Q_DECLARE_METATYPE(HeaderEdit)

class TestSheetHeader : public QObject {
    Q_OBJECT

private slots:
    void defaultHeader();
    void workSlipResetEmptiesEverything();
    void workSlipHasFixedShape();
    void copiesAreIndependent_data();
    void copiesAreIndependent();
    void copySharesMemoPixelsUntilWritten();
    void headerUndoRestoresTheLiveHeader();
    void headerSnapshotCountsRedrawnPixels();
    void memoSnapshotCountsOnlyDetachedPixels_data();
    void memoSnapshotCountsOnlyDetachedPixels();
};

void TestSheetHeader::defaultHeader() {
    const PLumoHeaderInfo header;
    for (const QString* text : {&header.episode, &header.scene, &header.cut, &header.backgroundImageFileName}) {
        QVERIFY(!text->isNull());
        QVERIFY(text->isEmpty());
    }
    QVERIFY(header.backgroundImageRect.isNull());
    QVERIFY(!header.showHeadDummy);
    QVERIFY(IsResetSlip(header.workSlip));
    QVERIFY(header.compositeSlipMemo.layers.isEmpty());
    QCOMPARE(header.compositeSlipMemo, PLumoMemoInfo());
}

void TestSheetHeader::workSlipResetEmptiesEverything() {
    PLumoWorkSlipInfo slip;
    QVERIFY(IsResetSlip(slip));
    slip.memo = QStringLiteral("memo");
    for (vask::WorkSlipProcessTable& work : slip.works) {
        work.enable = true;
        for (vask::WorkSlipRow& row : work.tracks)
            row = {3, QStringLiteral("someone")};
    }
    for (vask::WorkSlipSignOff& process : slip.processes)
        process = {QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("f"),
                   QStringLiteral("r")};
    // Proves that the filled slip fails the check, so passing it after Reset() means something.
    QVERIFY(!IsResetSlip(slip));

    slip.Reset();
    QVERIFY(IsResetSlip(slip));
    QCOMPARE(slip, PLumoWorkSlipInfo());
}

void TestSheetHeader::workSlipHasFixedShape() {
    const PLumoWorkSlipInfo slip;
    QCOMPARE(int(slip.works.size()), 2);
    QCOMPARE(int(slip.works[0].tracks.size()), 7);
    QCOMPARE(int(slip.processes.size()), 3);
    // A slip is a polymorphic value (callers fill a temporary and assign it back).
    QVERIFY(std::has_virtual_destructor<PLumoWorkSlipInfo>::value);
}

void TestSheetHeader::copiesAreIndependent_data() {
    QTest::addColumn<HeaderEdit>("edit");
    QTest::addColumn<bool>("editTheCopy");

    const HeaderEdit episode = [](PLumoHeaderInfo& h) { h.episode = QStringLiteral("99"); };
    const HeaderEdit rect = [](PLumoHeaderInfo& h) { h.backgroundImageRect.setWidth(7); };
    // This artist text starts empty, so the edit makes it "x". It appends in place, where the
    // episode row assigns a whole new string.
    const HeaderEdit slipRow = [](PLumoHeaderInfo& h) { h.workSlip.works[0].tracks[3].artist += QLatin1Char('x'); };
    const HeaderEdit signOff = [](PLumoHeaderInfo& h) { h.workSlip.processes[1].chief = QStringLiteral("ok"); };
    const HeaderEdit memoLayer = [](PLumoHeaderInfo& h) { DrawOnMemo(h.compositeSlipMemo); };
    const HeaderEdit memoOpacity = [](PLumoHeaderInfo& h) { h.compositeSlipMemo.opacity = 40; };

    QTest::newRow("episode in the copy") << episode << true;
    QTest::newRow("episode in the original") << episode << false;
    QTest::newRow("background rectangle") << rect << true;
    QTest::newRow("work slip artist in the copy") << slipRow << true;
    QTest::newRow("work slip artist in the original") << slipRow << false;
    QTest::newRow("sign-off text") << signOff << true;
    QTest::newRow("drawing on the copy's memo") << memoLayer << true;
    QTest::newRow("drawing on the original's memo") << memoLayer << false;
    QTest::newRow("memo opacity") << memoOpacity << false;
}

void TestSheetHeader::copiesAreIndependent() {
    QFETCH(HeaderEdit, edit);
    QFETCH(bool, editTheCopy);

    PLumoHeaderInfo original = FilledHeader();
    const PLumoHeaderInfo pristine = FilledHeader();
    // Default-constructed and then assigned, so this test covers the assignment operator; the next
    // one covers the copy constructor.
    PLumoHeaderInfo copy;
    copy = original;
    // Shares the pixels as they are now. A later stroke detaches the drawn image, so this one
    // keeps the white drawing.
    const QImage pixels = original.compositeSlipMemo.layers.first().Pixmap();

    // Both branches are lvalues of the same type, so the edit reaches the chosen header itself and
    // not a temporary.
    edit(editTheCopy ? copy : original);
    const PLumoHeaderInfo& untouched = editTheCopy ? original : copy;
    QCOMPARE(untouched.episode, pristine.episode);
    QCOMPARE(untouched.backgroundImageRect, pristine.backgroundImageRect);
    QCOMPARE(untouched.workSlip, pristine.workSlip);
    QCOMPARE(untouched.compositeSlipMemo.opacity, pristine.compositeSlipMemo.opacity);
    QCOMPARE(untouched.compositeSlipMemo.layers.first().Pixmap(), pixels);
}

void TestSheetHeader::copySharesMemoPixelsUntilWritten() {
    PLumoHeaderInfo original = FilledHeader();
    const PLumoHeaderInfo copy(original);
    // Equal cache keys mean that two QImages refer to the same contents, so this detects sharing
    // where a pixel comparison would accept a full copy as well.
    const qint64 key = original.compositeSlipMemo.layers.first().Pixmap().cacheKey();
    QCOMPARE(copy.compositeSlipMemo.layers.first().Pixmap().cacheKey(), key);

    DrawOnMemo(original.compositeSlipMemo);
    QVERIFY(original.compositeSlipMemo.layers.first().Pixmap().cacheKey() != key);
    QCOMPARE(copy.compositeSlipMemo.layers.first().Pixmap().cacheKey(), key);
}

void TestSheetHeader::headerUndoRestoresTheLiveHeader() {
    const PLumoHeaderInfo baseline = FilledHeader();
    auto live = QSharedPointer<PLumoHeaderInfo>::create(baseline);
    auto history = QSharedPointer<vask::PUndoManager>::create(100, 300);

    // Changes a text and the pixels together, so one undo step has to bring back both.
    live->cut = QStringLiteral("46");
    DrawOnMemo(live->compositeSlipMemo);
    QSharedPointer<PLumoHeaderInfo> before;
    QSharedPointer<PLumoHeaderInfo> after;
    // Fills both pointers, which start null; the entry below needs them, so this has to run before
    // the push.
    vask::SnapshotStates(history, *live, baseline, before, after);
    history->Push(new vask::PUndoMemento<PLumoHeaderInfo>(live, before, after));
    QCOMPARE(history->Entry(1)->TypeName(), QString::fromLatin1(typeid(PLumoHeaderInfo).name()));

    // Undo writes into the object that `live` points to, so the result is read through the pointer
    // the test already holds.
    QVERIFY(history->Undo());
    QCOMPARE(live->cut, baseline.cut);
    QCOMPARE(live->compositeSlipMemo, baseline.compositeSlipMemo);
    QVERIFY(history->Redo());
    QCOMPARE(live->cut, QStringLiteral("46"));
    QCOMPARE(live->compositeSlipMemo, after->compositeSlipMemo);
}

void TestSheetHeader::headerSnapshotCountsRedrawnPixels() {
    using Memento = vask::PUndoMemento<PLumoHeaderInfo>;
    auto live = QSharedPointer<PLumoHeaderInfo>::create();
    live->compositeSlipMemo.layers.append(FilledLayer(200, 100, Qt::white));
    const qint64 layerBytes = vask::ImageBytes(live->compositeSlipMemo.layers.first().Pixmap());
    // At least 60000 bytes, far above the 1024 bytes of slack used below, so a wrongly counted
    // layer cannot hide in it.
    QVERIFY(layerBytes >= 200 * 100 * 3);

    // Only a text changed: the snapshots share the drawing with the live header.
    auto before = QSharedPointer<PLumoHeaderInfo>::create(*live);
    live->episode = QStringLiteral("1");
    const Memento textEdit(live, before, QSharedPointer<PLumoHeaderInfo>::create(*live));
    QVERIFY(textEdit.Size() < 1024);

    // The drawing changed: the entry alone holds the old pixels.
    before = QSharedPointer<PLumoHeaderInfo>::create(*live);
    // `before` shared these pixels until now. The stroke gives the live header a new buffer and
    // leaves the old one to `before`.
    DrawOnMemo(live->compositeSlipMemo);
    const Memento drawing(live, before, QSharedPointer<PLumoHeaderInfo>::create(*live));
    QVERIFY(drawing.Size() >= layerBytes);
    // The upper bound rules out counting the new pixels too, since `after` shares them with the
    // live header.
    QVERIFY(drawing.Size() < layerBytes + 1024);
}

using MemoEdit = std::function<void(PLumoMemoInfo&)>;
Q_DECLARE_METATYPE(MemoEdit)

void TestSheetHeader::memoSnapshotCountsOnlyDetachedPixels_data() {
    QTest::addColumn<MemoEdit>("edit");
    QTest::addColumn<int>("layersCounted");

    // The memo has two 100 x 50 layers; the entry's before state is the memo as it was.
    QTest::newRow("nothing changed") << MemoEdit([](PLumoMemoInfo&) {}) << 0;
    QTest::newRow("opacity only") << MemoEdit([](PLumoMemoInfo& m) { m.opacity = 20; }) << 0;
    // Writing to layers[1] detaches the layer list, but the copied layer still refers to the same
    // image data, so no pixels count.
    QTest::newRow("layer hidden, pixels shared")
        << MemoEdit([](PLumoMemoInfo& m) { m.layers[1].visible = false; }) << 0;
    QTest::newRow("one layer redrawn") << MemoEdit([](PLumoMemoInfo& m) { DrawOnMemo(m); }) << 1;
    // The live memo lets go of the last layer, which leaves the before state as the holder of its
    // pixels.
    QTest::newRow("one layer removed") << MemoEdit([](PLumoMemoInfo& m) { m.layers.removeLast(); }) << 1;
    QTest::newRow("all layers removed") << MemoEdit([](PLumoMemoInfo& m) { m.layers.clear(); }) << 2;
}

void TestSheetHeader::memoSnapshotCountsOnlyDetachedPixels() {
    QFETCH(MemoEdit, edit);
    QFETCH(int, layersCounted);

    using Memento = vask::PUndoMemento<PLumoMemoInfo>;
    auto live = QSharedPointer<PLumoMemoInfo>::create();
    // Two separate calls, so each layer has its own buffer and clearing both counts as two.
    live->layers.append(FilledLayer(100, 50, Qt::white));
    live->layers.append(FilledLayer(100, 50, Qt::white));
    const qint64 layerBytes = vask::ImageBytes(live->layers.at(0).Pixmap());
    auto before = QSharedPointer<PLumoMemoInfo>::create(*live);
    edit(*live);
    const Memento entry(live, before, QSharedPointer<PLumoMemoInfo>::create(*live));

    // Takes off the fixed cost of an entry. What remains must lie within 256 bytes above the
    // expected layers: under 256 for none, from layerBytes to layerBytes + 255 for one.
    const qint64 pixels = entry.Size() - Memento::EntryBytes;
    QVERIFY2(pixels >= layersCounted * layerBytes && pixels < layersCounted * layerBytes + 256,
             qPrintable(QString::number(pixels)));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it.
LUMO_TEST_MAIN(TestSheetHeader)
#include "tst_sheet_header.moc"
