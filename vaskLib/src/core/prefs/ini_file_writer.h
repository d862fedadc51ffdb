#pragma once

#include <QSettings>
#include <QString>

#include <functional>

namespace vask {

// Writes an INI file (UTF-8) from scratch: fill writes into a settings object on a temporary file
// beside the target, and only a complete temporary file replaces the target. False, with the
// target untouched, when any step fails.
bool WriteIniFile(const QString& path, const std::function<void(QSettings&)>& fill);

} // namespace vask
