/*
 * Manages a main window and separate top-level tool windows through records. CreateSubWindow files
 * a record either as mainSubWindow or in subWindows and then runs the matching translation hook.
 * Tool records leave one by one through RemoveSubWindow when their content is destroyed, or all
 * together through DeleteToolWindows. Only that second path deletes the widgets as well; the main
 * window itself is never deleted here.
 */
#include "psingle_window_area.h"

#include "core/windows/psingle_sub_window.h"

#include <QPointer>
#include <QWidget>

namespace vask {

PSingleWindowArea::PSingleWindowArea()
    : PSingleWindowArea(SingleWindowType) {}

PSingleWindowArea::PSingleWindowArea(int type)
    : PWindowManagerAreaBase(type) {}

// The records belong to the area alone; their widgets are left to their owners.
PSingleWindowArea::~PSingleWindowArea() {
    qDeleteAll(subWindows);
    delete mainSubWindow;
}

void PSingleWindowArea::RetranslateSubWindow(QWidget* content, QWidget*) {
    CallRetranslateHook(content);
}

void PSingleWindowArea::RetranslateMainWindow(QWidget* main) {
    CallMainRetranslateHook(main);
}

void PSingleWindowArea::RetranslateAll() {
    if (mainSubWindow) {
        RetranslateMainWindow(mainSubWindow->Widget());
    }
    // A hook may open or close windows; work on the list as it was.
    const QVector<PSubWindowBase*> records = subWindows;
    for (PSubWindowBase* record : records) {
        // A record closed by an earlier hook may already be deleted. The lookup compares addresses
        // only, so it is made before the record is used.
        if (subWindows.contains(record)) {
            RetranslateSubWindow(record->Widget(), record->FrameWidget());
        }
    }
}

void PSingleWindowArea::UpdateShortcutsAll() {
    if (mainSubWindow) {
        CallMainUpdateShortcutsHook(mainSubWindow->Widget());
    }
    // The shortcut hooks get the same protection as in RetranslateAll: walk a copy and skip
    // records that have left the list.
    const QVector<PSubWindowBase*> records = subWindows;
    for (PSubWindowBase* record : records) {
        if (subWindows.contains(record)) {
            CallUpdateShortcutsHook(record->Widget());
        }
    }
}

void PSingleWindowArea::SetMainWindowEnabled(bool enabled) {
    if (mainSubWindow) {
        mainSubWindow->Widget()->setEnabled(enabled);
    }
}

bool PSingleWindowArea::MainWindowEnabled() const {
    // The attribute reflects a direct setEnabled(false) on the main window, not a state inherited
    // from a parent. Having no main window counts as enabled.
    return !mainSubWindow || !mainSubWindow->Widget()->testAttribute(Qt::WA_ForceDisabled);
}

void PSingleWindowArea::SetSubWindowEnabled(bool enabled, PSubWindowBase* record) {
    // The lookup also turns away null and records that were removed earlier, without dereferencing
    // them.
    if (subWindows.contains(record)) {
        record->FrameWidget()->setEnabled(enabled);
    }
}

void PSingleWindowArea::ShowMainWindow() {
    if (mainSubWindow) {
        mainSubWindow->Widget()->show();
    }
}

void PSingleWindowArea::CloseAll() {
    // This drops the record alone, so the main window survives and its owner can go on destroying
    // it.
    DeleteMainRecord();
    DeleteToolWindows();
}

void PSingleWindowArea::CenterSubWindow(PSubWindowBase* record) {
    if (!mainSubWindow || !record) {
        return;
    }
    const QWidget* main = mainSubWindow->FrameWidget();
    // The size hint is used because a window that has not been shown yet may not have its final
    // size.
    const QSize hint = record->FrameWidget()->sizeHint();
    // With the main window at 100 and 800 wide, a hint of 301 gives 100 + 249 = 349, as the half
    // of 499 is cut down. At 10 and 400 wide, a hint of 600 gives 10 - 100 = -90, which becomes 0
    // below.
    int x = main->pos().x() + static_cast<int>(static_cast<float>(main->width() - hint.width()) * 0.5f);
    int y = main->pos().y() + static_cast<int>(static_cast<float>(main->height() - hint.height()) * 0.5f);
    if (x <= 0) {
        x = 0;
    }
    if (y <= 0) {
        y = 0;
    }
    record->Move(QPoint(x, y));
}

int PSingleWindowArea::WindowCount() const {
    return subWindows.size() + 1;
}

PSubWindowBase* PSingleWindowArea::CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase*, int) {
    auto* record = new PSingleSubWindow(kind, widget, name);
    if (kind == PSubWindowBase::MainWindowKind) {
        // Registered before the hook runs, so a hook that asks the area for its main window state
        // finds the new record.
        SetMainSubWindow(record);
        RetranslateMainWindow(widget);
    } else {
        subWindows.append(record);
        RetranslateSubWindow(widget, record->FrameWidget());
    }
    return record;
}

void PSingleWindowArea::RemoveSubWindow(PSubWindowBase*& record) {
    // A record outside the list, such as the main one, is neither deleted nor set to null.
    if (!subWindows.removeOne(record)) {
        return;
    }
    // The content may be halfway through its destruction; only its QObject part is touched.
    record->ContentObject()->blockSignals(true);
    delete record;
    record = nullptr;
}

void PSingleWindowArea::RemoveSubWindowOf(QObject* widget) {
    for (PSubWindowBase* record : subWindows) {
        if (record->Holds(widget)) {
            // Returning at once is required, because the call has removed an element from the list
            // being walked.
            RemoveSubWindow(record);
            return;
        }
    }
}

void PSingleWindowArea::SetMainSubWindow(PSubWindowBase* record) {
    // A second main window replaces the first; the old record would otherwise be lost.
    delete mainSubWindow;
    mainSubWindow = record;
}

void PSingleWindowArea::DeleteToolWindows() {
    // Deleting one content may delete another (a child window); guard each pointer.
    QVector<QPointer<QWidget>> contents;
    // The widgets are collected before the first deletion, while every record can still be asked
    // for its content.
    for (PSubWindowBase* record : subWindows) {
        contents.append(record->Widget());
    }
    const QVector<PSubWindowBase*> records = subWindows;
    // Emptied before the contents go: destroyed() is emitted in spite of blocked signals and ends
    // in RemoveSubWindowOf, which would otherwise delete a record that qDeleteAll deletes again.
    subWindows.clear();
    for (const QPointer<QWidget>& content : contents) {
        if (content) {
            DeleteQuietly(content);
        }
    }
    qDeleteAll(records);
}

void PSingleWindowArea::DeleteMainRecord() {
    delete mainSubWindow;
    // Reset so that later calls, a second CloseAll included, treat the main window as absent.
    mainSubWindow = nullptr;
}

} // namespace vask
