/*
 * Wraps a content widget in a QDockWidget with a title bar of its own, made of a label, a floating
 * button and a close button. The constructor builds the dock, places it and then connects its
 * signals. From then on the buttons act on the dock, and the dock's signals update the icon and
 * the title bar. Two title bar widgets are swapped: the full one, and an empty one for when the
 * dock shares its place with tabs.
 */
#include "core/windows/pdock_sub_window.h"

#include "core/base/pcolor_utils.h"
#include "core/gui/pstyle_sheet.h"

#include <QDockWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The icons live in a static library, whose resource object the linker would otherwise drop.
static void InitVaskIconResources() {
    // The static local makes the registration run once, however many windows are created.
    static const bool done = [] {
        Q_INIT_RESOURCE(vask_icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace vask {

namespace {

// Returns a reference to the one hook that all dock windows share, so the setter can assign
// through it. It is null until set.
DockWindowMenuHook& MenuHook() {
    static DockWindowMenuHook hook = nullptr;
    return hook;
}

// Accepts exactly one side. Zero, or several sides combined, does not count as a place to dock.
bool IsDockArea(int area) {
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea || area == Qt::TopDockWidgetArea ||
           area == Qt::BottomDockWidgetArea;
}

} // namespace

// The hook runs in the constructor, so it only affects windows created after this call. A null
// hook turns it off.
void SetDockWindowMenuHook(DockWindowMenuHook hook) {
    MenuHook() = hook;
}

// content must not be null, as its title and palette are read here. mainWindow may be null, and
// then the window floats.
PDockSubWindow::PDockSubWindow(int kind, QWidget* content, QMainWindow* mainWindow, const QString& name,
                               PMenuBarBase* menuBar, int dockArea)
    : PSubWindowBase(kind, nullptr, content)
    , mainWindow(mainWindow)
    , content(content) {
    InitVaskIconResources();
    dockOnIcon = QIcon(QStringLiteral(":/vask/icon/base/docking_on.png"));
    dockOffIcon = QIcon(QStringLiteral(":/vask/icon/base/docking_off.png"));

    auto* dock = new QDockWidget(content->windowTitle(), mainWindow);
    window = dock;
    // A hidden empty widget stands in for no title bar. Passing null to setTitleBarWidget would
    // bring back the native bar instead.
    emptyTitleBar = new QWidget(dock);
    emptyTitleBar->hide();
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    // Lets eventFilter see the dock's close event.
    dock->installEventFilter(this);
    SetStyleSheetProperties(dock,
                            QStringLiteral("background-color:") +
                                ColorToRgbaString(content->palette().color(QPalette::Dark)) +
                                QStringLiteral(";border-width: 2px"),
                            QStringLiteral("QDockWidget"));

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("subWindowFrame"));
    // The selector names this one frame, so the background does not spread to frames and labels
    // inside the content. The object name must be set first, because the selector is built from
    // it.
    SetStyleSheetProperties(
        frame, QStringLiteral("background-color:") + ColorToRgbaString(content->palette().color(QPalette::Window)),
        QStringLiteral("QFrame#") + frame->objectName());
    frame->setContentsMargins(0, 0, 0, 0);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // The layout moves the content into the frame, and the frame into the dock, so the dock ends
    // up owning it.
    frameLayout->addWidget(content);
    dock->setWidget(frame);

    if (IsDockArea(dockArea) && mainWindow) {
        mainWindow->addDockWidget(static_cast<Qt::DockWidgetArea>(dockArea), dock);
    } else {
        // No side to dock at: the window starts floating instead of sitting loose in the main window.
        dock->setFloating(true);
    }
    // QMainWindow identifies docks by object name when it saves and restores its state. The name
    // is also set before the hook runs, so the hook gets a named dock.
    dock->setObjectName(name);
    content->setObjectName(name);
    if (menuBar && MenuHook()) {
        MenuHook()(menuBar, dock);
    }

    titleBar = new QWidget(dock);
    SetStyleSheetProperties(
        titleBar, QStringLiteral("background-color:") + ColorToRgbaString(titleBar->palette().color(QPalette::Button)),
        QStringLiteral("QWidget"));
    titleBar->setContentsMargins(1, 1, 1, 1);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(2);
    titleLabel = new QLabel(dock->windowTitle(), titleBar);
    SetStyleSheetProperties(titleLabel, QStringLiteral("padding-left:3px"), QStringLiteral("QLabel"));
    titleLabel->setFont(QFont(QStringLiteral("Arial"), 8));
    titleLabel->setMinimumWidth(8);
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch();
    floatingButton = new QToolButton(titleBar);
    floatingButton->setIconSize(QSize(8, 8));
    titleLayout->addWidget(floatingButton);
    closeButton = new QToolButton(titleBar);
    closeButton->setIconSize(QSize(8, 8));
    closeButton->setIcon(closeButton->style()->standardIcon(QStyle::SP_DialogCloseButton));
    titleLayout->addWidget(closeButton);

    dock->setTitleBarWidget(titleBar);
    connect(floatingButton, &QToolButton::clicked, this, &PDockSubWindow::OnFloatingButtonClicked);
    connect(closeButton, &QToolButton::clicked, this, &PDockSubWindow::OnDialogCloseButtonClicked);
    connect(dock, &QDockWidget::topLevelChanged, this, &PDockSubWindow::OnTopLevelChanged);
    connect(dock, &QDockWidget::visibilityChanged, this, &PDockSubWindow::OnVisibilityChanged);
    // The dock was placed before topLevelChanged was connected, so the first icon is chosen here.
    floatingButton->setIcon(dock->isFloating() ? dockOnIcon : dockOffIcon);
}

void PDockSubWindow::Move(const QPoint& position) {
    // A docked window is positioned by the main window's layout, so it has to float before the
    // move can take effect.
    DockWidget()->setFloating(true);
    window->move(position);
}

void PDockSubWindow::Show() {
    window->show();
    window->raise();
}

void PDockSubWindow::SetAllowedAreas(int areas) {
    DockWidget()->setAllowedAreas(static_cast<Qt::DockWidgetAreas>(areas));
}

// The cast relies on window still being the QDockWidget assigned in the constructor.
QDockWidget* PDockSubWindow::DockWidget() const {
    return static_cast<QDockWidget*>(window);
}

bool PDockSubWindow::eventFilter(QObject* watched, QEvent* event) {
    // A dialog run modally under an empty name ends when its floating dock is closed.
    if (watched == window && event->type() == QEvent::Close && window->objectName().isEmpty()) {
        content->close();
    }
    return PSubWindowBase::eventFilter(watched, event);
}

void PDockSubWindow::OnDialogCloseButtonClicked(bool) {
    // Closing the dock, not the content, sends the close event that eventFilter watches for.
    window->close();
}

void PDockSubWindow::OnFloatingButtonClicked(bool) {
    // The icon is not touched here: the change emits topLevelChanged, and OnTopLevelChanged sets
    // it.
    DockWidget()->setFloating(!DockWidget()->isFloating());
}

void PDockSubWindow::OnTopLevelChanged(bool topLevel) {
    floatingButton->setIcon(topLevel ? dockOnIcon : dockOffIcon);
}

// Also called when the dock's tab is brought to the front, which is when the choice of title bar
// has to be made again.
void PDockSubWindow::OnVisibilityChanged(bool visible) {
    if (!visible) {
        return;
    }
    QDockWidget* dock = DockWidget();
    QWidget* wanted = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(dock->parentWidget())) {
        int docked = 0;
        // The list holds the docks tabbed with this one, not the dock itself. With none the full
        // title bar is used; with one or more the tab already shows the title, so the empty bar
        // takes over.
        for (QDockWidget* other : main->tabifiedDockWidgets(dock)) {
            if (!other->isFloating()) {
                ++docked;
            }
        }
        wanted = docked <= 0 ? titleBar : emptyTitleBar;
        titleLabel->setVisible(docked == 0);
    } else {
        // Without a main window as parent there are no tabs to count, so only floating decides.
        wanted = dock->isFloating() ? titleBar : emptyTitleBar;
        titleLabel->setVisible(true);
    }
    // Skips the new layout when the right bar is already in place. The bar taken out is not
    // deleted, as both are children of the dock, and can be put back later.
    if (dock->titleBarWidget() != wanted) {
        dock->setTitleBarWidget(wanted);
    }
}

} // namespace vask
