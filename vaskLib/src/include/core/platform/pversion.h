#pragma once

#include <QString>

#include <optional>

namespace vask {

// The product version of the running executable without its last part (3.8.0.0 gives 3.8.0), or
// the fallback when the executable carries none.
QString ProductVersion(const QString& fallback);

// The legal notice of the running executable as stored, or the fallback when it carries none.
QString LegalCopyright(const QString& fallback);

// The shortening ProductVersion applies to a stored value: split at ".", drop the last part, join
// again; a value without "." gives "". Without a value the fallback is returned unchanged.
QString ShortenedProductVersion(const std::optional<QString>& stored, const QString& fallback);

} // namespace vask
