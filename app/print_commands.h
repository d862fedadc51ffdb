#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace application {

// The print and picture commands of the Print menu and the pictures written after a save. All act
// on the current time table of the current sheet.

// Output kinds of the picture drawers; folder kinds: 0 JPEG, 1 PNG, anything else the two layers.
enum OutputKind { JpegKind = 0, PngKind = 1, InputLayerKind = 2, BackgroundLayerKind = 3 };

// Prints in one of the seven layouts (0 normal, 1-3 three seconds Auto/L/S, 4-6 six seconds).
void PrintSheet(int printKind, QWidget* mainWindow);

// "s" + scene + "c" + cut + "_" + time-table name, behind the project file's base name and "_" when
// a project is open; every part cleaned, so the name is always one folder entry.
QString OutputImageBaseName();
QString OutputImageFolderName(const QString& dir, const QString& baseName, int folderKind);

// An existing folder (or a link in its place) is removed after the user agrees; false stops the
// command. A link is removed as a link: what it points to is kept.
bool ConfirmOverwriteDir(const QString& folder, const QString& title, QWidget* parent);
// Removes the folder with its contents, or the link in its place, without asking.
bool RemoveOutputFolder(const QString& folder);
// Makes the folder; on failure says so under the title and returns false.
bool MakeOutputImageFolder(const QString& folder, const QString& title, QWidget* parent);

// Writes the continuous picture(s) of the current time table to path; false (after saying so) when a
// picture could not be written.
bool OutputContinuousImage(const QString& path, int percent, int kind, QWidget* parent);
// Writes the page pictures of the layout named by the command id into dir's output folder.
bool OutputPageImages(const QString& dir, const QString& baseName, const QString& commandId, int percent, int kind,
                      QWidget* parent);

// The picture commands: continuous (commandId without layout) or pages of a compact layout.
void RunOutputImageCommand(const QString& commandId, QWidget* mainWindow);
// The picture commands offered for saving, in the order of the stored index.
const QStringList& SaveOutputTypes();
// After a successful save, when switched on: the chosen kind of pictures beside the project file.
void OutputImagesOnSave(QWidget* mainWindow);

} // namespace application
