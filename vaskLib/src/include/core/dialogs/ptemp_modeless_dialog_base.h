#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"

namespace vask {

// Base of short-lived modeless dialogs run modally with PWindowManager::ExecModeless; they need
// no retranslation, shortcut or enable hooks, only `Initialize`.
class PTempModelessDialogBase : public PModelessDialogBase {
public:
    PTempModelessDialogBase(const QString& title, bool enterKeyPasses, QWidget* parent);

    void Retranslate() override {}
    void UpdateShortcuts() override {}
    void SetEnabled(bool) override {}
};

} // namespace vask
