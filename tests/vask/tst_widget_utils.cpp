/*
 * Tests the widget helpers: editing style sheet rules, the short-lived flash label, rows of OK and
 * Cancel buttons, replacing shortcuts, switching off input methods and mapping points between
 * screens. The tests build small real widgets, call a vask function, then inspect the resulting
 * text, layout or attributes. Where behaviour matters they also send clicks and keys through QTest
 * and read the dialog result or the call count of Receiver. QPointer shows when a label or
 * shortcut is really deleted, since it turns null at that moment.
 */
#include "common/test_main.h"
#include "core/gui/pbutton_rows.h"
#include "core/gui/pflash_label.h"
#include "core/gui/pstyle_sheet.h"
#include "core/gui/pwidget_utils.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace {

// Searches the whole tree below the parent, not just its direct children, so buttons added through
// nested layouts are found.
QList<QPushButton*> Buttons(const QWidget& parent) {
    return parent.findChildren<QPushButton*>();
}

// Returns the first button whose text matches exactly, or null when there is none.
QPushButton* ButtonWithText(const QWidget& parent, const QString& text) {
    for (QPushButton* button : Buttons(parent)) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// Counts calls of its slot, for the connections the utilities make by signature text.
class Receiver : public QObject {
    Q_OBJECT

public:
    int calls = 0;

public slots:
    // SLOT(OnTriggered()) is resolved by its text at run time, so renaming this slot breaks the
    // connections without a compile error.
    void OnTriggered() { ++calls; }
};

// The utilities that work on widgets: style sheets, the flash label, the button rows, shortcuts.
class TestWidgetUtils : public QObject {
    Q_OBJECT

private slots:
    void styleSheetOnWidget();
    void applicationStyleSheetRule();
    void flashLabelReturnsAtOnceAndGoes();
    void flashLabelSurvivesItsParent();
    void okCancelRow();
    void okCancelRowWithoutReceiver();
    void singleButtonRows_data();
    void singleButtonRows();
    void replaceShortcut();
    void inputMethodOff();
    void primaryScreenMapping();
    void mappingBetweenRatios_data();
    void mappingBetweenRatios();
};

void TestWidgetUtils::styleSheetOnWidget() {
    QPushButton button;
    button.setStyleSheet(QStringLiteral("QPushButton{border-color:red}"));
    // No rule has this selector yet, so a new one is appended and the plain QPushButton rule stays
    // as it was.
    vask::SetStyleSheetProperties(&button, QStringLiteral("border-width:3px"), QStringLiteral("QPushButton:checked"));
    QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton{border-color:red}QPushButton:checked{border-width:3px}"));
    // The same selector and property again: 3px is replaced by 1px in place, without a second
    // declaration or rule.
    vask::SetStyleSheetProperties(&button, QStringLiteral("border-width:1px"), QStringLiteral("QPushButton:checked"));
    QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton{border-color:red}QPushButton:checked{border-width:1px}"));
    // A new property joins the existing rule after a semicolon. The selector has to match as a
    // whole, so the QPushButton:checked rule is not touched.
    vask::SetStyleSheetProperties(&button, QStringLiteral("border-style:solid"), QStringLiteral("QPushButton"));
    QCOMPARE(button.styleSheet(),
             QStringLiteral("QPushButton{border-color:red;border-style:solid}QPushButton:checked{border-width:1px}"));
}

void TestWidgetUtils::applicationStyleSheetRule() {
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QToolTip{color:red}"));
    vask::SetApplicationStyleSheetRule(qApp, QStringLiteral("color:blue"), QStringLiteral("QToolTip"));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QToolTip{color:blue}"));
    vask::SetApplicationStyleSheetRule(qApp, QStringLiteral("font-size:12px"), QStringLiteral("QLabel"));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QToolTip{color:blue}QLabel{font-size:12px}"));
    // The application object is shared with the tests that follow, so its style sheet is put back.
    qApp->setStyleSheet(previous);
}

void TestWidgetUtils::flashLabelReturnsAtOnceAndGoes() {
    QWidget parent;
    parent.show();
    QCursor::setPos(200, 100);
    bool turnRan = false;
    QObject turnWatch; // ends the timer with this function, whatever fails first
    // A zero timer fires on the first turn of the event loop. If ShowFlashLabel ran a nested loop
    // or processed events, turnRan would be true on return.
    QTimer::singleShot(0, &turnWatch, [&turnRan] { turnRan = true; });

    vask::ShowFlashLabel(QStringLiteral("Paste failed."), QColor(255, 0, 0), QColor(255, 255, 255), &parent);

    // Back before the event loop turned even once, with the label still up.
    QVERIFY(!turnRan);
    const QList<QLabel*> labels = parent.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QPointer<QLabel> label = labels.first();
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Paste failed."));
    // The comparison is on the exact text, comment and spacing included. Colours given without an
    // alpha value come out with 255, fully opaque.
    QCOMPARE(label->styleSheet(), QStringLiteral("QLabel { /*font-weight: bold;*/ font-size: 16px; background-color : "
                                                 "rgba(255,0,0,255); color : rgba(255,255,255,255); }"));
    // 20 pixels right of the pointer; a window without a frame lies where it was moved.
    QCOMPARE(label->pos(), QPoint(220, 100));
    QCOMPARE(label->margin(), 5);
    // The label must not take activation away from the window the user is working in.
    QVERIFY(label->testAttribute(Qt::WA_ShowWithoutActivating));

    // Waits for the label to be deleted, not merely hidden; QTRY keeps the event loop turning so
    // the label's timer can fire.
    QTRY_VERIFY_WITH_TIMEOUT(label.isNull(), 5000);
}

void TestWidgetUtils::flashLabelSurvivesItsParent() {
    auto parent = std::make_unique<QWidget>();
    parent->show();
    vask::ShowFlashLabel(QStringLiteral("x"), Qt::black, Qt::white, parent.get());
    QPointer<QLabel> label = parent->findChild<QLabel*>();
    QVERIFY(label);
    // The label is a child of the parent, so it is deleted here while its timer is still pending.
    parent.reset();
    QVERIFY(label.isNull());
    // The timer fires after its label is gone; nothing may touch freed memory. A timer of the same
    // length started now fires after it.
    QObject context;
    bool fired = false;
    // Waiting for this timer keeps the test alive past the moment the label's own timer is due;
    // otherwise the test would end before the case could occur.
    QTimer::singleShot(vask::FlashLabelMilliseconds, &context, [&fired] { fired = true; });
    QTRY_VERIFY(fired);
}

void TestWidgetUtils::okCancelRow() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    vask::AddOkCancelButtons(&dialog, layout, &dialog, SLOT(accept()), SLOT(reject()));
    QPushButton* ok = ButtonWithText(dialog, QStringLiteral("OK"));
    QPushButton* cancel = ButtonWithText(dialog, QStringLiteral("Cancel"));
    QVERIFY(ok && cancel);
    QVERIFY(ok->isDefault());
    QVERIFY(ok->autoDefault());

    // The layout was empty before the call, so item 0 is the button row. It must be a nested
    // horizontal layout, or the cast gives null.
    auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    QVERIFY(row);
    QCOMPARE(row->contentsMargins(), QMargins(0, 20, 0, 0));
    QCOMPARE(row->count(), 3); // stretch, OK, Cancel: nothing after them
    // The leading stretch takes the spare width and pushes both buttons to the right edge.
    QVERIFY(row->itemAt(0)->spacerItem());
    QCOMPARE(row->itemAt(1)->widget(), ok);
    QCOMPARE(row->itemAt(2)->widget(), cancel);

    dialog.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting hid the dialog, so it is shown again before Cancel is clicked.
    dialog.show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestWidgetUtils::okCancelRowWithoutReceiver() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // With a null receiver the buttons are still created but stay unconnected, even though the
    // slot names exist on the dialog.
    vask::AddOkCancelButtons(&dialog, layout, nullptr, SLOT(accept()), SLOT(reject()));
    dialog.show();
    // -1 is neither Accepted (1) nor Rejected (0), so a result set by the click would be noticed.
    dialog.setResult(-1);
    QTest::mouseClick(ButtonWithText(dialog, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), -1);
    QVERIFY(dialog.isVisible());
}

void TestWidgetUtils::singleButtonRows_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Runs once for each button kind; both helpers must produce the same row apart from the button
// text.
void TestWidgetUtils::singleButtonRows() {
    QFETCH(bool, ok);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    Receiver receiver;
    if (ok) {
        vask::AddOkButton(&window, layout, &receiver, SLOT(OnTriggered()));
    } else {
        vask::AddCancelButton(&window, layout, &receiver, SLOT(OnTriggered()));
    }
    QCOMPARE(Buttons(window).size(), 1);
    QPushButton* button = Buttons(window).first();
    QCOMPARE(button->text(), ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 3); // stretch, button, stretch: centred
    QCOMPARE(row->itemAt(1)->widget(), button);
    QCOMPARE(row->contentsMargins(), QMargins(0, 20, 0, 0));
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one call: a connection made twice would count 2, a missing one 0.
    QCOMPARE(receiver.calls, 1);
}

void TestWidgetUtils::replaceShortcut() {
    QWidget window;
    Receiver receiver;
    QShortcut* shortcut = nullptr;
    // The pointer starts as null, so there is nothing to replace; the call creates the shortcut
    // and stores it in the caller's variable.
    QVERIFY(vask::ReplaceShortcut(shortcut, Qt::CTRL | Qt::Key_F, &receiver, SLOT(OnTriggered()), &window));
    QPointer<QShortcut> first = shortcut;
    QVERIFY(shortcut);
    QCOMPARE(shortcut->key(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(shortcut->context(), Qt::WindowShortcut);
    QCOMPARE(shortcut->parent(), &window);

    QVERIFY(vask::ReplaceShortcut(shortcut, Qt::Key_F3, &receiver, SLOT(OnTriggered()), &window));
    // The old shortcut is already deleted when the call returns, not left for the event loop to
    // remove later.
    QVERIFY(first.isNull());
    QCOMPARE(shortcut->key(), QKeySequence(Qt::Key_F3));

    window.show();
    window.activateWindow();
    // A shortcut with window context fires only while its window is active, so the keys must wait
    // for activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(receiver.calls, 1);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    // The count stays at 1, because Ctrl+F went away with the first shortcut.
    QCOMPARE(receiver.calls, 1);
}

void TestWidgetUtils::inputMethodOff() {
    QLineEdit first;
    QLineEdit second;
    QVERIFY(first.testAttribute(Qt::WA_InputMethodEnabled));
    vask::DisableInputMethod(&first);
    // The second overload takes an object before the widget; the test object serves here, so that
    // argument need not be a widget.
    vask::DisableInputMethod(this, &second);
    QVERIFY(!first.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!second.testAttribute(Qt::WA_InputMethodEnabled));
}

void TestWidgetUtils::primaryScreenMapping() {
    // One screen at ratio 1 offscreen: the mapping keeps the point.
    QWidget window;
    window.show();
    QCOMPARE(vask::MapPointToPrimaryScreen(&window, QPoint(123, 45)), QPoint(123, 45));
    // Without a widget there is no screen to map from, and the point comes back unchanged.
    QCOMPARE(vask::MapPointToPrimaryScreen(nullptr, QPoint(7, 8)), QPoint(7, 8));
}

// The expected values follow one rule for each coordinate: (point - origin) * screenRatio /
// primaryRatio, cut to a whole number, plus origin / primaryRatio, cut as well.
void TestWidgetUtils::mappingBetweenRatios_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<double>("screenRatio");
    QTest::addColumn<double>("primaryRatio");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("ratio 1 everywhere keeps the point")
        << QPoint(2100, 40) << QPoint(1920, 0) << 1.0 << 1.0 << QPoint(2100, 40);
    // x: the offset 2100 - 1920 = 180 keeps its size under equal ratios, the origin becomes 960,
    // and 180 + 960 = 1140.
    QTest::newRow("equal ratios of 2: only the origin is scaled")
        << QPoint(2100, 40) << QPoint(1920, 0) << 2.0 << 2.0 << QPoint(1140, 40);
    // The offset (100, 50) grows to (150, 75), and the origin stays at 1920, giving 2070.
    QTest::newRow("screen at 1.5 beside a primary at 1")
        << QPoint(2020, 50) << QPoint(1920, 0) << 1.5 << 1.0 << QPoint(2070, 75);
    // The offset 101 halves to 50.5 and is cut to 50; with the origin at 960 that makes 1010.
    QTest::newRow("screen at 1 beside a primary at 2: the origin halves too")
        << QPoint(2021, 10) << QPoint(1920, 0) << 1.0 << 2.0 << QPoint(1010, 5);
    // 3 * 1.25 = 3.75 is cut to 3; rounding would give 4.
    QTest::newRow("offset truncated before the origin is added")
        << QPoint(3, 3) << QPoint(0, 0) << 1.25 << 1.0 << QPoint(3, 3);
    QTest::newRow("half an origin pixel is dropped") << QPoint(101, 0) << QPoint(101, 0) << 1.0 << 2.0 << QPoint(50, 0);
    QTest::newRow("screen left of the primary")
        << QPoint(-1279, 7) << QPoint(-1280, 0) << 2.0 << 1.0 << QPoint(-1278, 14);
    // The offset -1 halves to -0.5, which is cut to 0, so x is 50. Rounding down, or adding the
    // origin before cutting, would give 49.
    QTest::newRow("negative offsets truncate toward zero")
        << QPoint(99, 0) << QPoint(100, 0) << 1.0 << 2.0 << QPoint(50, 0);
}

void TestWidgetUtils::mappingBetweenRatios() {
    QFETCH(QPoint, point);
    QFETCH(QPoint, origin);
    QFETCH(double, screenRatio);
    QFETCH(double, primaryRatio);
    QFETCH(QPoint, expected);
    QCOMPARE(vask::MapPointBetweenRatios(point, origin, screenRatio, primaryRatio), expected);
}

LUMO_TEST_MAIN(TestWidgetUtils)
#include "tst_widget_utils.moc"
