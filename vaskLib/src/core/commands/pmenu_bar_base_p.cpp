/*
 * Builds the menus of one menu bar and switches the interface language. AddMenu makes a menu and
 * files it under its type id; AddCommand then fills it, registering an action and a handler with
 * PCommander under levelId, which is also how Action finds them again. What gets built is noted in
 * builtObjects, so ClearBuild can delete it before another build. A language choice runs through
 * OnLanguageToggled, which changes the catalogue and then has Retranslate renew the texts that are
 * already on screen.
 */
#include "core/commands/pmenu_bar_base_p.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/commands/pmenu_bar_base.h"
#include "core/commands/pshortcut_actions.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/qt_translation.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVariant>

namespace vask {

PMenuBarBasePrivate::PMenuBarBasePrivate(const QString& levelId, QMainWindow* mainWindow)
    : mainWindow(mainWindow)
    , levelId(levelId) {}

PMenuBarBasePrivate::~PMenuBarBasePrivate() = default;

QMenu* PMenuBarBasePrivate::AddMenu(QMenuBar* menuBar, const QString& menuTypeId, const QString& titleKey) {
    auto* menu = new QMenu(TextCatalogue::Instance().Text(titleKey), mainWindow.data());
    builtObjects.append(menu);
    QObject::connect(menu, &QMenu::aboutToShow, owner, &PMenuBarBase::OnShowMenu);
    QObject::connect(menu, &QMenu::aboutToHide, owner, &PMenuBarBase::OnHideMenu);
    menuBar->addMenu(menu);
    // The title key is kept beside the menu, because Retranslate needs it to look the title up
    // again in another language.
    menus.insert(menuTypeId, MenuRecord{menu, menuTypeId, titleKey});
    // AddCommand reads this property to file a command under its menu, so menus passed there
    // should come from AddMenu; without the property the id would land under an empty key.
    menu->setProperty(MenuTypeIdProperty, menuTypeId);
    return menu;
}

void PMenuBarBasePrivate::AddCommand(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler,
                                     int enableLevel, bool checkable) {
    const ShortcutKeyEntry& entry = PPrefInfo::Instance().ShortcutEntry(commandId);
    QAction* action = checkable ? CreateCheckAction(entry, owner, SLOT(OnMenuActionToggled(bool)), owner)
                                : CreateAction(entry, owner, SLOT(OnMenuActionTriggered()), owner);
    builtObjects.append(action);
    // A command may come without a handler; the null is still passed to RegisterHandler but is not
    // noted for deletion.
    if (handler) {
        builtObjects.append(handler);
    }
    menu->addAction(action);
    auto& commander = PCommander::Instance();
    commander.RegisterAction(levelId, commandId, enableLevel, action);
    commander.RegisterHandler(levelId, commandId, handler);
    commandIds[menu->property(MenuTypeIdProperty).toString()].append(commandId);
}

void PMenuBarBasePrivate::AddAction(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler,
                                    int enableLevel) {
    AddCommand(commandId, menu, handler, enableLevel, false);
}

void PMenuBarBasePrivate::AddCheckAction(const QString& commandId, QMenu* menu, PCommandHandlerBase* handler,
                                         int enableLevel) {
    AddCommand(commandId, menu, handler, enableLevel, true);
}

void PMenuBarBasePrivate::AddLanguageMenu(int enableLevel, QMenuBar* menuBar) {
    QMenu* menu = AddMenu(menuBar, QString::fromLatin1(MenuTypeLanguage), QStringLiteral("MenuTitleLanguage"));
    using Handler = PCommandHandler<PMenuBarBasePrivate>;
    const QString& japaneseId = ShortcutMenuLangJapanese;
    const QString& englishId = ShortcutMenuLangEnglish;
    AddCheckAction(japaneseId, menu, new Handler(owner, this, nullptr, &PMenuBarBasePrivate::OnLanguageToggled),
                   enableLevel);
    AddCheckAction(englishId, menu, new Handler(owner, this, nullptr, &PMenuBarBasePrivate::OnLanguageToggled),
                   enableLevel);
    // Action looks in PCommander, so both AddCheckAction calls must have run before this loop.
    // Each of the two actions carries both ids.
    for (QAction* action : {Action(japaneseId), Action(englishId)}) {
        action->setProperty("jn", japaneseId);
        action->setProperty("en", englishId);
    }
}

QAction* PMenuBarBasePrivate::Action(const QString& commandId) const {
    return PCommander::Instance().Action(levelId, commandId);
}

// Runs after either check mark changes. With Japanese in use, checking English gives English;
// unchecking Japanese leaves English unchecked, so the language stays and Japanese is checked
// again.
void PMenuBarBasePrivate::OnLanguageToggled(bool) {
    QAction* japanese = Action(ShortcutMenuLangJapanese);
    QAction* english = Action(ShortcutMenuLangEnglish);
    if (!japanese || !english) {
        return;
    }
    auto& catalogue = TextCatalogue::Instance();
    const int current = catalogue.Language();
    int language = current;
    if (current == TextCatalogue::Japanese && english->isChecked()) {
        language = TextCatalogue::English;
    } else if (current == TextCatalogue::English && japanese->isChecked()) {
        language = TextCatalogue::Japanese;
    }
    // Choosing the language in use only puts its check mark back.
    {
        // setChecked emits toggled when the state changes, which would lead back into this method
        // while the two marks are still being set.
        const QSignalBlocker japaneseBlocker(japanese);
        const QSignalBlocker englishBlocker(english);
        japanese->setChecked(language == TextCatalogue::Japanese);
        english->setChecked(language == TextCatalogue::English);
    }
    if (language != current) {
        // The catalogue must change first: Retranslate reads its texts from there and would
        // otherwise fetch the old language again.
        catalogue.SetLanguage(language);
        InstallQtTranslation(language);
        Retranslate();
    }
}

void PMenuBarBasePrivate::Retranslate() {
    const auto& catalogue = TextCatalogue::Instance();
    for (const auto& record : qAsConst(menus)) {
        // The map can still hold a record whose menu is gone, so the pointer is tested before use.
        if (record.menu) {
            record.menu->setTitle(catalogue.Text(record.titleKey));
        }
    }
    PCommander::Instance().Retranslate();
    PCommandWidgetManager::Instance().Refresh();
    PWindowManager::Instance().RetranslateAll();
    // Comes last, so that whatever it does finds the menus, commands and windows already in the
    // new language.
    AfterRetranslate();
}

void PMenuBarBasePrivate::ClearBuild() {
    // Deleting a handler or action also drops it from the registry, so the new build's commands
    // run once; guarded pointers skip an object that is already gone.
    const auto objects = builtObjects;
    // The list is emptied before the first deletion and the loop runs over a copy, so nothing a
    // destructor sets off can disturb the iteration.
    builtObjects.clear();
    for (const auto& object : objects) {
        delete object.data();
    }
}

} // namespace vask
