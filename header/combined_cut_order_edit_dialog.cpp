/*
 * Lists the sheets as draggable rows and, on OK, turns the row order into single sheet moves. Each
 * row carries the index its sheet had when the dialog opened, so the rows read from top to bottom
 * are the order that ApplyOrder expects. The document stays untouched until OK.
 */
#include "header/combined_cut_order_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace application {

CombinedCutOrderEditDialog::CombinedCutOrderEditDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuEditCombinedCutOrder"), true, true, parent) {
    const vask::LumoDocument& document = *CurrentDocument();
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    list->setAcceptDrops(true);
    list->setDragEnabled(true);
    // InternalMove moves a dragged row instead of copying it, so each sheet index stays in the
    // list once.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        auto* item = new QListWidgetItem(
            document.SceneOfTimeSheet(sheet) + vask::Tr("HeaderTitleHyphen") + document.CutOfTimeSheet(sheet), list);
        item->setData(Qt::UserRole, sheet);
    }
    layout->addWidget(list);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

void CombinedCutOrderEditDialog::Initialize() {
    list->setFocus(Qt::OtherFocusReason);
}

bool CombinedCutOrderEditDialog::ApplyOrder(const QList<int>& orderBefore) {
    vask::LumoDocument& document = *CurrentDocument();
    QList<int> order = orderBefore;
    // Looked up before the loop, which overwrites the entries.
    const int newCurrent = order.indexOf(document.CurrentTimeSheetIndex());
    bool moved = false;
    for (int i = 0; i < order.size(); ++i) {
        const int source = order.at(i);
        if (source == i)
            continue;
        // Places before i are settled, so in an order that names each sheet once the source lies
        // after i.
        document.MoveTimeSheet(source, i);
        moved = true;
        order[i] = i;
        // The sheets between i and the source moved one place down.
        for (int j = i + 1; j < order.size(); ++j) {
            // Example: {2, 0, 1} moves sheet 2 to place 0, then 0 and 1 become 1 and 2, so one
            // move is enough.
            if (order.at(j) < source)
                ++order[j];
        }
    }
    if (newCurrent >= 0)
        document.SetCurrentTimeSheetIndex(newCurrent);
    return moved;
}

void CombinedCutOrderEditDialog::OnOkButtonClicked() {
    QList<int> order;
    for (int row = 0; row < list->count(); ++row)
        order.append(list->item(row)->data(Qt::UserRole).toInt());
    if (ApplyOrder(order)) {
        // Not an undo step, but the new order must not be lost on close without a question, and
        // the autosave sees it.
        CurrentDocument()->SetModified(true);
        DocumentHolder::CountEditForAutosave();
    }
    accept();
}

} // namespace application
