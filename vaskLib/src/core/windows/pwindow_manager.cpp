/*
 * Gives the application one place to open, centre, refresh and close its windows, and forwards the
 * work to the area chosen with SetAreaType. Until an area is set, opening returns null and the
 * other calls do nothing or return a neutral value. A tool window's destroyed() signal leads back
 * here, and the area then drops its record. ExecModeless builds on this to run a dialog in a local
 * event loop while the windows beneath it are disabled.
 */
#include "core/windows/pwindow_manager.h"

#include "core/dialogs/pmodeless_dialog_base.h"
#include "core/windows/psub_window_base.h"
#include "pdock_window_area.h"
#include "pmulti_window_area.h"
#include "psingle_window_area.h"

#include <QDialog>
#include <QEventLoop>
#include <QIcon>
#include <QLayout>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace vask {

// Owns the current area and the stack of dialogs run by ExecModeless.
class PWindowManagerPrivate {
public:
    explicit PWindowManagerPrivate(PWindowManager* owner)
        : owner(owner) {}
    // The area pointer becomes null before the deletion, so a signal raised during it finds no
    // area to call.
    ~PWindowManagerPrivate() { ReplaceArea(nullptr); }
    PWindowManagerPrivate(const PWindowManagerPrivate&) = delete;
    PWindowManagerPrivate& operator=(const PWindowManagerPrivate&) = delete;

    // The new area is in place before the old one goes, so signals raised while the old one is
    // torn down never reach a half-destroyed area.
    void ReplaceArea(PWindowManagerAreaBase* next) {
        PWindowManagerAreaBase* old = area;
        area = next;
        delete old;
    }

    PSubWindowBase* OpenToolWindow(QWidget* widget, const QString& name, PMenuBarBase* menuBar, int dockArea) {
        QObject::connect(widget, &QObject::destroyed, owner, &PWindowManager::OnDestroyedModelessSubWindow);
        PSubWindowBase* record = area->CreateSubWindow(PSubWindowBase::ToolWindowKind, widget, name, menuBar, dockArea);
        QWidget* content = record->Widget();
        // Qt hides a visible widget when its window flags change, so showing the window has to
        // come after this step, as it does in ExecModeless.
        content->setWindowFlags(content->windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
        return record;
    }

    // Runs nest: each greys the one it was opened over, and the main window comes back only when
    // the outermost ends, and only if it was enabled before that one began.
    void BeginModalRun(PSubWindowBase* record) {
        if (modalRuns.isEmpty()) {
            // Read for the outermost run only; an inner run would find the main window already
            // disabled and store false. For example, A stores true, B opened over A disables A,
            // the end of B enables A, and the end of A enables the main window.
            enableMainAfterRuns = area->MainWindowEnabled();
        } else if (PSubWindowBase* outer = modalRuns.last()) {
            area->SetSubWindowEnabled(false, outer);
        }
        modalRuns.append(record);
        // The order matters: in the multi-window area the first call disables every content, the
        // new dialog included, and the second call makes that dialog usable again.
        area->SetMainWindowEnabled(false);
        area->SetSubWindowEnabled(true, record);
    }

    void EndModalRun() {
        // An entry stays in the list as a null pointer when its record is deleted, so the last
        // entry still belongs to the run that is ending. Each call must match one BeginModalRun,
        // innermost first.
        modalRuns.removeLast();
        if (!area) {
            return;
        }
        if (!modalRuns.isEmpty()) {
            // Null when the outer dialog was deleted during the inner run; there is then nothing
            // to enable.
            if (PSubWindowBase* outer = modalRuns.last()) {
                area->SetSubWindowEnabled(true, outer);
            }
            return;
        }
        if (enableMainAfterRuns) {
            area->SetMainWindowEnabled(true);
        }
    }

    PWindowManager* owner;
    PWindowManagerAreaBase* area = nullptr;
    // The records of the dialogs running as if modal, the innermost last; a record goes with its
    // dialog.
    QVector<QPointer<PSubWindowBase>> modalRuns;
    // The main window's state before the outermost run; it has meaning only while modalRuns is not
    // empty.
    bool enableMainAfterRuns = true;
};

PWindowManager& PWindowManager::Instance() {
    static PWindowManager manager;
    return manager;
}

PWindowManager::PWindowManager()
    : d(new PWindowManagerPrivate(this)) {}

PWindowManager::~PWindowManager() = default;

// Choosing a type always builds a fresh area, even if the type is the current one, and records of
// open windows are not carried over. It therefore belongs before the first window is opened. An
// unknown value keeps the present area.
void PWindowManager::SetAreaType(int type) {
    switch (type) {
    case MultiWindowArea:
        d->ReplaceArea(new PMultiWindowArea);
        break;
    case SingleWindowArea:
        d->ReplaceArea(new PSingleWindowArea);
        break;
    case DockWindowArea:
        d->ReplaceArea(new PDockWindowArea);
        break;
    default:
        break;
    }
}

int PWindowManager::AreaType() const {
    return d->area ? d->area->Type() : -1;
}

PSubWindowBase* PWindowManager::OpenMainWindow(QWidget* mainWindow, const QIcon& icon) {
    if (!d->area) {
        return nullptr;
    }
    PSubWindowBase* record =
        d->area->CreateSubWindow(PSubWindowBase::MainWindowKind, mainWindow, QString(), nullptr, 0);
    record->Widget()->setWindowIcon(icon);
    return record;
}

void PWindowManager::ShowMainWindow() {
    if (d->area) {
        d->area->ShowMainWindow();
    }
}

PSubWindowBase* PWindowManager::OpenSubWindow(QWidget* widget, const QSize& size, const QString& name,
                                              PMenuBarBase* menuBar, int dockArea) {
    if (!d->area) {
        return nullptr;
    }
    PSubWindowBase* record = d->OpenToolWindow(widget, name, menuBar, dockArea);
    record->FrameWidget()->resize(size);
    return record;
}

PSubWindowBase* PWindowManager::OpenFixedSizeSubWindow(QWidget* widget, const QString& name, PMenuBarBase* menuBar,
                                                       int dockArea) {
    if (!d->area) {
        return nullptr;
    }
    PSubWindowBase* record = d->OpenToolWindow(widget, name, menuBar, dockArea);
    // The constraint makes the layout hold the widget at its size hint. A widget without a layout
    // gets no fixed size here.
    if (QLayout* layout = widget->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    return record;
}

// Blocks the caller in a local event loop until the dialog finishes or is destroyed, while the
// rest of the application goes on handling events. A widget that is not a QDialog ends the loop
// only by being destroyed.
void PWindowManager::ExecModeless(QWidget* dialog) {
    if (!d->area || !dialog) {
        return;
    }
    QEventLoop loop;
    if (auto* qdialog = qobject_cast<QDialog*>(dialog)) {
        connect(qdialog, &QDialog::finished, &loop, &QEventLoop::quit);
        if (auto* modeless = qobject_cast<PModelessDialogBase*>(dialog)) {
            connect(modeless, &PModelessDialogBase::ClosedSignal, &loop, &QEventLoop::quit);
        }
    }
    // A dialog deleted under the loop (its owner went away) must not leave the loop running.
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The loop can end because the dialog was deleted, and the raw pointer would then dangle.
    QPointer<QWidget> guarded(dialog);

    PSubWindowBase* record = OpenFixedSizeSubWindow(dialog, QString(), nullptr, 0);
    // Zero equals Qt::NoDockWidgetArea, which keeps the dialog from being docked.
    record->SetAllowedAreas(0);
    CenterSubWindow(record);
    // Entered before the dialog is shown, so the windows beneath are disabled by the time it
    // appears. After the loop the record may be gone, which is why EndModalRun does not take it as
    // an argument.
    d->BeginModalRun(record);
    record->Show();
    loop.exec();
    if (guarded) {
        // Closed before EndModalRun enables the windows beneath again.
        guarded->close();
    }
    d->EndModalRun();
}

void PWindowManager::CenterSubWindow(PSubWindowBase* record) {
    if (d->area) {
        d->area->CenterSubWindow(record);
    }
}

void PWindowManager::RetranslateAll() {
    if (d->area) {
        d->area->RetranslateAll();
    }
}

void PWindowManager::UpdateShortcutsAll() {
    if (d->area) {
        d->area->UpdateShortcutsAll();
    }
}

void PWindowManager::CloseAll() {
    if (d->area) {
        d->area->CloseAll();
    }
}

void PWindowManager::SetDockAllowedAreas(int areas) {
    if (d->area) {
        d->area->SetDockAllowedAreas(areas);
    }
}

int PWindowManager::WindowCount() const {
    return d->area ? d->area->WindowCount() : 0;
}

// Qt emits destroyed() from the QObject destructor, when the QWidget part is already gone. The
// pointer serves to find the record and must not be cast back to a widget.
void PWindowManager::OnDestroyedModelessSubWindow(QObject* widget) {
    if (d->area) {
        d->area->RemoveSubWindowOf(widget);
    }
}

} // namespace vask
