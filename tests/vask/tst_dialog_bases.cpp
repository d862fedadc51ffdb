/*
 * Drives three dialog base classes through small concrete subclasses and checks which keys accept
 * or reject them, when Initialize runs and when a closed window is deleted. The modal dialogs live
 * on the test's stack, while the tool windows are created with new and watched through a QPointer,
 * because closing them leads to their deletion. The subclasses expose widgets and counters, so a
 * test sends input to a widget and then reads signal spies, visibility and those counters. The
 * order is to show, wait for exposure, then send keys; deferred work such as Initialize and
 * deletion needs further turns of an event loop.
 */
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/dialogs/pdialog_base.h"
#include "core/dialogs/pmodeless_dialog_base.h"
#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace vask;

namespace {

// A modal dialog with a line edit and an OK button as its default button.
class EditDialog : public PDialogBase {
public:
    EditDialog(bool enterKeyPasses, bool keepFixedSizeHint = true)
        : PDialogBase(QStringLiteral("Edit"), enterKeyPasses, keepFixedSizeHint, nullptr) {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        ok = new QPushButton(QStringLiteral("OK"), this);
        // A Return or Enter that reaches QDialog clicks the default button, and the click is
        // connected to accept(). The accepted signal therefore tells whether the base class let
        // the key through.
        ok->setDefault(true);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    int initializeCount = 0;
    bool visibleAtInitialize = false;
    QLineEdit* edit;
    QPushButton* ok;

protected:
    void Initialize() override {
        ++initializeCount;
        // Recorded during the call, because checking visibility later could not tell whether the
        // window was already up when Initialize ran.
        visibleAtInitialize = isVisible();
    }
};

// A modal dialog whose table edits in cell widgets: a name, a read-only caption and a count; a line
// edit outside the table.
class CellDialog : public PDialogBase {
public:
    CellDialog()
        : PDialogBase(QStringLiteral("Cells"), false, true, nullptr) {
        auto* layout = new QVBoxLayout(this);
        table = new QTableWidget(1, 3, this);
        // The cell widgets are created without a parent because setCellWidget hands them to the
        // table, which then owns them. The starting values "a" and 3 are the ones the Escape test
        // expects to see again.
        auto* name = new QLineEdit(QStringLiteral("a"));
        auto* caption = new QLineEdit(QStringLiteral("caption"));
        caption->setReadOnly(true);
        auto* count = new QSpinBox;
        count->setValue(3);
        table->setCellWidget(0, 0, name);
        table->setCellWidget(0, 1, caption);
        table->setCellWidget(0, 2, count);
        layout->addWidget(table);
        outside = new QLineEdit(this);
        layout->addWidget(outside);
    }

    QWidget* Cell(int column) const { return table->cellWidget(0, column); }
    // Reads the displayed text, so a spin box and a line edit compare as strings in one test
    // column. Whatever is not a spin box is taken to be a line edit and dereferenced unchecked, so
    // the column must be 0, 1 or 2.
    QString Shown(int column) const {
        if (const auto* spin = qobject_cast<const QSpinBox*>(Cell(column)))
            return spin->text();
        return qobject_cast<const QLineEdit*>(Cell(column))->text();
    }

    QTableWidget* table;
    QLineEdit* outside;

protected:
    void Initialize() override {}
};

// Where the focus goes between two bursts of typing into the cell.
enum class Between { Nothing, OtherWindow, WidgetOutside };

// Mirrors the layout of EditDialog on the modeless base, so the same keystroke can be sent to both
// and the outcomes compared.
class ToolDialog : public PModelessDialogBase {
public:
    ToolDialog(bool enterKeyPasses)
        : PModelessDialogBase(QStringLiteral("Tool"), enterKeyPasses, nullptr) {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    void Retranslate() override {}
    void UpdateShortcuts() override {}
    // Passes the request on to QWidget. The temporary dialog behaves differently: its inherited
    // SetEnabled(false) leaves the window enabled.
    void SetEnabled(bool enabled) override { setEnabled(enabled); }

    int initializeCount = 0;
    QLineEdit* edit;

protected:
    void Initialize() override { ++initializeCount; }
};

// Overrides just Initialize; the Retranslate, UpdateShortcuts and SetEnabled calls that its test
// makes run the inherited versions.
class TempDialog : public PTempModelessDialogBase {
public:
    TempDialog()
        : PTempModelessDialogBase(QStringLiteral("Temp"), false, nullptr) {}

protected:
    void Initialize() override {}
};

// A tool window whose button runs an event loop of its own, as a menu opened from a button does; the
// code under the loop goes on once it ends.
class LoopingToolDialog : public PModelessDialogBase {
public:
    LoopingToolDialog()
        : PModelessDialogBase(QStringLiteral("Looping"), false, nullptr) {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Menu"), this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, &LoopingToolDialog::RunLoop);
    }

    void Retranslate() override {}
    void UpdateShortcuts() override {}
    void SetEnabled(bool enabled) override { setEnabled(enabled); }

    // Runs inside the loop; the loop ends when it quits it.
    std::function<void(QEventLoop&)> inLoop;
    QPushButton* button;
    // Goes up after the nested loop has returned, so a value of 1 shows that the code under the
    // loop ran to its end on a living dialog.
    int loopsEnded = 0;

protected:
    void Initialize() override {}

private:
    // Blocks inside the button's clicked signal until inLoop quits the loop. inLoop must be set
    // before the click, since calling an empty std::function throws.
    void RunLoop() {
        QEventLoop loop;
        // The call is queued because quitting a loop before exec() has no effect. The function is
        // copied into the lambda, so the running callback does not depend on the dialog's member.
        QTimer::singleShot(0, &loop, [play = inLoop, &loop] { play(loop); });
        loop.exec();
        // Writes to the dialog after the nested loop, so a dialog closed in that loop must not be
        // destroyed before this point.
        ++loopsEnded;
    }
};

// Runs `play` inside an event loop of its own and returns when it quits the loop.
void InOuterLoop(const std::function<void(QEventLoop&)>& play) {
    QEventLoop loop;
    // Capturing play by reference works because this function does not return before the loop
    // ends. play has to call quit() on the loop it is given, or exec() keeps running.
    QTimer::singleShot(0, &loop, [&loop, &play] { play(loop); });
    loop.exec();
}

} // namespace

// Lets the test table carry the enum inside a QVariant. The macro specialises a Qt template, so it
// stands at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Between)

class TestDialogBases : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix to fill a table, then runs the slot of the same
    // name once per row. Slots without such a partner run once.
    void windowFlags_data();
    void windowFlags();
    void returnKeyInLineEdit_data();
    void returnKeyInLineEdit();
    void escapeRejectsModalOnly_data();
    void escapeRejectsModalOnly();
    void escapeInACellWidget_data();
    void escapeInACellWidget();
    void initializeRunsOnceAfterShow();
    void initializeRunsInsideExec();
    void titleBarCloseEmitsClosedOnceAndDeletes();
    void tempDialogKeepsModelessRules();
    void closedInsideALoopOverItsCode_data();
    void closedInsideALoopOverItsCode();
};

void TestDialogBases::windowFlags_data() {
    QTest::addColumn<bool>("keepFixedSizeHint");
    QTest::newRow("fixed-size hint kept") << true;
    QTest::newRow("fixed-size hint dropped") << false;
}

void TestDialogBases::windowFlags() {
    QFETCH(bool, keepFixedSizeHint);
    EditDialog dialog(false, keepFixedSizeHint);
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The column value is itself the expected state of this flag. The checks below do not depend
    // on the row, so dropping the hint must leave the other flags as they are.
    QCOMPARE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint), keepFixedSizeHint);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // windowType() strips the hint bits, which allows an exact comparison with Qt::Dialog.
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit"));
}

// The main Return key and the keypad Enter key have different key codes, so both are tried with
// each setting.
void TestDialogBases::returnKeyInLineEdit_data() {
    QTest::addColumn<bool>("enterKeyPasses");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Return dropped") << false << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter dropped") << false << int(Qt::Key_Enter) << false;
    QTest::newRow("Return passes") << true << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter passes") << true << int(Qt::Key_Enter) << true;
}

void TestDialogBases::returnKeyInLineEdit() {
    QFETCH(bool, enterKeyPasses);
    QFETCH(int, key);
    QFETCH(bool, accepted);

    EditDialog modal(enterKeyPasses);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    modal.activateWindow();
    modal.edit->setFocus();
    QSignalSpy modalAccepted(&modal, &QDialog::accepted);
    QTest::keyClick(modal.edit, Qt::Key(key));
    QCOMPARE(modalAccepted.count(), accepted ? 1 : 0);
    // accept() hides the dialog, so a dropped key must leave it on screen as well as emit nothing.
    QCOMPARE(modal.isVisible(), !accepted);

    auto* tool = new ToolDialog(enterKeyPasses);
    QPointer<ToolDialog> guard(tool);
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    tool->activateWindow();
    tool->edit->setFocus();
    QSignalSpy toolAccepted(tool, &QDialog::accepted);
    QTest::keyClick(tool->edit, Qt::Key(key));
    QCOMPARE(toolAccepted.count(), accepted ? 1 : 0);
    // Works whether or not the accepted window has already deleted itself: the guard is then null,
    // and deleting null does nothing. If a deferred deletion is still pending, Qt discards it
    // together with the object.
    delete guard.data();
}

void TestDialogBases::escapeRejectsModalOnly_data() {
    QTest::addColumn<bool>("enterKeyPasses");
    QTest::newRow("enter keys dropped") << false;
    QTest::newRow("enter keys pass") << true;
}

void TestDialogBases::escapeRejectsModalOnly() {
    QFETCH(bool, enterKeyPasses);

    EditDialog modal(enterKeyPasses);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QSignalSpy rejected(&modal, &QDialog::rejected);
    // The key goes to the child that would hold the focus, not to the dialog, so the test covers
    // the way from the line edit up to the dialog.
    QTest::keyClick(modal.edit, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!modal.isVisible());

    auto* tool = new ToolDialog(enterKeyPasses);
    QPointer<ToolDialog> guard(tool);
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QSignalSpy toolRejected(tool, &QDialog::rejected);
    QSignalSpy closed(tool, &PModelessDialogBase::ClosedSignal);
    QTest::keyClick(tool->edit, Qt::Key_Escape);
    // The missing signals alone would not reveal a window that was silently hidden, hence the
    // visibility check after them.
    QCOMPARE(toolRejected.count(), 0);
    QCOMPARE(closed.count(), 0);
    QVERIFY(tool->isVisible());
    // The tool window is still open and has no parent, so the test has to delete it.
    delete guard.data();
}

void TestDialogBases::escapeInACellWidget_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Between>("between");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("name typed into")                 << 0 << Between::Nothing       << false << "a";
    // Switching windows does not set a new starting value: "a" becomes "az", then "azy" after the
    // return, and Escape goes back to "a".
    QTest::newRow("name, another window between")    << 0 << Between::OtherWindow   << false << "a";
    // Moving to another widget of the dialog ends the edit, so "az" is the value held when the
    // focus returns. Typing makes it "azy", and Escape takes back the "y" alone.
    QTest::newRow("name, left for a widget and back") << 0 << Between::WidgetOutside << false << "az";
    // A spin box refuses letters, so its text is 3 throughout; the row shows that the first Escape
    // stays with the cell and does not reject the dialog.
    QTest::newRow("count typed into")                << 2 << Between::Nothing       << false << "3";
    // A read-only edit ignores the typed letters, so there is nothing to give back and the first
    // Escape already rejects.
    QTest::newRow("read-only caption")               << 1 << Between::Nothing       << true  << "caption";
    // clang-format on
}

// Escape in a cell being typed into gives the cell back the value it had when it took the focus,
// from where the typing began in this dialog, and hands the focus to the table; the next Escape,
// like one on a caption, cancels the dialog.
void TestDialogBases::escapeInACellWidget() {
    QFETCH(int, column);
    QFETCH(Between, between);
    QFETCH(bool, rejected);
    QFETCH(QString, shown);

    CellDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A widget reports hasFocus() only while its window is active, so activation comes before the
    // focus checks.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy rejections(&dialog, &QDialog::rejected);
    QWidget* cell = dialog.Cell(column);
    cell->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(cell->hasFocus());
    // Puts the cursor at the end and clears a selection, so the "z" is appended and gives "az"
    // instead of replacing the "a".
    QTest::keyClick(cell, Qt::Key_End);
    QTest::keyClicks(cell, QStringLiteral("z"));
    // Declared ahead of the switch because C++ does not allow a jump to a later case label past
    // its construction in the same scope.
    QWidget other;
    switch (between) {
    case Between::Nothing:
        break;
    case Between::OtherWindow:
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        // Waits until the activation has really moved; otherwise switching straight back could
        // leave the cell without ever losing the focus.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QApplication::setActiveWindow(&dialog);
        QTRY_VERIFY(cell->hasFocus());
        break;
    case Between::WidgetOutside:
        dialog.outside->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dialog.outside->hasFocus());
        cell->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(cell->hasFocus());
        break;
    }
    QTest::keyClicks(cell, QStringLiteral("y"));

    // Sent to the current focus widget, as a real key press would be. The second Escape below
    // therefore lands on the table, which has taken the focus by then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QCOMPARE(rejections.count(), rejected ? 1 : 0);
    QCOMPARE(dialog.Shown(column), shown);
    if (rejected)
        return;
    QVERIFY(dialog.table->hasFocus());
    QCOMPARE(dialog.table->currentColumn(), column);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rejections.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestDialogBases::initializeRunsOnceAfterShow() {
    EditDialog dialog(false);
    dialog.show();
    // Still 0 directly after show(), so Initialize is not called from within show() but on a later
    // turn of the event loop.
    QCOMPARE(dialog.initializeCount, 0);
    QTRY_COMPARE(dialog.initializeCount, 1);
    QVERIFY(dialog.visibleAtInitialize);
    // Gives a second queued call the chance to run before the counter is read again.
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(dialog.initializeCount, 1);
}

void TestDialogBases::initializeRunsInsideExec() {
    EditDialog dialog(false);
    int countAtExec = -1;
    // Queued before exec() starts, so it fires inside the dialog's own loop. Reading a count of 1
    // there proves that Initialize came first, and accept() is what lets exec() return.
    QTimer::singleShot(0, &dialog, [&] {
        countAtExec = dialog.initializeCount;
        dialog.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(countAtExec, 1);
    QVERIFY(dialog.visibleAtInitialize);
}

void TestDialogBases::titleBarCloseEmitsClosedOnceAndDeletes() {
    auto* tool = new ToolDialog(false);
    QPointer<ToolDialog> guard(tool);
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QSignalSpy closed(tool, &PModelessDialogBase::ClosedSignal);
    // What the title-bar button does: a spontaneous close request through the window system.
    QVERIFY(tool->close());
    QCOMPARE(closed.count(), 1);
    // Deletion is deferred: the object still exists when close() returns, and goes once
    // QTRY_VERIFY turns the event loop.
    QVERIFY(!guard.isNull());
    QVERIFY(!tool->isVisible());
    QTRY_VERIFY(guard.isNull());
}

void TestDialogBases::tempDialogKeepsModelessRules() {
    auto* temp = new TempDialog;
    QPointer<TempDialog> guard(temp);
    temp->show();
    QVERIFY(QTest::qWaitForWindowExposed(temp));
    temp->Retranslate();
    temp->UpdateShortcuts();
    temp->SetEnabled(false);
    // The request to disable the window is ignored, so it still takes the input that follows.
    QVERIFY(temp->isEnabled());
    QTest::keyClick(temp, Qt::Key_Escape);
    QVERIFY(temp->isVisible());
    temp->close();
    QTRY_VERIFY(guard.isNull());
}

void TestDialogBases::closedInsideALoopOverItsCode_data() {
    QTest::addColumn<bool>("shownInOuterLoop");
    QTest::addColumn<bool>("closedInItsOwnLoop");
    // A close reaches a tool window inside a loop it opened (a window manager's close while its menu
    // is up): it lives until that loop has ended and the code under it has returned.
    QTest::newRow("closed in the loop its button opened") << false << true;
    // Opened from inside a menu's loop, then living on after it: its own loops are the ones to wait for.
    QTest::newRow("shown in another loop, closed in the loop its button opened later") << true << true;
    // The ordinary case: shown and closed in the same loop, it goes on that loop's next turn.
    QTest::newRow("shown and closed inside another loop") << true << false;
}

void TestDialogBases::closedInsideALoopOverItsCode() {
    QFETCH(bool, shownInOuterLoop);
    QFETCH(bool, closedInItsOwnLoop);
    QPointer<LoopingToolDialog> tool;
    // A failing QVERIFY in a lambda leaves just the lambda, so the test checks the pointer again
    // before using it.
    const auto show = [&tool] {
        tool = new LoopingToolDialog;
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
    };
    if (shownInOuterLoop) {
        InOuterLoop([&](QEventLoop& loop) {
            // Quits the outer loop on each way out, including the early return of a failed check,
            // which would otherwise leave the loop running for good.
            const auto quit = qScopeGuard([&loop] { loop.quit(); });
            show();
            if (!closedInItsOwnLoop) {
                tool->close();
                QTRY_VERIFY(tool.isNull());
            }
        });
        // In this row the window is already gone, so there is no button left to click.
        if (!closedInItsOwnLoop)
            return;
        QVERIFY(QTest::qWaitForWindowExposed(tool));
    } else {
        show();
    }
    QVERIFY(tool);
    QSignalSpy closed(tool, &PModelessDialogBase::ClosedSignal);
    bool aliveAfterClose = false;
    tool->inLoop = [&tool, &aliveAfterClose](QEventLoop& loop) {
        // Runs below the button's clicked handler, with RunLoop still on the call stack.
        tool->close();
        // Turns of the inner loop, the deferred deletions they deliver included.
        QTest::qWait(50);
        aliveAfterClose = !tool.isNull() && !tool->isVisible();
        loop.quit();
    };
    // Returns after RunLoop has finished, so aliveAfterClose is already set on the next line.
    QTest::mouseClick(tool->button, Qt::LeftButton);
    QVERIFY(aliveAfterClose);
    QCOMPARE(closed.count(), 1);
    QVERIFY(tool);
    // Reading the counter needs a living dialog: deletion has to wait for the click to return, and
    // happens in the turns of the loop made below.
    QCOMPARE(tool->loopsEnded, 1);
    QTRY_VERIFY(tool.isNull());
}

LUMO_TEST_MAIN(TestDialogBases)
#include "tst_dialog_bases.moc"
