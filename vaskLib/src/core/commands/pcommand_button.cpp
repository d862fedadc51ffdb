/*
 * Keeps a button's tooltip and text in step with its command. Refresh reads the command id from
 * the button's property, so that must be set before the first Refresh.
 */
#include "core/commands/pcommand_button.h"

#include "command_texts.h"
#include "core/commands/pcommander.h"

#include <QAbstractButton>
#include <QVariant>

namespace vask {

PCommandButton::PCommandButton(QAbstractButton* button, bool showKeyInText, bool noText)
    : button(button)
    , widget(button)
    , showKeyInText(showKeyInText)
    , noText(noText) {}

PCommandButton::~PCommandButton() = default;

void PCommandButton::Refresh() {
    if (!button) {
        return;
    }
    const QString commandId = button->property(ShortcutIdProperty).toString();
    button->setToolTip(CommandText(commandId));
    // An icon-only button still gets its tooltip.
    if (!noText) {
        button->setText(CommandLabel(commandId, showKeyInText));
    }
}

} // namespace vask
