/*
 * Checks that a button's margins move its black frame inwards by exactly that many pixels, and
 * that setting margins again replaces the old ones. The first is measured on a grabbed image by
 * scanning the middle column for black rows, the second is read from the style sheet text.
 */
#include "common/test_main.h"
#include "core/widgets/common_button.h"

#include <QPushButton>

namespace {

// The rows of the middle column that are drawn black (the button's one-pixel frame).
QList<int> BlackRows(QWidget& widget) {
    // Only exact black counts, so a blended or scaled frame line would not be found.
    const QImage image = widget.grab().toImage();
    const int x = image.width() / 2;
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == QColor(Qt::black))
            rows.append(y);
    }
    return rows;
}

} // namespace

class TestCommonButton : public QObject {
    Q_OBJECT

private slots:
    void marginsKeepTheFrameInside_data();
    void marginsKeepTheFrameInside();
    void setMarginsReplacesEarlierOnes();
};

void TestCommonButton::marginsKeepTheFrameInside_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("the book strip's 7 and 6") << 7 << 6;
    QTest::newRow("no margins") << 0 << 0;
    QTest::newRow("white-board button's 0 and 9") << 0 << 9;
}

void TestCommonButton::marginsKeepTheFrameInside() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    vask::CommonButton button(top, bottom, 0, 0);
    button.setFixedSize(24, 37);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QList<int> rows = BlackRows(button);
    // Stops here if no frame was drawn, since first() and last() need a non-empty list.
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first(), top);
    // Rows count from 0, so with margins 7 and 6 the frame runs from row 7 to row 37 - 1 - 6 = 30.
    QCOMPARE(rows.last(), 37 - 1 - bottom);
}

void TestCommonButton::setMarginsReplacesEarlierOnes() {
    vask::CommonButton button(7, 6, 0, 0);
    vask::CommonButton::SetMargins(&button, 3, 1, 0, 3);
    const QString sheet = button.styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("margin-top:3")));
    // A sheet that only had the new rules appended would still hold the constructor's 7.
    QVERIFY(!sheet.contains(QStringLiteral("margin-top:7")));
    QVERIFY(sheet.contains(QStringLiteral("margin-right:3")));
    // The frame of the framework's button stays.
    QVERIFY(sheet.contains(QStringLiteral("border-style:solid")));
    QVERIFY(sheet.contains(QStringLiteral("padding-top:0")));
}

LUMO_TEST_MAIN(TestCommonButton)
#include "tst_common_button.moc"
