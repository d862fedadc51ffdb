/*
 * Derives the default language number from Qt's system locale via LanguageForLocale.
 */
#include "../../core/platform/native_platform.h"
#include "core/platform/psystem_language.h"

#include <QLocale>

namespace vask::native {

int SystemDefaultLanguage() {
    return LanguageForLocale(QLocale::system());
}

} // namespace vask::native
