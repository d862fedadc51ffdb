#include "search_sub_window_handle.h"

#include "app/defaults/command_ids.h"
#include "app/defaults/pref_keys.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "lumo_app.h"
#include "model/symbol_tokens.h"
#include "timetable/time_table_view.h"

namespace application {

SearchSubWindowHandle::SearchSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {
    using Handler = vask::PCommandHandler<SearchSubWindowHandle>;
    vask::PCommander& commander = vask::PCommander::Instance();
    commander.RegisterHandler(CommandLevelMain, ShortcutFindPrev,
                              new Handler(this, this, &SearchSubWindowHandle::FindPrevious, nullptr));
    commander.RegisterHandler(CommandLevelMain, ShortcutFindNext,
                              new Handler(this, this, &SearchSubWindowHandle::FindNext, nullptr));
}

QString SearchSubWindowHandle::SearchTextOf(const QString& cellText) {
    return vask::IsPlainCellValue(cellText) ? cellText : vask::Tr(vask::SymbolMessageKey(cellText));
}

// The search window arrives with the grid's tool windows; until then there is none to open or fill.
void SearchSubWindowHandle::Open() {}

bool SearchSubWindowHandle::StoreSearchWord() {
    LumoApp& app = LumoApp::Instance();
    if (TimeTableView* view = app.TimeTableViewWidget())
        view->setFocus(Qt::OtherFocusReason);
    // No search window is open to take a new word from: the stored one stands.
    return app.CanEditSheet();
}

void SearchSubWindowHandle::FindNext() {
    if (!StoreSearchWord())
        return;
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->FindNext(vask::PPrefInfo::Instance().StringValue(AppSearchWord));
}

void SearchSubWindowHandle::FindPrevious() {
    if (!StoreSearchWord())
        return;
    if (TimeTableView* view = LumoApp::Instance().TimeTableViewWidget())
        view->FindPrevious(vask::PPrefInfo::Instance().StringValue(AppSearchWord));
}

} // namespace application
