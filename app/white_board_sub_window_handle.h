#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

class WhiteBoard;

// The handle of the white-board tool window, opened from the header's white-board button; at most
// one is open, and it follows the current time table.
class WhiteBoardSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    explicit WhiteBoardSubWindowHandle(QObject* parent);

    // Reloads the open white board from the document; nothing while none is open.
    void RefreshWhiteBoard();
    // The open board window, null while none is open.
    WhiteBoard* Board() const;
    // Keeps what the open board's tool shows unfinished, as Finish keeps it: one edit of the time
    // table. The board stays open.
    void FinishTool();

public slots:
    // Opens the white board; an open one stays as it is.
    void OnShow();

protected:
    // The header's button shows again whether the board has content.
    void DialogFinished() override;
};

} // namespace application
