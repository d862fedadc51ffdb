#include "core/prefs/contrast_colors.h"

namespace vask {

namespace {

// The order of the sums is kept on purpose: grey 128 comes out just below 128 and reads as dark.
bool IsDark(const QColor& background) {
    const double luma = (0.299 * background.red() + 0.587 * background.green()) + 0.114 * background.blue();
    return luma < 128.0;
}

} // namespace

QColor ContrastTextColor(const QColor& background) {
    return IsDark(background) ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor ContrastAlertColor(const QColor& background) {
    return IsDark(background) ? QColor(255, 255, 255) : QColor(255, 0, 0);
}

} // namespace vask
