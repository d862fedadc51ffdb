#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

// The handle of the memo tool palette. The palette arrives with the memos; until then no window
// opens.
class MemoToolSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    explicit MemoToolSubWindowHandle(QObject* parent);

protected:
    void DialogFinished() override;
};

} // namespace application
