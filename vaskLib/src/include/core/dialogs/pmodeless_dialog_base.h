#pragma once

#include "core/dialogs/pdialog_base.h"

class QCloseEvent;

namespace vask {

// Base of tool windows: modeless dialogs opened through the window manager. Such a dialog
// announces its closing, deletes itself once closed (so it must live on the heap), ignores
// Escape, and takes every text from `Retranslate`, never from its constructor.
class PModelessDialogBase : public PDialogBase {
    Q_OBJECT
public:
    PModelessDialogBase(const QString& title, bool enterKeyPasses, QWidget* parent);
    explicit PModelessDialogBase(QWidget* parent);

    // Sets every text of the dialog from the text catalogue; runs before the first show and
    // after every language switch.
    virtual void Retranslate() = 0;
    // Re-reads the dialog's own shortcut keys from the preferences.
    virtual void UpdateShortcuts() = 0;
    // Enables or disables the dialog as a whole; the framework never calls it.
    virtual void SetEnabled(bool enabled) = 0;

signals:
    void ClosedSignal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Emits ClosedSignal and schedules the deletion; the dialog stays valid until control
    // returns to the event loop, so a caller of ExecModeless can still read its result. Closed
    // while a menu, a drag or a dialog it opened runs its own loop (a window manager's close
    // reaches it there), it is deleted only once that loop has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    class OuterLoopWatch;

    void DeleteInOuterLoop();

    OuterLoopWatch* loopWatch;
};

} // namespace vask
