#pragma once

#include <QString>

namespace vask {

// The style sheet with properties ("name:value" pairs joined by ";") merged into the first block
// of the selector: new values win, the block's other properties stay, and the block is rewritten
// with its properties in name order ("QPushButton{border-color:red;border-style:solid}"). Without
// such a block, a new one is appended. The selector is matched as plain text.
QString MergeStyleSheetProperties(const QString& styleSheet, const QString& properties, const QString& selector);

// The style sheet with the rule selector{property} in place of every block of that selector whose
// first property has the same name, or appended when there is none.
QString ReplaceStyleSheetRule(const QString& styleSheet, const QString& property, const QString& selector);

} // namespace vask
