#include "core/widgets/pfiltering_completer.h"

#include "core/widgets/pfiltering_list_view.h"

namespace vask {

PFilteringCompleter::PFilteringCompleter(QAbstractItemModel* model, bool inputMethodAllowed, QWidget* parent)
    : QCompleter(model, parent) {
    auto* view = new PFilteringListView(parent);
    if (!inputMethodAllowed) {
        view->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    setPopup(view);
}

QString PFilteringCompleter::pathFromIndex(const QModelIndex& index) const {
    emit CurrentIndexChanged();
    return QCompleter::pathFromIndex(index);
}

} // namespace vask
