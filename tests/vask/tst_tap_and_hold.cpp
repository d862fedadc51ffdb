// Which held presses count as a tap-and-hold: real presses held on a widget until Qt's gesture
// fires, the widget counting the holds it is let act on.

#include "common/test_main.h"
#include "core/gui/ptap_and_hold.h"

#include <QGestureEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A widget that grabbed tap-and-hold, with a child that has no gesture of its own.
class HoldTarget : public QWidget {
public:
    HoldTarget() {
        auto* layout = new QVBoxLayout(this);
        child = new QWidget(this);
        child->setMinimumSize(100, 100);
        layout->addWidget(child);
        vask::GrabTapAndHold(this);
    }

    QWidget* child = nullptr;
    int holds = 0; // tap-and-hold gestures delivered
    int acted = 0; // of those, the ones to act on

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Gesture) {
            auto* gestures = static_cast<QGestureEvent*>(event);
            if (QGesture* hold = gestures->gesture(Qt::TapAndHoldGesture)) {
                if (hold->state() == Qt::GestureStarted)
                    ++holds;
                if (vask::StartedTapAndHold(this, gestures) != nullptr)
                    ++acted;
                return true;
            }
        }
        return QWidget::event(event);
    }
};

} // namespace

class TestTapAndHold : public QObject {
    Q_OBJECT

private slots:
    void heldPresses_data();
    void heldPresses();
};

void TestTapAndHold::heldPresses_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onChild");
    QTest::addColumn<bool>("clickElsewhere");
    QTest::addColumn<bool>("releaseElsewhere");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("acted");
    QTest::newRow("left button") << int(Qt::LeftButton) << false << false << false << false << 1;
    QTest::newRow("left button on a child") << int(Qt::LeftButton) << true << false << false << false << 1;
    QTest::newRow("right button") << int(Qt::RightButton) << false << false << false << false << 0;
    QTest::newRow("right button on a child") << int(Qt::RightButton) << true << false << false << false << 0;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << false << false << false << false << 0;
    // As when the right press opened a menu and the menu took a left click while the hold ran.
    QTest::newRow("right button, left click in another window")
        << int(Qt::RightButton) << false << true << false << false << 0;
    // Qt still starts the gesture on a widget greyed out under a dialog.
    QTest::newRow("left button on a disabled widget") << int(Qt::LeftButton) << false << false << false << true << 0;
    // The press's release went to another widget (a pop-up the press opened, a grab): the button is
    // up, though the gesture never saw it go.
    QTest::newRow("left button, released in another window")
        << int(Qt::LeftButton) << false << false << true << false << 0;
    QTest::newRow("left button, left click in another window")
        << int(Qt::LeftButton) << false << true << false << false << 0;
}

void TestTapAndHold::heldPresses() {
    QFETCH(int, button);
    QFETCH(bool, onChild);
    QFETCH(bool, clickElsewhere);
    QFETCH(bool, releaseElsewhere);
    QFETCH(bool, disabled);
    QFETCH(int, acted);
    HoldTarget target;
    target.setEnabled(!disabled);
    target.setGeometry(0, 0, 200, 200);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    QPushButton elsewhere(QStringLiteral("elsewhere"));
    elsewhere.setGeometry(300, 0, 100, 40);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    QWidget* pressed = onChild ? target.child : &target;
    const QPoint at(20, 20);
    QTest::mousePress(pressed, Qt::MouseButton(button), Qt::NoModifier, at);
    if (releaseElsewhere)
        QTest::mouseRelease(&elsewhere, Qt::MouseButton(button));
    if (clickElsewhere)
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(target.holds, 1, 10 * vask::TapAndHoldMilliseconds);
    QTest::mouseRelease(pressed, Qt::MouseButton(button), Qt::NoModifier, at);
    QCOMPARE(target.acted, acted);
}

LUMO_TEST_MAIN(TestTapAndHold)
#include "tst_tap_and_hold.moc"
