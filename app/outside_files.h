#pragma once

#include <QString>

class QMimeData;

namespace application {

// What a file from outside (dropped on the window, named on the command line) is taken for, by
// its suffix compared exactly: "lumo", "xdts", "sxf", "txt"; anything else, "LUMO" included, is
// nothing.
enum class OutsideFileKind { None, Project, ClipStudioData, Sxf, Remap };

OutsideFileKind OutsideFileKindOf(const QString& path);

// Whether the window takes a drag of this data: files, while no memo is being drawn on.
bool AcceptsFileDrag(const QMimeData& data, bool memoEditing);
// The local path of the first file dropped; further files are ignored. "" without files.
QString DroppedFilePath(const QMimeData& data);

} // namespace application
