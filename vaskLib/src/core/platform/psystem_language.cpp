/*
 * Answers with the catalogue language of the system, taken from an override locale if one is set
 * and otherwise from the platform.
 */
#include "core/platform/psystem_language.h"

#include "native_platform.h"

#include <utility>

namespace vask {

namespace {

std::optional<QLocale>& LocaleOverride() {
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

int SystemDefaultLanguage() {
    if (const std::optional<QLocale>& locale = LocaleOverride()) {
        return LanguageForLocale(*locale);
    }
    return native::SystemDefaultLanguage();
}

int LanguageForLocale(const QLocale& locale) {
    return locale.language() == QLocale::Japanese ? 0 : 1;
}

// Returns the previous override so that the caller can restore it; an empty optional ends the
// override.
std::optional<QLocale> SetSystemLocaleOverride(std::optional<QLocale> locale) {
    return std::exchange(LocaleOverride(), std::move(locale));
}

} // namespace vask
