/*
 * Moves a text to the front of a history, dropping the oldest entries beyond MaxHistoryEntries.
 */
#include "core/prefs/history_list.h"

namespace vask {

void AddToHistoryList(QStringList& list, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    list.removeOne(text);
    list.prepend(text);
    while (list.size() > MaxHistoryEntries) {
        list.removeLast();
    }
}

} // namespace vask
