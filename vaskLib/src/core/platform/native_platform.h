#pragma once

#include <QString>

#include <optional>

// What each operating system answers for the portable platform headers; the bodies live under
// src/platform/<system>/.
namespace vask::native {

// The catalogue language of the system's default language (0 Japanese, 1 English).
int SystemDefaultLanguage();

// The raw product version and legal notice the executable carries, or nothing when it has none.
std::optional<QString> ProductVersionValue();
std::optional<QString> LegalCopyrightValue();

} // namespace vask::native
