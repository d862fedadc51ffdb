#pragma once

#include "core/windows/psub_window_base.h"

class QMdiSubWindow;

namespace vask {

// A window held by a QMdiSubWindow frame of the multi-document area.
class PMultiSubWindow : public PSubWindowBase {
    Q_OBJECT
public:
    // Makes the frame (without parent) and puts the widget in it; frame and widget get the name.
    PMultiSubWindow(int kind, QWidget* widget, const QString& name);

    QWidget* Widget() const override;
    QWidget* FrameWidget() const override { return window; }
    void Move(const QPoint& position) override;
    void Show() override;

    QMdiSubWindow* Frame() const;
};

} // namespace vask
