#pragma once

#include "core/prefs/pref_records.h"

#include <QMap>
#include <QString>

namespace vask {

// The document model's settings; spellings are stored in app.ini.
inline const QString AppTimeTableFontColors = QStringLiteral("AppTimeTableFontColors");
inline const QString AppTimeTableFontColorId = QStringLiteral("AppTimeTableFontColorId");
inline const QString AppDefaultHeadDummyKomasNum = QStringLiteral("AppDefaultHeadDummyKomasNum");
inline const QString AppDefaultFootDummyKomasNum = QStringLiteral("AppDefaultFootDummyKomasNum");
inline const QString AppIsUppercaseTrackNamesInCell = QStringLiteral("AppIsUppercaseTrackNamesInCell");
inline const QString AppIsNotSaveCameraCoord = QStringLiteral("AppIsNotSaveCameraCoord");
inline const QString AppIsXdtsForCellConvert = QStringLiteral("AppIsXdtsForCellConvert");
inline const QString AppXdtsForCellCutNameFormat = QStringLiteral("AppXdtsForCellCutNameFormat");
inline const QString AppIsImportXasNullCell = QStringLiteral("AppIsImportXasNullCell");
inline const QString AppIsNotApplyNullCellToClip = QStringLiteral("AppIsNotApplyNullCellToClip");

// Adds the document model's ten settings to the application's settings table before it goes to
// PPrefInfo::Init, replacing entries of the same keys whole.
void RegisterTimeSheetSettings(QMap<QString, PrefEntry>& settings);

} // namespace vask
