// The grid's two small dialogs, run modally for real and answered from a timer: one line of text,
// and a frame chosen as a count or as seconds and frames kept in step.

#include "common/test_main.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pslider_spin.h"
#include "timetable/input_text_dialog.h"
#include "timetable/select_koma_dialog.h"
#include "typing_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace application;
using vask::PSliderSpin;

namespace {

// Opens each dialog with exec and operates it from inside its own event loop. Run queues the work,
// starts the loop, and then clicks a button found by its caption, so the tests get the same result
// code as a caller would. Button and Boxes reach the widgets through findChildren, which ties the
// tests to captions and to the order of creation. State condenses the three frame boxes into one
// line, so a single comparison covers the values and the range that the fraction box takes on.
QPushButton* Button(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs the dialog modally; work runs inside its event loop and then the button is clicked.
int Run(QDialog& dialog, const std::function<void()>& work, const QString& button) {
    // A zero timer cannot fire before an event loop runs, so the work starts once exec is under
    // way. The lambda may capture locals by reference because exec does not return until the
    // dialog has finished.
    QTimer::singleShot(0, &dialog, [&] {
        work();
        QPushButton* target = Button(&dialog, button);
        if (target == nullptr) {
            // Without a button nothing would end the loop and the test would hang. The value -1 is
            // neither Accepted nor Rejected, so the comparison in the caller fails instead.
            dialog.done(-1);
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    });
    return dialog.exec();
}

// The komas, seconds and fraction boxes, in the order the dialog builds them.
QList<PSliderSpin*> Boxes(const SelectKomaDialog& dialog) {
    // findChildren lists siblings in the order they were added, so the indexes 0, 1 and 2 used
    // below depend on the dialog's construction order.
    return dialog.findChildren<PSliderSpin*>();
}

QString State(const SelectKomaDialog& dialog) {
    const QList<PSliderSpin*> boxes = Boxes(dialog);
    return QStringLiteral("%1 = %2 s + %3 (fraction %4..%5)")
        .arg(boxes.at(0)->value())
        .arg(boxes.at(1)->value())
        .arg(boxes.at(2)->value())
        .arg(boxes.at(2)->minimum())
        .arg(boxes.at(2)->maximum());
}

void TypeInto(PSliderSpin* box, const QString& text) {
    box->setFocus();
    // Selecting everything makes the first key replace the old value. The box then changes with
    // each key, so typing 50 passes through 5, and the other boxes have to follow both steps.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestSmallInputDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void inputTextDialog_data();
    void inputTextDialog();
    void inputTextDialogWithoutLabel();
    void returnDoesNotCloseTheTextDialog();
    void selectKomaKeepsTheBoxesInStep_data();
    void selectKomaKeepsTheBoxesInStep();
    void selectKomaOpensAtFrameOne();
    void selectKomaCancelled();
};

void TestSmallInputDialogs::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("SmallInputDialogsTest"));
    gridtest::InitTypingTexts();
}

void TestSmallInputDialogs::inputTextDialog_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // The limit counts the space: "zoom i" is exactly six characters, and the keys typed after it
    // are dropped.
    QTest::newRow("camera instruction keeps 6 characters") << 6 << false << "zoom in slowly"
                                                           << "OK"
                                                           << "zoom i" << int(QDialog::Accepted);
    const QString url = QStringLiteral("https://example.org/") + QString(300, QLatin1Char('a'));
    // A maximum length of -1 means no limit here; the 320 characters have to come back whole.
    QTest::newRow("URL without a limit") << -1 << false << url << "OK" << url << int(QDialog::Accepted);
    QTest::newRow("input methods allowed") << 20 << true << "pan"
                                           << "OK"
                                           << "pan" << int(QDialog::Accepted);
    // Cancelling changes the result code only. Text still returns what was typed, so a caller has
    // to check the result before using it.
    QTest::newRow("cancelled") << 6 << false << "pan"
                               << "Cancel"
                               << "pan" << int(QDialog::Rejected);
}

void TestSmallInputDialogs::inputTextDialog() {
    QFETCH(int, maxLength);
    QFETCH(bool, inputMethod);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, result);
    InputTextDialog dialog(vask::Tr(QStringLiteral("InputCameraInstruction")),
                           vask::Tr(QStringLiteral("CameraInstruction")), QString(), 120, maxLength, inputMethod,
                           nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Camera instruction input"));
    QLineEdit* line = dialog.findChild<QLineEdit*>();
    QVERIFY(line != nullptr);
    QCOMPARE(line->width(), 120);
    QCOMPARE(line->testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
    const QList<vask::PGridLayoutLabel*> labels = dialog.findChildren<vask::PGridLayoutLabel*>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Camera instruction : "));
    // A QCOMPARE that fails inside the lambda returns from the lambda alone. Run still clicks the
    // button, so the dialog closes and the failure stays recorded.
    const int answer = Run(
        dialog,
        [&] {
            QTest::keyClicks(line, typed);
            // Typing goes to the line when the dialog opens.
            QCOMPARE(dialog.focusWidget(), line);
        },
        button);
    QCOMPARE(answer, result);
    QCOMPARE(dialog.Text(), text);
}

void TestSmallInputDialogs::inputTextDialogWithoutLabel() {
    InputTextDialog dialog(QStringLiteral("Paste URL"), QString(), QStringLiteral("https://a.example"), 640, -1, false,
                           nullptr);
    // An empty label text leaves the label widget out altogether instead of adding a blank one.
    QVERIFY(dialog.findChildren<vask::PGridLayoutLabel*>().isEmpty());
    QCOMPARE(dialog.Text(), QStringLiteral("https://a.example"));
    QCOMPARE(dialog.findChild<QLineEdit*>()->width(), 640);
}

void TestSmallInputDialogs::returnDoesNotCloseTheTextDialog() {
    InputTextDialog dialog(QStringLiteral("t"), QStringLiteral("l"), QString(), 120, 6, false, nullptr);
    bool stillOpen = false;
    const int answer = Run(
        dialog,
        [&] {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(), QStringLiteral("ab"));
            QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
            // Visibility has to be read here, before Run clicks OK. Had Return accepted the
            // dialog, the final result would be Accepted just the same, and only this flag would
            // show the difference.
            stillOpen = dialog.isVisible();
        },
        QStringLiteral("OK"));
    QVERIFY(stillOpen);
    QCOMPARE(answer, int(QDialog::Accepted));
    QCOMPARE(dialog.Text(), QStringLiteral("ab"));
}

// A table of 6 seconds (144 frames) unless the row says otherwise. Steps: "k50" types 50 into the
// frames box, "s6" into the seconds box, "f5" into the fraction box.
void TestSmallInputDialogs::selectKomaKeepsTheBoxesInStep_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    QTest::newRow("frame 50") << 144 << QStringList{"k50"} << "50 = 2 s + 2 (fraction 0..23)";
    // Frames start at 1, so in second 0 the fraction cannot be 0 and its minimum rises to 1. In
    // later seconds 0 is allowed, as 48 = 2 s + 0 shows.
    QTest::newRow("second 0 has no frame 0") << 144 << QStringList{"k5"} << "5 = 0 s + 5 (fraction 1..23)";
    QTest::newRow("inner second") << 144 << QStringList{"k100"} << "100 = 4 s + 4 (fraction 0..23)";
    // 144 is exactly 6 x 24, so no frame follows in second 6 and the fraction is held at 0.
    QTest::newRow("last second of a whole table") << 144 << QStringList{"k144"} << "144 = 6 s + 0 (fraction 0..0)";
    QTest::newRow("6 seconds while the fraction is 5")
        << 144 << QStringList{"k29", "s6"} << "144 = 6 s + 0 (fraction 0..0)";
    // With 150 frames the last second is partial: 150 - 144 = 6 is the largest fraction. The 5
    // carried over in the next row therefore fits and gives 149.
    QTest::newRow("last, partial second") << 150 << QStringList{"k146"} << "146 = 6 s + 2 (fraction 0..6)";
    QTest::newRow("partial second by seconds") << 150 << QStringList{"k29", "s6"} << "149 = 6 s + 5 (fraction 0..6)";
    QTest::newRow("seconds 0 while the fraction is 0")
        << 144 << QStringList{"k48", "s0"} << "1 = 0 s + 1 (fraction 1..23)";
    // Frame 30 is 1 s + 6; replacing the fraction with 20 keeps the second and gives 24 + 20 = 44.
    QTest::newRow("fraction") << 144 << QStringList{"k30", "f20"} << "44 = 1 s + 20 (fraction 0..23)";
}

void TestSmallInputDialogs::selectKomaKeepsTheBoxesInStep() {
    QFETCH(int, maximum);
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    SelectKomaDialog dialog(vask::Tr(QStringLiteral("MoveToKoma")), 1, 1, maximum, nullptr);
    const QList<PSliderSpin*> boxes = Boxes(dialog);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.at(0)->maximum(), maximum);
    // Integer division: 150 frames give 6, the second that holds the partial remainder.
    QCOMPARE(boxes.at(1)->maximum(), maximum / 24);
    const int answer = Run(
        dialog,
        [&] {
            for (const QString& step : steps) {
                // The position of the step's letter in "ksf" is the index of its box, so the
                // string has to keep the order that Boxes returns.
                PSliderSpin* box = boxes.at(QStringLiteral("ksf").indexOf(step.at(0)));
                TypeInto(box, step.mid(1));
            }
        },
        QStringLiteral("OK"));
    QCOMPARE(answer, int(QDialog::Accepted));
    QCOMPARE(State(dialog), state);
    QCOMPARE(dialog.Value(), boxes.at(0)->value());
}

void TestSmallInputDialogs::selectKomaOpensAtFrameOne() {
    // The 40 passed as the second argument does not show up in the boxes: the dialog opens at
    // frame 1.
    SelectKomaDialog dialog(vask::Tr(QStringLiteral("MoveToKoma")), 40, 1, 144, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move to a specified time."));
    QCOMPARE(State(dialog), QStringLiteral("1 = 0 s + 1 (fraction 1..23)"));
    // Frame 1 shows as a blank.
    QCOMPARE(Boxes(dialog).at(0)->text(), QStringLiteral(" "));
    QStringList captions;
    for (const vask::PGridLayoutLabel* label : dialog.findChildren<vask::PGridLayoutLabel*>())
        captions.append(label->text());
    // The captions come in creation order; "frame" stands in the singular because the value is 1.
    QCOMPARE(captions, (QStringList{"frame", "or", "Seconds", "frame"}));
}

void TestSmallInputDialogs::selectKomaCancelled() {
    SelectKomaDialog dialog(QStringLiteral("t"), 1, 1, 144, nullptr);
    const int answer = Run(
        dialog, [&] { TypeInto(Boxes(dialog).at(0), QStringLiteral("30")); }, QStringLiteral("Cancel"));
    // The frame typed before must not turn the answer into an acceptance.
    QCOMPARE(answer, int(QDialog::Rejected));
}

LUMO_TEST_MAIN(TestSmallInputDialogs)
#include "tst_small_input_dialogs.moc"
