// The commands that open the sheet dialogs (work slips, slips, counts, order, dummy frames, DPI,
// free texts, list view, release note).
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "header/combined_cut_order_edit_dialog.h"
#include "header/composite_slip_dialog.h"
#include "header/dpi_edit_dialog.h"
#include "header/dummy_komas_num_edit_dialog.h"
#include "header/free_key_texts_edit_dialog.h"
#include "header/header_view.h"
#include "header/images_num_dialog.h"
#include "header/timetable_list_view_dialog.h"
#include "header/work_slip_dialog.h"
#include "list_view_jump.h"
#include "lumo_app.h"
#include "menu_bar_p.h"
#include "model/lumo_document.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QMainWindow>

namespace application {

// Opens the sheet dialogs, each modal, on the stack and owned by the main window. Most of the
// handlers just run their dialog and leave the work to it. The others act on the result after it
// is accepted: they refresh the sheet list, store default counts, resize the dummy frames of the
// current table or move the grid's cursor. Handlers that need the grid or the header view look it
// up and skip that step when it is absent.
void MenuBarPrivate::OnWorkSlips() {
    WorkSlipDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnCompositeSlip() {
    CompositeSlipDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnImagesNum() {
    ImagesNumDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnCombinedCutImagesNum() {
    CombinedCutImagesNumDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnEditCombinedCutOrder() {
    CombinedCutOrderEditDialog dialog(mainWindow);
    // The sheet list in the header shows the order, so it is refreshed only when the new order was
    // accepted.
    if (dialog.exec() == QDialog::Accepted) {
        if (HeaderView* header = LumoApp::Instance().HeaderViewWidget())
            header->PostSheetListRefresh();
    }
}

void MenuBarPrivate::OnEditDpi() {
    DpiEditDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnEditFreeKeyTexts() {
    FreeKeyTextsEditDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnReleaseNote() {
    ReleaseNoteDialog dialog(mainWindow);
    dialog.exec();
}

// Changes just the stored defaults, which OnAppendCombinedCut reads for the first table of a new
// sheet. The current table keeps its counts; OnEditDummyKomasNum changes those.
void MenuBarPrivate::OnEditDefaultDummyKomasNum() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    DummyKomasNumEditDialog dialog(prefs.IntValue(AppDefaultHeadDummyKomasNum),
                                   prefs.IntValue(AppDefaultFootDummyKomasNum),
                                   QStringLiteral("MenuEditDefaultDummyKomasNum"), mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    prefs.SetValue(AppDefaultHeadDummyKomasNum, dialog.HeadDummyKomas());
    prefs.SetValue(AppDefaultFootDummyKomasNum, dialog.FootDummyKomas());
}

void MenuBarPrivate::OnEditDummyKomasNum() {
    // The old counts are kept because the resize below needs them after the document already holds
    // the new ones.
    const int oldHead = DocumentHolder::HeadDummyKomas();
    const int oldFoot = DocumentHolder::FootDummyKomas();
    DummyKomasNumEditDialog dialog(oldHead, oldFoot, QStringLiteral("MenuEditDummyKomasNum"), mainWindow);
    vask::LumoDocument* document = CurrentDocument();
    if (dialog.exec() != QDialog::Accepted || document->CurrentTimeTableIndex() < 0)
        return;
    const int head = dialog.HeadDummyKomas();
    const int foot = dialog.FootDummyKomas();
    // Accepting the dialog with both counts unchanged must not touch the document.
    if (head == oldHead && foot == oldFoot)
        return;
    LumoApp& app = LumoApp::Instance();
    // A value still being typed belongs to the rows as they are now.
    if (TimeTableView* grid = app.TimeTableViewWidget())
        grid->CommitPendingInput();
    // The call pairs with EndDummyKomasChange and must come before the document changes. Its
    // result has to be carried across the change and handed back there.
    const bool headShown = app.BeginDummyKomasChange(head, oldHead);
    document->SetHeadDummyKomas(head);
    document->SetFootDummyKomas(foot);
    // The arguments go new count, then old count, for the head and then the foot: a head going
    // from 4 to 6 with a foot of 2 passes 6, 4, 2, 2.
    document->ResizeDummyKomas(head, oldHead, foot, oldFoot);
    app.EndDummyKomasChange(headShown);
}

void MenuBarPrivate::OnTimetableListView() {
    if (CurrentDocument()->CurrentTimeTableIndex() < 0)
        return;
    TimetableListViewDialog dialog(mainWindow);
    // The flag is added to the present state, so other window states of the dialog are kept.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TimeTableView* grid = LumoApp::Instance().TimeTableViewWidget();
    if (grid == nullptr || grid->model() == nullptr)
        return;
    // The chosen place comes back as a ratio across the columns, and is turned into a column of
    // this grid. A negative result means there is no column to go to, and the cursor stays where
    // it is.
    const int column = ListViewJumpColumn(GridJumpColumns(*CurrentDocument(), *grid->model()), dialog.SelectedRatio());
    if (column >= 0)
        grid->SetCurrentCellCentered(column, dialog.SelectedFrame());
}

} // namespace application
