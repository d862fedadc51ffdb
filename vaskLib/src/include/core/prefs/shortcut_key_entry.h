#pragma once

#include <QString>

namespace vask {

// The application's own modifier mask used to write shortcut tables; combine by adding.
enum ShortcutModifier : quint8 {
    ShortcutNoModifier = 0,
    ShortcutAlt = 1,
    ShortcutCtrl = 2,
    ShortcutShift = 4,
};

// The key bound to one command and the catalogue keys of its text and status tip.
struct ShortcutKeyEntry {
    // How the command takes a key.
    enum Kind {
        AnyKey = 0,      // a key with or without modifiers
        ModifiedKey = 1, // a key with at least one modifier
        PlainKey = 2,    // a key without modifiers
        FixedKey = 3,    // the user cannot change it; never read from shortcut_key.ini
        Heading = 4,     // a heading row of the key editor; has no id and no key
    };

    ShortcutKeyEntry() = default;
    // modifiers: ShortcutModifier bits; key: a Qt key code without modifiers. A heading row gets
    // key code 0 whatever key is given.
    ShortcutKeyEntry(quint8 modifiers, int key, const QString& shortcutId, int kind, int value, const QString& textKey,
                     const QString& statusTipKey);
    ShortcutKeyEntry(quint8 modifiers, int key, const QString& shortcutId, int kind, const QString& textKey,
                     const QString& statusTipKey);

    // Command id; empty for a heading row.
    QString shortcutId;
    // Qt key code OR Qt modifier bits (Shift 0x02000000, Ctrl 0x04000000, Alt 0x08000000); 0 means no key.
    int keyCode = 0;
    int kind = AnyKey;
    // 0 in every registered entry; copied and reset with the entry.
    int value = 0;
    // Catalogue key of the command's text (for a heading, of the heading).
    QString textKey;
    // Catalogue key of the status tip; "Space" (an empty text) when there is none.
    QString statusTipKey;
};

// The key code an entry built from these arguments holds.
int ShortcutKeyCode(quint8 modifiers, int key);

} // namespace vask
