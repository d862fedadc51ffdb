#pragma once

class QAction;
class QObject;

namespace vask {

struct ShortcutKeyEntry;

// The action that shows a command: text and status tip from the entry's catalogue keys in the
// current language, shortcut from its key code. When receiver is given, triggered() is connected
// to member, a slot signature in the SLOT() form. The caller registers the action.
QAction* CreateAction(const ShortcutKeyEntry& entry, QObject* receiver, const char* member, QObject* parent);
// The same, checkable, with toggled(bool) connected to member.
QAction* CreateCheckAction(const ShortcutKeyEntry& entry, QObject* receiver, const char* member, QObject* parent);

} // namespace vask
