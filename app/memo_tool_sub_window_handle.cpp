#include "memo_tool_sub_window_handle.h"

namespace application {

MemoToolSubWindowHandle::MemoToolSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

// The window never opens yet, so it never finishes.
void MemoToolSubWindowHandle::DialogFinished() {}

} // namespace application
