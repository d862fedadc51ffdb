#pragma once

#include <QVariant>

namespace vask {

// A catalogue language index (0 Japanese, 1 English) made safe to use: values below 0 become 0,
// values above 1 become 1, so a hand-edited app.ini cannot break a lookup.
int ClampLanguage(int index);

// The language the catalogue starts in. Without app.ini the system's default language decides
// (SystemDefaultLanguage). With it, the stored "language" value counts; when app.ini lacks the key
// (storedLanguage invalid) or holds no number, currentLanguage stays. The result is clamped.
int InitialLanguage(bool appIniExists, const QVariant& storedLanguage, int currentLanguage);

} // namespace vask
