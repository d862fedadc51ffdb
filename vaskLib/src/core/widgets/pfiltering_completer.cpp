/*
 * Completer that lists its matches in a PFilteringListView and announces each request for an
 * entry's text.
 */
#include "core/widgets/pfiltering_completer.h"

#include "core/gui/pwidget_utils.h"
#include "core/widgets/pfiltering_list_view.h"

namespace vask {

PFilteringCompleter::PFilteringCompleter(QAbstractItemModel* model, bool inputMethodAllowed, QWidget* parent)
    : QCompleter(model, parent) {
    auto* view = new PFilteringListView(parent);
    if (!inputMethodAllowed) {
        DisableInputMethod(view);
    }
    setPopup(view);
}

QString PFilteringCompleter::pathFromIndex(const QModelIndex& index) const {
    // Emitted before the text is returned, so a receiver can prepare for the line edit change that
    // may follow.
    emit CurrentIndexChanged();
    return QCompleter::pathFromIndex(index);
}

} // namespace vask
