/*
 * Copies preference values, looked up by key, into a plain struct that no longer depends on the
 * preferences object; colours are appended in index order, so list item i lands at position i of
 * fontColors.
 */
#include "project_write_settings.h"

#include "core/prefs/pprefinfo.h"

namespace application {

namespace {

constexpr int FontColorCount = 6;

} // namespace

ProjectWriteSettings ProjectWriteSettings::FromPreferences(const vask::PPrefInfo& prefs) {
    ProjectWriteSettings settings;
    for (int i = 0; i < FontColorCount; ++i)
        settings.fontColors.append(prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), i));
    settings.notSaveCameraCoord = prefs.BoolValue(QStringLiteral("AppIsNotSaveCameraCoord"));
    settings.notApplyNullCellToClip = prefs.BoolValue(QStringLiteral("AppIsNotApplyNullCellToClip"));
    return settings;
}

} // namespace application
