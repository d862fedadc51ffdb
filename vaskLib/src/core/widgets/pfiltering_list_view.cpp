#include "core/widgets/pfiltering_list_view.h"

#include <QTimer>

namespace vask {

PFilteringListView::PFilteringListView(QWidget* parent)
    : QListView(parent) {}

void PFilteringListView::updateGeometries() {
    // A key typed before the last filter's layout ran lays the list out from inside the change of its
    // current entry (the completer makes the matching entry current, the view scrolls to it). Clearing
    // the entry there would free the index the selection model is still handing to its receivers, so
    // the clearing waits for that change to end.
    if (changingCurrent > 0)
        QTimer::singleShot(0, this, &PFilteringListView::ClearCurrentIndex);
    else
        ClearCurrentIndex();
    QListView::updateGeometries();
}

void PFilteringListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    ++changingCurrent;
    QListView::currentChanged(current, previous);
    --changingCurrent;
}

void PFilteringListView::ClearCurrentIndex() {
    setCurrentIndex(QModelIndex());
}

} // namespace vask
