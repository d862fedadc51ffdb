#pragma once

#include "core/windows/psub_window_base.h"

namespace vask {

// A window that is its own top-level widget (separate-window area; the main window in the dock
// area).
class PSingleSubWindow : public PSubWindowBase {
    Q_OBJECT
public:
    // The widget's object name becomes name.
    PSingleSubWindow(int kind, QWidget* widget, const QString& name);

    QWidget* Widget() const override { return window; }
    QWidget* FrameWidget() const override { return window; }
    void Move(const QPoint& position) override;
    void Show() override;
};

} // namespace vask
