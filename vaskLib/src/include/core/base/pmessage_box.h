#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vask {

enum class MessageIcon { NoIcon, Information, Warning, Critical, Question };

// The values are those of QMessageBox::StandardButton, so the widget layer passes them through.
enum MessageButton : int {
    NoButton = 0x00000000,
    OkButton = 0x00000400,
    SaveButton = 0x00000800,
    YesButton = 0x00004000,
    NoButtonAnswer = 0x00010000,
    CancelButton = 0x00400000,
    DiscardButton = 0x00800000,
};

struct MessageBoxRequest {
    MessageIcon icon = MessageIcon::Warning;
    QString title;
    QString text;
    int buttons = OkButton; // OR of MessageButton values
    int defaultButton = NoButton;
    QWidget* parent = nullptr;
};

// Answers a modal message box; returns the MessageButton that closed it.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Every modal message box of the program goes through here, so that a test can answer it.
// The widget layer installs the real box at start-up (InstallWidgetMessageBoxes); with no
// handler the message is logged and the default button (or Cancel, or OK) is the answer.
int ShowMessageBox(const MessageBoxRequest& request);

// Shorthand for the common one-button box.
void ShowMessage(MessageIcon icon, const QString& title, const QString& text, QWidget* parent = nullptr);

// Installs a handler and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace vask
