#pragma once

#include "core/prefs/pref_records.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

namespace application {

// Hands the preferences store its whole vocabulary (latest paths, shortcut table, input
// histories, every setting with its default), loads app.ini and shortcut_key.ini over it, then
// fixes the background alpha, fills the style colours and pens and reads the character names.
// Runs once at start-up before any window; tests call it with test-mode paths.
// buttonShadowColor: the Shadow colour of a push button in the platform style, which becomes
// AppStyleBasePaleColor.
void InitApplicationPreferences(const QColor& buttonShadowColor);

// The tables InitApplicationPreferences registers; each call builds a new map.
// Every latest-path key with the folder it starts in on a first start: the user's documents
// folder, the home folder for the outside programs.
QMap<QString, QString> LatestPathKeys();
// Default files of some latest paths, as full paths.
QMap<QString, QString> DefaultLatestPaths();
QMap<QString, vask::InputHistory> DefaultInputHistoryKinds();
// The application's 40 settings (the 39 of the sheet program and the news feed's address) with
// their defaults, types and persist flags.
QMap<QString, vask::PrefEntry> DefaultAppSettings();

// Stores the nine style colours and pens the painters read.
void ApplyStyleColorsAndPens(const QColor& buttonShadowColor);

// The names of a character names file: its non-empty lines, unchanged, at most the first
// MaxSoundCharaNames. Lines may end in CR LF, LF or CR.
QStringList SoundCharaNamesFromText(const QString& text);
constexpr int MaxSoundCharaNames = 100;
// Reads the names into AppSoundCharaNames and remembers the file under LatestPathSoundCharaNames.
// A file that cannot be read changes nothing and shows nothing.
void LoadSoundCharaNamesFile(const QString& path);

} // namespace application
