/*
 * Hands the title, the Enter-key flag and the parent on to PModelessDialogBase unchanged.
 */
#include "core/dialogs/ptemp_modeless_dialog_base.h"

namespace vask {

PTempModelessDialogBase::PTempModelessDialogBase(const QString& title, bool enterKeyPasses, QWidget* parent)
    : PModelessDialogBase(title, enterKeyPasses, parent) {}

} // namespace vask
