/*
 * Picks the language index to start with and keeps stored values in range.
 */
#include "core/text/initial_language.h"

#include "core/platform/psystem_language.h"
#include "core/text/text_catalogue.h"

#include <QtGlobal>

namespace vask {

int ClampLanguage(int index) {
    return qBound(int(TextCatalogue::Japanese), index, int(TextCatalogue::English));
}

int InitialLanguage(bool appIniExists, const QVariant& storedLanguage, int currentLanguage) {
    if (!appIniExists) {
        return SystemDefaultLanguage();
    }
    bool ok = false;
    // A missing or non-numeric value leaves ok false, so currentLanguage is used and clamped
    // instead.
    const int stored = storedLanguage.toInt(&ok);
    return ClampLanguage(ok ? stored : currentLanguage);
}

} // namespace vask
