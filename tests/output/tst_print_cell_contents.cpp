// What the printed frame cells show: ACTION repeats and drawings, CELL holds and key numbers,
// dialogue runs, camera works and camera texts, attention marks.

#include "common/test_main.h"
#include "print_test_support.h"

using namespace printtest;
using application::NormalPrintDrawer;

namespace {

const QColor CameraGrey(96, 96, 96);
const QColor RepeatFill(255, 255, 187, 128);

// A dark pixel: text or a hold line, not a ground or a fill.
bool IsDark(const QColor& colour) {
    return colour.alpha() > 100 && colour.red() < 90 && colour.green() < 90 && colour.blue() < 90;
}

int DarkCount(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += IsDark(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The columns where a row holds dark pixels.
QList<int> DarkColumns(const QImage& image, const QRect& area) {
    QList<int> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (DarkCount(image, QRect(x, area.top(), 1, area.height())) > 0)
            columns.append(x);
    }
    return columns;
}

// The grey run of a camera mark across the middle of a row: (first x, width), or width 0.
QPair<int, int> GreySpan(const QImage& image, int left, int right, int y) {
    int first = -1;
    int width = 0;
    for (int x = left; x < right; ++x) {
        if (Near(image.pixelColor(x, y), CameraGrey, 12)) {
            if (first < 0)
                first = x;
            ++width;
        }
    }
    return {first, width};
}

int GreyRuns(const QImage& image, int left, int right, int y) {
    int runs = 0;
    bool inside = false;
    for (int x = left; x < right; ++x) {
        const bool grey = Near(image.pixelColor(x, y), CameraGrey, 12);
        runs += grey && !inside ? 1 : 0;
        inside = grey;
    }
    return runs;
}

struct Cells {
    Cells()
        : geometry(1.0f)
        , first(geometry.GridTop(geometry.HeaderBottom()) + geometry.headingBlock) {}
    // The box of a track's cell in a frame of the first page, inside its lines.
    QRect Box(int field, int track, int frame) const {
        return QRect(geometry.ColumnX(DefaultTracks(), field, track), Top(frame), geometry.columnWidth[field],
                     geometry.rowHeight);
    }
    QRect Inner(int field, int track, int frame) const { return Box(field, track, frame).adjusted(2, 1, -2, -1); }
    int Top(int frame) const { return first + (frame - 1) * geometry.rowHeight; }

    Geometry geometry;
    int first;
};

QFont CellFont(bool bold) {
    QFont font(QStringLiteral("GulimChe"));
    font.setPixelSize(8);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace

class TestPrintCellContents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_print_cell_contents"));
        InitTexts();
    }

    // Repeat marks on frames 5 to 8: a light yellow ground, "rep" on the first, a continuation
    // line below; the drawings under them are not printed.
    void actionRepeat() {
        PrintTable table(48);
        for (int frame = 5; frame <= 8; ++frame) {
            table.Set(vask::ActionFieldId, 0, frame, vask::HyphenToken, 1, 1);
            table.Set(vask::ActionFieldId, 0, frame, QStringLiteral("9"));
        }
        table.Set(vask::ActionFieldId, 0, 9, QStringLiteral("9"));
        table.Set(vask::ActionFieldId, 0, 12, vask::NullCellToken, 1, 1);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        for (int frame = 5; frame <= 8; ++frame) {
            const QRect box = cells.Box(0, 0, frame);
            QVERIFY(Near(Pixel(page, box.left() + 2, box.top() + 2), RepeatFill, 3));
        }
        const QRect rep = InkBounds(page, cells.Inner(0, 0, 5), RepeatFill);
        QVERIFY(!rep.isEmpty());
        QVERIFY(std::abs(rep.width() - TextWidth(CellFont(true), vask::RepeatText)) <= 2);
        const int middle = Truncated(cells.geometry.columnWidth[0] * 0.5f + cells.geometry.margin);
        for (int frame = 6; frame <= 8; ++frame)
            QCOMPARE(DarkColumns(page, cells.Inner(0, 0, frame)), QList<int>{middle});
        // After the repeat the drawing shows again; a null-cell mark grounds the cell and keeps it.
        QVERIFY(DarkCount(page, cells.Inner(0, 0, 9)) > 0);
        QVERIFY(Near(Pixel(page, cells.Box(0, 0, 12).left() + 2, cells.Box(0, 0, 12).top() + 2), RepeatFill, 3));
        QCOMPARE(Pixel(page, cells.Box(0, 0, 13).left() + 2, cells.Box(0, 0, 13).top() + 2).alpha(), 0);
    }

    // CELL "1", empty, empty, null cell, empty: the drawing, two continuation lines, the null-cell
    // text, nothing.
    void cellHolds() {
        PrintTable table(48);
        table.Set(vask::CellFieldId, 0, 1, QStringLiteral("1"));
        table.Set(vask::CellFieldId, 0, 4, vask::NullCellToken);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QRect one = InkBounds(page, cells.Inner(4, 0, 1), Qt::transparent);
        QVERIFY(!one.isEmpty());
        QVERIFY(std::abs(one.center().x() - cells.Box(4, 0, 1).center().x()) <= 2);
        const int middle = Truncated(cells.geometry.columnWidth[4] * 0.5f +
                                     static_cast<float>(cells.geometry.ColumnX(DefaultTracks(), 4, 0)));
        for (int frame : {2, 3})
            QCOMPARE(DarkColumns(page, cells.Inner(4, 0, frame)), QList<int>{middle});
        const QString nullText = vask::TextCatalogue::Instance().Text(QStringLiteral("SymbolNullCel"));
        const QRect cross = InkBounds(page, cells.Inner(4, 0, 4), Qt::transparent);
        QVERIFY(std::abs(cross.width() - TextWidth(CellFont(false), nullText)) <= 2);
        QVERIFY(!HasInk(page, cells.Box(4, 0, 5), Qt::transparent));
    }

    // A CELL number is bold where the ACTION track of the same place has a drawing in that frame; a
    // tick never is. Values take their font colour.
    void keyNumbersBold() {
        PrintTable table(48);
        table.Set(vask::ActionFieldId, 1, 2, QStringLiteral("3"));
        table.Set(vask::CellFieldId, 1, 2, QStringLiteral("3"));
        table.Set(vask::CellFieldId, 1, 6, QStringLiteral("3"));
        table.Set(vask::ActionFieldId, 2, 10, QStringLiteral("5"));
        table.Set(vask::CellFieldId, 2, 10, vask::Tick1Token);
        table.Set(vask::CellFieldId, 2, 14, vask::Tick1Token);
        table.Set(vask::CellFieldId, 3, 1, QStringLiteral("8"), 0, 0, 0, 1);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const int key = InkCount(page, cells.Inner(4, 1, 2), Qt::transparent);
        const int held = InkCount(page, cells.Inner(4, 1, 6), Qt::transparent);
        QVERIFY2(key > held, qPrintable(QStringLiteral("bold %1, normal %2").arg(key).arg(held)));
        QCOMPARE(InkCount(page, cells.Inner(4, 2, 10), Qt::transparent),
                 InkCount(page, cells.Inner(4, 2, 14), Qt::transparent));
        // Font colour 1 is red.
        const QRect red = cells.Inner(4, 3, 1);
        bool reddish = false;
        for (int y = red.top(); y <= red.bottom(); ++y) {
            for (int x = red.left(); x <= red.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                reddish |= c.alpha() > 200 && c.red() > 180 && c.green() < 60;
            }
        }
        QVERIFY(reddish);
    }

    // A long value stays inside its cell.
    void longValueInsideItsCell() {
        PrintTable table(48);
        table.Set(vask::ActionFieldId, 3, 4, QStringLiteral("ABCDEF"));
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        QVERIFY(HasInk(page, cells.Box(0, 3, 4), Qt::transparent));
        QVERIFY(!HasInk(page, cells.Box(0, 2, 4), Qt::transparent));
        QVERIFY(!HasInk(page, cells.Box(0, 4, 4), Qt::transparent));
        QVERIFY(!HasInk(page, cells.Box(0, 3, 3), Qt::transparent));
        QVERIFY(!HasInk(page, cells.Box(0, 3, 5), Qt::transparent));
    }

    // A dialogue run of six frames: the speaker on a darker ground with a red line above, one
    // character of the line per following row, a red line under the last.
    void soundRun() {
        PrintTable table(48);
        table.Set(vask::SoundFieldId, 0, 3, QStringLiteral("A"));
        table.Set(vask::SoundFieldId, 0, 3, QStringLiteral("WORDS"), 0, 0, 1);
        for (int frame = 4; frame <= 8; ++frame)
            table.Set(vask::SoundFieldId, 0, frame, vask::HyphenToken);
        // A two-frame run gets no end line.
        table.Set(vask::SoundFieldId, 1, 20, QStringLiteral("B"));
        table.Set(vask::SoundFieldId, 1, 20, QStringLiteral("hm"), 0, 0, 1);
        table.Set(vask::SoundFieldId, 1, 21, vask::HyphenToken);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QRect start = cells.Box(3, 0, 3);
        QVERIFY(Near(Pixel(page, start.left() + 2, start.top() + 3), PageGround().darker(120), 2));
        QVERIFY(HasInk(page, cells.Inner(3, 0, 3).adjusted(4, 0, -4, 0), PageGround().darker(120)));
        const QColor red(255, 0, 0);
        QVERIFY(Near(Pixel(page, start.left() + 5, start.top()), red));
        for (int frame = 4; frame <= 8; ++frame) {
            const QRect ink = InkBounds(page, cells.Inner(3, 0, frame), Qt::transparent);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(frame)));
            QVERIFY(std::abs(ink.center().x() - start.center().x()) <= 3);
            // Not the red lines.
            QVERIFY(!Near(Pixel(page, start.left() + 5, cells.Top(frame)), red, 40));
        }
        QVERIFY(Near(Pixel(page, start.left() + 5, cells.Top(9)), red));
        QVERIFY(!HasInk(page, cells.Inner(3, 0, 9), Qt::transparent));
        const QRect pair = cells.Box(3, 1, 20);
        QVERIFY(Near(Pixel(page, pair.left() + 5, pair.top()), red));
        QVERIFY(!Near(Pixel(page, pair.left() + 5, cells.Top(22)), red, 40));
    }

    // Camera-work code 1 over 12 frames: a closing wedge in 12 slices, the label's first line on the
    // first frame, its (empty) second line on the second, nothing later.
    void cameraWorkWedgeAndLabel() {
        PrintTable table(48);
        table.Set(vask::CameraFieldId, 0, 1, QStringLiteral("1"));
        for (int frame = 2; frame <= 12; ++frame)
            table.Set(vask::CameraFieldId, 0, frame, vask::HyphenToken);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QRect column = cells.Box(5, 0, 1);
        int previous = column.width();
        for (int frame = 1; frame <= 12; ++frame) {
            const int y = cells.Top(frame) + cells.geometry.rowHeight / 2 + 1;
            // The right half: the label stands on the left.
            const int width = GreySpan(page, column.center().x(), column.right(), y).second;
            QVERIFY2(width < previous, qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(width)));
            previous = width;
        }
        QVERIFY(DarkCount(page, QRect(column.left() + 3, cells.Top(1) + 1, 20, 11)) > 0);
        QCOMPARE(DarkCount(page, QRect(column.left() + 3, cells.Top(2) + 1, 20, 11)), 0);
        QCOMPARE(DarkCount(page, QRect(column.left() + 3, cells.Top(3) + 1, 20, 11)), 0);
        // (The outline of the wedge's tip reaches one pixel past its row.)
        QVERIFY(!HasInk(page, cells.Inner(5, 0, 13).adjusted(0, 1, 0, 0), Qt::transparent));
    }

    // A camera instruction as text: the text in its first cell, a bar through the others.
    void cameraText() {
        PrintTable table(48);
        table.Set(vask::CameraFieldId, 1, 20, QStringLiteral("PAN"), 1);
        for (int frame = 21; frame <= 25; ++frame)
            table.Set(vask::CameraFieldId, 1, frame, vask::HyphenToken, 1);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QRect text = InkBounds(page, cells.Inner(5, 1, 20), Qt::transparent);
        QVERIFY(std::abs(text.center().x() - cells.Box(5, 1, 20).center().x()) <= 2);
        QVERIFY(std::abs(text.width() - TextWidth(DefaultFontAt(8), QStringLiteral("PAN"))) <= 4);
        for (int frame = 21; frame <= 25; ++frame) {
            const QRect box = cells.Box(5, 1, frame);
            const QPair<int, int> bar = GreySpan(page, box.left(), box.right(), box.center().y());
            QVERIFY(bar.second >= 2 && bar.second <= 3);
            QVERIFY(std::abs(bar.first - (box.center().x() - 1)) <= 1);
        }
    }

    // Which figure a code draws: one row of each case, over a run of six frames.
    void cameraCodes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("figure");
        QTest::newRow("0 opening wedge") << "0"
                                         << "widening";
        QTest::newRow("not a number reads 0") << "abc"
                                              << "widening";
        QTest::newRow("1 closing wedge") << "1"
                                         << "narrowing";
        QTest::newRow("69 bar without label") << "69"
                                              << "bar";
        QTest::newRow("70 two wedges") << "70"
                                       << "two";
        QTest::newRow("30 white box") << "30"
                                      << "white";
        QTest::newRow("96 nothing") << "96"
                                    << "nothing";
        QTest::newRow("negative nothing") << "-1"
                                          << "nothing";
    }
    void cameraCodes() {
        QFETCH(QString, value);
        QFETCH(QString, figure);
        PrintTable table(48);
        table.Set(vask::CameraFieldId, 0, 1, value);
        for (int frame = 2; frame <= 6; ++frame)
            table.Set(vask::CameraFieldId, 0, frame, vask::HyphenToken);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::InputLayer).first();
        const QRect column = cells.Box(5, 0, 1);
        const auto middle = [&](int frame) { return cells.Top(frame) + cells.geometry.rowHeight / 2 + 1; };
        // Right halves, clear of the label.
        const int firstWidth = GreySpan(page, column.center().x() - 1, column.right(), middle(1)).second;
        const int lastWidth = GreySpan(page, column.center().x() - 1, column.right(), middle(6)).second;
        if (figure == QLatin1String("widening")) {
            QVERIFY(firstWidth < lastWidth);
        } else if (figure == QLatin1String("narrowing")) {
            QVERIFY(firstWidth > lastWidth);
        } else if (figure == QLatin1String("bar")) {
            QVERIFY(firstWidth >= 2 && firstWidth <= 3);
            QCOMPARE(DarkCount(page, cells.Inner(5, 0, 1)), 0);
        } else if (figure == QLatin1String("two")) {
            QCOMPARE(GreyRuns(page, column.left(), column.right(), middle(4)), 2);
        } else if (figure == QLatin1String("white")) {
            QVERIFY(Near(Pixel(page, column.center().x(), middle(4)), Qt::white, 2));
        } else {
            for (int frame = 1; frame <= 6; ++frame)
                QVERIFY(!HasInk(page, cells.Box(5, 0, frame), Qt::transparent));
        }
    }

    void attentionFill() {
        PrintTable table(48);
        table.Attention(vask::ActionFieldId, 3, 15);
        table.Attention(vask::CameraFieldId, 1, 2);
        const Cells cells;
        const QImage page = PrintPages(1.0f, NormalPrintDrawer::FullPage).first();
        const QColor red = Over(PageGround(), QColor(255, 0, 0, 128));
        for (const QRect& box : {cells.Box(0, 3, 15), cells.Box(5, 1, 2)})
            QVERIFY(Near(Pixel(page, box.left() + 3, box.top() + 4), red, 2));
        QVERIFY(Near(Pixel(page, cells.Box(0, 3, 16).left() + 3, cells.Box(0, 3, 16).top() + 4), PageGround(), 2));
    }
};

LUMO_TEST_MAIN(TestPrintCellContents)
#include "tst_print_cell_contents.moc"
