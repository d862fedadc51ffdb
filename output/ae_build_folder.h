#pragma once

#include <QString>

namespace vask {
class LumoDocument;
}

namespace application {

// The pieces of an After Effects build folder that need no dialog.

// The cut's name in every name of the build ("s01c005"): the padded scene and cut name with path
// separators, the characters Windows forbids in file names, control characters and a trailing dot
// or space replaced by "_", so the cut folder always stands directly inside the chosen folder.
QString AeCutName(const QString& scene, const QString& cut);

// The number of dummy drawings: the largest drawing number among the CELL values (every track,
// main column) of the time table's own frames, from headDummyKomas on; text that is no whole
// number counts as 0; at least 1.
int DummyDrawingCount(const vask::LumoDocument& document, int headDummyKomas);

// footageFolder + "/dummy" + number in 6 digits + ".png".
QString DummyDrawingPath(const QString& footageFolder, int number);

// Saves the dummy drawing of number: its number in red on black, 320 x 320. False when the file
// cannot be written.
bool WriteDummyDrawing(const QString& path, int number);

// Clears the way for a new cut folder: a link is removed as a link (what it points to stays), a
// real folder with everything in it; anything else is left for the folder creation to report.
void RemoveCutFolder(const QString& path);

} // namespace application
