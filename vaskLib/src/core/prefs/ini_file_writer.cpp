#include "ini_file_writer.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace vask {

bool WriteIniFile(const QString& path, const std::function<void(QSettings&)>& fill) {
    const QString tempPath = path + QStringLiteral(".tmp");
    // A temporary file left by an interrupted save would otherwise be merged into this one, and the
    // lock QSettings keeps beside it, left empty by a save killed at the wrong moment, would make
    // this save wait half a minute before QSettings calls it stale.
    for (const QString& stale : {tempPath, tempPath + QStringLiteral(".lock")}) {
        if (QFile::exists(stale) && !QFile::remove(stale)) {
            qWarning() << "cannot remove the stale file" << stale;
            return false;
        }
    }
    {
        // No codec on writing: Qt's INI writer hands a codec one UTF-16 unit at a time, so every
        // character beyond the BMP (𠮷 of many Japanese names, emoji) was dropped. Without one,
        // each unit goes out as a \x escape, which the UTF-8 reader takes back whole; files that
        // hold raw UTF-8 still read as before.
        QSettings settings(tempPath, QSettings::IniFormat);
        settings.clear();
        fill(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            qWarning() << "cannot write" << tempPath;
            QFile::remove(tempPath);
            return false;
        }
    }
    // QSettings writes nothing at all when nothing was set.
    QByteArray content;
    QFile written(tempPath);
    if (written.exists()) {
        if (!written.open(QIODevice::ReadOnly)) {
            qWarning() << "cannot read back" << tempPath;
            return false;
        }
        content = written.readAll();
        written.close();
    }
    QSaveFile target(path);
    const bool ok = target.open(QIODevice::WriteOnly) && target.write(content) == content.size() && target.commit();
    if (!ok) {
        qWarning() << "cannot replace" << path << target.errorString();
    }
    QFile::remove(tempPath);
    return ok;
}

} // namespace vask
