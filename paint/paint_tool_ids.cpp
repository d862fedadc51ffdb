/*
 * Collects the shortcut keys of a palette from the preferences in PaintToolTable order, so that
 * the index of a key in the result is its tool type.
 */
#include "paint_tool_ids.h"

#include "core/prefs/pprefinfo.h"

namespace application {

QVector<int> PaintToolKeys(const vask::PPrefInfo& prefs, bool withAreaSize) {
    QVector<int> keys;
    keys.reserve(int(PaintToolTable.size()));
    for (int type = 0; type < int(PaintToolTable.size()); ++type) {
        if (type == PaintCore::PenTypeAreaSize && !withAreaSize)
            keys.append(0);
        else
            keys.append(prefs.ShortcutEntry(*PaintToolTable[type].shortcutId).keyCode);
    }
    return keys;
}

} // namespace application
