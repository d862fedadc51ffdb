#pragma once

#include <QPixmap>

class QWidget;

namespace application {

// The undo and redo arrow of the memo tool windows: the upper half of the style's reload arrow
// at 20 x 20, mirrored left to right for undo.
QPixmap MemoArrowPixmap(const QWidget* widget, bool mirrored);

} // namespace application
