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

} // namespace vask
