/*
 * Drives the integer and double slider spin boxes with synthetic mouse and key events and compares
 * their values and signals with worked numbers. A drag test presses inside the line edit, moves
 * outside the box once to fix a start column, then moves again to change the value by the distance
 * from that column. The helpers find the inner line edit and send it moves with the button held.
 * The step function behind the drags is also checked directly, without a widget. The boxes are
 * local to their tests, so no box state passes from one test to the next.
 */
#include "common/test_main.h"
#include "core/widgets/pdouble_slider_spin.h"
#include "core/widgets/pslider_spin.h"

namespace {

// QAbstractSpinBox::lineEdit() is protected, so the edit is looked up as a child object. The box
// keeps ownership, and the pointer is valid only while the box lives.
QLineEdit* EditOf(QAbstractSpinBox* box) {
    return box->findChild<QLineEdit*>();
}

// While the button is held the line edit grabs the mouse, so it also sees the moves outside.
void MoveHeld(QWidget* edit, QPoint pos) {
    // A move event has no causing button, so the held left button goes into the state of pressed
    // buttons instead. The position is in the edit's own coordinates and may lie outside its
    // rectangle. sendEvent() delivers at once, so callers can check the value on the next line.
    QMouseEvent move(QEvent::MouseMove, pos, edit->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
}

} // namespace

// Qt Test finds the private slots by name and calls a _data slot before the test that shares its
// name, then runs that test once per row. Renaming one of the pair without the other breaks the
// link.
class TestSliderSpin : public QObject {
    Q_OBJECT

private slots:
    void dragOutsideSteps_data();
    void dragOutsideSteps();
    void dragInsideChangesNothing();
    void reenteringStartsNewDrag();
    void dragClampsToRange();
    void releaseEmitsEditingFinished();
    void valueChangedForwarded();
    void doubleDragLandsOnWholeNumbers();
    void doubleReleaseReadsOwnLocale();
    void cursorMovedToEnd();
    void stepTableIsContinuous_data();
    void stepTableIsContinuous();
};

void TestSliderSpin::dragOutsideSteps_data() {
    // The two lists are read in pairs: values[i] is expected after the move to offsets[i], counted
    // in pixels from the start column. Both need the same length.
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("20 px is a quarter step per pixel") << QList<int>{20} << QList<int>{55};
    // The rate is 0.25 per pixel up to 40 px, 1 up to 130, 10 up to 220 and 100 beyond. So 100 px
    // give 10 + 60 = 70 and 50 becomes 120; 200 px give 100 + 700 = 800 and 50 becomes 850.
    QTest::newRow("100 px is one per pixel") << QList<int>{100} << QList<int>{120};
    QTest::newRow("200 px is ten per pixel") << QList<int>{200} << QList<int>{850};
    // 250 px ask for 1000 + 30 * 100 = 4000, so the sum is cut to the maximum of 1000.
    QTest::newRow("250 px is a hundred per pixel") << QList<int>{250} << QList<int>{1000};
    // The value is worked out again from the 50 at the start of the drag, not from the 850 just
    // reached. 50.25 then becomes 50.
    QTest::newRow("back to 1 px right of the start") << QList<int>{200, 1} << QList<int>{850, 50};
    // 50 - 0.25 = 49.75 gives 49, so the fraction is dropped, not rounded to the nearest number.
    QTest::newRow("1 px left of the start") << QList<int>{-1} << QList<int>{49};
    QTest::newRow("40 px left") << QList<int>{-40} << QList<int>{40};
    QTest::newRow("130 px left clamps at 0") << QList<int>{-130} << QList<int>{0};
    // Distance 0 is a case of its own: the last value, 55, stays and the starting 50 does not come
    // back.
    QTest::newRow("the start column leaves the value") << QList<int>{20, 0} << QList<int>{55, 55};
}

void TestSliderSpin::dragOutsideSteps() {
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, values);
    vask::PSliderSpin spin(50, 0, 1000, 1);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Far enough out that moving back 130 pixels stays outside the box.
    const int startX = edit->mapFrom(&spin, QPoint(spin.width() + 140, 0)).x();
    // The first move outside only sets the start column. Without it the first offset would be
    // taken as the start and change nothing. In box coordinates the start is 80 + 140 = 220, so
    // -130 ends at 90, still outside.
    MoveHeld(edit, QPoint(startX, 5));
    QCOMPARE(spin.value(), 50);
    for (int i = 0; i < offsets.size(); ++i) {
        MoveHeld(edit, QPoint(startX + offsets[i], 5));
        QCOMPARE(spin.value(), values[i]);
    }
}

void TestSliderSpin::dragInsideChangesNothing() {
    vask::PSliderSpin spin(50, 0, 1000, 1);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    QSignalSpy changed(&spin, &vask::PSliderSpin::ValueChanged);
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    // The moves run from 3 to 59, within the 80 px wide box, so no drag begins and no signal may
    // come.
    for (int x = 3; x < 60; x += 7) {
        MoveHeld(edit, QPoint(x, 5));
    }
    QCOMPARE(spin.value(), 50);
    QCOMPARE(changed.count(), 0);
}

void TestSliderSpin::reenteringStartsNewDrag() {
    vask::PSliderSpin spin(50, 0, 1000, 1);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    const int outX = edit->mapFrom(&spin, QPoint(spin.width() + 10, 0)).x();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MoveHeld(edit, QPoint(outX, 5));
    MoveHeld(edit, QPoint(outX + 100, 5));
    QCOMPARE(spin.value(), 120);
    // Coming back inside ends the drag but keeps the 120 it reached.
    MoveHeld(edit, QPoint(5, 5));
    QCOMPARE(spin.value(), 120);
    // Leaving again, this time further right: the new drag counts from here and from 120.
    MoveHeld(edit, QPoint(outX + 300, 5));
    QCOMPARE(spin.value(), 120);
    // 20 px from the new start add 5 to 120. Counted from the first start, 320 px would have hit
    // the maximum of 1000.
    MoveHeld(edit, QPoint(outX + 320, 5));
    QCOMPARE(spin.value(), 125);
}

void TestSliderSpin::dragClampsToRange() {
    vask::PSliderSpin spin(5, 0, 10, 1);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    const int outX = edit->mapFrom(&spin, QPoint(spin.width() + 10, 0)).x();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MoveHeld(edit, QPoint(outX, 5));
    MoveHeld(edit, QPoint(outX + 200, 5));
    QCOMPARE(spin.value(), 10);
    // The jump lands left of the box without a move inside it, so the old start column still
    // counts: -200 px ask for 5 - 800, which is cut to 0.
    MoveHeld(edit, QPoint(outX - 200, 5));
    QCOMPARE(spin.value(), 0);
}

void TestSliderSpin::releaseEmitsEditingFinished() {
    vask::PSliderSpin spin(50, 0, 1000, 1);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    QSignalSpy finished(&spin, &vask::PSliderSpin::EditingFinished);

    // A plain click without a drag also ends the editing and reports the unchanged value.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(finished.count(), 1);
    // takeFirst() also empties the spy, so the next count starts from 0 again.
    QCOMPARE(finished.takeFirst().at(0).toInt(), 50);

    const int outX = edit->mapFrom(&spin, QPoint(spin.width() + 10, 0)).x();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MoveHeld(edit, QPoint(outX, 5));
    MoveHeld(edit, QPoint(outX + 100, 5));
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(outX + 100, 5));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().at(0).toInt(), 120);

    QTest::mouseClick(edit, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(finished.count(), 0);
}

void TestSliderSpin::valueChangedForwarded() {
    vask::PSliderSpin spin(3, 0, 9, 2);
    QSignalSpy changed(&spin, &vask::PSliderSpin::ValueChanged);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    spin.setFocus();
    // One Up key adds the single step of 2, so 3 becomes 5. The test sets no size, so the height
    // of 26 checked below comes from the box itself.
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.value(), 5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 5);
    QCOMPARE(spin.alignment(), Qt::AlignCenter);
    QCOMPARE(spin.height(), 26);
}

void TestSliderSpin::doubleDragLandsOnWholeNumbers() {
    vask::PDoubleSliderSpin spin(1.25, 0.0, 100.0, 0.25);
    spin.resize(80, 26);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QLineEdit* edit = EditOf(&spin);
    QSignalSpy changed(&spin, &vask::PDoubleSliderSpin::ValueChanged);
    QSignalSpy finished(&spin, &vask::PDoubleSliderSpin::EditingFinished);
    const int outX = edit->mapFrom(&spin, QPoint(spin.width() + 10, 0)).x();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MoveHeld(edit, QPoint(outX, 5));
    MoveHeld(edit, QPoint(outX + 8, 5));
    // 8 px add 2 to 1.25, and 3.25 lands on 3.0; the single step of 0.25 plays no part. The move
    // that set the start column sent no signal, so one change is counted.
    QCOMPARE(spin.value(), 3.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), 3.0);
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(outX + 8, 5));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toDouble(), 3.0);
}

void TestSliderSpin::doubleReleaseReadsOwnLocale() {
    // A box that writes "2,50" must not report 0 when the button goes up.
    vask::PDoubleSliderSpin spin(2.5, 0.0, 10.0, 0.5);
    spin.setLocale(QLocale(QLocale::German, QLocale::Germany));
    spin.setValue(2.5);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    // Confirms that the decimal comma is really in use; with a point in the text the release check
    // would prove nothing about the locale.
    QCOMPARE(spin.text(), QStringLiteral("2,50"));
    QSignalSpy finished(&spin, &vask::PDoubleSliderSpin::EditingFinished);
    QTest::mouseClick(EditOf(&spin), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toDouble(), 2.5);
}

void TestSliderSpin::cursorMovedToEnd() {
    vask::PSliderSpin spin(12345, 0, 99999, 1);
    QLineEdit* edit = EditOf(&spin);
    // Start at the front so that the move shows; the end of the five digits is position 5.
    edit->setCursorPosition(0);
    vask::MoveSpinBoxCursorToEnd(&spin);
    QCOMPARE(edit->cursorPosition(), 5);
}

void TestSliderSpin::stepTableIsContinuous_data() {
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("step");
    // Neighbouring rates must agree where they meet: 40 * 0.25 = 10, 10 + 90 * 1 = 100 and 100 +
    // 90 * 10 = 1000. A gap there would make the value jump in the middle of a drag.
    QTest::newRow("40 px meets at 10") << 40.0 << 10.0;
    QTest::newRow("130 px meets at 100") << 130.0 << 100.0;
    QTest::newRow("220 px meets at 1000") << 220.0 << 1000.0;
    QTest::newRow("just below 40") << 39.0 << 9.75;
    QTest::newRow("left keeps the sign") << -130.0 << -100.0;
}

void TestSliderSpin::stepTableIsContinuous() {
    QFETCH(double, distance);
    QFETCH(double, step);
    QCOMPARE(vask::SliderDragStep(distance), step);
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
LUMO_TEST_MAIN(TestSliderSpin)
#include "tst_slider_spin.moc"
