#pragma once

#include <QPushButton>

namespace vask {

// Push button with its padding and border set through its own style sheet; the base of the
// application's buttons. A checked button shows a 3-pixel border.
class PPushButton : public QPushButton {
public:
    PPushButton(int paddingTop, int paddingBottom, int paddingLeft, int paddingRight, bool borderless,
                QWidget* parent = nullptr);
};

// Merges the four paddings (pixels) into the button's "QPushButton" style-sheet block.
void PushButtonPaddingProperties(QPushButton* button, int paddingTop, int paddingBottom, int paddingLeft,
                                 int paddingRight);

} // namespace vask
