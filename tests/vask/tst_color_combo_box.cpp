/*
 * Checks how a combo box of colours stores, paints and pops up its swatches. Expected values are
 * the given colours blended over white, and one table of rows drives both the stored background
 * role and the pixel painted on screen. The painted checks wait until the box is exposed, then
 * grab it and sample one pixel.
 */
#include "common/test_main.h"
#include "core/widgets/pcolor_combo_box.h"

namespace {

// The colour the closed box paints inside its border, left of the arrow.
QColor ShownColour(QWidget& box) {
    // The sample point comes from the image's own size, so it scales with the grab; an 80 by 24
    // image is read at (20, 12).
    const QImage image = box.grab().toImage();
    return image.pixelColor(image.width() / 4, image.height() / 2);
}

} // namespace

class TestColorComboBox : public QObject {
    Q_OBJECT

private slots:
    void swatchIsColourOverWhite_data();
    void swatchIsColourOverWhite();
    void boxShowsCurrentColour();
    void popupShowsWhiteBehindSwatches();
    void emptyListIsHarmless();
};

void TestColorComboBox::swatchIsColourOverWhite_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("swatch");
    QTest::newRow("red at alpha 128") << QColor(255, 0, 0, 128) << QColor(255, 127, 127);
    QTest::newRow("opaque blue unchanged") << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("transparent is white") << QColor(0, 0, 0, 0) << QColor(255, 255, 255);
    // For red, (10 * 64 + 255 * 191) / 255 = 193.5, which gives 193; rounding would give 194.
    QTest::newRow("quarter alpha truncates") << QColor(10, 20, 30, 64) << QColor(193, 196, 198);
}

void TestColorComboBox::swatchIsColourOverWhite() {
    QFETCH(QColor, colour);
    QFETCH(QColor, swatch);
    // White goes first so that selecting index 1 below is a real change of the current entry.
    vask::PColorComboBox box({QColor(Qt::white), colour});
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemData(1, Qt::BackgroundRole).value<QColor>(), swatch);
    QVERIFY(box.itemText(1).isEmpty());
    QVERIFY(box.itemIcon(1).isNull());
    QVERIFY(!box.itemData(1).isValid());

    box.resize(80, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setCurrentIndex(1);
    QCOMPARE(ShownColour(box), swatch);
}

void TestColorComboBox::boxShowsCurrentColour() {
    vask::PColorComboBox box({QColor(0, 128, 0), QColor(0, 0, 255, 128)});
    QCOMPARE(box.currentIndex(), 0);
    box.resize(80, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(ShownColour(box), QColor(0, 128, 0));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(ShownColour(box), QColor(127, 127, 255));
}

void TestColorComboBox::popupShowsWhiteBehindSwatches() {
    vask::PColorComboBox box({QColor(0, 128, 0), QColor(200, 0, 0)});
    box.resize(80, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    // The grab covers the box itself, not its popup list, so the box must turn white while the
    // list is open.
    QCOMPARE(ShownColour(box), QColor(Qt::white));
    // Changed while the popup is open, so closing it must bring up the new colour, not the green
    // from before.
    box.setCurrentIndex(1);
    box.hidePopup();
    QCOMPARE(ShownColour(box), QColor(200, 0, 0));
}

void TestColorComboBox::emptyListIsHarmless() {
    vask::PColorComboBox box({});
    QCOMPARE(box.count(), 0);
    QVERIFY(!box.styleSheet().contains(QStringLiteral("background")));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    box.hidePopup();
    QCOMPARE(box.currentIndex(), -1);
}

LUMO_TEST_MAIN(TestColorComboBox)
#include "tst_color_combo_box.moc"
