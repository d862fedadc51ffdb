#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

#include <QPoint>

namespace application {

// The handle of the on-screen ten-key pad, which opens beside the current cell (from its Tools menu
// entry) or where the grid asks, and flips to the left of its anchor at the screen's right edge.
class TenKeySubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    // The pad's left edge lies this far right of the current column.
    static constexpr int PadGap = 20;

    explicit TenKeySubWindowHandle(QObject* parent);

    // ShortcutShowTenKey: opens the pad beside the current cell; an open pad stays where it is.
    void ShowAtCurrentCell();
    // An open pad takes the stored button arrangement at once; nothing while none is open.
    void ReloadPadLayout();

public slots:
    // The grid asks for the pad at anchor + offset (global): an open pad moves there, a closed one
    // opens there.
    void OnShowTenKey(const QPoint& anchor, const QPoint& offset);

protected:
    void DialogFinished() override {}

private:
    // Creates and registers the pad over the main window's grid; false without a grid.
    bool CreatePad();
    // Where the open pad goes for the anchor and offset, on the primary screen.
    QPoint PadPosition(const QPoint& anchor, const QPoint& offset) const;
};

} // namespace application
