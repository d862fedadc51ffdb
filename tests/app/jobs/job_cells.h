#pragma once

// Cells of the saved project named as a step names them, what a step expects them to hold
// afterwards, and the projects a command that moves frames or layers must give, built from the one
// before it, so a step compares the whole document exactly.

#include "job.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace job {

// A grid cell as the project numbers it: frame 0 is the first frame after the head's dummy frames.
struct GridCell {
    int field = Action;
    int track = 0;
    int frame = 0;
    int table = 0;
    int sheet = 0;
};

QString TrackPath(int sheet, int table, int field, int track);
QString FramePath(const GridCell& cell);
// "B5", "S1 frame 11", "CAMERA 2 frame 11": a cell as a user names it.
QString Name(const GridCell& cell);
// Value index of the cell's first entry ("" when there is none).
QString Value(const Snapshot& snapshot, const GridCell& cell, int index = 0);
// The cell's first entry has a value, a cell id or a memo.
bool Filled(const Snapshot& snapshot, const GridCell& cell);

// The cell's first entry holds the values afterwards, written with the id and the first font colour;
// value indexes the entry held beyond them are gone.
void Holds(Allowed& allowed, const Snapshot& before, const GridCell& cell, const QStringList& values, int id = 0);
// The cell's first entry has lost its values and font colour afterwards; a memo or mark on it stays,
// and then its id is 0.
void Emptied(Allowed& allowed, const Snapshot& before, const GridCell& cell);
// The cell holds the value, or is emptied when the value is empty.
void HoldsOrEmptied(Allowed& allowed, const Snapshot& before, const GridCell& cell, const QString& value);

// The frames from the cell on emptied.
Allowed EmptiedRun(const Snapshot& before, const GridCell& first, int frames);
// A block written over the frames from the head: the head holds the values, the frames after it a
// hyphen each and then the values of continued (one list a frame), all with the id.
Allowed BlockHolds(const Snapshot& before, const GridCell& head, int frames, const QStringList& values,
                   const QVector<QStringList>& continued = {}, int id = 0);
// A camera work of the code over the frames from the head: X on the straight line from start to end,
// each frame's value rounded to a tenth, the other values (Y, scale, rotation, anchor X and Y) as
// given.
Allowed CameraWorkHolds(const Snapshot& before, const GridCell& head, int frames, const QString& code, double startX,
                        double endX, const QStringList& rest);
// The last frame of the block whose head is the cell: the frames after it holding a hyphen.
int BlockEnd(const Snapshot& snapshot, const GridCell& head);
// The values of the cell's first entry.
QStringList EntryValues(const Snapshot& snapshot, const GridCell& cell);

// The cells of a copy-data text as "track@frame=value", frames counted as grid rows.
QStringList CopiedCells(const QString& copyData);

// The project with the frames of one track from frame on moved down by count (up when count is
// negative, the frames from frame to frame - count - 1 dropped), frames moved to or past the end
// frame dropped: what inserting or removing frames gives a track whose cells no block crosses.
Snapshot WithFramesShifted(const Snapshot& project, int sheet, int table, int field, int track, int frame, int count,
                           int end);
// The same for every track of the table: inserting or removing frames in all layers. Frames inserted
// inside a SOUND or CAMERA block continue it.
Snapshot WithTableFramesShifted(const Snapshot& project, int sheet, int table, int frame, int count, int end);
// The project with the tracks of a field put in a new order: track order[i] of the project becomes
// track i; a track missing from the order is gone; an index of -1 is a new, empty track.
Snapshot WithTracksReordered(const Snapshot& project, int sheet, int table, int field, const QVector<int>& order);

// The leaves of a time sheet, by their paths below the sheet's own, and the project with a sheet
// of these leaves added at the place.
QMap<QString, QJsonValue> SheetLeaves(const Snapshot& project, int sheet);
Snapshot WithSheet(const Snapshot& project, int sheet, const QMap<QString, QJsonValue>& leaves);

// A project as File > New makes it (answering No to saving the changes), saved under the name in
// the job's folder and read back: the sheet and the table a new one starts with. The program then
// works on that file until the next OpenClean.
Snapshot NewProject(Program& app, const QString& name = QStringLiteral("new.lumo"));

// The key that writes the symbol into an ACTION cell (the ticks, the null cell), or 0 for a value
// that is typed.
unsigned long SymbolKey(const QString& value);

// The status displays under the grid and the count the first box of one shows: the current
// frame's (1 for the first frame after the head's dummy frames, 0 and below inside them) or the
// length of the selection.
inline const QString CurrentFrameDisplay = QStringLiteral("application::CurrentFrameDispWidget");
inline const QString SelectionDisplay = QStringLiteral("application::SelectedFramesDispWidget");
int ShownFrames(Program& app, const QString& display);

// Opens the grid's menu on the cell with a right click (which keeps a selection the cell lies in) and
// chooses the entry.
void CellMenu(Program& app, const GridCell& cell, const QString& entry);
// Whether the menu bar's menu offers the entry (texts as shown, "&" and the key left out): the menu
// is opened, read and closed again.
bool MenuEntryEnabled(Program& app, const QString& menu, const QString& entry);
// Checks or unchecks the menu bar's checkable entry with a click on it, where it is not so already.
void SetMenuEntryChecked(Program& app, const QString& menu, const QString& entry, bool checked);
// Clicks the visible button of the window with that text (and, after it, the key in brackets).
void ClickButton(Program& app, const QString& windowTitle, const QString& text);

// The text of the label inside the visible widget of the class, as the window shows it: the grid's
// display of the current cell's value, the name of the project file worked on.
QString LabelIn(Program& app, const QString& className);
// The visible widgets of a class in the window, top to bottom and left to right.
QVector<QRect> BoxesIn(Program& app, const QString& className, const QString& windowTitle);
// Replaces what a box holds by the text, typed, and closes the list the typing dropped.
void TypeIntoBox(Program& app, const QRect& box, const QString& text);
// Answers the SOUND dialog that is opening with the name and the line (and the length, unless it
// is 0), then OK.
void AnswerSoundDialog(Program& app, const QString& name, const QString& line, int frames = 0);
// Answers the camera work dialog that is opening: the kind (unless empty), the length (unless 0),
// X from start to end, then OK.
void AnswerCameraDialog(Program& app, const QString& kind, int frames, double startX, double endX);
// Closes the pop-up a typed text dropped from its box (a history list), so a click reaches what lies
// under it.
void ClosePopup(Program& app);
// Answers every message box that comes up with the button, one after another until none is up;
// the texts they showed.
QStringList AnswerMessages(Program& app, const QString& button = QStringLiteral("OK"));

} // namespace job
