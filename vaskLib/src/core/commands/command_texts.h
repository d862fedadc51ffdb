#pragma once

#include <QString>

namespace vask {

// The catalogue text of the command's text key in the current language; empty for a command
// without a shortcut entry.
QString CommandText(const QString& commandId);
// The command's text, with "(" key text ")" appended when showKey is set (a command without a
// key gives "()").
QString CommandLabel(const QString& commandId, bool showKey);

} // namespace vask
