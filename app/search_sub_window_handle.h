#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

// The handle of the search window. The search window arrives with the grid's tool windows; until
// then no window opens and find next and previous have nothing to search with.
class SearchSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    explicit SearchSubWindowHandle(QObject* parent);

protected:
    void DialogFinished() override;
};

} // namespace application
