/*
 * Opens the search window for the time table and serves the find-next and find-previous commands.
 * Both commands go through StoreSearchWord(), which moves the focus to the view, checks that the
 * sheet can be edited and saves the dialog's word in the preferences; the search then reads the
 * word back from there. That stored word is the link between window and commands, so they work
 * without the window too.
 */
#include "search_sub_window_handle.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/psub_window_base.h"
#include "core/windows/pwindow_manager.h"
#include "lumo_app.h"
#include "model/symbol_tokens.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/search_dialog.h"
#include "timetable/time_table_view.h"
#include "tool_window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

namespace application {

SearchSubWindowHandle::SearchSubWindowHandle(QObject* parent)
    : PModelessSubWindowHandleBase(parent) {
    using Handler = vask::PCommandHandler<SearchSubWindowHandle>;
    vask::PCommander& commander = vask::PCommander::Instance();
    // Registered for this handle and not for the dialog, so both commands exist before a search
    // window is ever opened.
    commander.RegisterHandler(CommandLevelMain, ShortcutFindPrev,
                              new Handler(this, this, &SearchSubWindowHandle::FindPrevious, nullptr));
    commander.RegisterHandler(CommandLevelMain, ShortcutFindNext,
                              new Handler(this, this, &SearchSubWindowHandle::FindNext, nullptr));
}

// Plain values pass unchanged, symbols become their translated names. Open() and StoreSearchWord()
// both use it, so the proposed and the stored word have the same form.
QString SearchSubWindowHandle::SearchTextOf(const QString& cellText) {
    return vask::IsPlainCellValue(cellText) ? cellText : vask::Tr(vask::SymbolMessageKey(cellText));
}

// Null when there is no widget or it is not a SearchDialog; callers test for that.
SearchDialog* SearchSubWindowHandle::Dialog() const {
    return qobject_cast<SearchDialog*>(Widget());
}

void SearchSubWindowHandle::Open() {
    LumoApp& app = LumoApp::Instance();
    TimeTableView* view = app.TimeTableViewWidget();
    const QString word = view ? SearchTextOf(view->CurrentCellText()) : QString();
    if (SearchDialog* dialog = Dialog()) {
        // A window already open only gets the new word and keeps its place.
        dialog->SetCurrentText(word);
        return;
    }
    QMainWindow* mainWindow = app.MainWindow();
    auto* dialog = new SearchDialog(word, SearchWordMaxLength, mainWindow);
    WatchDialog(dialog);
    currentSubWindow = vask::PWindowManager::Instance().OpenFixedSizeSubWindow(dialog, QString(), nullptr, 0);
    if (!currentSubWindow) {
        // No sub window took the dialog, so it is deleted here instead of lingering until its
        // parent goes.
        delete dialog;
        return;
    }
    currentSubWindow->SetAllowedAreas(0);
    int paneTop = 0;
    // The pane of the splitter that holds the grid, under the header.
    for (QWidget* pane = view; pane && pane->parentWidget(); pane = pane->parentWidget()) {
        if (qobject_cast<QSplitter*>(pane->parentWidget())) {
            // y() counts from the splitter's top edge. If the climb meets no splitter, paneTop
            // stays 0.
            paneTop = pane->y();
            break;
        }
    }
    QRect mainFrame;
    // Only the fallback: the main window's own screen replaces it below, which matters with
    // several monitors.
    QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    int mainTop = 0;
    if (mainWindow) {
        mainFrame = mainWindow->frameGeometry();
        // frameGeometry() includes the title bar and geometry() does not: a frame at 100 with a
        // 30-pixel bar gives mainTop 130.
        mainTop = mainWindow->geometry().top();
        if (const QScreen* screen = mainWindow->screen())
            available = screen->availableGeometry();
    }
    currentSubWindow->Move(SearchWindowPosition(FrameSize(), mainFrame, available, paneTop, mainTop));
    currentSubWindow->Show();
}

bool SearchSubWindowHandle::StoreSearchWord() {
    LumoApp& app = LumoApp::Instance();
    // The focus moves to the view even when the sheet cannot be edited and the search is refused.
    if (TimeTableView* view = app.TimeTableViewWidget())
        view->setFocus(Qt::OtherFocusReason);
    if (!app.CanEditSheet())
        return false;
    // With the window closed the stored word stands, so the keys repeat the last search.
    if (const SearchDialog* dialog = Dialog())
        vask::PPrefInfo::Instance().SetValue(AppSearchWord, SearchTextOf(dialog->CurrentText()));
    return true;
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
