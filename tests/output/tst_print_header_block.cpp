// The header block of a printed page: its height from the direction text and the header memo, the
// frame and the boxes, the values, the legend of the font colours, the logo, and which of them each
// draw type draws.

#include "common/test_main.h"
#include "print_test_support.h"

#include <QTemporaryDir>

using namespace printtest;
using application::NormalPrintDrawer;

namespace {

const QColor FrameColour(100, 121, 123);

QString Lines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPrintHeaderBlock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_header_block"));
        InitTexts();
    }

    // The direction area is as high as its text, at least 100 units, and at least as high as the
    // drawn part of the header memo; its bottom line closes the header block.
    void headerBlockBottom_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("memoRows");
        QTest::addColumn<int>("literal"); // the bottom the sheet's rules give, when fixed
        QTest::newRow("one line, scale 1") << 1.0f << 1 << 0 << 199;
        QTest::newRow("one line, scale 3") << 3.0f << 1 << 0 << 597;
        QTest::newRow("ten lines") << 1.0f << 10 << 0 << -1;
        QTest::newRow("memo drawn to row 150") << 1.0f << 1 << 150 << 99 + 155;
        // The memo as large as it is drawn, and the inset once.
        QTest::newRow("memo drawn to row 150, scale 3") << 3.0f << 1 << 150 << 297 + 150 * 3 + 15;
        QTest::newRow("ten lines and a short memo") << 1.0f << 10 << 20 << -1;
        // The block grows with its text while the headings and a second of rows still fit below it,
        // and ends there when the text or the memo is taller.
        const int most = Geometry(1.0f).MostWholeLines();
        QTest::newRow("40 lines") << 1.0f << 40 << 0 << 99 + Geometry(1.0f).DirectionTextHeight(40) + 5;
        QTest::newRow("the most lines that leave a second") << 1.0f << most << 0 << -1;
        QTest::newRow("one line more") << 1.0f << most + 1 << 0 << 1546 - 10 - 24 - 24 * 12;
        QTest::newRow("200 lines") << 1.0f << 200 << 0 << 1546 - 10 - 24 - 24 * 12;
        QTest::newRow("200 lines, scale 3") << 3.0f << 200 << 0 << 4638 - 30 - 72 - 24 * 36;
        QTest::newRow("memo drawn to row 2000") << 1.0f << 1 << 2000 << 1546 - 10 - 24 - 24 * 12;
    }
    void headerBlockBottom() {
        QFETCH(float, scale);
        QFETCH(int, lines);
        QFETCH(int, memoRows);
        QFETCH(int, literal);
        // One page of frames under the tallest block.
        PrintTable table(24);
        PrintTable::Doc().SetDirection(Lines(lines));
        if (memoRows > 0) {
            // Drawn down to row memoRows - 1, blank below.
            vask::PLumoMemoInfo memo = BlockMemo(200, memoRows + 40, Qt::transparent);
            QPainter painter(&memo.layers[0].EditablePixmap());
            painter.fillRect(0, memoRows - 1, 10, 1, Qt::black);
            painter.end();
            PrintTable::Doc().SetHeaderMemo(memo);
        }
        const Geometry geometry(scale);
        const int bottom = geometry.HeaderBottom(lines, memoRows);
        if (literal > 0)
            QCOMPARE(bottom, literal);
        const QList<QImage> pages = PrintPages(scale, NormalPrintDrawer::FullPage);
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.first();
        // The bottom line of the direction frame, left of the legend.
        QVERIFY(Near(Pixel(page, geometry.headerX[0] + 40, bottom), FrameColour, 8));
        QVERIFY(!Near(Pixel(page, geometry.headerX[0] + 40, bottom - Truncated(4 * scale)), FrameColour, 8));
        // The headings begin a text gap below.
        const int firstHeadingTop = geometry.GridTop(bottom);
        QVERIFY(Near(Pixel(page, geometry.headerX[0] + 40, firstHeadingTop), FrameColour, 8));
    }

    void headerFrame_data() {
        QTest::addColumn<float>("scale");
        QTest::newRow("scale 1") << 1.0f;
        QTest::newRow("scale 3") << 3.0f;
    }
    void headerFrame() {
        QFETCH(float, scale);
        PrintTable table(48);
        const Geometry geometry(scale);
        const QImage page = PrintPages(scale, NormalPrintDrawer::BackgroundLayer).first();
        const std::array<int, 12>& x = geometry.headerX;
        const std::array<int, 4>& y = geometry.headerY;
        const int valueMiddle = (y[1] + y[2]) / 2;
        for (int at : {x[0], x[1], x[4], x[7], x[8], x[11], geometry.contentRight})
            QVERIFY2(Near(Pixel(page, at, valueMiddle), FrameColour, 8), qPrintable(QString::number(at)));
        // The boxes of the hyphen, the plus, the extra frames and the slash have no wall of their own.
        for (int at : {x[2], x[3], x[5], x[6], x[9], x[10]})
            QVERIFY2(!Near(Pixel(page, at, y[1] + Truncated(2 * scale)), FrameColour, 40),
                     qPrintable(QString::number(at)));
        // The thin line under the titles stops at the sheet box.
        QVERIFY(Near(Pixel(page, (x[0] + x[1]) / 2, y[1]), FrameColour, 8));
        QVERIFY(Near(Pixel(page, (x[7] + x[8]) / 2, y[1]), FrameColour, 8));
        QVERIFY(!Near(Pixel(page, (x[8] + x[9]) / 2 + Truncated(20 * scale), y[1]), FrameColour, 40));
        // The top line and the direction frame.
        QVERIFY(Near(Pixel(page, (x[2] + x[3]) / 2, y[0]), FrameColour, 8));
        QVERIFY(Near(Pixel(page, (x[2] + x[3]) / 2, y[2]), FrameColour, 8));
    }

    // A time table of 6 seconds and 12 frames: 6 in the seconds box, the plus beside it (a title,
    // not a value), 12 in the frames box; the episode stands at the left of its box.
    void valuesInTheirBoxes() {
        PrintTable table(6 * 24 + 12);
        vask::LumoDocument& document = PrintTable::Doc();
        document.SetEpisode(QStringLiteral("EP"));
        document.SetScene(QStringLiteral("12"));
        document.SetCut(QStringLiteral("345"));
        document.SetOperatorName(QStringLiteral("AB"));
        const Geometry geometry(1.0f);
        const std::array<int, 12>& x = geometry.headerX;
        const std::array<int, 4>& y = geometry.headerY;
        const QImage input = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QImage background = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const QFont valueFont = DefaultFontAt(22);
        const auto box = [&](int from, int to) {
            return QRect(x[from] + 2, y[1] + 2, x[to] - x[from] - 4, y[2] - y[1] - 4);
        };
        struct Value {
            int from;
            QString text;
        };
        for (const Value& value : {Value{1, "12"}, Value{3, "345"}, Value{4, "6"}, Value{6, "12"}, Value{7, "AB"},
                                   Value{8, "1"}, Value{10, "1"}}) {
            const QRect ink = InkBounds(input, box(value.from, value.from + 1), Qt::transparent);
            QVERIFY2(!ink.isEmpty(), qPrintable(value.text));
            QVERIFY2(std::abs(ink.width() - TextWidth(valueFont, value.text)) <= 4, qPrintable(value.text));
            // Centred in the box.
            QVERIFY2(std::abs(ink.center().x() - (x[value.from] + x[value.from + 1]) / 2) <= 3, qPrintable(value.text));
            // The background layer leaves the value boxes empty (the sheet boxes hold its captions).
            if (value.from < 8)
                QVERIFY2(!HasInk(background, box(value.from, value.from + 1).adjusted(3, 3, -3, -3), PageGround()),
                         qPrintable(value.text));
        }
        const QRect episode = InkBounds(input, box(0, 1), Qt::transparent);
        QVERIFY(std::abs(episode.left() - (x[0] + 5)) <= 3);
        // The hyphen, the plus and the slash are titles: in the background layer, not in the input one.
        for (int from : {2, 5, 9}) {
            QVERIFY(!HasInk(input, box(from, from + 1), Qt::transparent));
            QVERIFY(HasInk(background, box(from, from + 1), PageGround()));
        }
        // Titles are the background layer's.
        const QRect titleRow(x[0] + 3, y[0] + 3, x[8] - x[0] - 6, y[1] - y[0] - 5);
        QVERIFY(!HasInk(input, titleRow, Qt::transparent));
        QVERIFY(HasInk(background, titleRow, PageGround()));
    }

    // The direction text and the header memo are the input layer's; the caption and the legend the
    // background layer's.
    void directionArea() {
        PrintTable table(48);
        PrintTable::Doc().SetDirection(QStringLiteral("Pan slowly\nHold"));
        PrintTable::Doc().SetHeaderMemo(BlockMemo(60, 30, QColor(0, 0, 200)));
        const Geometry geometry(1.0f);
        const std::array<int, 12>& x = geometry.headerX;
        const std::array<int, 4>& y = geometry.headerY;
        const int bottom = geometry.HeaderBottom(2);
        const QImage input = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QImage background = PrintPages(1.0f, NormalPrintDrawer::BackgroundLayer).first();
        const QRect textArea(x[0] + 5, y[3], x[11] - 10 - x[0], bottom - y[3]);
        const QRect ink = InkBounds(input, textArea.adjusted(62, 0, 0, 0), Qt::transparent);
        QVERIFY2(!ink.isEmpty(), "the text right of the memo");
        // Two lines, from the top of the area.
        QVERIFY(ink.top() < y[3] + 6);
        QVERIFY(ink.bottom() < y[3] + geometry.DirectionTextHeight(2) + 2);
        // The memo's first layer at the top-left corner of the area.
        QVERIFY(Near(Pixel(input, x[0] + 30, y[3] + 15), QColor(0, 0, 200), 2));
        QVERIFY(Pixel(input, x[0] + 30, y[3] + 60).alpha() == 0);
        QVERIFY(!HasInk(background, textArea.adjusted(3, 3, -3, -3), PageGround()));
        // "Direction" in its caption row, for the background layer only.
        const QRect caption(x[0] + 3, y[2] + 3, 200, y[3] - y[2] - 4);
        QVERIFY(HasInk(background, caption, PageGround()));
        QVERIFY(!HasInk(input, caption, Qt::transparent));
    }

    // What does not fit in a block cut to the page is left out: whole lines of the direction text
    // and the top of the header memo fill the block, and nothing of them reaches below it.
    void tallDirectionIsCutAtTheBlock_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("memoHeight");
        QTest::newRow("200 lines") << 1.0f << 200 << 0;
        QTest::newRow("200 lines, scale 3") << 3.0f << 200 << 0;
        QTest::newRow("memo 2000 high") << 1.0f << 1 << 2000;
    }
    void tallDirectionIsCutAtTheBlock() {
        QFETCH(float, scale);
        QFETCH(int, lines);
        QFETCH(int, memoHeight);
        PrintTable table(48);
        PrintTable::Doc().SetDirection(Lines(lines));
        if (memoHeight > 0)
            PrintTable::Doc().SetHeaderMemo(BlockMemo(200, memoHeight, QColor(0, 0, 200)));
        const Geometry geometry(scale);
        const int bottom = geometry.HeaderBottom(lines, memoHeight);
        QCOMPARE(bottom, geometry.HeaderLimit());
        const int inset = Truncated(5 * scale);
        const QImage input = PrintPages(scale, NormalPrintDrawer::InputLayer).first();
        const QImage page = PrintPages(scale, NormalPrintDrawer::FullPage).first();
        // The frame closes the block inside the page.
        QVERIFY(Near(Pixel(page, geometry.headerX[0] + 40, bottom), FrameColour, 8));
        // The sheet has no cell contents: all the input layer holds below the values is the header's.
        const QRect direction(0, geometry.headerY[3], geometry.pageWidth, bottom - inset - geometry.headerY[3]);
        const QRect below(0, bottom - inset, geometry.pageWidth, geometry.pageHeight - (bottom - inset));
        QCOMPARE(InkBounds(input, below, Qt::transparent), QRect());
        const QRect ink = InkBounds(input, direction, Qt::transparent);
        if (memoHeight > 0) {
            QCOMPARE(ink.bottom(), bottom - inset - 1);
        } else {
            // Down to the last whole line.
            QVERIFY2(ink.bottom() > bottom - inset - 2 * geometry.DirectionLineSpacing(),
                     qPrintable(QString::number(ink.bottom())));
        }
    }

    void legendFollowsTheFontColours() {
        PrintTable table(48);
        QVariantList colours = vask::PPrefInfo::Instance().ListValue(QStringLiteral("AppTimeTableFontColors"));
        colours[2] = QColor(10, 200, 30);
        ScopedSetting setting(QStringLiteral("AppTimeTableFontColors"), colours);
        const Geometry geometry(1.0f);
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::FullPage).first();
        const int x11 = geometry.headerX[11];
        const int inset = 5;
        const float w = static_cast<float>((geometry.contentRight - inset - x11) / 3);
        for (int i = 0; i < 6; ++i) {
            const QRect box(Truncated(static_cast<float>(i % 3) * w + static_cast<float>(x11)) + inset,
                            (i / 3) * 42 + geometry.headerY[2] + inset, Truncated(w - inset), 42 - 2 * inset);
            const QColor expected = i == 2 ? QColor(10, 200, 30) : vask::DefaultFontColors.at(i);
            QVERIFY2(Near(Pixel(page, box.left() + 3, box.top() + 3), expected, 2), qPrintable(QString::number(i)));
            // Its number stands in the middle (black on the first, black, box).
            if (i > 0)
                QVERIFY(HasInk(page, box.adjusted(box.width() / 3, 4, -box.width() / 3, -4), expected));
        }
    }

    void logo_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("scale 1") << 1.0f << "logo.png" << true;
        QTest::newRow("scale 3") << 3.0f << "logo.png" << true;
        QTest::newRow("missing file") << 1.0f << "" << false;
        QTest::newRow("not an image") << 1.0f << "broken.png" << false;
    }
    void logo() {
        QFETCH(float, scale);
        QFETCH(QString, file);
        QFETCH(bool, drawn);
        QTemporaryDir dir;
        QImage logo(100, 40, QImage::Format_ARGB32);
        logo.fill(QColor(250, 0, 0));
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        QFile broken(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const QString path = dir.filePath(file.isEmpty() ? QStringLiteral("missing.png") : file);
        vask::PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathLogo"), path);
        PrintTable table(48);
        const Geometry geometry(scale);
        const QImage page = PrintPages(scale, NormalPrintDrawer::FullPage).first();
        const int width = Truncated(100 * scale);
        const int left = (geometry.contentRight - geometry.headerX[11] - width) / 2 + geometry.headerX[11];
        const int top = Truncated(10 * scale - scale);
        const QRect area(left, top, width, Truncated(40 * scale));
        const QColor red(250, 0, 0);
        QCOMPARE(Near(Pixel(page, area.center().x(), area.center().y()), red, 3), drawn);
        if (drawn) {
            QVERIFY(Near(Pixel(page, area.left() + 1, area.top() + 2), red, 3));
            QVERIFY(Near(Pixel(page, area.right() - 1, area.bottom() - 1), red, 3));
            QVERIFY(!Near(Pixel(page, area.left() - 2, area.center().y()), red, 40));
            QVERIFY(!Near(Pixel(page, area.right() + 2, area.center().y()), red, 40));
        }
        vask::PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathLogo"),
                                                  QStringLiteral("/nonexistent-resources/logo.png"));
    }

    // A logo larger than its box (the default logo is drawn three times its size) shrinks into the
    // box beside the sheet number, keeping its proportions.
    void logoLargerThanItsBox_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wide, scale 1") << 1.0f << QSize(396, 198);
        QTest::newRow("wide, scale 3") << 3.0f << QSize(396, 198);
        QTest::newRow("tall, scale 1") << 1.0f << QSize(120, 300);
    }
    void logoLargerThanItsBox() {
        QFETCH(float, scale);
        QFETCH(QSize, picture);
        QTemporaryDir dir;
        QImage logo(picture, QImage::Format_ARGB32);
        logo.fill(QColor(250, 0, 0));
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        vask::PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathLogo"),
                                                  dir.filePath(QStringLiteral("logo.png")));
        PrintTable table(48);
        const Geometry geometry(scale);
        const QImage page = PrintPages(scale, NormalPrintDrawer::FullPage).first();
        vask::PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathLogo"),
                                                  QStringLiteral("/nonexistent-resources/logo.png"));
        const QColor red(250, 0, 0);
        QRect inked;
        for (int y = 0; y < geometry.headerY[2] + Truncated(20 * scale); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (Near(Pixel(page, x, y), red, 3))
                    inked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!inked.isEmpty());
        // Inside the box, right of the sheet number and above the direction area.
        QVERIFY(inked.left() > geometry.headerX[11]);
        QVERIFY(inked.right() < geometry.contentRight);
        QVERIFY(inked.bottom() < geometry.headerY[2]);
        // As large as the box lets it be, with its proportions.
        const int boxWidth = geometry.contentRight - geometry.headerX[11];
        const int boxHeight = geometry.headerY[2] - geometry.headerY[0];
        QVERIFY(inked.width() >= boxWidth * 8 / 10 || inked.height() >= boxHeight * 8 / 10);
        const double aspect = double(picture.width()) / picture.height();
        QVERIFY(qAbs(double(inked.width()) / inked.height() - aspect) < 0.05 * aspect);
    }
};

LUMO_TEST_MAIN(TestPrintHeaderBlock)
#include "tst_print_header_block.moc"
