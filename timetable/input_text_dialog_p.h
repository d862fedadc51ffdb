#pragma once

class QLineEdit;

namespace application {

class InputTextDialog;

// The state of an InputTextDialog; dialogs built on it reach the line through it.
class InputTextDialogPrivate {
public:
    explicit InputTextDialogPrivate(InputTextDialog* dialog)
        : dialog(dialog) {}
    virtual ~InputTextDialogPrivate() = default;

    InputTextDialog* dialog;
    QLineEdit* edit = nullptr;
};

} // namespace application
