#pragma once

#include "core/base/pmessage_box.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vask {

// Routes ShowMessageBox to a real QMessageBox. The application calls it once at start-up.
void InstallWidgetMessageBoxes();

// The QMessageBox answer to a request; what InstallWidgetMessageBoxes installs.
int ExecWidgetMessageBox(const MessageBoxRequest& request);

struct FileDialogRequest {
    enum Kind { OpenFile, OpenFiles, SaveFile, Directory };
    Kind kind = OpenFile;
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    QString* selectedFilter = nullptr;
    int options = 0; // QFileDialog::Options
};

// Returns the chosen paths; an empty list when the user cancelled.
using FileDialogHandler = std::function<QStringList(const FileDialogRequest&)>;

// Every file dialog of the program goes through here, so that a test can answer it. Without a
// handler the toolkit's own dialog runs.
QStringList ShowFileDialog(const FileDialogRequest& request);

// Installs a handler (empty for the real dialog) and returns the one it replaces.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

} // namespace vask
