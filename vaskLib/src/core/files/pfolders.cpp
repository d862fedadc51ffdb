/*
 * Works out the folders an application needs and creates missing ones on demand, keeping no state
 * of its own, so each call asks the system afresh.
 */
#include "core/files/pfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vask {

void EnsureDirExists(const QString& folder) {
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
    }
}

void EnsureParentDirExists(const QString& filePath) {
    const QFileInfo file(filePath);
    if (!file.exists() && !file.absoluteDir().exists()) {
        QDir().mkpath(file.absolutePath());
    }
}

QString ApplicationDir() {
    return QCoreApplication::applicationDirPath();
}

QString ResourcesDir() {
    return ApplicationDir() + QStringLiteral("/resources");
}

QString UserDocumentsDir() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt names ~/Documents even in a home that has none; a dialog cannot start there.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

QString TempDirForApp() {
    const QString temp =
        QStandardPaths::locate(QStandardPaths::TempLocation, QString(), QStandardPaths::LocateDirectory);
    // locate() joins the temp folder and the empty name with a slash, so the application name can
    // follow directly: /tmp/ gives /tmp/app.
    return temp + QCoreApplication::applicationName();
}

} // namespace vask
