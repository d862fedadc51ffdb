#pragma once

#include "core/prefs/pref_records.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVector>

namespace vask {

// Adds the ten time-sheet settings to the application's settings table before it goes to
// PPrefInfo::Init, replacing entries of the same keys whole. The font colours are passed in
// because their defaults are the document model's constant, which this layer cannot see.
void RegisterTimeSheetSettings(QMap<QString, PrefEntry>& settings, const QVector<QColor>& defaultFontColors);

} // namespace vask
