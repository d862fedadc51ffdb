// The drawing counts on the summary page of the compact layouts: the automatic block counts each
// sheet's distinct drawings per layer and adds them up over the combined cut, its total counts each
// in-between drawing of a layer once over the cut. The page is drawn by a real drawer onto a device
// that records every text with the point it was drawn at. The work slip's manual tables strike out
// the automatic counts they replace, read back from a printed PDF.

#include "common/test_main.h"
#include "output/sec3_print_drawer.h"
#include "pdf_test_support.h"
#include "print_test_support.h"

#include <QPaintEngine>
#include <QTemporaryDir>

using namespace printtest;

namespace {

struct DrawnText {
    int page = 0;
    QPointF at;
    QString text;
};

// Records the texts; everything else is dropped.
class TextEngine : public QPaintEngine {
public:
    TextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.append({page, painter()->combinedTransform().map(p), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    int page = 0;
    QList<DrawnText> texts;
};

class TextDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }

    mutable TextEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return PageWidth;
        case PdmHeight:
            return PageHeight;
        case PdmWidthMM:
            return PageWidth * 254 / 960;
        case PdmHeightMM:
            return PageHeight * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 96;
        }
    }
};

// The texts of the summary page (the last page of a page-image run, upright, scale 1).
QList<DrawnText> SummaryTexts() {
    TextDevice device;
    application::Sec3LPrintDrawer drawer(PageWidth, PageHeight, 1.0f, nullptr);
    QObject::connect(&drawer, &NormalPrintDrawer::NextPageSignal, [&device](QPainter&, bool) { ++device.engine.page; });
    QPainter painter(&device);
    drawer.Print(&painter, application::CurrentDocument()->CurrentTimeTableIndex(), 1, NormalPrintDrawer::FullPage);
    painter.end();
    QList<DrawnText> summary;
    for (const DrawnText& text : device.engine.texts) {
        if (text.page == device.engine.page)
            summary.append(text);
    }
    return summary;
}

// The texts drawn inside the rectangle (their starting point on the base line).
QStringList TextsIn(const QList<DrawnText>& texts, const QRect& rect) {
    QStringList found;
    for (const DrawnText& text : texts) {
        if (QRectF(rect).contains(text.at))
            found.append(text.text);
    }
    return found;
}

// The page's places at scale 1: the left block's two tables start at x 90 and 300, their layer
// rows at y 80 + (2 + row) × 22; the number stands in the first 45 of the second column. The
// in-between total box of the left block is 210 wide at (300, 320), its number after the first 30.
QRect NumberCell(int table, int row) {
    return QRect(90 + 210 * table + 30, 80 + (2 + row) * 22, 45, 22);
}
const QRect TotalNumber(330, 320, 180, 44);

void SetCells(int fieldId, int track, const QStringList& values) {
    vask::LumoDocument& document = PrintTable::Doc();
    for (int frame = 0; frame < values.size(); ++frame)
        document.SetCellValue(fieldId, track, 0, 24 + frame, 0, 0, values.at(frame), 0, 0);
}

// The left block's two diagonals of one half (table 0 KA, 1 IB) or of the whole block (table -1),
// probed in the artist columns, which the automatic side leaves empty, at the middle of rows the
// line crosses there.
QList<QPoint> StrikeProbes(int table) {
    constexpr int left = 90;
    constexpr int top = 80;
    constexpr int height = 220;
    const int from = table < 0 ? left : left + 210 * table;
    const int width = table < 0 ? 420 : 210;
    QList<QPoint> probes;
    for (int row = 0; row < 10; ++row) {
        const int y = 22 * row + 11;
        for (const int x : {y * width / height, (height - y) * width / height}) {
            const int column = (x + from - left) % 210;
            if (column > 115 && column < 205)
                probes.append(QPoint(from + x, top + y));
        }
    }
    return probes;
}

// The left in-between total box's diagonals, clear of its caption and its number.
QList<QPoint> TotalStrikeProbes() {
    const QRect box(300, 320, 210, 44);
    QList<QPoint> probes;
    for (const int x : {50, 180})
        probes << QPoint(box.left() + x, box.top() + x * box.height() / box.width())
               << QPoint(box.left() + x, box.bottom() + 1 - x * box.height() / box.width());
    return probes;
}

} // namespace

class TestSummaryPageCounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_summary_page_counts"));
        InitTexts();
    }

    void countsOfTheCombinedCut_data();
    void countsOfTheCombinedCut();
    void manualTablesStrikeOutWhatTheyReplace_data();
    void manualTablesStrikeOutWhatTheyReplace();
};

void TestSummaryPageCounts::countsOfTheCombinedCut_data() {
    QTest::addColumn<bool>("manual");
    QTest::newRow("automatic") << false;
    // The in-between work table in use: the automatic numbers are still printed beside it.
    QTest::newRow("work slip filled in") << true;
}

// Sheet 1 (current): ACTION A 1 o 2 3, B 7; CELL A 1 2, B 5. Sheet 2: ACTION A 3 4; CELL A 2 3.
void TestSummaryPageCounts::countsOfTheCombinedCut() {
    QFETCH(bool, manual);
    PrintTable table(48);
    vask::LumoDocument& document = PrintTable::Doc();
    for (int field : {vask::ActionFieldId, vask::CellFieldId}) {
        document.SetTrackName(field, 0, QStringLiteral("A"));
        document.SetTrackName(field, 1, QStringLiteral("B"));
    }
    SetCells(vask::ActionFieldId, 0, {"1", vask::Tick1Token, "2", "3"});
    SetCells(vask::ActionFieldId, 1, {"7"});
    SetCells(vask::CellFieldId, 0, {"1", "2"});
    SetCells(vask::CellFieldId, 1, {"5"});
    // A drawing in a head dummy frame counts nothing.
    document.SetCellValue(vask::CellFieldId, 1, 0, 3, 0, 0, QStringLiteral("9"), 0, 0);
    if (manual) {
        vask::PLumoWorkSlipInfo slip;
        slip.works[vask::PLumoWorkSlipInfo::InBetweenWork].enable = true;
        slip.works[vask::PLumoWorkSlipInfo::InBetweenWork].tracks[0].numberOfSheets = 40;
        document.SetWorkSlip(slip);
    }
    document.AppendTimeSheet();
    document.SetCurrentTimeSheetIndex(1);
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetTrackName(vask::ActionFieldId, 0, QStringLiteral("A"));
    document.SetTrackName(vask::CellFieldId, 0, QStringLiteral("A"));
    SetCells(vask::ActionFieldId, 0, {"3", "4"});
    SetCells(vask::CellFieldId, 0, {"2", "3"});
    document.SetCurrentTimeSheetIndex(0);

    const QList<DrawnText> texts = SummaryTexts();
    QVERIFY(!texts.isEmpty());
    // Per layer: 3 + 2 key drawings of A, 1 of B; 2 + 2 in-betweens of A, 1 of B.
    QCOMPARE(TextsIn(texts, NumberCell(0, 0)), QStringList{"5"});
    QCOMPARE(TextsIn(texts, NumberCell(0, 1)), QStringList{"1"});
    QCOMPARE(TextsIn(texts, NumberCell(1, 0)), QStringList{"4"});
    QCOMPARE(TextsIn(texts, NumberCell(1, 1)), QStringList{"1"});
    // In-betweens over the cut: A's 1 2 3 and B's 5, drawing 2 of A counted once.
    QCOMPARE(TextsIn(texts, TotalNumber), QStringList{"4"});
    // The right block's total sums the in-between work table only when it was filled in.
    const QRect rightTotal = TotalNumber.translated(PageWidth - 510 - 90, 0);
    QCOMPARE(TextsIn(texts, rightTotal), manual ? QStringList{"40"} : QStringList());
    QCOMPARE(document.CurrentTimeSheetIndex(), 0);
}

void TestSummaryPageCounts::manualTablesStrikeOutWhatTheyReplace_data() {
    QTest::addColumn<bool>("manualKa");
    QTest::addColumn<bool>("manualIb");
    QTest::newRow("no manual table") << false << false;
    QTest::newRow("manual key animation only") << true << false;
    QTest::newRow("manual in-betweens only") << false << true;
    QTest::newRow("both manual tables") << true << true;
}

// ACTION A 1 2 3, CELL a 1 2 and b 5; the manual tables give A 25 sheets, a 40 and b 7. Printed in
// the 3-second layout, the summary is the back of sheet 1.
void TestSummaryPageCounts::manualTablesStrikeOutWhatTheyReplace() {
    QFETCH(bool, manualKa);
    QFETCH(bool, manualIb);
    PrintTable table(48);
    SetCells(vask::ActionFieldId, 0, {"1", "2", "3"});
    SetCells(vask::CellFieldId, 0, {"1", "2"});
    SetCells(vask::CellFieldId, 1, {"5"});
    vask::PLumoWorkSlipInfo slip;
    vask::WorkSlipProcessTable& ka = slip.works[vask::PLumoWorkSlipInfo::KeyAnimationWork];
    vask::WorkSlipProcessTable& ib = slip.works[vask::PLumoWorkSlipInfo::InBetweenWork];
    ka.enable = manualKa;
    ka.tracks[0] = {25, QStringLiteral("Aoki")};
    ib.enable = manualIb;
    ib.tracks[0] = {40, QStringLiteral("Baba")};
    ib.tracks[1] = {7, QStringLiteral("Chiba")};
    PrintTable::Doc().SetWorkSlip(slip);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    const PdfPrint print(application::PrinterManagerImpl::Sec3L, pdf);
    const QList<PdfPage> pages = PdfWords(pdf);
    QCOMPARE(pages.size(), 2);
    const PdfPage& summary = pages.at(1);

    // Every count the slip carries, struck out or not.
    const auto wordsIn = [&](const QRect& units) {
        const QRectF box = print.TurnedPoints(units);
        QStringList words;
        for (const PdfWord& word : summary.words) {
            if (box.contains(word.box.center()))
                words.append(word.text);
        }
        return words;
    };
    const int right = PageWidth - 510 - 90;
    QCOMPARE(wordsIn(NumberCell(0, 0)), QStringList{"3"});
    QCOMPARE(wordsIn(NumberCell(1, 0)), QStringList{"2"});
    QCOMPARE(wordsIn(NumberCell(1, 1)), QStringList{"1"});
    QCOMPARE(wordsIn(TotalNumber), QStringList{"3"});
    QCOMPARE(wordsIn(NumberCell(0, 0).translated(right, 0)), manualKa ? QStringList{"25"} : QStringList());
    QCOMPARE(wordsIn(NumberCell(1, 0).translated(right, 0)), manualIb ? QStringList{"40"} : QStringList());
    QCOMPARE(wordsIn(NumberCell(1, 1).translated(right, 0)), manualIb ? QStringList{"7"} : QStringList());
    QCOMPARE(wordsIn(TotalNumber.translated(right, 0)), manualIb ? QStringList{"47"} : QStringList());

    // The strokes, on a picture of the printed page.
    constexpr int dpi = 150;
    const QImage page = PdfPageImage(pdf, 2, dpi, dir.filePath(QStringLiteral("summary")));
    QVERIFY(!page.isNull());
    const auto struck = [&](const QList<QPoint>& probes) {
        int inked = 0;
        for (const QPoint& probe : probes) {
            const QPointF at = print.TurnedPoints(QRectF(probe, QSizeF(0, 0))).topLeft() * dpi / 72.0;
            const QRect around(at.toPoint() - QPoint(2, 2), QSize(5, 5));
            inked += HasInk(page, around, Qt::white) ? 1 : 0;
        }
        if (inked != 0 && inked != probes.size())
            qWarning("%d of %lld probes inked", inked, static_cast<long long>(probes.size()));
        return inked == probes.size() && inked > 0;
    };
    const auto clear = [&](const QList<QPoint>& probes) {
        for (const QPoint& probe : probes) {
            const QPointF at = print.TurnedPoints(QRectF(probe, QSizeF(0, 0))).topLeft() * dpi / 72.0;
            if (HasInk(page, QRect(at.toPoint() - QPoint(2, 2), QSize(5, 5)), Qt::white))
                return false;
        }
        return true;
    };
    const bool both = manualKa && manualIb;
    QCOMPARE(struck(StrikeProbes(-1)), both);
    QCOMPARE(clear(StrikeProbes(-1)), !both);
    QCOMPARE(struck(StrikeProbes(0)), manualKa && !both);
    QCOMPARE(clear(StrikeProbes(0)), !manualKa || both);
    QCOMPARE(struck(StrikeProbes(1)), manualIb && !both);
    QCOMPARE(clear(StrikeProbes(1)), !manualIb || both);
    QCOMPARE(struck(TotalStrikeProbes()), manualIb);
    QCOMPARE(clear(TotalStrikeProbes()), !manualIb);
}

LUMO_TEST_MAIN(TestSummaryPageCounts)
#include "tst_summary_page_counts.moc"
