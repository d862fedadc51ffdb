#pragma once

#include <QString>

class QWidget;

namespace application {

// Opens native project files. Stateless: construct it on the stack for one call.
class LumoLoad {
public:
    // Replaces the document with the file and refreshes the views. rememberPath false (the newest
    // autosave file) leaves the current project and the recent list alone. Failures are shown;
    // true when the file was read.
    bool Load(const QString& path, bool rememberPath, QWidget* parent);
    // Asks for a project file in the folder of "LatestPathLumo" and loads it.
    void SelectAndLoad(QWidget* parent);
};

} // namespace application
