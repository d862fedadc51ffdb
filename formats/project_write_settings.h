#pragma once

#include <QColor>
#include <QList>

namespace vask {
class PPrefInfo;
}

namespace application {

// The settings a project file is written with, taken from the preferences at one moment so a
// writer on another thread reads no live setting.
struct ProjectWriteSettings {
    // The six colours of "AppTimeTableFontColors", indexes 0 to 5.
    QList<QColor> fontColors;
    bool notSaveCameraCoord = false;     // "AppIsNotSaveCameraCoord"
    bool notApplyNullCellToClip = false; // "AppIsNotApplyNullCellToClip"

    static ProjectWriteSettings FromPreferences(const vask::PPrefInfo& prefs);
};

} // namespace application
