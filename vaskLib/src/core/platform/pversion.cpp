#include "core/platform/pversion.h"

#include "native_platform.h"

#include <QStringList>

namespace vask {

QString ShortenedProductVersion(const std::optional<QString>& stored, const QString& fallback) {
    if (!stored) {
        return fallback;
    }
    QStringList parts = stored->split(QLatin1Char('.'));
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

QString ProductVersion(const QString& fallback) {
    return ShortenedProductVersion(native::ProductVersionValue(), fallback);
}

QString LegalCopyright(const QString& fallback) {
    return native::LegalCopyrightValue().value_or(fallback);
}

} // namespace vask
