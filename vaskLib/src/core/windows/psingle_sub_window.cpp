/*
 * Wraps a widget that is window and content at once, so moving or showing the record acts directly
 * on that widget.
 */
#include "core/windows/psingle_sub_window.h"

#include <QWidget>

namespace vask {

PSingleSubWindow::PSingleSubWindow(int kind, QWidget* widget, const QString& name)
    : PSubWindowBase(kind, widget, widget) {
    widget->setObjectName(name);
}

void PSingleSubWindow::Move(const QPoint& position) {
    window->move(position);
}

void PSingleSubWindow::Show() {
    window->show();
}

} // namespace vask
