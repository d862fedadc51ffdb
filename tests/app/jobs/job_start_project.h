#pragma once

// The project every job starts from, written here from the file format rather than kept as a
// fixture: two cuts, the first with three time tables, every kind of content a studio's sheet
// holds (header fields, Assigned Staff, a direction of several lines, ACTION and CELL runs with
// holds and symbols, a cel move, SOUND dialogue, CAMERA marks with coordinates and without, memos
// on cells of every field, a header memo, a white board, books, free texts, the work slip and the
// combined-cut slip), so a step that loses or changes any of it is seen by the oracle. And the
// settings the job's home starts with: shortcut_key.ini with some commands on keys of the user's
// own, which the steps press.
//
// A few of the places the start holds are named in job::start, so a step that starts from a known
// value or memo names it from there instead of guessing.

#include "job.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace job {

// The bytes of the start project, as the program itself lays out a project file.
QByteArray StartProject();

// Where things are in the start project, for the steps that need a known value.
namespace start {
constexpr int Sheets = 2;
// Time tables of the first cut; the first has six seconds.
constexpr int Tables = 3;
constexpr int FirstTableFrames = 144;
// The header of the first cut.
inline const QString Episode = QStringLiteral("12");
inline const QString Scene = QStringLiteral("3");
inline const QString Cut = QStringLiteral("45");
inline const QString AssignedStaff = QStringLiteral("yamada");
// A cell of the first cut's first table, with the value it holds (none for a memo's).
struct Place {
    int field;
    int track;
    int frame;
    const char* value;
};
// A drawing held over the frames below it, the next drawing, a tick, a null cell.
constexpr Place HeldDrawing{Action, 4, 0, "1"};       // E1, held to E3
constexpr Place NextDrawing{Action, 4, 3, "2"};       // E4
constexpr Place Tick{Action, 0, 12, "SYMBOL_TICK_1"}; // A13
constexpr Place NullCell{Action, 0, 20, "SYMBOL_NULL_CELL"};
// The first table's cell memos, one on a cell of each field (the ACTION and CELL ones on cells
// without a value), and on SOUND and CAMERA one on a cell with a value and one on an empty cell.
constexpr Place ActionMemo{Action, 0, 30, nullptr};
constexpr Place SoundMemo{Sound, 0, 40, nullptr};
constexpr Place CellMemo{Cell, 2, 5, nullptr};
constexpr Place CameraMemo{Camera, 1, 0, nullptr};
constexpr Place SoundMemoOnly{Sound, 1, 30, nullptr};
constexpr Place CameraMemoOnly{Camera, 1, 30, nullptr};
} // namespace start

// The settings the job's home starts with: shortcut_key.ini binding the two commands below to keys
// of the user's own. Written before the program's first start.
void WriteStartSettings(const QString& home);

// The work slip (Ctrl+U by default) and Undo header (Ctrl+Shift+Z by default) on the keys the
// start's shortcut_key.ini gives them; their default keys are left free.
extern const Chord WorkSlipKey;
extern const Chord UndoHeaderKey;

} // namespace job
