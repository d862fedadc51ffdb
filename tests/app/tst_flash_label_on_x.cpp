// The flash message on a virtual X server, with keys and clicks from the X server (XTEST) as a
// user's come: while it is up the keyboard and the mouse still reach the window under it and a
// dialog that opens meanwhile, and it goes at its time while that dialog's loop runs on.

#include "common/test_main.h"
#include "core/gui/pflash_label.h"
#include "x11_clicks.h"
#include "x11_connection.h"
#include "x11_input.h"
#include <X11/keysym.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window of a line edit above an OK button.
struct Form {
    explicit Form(QWidget* window)
        : edit(new QLineEdit(window))
        , buttons(new QDialogButtonBox(QDialogButtonBox::Ok, window)) {
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(edit);
        layout->addWidget(buttons);
    }
    QPushButton* Ok() const { return buttons->button(QDialogButtonBox::Ok); }

    QLineEdit* edit;
    QDialogButtonBox* buttons;
};

// Gives the window the input focus, as a window manager does for a window mapped or clicked.
bool Focus(QWidget* window) {
    X11Connection connection;
    if (!connection.display)
        return false;
    XSetInputFocus(connection.display, ::Window(window->winId()), RevertToParent, CurrentTime);
    XSync(connection.display, False);
    return QTest::qWaitForWindowActive(window, 3000);
}

// The flash, shown with the pointer far from the windows the test types and clicks into.
QPointer<QLabel> ShowFlash(QWidget* parent) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.right() - 300, screen.bottom() - 100);
    vask::ShowFlashLabel(QStringLiteral("After Effects key copied."), Qt::red, Qt::white, parent);
    return parent->findChild<QLabel*>();
}

} // namespace

class TestFlashLabelOnX : public QObject {
    Q_OBJECT

private slots:
    void inputUnderTheFlashReachesTheWindow();
    void dialogOpenedDuringTheFlashGetsItsInput();
};

// Typed and clicked into the window the flash came up over, while it is up.
void TestFlashLabelOnX::inputUnderTheFlashReachesTheWindow() {
    QWidget window;
    Form form(&window);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Focus(&window));
    form.edit->setFocus();
    QTRY_VERIFY(form.edit->hasFocus());

    QPointer<QLabel> label;
    int clicks = 0;
    bool flashUpAtInput = false;
    connect(form.Ok(), &QPushButton::clicked, [&] {
        ++clicks;
        flashUpAtInput = flashUpAtInput || (label && label->isVisible());
    });
    connect(form.edit, &QLineEdit::textChanged,
            [&] { flashUpAtInput = flashUpAtInput || (label && label->isVisible()); });
    label = ShowFlash(&window);
    QVERIFY(label && label->isVisible());
    xinput::TapKey(XK_a);
    xinput::ClickAt(form.Ok(), form.Ok()->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(clicks == 1 && !form.edit->text().isEmpty(), 2000);
    QCOMPARE(form.edit->text(), QStringLiteral("a"));
    QCOMPARE(clicks, 1);
    if (!flashUpAtInput)
        QSKIP("the key and the click came only after the flash had gone");
}

// A dialog opens while the flash is up, as a message box may right after a copy: its first key and
// its first click are its own, and the flash goes at its time while the dialog is still up.
void TestFlashLabelOnX::dialogOpenedDuringTheFlashGetsItsInput() {
    QWidget window;
    window.move(100, 100);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Focus(&window));

    QDialog dialog(&window);
    Form form(&dialog);
    connect(form.buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QElapsedTimer clock;
    clock.start();
    const QPointer<QLabel> label = ShowFlash(&window);
    QVERIFY(label && label->isVisible());
    bool activated = false;
    bool upAfterItsTime = true;
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitForWindowExposed(&dialog))
            return;
        activated = Focus(&dialog);
        xinput::TapKey(XK_b);
        QTRY_VERIFY_WITH_TIMEOUT(!form.edit->text().isEmpty(), 1000);
        QTest::qWait(vask::FlashLabelMilliseconds + 300 - int(clock.elapsed()));
        upAfterItsTime = label && label->isVisible();
        xinput::ClickAt(form.Ok(), form.Ok()->rect().center());
    });
    // A dialog the flash kept from its input would stay; it is given up on.
    QTimer::singleShot(6000, &dialog, &QDialog::reject);
    const int result = dialog.exec();

    QVERIFY2(activated, "the dialog never became the active window");
    QCOMPARE(form.edit->text(), QStringLiteral("b"));
    QVERIFY2(!upAfterItsTime, "the flash was still up past its time");
    QCOMPARE(result, int(QDialog::Accepted));
}

LUMO_TEST_MAIN(TestFlashLabelOnX)
#include "tst_flash_label_on_x.moc"
