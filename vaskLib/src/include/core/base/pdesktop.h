#pragma once

#include <QString>

class QPoint;

namespace vask {

// Puts the text on the system clipboard (not the selection).
void CopyTextToClipboard(const QString& text);

// Moves the pointer one pixel right of the point and then one pixel left of it, so the widgets
// under it recompute their hover state; the pointer ends at (x - 1, y). Global coordinates.
void NudgeCursorAt(const QPoint& globalPos);

// NudgeCursorAt the current pointer position.
void NudgeCursor();

} // namespace vask
