#pragma once

#include <QDialog>
#include <QEvent>
#include <QSharedPointer>

class QKeyEvent;

namespace vask {

// Posted by every framework window to itself in its constructor; delivered on the first turn of
// the event loop, it runs the window's deferred initialisation.
constexpr QEvent::Type DeferredInitEvent = static_cast<QEvent::Type>(QEvent::User + 1000);

class PDialogBasePrivate;

// Base of every dialog: fixed window flags (title, system menu and close button only), an
// `Initialize` hook that runs once the event loop turns after construction, and Return/Enter kept
// from pressing the default button unless the dialog asks for it.
class PDialogBase : public QDialog {
public:
    // keepFixedSizeHint false drops Qt::MSWindowsFixedSizeDialogHint so the dialog can be resized.
    PDialogBase(const QString& title, bool enterKeyPasses, bool keepFixedSizeHint, QWidget* parent);
    ~PDialogBase() override;

    bool event(QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Runs once, on the first event-loop turn after construction (inside exec() for a modal run).
    virtual void Initialize() = 0;

    bool EnterKeyPasses() const;

private:
    QSharedPointer<PDialogBasePrivate> d;
};

} // namespace vask
