#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vask {

// Extensions are given without dot ("xdts", "png").

// "*." + extension.
QString ExtensionFileFilter(const QString& extension);

// title + "(" + the patterns of all extensions separated by one space + ")": XDTS(*.xdts).
QString CombinedFileFilter(const QString& title, const QStringList& extensions);

// The combined filter, then, with two or more extensions, one filter per extension, joined by ";;".
QString OpenFileFilters(const QString& title, const QStringList& extensions);

// One filter per extension, joined by ";;"; empty for no extensions.
QString SaveFileFilters(const QStringList& extensions);

// The open dialog started at folder + "/" + fileName. selectedIndex picks the extension whose filter
// is selected first; a negative (or out of range) index selects the combined filter. Returns the
// chosen path, or "" when the user cancelled.
QString GetOpenFileNameInLatestDir(const QString& caption, const QString& folder, const QString& fileName,
                                   const QString& filterTitle, const QStringList& extensions, int selectedIndex,
                                   QWidget* parent);

// The open dialog for a program to start, started in folder, offering the files the system runs
// as programs (ExecutableFileFilter) under the title. "" when the user cancelled.
QString GetProgramFileNameInLatestDir(const QString& caption, const QString& folder, const QString& filterTitle,
                                      QWidget* parent);

// The save dialog started at folder + "/" + fileName, with the filter of extensions[selectedIndex]
// selected (the first one for an index out of range). The chosen path gets the extension of the
// filter the user ended with, unless it already ends with it in any case. "" when cancelled.
QString GetSaveFileNameInLatestDir(const QString& caption, const QString& folder, const QString& fileName,
                                   const QStringList& extensions, int selectedIndex, QWidget* parent);

} // namespace vask
