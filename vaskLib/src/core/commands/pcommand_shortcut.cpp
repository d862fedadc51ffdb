/*
 * Builds a shortcut that carries its level and command ids as properties; it sets no key sequence
 * itself.
 */
#include "core/commands/pcommand_shortcut.h"

#include "core/commands/pcommander.h"

#include <QVariant>

namespace vask {

PCommandShortcut::PCommandShortcut(const QString& levelId, const QString& commandId, QWidget* parent)
    : QShortcut(parent) {
    setProperty(CommandLevelIdProperty, levelId);
    setProperty(ShortcutIdProperty, commandId);
}

} // namespace vask
