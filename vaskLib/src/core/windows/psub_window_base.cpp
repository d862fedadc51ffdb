/*
 * Stores what every window record shares, and by default ignores the allowed dock areas.
 */
#include "core/windows/psub_window_base.h"

namespace vask {

PSubWindowBase::PSubWindowBase(int kind, QWidget* window, QObject* content)
    : kind(kind)
    , window(window)
    , contentObject(content) {}

void PSubWindowBase::SetAllowedAreas(int) {}

} // namespace vask
