/*
 * Push button whose padding and border come from style sheet properties set one after another on
 * the same selector. CommonButton builds on it, and the padding helper can be used on other push
 * buttons too.
 */
#include "core/widgets/ppush_button.h"

#include "core/gui/pstyle_sheet.h"

namespace vask {

namespace {

const QString ButtonSelector = QStringLiteral("QPushButton");

} // namespace

PPushButton::PPushButton(int paddingTop, int paddingBottom, int paddingLeft, int paddingRight, bool borderless,
                         QWidget* parent)
    : QPushButton(parent) {
    PushButtonPaddingProperties(this, paddingTop, paddingBottom, paddingLeft, paddingRight);
    if (borderless) {
        SetStyleSheetProperties(this, QStringLiteral("border-style:none"), ButtonSelector);
    } else {
        // Width, style and colour are all given, so the border does not depend on the platform
        // style.
        SetStyleSheetProperties(this, QStringLiteral("border-width:1px"), ButtonSelector);
        SetStyleSheetProperties(this, QStringLiteral("border-style:solid"), ButtonSelector);
        SetStyleSheetProperties(this, QStringLiteral("border-color:rgb(0, 0, 0)"), ButtonSelector);
    }
    // A thicker border marks the checked state. The rule sets only the width, so style and colour
    // still come from the QPushButton rule above.
    SetStyleSheetProperties(this, QStringLiteral("border-width:3px"), QStringLiteral("QPushButton:checked"));
}

// The order is top, bottom, left, right, not the clockwise order of the CSS shorthand: 1, 2, 3, 4
// give 1 at the top, 2 at the bottom, 3 on the left and 4 on the right.
void PushButtonPaddingProperties(QPushButton* button, int paddingTop, int paddingBottom, int paddingLeft,
                                 int paddingRight) {
    const QString properties = QStringLiteral("padding-top:%1;padding-bottom:%2;padding-left:%3;padding-right:%4")
                                   .arg(paddingTop)
                                   .arg(paddingBottom)
                                   .arg(paddingLeft)
                                   .arg(paddingRight);
    SetStyleSheetProperties(button, properties, ButtonSelector);
}

} // namespace vask
