#include "ten_key_sub_window_handle.h"

namespace application {

TenKeySubWindowHandle::TenKeySubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

// The window never opens yet, so it never finishes.
void TenKeySubWindowHandle::DialogFinished() {}

} // namespace application
