#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

// The handle of the on-screen ten-key pad. The pad arrives with the grid's tool windows; until then
// no window opens.
class TenKeySubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    explicit TenKeySubWindowHandle(QObject* parent);

protected:
    void DialogFinished() override;
};

} // namespace application
