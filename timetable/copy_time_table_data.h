#pragma once

#include <QList>
#include <QModelIndex>

namespace application {

class EditTimeTable;

// Copy, cut and paste of the grid's cells and memos through the system clipboard. The clipboard
// data arrives with the grid's clipboard; until then nothing is copied or pasted.
class CopyTimeTableData {
public:
    explicit CopyTimeTableData(EditTimeTable* engine);
    virtual ~CopyTimeTableData();

    // Puts the cells on the clipboard; with remove they are then cleared.
    void Copy(const QList<QModelIndex>& indexes, bool remove);
    // Puts the memo of the current cell on the clipboard.
    void CopyTimeTableMemo();
    // The offsets pick where in the copied block the paste starts (0, 0: the whole block).
    void Paste(const QModelIndex& index, int frameOffset, int columnOffset);
    // Repeats the copied block over the selection.
    void PasteOverSelection(const QList<QModelIndex>& indexes);

private:
    EditTimeTable* engine;
};

} // namespace application
