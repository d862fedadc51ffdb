/*
 * Passes message box requests to one replaceable handler shared by the whole process, and picks an
 * answer itself while none is set.
 */
#include "core/base/pmessage_box.h"

#include <QDebug>

#include <utility>

namespace vask {

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

int ShowMessageBox(const MessageBoxRequest& request) {
    if (const MessageBoxHandler& handler = Handler()) {
        return handler(request);
    }
    qWarning().noquote() << "message box without a handler:" << request.title << request.text;
    if (request.defaultButton != NoButton) {
        return request.defaultButton;
    }
    // Ok is the last resort, so it can be returned even when the request does not list it.
    return (request.buttons & CancelButton) ? CancelButton : OkButton;
}

void ShowMessage(MessageIcon icon, const QString& title, const QString& text, QWidget* parent) {
    MessageBoxRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    request.parent = parent;
    ShowMessageBox(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The previous handler goes back to the caller, who can set it again later.
    return std::exchange(Handler(), std::move(handler));
}

} // namespace vask
