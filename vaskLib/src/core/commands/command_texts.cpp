/*
 * Finds what a command is called: the id leads to its shortcut entry in the preferences, and that
 * entry's text key leads to the text in the catalogue. Labels build on the same lookup, so they
 * follow the current language each time they are made.
 */
#include "command_texts.h"

#include "core/base/pkeys.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

namespace vask {

QString CommandText(const QString& commandId) {
    const auto& prefs = PPrefInfo::Instance();
    if (prefs.ShortcutIndex(commandId) < 0) {
        return QString();
    }
    return TextCatalogue::Instance().Text(prefs.ShortcutEntry(commandId).textKey);
}

QString CommandLabel(const QString& commandId, bool showKey) {
    QString label = CommandText(commandId);
    if (showKey) {
        const auto& prefs = PPrefInfo::Instance();
        const int keyCode = prefs.ShortcutIndex(commandId) < 0 ? 0 : prefs.ShortcutEntry(commandId).keyCode;
        label += QLatin1Char('(') + KeySequenceText(keyCode) + QLatin1Char(')');
    }
    return label;
}

} // namespace vask
