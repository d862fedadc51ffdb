/*
 * Ties a check box to the action registered under the same level and command ids. A change of the
 * box is passed on as the action's toggled signal, and a toggled action sets the box.
 */
#include "core/commands/pcommand_action_check_box.h"

#include "command_texts.h"
#include "core/commands/pcommander.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>

namespace vask {

PCommandActionCheckBox::PCommandActionCheckBox(QCheckBox* checkBox, const QString& levelId, const QString& shortcutId,
                                               bool checked)
    : checkBox(checkBox)
    , widget(checkBox)
    , levelId(levelId)
    , shortcutId(shortcutId) {
    checkBox->setProperty(CommandLevelIdProperty, levelId);
    checkBox->setProperty(ShortcutIdProperty, shortcutId);
    checkBox->setToolTip(CommandText(shortcutId));
    checkBox->setChecked(checked);
}

void PCommandActionCheckBox::Refresh() {
    if (!checkBox) {
        return;
    }
    checkBox->setToolTip(CommandText(shortcutId));
    if (!noText) {
        checkBox->setText(CommandLabel(shortcutId, showKeyInText));
    }
}

void PCommandActionCheckBox::OnSelfStateChanged(int state) {
    // The action's own check state stays; whoever runs the command sets marks as it needs.
    if (QAction* action = PCommander::Instance().Action(levelId, shortcutId)) {
        // The signal is emitted by hand, so the action's slots run although its own state is not
        // set here. A partially checked box counts as checked.
        emit action->toggled(state != Qt::Unchecked);
    }
}

void PCommandActionCheckBox::OnActionToggled(bool checked) {
    if (!checkBox) {
        return;
    }
    // Without the blocker the box would report this change through stateChanged, and
    // OnSelfStateChanged would emit the action's toggled signal again.
    const QSignalBlocker blocker(checkBox.data());
    checkBox->setChecked(checked);
}

} // namespace vask
