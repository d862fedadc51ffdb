/*
 * Deletes widgets while their addresses sit in a shared set, and forwards retranslate and shortcut
 * calls by a widget's dynamic type.
 */
#include "pwindow_manager_area_base.h"

#include "core/dialogs/pmodeless_dialog_base.h"
#include "core/windows/pmain_window.h"

namespace vask {

QSet<const QObject*>& QuietlyDeletedWidgets() {
    static QSet<const QObject*> widgets;
    return widgets;
}

void DeleteQuietly(QWidget* widget) {
    const QObject* key = widget;
    QuietlyDeletedWidgets().insert(key);
    widget->blockSignals(true);
    delete widget;
    // Only the address is used now; left in the set, it would also match a later object allocated
    // there.
    QuietlyDeletedWidgets().remove(key);
}

void CallRetranslateHook(QWidget* widget) {
    if (auto* dialog = dynamic_cast<PModelessDialogBase*>(widget)) {
        dialog->Retranslate();
    }
}

void CallUpdateShortcutsHook(QWidget* widget) {
    // The cast gives null for a null widget or another class, so the call does nothing.
    if (auto* dialog = dynamic_cast<PModelessDialogBase*>(widget)) {
        dialog->UpdateShortcuts();
    }
}

void CallMainRetranslateHook(QWidget* widget) {
    if (auto* main = dynamic_cast<PMainWindow*>(widget)) {
        main->Retranslate();
    }
}

void CallMainUpdateShortcutsHook(QWidget* widget) {
    if (auto* main = dynamic_cast<PMainWindow*>(widget)) {
        main->UpdateShortcuts();
    }
}

} // namespace vask
