/*
 * Draws buttons into images and counts black border pixels, compares size hints to measure
 * padding, and checks a label's class name. The button's last constructor flag removes the border,
 * and the two numbers before it set the horizontal padding.
 */
#include "common/test_main.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/ppush_button.h"

namespace {

// How many pixels from the left edge, on the middle row, are drawn black.
int BlackColumnsFromLeft(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    const int y = image.height() / 2;
    int x = 0;
    while (x < image.width() && image.pixelColor(x, y) == QColor(Qt::black)) {
        ++x;
    }
    return x;
}

} // namespace

class TestPushButton : public QObject {
    Q_OBJECT

private slots:
    void borderFollowsCheckedState();
    void borderlessHasNoBorder();
    void paddingWidensButton();
    void gridLabelIsOwnClass();
};

void TestPushButton::borderFollowsCheckedState() {
    vask::PPushButton button(2, 2, 4, 4, false);
    // Without this a click would leave the checked state, and so the border, unchanged.
    button.setCheckable(true);
    button.resize(60, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(BlackColumnsFromLeft(button), 1);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    // The border is 1 pixel wide unchecked and 3 checked; the second click must bring back 1.
    QCOMPARE(BlackColumnsFromLeft(button), 3);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(BlackColumnsFromLeft(button), 1);
}

void TestPushButton::borderlessHasNoBorder() {
    vask::PPushButton button(2, 2, 4, 4, true);
    button.resize(60, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(BlackColumnsFromLeft(button), 0);
}

void TestPushButton::paddingWidensButton() {
    vask::PPushButton tight(0, 0, 0, 0, false);
    vask::PPushButton padded(0, 0, 20, 30, false);
    tight.setText(QStringLiteral("Go"));
    padded.setText(QStringLiteral("Go"));
    // Polishing applies the style before the size is asked for, as these buttons are never shown.
    tight.ensurePolished();
    padded.ensurePolished();
    // Both have the same text, so its width cancels out and only the padding is left: 20 + 30 =
    // 50.
    QCOMPARE(padded.sizeHint().width() - tight.sizeHint().width(), 50);

    QPushButton plain(QStringLiteral("Go"));
    vask::PushButtonPaddingProperties(&plain, 0, 0, 10, 10);
    QVERIFY(plain.styleSheet().contains(QStringLiteral("padding-left:10")));
}

void TestPushButton::gridLabelIsOwnClass() {
    vask::PGridLayoutLabel label(QStringLiteral("Name"));
    QCOMPARE(label.text(), QStringLiteral("Name"));
    // The meta-object would report the base class if the label had no Q_OBJECT of its own.
    QCOMPARE(label.metaObject()->className(), "vask::PGridLayoutLabel");
}

LUMO_TEST_MAIN(TestPushButton)
#include "tst_push_button.moc"
