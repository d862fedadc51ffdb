#include "header_view.h"

namespace application {

HeaderView::HeaderView(QWidget* parent)
    : QWidget(parent) {}

void HeaderView::Refresh() {
    Rebuild();
    emit RebuildTimeTableTabsSignal();
}

// Nothing is laid out yet, so there is nothing to rebuild.
void HeaderView::Rebuild() {}

} // namespace application
