// Pictures of a time table: the list view's three-second pages, the continuous picture (one file
// up to 32768 pixels, numbered parts beyond), and the page pictures of the compact layouts with
// their names by kind. Files go to a temporary folder and are read back.

#include "common/test_main.h"
#include "output/output_image.h"
#include "output/sec3_timetable_image.h"
#include "print_test_support.h"
#include "printed_page_reading.h"

#include <QDir>
#include <QTemporaryDir>

using namespace printtest;
using application::NormalPrintDrawer;
using application::OutputImage;

namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The runs of pixel rows of the area that hold ink, top and bottom row of each: the lines of a text.
QList<QPair<int, int>> InkRowRuns(const QImage& image, const QRect& area, const QColor& ground) {
    QList<QPair<int, int>> runs;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (!HasInk(image, QRect(r.left(), y, r.width(), 1), ground))
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

// A cell memo at frame 1 of ACTION track 0 whose layer is the height.
void SetTallMemo(const PrintTable& table, int height) {
    PrintTable::Doc().SetCellMemo(vask::ActionFieldId, 0, 0, table.Row(1), 0, BlockMemo(8, height));
}

} // namespace

class TestPageImages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_page_images"));
        InitTexts();
    }

    // Pages of 72 rows, the head-dummy page first only when its rows hold something; the readers
    // describe the pages; the current time table is kept.
    void listViewPages_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("headContent");
        QTest::addColumn<int>("pages");
        QTest::newRow("100 frames") << 100 << false << 2;
        QTest::newRow("72 frames") << 72 << false << 1;
        QTest::newRow("head dummy with content") << 100 << true << 3;
    }
    void listViewPages() {
        QFETCH(int, frames);
        QFETCH(bool, headContent);
        QFETCH(int, pages);
        PrintTable table(frames);
        if (headContent)
            PrintTable::Doc().SetAttention(vask::ActionFieldId, 0, 0, 3, 0, true);
        table.Attention(vask::ActionFieldId, 0, 1);
        PrintTable::Doc().AddTimeTable(QStringLiteral("second"), 0, -1, 24, 24, false);

        application::Sec3TimetableImage renderer(1.0f, nullptr);
        QList<QImage> images;
        PrintTable::Doc().SetCurrentTimeTableIndex(0);
        renderer.RenderPages(images, 1, 0);
        QVERIFY(images.isEmpty() || PrintTable::Doc().CurrentTimeTableIndex() == 0);
        images.clear();
        PrintTable::Doc().SetCurrentTimeTableIndex(1);
        renderer.RenderPages(images, 0, 0);
        QCOMPARE(PrintTable::Doc().CurrentTimeTableIndex(), 1);

        const Geometry geometry(1.0f);
        QCOMPARE(images.size(), pages);
        QCOMPARE(renderer.HeadDummyPageFirst(), headContent);
        QCOMPARE(renderer.GridLeft(), geometry.margin);
        QCOMPARE(renderer.FrameHeight(), geometry.rowHeight);
        QCOMPARE(renderer.GridTop(), geometry.margin + geometry.headingBlock);
        const int closing = geometry.ClosingX(DefaultTracks());
        QCOMPARE(renderer.PageSize(), QSize(closing + geometry.margin + 1,
                                            geometry.margin + 2 * geometry.headingBlock + 72 * geometry.rowHeight));
        for (const QImage& image : images) {
            QCOMPARE(image.size(), renderer.PageSize());
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        }
        // Frame 1's mark is on the first row of the first main page.
        const QImage& main = images.at(headContent ? 1 : 0);
        const QColor mark = main.pixelColor(geometry.margin + 5, renderer.GridTop() + geometry.rowHeight / 2);
        QVERIFY2(mark.red() > 200 && mark.green() < 160 && mark.blue() < 160, qPrintable(mark.name(QColor::HexArgb)));
    }

    // One picture up to exactly 32768 pixels; one pixel more gives numbered parts beside the path,
    // only the first with the header block.
    void continuousPictureSplitsAbove32768() {
        PrintTable table(100);
        QTemporaryDir dir;
        OutputImage probe(1.0f, nullptr);
        SetTallMemo(table, 1);
        int whiteBoardY = 0;
        // The memo's top is its row's top: measure with a one-pixel memo far below the rows.
        SetTallMemo(table, 20000);
        const int bottom20000 = probe.Measure(0, &whiteBoardY).height();
        const int rowTop = bottom20000 - 20000;

        SetTallMemo(table, OutputImage::MaxImageHeight - rowTop);
        {
            OutputImage image(1.0f, nullptr);
            QVERIFY(!image.NeedsSplit(0));
            const QString path = dir.filePath(QStringLiteral("cut.png"));
            QVERIFY(image.Output(path, 0, 1.0, NormalPrintDrawer::TransparentPage));
            QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("cut.png")});
            QCOMPARE(QImage(path).height(), OutputImage::MaxImageHeight);
            QFile::remove(path);
        }
        SetTallMemo(table, OutputImage::MaxImageHeight - rowTop + 1);
        {
            OutputImage image(1.0f, nullptr);
            QVERIFY(image.NeedsSplit(0));
            QVERIFY(image.Output(dir.filePath(QStringLiteral("cut.png")), 0, 1.0, NormalPrintDrawer::TransparentPage));
            QCOMPARE(FilesIn(dir.path()),
                     (QStringList{QStringLiteral("cut_0001.png"), QStringLiteral("cut_0002.png")}));
            const QImage first(dir.filePath(QStringLiteral("cut_0001.png")));
            const QImage second(dir.filePath(QStringLiteral("cut_0002.png")));
            QVERIFY(first.height() <= OutputImage::MaxImageHeight);
            QVERIFY(second.height() <= OutputImage::MaxImageHeight);
            // The header block reaches right of the grid; only the first part has it.
            const Geometry geometry(1.0f);
            const QRect headerRight(geometry.ClosingX(DefaultTracks()) + 20, 0,
                                    first.width() - geometry.ClosingX(DefaultTracks()) - 20, 100);
            QVERIFY(HasInk(first, headerRight, Qt::transparent));
            QVERIFY(!HasInk(second, headerRight, Qt::transparent));
        }
    }

    // Split parts keep the whole name: layers of one run stay apart.
    void splitPartNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part2");
        QTest::newRow("plain") << "x/cut.jpg"
                               << "x/cut_0002.jpg";
        QTest::newRow("dotted bg") << "x/s1.5c2_t_bg.png"
                                   << "x/s1.5c2_t_bg_0002.png";
        QTest::newRow("dotted input") << "x/s1.5c2_t_input.png"
                                      << "x/s1.5c2_t_input_0002.png";
    }
    void splitPartNames() {
        QFETCH(QString, path);
        QFETCH(QString, part2);
        QCOMPARE(application::SplitImagePartPath(path, 2), part2);
    }

    // A picture that cannot be written is reported with its path.
    void unwritablePictureIsReported() {
        PrintTable table(24);
        const QString path = QStringLiteral("/nonexistent-folder/cut.png");
        OutputImage image(1.0f, nullptr);
        QVERIFY(!image.Output(path, 0, 1.0, NormalPrintDrawer::FullPage));
        QCOMPARE(image.FailedPath(), path);
        application::Sec3LOutputImage pages(1.0f, nullptr);
        QVERIFY(!pages.Output(QStringLiteral("/nonexistent-folder"), QStringLiteral("b"), 0, 1.0f, 0));
        QCOMPARE(pages.FailedPath(), QStringLiteral("/nonexistent-folder/b_0001.jpg"));
    }

    // Page pictures: one file per page and slice, the white-board page at total + 1, the summary at
    // total + white board + 1 (not for the ground layer); one slice wide and a full page high.
    void pagePictures_data() {
        QTest::addColumn<int>("layout"); // 3 or 6
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("actionTracks");
        QTest::addColumn<bool>("whiteBoard");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("3 sec jpeg") << 3 << 0 << 7 << false << QStringList{"b_0001.jpg", "b_0002.jpg", "b_0003.jpg"};
        QTest::newRow("3 sec input") << 3 << 2 << 7 << false
                                     << QStringList{"b_input_0001.png", "b_input_0002.png", "b_input_0003.png"};
        QTest::newRow("3 sec ground, white board")
            << 3 << 3 << 7 << true << QStringList{"b_bg_0001.png", "b_bg_0002.png", "b_bg_0003.png"};
        QTest::newRow("3 sec png, white board")
            << 3 << 1 << 7 << true << QStringList{"b_0001.png", "b_0002.png", "b_0003.png", "b_0004.png"};
        QTest::newRow("3 sec two slices")
            << 3 << 0 << 13 << false
            << QStringList{"b_0001_01.jpg", "b_0001_02.jpg", "b_0002_01.jpg", "b_0002_02.jpg", "b_0003.jpg"};
        QTest::newRow("6 sec jpeg") << 6 << 0 << 7 << false << QStringList{"b_0001.jpg", "b_0002.jpg"};
    }
    void pagePictures() {
        QFETCH(int, layout);
        QFETCH(int, kind);
        QFETCH(int, actionTracks);
        QFETCH(bool, whiteBoard);
        QFETCH(QStringList, files);
        PrintTable table(100);
        table.Tracks(vask::ActionFieldId, actionTracks);
        if (whiteBoard)
            PrintTable::Doc().SetWhiteBoardMemo(BlockMemo(100, 50));
        QTemporaryDir dir;
        const float scale = 1.0f;
        bool written = false;
        if (layout == 3) {
            application::Sec3LOutputImage image(scale, nullptr);
            written = image.Output(dir.path(), QStringLiteral("b"), 0, 1.0f, kind);
        } else {
            application::Sec6LOutputImage image(scale, nullptr);
            written = image.Output(dir.path(), QStringLiteral("b"), 0, 1.0f, kind);
        }
        QVERIFY(written);
        QCOMPARE(FilesIn(dir.path()), files);
        const QImage first(dir.filePath(files.first()));
        QCOMPARE(first.height(), PageHeight);
        QCOMPARE(first.pixelColor(first.width() - 1, 0).alpha() == 0, kind == 1 || kind == 2);
        // The grid's left frame line low on the page: the contents layer has none, the ground has it.
        const Geometry geometry(scale);
        const QColor frameLine = first.pixelColor(geometry.margin, first.height() - 100);
        if (kind == 2)
            QCOMPARE(frameLine.alpha(), 0);
        else
            QVERIFY(IsInk(frameLine, kind == 1 ? QColor(Qt::transparent) : PageGround()));
    }

    // A direction with Japanese words in the pictures at the commands' scale: every line drawn, down
    // to the last one or to the line that says how many were left out, is whole inside the direction
    // block, and nothing lies below it; in the continuous picture and in the compact layouts' pages.
    void japaneseDirectionStaysInItsBlock_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("lines");
        QTest::newRow("continuous, 40 lines") << "continuous" << 40;
        QTest::newRow("3 sec auto, 30 lines") << "3 sec auto" << 30;
        QTest::newRow("3 sec auto, 40 lines") << "3 sec auto" << 40;
        QTest::newRow("3 sec L, 40 lines") << "3 sec L" << 40;
        QTest::newRow("6 sec auto, 40 lines") << "6 sec auto" << 40;
        QTest::newRow("6 sec S, 12 lines") << "6 sec S" << 12;
    }
    void japaneseDirectionStaysInItsBlock() {
        QFETCH(QString, layout);
        QFETCH(int, lines);
        PrintTable table(100);
        PrintTable::Doc().SetDirection(JapaneseDirectionLines(lines));
        QTemporaryDir dir;
        const float scale = 3.0f;
        const Geometry geometry(scale);
        const int inset = Truncated(5 * scale);
        const int kind = NormalPrintDrawer::InputLayer;
        const int y3 = geometry.headerY[3];
        // The block's bottom, and the height its lines may fill when they are cut.
        int bottom = 0;
        int room = 0;
        bool written = false;
        QString first = dir.filePath(QStringLiteral("b_input_0001.png"));
        if (layout == QLatin1String("continuous")) {
            bottom = y3 + geometry.DirectionTextHeight(lines) + inset;
            room = bottom - inset - y3;
            first = dir.filePath(QStringLiteral("cut.png"));
            written = OutputImage(scale, nullptr).Output(first, 0, 1.0, kind);
        } else if (layout.endsWith(QLatin1String("auto"))) {
            bottom = geometry.HeaderBottom(lines, 0, Geometry::CompactRowsBelowHeader);
            room = bottom - inset - y3;
            if (layout.startsWith(QLatin1Char('3')))
                written = application::Sec3AutoOutputImage(scale, nullptr).Output(dir.path(), "b", 0, 1.0f, kind);
            else
                written = application::Sec6AutoOutputImage(scale, nullptr).Output(dir.path(), "b", 0, 1.0f, kind);
        } else if (layout == QLatin1String("3 sec L")) {
            bottom = Truncated(static_cast<float>(y3) + 390 * scale + 5 * scale);
            room = bottom - y3;
            written = application::Sec3LOutputImage(scale, nullptr).Output(dir.path(), "b", 0, 1.0f, kind);
        } else {
            bottom = Truncated(static_cast<float>(y3) + 130 * scale + 5 * scale);
            room = bottom - y3;
            written = application::Sec6SOutputImage(scale, nullptr).Output(dir.path(), "b", 0, 1.0f, kind);
        }
        QVERIFY(written);
        const int drawn = std::min(lines, static_cast<int>(room / geometry.DirectionLineSpacing()));
        const QImage page(first);
        QVERIFY(!page.isNull());
        // The sheet has no cell contents: all the layer holds below the values is the direction.
        const QList<QPair<int, int>> rows =
            InkRowRuns(page, QRect(0, y3, geometry.headerX[11], page.height() - y3), Qt::transparent);
        QVERIFY(!rows.isEmpty());
        const QString found = QStringLiteral("%1 lines drawn down to %2, the block ends at %3")
                                  .arg(rows.size())
                                  .arg(rows.last().second)
                                  .arg(bottom);
        QVERIFY2(rows.last().second < bottom, qPrintable(found));
        // As many lines as the block holds at the header font's pitch: lines drawn further apart
        // would be fewer, the last of them cut at the block's bottom.
        QVERIFY2(rows.size() == drawn, qPrintable(found + QStringLiteral(", %1 lines fit").arg(drawn)));
    }

    // The Auto pictures cut a direction text taller than the page at the header block as the print
    // does: nothing of it lies over the grid.
    void autoPagePictureCutsATallHeader() {
        PrintTable table(100);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("direction %1").arg(i);
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        QTemporaryDir dir;
        application::Sec3AutoOutputImage image(1.0f, nullptr);
        QVERIFY(image.Output(dir.path(), QStringLiteral("b"), 0, 1.0f, NormalPrintDrawer::InputLayer));
        QCOMPARE(FilesIn(dir.path()), (QStringList{"b_input_0001.png", "b_input_0002.png", "b_input_0003.png"}));
        const Geometry geometry(1.0f);
        const int bottom = geometry.HeaderLimit(Geometry::CompactRowsBelowHeader);
        for (const QString& name : {QStringLiteral("b_input_0001.png"), QStringLiteral("b_input_0002.png")}) {
            const QImage page(dir.filePath(name));
            QVERIFY(HasInk(page, QRect(0, geometry.headerY[3], page.width(), bottom - 5 - geometry.headerY[3]),
                           Qt::transparent));
            QCOMPARE(InkBounds(page, QRect(0, bottom - 5, page.width(), page.height()), Qt::transparent), QRect());
        }
    }
};

LUMO_TEST_MAIN(TestPageImages)
#include "tst_page_images.moc"
