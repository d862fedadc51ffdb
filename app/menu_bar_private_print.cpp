// The Print menu's commands and the File menu's settings of the pictures written on save.

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pselect_radio_dialog.h"
#include "menu_bar.h"
#include "menu_bar_p.h"
#include "print_commands.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QMainWindow>

#include <algorithm>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Maps the print and picture commands to their handlers and keeps the settings for pictures
// written along with a save. A print command is known by its position in this array, which
// PrintSheet receives as its kind, so the order must match what PrintSheet expects. AfterSave
// links the save commands to those picture settings.
const QString PrintCommands[] = {ShortcutMenuPrint,      ShortcutMenuPrintSec3Auto, ShortcutMenuPrintSec3L,
                                 ShortcutMenuPrintSec3S, ShortcutMenuPrintSec6Auto, ShortcutMenuPrintSec6L,
                                 ShortcutMenuPrintSec6S};

} // namespace

// ShortcutMenuPrintSec6L, for example, is found at position 5 and prints kind 5. An id not in the
// array is run as a picture command. The handlers capture the id or kind by value because they run
// long after this call has returned.
vask::PCommandHandlerBase* MenuBarPrivate::PrintHandler(const QString& commandId) {
    for (int kind = 0; kind < static_cast<int>(std::size(PrintCommands)); ++kind) {
        if (PrintCommands[kind] == commandId)
            return HandingOn([this, kind] { PrintSheet(kind, mainWindow); });
    }
    return HandingOn([this, commandId] { RunOutputImageCommand(commandId, mainWindow); });
}

void MenuBarPrivate::OnOutputImageWhenSaving(bool checked) {
    StoreToggle(ShortcutMenuOutputImageWhenSaving, AppOutputImageWhenSaving, checked);
}

void MenuBarPrivate::OnSelectOutputImageTypeWhenSaving() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    QStringList items;
    for (const QString& id : SaveOutputTypes())
        items.append(Tr(id.mid(CommandIdPrefix.size())));
    // The setting is a position in SaveOutputTypes, so reordering that list changes what a stored
    // number means. A number outside the list falls back to the first entry.
    int stored = prefs.IntValue(AppOutputImageTypeWhenSaving);
    if (stored < 0 || stored >= items.size())
        stored = 0;
    vask::PSelectRadioDialog dialog(Tr(QStringLiteral("MenuSelectOutputImageTypeWhenSaving")), items, stored,
                                    mainWindow);
    if (dialog.exec() == QDialog::Accepted)
        prefs.SetValue(AppOutputImageTypeWhenSaving, std::max(0, dialog.CheckedIndex()));
}

// A save that failed writes no pictures, even with the setting on.
void MenuBarPrivate::AfterSave(bool saved) {
    if (saved && PPrefInfo::Instance().BoolValue(AppOutputImageWhenSaving))
        OutputImagesOnSave(mainWindow);
}

} // namespace application
