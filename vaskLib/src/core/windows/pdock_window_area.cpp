#include "pdock_window_area.h"

#include "core/windows/pdock_sub_window.h"
#include "core/windows/psingle_sub_window.h"

#include <QDockWidget>
#include <QMainWindow>

namespace vask {

PDockWindowArea::PDockWindowArea()
    : PSingleWindowArea(DockWindowType) {}

void PDockWindowArea::RetranslateSubWindow(QWidget* content, QWidget* frame) {
    CallRetranslateHook(content);
    frame->setWindowTitle(content->windowTitle());
}

void PDockWindowArea::CloseAll() {
    DeleteToolWindows();
    DeleteMainRecord();
}

PSubWindowBase* PDockWindowArea::CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase* menuBar,
                                                 int dockArea) {
    if (kind == PSubWindowBase::MainWindowKind) {
        auto* record = new PSingleSubWindow(kind, widget, name);
        SetMainSubWindow(record);
        RetranslateMainWindow(widget);
        if (auto* main = qobject_cast<QMainWindow*>(widget)) {
            main->setDockOptions(main->dockOptions() | QMainWindow::AllowNestedDocks | QMainWindow::GroupedDragging);
        }
        return record;
    }
    // The dock widget takes its title from the content, so the content is translated first.
    CallRetranslateHook(widget);
    QMainWindow* main = mainSubWindow ? qobject_cast<QMainWindow*>(mainSubWindow->Widget()) : nullptr;
    auto* record = new PDockSubWindow(kind, widget, main, name, menuBar, dockArea);
    subWindows.append(record);
    return record;
}

void PDockWindowArea::RemoveSubWindowOf(QObject* widget) {
    for (PSubWindowBase* record : subWindows) {
        if (record->Holds(widget)) {
            QDockWidget* dock = static_cast<PDockSubWindow*>(record)->DockWidget();
            if (auto* main = qobject_cast<QMainWindow*>(dock->parentWidget())) {
                main->removeDockWidget(dock);
            }
            RemoveSubWindow(record);
            // An empty dock would stay behind, and its entry in the window menu would bring back
            // a blank window. The content is still being destroyed inside it, so it goes later.
            dock->deleteLater();
            return;
        }
    }
}

void PDockWindowArea::SetDockAllowedAreas(int areas) {
    for (PSubWindowBase* record : subWindows) {
        record->SetAllowedAreas(areas);
    }
}

} // namespace vask
