#pragma once

#include <QPixmap>

class QWidget;

namespace application {

// The undo and redo arrow of the memo tool windows, 20 x 20: a curved arrow over the top, in the
// widget's button-text colour, pointing right for redo and mirrored for undo. It is drawn whole:
// the upper half of the style's reload arrow, which the windows once showed, came out cut where
// the style's arrow is not a symmetric circle.
QPixmap MemoArrowPixmap(const QWidget* widget, bool mirrored);

} // namespace application
