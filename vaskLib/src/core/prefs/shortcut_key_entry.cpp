/*
 * Packs a key and its modifier flags into one integer and builds shortcut table entries around
 * that code.
 */
#include "core/prefs/shortcut_key_entry.h"

#include <Qt>

namespace vask {

// Flags combine freely: ShortcutCtrl with Qt::Key_S (0x53) gives 0x04000053.
int ShortcutKeyCode(quint8 modifiers, int key) {
    int code = key;
    if (modifiers & ShortcutShift) {
        code |= int(Qt::ShiftModifier);
    }
    if (modifiers & ShortcutCtrl) {
        code |= int(Qt::ControlModifier);
    }
    if (modifiers & ShortcutAlt) {
        code |= int(Qt::AltModifier);
    }
    return code;
}

// A Heading entry gets key code 0, whatever modifiers and key are passed.
ShortcutKeyEntry::ShortcutKeyEntry(quint8 modifiers, int key, const QString& shortcutId, int kind, int value,
                                   const QString& textKey, const QString& statusTipKey)
    : shortcutId(shortcutId)
    , keyCode(kind == Heading ? 0 : ShortcutKeyCode(modifiers, key))
    , kind(kind)
    , value(value)
    , textKey(textKey)
    , statusTipKey(statusTipKey) {}

// Delegates with value 0, so the Heading rule holds here too.
ShortcutKeyEntry::ShortcutKeyEntry(quint8 modifiers, int key, const QString& shortcutId, int kind,
                                   const QString& textKey, const QString& statusTipKey)
    : ShortcutKeyEntry(modifiers, key, shortcutId, kind, 0, textKey, statusTipKey) {}

} // namespace vask
