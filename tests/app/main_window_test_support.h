#pragma once

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "settings/application_preferences.h"

#include <QColor>
#include <QDir>

// Each test starts from the default settings with no data folder left by the test before, in
// English.
inline void ResetApplicationPreferencesForTest() {
    application::InitApplicationPreferences(QColor(Qt::gray));
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
    application::InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}
