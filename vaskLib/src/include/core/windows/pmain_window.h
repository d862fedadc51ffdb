#pragma once

#include <QMainWindow>

namespace vask {

// Base of the application's main window: a deferred initialisation on the first event-loop turn
// after construction, the hooks through which the window manager retranslates the window and
// refreshes its keys, and the window state kept in app.ini. Destroying it saves the state and
// both settings files, then closes every tool window.
class PMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PMainWindow() override;

    // Places and sizes the window when no geometry was saved.
    virtual void SetDefaultGeometry() = 0;
    // Runs at the end of every restore, saved state or not.
    virtual void AfterRestoreState() = 0;
    // Sets every text of the window from the text catalogue.
    virtual void Retranslate() = 0;
    // Re-reads the window's own shortcut keys from the preferences.
    virtual void UpdateShortcuts() = 0;
    // The deferred initialisation.
    virtual void Initialize() = 0;

    // Type DeferredInitEvent: the dock areas allowed to tool windows follow "AppIsWindowSeparation",
    // then Initialize runs. A subclass handling that type itself skips both unless it calls here.
    bool event(QEvent* event) override;
};

// Restores geometry and dock state from what app.ini held at start-up (a state without a
// geometry is ignored), or calls SetDefaultGeometry; AfterRestoreState runs in every case.
void RestoreMainWindowState(QMainWindow* window);
// Writes app.ini (with the window's geometry and state) and shortcut_key.ini anew.
void SaveMainWindowState(QMainWindow* window);

} // namespace vask
