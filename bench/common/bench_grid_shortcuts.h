/*
 * Turns a fixed table of command ids and Qt key codes into a vector of shortcut entries, one per
 * row in the table's order, built afresh on each call.
 */
#pragma once

#include "core/prefs/shortcut_key_entry.h"
#include "settings/command_ids.h"

#include <QList>
#include <QPair>
#include <QVector>

namespace benchgrid {

// The command keys the grid compares every key with, with their default keys.
inline QVector<vask::ShortcutKeyEntry> GridShortcuts() {
    // The last four rows carry 0, which is no Qt::Key code, so they still add an entry to the
    // result but name no key.
    const QList<QPair<QString, int>> keys = {
        {application::ShortcutInputTick1, Qt::Key_Slash},
        {application::ShortcutInputTick2, Qt::Key_Minus},
        {application::ShortcutInputNullCell, Qt::Key_Asterisk},
        {application::ShortcutInputIncrement, Qt::Key_Plus},
        {application::ShortcutInputDecrement, Qt::Key_Period},
        {application::ShortcutMoveToPrevEnteredKoma, Qt::Key_Less},
        {application::ShortcutMoveToNextEnteredKoma, Qt::Key_Greater},
        {application::ShortcutMoveTopPage, Qt::Key_Home},
        {application::ShortcutMoveEndPage, Qt::Key_End},
        {application::ShortcutMoveUpOnePage, Qt::Key_PageUp},
        {application::ShortcutMoveDownOnePage, Qt::Key_PageDown},
        {application::ShortcutMoveShiftUp, 0},
        {application::ShortcutMoveShiftDown, 0},
        {application::ShortcutMoveShiftLeft, 0},
        {application::ShortcutMoveShiftRight, 0},
    };
    QVector<vask::ShortcutKeyEntry> shortcuts;
    for (const auto& key : keys) {
        // The pair holds the command first, the entry takes the key first: row one passes
        // Qt::Key_Slash, then ShortcutInputTick1 as both third and fifth argument. The other
        // arguments are the same for every row.
        shortcuts.append(vask::ShortcutKeyEntry(vask::ShortcutNoModifier, key.second, key.first,
                                                vask::ShortcutKeyEntry::PlainKey, key.first, QStringLiteral("Space")));
    }
    return shortcuts;
}

} // namespace benchgrid
