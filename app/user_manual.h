#pragma once

#include <QString>

class QWidget;

namespace application {

// The user manual's page for a language of the catalogue: the Japanese page (manual/ja/index.html)
// for Japanese while it exists, the English one (manual/index.html) otherwise. resourcesDir is the
// program's resources folder.
QString UserManualPath(const QString& resourcesDir, int language);

// Opens the manual of the current language in the desktop's browser. When the manual is missing or
// no browser can be started, a message box under parent says so with the manual's path, so the user
// can open it by hand. Returns whether a browser took the page.
bool OpenUserManual(QWidget* parent);

} // namespace application
