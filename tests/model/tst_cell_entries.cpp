/*
 * Checks that cell rows, entries and memos behave as independent values although their copies
 * share storage until one is written. Memo layers can be built from PNG bytes: the picture is
 * decoded when its pixels are first needed, copies share that decode, and the bytes count as
 * current until the pixels change. The Write overloads apply one kind of change each, chosen by
 * the data tables, and the tests then look at the written object and at the copies beside it. The
 * last test measures how many picture bytes an undo step keeps alive on its own.
 */
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "model/plumo_koma_info.h"
#include "model/undo_state_bytes.h"

#include <QPainter>

#include <atomic>
#include <thread>
#include <vector>

using namespace vask;

namespace {

// Builds a new image on each call, so two layers of one colour have equal pixels but separate
// storage, which the equality tests rely on.
PLumoMemoInfo::Layer FilledLayer(const QColor& color) {
    QImage image(8, 8, PLumoMemoInfo::Layer::Format);
    image.fill(color);
    return PLumoMemoInfo::Layer{image, true, 100};
}

// A row that already holds a value, a memo with one layer and an attention mark in entry 0.
PLumoKomaInfo FilledRow() {
    // The value and the memo layer go into entry 0 and the attention mark into entry 1. Attention
    // of entry 0 stays false, which leaves RowWrite::Attention something to change.
    PLumoKomaInfo row(2);
    row.SetValue(0, 0, QStringLiteral("12"), 0, 3);
    row.SetAttention(1, true);
    row.MutableMemo(0)->layers.append(FilledLayer(Qt::red));
    return row;
}

// Each of these has to leave a row that differs from FilledRow(), because rowCopyIsIndependent
// checks that too.
enum class RowWrite { Value, LaterValue, Attention, FontColor, MemoLayerAdded, MemoPixelsDrawn, MemoOpacity };

void Write(PLumoKomaInfo& row, RowWrite write) {
    switch (write) {
    case RowWrite::Value:
        row.SetValue(0, 0, QStringLiteral("13"), 1, 5);
        break;
    case RowWrite::LaterValue:
        row.SetValue(1, 9, QStringLiteral("x"), 2, 0);
        break;
    case RowWrite::Attention:
        row.SetAttention(0, true);
        break;
    case RowWrite::FontColor:
        row.SetFontColorId(1, 4);
        break;
    case RowWrite::MemoLayerAdded:
        row.MutableMemo(1)->layers.append(FilledLayer(Qt::blue));
        break;
    case RowWrite::MemoPixelsDrawn: {
        // The braces give the painter its own scope, so it is finished before the row is compared;
        // without them the later case labels would jump over its declaration, which does not
        // compile.
        QPainter painter(&row.MutableMemo(0)->layers[0].EditablePixmap());
        painter.fillRect(0, 0, 4, 4, Qt::green);
        break;
    }
    case RowWrite::MemoOpacity:
        row.MutableMemo(0)->opacity = 40;
        break;
    }
}

// Strokes on a clear ground, so that a picture decoded wrongly or not at all shows.
QImage Drawing(const QColor& color = Qt::darkBlue, const QSize& size = QSize(24, 16)) {
    // The same arguments give the same pixels, so tests call this again for the expected picture
    // instead of keeping the first one.
    QImage image(size, PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 3, size.width() / 2, size.height() / 2, color);
    painter.setPen(QColor(200, 30, 30, 128));
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

// PNG is lossless, so quality changes the bytes but not the decoded pixels. The size is passed
// beside the bytes, which lets the layer report it before decoding.
PLumoMemoInfo::Layer EncodedLayer(const QImage& image = Drawing(), int quality = 80) {
    return PLumoMemoInfo::Layer::FromEncoded(pngtest::Png(image, quality), image.size());
}

// The names stand for ways to reach a layer's pixels; writesEndTheKeptEncoding_data says which of
// them leave the PNG bytes current.
enum class LayerWrite { None, Painter, Fill, Pixel, Bits, OtherFormat, NewImage, OwnPixelsBack, DrawnThenSetBack };

void Write(PLumoMemoInfo::Layer& layer, LayerWrite write) {
    switch (write) {
    case LayerWrite::None:
        // Takes the writable reference and changes nothing, to show that asking for it does not
        // count as a write.
        layer.EditablePixmap();
        break;
    case LayerWrite::Painter:
        // The temporary painter is destroyed at the end of the statement, so drawing is complete
        // before the layer is looked at again.
        QPainter(&layer.EditablePixmap()).fillRect(0, 0, 2, 2, Qt::green);
        break;
    case LayerWrite::Fill:
        layer.EditablePixmap().fill(Qt::transparent);
        break;
    case LayerWrite::Pixel:
        layer.EditablePixmap().setPixel(0, 0, qRgba(0, 255, 0, 255));
        break;
    case LayerWrite::Bits:
        // Writes a raw byte without a painter or a QImage drawing call. Pixel (0, 0) is
        // transparent in Drawing(), so the byte does change.
        layer.EditablePixmap().bits()[0] = char(0x7f);
        break;
    case LayerWrite::OtherFormat:
        layer.EditablePixmap().convertTo(QImage::Format_ARGB32);
        break;
    case LayerWrite::NewImage:
        layer.SetPixmap(Drawing(Qt::green));
        break;
    case LayerWrite::OwnPixelsBack:
        layer.SetPixmap(layer.Pixmap());
        break;
    case LayerWrite::DrawnThenSetBack: {
        // The copy shares its data with the layer's image, so the painter below has to detach and
        // kept still holds the pixels as read.
        const QImage kept = layer.Pixmap();
        QPainter(&layer.EditablePixmap()).fillRect(0, 0, 2, 2, Qt::green);
        layer.SetPixmap(kept);
        break;
    }
    }
}

} // namespace

// Needed for addColumn and QFETCH to carry these types. The macro specialises a template of the
// global namespace, so it cannot stand inside the unnamed namespace above.
Q_DECLARE_METATYPE(RowWrite)
Q_DECLARE_METATYPE(LayerWrite)
Q_DECLARE_METATYPE(vask::PLumoMemoInfo::Layer)

class TestCellEntries : public QObject {
    Q_OBJECT

private slots:
    void newRowHasDefaultEntries();
    void setValue_data();
    void setValue();
    void setFontColorIdLeavesValues();
    void entryCopyIsIndependent();
    void rowCopyIsIndependent_data();
    void rowCopyIsIndependent();
    void readingACopyDoesNotDetach();
    void memoCopySharesUntilWritten();
    void memoEquality();
    void encodedLayerDecodesWhenFirstAsked();
    void copiesShareOneDecode();
    void firstUseOnSeveralThreadsDecodesOnce();
    void brokenBodyShowsAsTransparentDeclaredSize();
    void writesEndTheKeptEncoding_data();
    void writesEndTheKeptEncoding();
    void encodedLayersCompare_data();
    void encodedLayersCompare();
    void undoCountsPictureBytes_data();
    void undoCountsPictureBytes();
};

void TestCellEntries::newRowHasDefaultEntries() {
    const PLumoKomaInfo row(2);
    QCOMPARE(row.EntryCount(), 2);
    for (int e = 0; e < 2; ++e) {
        const LumoCellEntry& entry = row.Entry(e);
        for (const QString& value : entry.values) {
            QVERIFY(value.isEmpty());
            // QString tells null from empty; new entries hold empty texts that are not null.
            QVERIFY(!value.isNull());
        }
        QCOMPARE(entry.id, 0);
        QCOMPARE(entry.fontColorId, 0);
        QCOMPARE(entry.attention, false);
        QVERIFY(entry.memo.layers.isEmpty());
        QCOMPARE(entry.memo.color, 0);
        QCOMPARE(entry.memo.offsetX, 0);
        QCOMPARE(entry.memo.pendingShiftX, 0);
        QCOMPARE(entry.memo.pendingShiftY, 0);
        QCOMPARE(entry.memo.enabled, true);
        QCOMPARE(entry.memo.opacity, 100);
    }
    QCOMPARE(PLumoMemoInfo::Layer().opacity, 100);
}

void TestCellEntries::setValue_data() {
    QTest::addColumn<int>("valueIndex");
    QTest::addColumn<int>("fontColorAfter");

    // The row starts with font colour 2 and SetValue passes 5. Writing value 0 takes the 5, while
    // writing values 3 and 9 leaves the 2.
    QTest::newRow("value 0 takes the font colour") << 0 << 5;
    QTest::newRow("value 3 keeps the font colour") << 3 << 2;
    QTest::newRow("value 9 keeps the font colour") << 9 << 2;
}

void TestCellEntries::setValue() {
    QFETCH(int, valueIndex);
    QFETCH(int, fontColorAfter);

    PLumoKomaInfo row(1);
    row.SetFontColorId(0, 2);
    row.SetValue(0, valueIndex, QStringLiteral("A"), -7, 5);
    const LumoCellEntry& entry = row.Entry(0);
    QCOMPARE(entry.values[size_t(valueIndex)], QStringLiteral("A"));
    QCOMPARE(entry.id, -7); // stored as passed
    QCOMPARE(entry.fontColorId, fontColorAfter);
    // The other values of the entry have to stay empty, so a write to a wrong index shows here.
    for (int v = 0; v < LumoCellEntry::ValueCount; ++v) {
        if (v != valueIndex) {
            QVERIFY(entry.values[size_t(v)].isEmpty());
        }
    }
}

void TestCellEntries::setFontColorIdLeavesValues() {
    PLumoKomaInfo row(1);
    row.SetValue(0, 0, QStringLiteral("3"), 1, 0);
    row.SetFontColorId(0, 4);
    QCOMPARE(row.Entry(0).values[0], QStringLiteral("3"));
    QCOMPARE(row.Entry(0).id, 1);
    QCOMPARE(row.Entry(0).fontColorId, 4);
}

void TestCellEntries::entryCopyIsIndependent() {
    LumoCellEntry original;
    original.values[0] = QStringLiteral("1");
    original.memo.layers.append(FilledLayer(Qt::red));
    LumoCellEntry copy = original;
    copy.values[0] = QStringLiteral("2");
    // Goes through the layer list, which the copy shares with the original until this access
    // detaches it.
    copy.memo.layers[0].visible = false;
    QCOMPARE(original.values[0], QStringLiteral("1"));
    QCOMPARE(original.memo.layers.at(0).visible, true);
    // The other direction: a write to the original after copying must not reach the copy.
    original.attention = true;
    QCOMPARE(copy.attention, false);
}

void TestCellEntries::rowCopyIsIndependent_data() {
    QTest::addColumn<RowWrite>("write");
    QTest::addColumn<bool>("writeCopy");

    const QList<QPair<const char*, RowWrite>> writes = {
        {"value 0", RowWrite::Value},
        {"value 9", RowWrite::LaterValue},
        {"attention", RowWrite::Attention},
        {"font colour", RowWrite::FontColor},
        {"memo layer added", RowWrite::MemoLayerAdded},
        {"memo pixels drawn", RowWrite::MemoPixelsDrawn},
        {"memo opacity", RowWrite::MemoOpacity},
    };
    // Seven writes, each made once to the copy and once to the original, give 14 rows.
    for (const auto& write : writes) {
        QTest::addRow("%s, copy written", write.first) << write.second << true;
        QTest::addRow("%s, original written", write.first) << write.second << false;
    }
}

void TestCellEntries::rowCopyIsIndependent() {
    QFETCH(RowWrite, write);
    QFETCH(bool, writeCopy);

    PLumoKomaInfo original = FilledRow();
    PLumoKomaInfo copy = original;
    const QImage pixelsBefore = original.Entry(0).memo.layers.at(0).Pixmap();

    PLumoKomaInfo& written = writeCopy ? copy : original;
    const PLumoKomaInfo& untouched = writeCopy ? original : copy;
    Write(written, write);

    // Compared with a freshly built row and not with the other copy, so a change that leaked into
    // both would still show.
    QCOMPARE(untouched, FilledRow());
    // Proves that the write had an effect; without it a write that did nothing would pass as
    // independent.
    QVERIFY(written != FilledRow());
    QCOMPARE(untouched.Entry(0).memo.layers.at(0).Pixmap(), pixelsBefore);
}

void TestCellEntries::readingACopyDoesNotDetach() {
    // Both rows are const, so the reads go through const access, which does not detach a Qt
    // container.
    const PLumoKomaInfo original = FilledRow();
    const PLumoKomaInfo copy = original;
    QCOMPARE(copy.Entry(0).values[0], QStringLiteral("12"));
    QCOMPARE(copy.Entry(1).attention, true);
    QVERIFY(copy.entries.isSharedWith(original.entries));

    PLumoKomaInfo writable = original;
    writable.SetAttention(0, false); // a write detaches, even when the value stays the same
    QVERIFY(!writable.entries.isSharedWith(original.entries));
}

void TestCellEntries::memoCopySharesUntilWritten() {
    PLumoMemoInfo original;
    original.layers.append(FilledLayer(Qt::red));
    original.pendingShiftX = 12;
    PLumoMemoInfo copy = original;
    QVERIFY(copy.layers.isSharedWith(original.layers));
    QCOMPARE(copy.pendingShiftX, 12);

    // Two levels separate here: the non-const layers[0] detaches the list, and drawing then
    // detaches the image that the two layers still shared.
    QPainter(&copy.layers[0].EditablePixmap()).fillRect(0, 0, 8, 8, Qt::blue);
    // at() reads without detaching, unlike operator[] on a list that is not const.
    QCOMPARE(original.layers.at(0).Pixmap().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(copy.layers.at(0).Pixmap().pixelColor(0, 0), QColor(Qt::blue));

    original.layers[0].visible = false;
    QCOMPARE(copy.layers.at(0).visible, true);
}

void TestCellEntries::memoEquality() {
    PLumoMemoInfo a;
    a.layers.append(FilledLayer(Qt::red));
    PLumoMemoInfo b;
    b.layers.append(FilledLayer(Qt::red)); // same pixels, separate pixmap
    // Equality goes by content: the two images share no storage. One black pixel, or a different
    // pending shift, is enough to make memos unequal.
    QCOMPARE(a, b);
    QPainter(&b.layers[0].EditablePixmap()).fillRect(0, 0, 1, 1, Qt::black);
    QVERIFY(a != b);
    PLumoMemoInfo c = a;
    c.pendingShiftY = 3;
    QVERIFY(a != c);
}

void TestCellEntries::encodedLayerDecodesWhenFirstAsked() {
    const QImage drawing = Drawing();
    const QByteArray png = pngtest::Png(drawing);
    PLumoMemoInfo::Layer layer = PLumoMemoInfo::Layer::FromEncoded(png, drawing.size());
    // Layout asks for the size only.
    QCOMPARE(layer.Size(), drawing.size());
    QVERIFY(!layer.IsNull());
    QVERIFY(layer.EncodedIsCurrent());
    QCOMPARE(layer.Encoded(), png);
    // Has to stay ahead of the Pixmap() call below, which decodes. It shows that the size, null
    // and encoding queries above left the picture undecoded.
    QVERIFY(!layer.IsDecoded());

    const QImage& pixels = layer.Pixmap();
    QVERIFY(layer.IsDecoded());
    QCOMPARE(pixels.format(), PLumoMemoInfo::Layer::Format);
    QCOMPARE(pixels, drawing);
    // An equal cache key means the same image data, so the second call did not decode again; equal
    // pixels alone would not show that.
    QCOMPARE(layer.Pixmap().cacheKey(), pixels.cacheKey());
    QVERIFY(layer.EncodedIsCurrent());
}

void TestCellEntries::copiesShareOneDecode() {
    PLumoMemoInfo original;
    original.layers.append(EncodedLayer());
    const PLumoMemoInfo sharedVector = original;
    PLumoMemoInfo detached = original;
    detached.layers[0].visible = true; // its own layer objects, still on the one picture

    // Decodes through one copy; the checks below then find the picture decoded in the other two,
    // under the same cache key.
    const qint64 key = detached.layers.at(0).Pixmap().cacheKey();
    QVERIFY(original.layers.at(0).IsDecoded());
    QVERIFY(sharedVector.layers.at(0).IsDecoded());
    QCOMPARE(original.layers.at(0).Pixmap().cacheKey(), key);
    QCOMPARE(sharedVector.layers.at(0).Pixmap().cacheKey(), key);

    // Drawing on one copy leaves the others the picture as read.
    QPainter(&detached.layers[0].EditablePixmap()).fillRect(0, 0, 4, 4, Qt::green);
    QCOMPARE(original.layers.at(0).Pixmap().cacheKey(), key);
    QCOMPARE(original.layers.at(0).Pixmap(), Drawing());
    QVERIFY(original.layers.at(0).EncodedIsCurrent());
    QVERIFY(!detached.layers.at(0).EncodedIsCurrent());
}

// The autosave worker reads a copy of the document while the GUI thread shows the same layers.
void TestCellEntries::firstUseOnSeveralThreadsDecodesOnce() {
    constexpr int Threads = 4;
    // A race may not show in a single run, so it is tried 20 times with new pictures. The hue goes
    // from 0 to 19 * 15 = 285, inside the 0 to 359 that fromHsv accepts.
    for (int round = 0; round < 20; ++round) {
        PLumoMemoInfo original;
        original.layers.append(EncodedLayer(Drawing(QColor::fromHsv(round * 15, 200, 200), QSize(64, 48))));
        std::vector<PLumoMemoInfo> copies(Threads, original);
        // Copies 1 and 3 get layer objects of their own, while 0 and 2 stay on the original's
        // list, so both kinds of sharing are raced.
        copies[1].layers[0].visible = true;
        copies[3].layers[0].visible = true;
        std::atomic<bool> go{false};
        std::vector<qint64> keys(Threads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i) {
            // i is captured by value because the loop goes on changing it while the threads run.
            // They spin on go so that their first calls to Pixmap() overlap as far as possible.
            threads.emplace_back([&, i] {
                while (!go.load())
                    std::this_thread::yield();
                // Each thread writes its own slot of a vector that is already at full size, so the
                // keys need no lock.
                keys[size_t(i)] = copies[size_t(i)].layers.at(0).Pixmap().cacheKey();
            });
        }
        go = true;
        // Joining comes before the checks: it makes the keys readable here, and a failed check
        // returns from the function, where destroying a thread not yet joined would end the
        // program.
        for (std::thread& thread : threads)
            thread.join();
        // The slots start at 0, which is also the cache key of a null image.
        QVERIFY(keys[0] != 0);
        for (qint64 key : keys)
            QCOMPARE(key, keys[0]);
        QCOMPARE(original.layers.at(0).Pixmap().cacheKey(), keys[0]);
    }
}

void TestCellEntries::brokenBodyShowsAsTransparentDeclaredSize() {
    const QByteArray png = pngtest::PngWithBrokenBody(QSize(30, 20));
    PLumoMemoInfo::Layer layer = PLumoMemoInfo::Layer::FromEncoded(png, QSize(30, 20));
    const QImage& pixels = layer.Pixmap();
    // The picture cannot be decoded, so the size comes from the declared 30 x 20, and memo layout
    // does not shift because of a damaged body.
    QCOMPARE(pixels.size(), QSize(30, 20));
    QCOMPARE(pixels.format(), PLumoMemoInfo::Layer::Format);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            QCOMPARE(qAlpha(pixels.pixel(x, y)), 0);
    }
    // Opened for drawing but left alone, it still keeps the bytes it came with.
    layer.EditablePixmap();
    QVERIFY(layer.EncodedIsCurrent());
    QCOMPARE(layer.Encoded(), png);
}

void TestCellEntries::writesEndTheKeptEncoding_data() {
    QTest::addColumn<LayerWrite>("write");
    QTest::addColumn<bool>("current");
    QTest::newRow("opened for drawing, nothing drawn") << LayerWrite::None << true;
    QTest::newRow("painter") << LayerWrite::Painter << false;
    QTest::newRow("fill") << LayerWrite::Fill << false;
    QTest::newRow("one pixel") << LayerWrite::Pixel << false;
    QTest::newRow("through bits()") << LayerWrite::Bits << false;
    // The picture may look the same afterwards, but a change of pixel format still counts as a
    // write.
    QTest::newRow("converted in place") << LayerWrite::OtherFormat << false;
    QTest::newRow("new image set") << LayerWrite::NewImage << false;
    QTest::newRow("its own pixels set") << LayerWrite::OwnPixelsBack << true;
    // The result depends on the pixels the layer ends with, not on whether it was ever written:
    // setting back the image as read makes the bytes current again.
    QTest::newRow("drawn on, then the pixels before set back") << LayerWrite::DrawnThenSetBack << true;
}

void TestCellEntries::writesEndTheKeptEncoding() {
    QFETCH(LayerWrite, write);
    QFETCH(bool, current);
    PLumoMemoInfo::Layer layer = EncodedLayer();
    Write(layer, write);
    QCOMPARE(layer.EncodedIsCurrent(), current);
    // Current bytes must still describe the pixels, so these rows also compare the picture itself.
    if (current)
        QCOMPARE(layer.Pixmap(), Drawing());
}

void TestCellEntries::encodedLayersCompare_data() {
    QTest::addColumn<PLumoMemoInfo::Layer>("other");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("decodes");
    const PLumoMemoInfo::Layer layer = EncodedLayer();
    PLumoMemoInfo::Layer hidden = layer;
    hidden.visible = false;
    PLumoMemoInfo::Layer drawn = EncodedLayer();
    QPainter(&drawn.EditablePixmap()).fillRect(0, 0, 1, 1, Qt::green);
    // Equal bytes settle the comparison without decoding. The rows with other bytes, plain pixels
    // or a drawn-on picture need the pixels, and the hidden layer differs in its flag before any
    // pixels are looked at.
    QTest::newRow("the same picture") << layer << true << false;
    QTest::newRow("the same bytes read again") << EncodedLayer() << true << false;
    QTest::newRow("the drawing compressed otherwise") << EncodedLayer(Drawing(), 0) << true << true;
    QTest::newRow("the drawing as pixels") << PLumoMemoInfo::Layer(Drawing()) << true << true;
    QTest::newRow("another drawing") << EncodedLayer(Drawing(Qt::red)) << false << true;
    QTest::newRow("the picture drawn on") << drawn << false << true;
    QTest::newRow("the picture hidden") << hidden << false << false;
}

void TestCellEntries::encodedLayersCompare() {
    QFETCH(PLumoMemoInfo::Layer, other);
    QFETCH(bool, equal);
    QFETCH(bool, decodes);
    // Built anew for each row and so not yet decoded, which makes IsDecoded() below tell whether
    // the comparisons needed the pixels.
    const PLumoMemoInfo::Layer layer = EncodedLayer();
    QCOMPARE(layer == other, equal);
    QCOMPARE(other == layer, equal);
    QCOMPARE(layer.IsDecoded(), decodes);
}

namespace {

// Stored in the table as int, so it needs no metatype declaration.
enum class UndoCase { PictureReplaced, DecodedPictureReplaced, DrawnOn, RedrawnAgain };

} // namespace

void TestCellEntries::undoCountsPictureBytes_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("countsPicture");
    QTest::addColumn<bool>("countsPixels");
    QTest::newRow("picture replaced before it was shown") << int(UndoCase::PictureReplaced) << true << false;
    // Once shown, the old picture holds both its PNG bytes and its decoded pixels, and after the
    // replacement just the undo state still refers to them.
    QTest::newRow("shown picture replaced") << int(UndoCase::DecodedPictureReplaced) << true << true;
    // The live layer still holds the picture and its decode.
    QTest::newRow("picture drawn on") << int(UndoCase::DrawnOn) << false << false;
    // The earlier drawing gave the layer pixels of its own. Drawing again detaches the live layer
    // from them, so the undo state alone keeps them, while the PNG picture is still shared.
    QTest::newRow("drawn layer drawn on again") << int(UndoCase::RedrawnAgain) << false << true;
}

// What an undo entry keeps alive beside a live copy that shares everything but the edit.
void TestCellEntries::undoCountsPictureBytes() {
    QFETCH(int, edit);
    QFETCH(bool, countsPicture);
    QFETCH(bool, countsPixels);
    const QImage drawing = Drawing(Qt::darkBlue, QSize(40, 30));
    const QByteArray png = pngtest::Png(drawing);
    PLumoMemoInfo before;
    before.layers.append(PLumoMemoInfo::Layer::FromEncoded(png, drawing.size()));
    switch (UndoCase(edit)) {
    case UndoCase::PictureReplaced:
        break;
    case UndoCase::DecodedPictureReplaced:
        // Called for its side effect: the picture is decoded before the edit.
        before.layers.at(0).Pixmap();
        break;
    case UndoCase::DrawnOn:
        break;
    case UndoCase::RedrawnAgain:
        QPainter(&before.layers[0].EditablePixmap()).fillRect(0, 0, 2, 2, Qt::green);
        break;
    }
    PLumoMemoInfo shared = before;
    // The flag is already true, but the non-const access gives this copy its own layer list. It is
    // the baseline: a separate list with the same picture.
    shared.layers[0].visible = true;
    PLumoMemoInfo after = before;
    if (UndoCase(edit) == UndoCase::PictureReplaced || UndoCase(edit) == UndoCase::DecodedPictureReplaced)
        after.layers[0] = PLumoMemoInfo::Layer(Drawing(Qt::red, drawing.size()));
    else
        QPainter(&after.layers[0].EditablePixmap()).fillRect(4, 4, 2, 2, Qt::red);

    const qint64 pixels = drawing.sizeInBytes();
    // From the first row to the last this gives the PNG size, the PNG size plus the pixels, 0, and
    // the pixels.
    const qint64 expected = (countsPicture ? png.size() : 0) + (countsPixels ? pixels : 0);
    // Subtracting the baseline removes what a detached list costs by itself and leaves the picture
    // bytes.
    QCOMPARE(vask::UndoDetachedBytes(before, after) - vask::UndoDetachedBytes(before, shared), expected);
}

LUMO_TEST_MAIN(TestCellEntries)
#include "tst_cell_entries.moc"
