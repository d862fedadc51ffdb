#pragma once

#include <QLocale>

#include <optional>

namespace vask {

// The catalogue language (0 Japanese, 1 English) of the system's default language: Japanese for
// a Japanese system, English for every other.
int SystemDefaultLanguage();

// The catalogue language a locale stands for: 0 when its language is Japanese, otherwise 1.
int LanguageForLocale(const QLocale& locale);

// Makes SystemDefaultLanguage answer for the given locale instead of the system's (for tests);
// an empty value restores the system. Returns the override it replaces.
std::optional<QLocale> SetSystemLocaleOverride(std::optional<QLocale> locale);

} // namespace vask
