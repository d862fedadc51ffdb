/*
 * Tests how the window manager opens, shows, docks and closes tool windows in its separate, dock
 * and multi-document modes. Most tests first open a main window in a chosen mode, then add tools
 * through a handle or the manager, and follow their records, docks and lifetimes. The manager is a
 * single shared instance, so cleanup destroys the main window, flushes pending deletions and
 * restores the mode before the next test. Window counts include the main window, so 2 means that
 * one tool is open.
 */
#include "common/test_main.h"
#include "core/base/pcolor_utils.h"
#include "core/windows/pdock_sub_window.h"
#include "core/windows/psingle_sub_window.h"
#include "window_test_widgets.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

#include <memory>

using namespace vask;
using namespace windowtest;

namespace {

// Stands in for the menu bar's window menu: every offered dock's toggle action joins it.
QMenu*& WindowMenu() {
    // Handed out by reference so that a test can point it at its own menu. It is null until then,
    // and the hook below uses it unchecked, so it must be set before the hook is installed.
    static QMenu* menu = nullptr;
    return menu;
}

// The toggle action belongs to the dock, not to the menu. Deleting the dock therefore also removes
// the entry, with no further call.
void AddToWindowMenu(PMenuBarBase*, QDockWidget* dock) {
    WindowMenu()->addAction(dock->toggleViewAction());
}

PWindowManager& Manager() {
    return PWindowManager::Instance();
}

void FlushDeletes() {
    // Deferred deletions wait for an event loop to pick them up, and processEvents() alone may
    // leave them pending. They are sent explicitly first, then the events that follow from them
    // are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Whether the dock's own title bar shows: the label-bearing bar is its title-bar widget and visible.
bool ShowsTitleBar(PDockSubWindow* record) {
    return record->DockWidget()->titleBarWidget() == record->TitleBar() && record->TitleBar()->isVisible() &&
           record->TitleLabel()->isVisible();
}

} // namespace

// The tests share one main window pointer, filled by OpenMain() and emptied by cleanup().
// OpenDock() uses it as parent, so it needs OpenMain() first, in dock mode.
class TestSubWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void handleOpensOneWindowAndForgetsIt_data();
    void handleOpensOneWindowAndForgetsIt();
    void handleWithoutWindow();
    void handleFrameSizeAndEnabled();
    void singleSubWindowNamesAndMoves();
    void dockIconsAreCompiledIn();
    void dockSubWindowIsBuiltAroundContent();
    void floatingButtonTogglesAndSwapsIcon();
    void tabifiedDocksHideTitleBars();
    void closeButtonOfNamedDockOnlyHides();
    void dockWithoutSideStartsFloating();
    void closedToolWindowTakesItsDockAndMenuEntry();

private:
    MainWindow* OpenMain(int areaType);
    PDockSubWindow* OpenDock(const QString& name, Qt::DockWidgetArea area);

    std::unique_ptr<MainWindow> main;
};

void TestSubWindows::init() {
    // The log is shared by the test widgets, so lines from an earlier test would spoil an exact
    // comparison.
    Log().clear();
    AddTitleTexts();
}

void TestSubWindows::cleanup() {
    // The order counts: the main window goes first, then the deletions it may have queued, and
    // only then is the mode changed, with no window of the old mode left.
    main.reset();
    FlushDeletes();
    Manager().SetAreaType(PWindowManager::SingleWindowArea);
}

MainWindow* TestSubWindows::OpenMain(int areaType) {
    // The mode is chosen before the window is registered and shown, so that the manager handles
    // the window in that mode from the start.
    Manager().SetAreaType(areaType);
    main = std::make_unique<MainWindow>();
    main->setGeometry(100, 100, 800, 600);
    Manager().OpenMainWindow(main.get(), QIcon());
    Manager().ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(main.get())) {
        // Only a warning, because QVERIFY returns without a value and cannot be used in a function
        // that returns a pointer.
        qWarning("main window not exposed");
    }
    return main.get();
}

PDockSubWindow* TestSubWindows::OpenDock(const QString& name, Qt::DockWidgetArea area) {
    auto* tool = new ToolDialog(name, main.get());
    // The cast gives null when the manager did not create a dock record, as in the other modes.
    // Callers check the result before they use it.
    auto* record = dynamic_cast<PDockSubWindow*>(Manager().OpenSubWindow(tool, QSize(200, 120), name, nullptr, area));
    if (record) {
        record->Show();
    }
    return record;
}

void TestSubWindows::handleOpensOneWindowAndForgetsIt_data() {
    QTest::addColumn<int>("areaType");
    QTest::newRow("separate windows") << int(PWindowManager::SingleWindowArea);
    QTest::newRow("dock") << int(PWindowManager::DockWindowArea);
    QTest::newRow("multi-document") << int(PWindowManager::MultiWindowArea);
}

void TestSubWindows::handleOpensOneWindowAndForgetsIt() {
    QFETCH(int, areaType);
    OpenMain(areaType);
    auto* handle = new ToolHandle(main.get(), Qt::RightDockWidgetArea);

    handle->ShowTool();
    QVERIFY(handle->IsOpen());
    // Watches the window itself, so the test can see when it is really deleted after the close.
    QPointer<QWidget> first = handle->Widget();
    QVERIFY(first);
    handle->ShowTool();
    handle->ShowTool();
    // Three requests reached the handle, but the window stayed the same and the count stayed at
    // one tool beside the main window.
    QCOMPARE(handle->showRequests, 3);
    QCOMPARE(handle->Widget(), first.data());
    QCOMPARE(Manager().WindowCount(), 2);

    // Closing the window clears the record before DialogFinished runs.
    QVERIFY(first->close());
    // Deletion comes later than the close, so the test has to wait for it. The handle is checked
    // only after that.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(handle->finishedCount, 1);
    // Holds what IsOpen() answered during the finish call. It must be false there already, so that
    // code reacting to the end may open the tool again.
    QVERIFY(!handle->openAtFinish);
    QVERIFY(!handle->IsOpen());
    QCOMPARE(handle->Widget(), nullptr);
    QTRY_COMPARE(Manager().WindowCount(), 1);

    // Shown again, a new window opens.
    handle->ShowTool();
    QVERIFY(handle->IsOpen());
    QVERIFY(handle->Widget() != nullptr);
    QCOMPARE(Manager().WindowCount(), 2);
}

void TestSubWindows::handleWithoutWindow() {
    OpenMain(PWindowManager::SingleWindowArea);
    ToolHandle handle(nullptr);
    QCOMPARE(handle.Widget(), nullptr);
    // Without a window the size is the invalid QSize(), not 0 by 0. Enabling or disabling then
    // simply has no effect.
    QCOMPARE(handle.FrameSize(), QSize());
    handle.SetEnabled(false);
    QVERIFY(!handle.IsOpen());
}

void TestSubWindows::handleFrameSizeAndEnabled() {
    OpenMain(PWindowManager::SingleWindowArea);
    auto* handle = new ToolHandle(main.get());
    handle->ShowTool();
    QWidget* content = handle->Widget();
    QVERIFY(QTest::qWaitForWindowExposed(content));
    const int frameExtra = main->frameGeometry().width() - main->geometry().width();
    // The parent's frame border, rounded down to an even number of pixels.
    const int border = frameExtra / 2 * 2;
    QCOMPARE(handle->FrameSize(), QSize(content->width() + border, content->height() + border));
    // The content was opened at 220 by 140, so the size holds up against fixed numbers and not
    // just against the widget's own answer.
    QCOMPARE(handle->FrameSize(), QSize(220 + border, 140 + border));

    handle->SetEnabled(false);
    QVERIFY(!content->isEnabled());
    // Disabling a tool must not spread to the main window.
    QVERIFY(main->isEnabled());
    handle->SetEnabled(true);
    QVERIFY(content->isEnabled());
}

void TestSubWindows::singleSubWindowNamesAndMoves() {
    // Declared before the record, so it is destroyed after it and the record's pointer stays valid
    // throughout.
    QWidget widget;
    PSingleSubWindow record(PSubWindowBase::ToolWindowKind, &widget, QStringLiteral("pad"));
    QCOMPARE(widget.objectName(), QStringLiteral("pad"));
    QCOMPARE(record.Widget(), &widget);
    QCOMPARE(record.FrameWidget(), &widget);
    // A plain window has no dock sides, so this call must pass without effect on the move that
    // follows.
    record.SetAllowedAreas(0);
    record.Move(QPoint(12, 34));
    // Read before Show(), while the window system cannot yet place the window elsewhere.
    QCOMPARE(widget.pos(), QPoint(12, 34));
    record.Show();
    QVERIFY(widget.isVisible());
}

void TestSubWindows::dockIconsAreCompiledIn() {
    OpenMain(PWindowManager::DockWindowArea);
    PDockSubWindow* record = OpenDock(QStringLiteral("a"), Qt::RightDockWidgetArea);
    QVERIFY(record);
    QVERIFY(QFile::exists(QStringLiteral(":/vask/icon/base/docking_on.png")));
    // The double slash is another spelling of a resource path and must resolve as well.
    QVERIFY(QFile::exists(QStringLiteral("://vask/icon/base/docking_off.png")));
    QVERIFY(!record->DockOnIcon().pixmap(QSize(8, 8)).isNull());
    QVERIFY(!record->DockOffIcon().pixmap(QSize(8, 8)).isNull());
    // Compares the pixels, because two icons loaded from the same picture could still count as
    // different objects.
    QVERIFY(record->DockOnIcon().pixmap(QSize(16, 16)).toImage() !=
            record->DockOffIcon().pixmap(QSize(16, 16)).toImage());
}

void TestSubWindows::dockSubWindowIsBuiltAroundContent() {
    OpenMain(PWindowManager::DockWindowArea);
    // Opening the main window may have logged lines, so the log starts empty just before the dock
    // is made.
    Log().clear();
    PDockSubWindow* record = OpenDock(QStringLiteral("a"), Qt::LeftDockWidgetArea);
    QVERIFY(record);
    QDockWidget* dock = record->DockWidget();
    QWidget* content = record->Widget();
    // Translated before the dock widget takes the title.
    QCOMPARE(Log(), QStringList{QStringLiteral("a Retranslate")});
    // The dock shows the translated title, while its object name stays the plain "a". The title
    // can change with the language; the name does not.
    QCOMPARE(dock->windowTitle(), QStringLiteral("ツール a"));
    QCOMPARE(record->TitleLabel()->text(), QStringLiteral("ツール a"));
    QCOMPARE(record->FrameWidget(), dock);
    QCOMPARE(dock->parentWidget(), main.get());
    QCOMPARE(main->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QCOMPARE(dock->objectName(), QStringLiteral("a"));
    QCOMPARE(content->objectName(), QStringLiteral("a"));
    // The content does not sit directly in the dock but in a named frame between the two.
    QCOMPARE(dock->widget()->objectName(), QStringLiteral("subWindowFrame"));
    QCOMPARE(content->parentWidget(), dock->widget());
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetClosable));
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetMovable));
    QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
    // The border colour is taken from the content's palette, so the expected text is built from
    // the same palette instead of a fixed colour.
    const QString dark = ColorToRgbaString(content->palette().color(QPalette::Dark));
    QVERIFY2(dock->styleSheet().contains(QStringLiteral("background-color:") + dark), qPrintable(dock->styleSheet()));
    QVERIFY2(dock->styleSheet().contains(QStringLiteral("border-width")), qPrintable(dock->styleSheet()));
    QVERIFY(dock->styleSheet().startsWith(QStringLiteral("QDockWidget")));
    // The selector names this one frame, so its style does not spread to other frames inside the
    // content.
    QVERIFY(dock->widget()->styleSheet().startsWith(QStringLiteral("QFrame#subWindowFrame")));
    QVERIFY(dock->isVisible());
    QVERIFY(content->isVisible());
    QVERIFY(main->dockOptions().testFlag(QMainWindow::AllowNestedDocks));
    QVERIFY(main->dockOptions().testFlag(QMainWindow::GroupedDragging));
    QCOMPARE(record->FloatingButton()->iconSize(), QSize(8, 8));
    // Copies of a QIcon share their cache key, so equal keys mean that this very icon was set. A
    // docked window carries the "off" icon, a floating one the "on" icon.
    QCOMPARE(record->FloatingButton()->icon().cacheKey(), record->DockOffIcon().cacheKey());
}

void TestSubWindows::floatingButtonTogglesAndSwapsIcon() {
    OpenMain(PWindowManager::DockWindowArea);
    PDockSubWindow* record = OpenDock(QStringLiteral("a"), Qt::RightDockWidgetArea);
    QVERIFY(record);
    QDockWidget* dock = record->DockWidget();
    QVERIFY(!dock->isFloating());

    QTest::mouseClick(record->FloatingButton(), Qt::LeftButton);
    QVERIFY(dock->isFloating());
    QCOMPARE(record->FloatingButton()->icon().cacheKey(), record->DockOnIcon().cacheKey());

    QTest::mouseClick(record->FloatingButton(), Qt::LeftButton);
    QVERIFY(!dock->isFloating());
    // A second click returns the dock to the side it came from, not just to any side.
    QCOMPARE(main->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QCOMPARE(record->FloatingButton()->icon().cacheKey(), record->DockOffIcon().cacheKey());
}

void TestSubWindows::tabifiedDocksHideTitleBars() {
    OpenMain(PWindowManager::DockWindowArea);
    PDockSubWindow* a = OpenDock(QStringLiteral("a"), Qt::RightDockWidgetArea);
    PDockSubWindow* b = OpenDock(QStringLiteral("b"), Qt::RightDockWidgetArea);
    QVERIFY(a && b);
    // Both title bars must show while the docks are apart; otherwise the later check that they are
    // hidden would prove nothing.
    QTRY_VERIFY(ShowsTitleBar(a));
    QTRY_VERIFY(ShowsTitleBar(b));

    main->tabifyDockWidget(a->DockWidget(), b->DockWidget());
    // The user clicks through the tabs; each dock comes forward once while tabified.
    QTabBar* tabs = nullptr;
    // QMainWindow creates the tab bar itself and offers no access to it, so it is found by its two
    // tabs.
    for (QTabBar* bar : main->findChildren<QTabBar*>()) {
        if (bar->count() == 2) {
            tabs = bar;
        }
    }
    QVERIFY(tabs);
    // Going 1, 0, 1 brings both docks forward whichever tab was in front at first. Events are
    // processed after each change, so that the docks can react to becoming visible.
    for (int index : {1, 0, 1}) {
        tabs->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    QVERIFY(!ShowsTitleBar(a));
    QVERIFY(!ShowsTitleBar(b));
    // The title bar is not just hidden but replaced by an empty one, since a dock without a
    // title-bar widget would show Qt's own.
    QCOMPARE(a->DockWidget()->titleBarWidget(), a->EmptyTitleBar());
    QCOMPARE(b->DockWidget()->titleBarWidget(), b->EmptyTitleBar());

    // The front one floats; the other, alone in its place, comes forward with its title bar.
    PDockSubWindow* front = b->DockWidget()->visibleRegion().isEmpty() ? a : b;
    PDockSubWindow* back = front == a ? b : a;
    front->DockWidget()->setFloating(true);
    QTRY_VERIFY(ShowsTitleBar(back));
    // The floated dock may still be listed as tabbed with the one left behind. That is accepted as
    // long as it really floats.
    QVERIFY(main->tabifiedDockWidgets(back->DockWidget()).isEmpty() ||
            main->tabifiedDockWidgets(back->DockWidget()).first()->isFloating());
}

void TestSubWindows::closeButtonOfNamedDockOnlyHides() {
    OpenMain(PWindowManager::DockWindowArea);
    PDockSubWindow* record = OpenDock(QStringLiteral("a"), Qt::RightDockWidgetArea);
    QVERIFY(record);
    QPointer<QWidget> content = record->Widget();
    QTest::mouseClick(record->CloseButton(), Qt::LeftButton);
    QVERIFY(!record->DockWidget()->isVisible());
    // Carries out any deletion that the close might have queued, so the next check cannot pass
    // merely because it came too early.
    FlushDeletes();
    // A named tool window stays in its dock, ready for the window menu to show it again.
    QVERIFY(!content.isNull());
    QCOMPARE(Manager().WindowCount(), 2);
    record->Show();
    QVERIFY(record->DockWidget()->isVisible());
}

void TestSubWindows::dockWithoutSideStartsFloating() {
    OpenMain(PWindowManager::DockWindowArea);
    auto* tool = new ToolDialog(QStringLiteral("a"), main.get());
    // Area 0 names no side, so the dock starts floating, and the empty name marks it as one that
    // is not kept after closing.
    auto* record = dynamic_cast<PDockSubWindow*>(Manager().OpenFixedSizeSubWindow(tool, QString(), nullptr, 0));
    QVERIFY(record);
    QDockWidget* dock = record->DockWidget();
    QVERIFY(dock->isFloating());
    // It floats as a window of its own but still belongs to the main window.
    QCOMPARE(dock->parentWidget(), main.get());
    record->Show();
    QVERIFY(dock->isVisible());
    QVERIFY(dock->isWindow());
    QCOMPARE(record->FloatingButton()->icon().cacheKey(), record->DockOnIcon().cacheKey());

    // Unnamed, its dock's close ends the dialog itself.
    QPointer<ToolDialog> guard(tool);
    dock->close();
    // Unlike a named dock, which is only hidden, this one takes the dialog with it. From here the
    // test relies on the guard and the window count, not on the old pointers.
    QTRY_VERIFY(guard.isNull());
    QTRY_COMPARE(Manager().WindowCount(), 1);
}

void TestSubWindows::closedToolWindowTakesItsDockAndMenuEntry() {
    OpenMain(PWindowManager::DockWindowArea);
    QMenu windowMenu;
    // Must come before the hook is set and the tools are opened, since opening a dock adds its
    // entry to this menu.
    WindowMenu() = &windowMenu;
    SetDockWindowMenuHook(&AddToWindowMenu);
    // The menu bar is only handed on, never used here: any address stands for one.
    QObject barToken;
    auto* menuBar = reinterpret_cast<PMenuBarBase*>(&barToken);
    auto* closing = new ToolDialog(QStringLiteral("a"), main.get());
    auto* staying = new ToolDialog(QStringLiteral("b"), main.get());
    PSubWindowBase* closingRecord =
        Manager().OpenSubWindow(closing, QSize(100, 80), QStringLiteral("a"), menuBar, Qt::RightDockWidgetArea);
    PSubWindowBase* stayingRecord =
        Manager().OpenSubWindow(staying, QSize(100, 80), QStringLiteral("b"), menuBar, Qt::LeftDockWidgetArea);
    // The hook is global. It is taken out as soon as both docks are opened, so later docks do not
    // reach a menu that is gone.
    SetDockWindowMenuHook(nullptr);
    closingRecord->Show();
    stayingRecord->Show();
    QPointer<QWidget> closingDock = closingRecord->FrameWidget();
    QPointer<QWidget> stayingDock = stayingRecord->FrameWidget();
    QCOMPARE(windowMenu.actions().size(), 2);

    QPointer<ToolDialog> guard(closing);
    // Closes the content, not the dock. Even though the tool is named, this ends it for good, and
    // its dock and menu entry must go with it.
    closing->close();
    QTRY_VERIFY(guard.isNull());
    QTRY_VERIFY(closingDock.isNull());
    QCOMPARE(Manager().WindowCount(), 2);
    // Only the open tool window is left to show from the window menu.
    QCOMPARE(windowMenu.actions().size(), 1);
    // The entry left is compared with the other dock's own action, which shows that the right one
    // was removed.
    QCOMPARE(windowMenu.actions().first(), qobject_cast<QDockWidget*>(stayingDock.data())->toggleViewAction());
    QVERIFY(!stayingDock.isNull());
    QVERIFY(stayingDock->isVisible());
    // The menu is local to this test, so the shared pointer must not outlive it.
    WindowMenu() = nullptr;
}

// The moc include must stay in this source file, because the test class with Q_OBJECT is declared
// here.
LUMO_TEST_MAIN(TestSubWindows)
#include "tst_sub_windows.moc"
