#pragma once

#include <QAbstractButton>
#include <QPointer>
class QObject;

namespace vask {

// A push or tool button bound to a command by PCommandWidgetManager.
class PCommandButton {
public:
    PCommandButton(QAbstractButton* button, bool showKeyInText, bool noText);
    virtual ~PCommandButton();

    // Null once the button is gone.
    QAbstractButton* Button() const { return button.data(); }
    // The bound widget's identity, for matching its destroyed(QObject*) signal.
    const QObject* Widget() const { return widget; }
    // Tool tip from the command's text and, unless noText, the label (with the key when wanted).
    void Refresh();

private:
    QPointer<QAbstractButton> button;
    const QObject* widget;
    bool showKeyInText;
    bool noText;
};

} // namespace vask
