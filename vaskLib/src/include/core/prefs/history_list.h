#pragma once

#include <QString>
#include <QStringList>

namespace vask {

// The most entries an input history or the recent-projects list keeps.
constexpr int MaxHistoryEntries = 20;

// The one rule of every remembered-text list (newest first): an empty text changes nothing;
// otherwise the first equal entry (case-sensitive) is removed, the text goes to the front and the
// list is cut to MaxHistoryEntries.
void AddToHistoryList(QStringList& list, const QString& text);

} // namespace vask
