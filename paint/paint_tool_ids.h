#pragma once

#include "paint_core.h"
#include "settings/command_ids.h"

#include <QString>
#include <QVector>

#include <array>

namespace vask {
class PPrefInfo;
}

namespace application {

// One row per tool, in PaintCore::PaintPenType order: the catalogue key of its caption and the
// command id of its shortcut key.
struct PaintToolIds {
    const char* captionKey;
    const QString* shortcutId;
};

// clang-format off
inline constexpr std::array<PaintToolIds, PaintCore::PenTypeCount> PaintToolTable = {{
    {"PaintPen",                &ShortcutPaintPen},
    {"PaintEraserS",            &ShortcutPaintEraserS},
    {"PaintEraserM",            &ShortcutPaintEraserM},
    {"PaintEraserL",            &ShortcutPaintEraserL},
    {"PaintLine",               &ShortcutPaintLine},
    {"PaintBucket",             &ShortcutPaintBucket},
    {"PaintRectangleSelection", &ShortcutPaintRectangleSelection},
    {"PaintRotation",           &ShortcutPaintRotation},
    {"PaintText",               &ShortcutPaintText},
    {"PaintStampCircle",        &ShortcutPaintStampCircle},
    {"PaintStampTriangle",      &ShortcutPaintStampTriangle},
    {"PaintResize",             &ShortcutPaintResize},
}};
// clang-format on

// The tool keys a palette takes: the key code of each tool's shortcut entry, in tool order; 0 for
// the area-size tool unless the owner offers it, and for ids the store does not hold.
QVector<int> PaintToolKeys(const vask::PPrefInfo& prefs, bool withAreaSize);

} // namespace application
