#pragma once

#include <QColor>

namespace vask {

// Opaque black, or opaque white on a dark background (luma below 128; alpha ignored).
QColor ContrastTextColor(const QColor& background);
// Opaque red, or opaque white on a dark background, by the same test.
QColor ContrastAlertColor(const QColor& background);

} // namespace vask
