#include "core/base/pkeys.h"

#include <QKeySequence>

namespace vask {

QString KeySequenceText(int keyCode) {
    return QKeySequence(keyCode).toString(QKeySequence::PortableText);
}

bool IsArrowOrTabKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace vask
