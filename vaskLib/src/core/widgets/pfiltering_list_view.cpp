#include "core/widgets/pfiltering_list_view.h"

namespace vask {

PFilteringListView::PFilteringListView(QWidget* parent)
    : QListView(parent) {}

void PFilteringListView::updateGeometries() {
    setCurrentIndex(QModelIndex());
    QListView::updateGeometries();
}

} // namespace vask
