/*
 * Push button with outer margins, built on PPushButton with zero padding and the solid border. The
 * margins are merged into the button's style sheet after the base constructor has set its own
 * properties.
 */
#include "core/widgets/common_button.h"

#include "core/gui/pstyle_sheet.h"

namespace vask {

CommonButton::CommonButton(int marginTop, int marginBottom, int marginLeft, int marginRight, QWidget* parent)
    : PPushButton(0, 0, 0, 0, false, parent) {
    SetMargins(this, marginTop, marginBottom, marginLeft, marginRight);
}

// Takes the button as an argument, so it also works on a plain QPushButton. Margins 1, 2, 3, 4 set
// top, bottom, left and right in that order.
void CommonButton::SetMargins(QPushButton* button, int marginTop, int marginBottom, int marginLeft, int marginRight) {
    const QString properties = QStringLiteral("margin-top:%1;margin-bottom:%2;margin-left:%3;margin-right:%4")
                                   .arg(marginTop)
                                   .arg(marginBottom)
                                   .arg(marginLeft)
                                   .arg(marginRight);
    vask::SetStyleSheetProperties(button, properties, QStringLiteral("QPushButton"));
}

} // namespace vask
