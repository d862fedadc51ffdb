/*
 * Puts a widget into a new QMdiSubWindow and picks the frame's flags by kind: the main window gets
 * no title bar hint, a tool window gets a title and stays on top.
 */
#include "core/windows/pmulti_sub_window.h"

#include <QMdiSubWindow>

namespace vask {

PMultiSubWindow::PMultiSubWindow(int kind, QWidget* widget, const QString& name)
    : PSubWindowBase(kind, new QMdiSubWindow, widget) {
    // The base constructor has already stored the new frame in window, so Frame() is valid here.
    QMdiSubWindow* frame = Frame();
    frame->setWidget(widget);
    frame->setWindowState(Qt::WindowNoState);
    if (kind == MainWindowKind) {
        frame->setWindowFlags(Qt::CustomizeWindowHint);
    } else if (kind == ToolWindowKind) {
        frame->setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint);
    }
    frame->setObjectName(name);
    widget->setObjectName(name);
}

QWidget* PMultiSubWindow::Widget() const {
    // Asked of the frame each time, so the result is null once the frame holds no content.
    return Frame()->widget();
}

void PMultiSubWindow::Move(const QPoint& position) {
    window->move(position);
}

void PMultiSubWindow::Show() {
    window->show();
}

QMdiSubWindow* PMultiSubWindow::Frame() const {
    return static_cast<QMdiSubWindow*>(window);
}

} // namespace vask
