#include "search_sub_window_handle.h"

namespace application {

SearchSubWindowHandle::SearchSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {}

// The window never opens yet, so it never finishes.
void SearchSubWindowHandle::DialogFinished() {}

} // namespace application
