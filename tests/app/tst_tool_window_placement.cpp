/*
 * Checks the arithmetic that places the palette, the search window and the ten-key pad, and the
 * height of a window fitted to the screen, using plain rectangles and no real window. Each _data
 * method fills a table of inputs with the expected result, and QtTest runs the method of the same
 * name once per row, fetching the columns by name. The three placement tests share one available
 * area, while the height test passes its own screen of 1080 rows.
 */
#include "app/main_window_geometry.h"
#include "app/tool_window_placement.h"
#include "common/test_main.h"

class TestToolWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void palette_data();
    void palette();
    void searchWindow_data();
    void searchWindow();
    void tenKeyPad_data();
    void tenKeyPad();
    void fittedWindowHeight_data();
    void fittedWindowHeight();
};

// The screen's available area in every row: 0..1919 by 0..1039.
static const QRect Available(0, 0, 1920, 1040);

void TestToolWindowPlacement::palette_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("room on the right: outside the top right edge")
        << QRect(100, 50, 900, 800) << QSize(200, 300) << QPoint(999, 50);
    // QRect::right() is x + width - 1, so this frame's right edge is 1899. A palette 200 wide does
    // not fit there, and x becomes 1919 - 200 = 1719.
    QTest::newRow("window at the right edge: pushed back in")
        << QRect(1000, 50, 900, 800) << QSize(200, 300) << QPoint(1719, 50);
    // 900 + 300 passes the last row, so y becomes 1039 - 300 = 739.
    QTest::newRow("window low on the screen: pushed up")
        << QRect(100, 900, 900, 800) << QSize(200, 300) << QPoint(999, 739);
}

void TestToolWindowPlacement::palette() {
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QCOMPARE(application::PalettePosition(size, mainFrame, Available), position);
}

void TestToolWindowPlacement::searchWindow_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("inside the screen: right edges aligned")
        << QRect(100, 50, 900, 800) << QSize(300, 100) << QPoint(699, 140 + 60 + 100);
    // The frame's right edge, 2399, is off the screen, so the screen's own edge counts: 1919 - 300
    // = 1619.
    QTest::newRow("window past the right edge")
        << QRect(1500, 50, 900, 800) << QSize(300, 100) << QPoint(1619, 140 + 60 + 100);
    // Aligning the right edges would give 199 - 300 = -101, so x is held at 0.
    QTest::newRow("window narrower than the search window at the left edge")
        << QRect(0, 50, 200, 800) << QSize(300, 100) << QPoint(0, 140 + 60 + 100);
}

void TestToolWindowPlacement::searchWindow() {
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    // The grid pane starts 140 pixels down the splitter; the window's client area at y 60.
    QCOMPARE(application::SearchWindowPosition(size, mainFrame, Available, 140, 60), position);
}

void TestToolWindowPlacement::tenKeyPad_data() {
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("position");
    const QPoint offset(42, 0);
    QTest::newRow("room on the right") << QPoint(500, 300) << offset << QPoint(542, 300);
    // 1800 + 42 + 240 = 2082 passes 1919, so the offset is taken to the other side and x is 1518.
    QTest::newRow("near the right edge: flips left of the anchor")
        << QPoint(1800, 300) << offset << QPoint(1800 - 42 - 240, 300);
    QTest::newRow("near the bottom: ends at the available bottom")
        << QPoint(500, 900) << offset << QPoint(542, 1039 - 320);
    QTest::newRow("bottom right corner: both") << QPoint(1800, 1000) << offset << QPoint(1800 - 42 - 240, 1039 - 320);
}

void TestToolWindowPlacement::tenKeyPad() {
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, position);
    QCOMPARE(application::TenKeyPadPosition(anchor, offset, QSize(240, 320), Available), position);
}

// The window-height command: a window reaching past the screen's bottom ends 60 pixels above it.
void TestToolWindowPlacement::fittedWindowHeight_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("height");
    QTest::newRow("inside the screen: kept") << QRect(100, 60, 900, 800) << 800;
    QTest::newRow("bottom on the screen's last row: kept") << QRect(100, 80, 900, 1000) << 1000;
    // The margin counts only once the window passes the bottom: the row above reaches 1079 and is
    // kept, this one would reach 1199 and gets 820.
    QTest::newRow("past the bottom: fitted") << QRect(100, 200, 900, 1000) << 1080 - 200 - 60;
}

void TestToolWindowPlacement::fittedWindowHeight() {
    QFETCH(QRect, window);
    QFETCH(int, height);
    QCOMPARE(application::FittedWindowHeight(QRect(0, 0, 1920, 1080), window, 60), height);
}

LUMO_TEST_MAIN(TestToolWindowPlacement)
#include "tst_tool_window_placement.moc"
