/*
 * Defers its setup to an event it posts to itself, and on destruction writes its layout to the
 * preferences before closing the other windows. The two free functions carry geometry and dock
 * state between a QMainWindow and PPrefInfo as Base64 text.
 */
#include "core/windows/pmain_window.h"

#include "core/dialogs/pdialog_base.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"

#include <QCoreApplication>

namespace vask {

namespace {

const QString GeometryKey = QStringLiteral("mainWindow.geometry");
const QString StateKey = QStringLiteral("mainWindow.state");
constexpr int StateVersion = 0;

} // namespace

PMainWindow::PMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags) {
    // Delivered only when events are next processed, normally after the constructors of derived
    // classes have finished, so Initialize() then meets a complete object.
    QCoreApplication::postEvent(this, new QEvent(DeferredInitEvent));
}

PMainWindow::~PMainWindow() {
    // Saved first, because closing the windows may take docks away that saveState() has to record.
    SaveMainWindowState(this);
    PWindowManager::Instance().CloseAll();
}

bool PMainWindow::event(QEvent* event) {
    if (event->type() == DeferredInitEvent) {
        PWindowManager::Instance().SetDockAllowedAreas(
            PPrefInfo::Instance().IsWindowSeparation() ? Qt::NoDockWidgetArea : Qt::AllDockWidgetAreas);
        Initialize();
        return true;
    }
    return QMainWindow::event(event);
}

void RestoreMainWindowState(QMainWindow* window) {
    auto* main = dynamic_cast<PMainWindow*>(window);
    const QMap<QString, QString>& state = PPrefInfo::Instance().WindowState();
    // A missing key reads as an empty string, so a first start also takes the default geometry,
    // and a stored dock state is then not applied.
    if (state.value(GeometryKey).isEmpty()) {
        if (main) {
            main->SetDefaultGeometry();
        }
    } else {
        window->restoreGeometry(QByteArray::fromBase64(state.value(GeometryKey).toLatin1()));
        if (state.contains(StateKey)) {
            // Qt rejects the state unless this version equals the one passed to saveState().
            window->restoreState(QByteArray::fromBase64(state.value(StateKey).toLatin1()), StateVersion);
        }
    }
    if (main) {
        main->AfterRestoreState();
    }
}

void SaveMainWindowState(QMainWindow* window) {
    QMap<QString, QByteArray> state;
    state.insert(StateKey, window->saveState(StateVersion).toBase64());
    state.insert(GeometryKey, window->saveGeometry().toBase64());
    PPrefInfo::Instance().SaveAppIni(state);
    PPrefInfo::Instance().SaveShortcutKeyIni();
}

} // namespace vask
