#include "core/base/pkeys.h"

#include <QChar>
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

bool IsShiftBeyondKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return false;
    if (key >= Qt::Key_Escape)
        return true;
    const uint code = uint(key);
    // Without Num Lock, Shift is what makes the keypad type its digits and decimal sign.
    if (modifiers.testFlag(Qt::KeypadModifier))
        return !QChar::isDigit(code) && key != Qt::Key_Period && key != Qt::Key_Comma;
    // The toolkit names a letter by its upper case whichever case was typed.
    return QChar::toLower(code) != code;
}

} // namespace vask
