#pragma once

#include <QPoint>
#include <QString>

class QColor;
class QWidget;

namespace vask {

// How long a flash label stays, in milliseconds.
constexpr int FlashLabelMilliseconds = 700;

// Shows the text for a moment beside the mouse pointer, in the given colours, and returns at once;
// a timer removes the label (earlier when the parent goes first). The label takes no keys, clicks
// or focus: they go on to the windows under it.
void ShowFlashLabel(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent);

// Where a flash label goes for a pointer position: 20 pixels to its right.
QPoint FlashLabelPos(const QPoint& pointer);

} // namespace vask
