#pragma once

#include <QString>

// The command levels and the command ids the framework itself owns. The application's shortcut
// table carries entries for the language commands; the spellings are stored in shortcut_key.ini.
namespace vask {

// Command levels of the framework's callers; a level is a name space of command ids.
inline const QString CommandLevelMain = QStringLiteral("CommandLevelMain");
inline const QString CommandLevelSearch = QStringLiteral("CommandLevelSearch");

// Command ids of the language menu; their entries name the texts.
inline const QString ShortcutMenuLangJapanese = QStringLiteral("ShortcutMenuLangJapanese");
inline const QString ShortcutMenuLangEnglish = QStringLiteral("ShortcutMenuLangEnglish");

} // namespace vask
