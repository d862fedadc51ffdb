/*
 * Builds file names that carry the current time and prunes a folder by those names.
 * TimestampedFilePath writes the stamp as the last part before the extension, and
 * DeleteOldTimestampedFiles reads it back, so pruning goes by names and not by file dates. Both
 * sides must agree on the underscore and on the stamp's format.
 */
#include "core/files/ptimestamped_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>

namespace vask {

// Works on its own copy and swaps one character for one, so the length stays: a/b:c becomes a_b_c.
QString SafeFileNamePart(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return text;
}

namespace {

// The file name's part after its last "_", up to its first ".".
QString StampOf(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    // Without an underscore lastIndexOf gives -1, so mid(0) keeps the whole name, as a file
    // written with no prefix needs; log_a_20240102030405006.txt gives 20240102030405006.
    const QString afterUnderscore = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    return afterUnderscore.section(QLatin1Char('.'), 0, 0);
}

} // namespace

QString TimestampedFilePath(const QString& folder, const QString& prefix, const QString& extension) {
    // Fixed-width digits from year down to millisecond make text order follow the clock, which the
    // sort in DeleteOldTimestampedFiles relies on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString name = prefix.isEmpty() ? stamp : SafeFileNamePart(prefix) + QLatin1Char('_') + stamp;
    return folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
}

QStringList ListFilesWithExtensions(const QString& folder, const QStringList& extensions, bool recursive) {
    // An empty folder would list the working folder under paths that begin at the root, so the
    // pruning could delete files nobody named.
    if (folder.isEmpty()) {
        return QStringList();
    }
    // No extensions means no name filter, so files of any name are listed.
    QStringList filters;
    for (const QString& extension : extensions) {
        filters.append(QStringLiteral("*.") + extension);
    }
    const QDir dir(folder);
    QStringList paths;
    const QStringList files = dir.entryList(filters, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString& name : files) {
        paths.append(folder + QLatin1Char('/') + name);
    }
    if (recursive) {
        // Linked folders are skipped too: a link back to a parent would never end.
        const QStringList subfolders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
        for (const QString& name : subfolders) {
            paths += ListFilesWithExtensions(folder + QLatin1Char('/') + name, extensions, true);
        }
    }
    return paths;
}

void DeleteOldTimestampedFiles(const QString& folder, const QString& extension, int keepCount) {
    const QStringList paths = ListFilesWithExtensions(folder, {extension}, false);
    if (paths.size() <= keepCount) {
        return;
    }
    QStringList stamps;
    QMap<QString, QString> pathOfStamp;
    for (const QString& path : paths) {
        const QString stamp = StampOf(path);
        stamps.append(stamp);
        pathOfStamp.insert(stamp, path);
    }
    std::sort(stamps.begin(), stamps.end());
    // With 5 files and a keepCount of 2 the excess is 3, so the three smallest stamps go; a
    // negative keepCount counts as 0, which keeps the index inside the list.
    const int excess = paths.size() - std::max(keepCount, 0);
    for (int i = 0; i < excess; ++i) {
        QFile::remove(pathOfStamp.value(stamps.at(i)));
    }
}

} // namespace vask
