/*
 * Copy, cut and paste first finish a value still being typed and only then read the selection, so
 * the typed value is already in the table when the engine works on it. Cut and paste commit after
 * their change; copying leaves the table's cells as they are.
 */
#include "copy_time_table_data.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "time_table_view.h"

namespace application {

void TimeTableView::CopySelection() {
    CommitPendingInput();
    Editor()->Copy(SelectedIndexList());
}

void TimeTableView::CutSelection() {
    EndInput();
    Editor()->Cut(SelectedIndexList());
    DocumentHolder::CommitEdit();
}

void TimeTableView::PasteAtSelection() {
    EndInput();
    const QList<QModelIndex> selection = SelectedIndexList();
    bool pasted = false;
    if (selection.size() == 1)
        pasted = Editor()->PasteAt(currentIndex(), 0, 0);
    else if (selection.size() > 1)
        pasted = Editor()->PasteOverSelection(selection);
    // Text that is nothing to paste here (a spreadsheet's, say) leaves no empty undo step.
    if (pasted)
        DocumentHolder::CommitEdit();
}

void TimeTableView::CopyMemo() {
    Editor()->Clipboard()->CopyTimeTableMemo();
}

} // namespace application
