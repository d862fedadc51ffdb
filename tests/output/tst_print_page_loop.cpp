// The page loop: where pages and slices break, how they are labelled and announced, and that every
// frame lands on exactly one page of each slice, also under a direction text or header memo taller
// than the page and when a memo hangs past the last row or the right edge.
//
// Frames are identified on the pages by attention marks that spell each frame's number in binary
// over seven tracks of a field, read back at the rows' expected positions.

#include "common/test_main.h"
#include "core/widgets/pprogress_dialog.h"
#include "print_test_support.h"

using namespace printtest;
using application::NormalPrintDrawer;

namespace {

constexpr int CodeBits = 7;

// Attention marks spelling frame f (1-based) over tracks 0 to 6 of the field.
void MarkFrames(const PrintTable& table, int field, int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
        for (int bit = 0; bit < CodeBits; ++bit) {
            if ((frame >> bit) & 1)
                table.Attention(field, bit, frame);
        }
    }
}

// The frame spelt by the marks of a row of an input-layer page; 0 for none.
int ReadFrame(const QImage& page, const Geometry& geometry, const std::array<int, 6>& tracks, int field, int rowTop,
              int slicedX = 0) {
    if (rowTop + geometry.rowHeight > page.height())
        return 0;
    int code = 0;
    for (int bit = 0; bit < CodeBits; ++bit) {
        const int x = geometry.ColumnX(tracks, field, bit) + geometry.columnWidth[field] / 2 - slicedX;
        const QColor colour = page.pixelColor(x, rowTop + geometry.rowHeight / 2);
        if (colour.alpha() > 0 && colour.red() > 200 && colour.green() < 60)
            code |= 1 << bit;
    }
    return code;
}

// The frames of the rows on a page, from the row at firstRowTop down while rows carry marks.
QList<int> FramesOnPage(const QImage& page, const Geometry& geometry, const std::array<int, 6>& tracks, int field,
                        int firstRowTop, int slicedX = 0) {
    QList<int> frames;
    for (int top = firstRowTop; top + geometry.rowHeight <= page.height(); top += geometry.rowHeight) {
        const int frame = ReadFrame(page, geometry, tracks, field, top, slicedX);
        if (frame == 0)
            break;
        frames.append(frame);
    }
    return frames;
}

QList<int> Range(int from, int to) {
    QList<int> frames;
    for (int frame = from; frame <= to; ++frame)
        frames.append(frame);
    return frames;
}

// The ink of the page label and of the total in the header.
QRect LabelInk(const QImage& page, const Geometry& geometry, const QColor& ground) {
    const std::array<int, 12>& x = geometry.headerX;
    return InkBounds(page, QRect(x[10] + 2, geometry.headerY[1] + 2, x[11] - x[10] - 4, 35), ground);
}
QRect TotalInk(const QImage& page, const Geometry& geometry, const QColor& ground) {
    const std::array<int, 12>& x = geometry.headerX;
    return InkBounds(page, QRect(x[8] + 2, geometry.headerY[1] + 14, x[9] - x[8] - 14, 35), ground);
}
bool LooksLike(const QRect& ink, const QString& text) {
    return !ink.isEmpty() && std::abs(ink.width() - TextWidth(DefaultFontAt(22), text)) <= 3;
}

class ProgressProbe : public NormalPrintDrawer {
public:
    ProgressProbe()
        : NormalPrintDrawer(PageWidth, PageHeight, 1.0f, nullptr) {}
    using NormalPrintDrawer::progress;
};

} // namespace

class TestPrintPageLoop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_page_loop"));
        InitTexts();
    }

    // Rows start under the headings; a page holds three seconds; the last page the rest.
    void pagesOfThreeSeconds_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QList<QList<int>>>("pages");
        QTest::newRow("100 frames") << 100 << QList<QList<int>>{Range(1, 72), Range(73, 100)};
        QTest::newRow("73 frames") << 73 << QList<QList<int>>{Range(1, 72), {73}};
        QTest::newRow("72 frames") << 72 << QList<QList<int>>{Range(1, 72)};
        QTest::newRow("1 frame") << 1 << QList<QList<int>>{{1}};
    }
    void pagesOfThreeSeconds() {
        QFETCH(int, frames);
        QFETCH(QList<QList<int>>, pages);
        PrintTable table(frames);
        MarkFrames(table, vask::ActionFieldId, frames);
        const Geometry geometry(1.0f);
        QList<bool> flags;
        const QList<QImage> printed = PrintPages(1.0f, NormalPrintDrawer::InputLayer, QSize(), &flags);
        QCOMPARE(printed.size(), pages.size());
        QCOMPARE(flags.first(), true);
        QCOMPARE(flags.count(true), 1);
        const int firstRow = geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
        QCOMPARE(firstRow, 233);
        for (int i = 0; i < printed.size(); ++i) {
            QCOMPARE(FramesOnPage(printed.at(i), geometry, DefaultTracks(), 0, firstRow), pages.at(i));
            QVERIFY(LooksLike(LabelInk(printed.at(i), geometry, Qt::transparent), QString::number(i + 1)));
            QVERIFY(LooksLike(TotalInk(printed.at(i), geometry, Qt::transparent), QString::number(pages.size())));
        }
    }

    // 30 ACTION tracks are wider than the page: the first slice ends after the last column that fits
    // whole; the second repeats the page numbers; the total counts pages, not slices. A heading cut
    // by the slice edge is drawn in its visible part while that is the larger one.
    void slicesOfAWideTable() {
        PrintTable table(100);
        table.Tracks(vask::ActionFieldId, 30);
        MarkFrames(table, vask::CellFieldId, 100);
        table.Attention(vask::ActionFieldId, 28, 1);
        table.Attention(vask::ActionFieldId, 29, 1);
        std::array<int, 6> tracks = DefaultTracks();
        tracks[0] = 30;
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 4);
        const QStringList labels = {"1_1", "2_1", "1_2", "2_2"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(LooksLike(LabelInk(pages.at(i), geometry, PageGround()), labels.at(i)), qPrintable(labels.at(i)));
            QVERIFY(LooksLike(TotalInk(pages.at(i), geometry, PageGround()), QStringLiteral("2")));
        }
        const int gridTop = geometry.GridTop(geometry.HeaderBottom());
        const int firstRow = gridTop + geometry.headingBlock;
        const int sliceEnd = geometry.margin + 29 * 36; // the end of ACTION track 28
        QCOMPARE(sliceEnd, 1054);
        const QColor red = Over(PageGround(), QColor(255, 0, 0, 128));
        const auto cellColour = [&](const QImage& page, int x) { return Pixel(page, x + 5, firstRow + 4); };
        QVERIFY(Near(cellColour(pages.at(0), sliceEnd - 36), red, 2));
        QVERIFY(!Near(cellColour(pages.at(0), sliceEnd), red, 30));
        // Track 29 opens the second slice at the left margin; the CELL marks follow.
        QVERIFY(Near(cellColour(pages.at(2), geometry.margin), red, 2));
        const int shift = sliceEnd - geometry.margin;
        const auto framesOf = [&](int page) {
            QList<int> frames;
            for (int top = firstRow; top < geometry.contentBottom; top += geometry.rowHeight) {
                const QImage& image = pages.at(page);
                int code = 0;
                for (int bit = 0; bit < CodeBits; ++bit) {
                    const int x = geometry.ColumnX(tracks, vask::CellFieldId, bit) + 18 - shift;
                    code |= Near(Pixel(image, x, top + 6), red, 2) ? 1 << bit : 0;
                }
                if (code == 0)
                    break;
                frames.append(code);
            }
            return frames;
        };
        QCOMPARE(framesOf(2), Range(1, 72));
        QCOMPARE(framesOf(3), Range(73, 100));
        // "ACTION" over the visible part of its columns on the first slice; on the second slice
        // most of its box lies left of the page, so it is dropped.
        const QRect titleRow(geometry.margin + 2, gridTop + 2, sliceEnd - geometry.margin - 4, geometry.headingRow - 3);
        const QRect title = InkBounds(pages.at(0), titleRow, PageGround());
        QVERIFY(!title.isEmpty());
        QVERIFY(std::abs(title.center().x() - (geometry.margin + sliceEnd) / 2) <= 3);
        const int actionBlockEnd = geometry.margin + 36 + 18 + 21;
        QVERIFY(!HasInk(pages.at(2), QRect(geometry.margin + 2, gridTop + 2, actionBlockEnd - geometry.margin - 4, 9),
                        PageGround()));
    }

    // The progress runs over the pages of every slice, plus the white-board page; it steps once per
    // page break and once per slice.
    void progressSteps() {
        PrintTable table(100);
        table.Tracks(vask::ActionFieldId, 30);
        PrintTable::Doc().SetWhiteBoardMemo(BlockMemo(100, 100));
        const Geometry geometry(1.0f);
        ProgressProbe drawer;
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::InputLayer);
        recorder.Print(drawer, 0, NormalPrintDrawer::InputLayer);
        QCOMPARE(recorder.firstFlags.size(), 2 * 2 + 1);
        QCOMPARE(drawer.progress->windowTitle(), QStringLiteral("Creating print data"));
        QCOMPARE(drawer.progress->maximum(), 2 * 2 + 1);
        QCOMPARE(drawer.progress->value(), 2 * 2);
        QVERIFY(drawer.progress->isVisible());
    }

    // A head dummy with content is printed first; the main part's pages continue its numbering.
    void headDummyPagesFirst() {
        PrintTable table(100);
        PrintTable::Doc().SetCellValue(vask::ActionFieldId, 0, 0, 10, 0, 0, QStringLiteral("7"), 0, 0);
        MarkFrames(table, vask::ActionFieldId, 100);
        const Geometry geometry(1.0f);
        QList<bool> flags;
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::InputLayer, QSize(), &flags);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(flags, (QList<bool>{true, false, false}));
        const int firstRow = geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
        QCOMPARE(ReadFrame(pages.at(0), geometry, DefaultTracks(), 0, firstRow), 0);
        QVERIFY(HasInk(pages.at(0), QRect(geometry.margin + 2, firstRow + 10 * 12 + 1, 32, 10), Qt::transparent));
        QCOMPARE(FramesOnPage(pages.at(1), geometry, DefaultTracks(), 0, firstRow), Range(1, 72));
        QCOMPARE(FramesOnPage(pages.at(2), geometry, DefaultTracks(), 0, firstRow), Range(73, 100));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(LooksLike(LabelInk(pages.at(i), geometry, Qt::transparent), QString::number(i + 1)));
            QVERIFY(LooksLike(TotalInk(pages.at(i), geometry, Qt::transparent), QStringLiteral("3")));
        }
    }

    // A memo hanging below the last row gets a further page that shows the rest of it, without rows.
    void memoBelowTheLastRowAddsAPage() {
        PrintTable table(72);
        PrintTable::Doc().SetCellMemo(vask::CameraFieldId, 0, 0, table.Row(72), 0, BlockMemo(50, 800, Qt::blue));
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 2);
        const int firstRow = geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
        const int memoX = geometry.ColumnX(DefaultTracks(), vask::CameraFieldId, 0) + 10;
        const int memoTop = firstRow + 71 * geometry.rowHeight;
        QVERIFY(Near(Pixel(pages.at(0), memoX, memoTop + 5), Qt::blue));
        // Page 2 goes on with the memo from the top of the row area: 640 pixels in all.
        const int shown = geometry.contentBottom - memoTop;
        QVERIFY(Near(Pixel(pages.at(1), memoX, firstRow + 2), Qt::blue));
        QVERIFY(Near(Pixel(pages.at(1), memoX, firstRow + 640 - shown - 2), Qt::blue));
        QVERIFY(Near(Pixel(pages.at(1), memoX, firstRow + 640 - shown + 3), PageGround()));
        // No rows, no headings there.
        const int cellX = geometry.ColumnX(DefaultTracks(), vask::ActionFieldId, 1) + 10;
        QVERIFY(Near(Pixel(pages.at(1), cellX, firstRow + geometry.rowHeight), PageGround()));
        QVERIFY(Near(Pixel(pages.at(1), cellX, firstRow - geometry.headingBlock), PageGround()));
        QVERIFY(LooksLike(LabelInk(pages.at(1), geometry, PageGround()), QStringLiteral("2")));
    }

    // A memo reaching past the right edge gets a further slice that starts at the page edge.
    void memoPastTheRightEdgeAddsASlice() {
        PrintTable table(48);
        PrintTable::Doc().SetCellMemo(vask::CameraFieldId, 1, 0, table.Row(1), 0, BlockMemo(1000, 20, Qt::blue));
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 2);
        QVERIFY(LooksLike(LabelInk(pages.at(0), geometry, PageGround()), QStringLiteral("1_1")));
        QVERIFY(LooksLike(LabelInk(pages.at(1), geometry, PageGround()), QStringLiteral("1_2")));
        const int firstRow = geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
        const int memoLeft = geometry.ColumnX(DefaultTracks(), vask::CameraFieldId, 1);
        // The memo's part beyond the content edge moves to the left margin.
        const int moved = memoLeft + 800 - (geometry.contentRight - geometry.margin);
        QVERIFY(Near(Pixel(pages.at(1), moved - 3, firstRow + 5), Qt::blue));
        QVERIFY(Near(Pixel(pages.at(1), moved + 3, firstRow + 5), PageGround()));
    }

    // Book texts that reach too low end the page above the first such label; the next page goes on
    // with them, then the headings and rows.
    void bookTextsContinueOnTheNextPage() {
        PrintTable table(48);
        QStringList labels;
        for (int i = 0; i < 80; ++i)
            labels << QStringLiteral("B%1").arg(i);
        PrintTable::Doc().SetBookTexts(vask::ActionFieldId, 0, labels);
        MarkFrames(table, vask::ActionFieldId, 48);
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::InputLayer);
        QCOMPARE(pages.size(), 2);
        const int gridTop = geometry.GridTop(geometry.HeaderBottom());
        const int pitch = geometry.bookPitch;
        // The last label on page 1 leaves room for the headings and a text gap.
        int onFirst = 0;
        while (gridTop + onFirst * pitch + pitch + geometry.headingBlock + geometry.textGap <= geometry.contentBottom)
            ++onFirst;
        const QColor blue(65, 105, 225);
        const auto labelAt = [&](const QImage& page, int line) {
            return Near(Pixel(page, geometry.margin + 7, gridTop + line * pitch + 7), blue);
        };
        QVERIFY(labelAt(pages.at(0), onFirst - 1));
        QVERIFY(!labelAt(pages.at(0), onFirst));
        QCOMPARE(ReadFrame(pages.at(0), geometry, DefaultTracks(), 0, gridTop + onFirst * pitch + 30), 0);
        QVERIFY(labelAt(pages.at(1), 0));
        QVERIFY(labelAt(pages.at(1), 80 - onFirst - 1));
        QVERIFY(!labelAt(pages.at(1), 80 - onFirst));
        const int firstRow = gridTop + (80 - onFirst) * pitch + geometry.textGap + geometry.headingBlock;
        QCOMPARE(FramesOnPage(pages.at(1), geometry, DefaultTracks(), 0, firstRow), Range(1, 48));
    }

    // However tall the direction text or the header memo, the header block leaves the grid room for
    // the headings and a second of rows: every frame is printed once, on pages of 24 rows, inside the
    // page.
    void headerTallerThanThePage_data() {
        QTest::addColumn<int>("directionLines");
        QTest::addColumn<int>("memoHeight");
        QTest::addColumn<int>("bookTexts");
        QTest::addColumn<QList<int>>("framesPerPage");
        QTest::newRow("200 lines of direction text") << 200 << 0 << 0 << QList<int>{24, 24, 24, 24, 4};
        QTest::newRow("a header memo taller than the page") << 1 << 2000 << 0 << QList<int>{24, 24, 24, 24, 4};
        // The labels take the room of (3 x 19 + 10) / 12 rows from the first page.
        QTest::newRow("and book texts") << 200 << 0 << 3 << QList<int>{18, 24, 24, 24, 10};
    }
    void headerTallerThanThePage() {
        QFETCH(int, directionLines);
        QFETCH(int, memoHeight);
        QFETCH(int, bookTexts);
        QFETCH(QList<int>, framesPerPage);
        const int frames = 100;
        PrintTable table(frames);
        QStringList lines;
        for (int i = 0; i < directionLines; ++i)
            lines << QStringLiteral("direction %1").arg(i);
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        if (memoHeight > 0)
            PrintTable::Doc().SetHeaderMemo(BlockMemo(300, memoHeight, Qt::darkGreen));
        QStringList labels;
        for (int i = 0; i < bookTexts; ++i)
            labels << QStringLiteral("L%1").arg(i);
        PrintTable::Doc().SetBookTexts(vask::CellFieldId, 0, labels);
        MarkFrames(table, vask::ActionFieldId, frames);
        const Geometry geometry(1.0f);
        const int gridTop = geometry.GridTop(geometry.HeaderLimit());
        const int firstRow =
            gridTop + (bookTexts > 0 ? bookTexts * geometry.bookPitch + geometry.textGap : 0) + geometry.headingBlock;
        const int laterRow = gridTop + geometry.headingBlock;

        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::InputLayer);
        QCOMPARE(pages.size(), framesPerPage.size());
        QList<int> all;
        for (int i = 0; i < pages.size(); ++i) {
            const int top = i == 0 ? firstRow : laterRow;
            const QList<int> onPage = FramesOnPage(pages.at(i), geometry, DefaultTracks(), 0, top);
            QCOMPARE(onPage.size(), framesPerPage.at(i));
            QVERIFY(top + onPage.size() * geometry.rowHeight <= geometry.contentBottom);
            // Nothing of the frames above the first row.
            QCOMPARE(ReadFrame(pages.at(i), geometry, DefaultTracks(), 0, top - geometry.rowHeight), 0);
            all += onPage;
        }
        QCOMPARE(all, Range(1, frames));
        QVERIFY(LooksLike(TotalInk(pages.first(), geometry, Qt::transparent), QString::number(pages.size())));
    }

    // Wider than the page and under a header taller than it: both slices print every frame once.
    void tallHeaderAndSlices() {
        const int frames = 10;
        PrintTable table(frames);
        table.Tracks(vask::ActionFieldId, 30);
        QStringList lines;
        for (int i = 0; i < 120; ++i)
            lines << QStringLiteral("d");
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        MarkFrames(table, vask::ActionFieldId, frames);
        MarkFrames(table, vask::CellFieldId, frames);
        std::array<int, 6> tracks = DefaultTracks();
        tracks[0] = 30;
        const Geometry geometry(1.0f);
        const int rowTop = geometry.GridTop(geometry.HeaderLimit()) + geometry.headingBlock;
        const int shift = geometry.margin + 29 * 36 - geometry.margin;
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::InputLayer);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(FramesOnPage(pages.at(0), geometry, tracks, vask::ActionFieldId, rowTop), Range(1, frames));
        QCOMPARE(FramesOnPage(pages.at(1), geometry, tracks, vask::CellFieldId, rowTop, shift), Range(1, frames));
    }
};

LUMO_TEST_MAIN(TestPrintPageLoop)
#include "tst_print_page_loop.moc"
