/*
 * Keeps the main window and the tool windows as frames in one QMdiArea. CreateSubWindow wraps a
 * widget in a record and adds its frame to the area; the main record is held apart from the tool
 * records in subWindows. Many operations walk the area's live frames and tell the main window by
 * comparing with mainWidget. When a content is destroyed, RemoveSubWindowOf drops its record at
 * once, while the empty frame is deleted later through the event loop.
 */
#include "pmulti_window_area.h"

#include "core/windows/pmulti_sub_window.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace vask {

PMultiWindowArea::PMultiWindowArea()
    : PWindowManagerAreaBase(MultiWindowType)
    , mdiArea(new QMdiArea) {
    mdiArea->setViewMode(QMdiArea::SubWindowView);
    mdiArea->setActivationOrder(QMdiArea::StackingOrder);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

PMultiWindowArea::~PMultiWindowArea() {
    // The list keeps its dangling pointers from here on, so no destroyed() signal may come back to
    // this area while mdiArea is deleted. PWindowManagerPrivate::ReplaceArea ensures that by
    // switching to the next area first.
    qDeleteAll(subWindows);
    delete mainRecord;
    // Widgets outlive nothing past the application object; at exit the area is left to the OS.
    if (QCoreApplication::instance()) {
        if (mainWidget) {
            mainWidget->setParent(nullptr);
        }
        delete mdiArea;
    }
}

void PMultiWindowArea::RetranslateSubWindow(QWidget* content, QWidget*) {
    CallRetranslateHook(content);
}

void PMultiWindowArea::RetranslateMainWindow(QWidget* main) {
    CallMainRetranslateHook(main);
}

void PMultiWindowArea::RetranslateAll() {
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* content = frame->widget();
        // A frame can be empty for a while, between the end of its content and the queued call in
        // DeleteFrameLater.
        if (!content) {
            continue;
        }
        if (content == mainWidget) {
            RetranslateMainWindow(content);
        } else {
            RetranslateSubWindow(content, frame);
        }
    }
}

void PMultiWindowArea::UpdateShortcutsAll() {
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* content = frame->widget();
        if (!content) {
            continue;
        }
        if (content == mainWidget) {
            CallMainUpdateShortcutsHook(content);
        } else {
            CallUpdateShortcutsHook(content);
        }
    }
}

void PMultiWindowArea::SetMainWindowEnabled(bool enabled) {
    // This switches every content, tool windows included, so a dialog that should stay usable has
    // to be enabled again afterwards, as BeginModalRun does.
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) {
        if (QWidget* content = frame->widget()) {
            content->setEnabled(enabled);
        }
    }
}

bool PMultiWindowArea::MainWindowEnabled() const {
    // Qt sets WA_ForceDisabled when the widget itself is disabled, not when it is merely greyed
    // along with a parent. Without a main window the answer is true.
    return !mainWidget || !mainWidget->testAttribute(Qt::WA_ForceDisabled);
}

void PMultiWindowArea::SetSubWindowEnabled(bool enabled, PSubWindowBase* record) {
    if (!record) {
        return;
    }
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) {
        if (frame->widget() && frame->widget() == record->Widget()) {
            frame->widget()->setEnabled(enabled);
        }
    }
}

void PMultiWindowArea::ShowMainWindow() {
    mdiArea->show();
    if (mainRecord) {
        mainRecord->FrameWidget()->showMaximized();
    }
}

void PMultiWindowArea::CloseAll() {
    // Qt emits destroyed() even for an object whose signals are blocked, so each deletion below
    // can still lead to RemoveSubWindowOf. With the list already empty it finds nothing, and the
    // records are deleted once, by qDeleteAll.
    const QVector<PSubWindowBase*> records = subWindows;
    subWindows.clear();
    QVector<QPointer<QWidget>> contents;
    QVector<QPointer<QWidget>> frames;
    for (PSubWindowBase* record : records) {
        contents.append(record->Widget());
        frames.append(record->FrameWidget());
    }
    for (const QPointer<QWidget>& content : contents) {
        // Deleting one content may have taken another with it; its guarded pointer is then null.
        if (content) {
            DeleteQuietly(content);
        }
    }
    for (const QPointer<QWidget>& frame : frames) {
        // A frame that is already gone reads as null here, and deleting null does nothing.
        delete frame.data();
    }
    qDeleteAll(records);
    // The main window is being destroyed inside its own frame; the frame goes once it is empty.
    if (mainRecord) {
        DeleteFrameLater(mainRecord->FrameWidget());
        delete mainRecord;
        mainRecord = nullptr;
    }
    mainWidget = nullptr;
}

void PMultiWindowArea::CenterSubWindow(PSubWindowBase* record) {
    if (!record) {
        return;
    }
    const QWidget* frame = record->FrameWidget();
    // The fraction is cut off: an area 1000 wide and a frame 401 wide give 599 * 0.5 = 299.5, so x
    // is 299. A frame 1200 wide gives -100, which is raised to 0 so that its top left corner stays
    // in view.
    int x = static_cast<int>(static_cast<float>(mdiArea->width() - frame->width()) * 0.5f);
    int y = static_cast<int>(static_cast<float>(mdiArea->height() - frame->height()) * 0.5f);
    record->Move(QPoint(qMax(0, x), qMax(0, y)));
}

int PMultiWindowArea::WindowCount() const {
    return mdiArea->subWindowList().size();
}

PSubWindowBase* PMultiWindowArea::CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase*, int) {
    auto* record = new PMultiSubWindow(kind, widget, name);
    mdiArea->addSubWindow(record->Frame());
    if (kind == PSubWindowBase::MainWindowKind) {
        delete mainRecord;
        // The main record never enters subWindows, which is why CloseAll does not delete the main
        // window's content.
        mainRecord = record;
        mainWidget = widget;
        RetranslateMainWindow(widget);
    } else {
        subWindows.append(record);
        RetranslateSubWindow(widget, record->FrameWidget());
    }
    return record;
}

void PMultiWindowArea::RemoveSubWindow(PSubWindowBase*& record) {
    // The main record and unknown records are not in the list; they are left alone and the
    // caller's pointer keeps its value. After a real removal that pointer is null.
    if (!subWindows.removeOne(record)) {
        return;
    }
    record->ContentObject()->blockSignals(true);
    // The frame has to be fetched while the record still exists.
    DeleteFrameLater(record->FrameWidget());
    delete record;
    record = nullptr;
}

void PMultiWindowArea::RemoveSubWindowOf(QObject* widget) {
    // A frame whose content is gone would stay as an empty window; it goes with its record.
    for (PSubWindowBase* record : subWindows) {
        if (record->Holds(widget)) {
            // The loop must end after this call, since it has changed the list being walked.
            RemoveSubWindow(record);
            return;
        }
    }
}

void PMultiWindowArea::DeleteFrameLater(QWidget* frame) {
    // The frame may be deleted by other means before the queued call runs, so the lambda holds a
    // guarded pointer. With mdiArea as context, Qt drops the call if the area goes first.
    QPointer<QMdiSubWindow> guarded(qobject_cast<QMdiSubWindow*>(frame));
    // Only an empty frame goes: a content still inside (a main window that outlived CloseAll) stays.
    QMetaObject::invokeMethod(
        mdiArea,
        [guarded] {
            if (guarded && !guarded->widget()) {
                delete guarded.data();
            }
        },
        Qt::QueuedConnection);
}

} // namespace vask
