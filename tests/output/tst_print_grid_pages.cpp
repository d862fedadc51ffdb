// The grid of a printed page: book texts, the line scheme with its pens, grey dummy rows, frame
// and second numbers, cell-replace marks, the white-board page, and what each draw type draws.
// Also leaves pictures of a full sample page at scale 1 and 3 in the build tree.

#include "common/test_main.h"
#include "print_test_support.h"

#include <QDir>

using namespace printtest;
using application::NormalPrintDrawer;

namespace {

const QColor BlockFrameColour(100, 121, 123);
const QColor SixFrameColour(100, 121, 123);
const QColor CellLineColour(134, 162, 164);
const QColor ReplaceColour(255, 0, 128);
const QColor RoyalBlue(65, 105, 225);
const QColor GreyRow(128, 128, 128, 128);

// The tops of the frame rows on the first page of a table without book texts.
int FirstRowTop(const Geometry& geometry) {
    return geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock;
}

QFont NumberFont(int pixelSize) {
    QFont font(QStringLiteral("GulimChe"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixelSize);
    return font;
}

// A drawer whose row grounds can be drawn again after a run, with or without the seconds shading.
class ShadingProbe : public NormalPrintDrawer {
public:
    ShadingProbe()
        : NormalPrintDrawer(PageWidth, PageHeight, 1.0f, nullptr) {}
    using NormalPrintDrawer::DrawRowBackgrounds;
    using NormalPrintDrawer::secondsShading;
};

// A drawer whose headings can be drawn again after a run, with their grounds.
class HeadingProbe : public NormalPrintDrawer {
public:
    HeadingProbe()
        : NormalPrintDrawer(PageWidth, PageHeight, 1.0f, nullptr) {}
    using NormalPrintDrawer::clipTop;
    using NormalPrintDrawer::DrawHeadings;
};

} // namespace

class TestPrintGridPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_grid_pages"));
        InitTexts();
    }

    // Every row has a cell line at its top; every sixth one the six-frame pen, every 24th the block
    // frame pen; the grid ends with the outline under the last frame.
    void rowLinesAtRowTops() {
        PrintTable table(48);
        const Geometry geometry(1.0f);
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const int first = FirstRowTop(geometry);
        const int x = geometry.ColumnX(DefaultTracks(), vask::ActionFieldId, 1) + geometry.columnWidth[0] / 2;
        for (int k = 1; k < 48; ++k) {
            const int top = first + k * geometry.rowHeight;
            const QColor expected = k % 24 == 0 ? BlockFrameColour : k % 6 == 0 ? SixFrameColour : CellLineColour;
            QVERIFY2(Near(Pixel(page, x, top), expected, 2), qPrintable(QStringLiteral("row %1").arg(k)));
            QVERIFY2(Near(Pixel(page, x, top + geometry.rowHeight / 2), PageGround(), 2),
                     qPrintable(QStringLiteral("row %1").arg(k)));
        }
        const int bottom = first + 48 * geometry.rowHeight;
        QVERIFY(Near(Pixel(page, x, bottom), BlockFrameColour, 2));
        QVERIFY(Near(Pixel(page, x, bottom + geometry.rowHeight), PageGround(), 2));
    }

    // Seven ACTION tracks: block-frame lines at the first SOUND, CELL and CAMERA columns, six-frame
    // lines at ACTION tracks 1 and 5 and the seconds column, cell lines at the other columns.
    void columnLinePens() {
        PrintTable table(48);
        const Geometry geometry(1.0f);
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const int y = FirstRowTop(geometry) + 3 * geometry.rowHeight + geometry.rowHeight / 2;
        const std::array<int, 6> tracks = DefaultTracks();
        struct Column {
            int field;
            int track;
            QColor colour;
        };
        const Column columns[] = {
            {0, 0, BlockFrameColour}, {0, 1, CellLineColour},   {0, 2, CellLineColour},   {0, 3, CellLineColour},
            {0, 4, SixFrameColour},   {0, 5, CellLineColour},   {0, 6, CellLineColour},   {1, 0, SixFrameColour},
            {3, 0, BlockFrameColour}, {3, 1, CellLineColour},   {4, 0, BlockFrameColour}, {4, 1, CellLineColour},
            {4, 6, CellLineColour},   {5, 0, BlockFrameColour}, {5, 1, CellLineColour},
        };
        for (const Column& column : columns) {
            const int x = geometry.ColumnX(tracks, column.field, column.track);
            QVERIFY2(Near(Pixel(page, x, y), column.colour, 2),
                     qPrintable(QStringLiteral("field %1 track %2").arg(column.field).arg(column.track)));
        }
        QVERIFY(Near(Pixel(page, geometry.ClosingX(tracks), y), BlockFrameColour, 2));
        // No wall between the seconds column and the frame-number column.
        QVERIFY(Near(Pixel(page, geometry.ColumnX(tracks, 2, 0), y), PageGround(), 2));
    }

    // A head dummy with content is printed first, all grey; the main part greys only its foot rows.
    void greyDummyRows() {
        PrintTable table(48);
        table.Set(vask::CameraFieldId, 1, -20, QStringLiteral("x"), 1); // in the head dummy
        table.Set(vask::CameraFieldId, 1, 50, QStringLiteral("y"), 1);  // in the foot dummy
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 2);
        const int first = FirstRowTop(geometry);
        const int x = geometry.ColumnX(DefaultTracks(), vask::ActionFieldId, 2) + 5;
        const QColor grey = Over(PageGround(), GreyRow);
        for (int k = 0; k < 24; ++k)
            QVERIFY2(Near(Pixel(pages.at(0), x, first + k * geometry.rowHeight + 4), grey, 2),
                     qPrintable(QString::number(k)));
        QVERIFY(Near(Pixel(pages.at(0), x, first + 24 * geometry.rowHeight + 4), PageGround(), 2));
        for (int k = 0; k < 72; ++k) {
            const QColor expected = k < 48 ? PageGround() : grey;
            QVERIFY2(Near(Pixel(pages.at(1), x, first + k * geometry.rowHeight + 4), expected, 2),
                     qPrintable(QString::number(k)));
        }
        // The input layer has no grey rows.
        const QList<QImage> input = PrintPages(1.0f, NormalPrintDrawer::InputLayer);
        QCOMPARE(Pixel(input.at(0), x, first + 4).alpha(), 0);
    }

    // The frame number of every second row, counted per six-second page, per three-second page or
    // throughout.
    void frameNumbersByPageCountType_data() {
        QTest::addColumn<int>("countType");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("text");
        QTest::newRow("per 3 s: frame 74 shows 2") << 1 << 2 << 74 << "2";
        QTest::newRow("per 6 s: frame 74 shows 74") << 0 << 2 << 74 << "74";
        QTest::newRow("normal: frame 74 shows 74") << 2 << 2 << 74 << "74";
        QTest::newRow("per 6 s: frame 146 shows 2") << 0 << 3 << 146 << "2";
        QTest::newRow("normal: frame 146 shows 146") << 2 << 3 << 146 << "146";
        QTest::newRow("another value counts throughout") << 7 << 3 << 146 << "146";
        QTest::newRow("frame 2 shows 2") << 2 << 1 << 2 << "2";
    }
    void frameNumbersByPageCountType() {
        QFETCH(int, countType);
        QFETCH(int, page);
        QFETCH(int, frame);
        QFETCH(QString, text);
        ScopedSetting setting(QStringLiteral("AppPageCntType"), countType);
        PrintTable table(150);
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer);
        QCOMPARE(pages.size(), 3);
        const int indexOnPage = (frame - 1) % 72;
        const int top = FirstRowTop(geometry) + indexOnPage * geometry.rowHeight;
        const int numberX = geometry.ColumnX(DefaultTracks(), 2, 0);
        const QRect box(numberX + 1, top + 1, geometry.columnWidth[2] - 2, geometry.rowHeight - 1);
        const QRect ink = InkBounds(pages.at(page - 1), box, PageGround());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(std::abs(ink.width() - TextWidth(NumberFont(8), text)) <= 2,
                 qPrintable(QStringLiteral("ink %1 wide").arg(ink.width())));
        // Right-aligned in the frame-number column.
        QVERIFY(ink.right() >= numberX + geometry.columnWidth[2] - 5);
        // The odd frames carry none.
        QVERIFY(!HasInk(pages.at(page - 1), box.translated(0, -geometry.rowHeight), PageGround()));
    }

    // A second's number stands on its last frame, counted from the first frame of the cut, whatever
    // the head dummy holds; the head dummy's last row shows 0.
    void secondNumbers_data() {
        QTest::addColumn<int>("head");
        QTest::newRow("24 head frames") << 24;
        QTest::newRow("12 head frames") << 12;
        QTest::newRow("30 head frames") << 30;
    }
    void secondNumbers() {
        QFETCH(int, head);
        PrintTable table(72, head);
        PrintTable::Doc().SetCellValue(vask::CameraFieldId, 1, 0, 1, 0, 0, QStringLiteral("t"), 1, 0);
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer);
        QCOMPARE(pages.size(), 2);
        const int first = FirstRowTop(geometry);
        const int secondsX = geometry.ColumnX(DefaultTracks(), 1, 0);
        const auto box = [&](int k) {
            return QRect(secondsX + 2, first + k * geometry.rowHeight + 1, geometry.columnWidth[1] - 3,
                         geometry.rowHeight - 2);
        };
        const QImage& main = pages.at(1);
        for (int k = 0; k < 72; ++k) {
            const bool numbered = (k + 1) % 24 == 0;
            QCOMPARE(HasInk(main, box(k), PageGround()), numbered);
        }
        QVERIFY(std::abs(InkBounds(main, box(23), PageGround()).width() - TextWidth(NumberFont(8), "1")) <= 2);
        const QImage& headPage = pages.at(0);
        const QColor grey = Over(PageGround(), GreyRow);
        for (int k = 0; k < head; ++k)
            QCOMPARE(HasInk(headPage, box(k), grey), (k - head + 1) % 24 == 0);
    }

    // Asked for, every other second of the frame rows is shaded: the second of each three-second
    // page for the print drawers, every odd second for the image drawers; the rest takes the time
    // table's colour. Only the full page and the background layer fill rows.
    void secondsShading_data() {
        QTest::addColumn<int>("shadingFlag");
        QTest::addColumn<int>("drawType");
        QTest::addColumn<QList<bool>>("shadedSeconds"); // seconds 0 to 3
        QTest::newRow("print drawers") << 1 << int(NormalPrintDrawer::FullPage)
                                       << QList<bool>{false, true, false, false};
        QTest::newRow("image drawers") << 0 << int(NormalPrintDrawer::BackgroundLayer)
                                       << QList<bool>{false, true, false, true};
    }
    void secondsShading() {
        QFETCH(int, shadingFlag);
        QFETCH(int, drawType);
        QFETCH(QList<bool>, shadedSeconds);
        PrintTable table(72);
        PrintTable::Doc().SetTimeTableColor(2);
        const Geometry geometry(1.0f);
        ShadingProbe drawer;
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), drawType);
        recorder.Print(drawer, 0, drawType);
        drawer.secondsShading = shadingFlag;
        const QColor white(Qt::white);
        for (int type : {drawType, int(NormalPrintDrawer::TransparentPage)}) {
            QImage image(geometry.pageWidth, geometry.pageHeight, QImage::Format_ARGB32_Premultiplied);
            image.fill(white);
            QPainter painter(&image);
            drawer.DrawRowBackgrounds(&painter, NormalPrintDrawer::MainPart, 0, false, type);
            painter.end();
            const int x = geometry.ColumnX(DefaultTracks(), vask::CellFieldId, 3) + 5;
            for (int second = 0; second < 3; ++second) {
                const int top = FirstRowTop(geometry) + (second * 24 + 5) * geometry.rowHeight;
                const QColor expected = type == NormalPrintDrawer::TransparentPage ? white
                                        : shadedSeconds.at(second)                 ? PageGround()
                                                                   : Over(white, vask::SheetColors.at(2));
                QVERIFY2(Near(Pixel(image, x, top + 4), expected, 2), qPrintable(QString::number(second)));
            }
        }
    }

    // Asked for, the headings are filled with each field's ground and show the SOUND title.
    void headingGrounds() {
        PrintTable table(48);
        const Geometry geometry(1.0f);
        HeadingProbe drawer;
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::FullPage);
        recorder.Print(drawer, 0, NormalPrintDrawer::FullPage);
        const int gridTop = geometry.GridTop(geometry.HeaderBottom());
        drawer.clipTop = gridTop;
        QImage image(geometry.pageWidth, geometry.pageHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawer.DrawHeadings(&painter, 0, false, NormalPrintDrawer::FullPage);
        painter.end();
        const std::array<int, 6> tracks = DefaultTracks();
        const QColor grounds[6] = {QColor(224, 224, 224), QColor(224, 224, 224), QColor(224, 224, 224),
                                   QColor(224, 224, 255), QColor(255, 224, 224), QColor(224, 255, 224)};
        for (int field = 0; field < 6; ++field) {
            const int x = geometry.ColumnX(tracks, field, 0) + 1;
            for (int row = 0; row < 2; ++row)
                QVERIFY2(Near(Pixel(image, x, gridTop + row * geometry.headingRow + 1), grounds[field], 2),
                         qPrintable(QString::number(field)));
        }
        const int soundLeft = geometry.ColumnX(tracks, vask::SoundFieldId, 0);
        const QRect sound(soundLeft + 2, gridTop + 1, 2 * geometry.columnWidth[3] - 4, geometry.headingRow - 2);
        QVERIFY(HasInk(image, sound, grounds[3]));
    }

    // A dialogue run is not crossed by the sixth-row or second lines; the rows around it are.
    void soundRunNotCrossed() {
        PrintTable table(48);
        table.Set(vask::SoundFieldId, 0, 5, QStringLiteral("A"));
        for (int frame = 6; frame <= 10; ++frame)
            table.Set(vask::SoundFieldId, 0, frame, vask::HyphenToken);
        table.Set(vask::SoundFieldId, 0, 22, QStringLiteral("B"));
        for (int frame = 23; frame <= 27; ++frame)
            table.Set(vask::SoundFieldId, 0, frame, vask::HyphenToken);
        const Geometry geometry(1.0f);
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const std::array<int, 6> tracks = DefaultTracks();
        const int first = FirstRowTop(geometry);
        const int run = geometry.ColumnX(tracks, vask::SoundFieldId, 0) + geometry.columnWidth[3] / 2;
        const int free = geometry.ColumnX(tracks, vask::SoundFieldId, 1) + geometry.columnWidth[3] / 2;
        for (int k : {6, 24}) {
            const int y = first + k * geometry.rowHeight;
            QVERIFY2(Near(Pixel(page, run, y), PageGround(), 2), qPrintable(QString::number(k)));
            QVERIFY2(Near(Pixel(page, free, y), k == 24 ? BlockFrameColour : SixFrameColour, 2),
                     qPrintable(QString::number(k)));
        }
        QVERIFY(Near(Pixel(page, run, first + 12 * geometry.rowHeight), SixFrameColour, 2));
        // Inside the runs no dashed separators either; below them they come back.
        QVERIFY(Near(Pixel(page, run, first + 7 * geometry.rowHeight), PageGround(), 2));
        QVERIFY(!Near(Pixel(page, run, first + 11 * geometry.rowHeight), PageGround(), 2) ||
                !Near(Pixel(page, run + 2, first + 11 * geometry.rowHeight), PageGround(), 2));
    }

    // A cell-replace mark at frame 10: on the right edge of frames 1 to 10, across under frame 10,
    // on the left edge from frame 11 on.
    void cellReplaceMark() {
        PrintTable table(48);
        PrintTable::Doc().SetCellReplaceFrame(vask::CellFieldId, 1, table.Row(10));
        const Geometry geometry(1.0f);
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const int x = geometry.ColumnX(DefaultTracks(), vask::CellFieldId, 1);
        const int width = geometry.columnWidth[4];
        const int first = FirstRowTop(geometry);
        for (int frame = 1; frame <= 48; ++frame) {
            const int middle = first + (frame - 1) * geometry.rowHeight + geometry.rowHeight / 2;
            QCOMPARE(Near(Pixel(page, x + width - 1, middle), ReplaceColour), frame <= 10);
            QCOMPARE(Near(Pixel(page, x + 1, middle), ReplaceColour), frame > 10);
        }
        QVERIFY(Near(Pixel(page, x + width / 2, first + 10 * geometry.rowHeight), ReplaceColour));
        QVERIFY(!Near(Pixel(page, x + width / 2, first + 9 * geometry.rowHeight), ReplaceColour));
    }

    // Book texts hang from their track's column as a staircase above the headings.
    void bookTextStaircase_data() {
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<int>("secondTrackLine"); // line of the second track's first label
        QTest::newRow("short first label") << "BG" << 0;
        QTest::newRow("first label past the next column") << "BACKGROUND" << 1;
    }
    void bookTextStaircase() {
        QFETCH(QString, firstLabel);
        QFETCH(int, secondTrackLine);
        PrintTable table(48);
        vask::LumoDocument& document = PrintTable::Doc();
        document.SetBookTexts(vask::ActionFieldId, 0, {firstLabel});
        document.SetBookTexts(vask::ActionFieldId, 1, {QStringLiteral("A"), QStringLiteral("B")});
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.first();
        const int gridTop = geometry.GridTop(geometry.HeaderBottom());
        const int pitch = geometry.bookPitch;
        const int x0 = geometry.margin;
        const int x1 = x0 + geometry.columnWidth[0];
        const auto label = [&](int x, int line) { return QPoint(x + 5 + 1, gridTop + line * pitch + 5 + 1); };
        QVERIFY(Near(Pixel(page, label(x0, 0).x(), label(x0, 0).y()), RoyalBlue));
        QVERIFY(Near(Pixel(page, label(x1, secondTrackLine).x(), label(x1, secondTrackLine).y()), RoyalBlue));
        QVERIFY(Near(Pixel(page, label(x1, secondTrackLine + 1).x(), label(x1, secondTrackLine + 1).y()), RoyalBlue));
        QVERIFY(
            !Near(Pixel(page, label(x1, secondTrackLine + 2).x(), label(x1, secondTrackLine + 2).y()), RoyalBlue, 40));
        // The headings start under the lowest label and a text gap.
        const int partTop = gridTop + (secondTrackLine + 2) * pitch + geometry.textGap;
        QVERIFY(Near(Pixel(page, x0 + 50, partTop), BlockFrameColour, 2));
        // Each list hangs on a black line from its first label's tick down to the headings.
        for (const QPoint& start : {QPoint(x0, 0), QPoint(x1, secondTrackLine)}) {
            QVERIFY(Near(Pixel(page, start.x(), partTop - 3), Qt::black, 2));
            QVERIFY(Near(Pixel(page, start.x() + 3, gridTop + start.y() * pitch + 12), Qt::black, 2));
        }
        // The first frame row stands below the headings.
        const int firstRow = partTop + geometry.headingBlock;
        QVERIFY(Near(Pixel(page, x0 + 50, firstRow + geometry.rowHeight), CellLineColour, 2));
        // The background layer has no book texts.
        const QImage background = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        QVERIFY(!Near(Pixel(background, label(x0, 0).x(), label(x0, 0).y()), RoyalBlue, 40));
    }

    // Drawn over each other, the background layer and the input layer give the full page; the
    // transparent full page keeps its ground clear.
    void drawTypesAreComplementary() {
        PrintTable table(48);
        FillSample(table);
        const QImage full = PrintPages(1.0f, NormalPrintDrawer::FullPage).first();
        const QImage input = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QImage background = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const QImage transparent = PrintPages(1.0f, NormalPrintDrawer::TransparentPage).first();
        QImage composed = background.copy();
        QPainter painter(&composed);
        painter.drawImage(0, 0, input);
        painter.end();
        int differing = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x)
                differing += Near(composed.pixelColor(x, y), full.pixelColor(x, y), 4) ? 0 : 1;
        }
        QVERIFY2(differing < full.width() * full.height() / 2000,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));

        const Geometry geometry(1.0f);
        const std::array<int, 6> tracks = DefaultTracks();
        // Two lines of direction text; two lines of book texts above the headings.
        const int partTop = geometry.GridTop(geometry.HeaderBottom(2)) + 2 * geometry.bookPitch + geometry.textGap;
        const int first = partTop + geometry.headingBlock;
        // A cell line and a frame number belong to the background layer.
        const int lineX = geometry.ColumnX(tracks, 0, 5) + 10;
        const int lineY = first + 3 * geometry.rowHeight;
        QCOMPARE(Pixel(input, lineX, lineY).alpha(), 0);
        QVERIFY(Near(Pixel(background, lineX, lineY), CellLineColour, 2));
        const QRect number(geometry.ColumnX(tracks, 2, 0) + 1, first + geometry.rowHeight + 1, 18, 10);
        QVERIFY(!HasInk(input, number, Qt::transparent));
        QVERIFY(HasInk(background, number, PageGround()));
        const QRect heading(geometry.margin + 2, partTop + 2, 200, geometry.headingBlock - 3);
        QVERIFY(!HasInk(input, heading, Qt::transparent));
        // A cell's drawing number belongs to the input layer.
        const QRect cell(geometry.margin + 2, first + 2, geometry.columnWidth[0] - 4, geometry.rowHeight - 3);
        QVERIFY(HasInk(input, cell, Qt::transparent));
        QVERIFY(!HasInk(background, cell, PageGround()));
        // The memo of ACTION track 4, frame 40, belongs to the input layer.
        const QPoint memo(geometry.ColumnX(tracks, 0, 4) + 20, first + 39 * geometry.rowHeight + 8);
        QVERIFY(Near(Pixel(input, memo.x(), memo.y()), QColor(0, 120, 255, 160), 3));
        QVERIFY(Near(Pixel(background, memo.x(), memo.y()), PageGround(), 2));
        // The transparent page: lines, no ground.
        QCOMPARE(Pixel(transparent, lineX, lineY + geometry.rowHeight / 2).alpha(), 0);
        QVERIFY(Near(Pixel(transparent, lineX, lineY), CellLineColour, 2));
        QCOMPARE(Pixel(transparent, 3, 3).alpha(), 0);
    }

    // The white board gets a page of its own after the last one, shrunk to fit when it is wider or
    // taller than the content area.
    void whiteBoardPage_data() {
        QTest::addColumn<QSize>("board");
        QTest::addColumn<QSize>("printed");
        QTest::newRow("twice the content width: half size") << QSize(2142, 200) << QSize(1071, 100);
        QTest::newRow("smaller than the area: its own size") << QSize(300, 100) << QSize(300, 100);
    }
    void whiteBoardPage() {
        QFETCH(QSize, board);
        QFETCH(QSize, printed);
        PrintTable table(48);
        PrintTable::Doc().SetWhiteBoardMemo(BlockMemo(board.width(), board.height(), QColor(0, 0, 255)));
        const Geometry geometry(1.0f);
        const QList<QImage> pages = PrintPages(1.0f, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 2);
        const QImage& page = pages.at(1);
        const int top = Truncated(30 + static_cast<float>(geometry.HeaderBottom()));
        const int left = geometry.margin;
        QVERIFY(Near(Pixel(page, left + printed.width() / 2, top + printed.height() / 2), QColor(0, 0, 255)));
        QVERIFY(Near(Pixel(page, left + printed.width() - 1, top + printed.height() - 1), QColor(0, 0, 255)));
        QVERIFY(Near(Pixel(page, left + printed.width(), top + printed.height() / 2), Qt::black));
        QVERIFY(Near(Pixel(page, left + printed.width() / 2, top + printed.height()), Qt::black));
        QVERIFY(Near(Pixel(page, left + printed.width() / 2, top + printed.height() + 3), PageGround()));
        // No grid on it; the page counts itself: "2" of "2" (a one-character label and total).
        QVERIFY(Near(Pixel(page, left + 5, geometry.contentBottom - 5), PageGround()));
        const std::array<int, 12>& x = geometry.headerX;
        const QRect label(x[10] + 2, geometry.headerY[1] + 2, x[11] - x[10] - 4, 35);
        QVERIFY(std::abs(InkBounds(page, label, PageGround()).width() - TextWidth(DefaultFontAt(22), "2")) <= 3);
        // The grid page's header counts the white-board page in its total.
        const QRect total(x[8] + 2, geometry.headerY[1] + 14, x[9] - x[8] - 14, 35);
        QVERIFY(std::abs(InkBounds(pages.at(0), total, PageGround()).width() - TextWidth(DefaultFontAt(22), "2")) <= 3);
    }

    // Pictures for a person to look at: a full sample page at scale 1 and 3.
    void writePagePictures_data() {
        QTest::addColumn<float>("scale");
        QTest::newRow("scale 1") << 1.0f;
        QTest::newRow("scale 3") << 3.0f;
    }
    void writePagePictures() {
        QFETCH(float, scale);
        PrintTable table(100);
        FillSample(table);
        const QList<QImage> pages = PrintPages(scale, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 3);
        const QString folder = QStringLiteral(PRINT_SHOT_DIR "/print_pages");
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < pages.size(); ++i) {
            const QString name = QStringLiteral("%1/normal_scale%2_page%3.png").arg(folder).arg(scale).arg(i + 1);
            QVERIFY2(pages.at(i).save(name), qPrintable(name));
        }
    }
};

LUMO_TEST_MAIN(TestPrintGridPages)
#include "tst_print_grid_pages.moc"
