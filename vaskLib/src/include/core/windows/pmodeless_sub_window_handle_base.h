#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace vask {

class PSubWindowBase;

// Base of the application's tool-window handles: one handle per tool window, owned by the main
// window. It remembers the record of its window while the window is open and forgets it when the
// window's widget is destroyed, then runs DialogFinished.
//
// A subclass's show command: while currentSubWindow is set, open no second window; otherwise
// create the dialog, WatchDialog it, open it through the window manager, store the record in
// currentSubWindow, place it and Show it.
class PModelessSubWindowHandleBase : public QObject {
    Q_OBJECT
public:
    explicit PModelessSubWindowHandleBase(QObject* parent);

    // Call before opening the dialog, so the handle hears of its end first.
    void WatchDialog(QWidget* dialog);
    // The open window's content, null while none is open.
    QWidget* Widget() const;
    // The content's size plus the frame border of the parent window; empty while none is open.
    QSize FrameSize() const;
    void SetEnabled(bool enabled);
    bool IsOpen() const { return currentSubWindow != nullptr; }

public slots:
    void OnDialogFinished(QObject* dialog);

protected:
    // Runs after the tool window is gone (not when the main window closes every window).
    virtual void DialogFinished() = 0;

    PSubWindowBase* currentSubWindow = nullptr;
};

} // namespace vask
