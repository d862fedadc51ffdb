#pragma once

#include <QString>
#include <QStringList>

namespace application {

// The names a message lists: `firstNames` joined by commas, then, when `count` is larger, how many
// more there are.
QString NameList(const QStringList& firstNames, int count);

} // namespace application
