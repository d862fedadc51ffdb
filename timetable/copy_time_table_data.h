#pragma once

#include "model/plumo_koma_info.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVector>

namespace vask {
struct LumoColumn;
}

namespace application {

class EditTimeTable;
class EditTimeTableCutNo;
struct PastedLayer;

// Copy, cut and paste of the grid's cells and memos through the system clipboard. Selections
// become copy data on the clipboard; what a paste reads back is written through the same field
// editors as typed input, so pasted cells behave like typed ones. It keeps nothing between calls:
// the clipboard holds the state.
//
// Nothing here commits, except the paste of a memo: the caller ends the edit.
class CopyTimeTableData {
public:
    explicit CopyTimeTableData(EditTimeTable* editor);
    virtual ~CopyTimeTableData();

    // Puts the selected cells of the first index's field on the clipboard; with cut they are then
    // cleared (values, memos and attention marks).
    void Copy(const QList<QModelIndex>& indexes, bool cut);
    // Puts the memo of the current cell on the clipboard; nothing for a cell without one.
    void CopyTimeTableMemo();
    // Pastes the clipboard's cells, memo or keyframe text at index. skipFrames and skipColumns cut
    // the first frames and layers off the copied block (0, 0: the whole block). The pastes below
    // say whether they wrote cells for the caller to commit: a clipboard without anything to paste
    // here leaves no edit behind, and a memo paste has committed itself.
    bool Paste(const QModelIndex& index, int skipFrames, int skipColumns);
    // Repeats one copied layer over the selected frames of ACTION, CELL or CAMERA.
    bool PasteOverSelection(const QList<QModelIndex>& indexes);
    // After Effects keyframe text (Time Remap and Opacity) pasted as drawings and null cells from
    // the current cell down, into a main column of ACTION or CELL only.
    bool ImportAeKeyframes(const QString& text);

private:
    // json: cell copy data without its marker line.
    bool PasteCellData(const QString& json, const QModelIndex& index, int skipFrames, int skipColumns);
    void ClearCopiedRuns(const QVector<QList<QModelIndex>>& runs);
    // Writes the layers with the engine's pasting flag set; each layer's offsets count from
    // (column, frame).
    void ApplyLayers(int column, int frame, const QVector<PastedLayer>& layers);
    // ACTION and CELL's main column through their typing editor; withLinks releases repeat marks
    // and repaints the linked CELL track (ACTION).
    void WriteCutNoKomas(EditTimeTableCutNo* cutNo, int column, int frame, const QVector<vask::PLumoKomaInfo>& komas,
                         bool withLinks);
    // Blocks of SOUND, CAMERA and CELL's move points: the target rows are cleared first, widened to
    // the blocks they cut, then every value of every row is written.
    void WriteRangedKomas(int column, int frame, int entry, const QList<int>& rangedIds,
                          const QVector<vask::PLumoKomaInfo>& komas);
    void PasteKomaMemos(const vask::LumoColumn& record, int frame, const QVector<vask::PLumoKomaInfo>& komas);
    // Commits when it changed the cell.
    void PasteMemo(const QString& text, const QModelIndex& target);

    EditTimeTable* editor;
};

} // namespace application
