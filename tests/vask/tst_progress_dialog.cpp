/*
 * Drives a progress dialog the way a long job on the GUI thread would, and checks its value,
 * label, buttons and event handling. The constructor's flag leaves out the Cancel button when
 * true. Steps and range changes must also let waiting events run, because such a job does not
 * return to the event loop, while a label change must not. The dialog has to stay hidden and
 * uncancelled until its owner shows it or the user cancels.
 */
#include "common/test_main.h"
#include "core/widgets/pprogress_dialog.h"

class TestProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void startsHiddenAndStaysHidden();
    void startsUncancelledAtZero();
    void stepsAccumulate_data();
    void stepsAccumulate();
    void rangeResetsToMinimum();
    void textChangesLabel();
    void cancelButtonOptional();
    void pendingEventsRunDuringJob();
};

void TestProgressDialog::startsHiddenAndStaysHidden() {
    vask::PProgressDialog dialog(false);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.minimum(), 0);
    QCOMPARE(dialog.maximum(), 100);
    // QProgressDialog shows itself after its minimum duration unless stopped; nothing may be
    // left running that would pop it up before its owner shows it.
    for (QTimer* timer : dialog.findChildren<QTimer*>()) {
        QVERIFY(!timer->isActive());
    }
    // These are plain bits in the window flags, so they can be checked on each platform, even the
    // fixed-size hint that only Windows acts on.
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
}

void TestProgressDialog::startsUncancelledAtZero() {
    vask::PProgressDialog dialog(false);
    // Hidden at construction, yet not cancelled: a job that polls wasCanceled() must run.
    QVERIFY(!dialog.wasCanceled());
    QCOMPARE(dialog.value(), 0);
    dialog.OnAddValue(5);
    dialog.OnAddValue(5);
    QCOMPARE(dialog.value(), 10);
    // Showing the dialog must keep the progress made while it was hidden: 5 + 5 = 10 before, and
    // 11 after one more step.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.OnProgress();
    QVERIFY(!dialog.wasCanceled());
    QCOMPARE(dialog.value(), 11);
    // The user's Cancel still counts.
    QPushButton* cancel = dialog.findChild<QPushButton*>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(dialog.wasCanceled());
}

// Each step is a letter with an optional number: a adds, s sets and p advances by one. "s40 a7 p"
// gives 40 + 7 + 1 = 48, and "s40 s12" gives 12 because setting replaces the value.
void TestProgressDialog::stepsAccumulate_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("value");
    QTest::newRow("add 5 twice") << "a5 a5" << 10;
    QTest::newRow("three single steps") << "p p p" << 3;
    QTest::newRow("set then add") << "s40 a7 p" << 48;
    QTest::newRow("set backwards") << "s40 s12" << 12;
}

void TestProgressDialog::stepsAccumulate() {
    QFETCH(QString, steps);
    QFETCH(int, value);
    vask::PProgressDialog dialog(true);
    dialog.SetRangeAndProcess(0, 100);
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        // For "p" the rest of the text is empty and converts to 0, which that branch does not use.
        const int amount = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('a'))) {
            dialog.OnAddValue(amount);
        } else if (step.startsWith(QLatin1Char('s'))) {
            dialog.OnSetValue(amount);
        } else {
            dialog.OnProgress();
        }
    }
    QCOMPARE(dialog.value(), value);
}

void TestProgressDialog::rangeResetsToMinimum() {
    vask::PProgressDialog dialog(true);
    // The old value 30 lies above the new range. It must restart at the minimum 10, not stop at
    // the maximum 20, and the next step then gives 11.
    dialog.OnSetValue(30);
    dialog.SetRangeAndProcess(10, 20);
    QCOMPARE(dialog.minimum(), 10);
    QCOMPARE(dialog.maximum(), 20);
    QCOMPARE(dialog.value(), 10);
    dialog.OnProgress();
    QCOMPARE(dialog.value(), 11);
}

void TestProgressDialog::textChangesLabel() {
    vask::PProgressDialog dialog(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.OnTextChange(QStringLiteral("Creating page 3"));
    QCOMPARE(dialog.labelText(), QStringLiteral("Creating page 3"));
    // The label widget is checked as well as the property, so the text is known to reach what the
    // user sees.
    QVERIFY(dialog.findChild<QLabel*>()->text() == QStringLiteral("Creating page 3"));
}

void TestProgressDialog::cancelButtonOptional() {
    vask::PProgressDialog withCancel(false);
    vask::PProgressDialog withoutCancel(true);
    QCOMPARE(withCancel.findChildren<QPushButton*>().size(), 1);
    QCOMPARE(withoutCancel.findChildren<QPushButton*>().size(), 0);
}

// No event loop runs between these calls, so the counter rises only when a dialog method handles
// waiting events itself. One event is queued before each call, which ties each increase to a
// single method.
void TestProgressDialog::pendingEventsRunDuringJob() {
    vask::PProgressDialog dialog(true);
    dialog.SetRangeAndProcess(0, 100);
    int fired = 0;
    QTimer::singleShot(0, &dialog, [&fired] { ++fired; });
    dialog.OnProgress();
    QCOMPARE(fired, 1);
    QMetaObject::invokeMethod(
        &dialog, [&fired] { ++fired; }, Qt::QueuedConnection);
    dialog.OnAddValue(3);
    QCOMPARE(fired, 2);
    QMetaObject::invokeMethod(
        &dialog, [&fired] { ++fired; }, Qt::QueuedConnection);
    dialog.SetRangeAndProcess(0, 10);
    QCOMPARE(fired, 3);
    // Changing the label alone lets nothing through.
    QMetaObject::invokeMethod(
        &dialog, [&fired] { ++fired; }, Qt::QueuedConnection);
    dialog.OnTextChange(QStringLiteral("x"));
    QCOMPARE(fired, 3);
    // Lets the last queued call run while the counter it refers to still exists.
    QCoreApplication::processEvents();
}

LUMO_TEST_MAIN(TestProgressDialog)
#include "tst_progress_dialog.moc"
