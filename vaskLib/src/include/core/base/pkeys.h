#pragma once

#include <QString>

namespace vask {

// The untranslated (portable) text of a key code with its modifier bits, such as "Ctrl+S"; empty
// for 0. This is the form shortcut_key.ini stores.
QString KeySequenceText(int keyCode);

// True for the arrow keys, Tab and Backtab, which move between cells rather than edit them.
bool IsArrowOrTabKey(int key);

// True for Return and the keypad's Enter, which both confirm an input.
bool IsReturnKey(int key);

// True when Shift is held beyond what the key needs for its character, so that it may mean
// something of its own. A symbol or digit arrives with the code Shift already chose ("*" is a
// shifted key on US and JIS keyboards); a letter, a function or editing key and a keypad sign keep
// their code under Shift.
bool IsShiftBeyondKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace vask
