#pragma once

#include "core/widgets/ppush_button.h"

namespace vask {

// The program's small framed push button (the sheet header's buttons, the book strip's two): no
// padding, a one-pixel border, and margins of its own that keep the visible button smaller than
// the widget.
class CommonButton : public PPushButton {
public:
    // Margins in pixels.
    CommonButton(int marginTop, int marginBottom, int marginLeft, int marginRight, QWidget* parent = nullptr);

    // Merges the four margins (pixels) into the button's "QPushButton" style-sheet block; the
    // header's colour buttons use it too.
    static void SetMargins(QPushButton* button, int marginTop, int marginBottom, int marginLeft, int marginRight);
};

} // namespace vask
