/*
 * Puts text on the clipboard and jogs the mouse cursor, which ends one pixel left of the given
 * point, not on it.
 */
#include "core/base/pdesktop.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace vask {

void CopyTextToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void NudgeCursorAt(const QPoint& globalPos) {
    QCursor::setPos(globalPos.x() + 1, globalPos.y());
    QCursor::setPos(globalPos.x() - 1, globalPos.y());
}

void NudgeCursor() {
    NudgeCursorAt(QCursor::pos());
}

} // namespace vask
