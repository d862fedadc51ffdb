/*
 * Connects buttons and check boxes to commands and keeps one record per bound widget. A button
 * click goes either to a receiver's Execute slot or, without a receiver, to the action registered
 * for the ids stored on the button. Check boxes and actions are linked both ways through their
 * records. Clicks and toggles also note their source in lastSender. The manager owns the records,
 * not the widgets: a record goes when its widget is destroyed, or with the manager.
 */
#include "core/commands/pcommand_widget_manager.h"

#include "core/commands/pcommand_action_check_box.h"
#include "core/commands/pcommand_button.h"
#include "core/commands/pcommander.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QVariant>

namespace vask {

PCommandWidgetManager& PCommandWidgetManager::Instance() {
    static PCommandWidgetManager manager;
    return manager;
}

PCommandWidgetManager::PCommandWidgetManager() {
    // A check box follows the action registered for its command, also one registered after the
    // box was bound or one that replaced the action the box followed.
    connect(&PCommander::Instance(), &PCommander::ActionRegistered, this,
            [this](const QString& levelId, const QString& commandId, QAction* action) {
                for (auto* record : qAsConst(checkBoxes)) {
                    if (record->LevelId() == levelId && record->ShortcutId() == commandId) {
                        ConnectToAction(record, action);
                    }
                }
            });
}

PCommandWidgetManager::~PCommandWidgetManager() {
    qDeleteAll(buttons);
    qDeleteAll(checkBoxes);
}

PCommandButton* PCommandWidgetManager::BindButton(QAbstractButton* button, const QString& levelId,
                                                  const QString& commandId, bool showKeyInText, bool noText) {
    auto* record = new PCommandButton(button, showKeyInText, noText);
    button->setProperty(CommandLevelIdProperty, levelId);
    button->setProperty(ShortcutIdProperty, commandId);
    // Refresh takes the command id from the properties, so it has to come after they are set.
    record->Refresh();
    return record;
}

void PCommandWidgetManager::FinishButton(PCommandButton* record, QAbstractButton* button, QObject* receiver) {
    buttons.append(record);
    // Qt calls slots in the order they were connected, so lastSender already names this button
    // when the command runs.
    connect(button, &QAbstractButton::clicked, this, &PCommandWidgetManager::OnClicked);
    if (receiver) {
        // The connection is made by name because receiver is a plain QObject; its class must
        // declare an Execute() slot, which is checked only at run time.
        connect(button, SIGNAL(clicked()), receiver, SLOT(Execute()));
    } else {
        // A null receiver from AddHandlerButton or AddHandlerIconButton ends up here too, and the
        // click then triggers the action.
        connect(button, &QAbstractButton::clicked, this, &PCommandWidgetManager::OnIconButtonClicked);
    }
    connect(button, &QObject::destroyed, this, &PCommandWidgetManager::OnDestroyed);
}

void PCommandWidgetManager::AddIconButton(QAbstractButton* button, const QString& levelId, const QString& commandId,
                                          const QPixmap& icon) {
    auto* record = BindButton(button, levelId, commandId, false, true);
    button->setIcon(QIcon(icon));
    FinishButton(record, button, nullptr);
}

void PCommandWidgetManager::AddHandlerButton(QAbstractButton* button, const QString& levelId, const QString& commandId,
                                             bool showKeyInText, QObject* receiver) {
    auto* record = BindButton(button, levelId, commandId, showKeyInText, false);
    FinishButton(record, button, receiver);
}

void PCommandWidgetManager::AddHandlerIconButton(QAbstractButton* button, const QString& levelId,
                                                 const QString& commandId, const QPixmap& icon, QObject* receiver) {
    auto* record = BindButton(button, levelId, commandId, false, true);
    button->setIcon(QIcon(icon));
    FinishButton(record, button, receiver);
}

void PCommandWidgetManager::AddCheckBox(QCheckBox* checkBox, const QString& levelId, const QString& commandId,
                                        const QPixmap& icon, bool checked) {
    auto* record = new PCommandActionCheckBox(checkBox, levelId, commandId, checked);
    checkBox->setIcon(QIcon(icon));
    // The initial state is set before stateChanged is connected; otherwise binding a checked box
    // would already emit the action's toggled signal and could run the command.
    checkBox->setChecked(checked);
    checkBoxes.append(record);

    // This comes before the record's slot, which emits the action's toggled signal. Slots of the
    // action that run ahead of OnActionToggled therefore still find the check box in lastSender.
    connect(checkBox, &QCheckBox::stateChanged, this, &PCommandWidgetManager::OnCheckBoxStateChanged);
    connect(checkBox, &QCheckBox::stateChanged, record, &PCommandActionCheckBox::OnSelfStateChanged);
    ConnectToAction(record, PCommander::Instance().Action(levelId, commandId));
    connect(checkBox, &QObject::destroyed, this, &PCommandWidgetManager::OnDestroyed);
}

void PCommandWidgetManager::ConnectToAction(PCommandActionCheckBox* record, QAction* action) {
    // No action yet is a normal case: the ActionRegistered connection made in the constructor
    // calls this again once there is one.
    if (!action) {
        return;
    }
    // The menu bar's toggle slot was connected when the action was made, so it runs first.
    connect(action, &QAction::toggled, this, &PCommandWidgetManager::OnActionToggled, Qt::UniqueConnection);
    // Registering the same action again reaches this line again; the unique connection keeps the
    // box from being updated twice for one toggle.
    connect(action, &QAction::toggled, record, &PCommandActionCheckBox::OnActionToggled, Qt::UniqueConnection);
}

void PCommandWidgetManager::Refresh() {
    for (auto* record : qAsConst(buttons)) {
        record->Refresh();
    }
    for (auto* record : qAsConst(checkBoxes)) {
        record->Refresh();
    }
}

void PCommandWidgetManager::OnClicked() {
    lastSender = sender();
}

void PCommandWidgetManager::OnIconButtonClicked() {
    // The action is looked up now: it may have been registered or replaced after the binding.
    QObject* button = sender();
    if (!button) {
        return;
    }
    const QString levelId = button->property(CommandLevelIdProperty).toString();
    const QString commandId = button->property(ShortcutIdProperty).toString();
    if (QAction* action = PCommander::Instance().Action(levelId, commandId)) {
        // For a checkable action this also flips its check mark, as choosing it in a menu would.
        action->trigger();
    }
}

void PCommandWidgetManager::OnCheckBoxStateChanged(int) {
    lastSender = sender();
}

void PCommandWidgetManager::OnActionToggled(bool) {
    // The sender here is the action, so after a toggle that began at a check box lastSender ends
    // up naming the action.
    lastSender = sender();
}

void PCommandWidgetManager::OnDestroyed(QObject* object) {
    for (int i = 0; i < buttons.size(); ++i) {
        // The widget is already being destroyed, so its address is only compared and nothing is
        // called on it.
        if (buttons.at(i)->Widget() == object) {
            delete buttons.takeAt(i);
            return;
        }
    }
    for (int i = 0; i < checkBoxes.size(); ++i) {
        if (checkBoxes.at(i)->Widget() == object) {
            // Deleting the record also cuts its connection to the action, so a later toggle of
            // the action never reaches the gone check box.
            delete checkBoxes.takeAt(i);
            return;
        }
    }
}

} // namespace vask
