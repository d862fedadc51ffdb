// The page drawer's own geometry: the scaled metrics, the two printed parts of a time table, the
// rows laid out for them, the memo scaling, and the clip rules every painter obeys.

#include "common/test_main.h"
#include "print_test_support.h"

using namespace printtest;
using application::NormalPrintDrawer;
using application::PrintPart;

namespace {

// The drawer with its layout state in reach of the tests.
class ProbeDrawer : public NormalPrintDrawer {
public:
    // The page size goes in unscaled at either scale. The drawer multiplies it itself, so scale 3
    // must yield 3273 x 4668 from the same arguments that give 1091 x 1556 at scale 1.
    explicit ProbeDrawer(float scale)
        : NormalPrintDrawer(PageWidth, PageHeight, scale, nullptr) {}

    using NormalPrintDrawer::clipBottom;
    using NormalPrintDrawer::clipLeft;
    using NormalPrintDrawer::clipRight;
    using NormalPrintDrawer::clipTop;
    using NormalPrintDrawer::columnWidths;
    using NormalPrintDrawer::contentBottom;
    using NormalPrintDrawer::contentRight;
    using NormalPrintDrawer::DrawClippedText;
    using NormalPrintDrawer::DrawClippedTextV;
    using NormalPrintDrawer::gridBottom;
    using NormalPrintDrawer::gridOriginX;
    using NormalPrintDrawer::gridWidth;
    using NormalPrintDrawer::headerX;
    using NormalPrintDrawer::headerY;
    using NormalPrintDrawer::headingBlockHeight;
    using NormalPrintDrawer::headingRowHeights;
    using NormalPrintDrawer::LayoutColumns;
    using NormalPrintDrawer::LayoutRows;
    using NormalPrintDrawer::marginHeight;
    using NormalPrintDrawer::marginWidth;
    using NormalPrintDrawer::pageHeight;
    using NormalPrintDrawer::pageWidth;
    using NormalPrintDrawer::parts;
    using NormalPrintDrawer::rowHeight;
    using NormalPrintDrawer::ScaleMemoPixmap;
    using NormalPrintDrawer::SetupPageRange;
};

} // namespace

// Most tests follow one pattern. A PrintTable fills the document reached through
// PrintTable::Doc(), the test edits that document, and a drawer built afterwards is taken through
// SetupMetrics, LayoutColumns, SetupPageRange and LayoutRows as far as the checked state needs.
// Tests that need finished pages let a PageRecorder run the whole print instead. Slots ending in
// _data feed the slot of the same name, which runs once per row.
class TestPrintPageGeometry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. Test mode is switched on first, so that
    // standard paths asked for during the set-up already point to test directories and not to the
    // user's own.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_page_geometry"));
        InitTexts();
    }

    void metricsAtScale_data() {
        // Column names and types must match the QFETCH calls exactly. That is also why the rows
        // write 1.0f: a plain 1.0 is a double and does not fit a float column.
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("headingRow");
        QTest::newRow("printing, scale 1")
            << 1.0f << QSize(1091, 1556) << 10 << 12 << QList<int>{36, 18, 21, 24, 36, 64} << 12;
        // The widths are not simply three times those of scale 1: 18 becomes 55 and 21 becomes 64,
        // not 54 and 63. A column width therefore has to be scaled before it is made a whole
        // number; tripling the rounded width fails here.
        QTest::newRow("page images, scale 3")
            << 3.0f << QSize(3273, 4668) << 30 << 36 << QList<int>{108, 55, 64, 72, 108, 192} << 36;
    }
    void metricsAtScale() {
        QFETCH(float, scale);
        QFETCH(QSize, page);
        QFETCH(int, margin);
        QFETCH(int, rowHeight);
        QFETCH(QList<int>, widths);
        QFETCH(int, headingRow);
        PrintTable table(144);
        ProbeDrawer drawer(scale);
        drawer.SetupMetrics(nullptr);
        QCOMPARE(QSize(drawer.pageWidth, drawer.pageHeight), page);
        QCOMPARE(drawer.marginWidth, margin);
        QCOMPARE(drawer.marginHeight, margin);
        // The content edges are positions on the page, not sizes: at scale 1 the right edge is
        // 1091 - 10 = 1081 and the bottom edge 1556 - 10 = 1546.
        QCOMPARE(drawer.contentRight, page.width() - margin);
        QCOMPARE(drawer.contentBottom, page.height() - margin);
        QCOMPARE(drawer.rowHeight, rowHeight);
        // The widths are copied into a QList because QCOMPARE wants the same type on both sides; a
        // failure then also reports the index that differs.
        QCOMPARE(QList<int>(drawer.columnWidths.begin(), drawer.columnWidths.end()), widths);
        QCOMPARE(drawer.headingRowHeights[0], headingRow);
        // The heading block is two heading rows high, 24 at scale 1 and 72 at scale 3. Row
        // positions in the tests below build on this height.
        QCOMPARE(drawer.headingBlockHeight, 2 * headingRow);
    }

    void headerPositionsAtScale_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("ys");
        QTest::newRow("scale 1") << 1.0f << QList<int>{10, 288, 366, 386, 464, 518, 538, 592, 778, 848, 868, 938}
                                 << QList<int>{10, 26, 83, 99};
        // Unlike the column widths, the header lines are exact multiples of those at scale 1, for
        // example 288 to 864 and 83 to 249.
        QTest::newRow("scale 3") << 3.0f
                                 << QList<int>{30, 864, 1098, 1158, 1392, 1554, 1614, 1776, 2334, 2544, 2604, 2814}
                                 << QList<int>{30, 78, 249, 297};
    }
    void headerPositionsAtScale() {
        QFETCH(float, scale);
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, ys);
        PrintTable table(144);
        ProbeDrawer drawer(scale);
        drawer.SetupMetrics(nullptr);
        QCOMPARE(QList<int>(drawer.headerX.begin(), drawer.headerX.end()), xs);
        QCOMPARE(QList<int>(drawer.headerY.begin(), drawer.headerY.end()), ys);
    }

    // What goes into the head-dummy part and the main part: a dummy stretch is printed only when
    // something in it would show.
    void pageRange_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("headRows");
        QTest::addColumn<int>("mainRows");
        // Index within the main part at which its own rows begin. It is 24 when the head dummy is
        // printed, because the main part then also carries the head rows above its first frame,
        // and 0 otherwise.
        QTest::addColumn<int>("mainFirstOwn");
        const int head = 24;
        const int duration = 100;
        QTest::newRow("empty dummies") << "" << 0 << duration << 0;
        QTest::newRow("head value") << "head value" << head << duration << head;
        QTest::newRow("head attention") << "head attention" << head << duration << head;
        QTest::newRow("head memo") << "head memo" << head << duration << head;
        QTest::newRow("head replace mark") << "head replace" << head << duration << head;
        // A single value in the last row brings in the whole foot stretch of 24 rows. The foot
        // gets no part of its own but lengthens the main part, here from 100 to 124 rows.
        QTest::newRow("one foot value") << "foot value" << 0 << duration + 24 << 0;
        QTest::newRow("foot memo") << "foot memo" << 0 << duration + 24 << 0;
    }
    void pageRange() {
        QFETCH(QString, content);
        QFETCH(int, headRows);
        QFETCH(int, mainRows);
        QFETCH(int, mainFirstOwn);
        // Building the table puts its 100 frames into the shared document, so it has to stand
        // before the edits made through Doc().
        PrintTable table(100);
        vask::LumoDocument& document = PrintTable::Doc();
        const int lastRow = document.RowCount() - 1;
        // The content string picks the one edit to make. The empty string matches no branch and
        // leaves both dummies bare. The head edits include rows 0, 5 and 23, so the first and the
        // last of the 24 head rows are covered.
        if (content == QLatin1String("head value"))
            document.SetCellValue(vask::CellFieldId, 2, 0, 5, 0, 0, QStringLiteral("1"), 0, 0);
        else if (content == QLatin1String("head attention"))
            document.SetAttention(vask::CameraFieldId, 1, 0, 23, 0, true);
        else if (content == QLatin1String("head memo"))
            document.SetCellMemo(vask::SoundFieldId, 0, 0, 0, 0, BlockMemo(4, 4));
        else if (content == QLatin1String("head replace"))
            document.SetCellReplaceFrame(vask::CellFieldId, 0, 3);
        else if (content == QLatin1String("foot value"))
            document.SetCellValue(vask::ActionFieldId, 6, 0, lastRow, 0, 0, QStringLiteral("9"), 0, 0);
        else if (content == QLatin1String("foot memo"))
            document.SetCellMemo(vask::CameraFieldId, 0, 0, lastRow - 3, 0, BlockMemo(4, 4));
        ProbeDrawer drawer(1.0f);
        drawer.SetupMetrics(nullptr);
        drawer.LayoutColumns();
        drawer.SetupPageRange();
        const PrintPart& headPart = drawer.parts[NormalPrintDrawer::HeadDummyPart];
        const PrintPart& mainPart = drawer.parts[NormalPrintDrawer::MainPart];
        QCOMPARE(headPart.rowCount, headRows);
        QCOMPARE(headPart.firstRow, 0);
        // The offset and the first row of the head part are the same whether or not it is printed;
        // only its row count drops to 0.
        QCOMPARE(headPart.frameNumberOffset, -24);
        QCOMPARE(mainPart.firstRow, 24);
        // The count covers the main part's own rows only. With a head value it stays 100, although
        // 24 head rows are laid out above them.
        QCOMPARE(mainPart.rowCount, mainRows);
        QCOMPARE(mainPart.firstOwnRowIndex, mainFirstOwn);
        QCOMPARE(mainPart.frameNumberOffset, 0);
        // The main part's rows from the end of the cut on are grey, and so is the whole head part.
        QCOMPARE(mainPart.dummyRowLimits[0], 0);
        // The limit counts from the top of the part, head rows included: 100 + 24 = 124 with a
        // head value. With a foot value it is 100 out of 124 rows, which leaves the last 24 grey.
        QCOMPARE(mainPart.dummyRowLimits[1], 100 + headRows);
        QCOMPARE(headPart.dummyRowLimits[0], headRows);
        QCOMPARE(headPart.dummyRowLimits[1], headRows);
    }

    // Rows are laid out for whole pages of the layout; the normal print cuts the filler off again.
    void rowsPaddedToWholePages() {
        PrintTable table(100);
        // A value in head row 3 makes the head dummy print; without it the part would have no rows
        // to lay out.
        PrintTable::Doc().SetCellValue(vask::ActionFieldId, 0, 0, 3, 0, 0, QStringLiteral("1"), 0, 0);
        ProbeDrawer drawer(1.0f);
        drawer.SetupMetrics(nullptr);
        drawer.LayoutColumns();
        drawer.SetupPageRange();
        // The page loop does not run here, so the tops are set by hand. They must be in place
        // before LayoutRows, which measures the row tops from them.
        drawer.parts[0].partTop = 300;
        drawer.parts[1].partTop = 300;
        drawer.LayoutRows(3);
        const Geometry geometry(1.0f);
        const QVector<int>& mainTops = drawer.parts[1].rowTops;
        // With three seconds of 24 frames to a page, 100 frames need two pages, so the rows are
        // filled up to 2 x 72 = 144. The 24 head rows come on top of that and are not padded
        // themselves.
        QCOMPARE(mainTops.size(), 24 + 144);
        // With a heading block of 24 this is 324. At a row height of 12, index 23 then stands at
        // 312 and the last row at 324 + 143 x 12 = 2040.
        const int firstFrameTop = 300 + geometry.headingBlock;
        // The head rows stand right above the main part's first frame row.
        QCOMPARE(mainTops.at(23), firstFrameTop - geometry.rowHeight);
        QCOMPARE(mainTops.at(24), firstFrameTop);
        QCOMPARE(mainTops.last(), firstFrameTop + 143 * geometry.rowHeight);
        QCOMPARE(drawer.parts[0].rowTops.size(), 24);
        QCOMPARE(drawer.parts[0].rowTops.first(), firstFrameTop);

        // A fresh drawer goes through a real print, so neither the tops set by hand nor the padded
        // rows above can influence the result.
        ProbeDrawer printing(1.0f);
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::FullPage);
        recorder.Print(printing, 0, NormalPrintDrawer::FullPage);
        QCOMPARE(printing.parts[1].rowTops.size(), 24 + 100);
    }

    void printingAnotherTableKeepsTheCurrentOne() {
        PrintTable table(48);
        vask::LumoDocument& document = PrintTable::Doc();
        document.AddTimeTable(QStringLiteral("second"), 1, -1, 24, 24, false);
        // The duration and the value go to the current table, so the second one is made current
        // for the edits. Index 0 is restored before printing; otherwise the check that printing
        // leaves the current table alone would prove nothing.
        document.SetCurrentTimeTableIndex(1);
        document.SetDuration(1, 0);
        document.SetCellValue(vask::ActionFieldId, 0, 0, 24, 0, 0, QStringLiteral("7"), 0, 0);
        document.SetCurrentTimeTableIndex(0);
        const Geometry geometry(1.0f);
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::InputLayer);
        NormalPrintDrawer drawer(PageWidth, PageHeight, 1.0f, nullptr);
        recorder.Print(drawer, 1, NormalPrintDrawer::InputLayer);
        QCOMPARE(document.CurrentTimeTableIndex(), 0);
        // The page shows the second table: its 24 frames and its one drawing.
        QCOMPARE(recorder.pages.size(), 1);
        // Document row 24 is the first frame after the 24 head rows. The head is empty and not
        // printed, so that frame stands directly under the headings.
        const int firstRow = geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
        const QRect cell(geometry.margin, firstRow, geometry.columnWidth[0], geometry.rowHeight);
        QVERIFY(HasInk(recorder.pages.first(), cell, Qt::transparent));
    }

    // A sheet without a time table prints its default shape, empty, and keeps having none.
    void printingWithoutATimeTable() {
        // No PrintTable is built here, since that would give the document a time table. The index
        // -1 passed to Print stands for having none.
        application::DocumentHolder::ResetDocument();
        const Geometry geometry(1.0f);
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::FullPage);
        NormalPrintDrawer drawer(PageWidth, PageHeight, 1.0f, nullptr);
        recorder.Print(drawer, -1, NormalPrintDrawer::FullPage);
        QVERIFY(!recorder.pages.isEmpty());
        QCOMPARE(PrintTable::Doc().CurrentTimeTableIndex(), -1);
    }

    void memoScaledToTheGrid_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("layer");
        QTest::addColumn<QSize>("printed");
        QTest::newRow("scale 1") << 1.0f << QSize(45, 30) << QSize(36, 24);
        QTest::newRow("scale 3") << 3.0f << QSize(45, 30) << QSize(108, 72);
        // The factor is 0.8 at scale 1: 45 x 30 becomes 36 x 24. One pixel gives 0.8, which is cut
        // to 0 and not rounded to 1, so a tiny memo can yield an image without any size.
        QTest::newRow("one pixel vanishes") << 1.0f << QSize(1, 1) << QSize(0, 0);
    }
    void memoScaledToTheGrid() {
        QFETCH(float, scale);
        QFETCH(QSize, layer);
        QFETCH(QSize, printed);
        PrintTable table(48);
        ProbeDrawer drawer(scale);
        drawer.SetupMetrics(nullptr);
        const QImage scaled = drawer.ScaleMemoPixmap(BlockMemo(layer.width(), layer.height()).layers.at(0).Pixmap(), 0);
        QCOMPARE(scaled.size(), printed);
    }

    // A text box cut by the clip window is drawn in its visible part when that part is at least as
    // large as the hidden one, and dropped otherwise.
    void halfVisibleRule_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QRect>("box");
        // A null rectangle means that nothing may be drawn.
        QTest::addColumn<QRect>("drawnIn");
        // Clip window: x 100 .. 300, y 100 .. 300.
        QTest::newRow("inside") << false << QRect(150, 150, 40, 20) << QRect(150, 150, 40, 20);
        QTest::newRow("left edge, three quarters visible")
            << false << QRect(90, 150, 40, 20) << QRect(100, 150, 30, 20);
        // The tie counts as visible: the box spans 80 to 120, so 20 pixels lie on either side of
        // the edge at 100, and the text is drawn in the right half.
        QTest::newRow("left edge, half visible") << false << QRect(80, 150, 40, 20) << QRect(100, 150, 20, 20);
        QTest::newRow("left edge, a quarter visible") << false << QRect(70, 150, 40, 20) << QRect();
        QTest::newRow("right edge, three quarters visible")
            << false << QRect(270, 150, 40, 20) << QRect(270, 150, 30, 20);
        QTest::newRow("right edge, a quarter visible") << false << QRect(290, 150, 40, 20) << QRect();
        // The box spans y 290 to 310, so half its height is inside, yet nothing is drawn.
        // Horizontal text is shortened along x only; crossing the bottom edge drops it. The half
        // rule along y belongs to vertical text, as in the rows that follow.
        QTest::newRow("below the window") << false << QRect(150, 290, 40, 20) << QRect();
        QTest::newRow("top edge, three quarters visible") << true << QRect(150, 90, 20, 40) << QRect(150, 100, 20, 30);
        QTest::newRow("bottom edge, a quarter visible") << true << QRect(150, 290, 20, 40) << QRect();
        QTest::newRow("bottom edge, half visible") << true << QRect(150, 280, 20, 40) << QRect(150, 280, 20, 20);
    }
    void halfVisibleRule() {
        QFETCH(bool, vertical);
        QFETCH(QRect, box);
        QFETCH(QRect, drawnIn);
        PrintTable table(48);
        ProbeDrawer drawer(1.0f);
        drawer.SetupMetrics(nullptr);
        // The window is set after SetupMetrics so that nothing computed there can overwrite it.
        drawer.clipLeft = 100;
        drawer.clipRight = 300;
        drawer.clipTop = 100;
        drawer.clipBottom = 300;
        // The grid is made far larger than the window and the boxes, which leaves the clip window
        // as the only limit on the text.
        drawer.gridOriginX = 0;
        drawer.gridWidth = 1000;
        drawer.gridBottom = 1000;
        // The image reaches beyond the window on all sides, so ink that escapes the clipping is
        // caught and not lost at the image edge.
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setFont(DefaultFontAt(14));
        if (vertical)
            drawer.DrawClippedTextV(&painter, box, Qt::AlignCenter, QStringLiteral("M"));
        else
            drawer.DrawClippedText(&painter, box, Qt::AlignCenter, QStringLiteral("M"));
        painter.end();
        const QRect ink = InkBounds(image, image.rect(), Qt::transparent);
        if (drawnIn.isNull()) {
            QVERIFY2(ink.isEmpty(), "a text mostly outside the clip window is dropped");
            return;
        }
        QVERIFY(!ink.isEmpty());
        QVERIFY2(drawnIn.contains(ink), "the text stands inside its visible part");
        // Centred there.
        QVERIFY(std::abs(ink.center().x() - drawnIn.center().x()) <= 2);
        // The tolerances still tell the visible part from the whole box. With three quarters
        // visible at the top edge the centres lie at y 114 and 109, five pixels apart, so text
        // centred in the uncut box would fail.
        QVERIFY(std::abs(ink.center().y() - drawnIn.center().y()) <= 3);
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included here, after
// the complete class.
LUMO_TEST_MAIN(TestPrintPageGeometry)
#include "tst_print_page_geometry.moc"
