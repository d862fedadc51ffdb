#pragma once

#include "core/prefs/shortcut_key_entry.h"

#include <QStringList>
#include <QVector>

namespace application {

// The default key, key kind and caption key of every command, with the group headings of the
// shortcut editor, in the editor's order (205 rows: 17 headings and 188 commands). The store
// keeps it as its default copy, so a reset restores exactly these rows; no two rows share a key.
QVector<vask::ShortcutKeyEntry> DefaultShortcutTable();

// The rows whose command the program does not carry (cloud files, the background picture, the grey
// window colour, file management): they keep their place in the table, and being fixed-key rows
// the key editor does not list them. Every other command row is carried in the main window: by an
// action or handler, the grid's key table, the memo palette's tool keys or the recent-projects submenu.
QStringList ShortcutRowsWithoutCommand();

} // namespace application
