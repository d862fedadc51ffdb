// The three- and six-second layouts: track slots, the header blocks, the bottom-aligned grid, the
// fitted row height of the Auto layouts, and the page sequence of a print run (summary on the back
// of sheet 1, an empty back after every other page, slices for tracks beyond the slots).

#include "common/test_main.h"
#include "output/sec3_print_drawer.h"
#include "print_test_support.h"

using namespace printtest;
using application::NormalPrintDrawer;

namespace {

// Reads a layout's metrics after a run.
template <class Drawer>
class Probe : public Drawer {
public:
    Probe()
        : Drawer(PageWidth, PageHeight, 1.0f, nullptr) {}
    using Drawer::baseRowHeight;
    using Drawer::columnGroups;
    using Drawer::contentBottom;
    using Drawer::contentRight;
    using Drawer::FitRowHeight;
    using Drawer::gridLeft;
    using Drawer::gridScale;
    using Drawer::gridTop;
    using Drawer::gridTopCandidate;
    using Drawer::headerBlockBottom;
    using Drawer::headerY;
    using Drawer::headingBlockHeight;
    using Drawer::LayoutColumns;
    using Drawer::rowHeight;
    using Drawer::SetupPageRange;
};

struct Metrics {
    QVector<int> slotCounts;
    int groups = 0;
    int headerBottom = 0;
    int y3 = 0;
    int gridTop = 0;
    int headingBlock = 0;
    int rowHeight = 0;
    int contentBottom = 0;
    int contentRight = 0;
    int gridLeft = 0;
    int groupWidth = 0;
    int firstActionX = 0;
    int announced = 0;
    QList<bool> firstFlags;
    QList<QImage> pages;
};

template <class Drawer>
Metrics Run(int drawType = NormalPrintDrawer::InputLayer) {
    Probe<Drawer> drawer;
    const Geometry geometry(1.0f);
    PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), drawType);
    recorder.Print(drawer, application::CurrentDocument()->CurrentTimeTableIndex(), drawType);
    Metrics m;
    drawer.LayoutColumns();
    for (const QVector<int>& xs : drawer.columnGroups.at(0))
        m.slotCounts.append(xs.size());
    m.slotCounts.removeLast();
    m.groups = drawer.columnGroups.size();
    m.headerBottom = drawer.headerBlockBottom;
    m.y3 = drawer.headerY[3];
    m.gridTop = drawer.gridTop;
    m.headingBlock = drawer.headingBlockHeight;
    m.rowHeight = drawer.rowHeight;
    m.contentBottom = drawer.contentBottom;
    m.contentRight = drawer.contentRight;
    m.gridLeft = drawer.gridLeft;
    m.groupWidth = drawer.columnGroups.at(0).last().at(0) - drawer.gridLeft;
    m.firstActionX = drawer.columnGroups.at(0).at(0).at(0);
    m.announced = recorder.firstFlags.size();
    m.firstFlags = recorder.firstFlags;
    m.pages = recorder.pages;
    return m;
}

using Runner = Metrics (*)(int);

bool IsMark(const QColor& colour) {
    return colour.alpha() > 0 && colour.red() > 200 && colour.green() < 60;
}

} // namespace

Q_DECLARE_METATYPE(Runner)

class TestPrintLayouts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_layouts"));
        InitTexts();
    }

    void layouts_data() {
        QTest::addColumn<Runner>("run");
        QTest::addColumn<QVector<int>>("slotCounts");
        QTest::addColumn<int>("headerUnits"); // 0: the normal header
        QTest::addColumn<int>("rowHeight");   // 0: fitted
        QTest::addColumn<int>("pagesOf100");
        const QVector<int> sec3{12, 1, 1, 2, 12, 3};
        const QVector<int> sec6{7, 1, 1, 2, 7, 2};
        QTest::newRow("3 L") << Runner(&Run<application::Sec3LPrintDrawer>) << sec3 << 390 << 12 << 2;
        QTest::newRow("3 S") << Runner(&Run<application::Sec3SPrintDrawer>) << sec3 << 130 << 16 << 2;
        QTest::newRow("3 Auto") << Runner(&Run<application::Sec3AutoPrintDrawer>) << sec3 << 0 << 0 << 2;
        QTest::newRow("6 L") << Runner(&Run<application::Sec6LPrintDrawer>) << sec6 << 390 << 12 << 1;
        QTest::newRow("6 S") << Runner(&Run<application::Sec6SPrintDrawer>) << sec6 << 130 << 16 << 1;
        QTest::newRow("6 Auto") << Runner(&Run<application::Sec6AutoPrintDrawer>) << sec6 << 0 << 0 << 1;
    }
    // Slots do not depend on the table; the grid ends at the content bottom; every page is followed
    // by its back (the summary after page 1), and only the very first page is announced as first.
    void layouts() {
        QFETCH(Runner, run);
        QFETCH(QVector<int>, slotCounts);
        QFETCH(int, headerUnits);
        QFETCH(int, rowHeight);
        QFETCH(int, pagesOf100);
        PrintTable table(100);
        const Metrics m = run(NormalPrintDrawer::InputLayer);
        QCOMPARE(m.slotCounts, slotCounts);
        QCOMPARE(m.groups, 1);
        if (headerUnits > 0)
            QCOMPARE(m.headerBottom, m.y3 + headerUnits + 5);
        if (rowHeight > 0)
            QCOMPARE(m.rowHeight, rowHeight);
        QCOMPARE(m.gridTop + m.headingBlock + 72 * m.rowHeight, m.contentBottom);
        QVERIFY(m.gridLeft + m.groupWidth * (slotCounts[0] == 7 ? 2 : 1) <= m.contentRight);
        QCOMPARE(m.announced, 2 * pagesOf100);
        QCOMPARE(m.firstFlags.count(true), 1);
        QCOMPARE(m.firstFlags.first(), true);
    }

    // Tracks beyond the slots of a field are printed as further slices, each page with its back.
    void slicesForTracksBeyondTheSlots_data() {
        QTest::addColumn<Runner>("run");
        QTest::addColumn<int>("actionTracks");
        QTest::addColumn<int>("slices");
        QTest::addColumn<int>("pages");
        QTest::newRow("3 sec, 12") << Runner(&Run<application::Sec3LPrintDrawer>) << 12 << 1 << 2;
        QTest::newRow("3 sec, 13") << Runner(&Run<application::Sec3LPrintDrawer>) << 13 << 2 << 2;
        QTest::newRow("6 sec, 13") << Runner(&Run<application::Sec6LPrintDrawer>) << 13 << 2 << 1;
        QTest::newRow("6 sec, 15") << Runner(&Run<application::Sec6SPrintDrawer>) << 15 << 3 << 1;
    }
    void slicesForTracksBeyondTheSlots() {
        QFETCH(Runner, run);
        QFETCH(int, actionTracks);
        QFETCH(int, slices);
        QFETCH(int, pages);
        PrintTable table(100);
        table.Tracks(vask::ActionFieldId, actionTracks);
        const Metrics m = run(NormalPrintDrawer::InputLayer);
        QCOMPARE(m.groups, slices);
        QCOMPARE(m.announced, 2 * pages * slices);
    }

    // A six-second page shows frames 1-72 in the left block and 73-144 in the right one, each block
    // starting at the top row; the right block ends at the content right edge.
    void sixSecondBlocksSideBySide() {
        PrintTable table(144);
        table.Attention(vask::ActionFieldId, 0, 1);
        table.Attention(vask::ActionFieldId, 0, 73);
        table.Attention(vask::ActionFieldId, 0, 144);
        const Metrics m = Run<application::Sec6LPrintDrawer>(NormalPrintDrawer::InputLayer);
        QCOMPARE(m.pages.size(), 2); // the page and its back with the summary
        const QImage& page = m.pages.first();
        const int firstRowMid = m.gridTop + m.headingBlock + m.rowHeight / 2;
        const int leftX = m.firstActionX + 5;
        const int rightX = m.contentRight - m.groupWidth + (m.firstActionX - m.gridLeft) + 5;
        QVERIFY(IsMark(page.pixelColor(leftX, firstRowMid)));
        QVERIFY(IsMark(page.pixelColor(rightX, firstRowMid)));
        QVERIFY(IsMark(page.pixelColor(rightX, firstRowMid + 71 * m.rowHeight)));
        QVERIFY(!IsMark(page.pixelColor(leftX, firstRowMid + 71 * m.rowHeight)));
    }

    // A direction text or header memo taller than the page is cut where the headings and 72 rows of
    // the smallest row height still fit: the header block ends a text gap above the grid and
    // nothing of it is drawn over the rows.
    void autoHeaderTallerThanThePage_data() {
        QTest::addColumn<Runner>("run");
        QTest::addColumn<int>("directionLines");
        QTest::addColumn<int>("memoHeight");
        QTest::newRow("3 Auto, 200 lines") << Runner(&Run<application::Sec3AutoPrintDrawer>) << 200 << 0;
        QTest::newRow("3 Auto, memo 2000 high") << Runner(&Run<application::Sec3AutoPrintDrawer>) << 1 << 2000;
        QTest::newRow("6 Auto, 200 lines") << Runner(&Run<application::Sec6AutoPrintDrawer>) << 200 << 0;
    }
    void autoHeaderTallerThanThePage() {
        QFETCH(Runner, run);
        QFETCH(int, directionLines);
        QFETCH(int, memoHeight);
        PrintTable table(100);
        QStringList lines;
        for (int i = 0; i < directionLines; ++i)
            lines << QStringLiteral("direction %1").arg(i);
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        if (memoHeight > 0)
            PrintTable::Doc().SetHeaderMemo(BlockMemo(300, memoHeight, Qt::darkGreen));
        const Metrics m = run(NormalPrintDrawer::InputLayer);
        QCOMPARE(m.rowHeight, 12);
        QCOMPARE(m.headerBottom, m.contentBottom - 10 - m.headingBlock - 72 * m.rowHeight);
        QCOMPARE(m.gridTop, m.headerBottom + 10);
        // The sheet has no cell contents: the input layer holds nothing below the header block.
        const QImage& page = m.pages.first();
        QVERIFY(HasInk(page, QRect(0, m.y3, page.width(), m.headerBottom - 5 - m.y3), Qt::transparent));
        QCOMPARE(InkBounds(page, QRect(0, m.headerBottom - 5, page.width(), page.height()), Qt::transparent), QRect());
    }

    // The fitted base row height steps 15, 20, 25 and then follows the free height.
    void autoRowHeight_data() {
        QTest::addColumn<int>("freeHeight");
        QTest::addColumn<int>("baseRowHeight");
        // c = int(free / 0.8 / 72): 1095 gives 19, 1383 gives 24, 1671 gives 29, 1901 gives 33.
        QTest::newRow("c 19") << 1095 << 15;
        QTest::newRow("c 24") << 1383 << 20;
        QTest::newRow("c 29") << 1671 << 25;
        QTest::newRow("c 33") << 1901 << 33;
    }
    void autoRowHeight() {
        QFETCH(int, freeHeight);
        QFETCH(int, baseRowHeight);
        PrintTable table(100);
        Probe<application::Sec3AutoPrintDrawer> drawer;
        drawer.SetupMetrics(nullptr);
        drawer.LayoutColumns();
        drawer.SetupPageRange();
        drawer.headerBlockBottom = 300;
        drawer.gridTopCandidate = 310;
        drawer.contentBottom = drawer.gridTopCandidate + drawer.headingBlockHeight + freeHeight;
        drawer.FitRowHeight();
        QCOMPARE(drawer.baseRowHeight, baseRowHeight);
        QCOMPARE(drawer.rowHeight, static_cast<int>(static_cast<float>(baseRowHeight) * drawer.gridScale));
        QCOMPARE(drawer.gridTop, drawer.contentBottom - 72 * drawer.rowHeight - drawer.headingBlockHeight);
    }
};

LUMO_TEST_MAIN(TestPrintLayouts)
#include "tst_print_layouts.moc"
