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
// `Initialize` hook that runs once the event loop turns after construction, Return/Enter kept
// from pressing the default button unless the dialog asks for it, and Escape that ends an edit in
// progress before it cancels the dialog.
class PDialogBase : public QDialog {
    Q_OBJECT

public:
    // keepFixedSizeHint false drops Qt::MSWindowsFixedSizeDialogHint so the dialog can be resized.
    PDialogBase(const QString& title, bool enterKeyPasses, bool keepFixedSizeHint, QWidget* parent);
    ~PDialogBase() override;

    bool event(QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Runs once, on the first event-loop turn after construction (inside exec() for a modal run).
    virtual void Initialize() = 0;

    // Called for an Escape the focused widget left to the dialog: cancels the edit in progress and
    // returns true, or returns false when there is none and Escape cancels the dialog. The base
    // cancels the typing in a table's cell widget (setCellWidget, setIndexWidget): the cell gets
    // back the value it had when it took the focus, and the focus goes back to its table. A
    // dialog with edits of its own (a drag, a captured key) cancels those first.
    virtual bool CancelOpenEdit();

    bool EnterKeyPasses() const;

private:
    QSharedPointer<PDialogBasePrivate> d;
};

} // namespace vask
