/*
 * Offers the searched words in a combo box and turns its two buttons and their keys into find
 * commands. Either way in leads through a handler at the search level to OnFindPrev or OnFindNext,
 * and from there to Find. Find stores the word in the shared history, refills the combo box from
 * it and runs the same command id at the main level.
 */
#include "search_dialog.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace application {

SearchDialog::SearchDialog(const QString& word, int maxLength, QWidget* parent)
    : PModelessDialogBase(parent) {
    using Handler = vask::PCommandHandler<SearchDialog>;
    vask::PCommander& commander = vask::PCommander::Instance();
    // The handlers are made first because the registration, the key bindings and the buttons all
    // take them.
    prevHandler = new Handler(this, this, &SearchDialog::OnFindPrev, nullptr);
    commander.RegisterHandler(CommandLevelSearch, ShortcutFindPrev, prevHandler);
    nextHandler = new Handler(this, this, &SearchDialog::OnFindNext, nullptr);
    commander.RegisterHandler(CommandLevelSearch, ShortcutFindNext, nextHandler);

    vask::PShortcutManager& shortcuts = vask::PShortcutManager::Instance();
    shortcuts.Bind(CommandLevelSearch, ShortcutFindPrev, prevHandler, this);
    shortcuts.Bind(CommandLevelSearch, ShortcutFindNext, nextHandler, this);

    auto* layout = new QVBoxLayout(this);
    QStringList items = vask::PPrefInfo::Instance().InputHistory(InputHistorySearchWord);
    // Only the offered list gets the word; the stored history changes in Find.
    if (!items.contains(word))
        items.prepend(word);
    comboBox = new vask::PFilteringComboBox(items, word, maxLength, false, false, this);
    layout->addWidget(comboBox);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    prevButton = new QPushButton(this);
    nextButton = new QPushButton(this);
    row->addWidget(prevButton);
    row->addWidget(nextButton);
    vask::PCommandWidgetManager& buttons = vask::PCommandWidgetManager::Instance();
    buttons.AddHandlerButton(prevButton, CommandLevelSearch, ShortcutFindPrev, true, prevHandler);
    buttons.AddHandlerButton(nextButton, CommandLevelSearch, ShortcutFindNext, true, nextHandler);

    Retranslate();
}

QString SearchDialog::CurrentText() const {
    return comboBox->currentText();
}

void SearchDialog::SetCurrentText(const QString& text) {
    comboBox->setEditText(text);
}

void SearchDialog::Retranslate() {
    setWindowTitle(vask::Tr(QStringLiteral("MenuSearchWithinLayer")));
}

void SearchDialog::SetEnabled(bool enabled) {
    setEnabled(enabled);
}

void SearchDialog::OnFindPrev() {
    Find(ShortcutFindPrev);
}

void SearchDialog::OnFindNext() {
    Find(ShortcutFindNext);
}

void SearchDialog::Initialize() {
    comboBox->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::Find(const QString& commandId) {
    // Read before clear(), which empties the text of the combo box as well.
    const QString word = comboBox->currentText();
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    // Stored before the refill, so that the list read back can already offer the new word.
    prefs.AddInputHistory(InputHistorySearchWord, word);
    comboBox->clear();
    comboBox->addItems(prefs.InputHistory(InputHistorySearchWord));
    // The case must match too, so that searching "a1" does not select an older "A1".
    comboBox->setCurrentIndex(comboBox->findText(word, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The level must differ from the one this dialog registered its handlers at: at the search
    // level the same id would lead back into Find.
    vask::PCommander::Instance().Execute(CommandLevelMain, commandId);
}

} // namespace application
