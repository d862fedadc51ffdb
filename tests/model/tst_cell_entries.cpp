#include "common/test_main.h"
#include "model/plumo_koma_info.h"

#include <QPainter>

using namespace vask;

namespace {

PLumoMemoInfo::Layer FilledLayer(const QColor& color) {
    QImage image(8, 8, PLumoMemoInfo::Layer::Format);
    image.fill(color);
    return PLumoMemoInfo::Layer{image, true, 100};
}

// A row that already holds a value, a memo with one layer and an attention mark in entry 0.
PLumoKomaInfo FilledRow() {
    PLumoKomaInfo row(2);
    row.SetValue(0, 0, QStringLiteral("12"), 0, 3);
    row.SetAttention(1, true);
    row.MutableMemo(0)->layers.append(FilledLayer(Qt::red));
    return row;
}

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
        QPainter painter(&row.MutableMemo(0)->layers[0].pixmap);
        painter.fillRect(0, 0, 4, 4, Qt::green);
        break;
    }
    case RowWrite::MemoOpacity:
        row.MutableMemo(0)->opacity = 40;
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(RowWrite)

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
};

void TestCellEntries::newRowHasDefaultEntries() {
    const PLumoKomaInfo row(2);
    QCOMPARE(row.EntryCount(), 2);
    for (int e = 0; e < 2; ++e) {
        const LumoCellEntry& entry = row.Entry(e);
        for (const QString& value : entry.values) {
            QVERIFY(value.isEmpty());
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
    copy.memo.layers[0].visible = false;
    QCOMPARE(original.values[0], QStringLiteral("1"));
    QCOMPARE(original.memo.layers.at(0).visible, true);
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
    const QImage pixelsBefore = original.Entry(0).memo.layers.at(0).pixmap;

    PLumoKomaInfo& written = writeCopy ? copy : original;
    const PLumoKomaInfo& untouched = writeCopy ? original : copy;
    Write(written, write);

    QCOMPARE(untouched, FilledRow());
    QVERIFY(written != FilledRow());
    QCOMPARE(untouched.Entry(0).memo.layers.at(0).pixmap, pixelsBefore);
}

void TestCellEntries::readingACopyDoesNotDetach() {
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

    QPainter(&copy.layers[0].pixmap).fillRect(0, 0, 8, 8, Qt::blue);
    QCOMPARE(original.layers.at(0).pixmap.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(copy.layers.at(0).pixmap.pixelColor(0, 0), QColor(Qt::blue));

    original.layers[0].visible = false;
    QCOMPARE(copy.layers.at(0).visible, true);
}

void TestCellEntries::memoEquality() {
    PLumoMemoInfo a;
    a.layers.append(FilledLayer(Qt::red));
    PLumoMemoInfo b;
    b.layers.append(FilledLayer(Qt::red)); // same pixels, separate pixmap
    QCOMPARE(a, b);
    QPainter(&b.layers[0].pixmap).fillRect(0, 0, 1, 1, Qt::black);
    QVERIFY(a != b);
    PLumoMemoInfo c = a;
    c.pendingShiftY = 3;
    QVERIFY(a != c);
}

LUMO_TEST_MAIN(TestCellEntries)
#include "tst_cell_entries.moc"
