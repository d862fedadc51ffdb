#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

// The handle of the white-board tool window. The white board itself arrives with the memo tools;
// until then no window opens, so there is nothing to reload.
class WhiteBoardSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    explicit WhiteBoardSubWindowHandle(QObject* parent);

    // Reloads the open white board from the document; nothing while none is open.
    void RefreshWhiteBoard();

protected:
    void DialogFinished() override;
};

} // namespace application
