#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>

namespace application {

class EditTimeTable;
class TimeTableView;

// The ids of the blocks of a CELL track's second sub-column.
constexpr int CellMoveCellId = 1;
constexpr int CellNumberCellId = 2;

// The editor of a CELL track's second sub-column: moves of a cel from one point to another (a
// block whose head holds the two points, letters A to Z) and typed numbers of one frame.
// CellMovePointDialog asks for the points.
class EditTimeTablePanFrame {
public:
    // view: the parent of the editor's dialog.
    EditTimeTablePanFrame(EditTimeTable* engine, TimeTableView* view);
    virtual ~EditTimeTablePanFrame();

    // True when the key finished an input that the engine is to commit (Return, Enter, an arrow or
    // Tab after digits). 0 and Delete with nothing typed clear the blocks under the selection and
    // commit here; Return with nothing typed edits or asks for a move.
    bool Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key);
    // Runs the dialog with the two points preset, writes the move and finishes the edit through
    // the engine. A point that is not one letter A to Z presets "A".
    void EditMove(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& startPoint,
                  const QString& endPoint, bool edit);
    // Edits the move under a one-frame selection; nothing when there is none.
    void EditMoveAt(const QModelIndex& current, const QList<QModelIndex>& selection);
    // Writes a move over the selection: edit replaces the moves under it whole, otherwise the
    // blocks are trimmed. The caller commits.
    void WriteMove(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& startPoint,
                   const QString& endPoint, bool edit);

    // The dialog's item of a stored point: 0 for "A" .. 25 for "Z"; 0 for anything else.
    static int PointIndex(const QString& point);

private:
    EditTimeTable* engine;
    TimeTableView* view;
};

} // namespace application
