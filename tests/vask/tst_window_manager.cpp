/*
 * Drives PWindowManager through the separate-window, dock and multi-document areas and checks what
 * real Qt windows do in each. A test picks an area, registers a main window through OpenMain or by
 * hand, opens tool windows or modeless runs on top, and then compares geometry, window counts,
 * enabled states and the shared hook log. The manager, the text catalogue and the log are
 * process-wide, so init and cleanup reset them around each data row. Area numbers appear bare in
 * places: 0 is multi-document, 1 separate windows, 2 dock. Dialog runs block in ExecModeless, so
 * the code that inspects and ends them is queued on a timer first.
 */
#include "common/test_main.h"
#include "core/windows/pdock_sub_window.h"
#include "window_test_widgets.h"

#include <QDockWidget>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

using namespace vask;
using namespace windowtest;

namespace {

PWindowManager& Manager() {
    return PWindowManager::Instance();
}

// Shared rows for tests that must hold in all three areas. The enum values are cast to int because
// the column is declared as int, and QFETCH needs the same type.
void AddAreaRows() {
    QTest::addColumn<int>("areaType");
    QTest::newRow("separate windows") << int(PWindowManager::SingleWindowArea);
    QTest::newRow("dock") << int(PWindowManager::DockWindowArea);
    QTest::newRow("multi-document") << int(PWindowManager::MultiWindowArea);
}

// Ends a dialog run by ExecModeless the way a user does: OK, Cancel or the title bar's close button.
void EndRun(QDialog* dialog, const QString& route) {
    if (route == QLatin1String("accept")) {
        dialog->accept();
    } else if (route == QLatin1String("reject")) {
        // In the dock area the close request has to go to the surrounding dock widget, which is
        // what carries the title bar. DockOf returns null in the other areas, so there the dialog
        // itself is closed.
        dialog->reject();
    } else if (QDockWidget* dock = DockOf(dialog)) {
        dock->close();
    } else {
        dialog->close();
    }
}

// Delivers pending deleteLater calls at once. processEvents alone may hold deferred deletes back
// until control returns to the event loop level they were posted from, so they are sent explicitly
// first; the second call then handles whatever those deletions posted.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each data row, not just around each test function, so
    // no row inherits windows or language from the one before. A slot with the _data suffix
    // supplies the rows of the test it is named after.
    void init();
    void cleanup();

    void setAreaType_data();
    void setAreaType();
    void closingToolWindowLowersCount_data();
    void closingToolWindowLowersCount();
    void openSubWindowSizesAndNames();
    void openFixedSizeSubWindowFixesLayout();
    void execModelessEndsOnEveryRoute_data();
    void execModelessEndsOnEveryRoute();
    void execModelessSurvivesDeletedDialog();
    void execModelessNestedRuns_data();
    void execModelessNestedRuns();
    void centerSubWindow_data();
    void centerSubWindow();
    void centerInMultiArea();
    void retranslateAllMainFirstOnce_data();
    void retranslateAllMainFirstOnce();
    void updateShortcutsAllMainFirst_data();
    void updateShortcutsAllMainFirst();
    void closeAllForgetsDeletedWindows_data();
    void closeAllForgetsDeletedWindows();
    void dockAllowedAreasZeroOnlyFloats();
    void multiAreaShowsMainWindowMaximised();
    void dockOffersToggleActionToMenuBar();

private:
    // Builds the main window of the given area and registers it.
    MainWindow* OpenMain(int areaType);

    // Owned by the fixture rather than by the manager, so it survives a change of area and is
    // destroyed in cleanup even when a failed check returns early from a test.
    std::unique_ptr<MainWindow> main;
    // The catalogue language found by init, put back by cleanup.
    int savedLanguage = 0;
};

void TestWindowManager::init() {
    Log().clear();
    AddTitleTexts();
    savedLanguage = TextCatalogue::Instance().Language();
    // The first titles checked are Japanese, so a later switch to English gives a visible
    // difference.
    TextCatalogue::Instance().SetLanguage(TextCatalogue::Japanese);
}

void TestWindowManager::cleanup() {
    // Order matters: the main window and its children go first, then the deferred deletes are
    // delivered while the area they were opened in is still current, and last the manager returns
    // to separate windows for the next row.
    main.reset();
    FlushDeletes();
    Manager().SetAreaType(PWindowManager::SingleWindowArea);
    TextCatalogue::Instance().SetLanguage(savedLanguage);
}

// The area is chosen before the window is built and registered, since registration goes to the
// current area and SetAreaType to another one drops the records. On return the main window is
// shown and counts as one window. The returned pointer stays owned by the fixture.
MainWindow* TestWindowManager::OpenMain(int areaType) {
    Manager().SetAreaType(areaType);
    main = std::make_unique<MainWindow>();
    main->setGeometry(100, 100, 640, 480);
    Manager().OpenMainWindow(main.get(), QIcon());
    Manager().ShowMainWindow();
    return main.get();
}

void TestWindowManager::setAreaType_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("expected");
    // The columns are the area set first, the value set next and the area expected afterwards.
    // Values outside 0 to 2 are ignored: after 1 then 3 the area is still 1.
    QTest::newRow("dock replaces separate") << 1 << 2 << 2;
    QTest::newRow("multi replaces dock") << 2 << 0 << 0;
    QTest::newRow("3 changes nothing") << 1 << 3 << 1;
    QTest::newRow("-1 changes nothing") << 2 << -1 << 2;
    QTest::newRow("separate replaces multi") << 0 << 1 << 1;
}

void TestWindowManager::setAreaType() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, expected);
    OpenMain(first);
    // Held in a QPointer because replacing a multi-document area deletes the tool, and the test
    // has to notice that instead of reading a dangling pointer.
    QPointer<ToolDialog> tool = new ToolDialog(QStringLiteral("a"), main.get());
    Manager().OpenSubWindow(tool, QSize(100, 100), QStringLiteral("a"), nullptr, Qt::RightDockWidgetArea);
    QCOMPARE(Manager().WindowCount(), 2);

    Manager().SetAreaType(second);
    QCOMPARE(Manager().AreaType(), expected);
    // A new area starts empty; an ignored value keeps the windows.
    const bool replaced = second == expected;
    // Going from 1 to 2 expects a count of 1, from 2 to 0 expects 0, and from 1 to 3 keeps both
    // windows, so 2. The fresh separate and dock areas thus already report one window before any
    // main window is registered in them, the multi-document area none.
    QCOMPARE(Manager().WindowCount(), replaced ? (expected == 0 ? 0 : 1) : 2);
    // The main window outlives any area; a multi-document area's frames take their tool windows along.
    QVERIFY(main->parentWidget() == nullptr || !replaced);
    QCOMPARE(tool.isNull(), replaced && first == PWindowManager::MultiWindowArea);
    // The tool survives when the value was ignored or the old area was not multi-document, so it
    // is deleted here. Where it is already gone the pointer is null and delete does nothing.
    delete tool.data();
}

void TestWindowManager::closingToolWindowLowersCount_data() {
    AddAreaRows();
}

void TestWindowManager::closingToolWindowLowersCount() {
    QFETCH(int, areaType);
    OpenMain(areaType);
    QCOMPARE(Manager().WindowCount(), 1);

    QPointer<ToolDialog> a = new ToolDialog(QStringLiteral("a"), main.get());
    QPointer<ToolDialog> b = new ToolDialog(QStringLiteral("b"), main.get());
    Manager().OpenSubWindow(a, QSize(200, 100), QStringLiteral("a"), nullptr, Qt::RightDockWidgetArea)->Show();
    Manager().OpenSubWindow(b, QSize(200, 100), QStringLiteral("b"), nullptr, Qt::RightDockWidgetArea)->Show();
    QCOMPARE(Manager().WindowCount(), 3);

    // close returns true once the close is accepted, but the dialog is deleted later from the
    // event loop, hence the QTRY checks that keep processing events. The second window is closed
    // separately to show that the count drops by one each time, 3 to 2 to 1.
    QVERIFY(a->close());
    QTRY_VERIFY(a.isNull());
    QTRY_COMPARE(Manager().WindowCount(), 2);
    QVERIFY(b->close());
    QTRY_VERIFY(b.isNull());
    QTRY_COMPARE(Manager().WindowCount(), 1);

    // The records are gone with their windows: a retranslation reaches the main window only.
    Log().clear();
    Manager().RetranslateAll();
    QCOMPARE(Log(), QStringList{QStringLiteral("main Retranslate")});
}

void TestWindowManager::openSubWindowSizesAndNames() {
    OpenMain(PWindowManager::SingleWindowArea);
    auto* tool = new ToolDialog(QStringLiteral("a"), main.get());
    // The dialog starts out with the fixed-size hint. Opening it through OpenSubWindow must remove
    // the hint, because the caller gives an explicit size, and must still leave the window type a
    // dialog.
    QVERIFY(tool->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    Log().clear();
    PSubWindowBase* record = Manager().OpenSubWindow(tool, QSize(321, 123), QStringLiteral("finder"), nullptr, 0);
    QCOMPARE(record->Widget(), tool);
    // With separate windows there is no wrapper, so frame and content are the same widget. In the
    // other areas the frame is a QDockWidget or a QMdiSubWindow.
    QCOMPARE(record->FrameWidget(), tool);
    QCOMPARE(record->Kind(), int(PSubWindowBase::ToolWindowKind));
    QCOMPARE(tool->size(), QSize(321, 123));
    QCOMPARE(tool->objectName(), QStringLiteral("finder"));
    QVERIFY(!tool->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(tool->windowType(), Qt::Dialog);
    // Translated before it is shown, and nothing is shown yet.
    QCOMPARE(Log(), QStringList{QStringLiteral("a Retranslate")});
    QCOMPARE(tool->windowTitle(), QStringLiteral("ツール a"));
    QVERIFY(!tool->isVisible());
    // Moved while still hidden: showing the window must keep the position that was set beforehand.
    record->Move(QPoint(30, 40));
    record->Show();
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->pos(), QPoint(30, 40));
}

void TestWindowManager::openFixedSizeSubWindowFixesLayout() {
    OpenMain(PWindowManager::SingleWindowArea);
    auto* tool = new ToolDialog(QStringLiteral("a"), main.get(), QSize(150, 90));
    PSubWindowBase* record = Manager().OpenFixedSizeSubWindow(tool, QStringLiteral("pad"), nullptr, 0);
    // SetFixedSize makes the layout pin the widget to its size hint, here 150 x 90 since the body
    // has that size and the margins are zero. The resize to 400 x 400 below therefore has no
    // effect.
    QCOMPARE(tool->layout()->sizeConstraint(), QLayout::SetFixedSize);
    record->Show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QCOMPARE(tool->size(), QSize(150, 90));
    tool->resize(400, 400);
    QCOMPARE(tool->size(), QSize(150, 90));

    // A widget without a layout is registered all the same.
    auto* bare = new QWidget(main.get(), Qt::Dialog);
    // There is no layout to put a size constraint on, so the call must cope with layout() being
    // null. The count of 3 is the main window, the tool and this widget.
    QVERIFY(Manager().OpenFixedSizeSubWindow(bare, QStringLiteral("bare"), nullptr, 0) != nullptr);
    QCOMPARE(Manager().WindowCount(), 3);
    // Direct deletion, without a close, must drop the record immediately: the next check does not
    // wait for events.
    delete bare;
    QCOMPARE(Manager().WindowCount(), 2);
}

void TestWindowManager::execModelessEndsOnEveryRoute_data() {
    QTest::addColumn<int>("areaType");
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("result");
    for (int area : {int(PWindowManager::SingleWindowArea), int(PWindowManager::DockWindowArea),
                     int(PWindowManager::MultiWindowArea)}) {
        // Here 1 is separate windows, 2 the dock area and anything else multi-document. newRow
        // copies the tag, so the temporary behind qPrintable need not outlive the statement.
        const QString areaName =
            area == 1 ? QStringLiteral("separate") : (area == 2 ? QStringLiteral("dock") : QStringLiteral("multi"));
        QTest::newRow(qPrintable(areaName + QStringLiteral(", accepted"))) << area << "accept" << 1;
        QTest::newRow(qPrintable(areaName + QStringLiteral(", rejected"))) << area << "reject" << 0;
        QTest::newRow(qPrintable(areaName + QStringLiteral(", title-bar close"))) << area << "close" << 0;
    }
}

void TestWindowManager::execModelessEndsOnEveryRoute() {
    QFETCH(int, areaType);
    QFETCH(QString, route);
    QFETCH(int, result);
    OpenMain(areaType);
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));

    auto* dialog = new TempDialog(main.get());
    QPointer<TempDialog> guard(dialog);
    // The starting values are the opposite of what is expected, so the checks fail if the timer
    // callback never runs.
    bool mainEnabledDuring = true;
    bool dialogEnabledDuring = false;
    bool dialogVisibleDuring = false;
    int countDuring = 0;
    // Queued before ExecModeless because that call blocks. The timer fires inside its local event
    // loop, where the dialog is already shown, and ends the run. Capturing locals by reference
    // works because this function is still waiting in ExecModeless at that moment.
    QTimer::singleShot(0, dialog, [&] {
        mainEnabledDuring = main->isEnabled();
        dialogEnabledDuring = dialog->isEnabled();
        dialogVisibleDuring = dialog->isVisible();
        countDuring = Manager().WindowCount();
        if (route == QLatin1String("accept")) {
            dialog->accept();
        } else if (route == QLatin1String("reject")) {
            dialog->reject();
        } else if (QDockWidget* dock = DockOf(dialog)) {
            dock->close();
        } else {
            dialog->close();
        }
    });
    Manager().ExecModeless(dialog);

    QVERIFY(!mainEnabledDuring);
    QVERIFY(dialogEnabledDuring);
    QVERIFY(dialogVisibleDuring);
    QCOMPARE(countDuring, 2);
    // The main window must be enabled again as soon as the call returns, without further event
    // processing.
    QVERIFY(main->isEnabled());
    // Still readable, with Initialize run inside the local loop.
    QVERIFY(!guard.isNull());
    // Callers read the result after ExecModeless returns, so deletion has to be deferred until the
    // event loop runs again. These reads must stay ahead of the QTRY check on guard, which
    // processes events and lets the dialog go.
    QCOMPARE(dialog->result(), result);
    QCOMPARE(dialog->initializeCount, 1);
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(guard.isNull());
    QTRY_COMPARE(Manager().WindowCount(), 1);
}

void TestWindowManager::execModelessSurvivesDeletedDialog() {
    OpenMain(PWindowManager::SingleWindowArea);
    // The timer's context is the main window and not the dialog, since the callback destroys the
    // dialog. Afterwards the main window must be enabled and the record gone, just as after a
    // normal end.
    QPointer<TempDialog> dialog = new TempDialog(main.get());
    // Its owner goes away while it runs: the loop ends instead of waiting forever.
    QTimer::singleShot(0, main.get(), [&] { delete dialog.data(); });
    Manager().ExecModeless(dialog);
    QVERIFY(dialog.isNull());
    QVERIFY(main->isEnabled());
    QCOMPARE(Manager().WindowCount(), 1);
}

void TestWindowManager::execModelessNestedRuns_data() {
    QTest::addColumn<int>("areaType");
    QTest::addColumn<QString>("innerEnd");
    QTest::addColumn<QString>("outerEnd");
    QTest::addColumn<bool>("disabledBefore");
    // Four endings in each of three areas give twelve rows. The two dialogs end by different
    // routes in the first three, so a result handed to the wrong run shows up: inner accepted with
    // outer rejected expects 1 and 0.
    const QPair<int, QString> areas[] = {{int(PWindowManager::SingleWindowArea), QStringLiteral("separate")},
                                         {int(PWindowManager::DockWindowArea), QStringLiteral("dock")},
                                         {int(PWindowManager::MultiWindowArea), QStringLiteral("multi")}};
    for (const auto& area : areas) {
        const auto row = [&area](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(area.second + QStringLiteral(", ") + QLatin1String(name)));
        };
        const QString accept = QStringLiteral("accept");
        const QString reject = QStringLiteral("reject");
        const QString close = QStringLiteral("close");
        row("inner accepted, outer rejected") << area.first << accept << reject << false;
        row("inner rejected, outer closed") << area.first << reject << close << false;
        row("inner closed, outer accepted") << area.first << close << accept << false;
        row("main window disabled before") << area.first << accept << accept << true;
    }
}

// A dialog run from inside another greys the outer one until it ends; the main window stays grey
// until the outermost run ends, and then comes back only if nobody had disabled it before.
void TestWindowManager::execModelessNestedRuns() {
    QFETCH(int, areaType);
    QFETCH(QString, innerEnd);
    QFETCH(QString, outerEnd);
    QFETCH(bool, disabledBefore);
    OpenMain(areaType);
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    if (disabledBefore) {
        main->setEnabled(false);
    }

    QPointer<TempDialog> outer = new TempDialog(main.get());
    QPointer<TempDialog> inner = new TempDialog(outer);
    // One snapshot of the three enabled states. The defaults contradict at least one expected
    // value in each snapshot, so a callback that did not run is noticed.
    struct Seen {
        bool main = true;
        bool outer = false;
        bool inner = false;
    };
    Seen duringOuter;
    Seen duringInner;
    Seen afterInner;
    int innerResult = -1;
    // The inner dialog is tested for null first because a snapshot is also taken after its run has
    // ended. The outer one is still running whenever this is called.
    const auto look = [&] { return Seen{main->isEnabled(), outer->isEnabled(), inner && inner->isEnabled()}; };
    // The nesting happens inside this callback: it is called from the outer run's loop, queues the
    // inner callback and then blocks in a second ExecModeless. Once the inner run ends, control
    // comes back here, with the outer loop still active underneath, and EndRun finishes that one
    // too.
    QTimer::singleShot(0, outer, [&] {
        duringOuter = look();
        QTimer::singleShot(0, inner, [&] {
            duringInner = look();
            EndRun(inner, innerEnd);
        });
        Manager().ExecModeless(inner);
        // Read before control goes back to the event loop, while the inner dialog still exists.
        innerResult = inner->result();
        afterInner = look();
        EndRun(outer, outerEnd);
    });
    Manager().ExecModeless(outer);

    QVERIFY(!duringOuter.main);
    QVERIFY(duringOuter.outer);
    QVERIFY(!duringInner.main);
    QVERIFY(!duringInner.outer);
    QVERIFY(duringInner.inner);
    QCOMPARE(innerResult, innerEnd == QLatin1String("accept") ? 1 : 0);
    // Ending the inner run gives back the outer dialog alone. Enabling the main window here
    // already would let the user work in it while the outer question is still open.
    QVERIFY(!afterInner.main);
    QVERIFY(afterInner.outer);
    // A run restores the state it found: if the main window was disabled beforehand it stays
    // disabled, otherwise it is enabled again.
    QCOMPARE(main->isEnabled(), !disabledBefore);
    QVERIFY(!outer.isNull());
    QCOMPARE(outer->result(), outerEnd == QLatin1String("accept") ? 1 : 0);
    QTRY_VERIFY(outer.isNull());
    QTRY_COMPARE(Manager().WindowCount(), 1);

    // The next run starts from the window as it is now.
    main->setEnabled(true);
    // Guards against state carried over between runs. In the rows with the main window disabled
    // before, a remembered "disabled" would leave it grey after this run although it was enabled
    // just above.
    auto* next = new TempDialog(main.get());
    bool mainDuringNext = true;
    QTimer::singleShot(0, next, [&] {
        mainDuringNext = main->isEnabled();
        next->reject();
    });
    Manager().ExecModeless(next);
    QVERIFY(!mainDuringNext);
    QVERIFY(main->isEnabled());
}

void TestWindowManager::centerSubWindow_data() {
    QTest::addColumn<QRect>("mainGeometry");
    QTest::addColumn<QSize>("toolSize");
    QTest::addColumn<QPoint>("expected");
    // The position is the main window's origin plus half the size difference: x = 100 + (400 -
    // 200) / 2 = 200 and y = 50 + (300 - 100) / 2 = 150.
    QTest::newRow("narrower tool centred") << QRect(100, 50, 400, 300) << QSize(200, 100) << QPoint(200, 150);
    // x would be 10 + (200 - 600) / 2 = -190 and is raised to 0, while y is the usual 20 + (300 -
    // 100) / 2 = 120. Each axis is limited on its own.
    QTest::newRow("wider than the main window at x = 0")
        << QRect(10, 20, 200, 300) << QSize(600, 100) << QPoint(0, 120);
    QTest::newRow("taller than the main window at y = 0")
        << QRect(10, 20, 400, 100) << QSize(100, 500) << QPoint(160, 0);
    QTest::newRow("odd difference truncated") << QRect(0, 0, 301, 201) << QSize(100, 100) << QPoint(100, 50);
    // Integer division rounds toward zero: (100 - 201) / 2 is -50, giving x = 250, and (100 - 203)
    // / 2 is -51, giving y = 249. Halving by a right shift would round down and give 249 and 248.
    QTest::newRow("negative odd difference truncated toward zero")
        << QRect(300, 300, 100, 100) << QSize(201, 203) << QPoint(250, 249);
}

void TestWindowManager::centerSubWindow() {
    QFETCH(QRect, mainGeometry);
    QFETCH(QSize, toolSize);
    QFETCH(QPoint, expected);
    Manager().SetAreaType(PWindowManager::SingleWindowArea);
    main = std::make_unique<MainWindow>();
    Manager().OpenMainWindow(main.get(), QIcon());
    // The main window is built by hand and never shown, so its position and size are exactly those
    // of the row when the tool is centred.
    main->move(mainGeometry.topLeft());
    main->resize(mainGeometry.size());

    auto* tool = new ToolDialog(QStringLiteral("a"), main.get(), toolSize);
    PSubWindowBase* record = Manager().OpenFixedSizeSubWindow(tool, QStringLiteral("a"), nullptr, 0);
    // Confirms the premise of the row: the tool has not been shown, and its layout asks for
    // exactly the size the expected position was worked out from.
    QCOMPARE(tool->sizeHint(), toolSize);
    Manager().CenterSubWindow(record);
    QCOMPARE(tool->pos(), expected);
}

void TestWindowManager::centerInMultiArea() {
    OpenMain(PWindowManager::MultiWindowArea);
    auto* tool = new ToolDialog(QStringLiteral("a"), nullptr, QSize(100, 60));
    PSubWindowBase* record = Manager().OpenSubWindow(tool, QSize(120, 80), QStringLiteral("a"), nullptr, 0);
    auto* frame = qobject_cast<QMdiSubWindow*>(record->FrameWidget());
    QVERIFY(frame);
    QCOMPARE(record->Widget(), tool);
    QWidget* area = frame->mdiArea();
    QVERIFY(area);
    area->resize(501, 401);
    Manager().CenterSubWindow(record);
    // Centring is relative to the MDI area, not to the main window's screen position, and uses the
    // frame's size including its decoration.
    QCOMPARE(frame->pos(), QPoint((501 - frame->width()) / 2, (401 - frame->height()) / 2));
    // Now the area is smaller than the frame on both axes, so both offsets would be negative and
    // are limited to 0.
    area->resize(50, 40);
    Manager().CenterSubWindow(record);
    QCOMPARE(frame->pos(), QPoint(0, 0));
}

void TestWindowManager::retranslateAllMainFirstOnce_data() {
    AddAreaRows();
}

void TestWindowManager::retranslateAllMainFirstOnce() {
    QFETCH(int, areaType);
    OpenMain(areaType);
    // In the multi-document area the tool gets no parent here; in the other two it belongs to the
    // main window.
    auto* a = new ToolDialog(QStringLiteral("a"), areaType == 0 ? nullptr : main.get());
    auto* b = new ToolDialog(QStringLiteral("b"), areaType == 0 ? nullptr : main.get());
    Manager().OpenSubWindow(a, QSize(200, 100), QStringLiteral("a"), nullptr, Qt::LeftDockWidgetArea)->Show();
    Manager().OpenSubWindow(b, QSize(200, 100), QStringLiteral("b"), nullptr, Qt::LeftDockWidgetArea)->Show();
    QCOMPARE(main->windowTitle(), QStringLiteral("メイン"));

    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
    // Cleared after the language switch, so that the log holds just what RetranslateAll causes.
    // Comparing the whole list checks the order, main window first and then tools as opened, and
    // also that no window is translated twice.
    Log().clear();
    Manager().RetranslateAll();
    const QStringList expected{QStringLiteral("main Retranslate"), QStringLiteral("a Retranslate"),
                               QStringLiteral("b Retranslate")};
    QCOMPARE(Log(), expected);
    QCOMPARE(main->windowTitle(), QStringLiteral("Main"));
    QCOMPARE(a->windowTitle(), QStringLiteral("Tool a"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Tool b"));
    if (areaType == PWindowManager::DockWindowArea) {
        // The dock widget's title follows the content.
        QCOMPARE(DockOf(a)->windowTitle(), QStringLiteral("Tool a"));
    }
}

void TestWindowManager::updateShortcutsAllMainFirst_data() {
    AddAreaRows();
}

void TestWindowManager::updateShortcutsAllMainFirst() {
    QFETCH(int, areaType);
    OpenMain(areaType);
    auto* a = new ToolDialog(QStringLiteral("a"), areaType == 0 ? nullptr : main.get());
    // Not shown on purpose: a registered window must receive its shortcuts even while hidden.
    Manager().OpenSubWindow(a, QSize(200, 100), QStringLiteral("a"), nullptr, Qt::LeftDockWidgetArea);
    Log().clear();
    Manager().UpdateShortcutsAll();
    const QStringList expected{QStringLiteral("main UpdateShortcuts"), QStringLiteral("a UpdateShortcuts")};
    QCOMPARE(Log(), expected);
}

void TestWindowManager::closeAllForgetsDeletedWindows_data() {
    AddAreaRows();
}

void TestWindowManager::closeAllForgetsDeletedWindows() {
    QFETCH(int, areaType);
    OpenMain(areaType);
    QWidget* parent = areaType == 0 ? nullptr : main.get();
    // Owned by the main window, as in the application.
    auto& handle = *new ToolHandle(main.get(), Qt::RightDockWidgetArea);
    handle.ShowTool();
    QPointer<QWidget> handled = handle.Widget();
    QPointer<ToolDialog> other = new ToolDialog(QStringLiteral("other"), parent);
    Manager().OpenSubWindow(other, QSize(200, 100), QStringLiteral("other"), nullptr, Qt::RightDockWidgetArea)->Show();
    QCOMPARE(Manager().WindowCount(), 3);
    // Delivers anything left over from opening the windows, so what follows is the effect of
    // CloseAll alone.
    FlushDeletes();

    Log().clear();
    Manager().CloseAll();
    // Checked without waiting for events: CloseAll must have destroyed the tool windows by the
    // time it returns.
    QVERIFY(handled.isNull());
    QVERIFY(other.isNull());
    // Deleted quietly: the handle runs no DialogFinished, and keeps no stale record.
    QCOMPARE(handle.finishedCount, 0);
    QVERIFY(!handle.IsOpen());
    FlushDeletes();
    // Nothing of the closed windows is left to touch.
    Manager().RetranslateAll();
    // These calls would reach freed widgets if a record had survived. The log must stay empty, so
    // after CloseAll not even the main window's own hooks are called, although it still counts as
    // one window.
    Manager().UpdateShortcutsAll();
    Manager().SetDockAllowedAreas(0);
    QCOMPARE(Log(), QStringList());
    // The main window itself is left alone (in the application it is being destroyed).
    QCOMPARE(Manager().WindowCount(), 1);
    QVERIFY(main->isVisible());
}

void TestWindowManager::dockAllowedAreasZeroOnlyFloats() {
    OpenMain(PWindowManager::DockWindowArea);
    auto* tool = new ToolDialog(QStringLiteral("a"), main.get());
    PSubWindowBase* record =
        Manager().OpenSubWindow(tool, QSize(200, 100), QStringLiteral("a"), nullptr, Qt::RightDockWidgetArea);
    auto* dock = qobject_cast<QDockWidget*>(record->FrameWidget());
    QVERIFY(dock);
    QCOMPARE(main->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    // Docking is unrestricted until SetDockAllowedAreas is called, and that call also applies to
    // dock widgets that are already open.
    QCOMPARE(dock->allowedAreas(), Qt::AllDockWidgetAreas);

    Manager().SetDockAllowedAreas(0);
    for (Qt::DockWidgetArea area :
         {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        QVERIFY(!dock->isAreaAllowed(area));
    }
    // With no area allowed the window must still be able to float, and Move takes it out of the
    // dock because a docked widget has no position of its own.
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
    record->Move(QPoint(20, 30));
    QVERIFY(dock->isFloating());
    QCOMPARE(dock->pos(), QPoint(20, 30));

    Manager().SetDockAllowedAreas(Qt::AllDockWidgetAreas);
    QCOMPARE(dock->allowedAreas(), Qt::AllDockWidgetAreas);
}

void TestWindowManager::multiAreaShowsMainWindowMaximised() {
    Manager().SetAreaType(PWindowManager::MultiWindowArea);
    main = std::make_unique<MainWindow>();
    // Registered without OpenMain, because the record and the hidden state before ShowMainWindow
    // are part of what is checked.
    PSubWindowBase* record = Manager().OpenMainWindow(main.get(), QIcon());
    auto* frame = qobject_cast<QMdiSubWindow*>(record->FrameWidget());
    QVERIFY(frame);
    QCOMPARE(record->Widget(), main.get());
    QVERIFY(frame->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!frame->mdiArea()->isVisible());
    Manager().ShowMainWindow();
    QVERIFY(frame->mdiArea()->isVisible());
    QVERIFY(frame->isMaximized());
    QVERIFY(main->isVisible());

    auto* tool = new ToolDialog(QStringLiteral("a"));
    PSubWindowBase* toolRecord = Manager().OpenSubWindow(tool, QSize(100, 80), QStringLiteral("a"), nullptr, 0);
    auto* toolFrame = qobject_cast<QMdiSubWindow*>(toolRecord->FrameWidget());
    // The main window's frame is maximised and fills the area, so without this hint a tool could
    // disappear behind it.
    QVERIFY(toolFrame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(toolFrame->objectName(), QStringLiteral("a"));
    QCOMPARE(toolFrame->size(), QSize(100, 80));
}

namespace {

// The hook is a plain function pointer and cannot capture anything, so what it receives is kept in
// a function-local static. The test empties it before use.
QVector<QPair<PMenuBarBase*, QDockWidget*>>& OfferedDocks() {
    static QVector<QPair<PMenuBarBase*, QDockWidget*>> offered;
    return offered;
}

void RecordOfferedDock(PMenuBarBase* menuBar, QDockWidget* dock) {
    OfferedDocks().append({menuBar, dock});
}

} // namespace

void TestWindowManager::dockOffersToggleActionToMenuBar() {
    OpenMain(PWindowManager::DockWindowArea);
    OfferedDocks().clear();
    SetDockWindowMenuHook(&RecordOfferedDock);
    // The menu bar is only handed on, never used here: any address stands for one.
    QObject barToken;
    auto* menuBar = reinterpret_cast<PMenuBarBase*>(&barToken);

    auto* withBar = new ToolDialog(QStringLiteral("a"), main.get());
    PSubWindowBase* record =
        Manager().OpenSubWindow(withBar, QSize(100, 80), QStringLiteral("a"), menuBar, Qt::RightDockWidgetArea);
    auto* withoutBar = new ToolDialog(QStringLiteral("b"), main.get());
    Manager().OpenSubWindow(withoutBar, QSize(100, 80), QStringLiteral("b"), nullptr, Qt::RightDockWidgetArea);
    // Removed before the first check, since a failing QCOMPARE returns at once and would leave the
    // hook installed for later tests.
    SetDockWindowMenuHook(nullptr);

    // Two docks were opened but just the one given a menu bar is offered, together with that same
    // pointer and its own dock widget.
    QCOMPARE(OfferedDocks().size(), 1);
    QCOMPARE(OfferedDocks().first().first, menuBar);
    QCOMPARE(OfferedDocks().first().second, record->FrameWidget());
}

// The test class is defined in this source file, so its generated moc code has to be included here
// too, after the class.
LUMO_TEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
