#include "header_view.h"

namespace application {

HeaderView::HeaderView(QWidget* parent)
    : QWidget(parent) {}

void HeaderView::Refresh() {
    Rebuild();
    emit RebuildTimeTableTabsSignal();
}

// Nothing is laid out yet, so there is nothing to rebuild, no height and no memo.
void HeaderView::Rebuild() {}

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

} // namespace application
