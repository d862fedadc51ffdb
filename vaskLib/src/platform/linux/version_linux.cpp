#include "../../core/platform/native_platform.h"

// Linux executables carry no version resource: the build hands in the project version and the
// legal notice instead. An empty value counts as absent.
namespace vask::native {

namespace {

std::optional<QString> NonEmpty(const char* value) {
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

std::optional<QString> ProductVersionValue() {
    return NonEmpty(VASK_PRODUCT_VERSION);
}

std::optional<QString> LegalCopyrightValue() {
    return NonEmpty(VASK_LEGAL_NOTICE);
}

} // namespace vask::native
