#include "header_view.h"

#include "formats/document_holder.h"
#include "model/lumo_document.h"

namespace application {

HeaderView::HeaderView(QWidget* parent)
    : QWidget(parent) {}

void HeaderView::Refresh() {
    Rebuild();
    emit ReloadTimeSheetSignal();
}

void HeaderView::RefreshForTimeTableChange() {
    Rebuild();
    if (CurrentDocument()->TimeTableCount() > 0)
        emit ReloadTimeTableSignal();
}

// Nothing is laid out yet: no cells, logo, sheet list, white-board button or direction editor, no
// height and no memo.
void HeaderView::Rebuild() {}
void HeaderView::AppendTextToDirection(const QString&) {}
void HeaderView::LoadLogo() {}
void HeaderView::PostSheetListRefresh() {}
void HeaderView::CreateWhiteBoardButton() {}

int HeaderView::PreferredSplitterHeight() const {
    return 0;
}

int HeaderView::HeaderRowsHeight() const {
    return 0;
}

void HeaderView::StoreSplitterOffset() {}

bool HeaderView::IsMemoEditing() const {
    return false;
}

bool HeaderView::CanUndoMemo() const {
    return false;
}

bool HeaderView::CanRedoMemo() const {
    return false;
}

} // namespace application
