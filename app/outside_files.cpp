/*
 * Sorts out what comes in from outside the program: a drag is accepted by its data format, the
 * first dropped URL becomes a local path, and a path's suffix picks the kind of file.
 */
#include "outside_files.h"

#include "model/lumo_constants.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace application {

OutsideFileKind OutsideFileKindOf(const QString& path) {
    // suffix() is the part after the last dot: "a.b.xdts" gives "xdts".
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == vask::NativeSuffix) {
        return OutsideFileKind::Project;
    }
    if (suffix == vask::XdtsSuffix) {
        return OutsideFileKind::ClipStudioData;
    }
    if (suffix == vask::SxfSuffix) {
        return OutsideFileKind::Sxf;
    }
    if (suffix == vask::RemapSuffix) {
        return OutsideFileKind::Remap;
    }
    return OutsideFileKind::None;
}

bool AcceptsFileDrag(const QMimeData& data, bool memoEditing) {
    return data.hasFormat(QStringLiteral("text/uri-list")) && !memoEditing;
}

QString DroppedFilePath(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // A URL that is not a local file also gives an empty path.
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

} // namespace application
