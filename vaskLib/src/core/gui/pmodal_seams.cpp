/*
 * Lets a handler stand in for the windows that message boxes and file dialogs would open. File
 * requests go to the handler held in FileHandler if one is set, and to QFileDialog otherwise.
 * Message boxes work the other way round: InstallWidgetMessageBoxes registers ExecWidgetMessageBox
 * as the handler that shows a real QMessageBox.
 */
#include "core/gui/pmodal_seams.h"

#include <QFileDialog>
#include <QMessageBox>

#include <utility>

namespace vask {

namespace {

// A reference to the one stored handler, built on first use, so ShowFileDialog and
// SetFileDialogHandler work on the same object.
FileDialogHandler& FileHandler() {
    static FileDialogHandler handler;
    return handler;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int ExecWidgetMessageBox(const MessageBoxRequest& request) {
    // The button values are cast and not mapped, so the request's numbers must equal QMessageBox's
    // own.
    QMessageBox box(ToQtIcon(request.icon), request.title, request.text, QMessageBox::StandardButtons(request.buttons),
                    request.parent);
    if (request.defaultButton != NoButton) {
        box.setDefaultButton(QMessageBox::StandardButton(request.defaultButton));
    }
    return box.exec();
}

void InstallWidgetMessageBoxes() {
    SetMessageBoxHandler(&ExecWidgetMessageBox);
}

QStringList ShowFileDialog(const FileDialogRequest& request) {
    if (const FileDialogHandler& handler = FileHandler()) {
        return handler(request);
    }
    const auto options = QFileDialog::Options(request.options);
    QString path;
    switch (request.kind) {
    case FileDialogRequest::OpenFiles:
        return QFileDialog::getOpenFileNames(request.parent, request.caption, request.directory, request.filter,
                                             request.selectedFilter, options);
    case FileDialogRequest::OpenFile:
        path = QFileDialog::getOpenFileName(request.parent, request.caption, request.directory, request.filter,
                                            request.selectedFilter, options);
        break;
    case FileDialogRequest::SaveFile:
        path = QFileDialog::getSaveFileName(request.parent, request.caption, request.directory, request.filter,
                                            request.selectedFilter, options);
        break;
    case FileDialogRequest::Directory:
        path = QFileDialog::getExistingDirectory(request.parent, request.caption, request.directory,
                                                 options | QFileDialog::ShowDirsOnly);
        break;
    }
    // A cancelled dialog gives an empty path, which becomes an empty list and not a list holding
    // one empty string.
    return path.isEmpty() ? QStringList() : QStringList{path};
}

// Returns the handler that was set before, so a caller can put it back later; an empty handler
// brings back Qt's dialogs.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(FileHandler(), std::move(handler));
}

} // namespace vask
