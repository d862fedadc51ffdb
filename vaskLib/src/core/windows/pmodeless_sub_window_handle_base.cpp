/*
 * Tracks one modeless dialog through its sub-window record and reacts when the dialog is
 * destroyed. The accessors go through Widget(), so they do nothing or return an invalid size while
 * no record is set.
 */
#include "core/windows/pmodeless_sub_window_handle_base.h"

#include "core/windows/psub_window_base.h"
#include "pwindow_manager_area_base.h"

#include <QWidget>

namespace vask {

PModelessSubWindowHandleBase::PModelessSubWindowHandleBase(QObject* parent)
    : QObject(parent) {}

void PModelessSubWindowHandleBase::WatchDialog(QWidget* dialog) {
    connect(dialog, &QObject::destroyed, this, &PModelessSubWindowHandleBase::OnDialogFinished);
}

QWidget* PModelessSubWindowHandleBase::Widget() const {
    return currentSubWindow ? currentSubWindow->Widget() : nullptr;
}

QSize PModelessSubWindowHandleBase::FrameSize() const {
    QWidget* content = Widget();
    if (!content) {
        return QSize();
    }
    int border = 0;
    if (auto* parentWindow = qobject_cast<QWidget*>(parent())) {
        // The division and multiplication round the border down to an even number: a frame 817
        // wide around 800 gives 17 / 2 * 2 = 16.
        border = (parentWindow->frameGeometry().width() - parentWindow->geometry().width()) / 2 * 2;
    }
    return QSize(content->width() + border, content->height() + border);
}

void PModelessSubWindowHandleBase::SetEnabled(bool enabled) {
    if (QWidget* content = Widget()) {
        content->setEnabled(enabled);
    }
}

void PModelessSubWindowHandleBase::OnDialogFinished(QObject* dialog) {
    // Cleared before anything else, so that code run from DialogFinished() finds no window instead
    // of one in destruction.
    currentSubWindow = nullptr;
    // When the main window closes every window, the record is gone too and nothing is refreshed.
    if (QuietlyDeletedWidgets().contains(dialog)) {
        return;
    }
    DialogFinished();
}

} // namespace vask
