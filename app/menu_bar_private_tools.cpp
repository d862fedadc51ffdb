// The handlers of the Tools and Help menus.
#include "core/base/pmessage_box.h"
#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/files/pfolders.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pversion_dialog.h"
#include "core/windows/pmain_window.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "menu_bar.h"
#include "menu_bar_p.h"
#include "output/ae_comp_builder.h"
#include "output/conte_maker.h"
#include "settings/application_preferences.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "ten_key_sub_window_handle.h"
#include "timetable/ten_key_edit_dialog.h"
#include "timetable/time_table_view.h"
#include "user_manual.h"

#include <QColorDialog>
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Carries out the input options, the After Effects and storyboard commands, the editors of keys,
// history, logo and colour, and the help commands. The helpers in the unnamed namespace ask, warn
// or choose a file, and the handlers act on the answer. An empty path means the user cancelled,
// and the handler then changes nothing. Settings are stored before the views that depend on them
// are refreshed, and the logo, colour and shortcut key commands also save the main window's state
// right away.
const QString AfterEffectsFilterTitle = QStringLiteral("After Effects");
// The background is always stored half transparent, whatever alpha the colour dialog gave.
constexpr int BackgroundAlpha = 128;
// What the about box shows when the executable carries no notice of its own.
const QString FallbackLegalNotice = QStringLiteral("Copyright (C) The Gavo Digital Time Sheet authors");

// Asks "MsgBuildAfterExecute" under the command's title; true for Yes.
bool ConfirmAfterEffectsBuild(const QString& titleKey, QWidget* parent) {
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Question;
    request.title = Tr(titleKey);
    request.text = Tr(QStringLiteral("MsgBuildAfterExecute"));
    request.buttons = vask::YesButton | vask::NoButtonAnswer;
    request.parent = parent;
    // Only Yes counts; No or any other result keeps the build from starting.
    return vask::ShowMessageBox(request) == vask::YesButton;
}

// A file chosen in the folder of the latest-path key; "" when the user cancelled.
QString ChooseFile(const QString& titleKey, const QString& latestPathKey, const QString& filterTitle,
                   const QStringList& suffixes, QWidget* parent) {
    // The folder is read from the key but the choice is not stored here. Each caller decides what
    // to do with the path.
    return vask::GetOpenFileNameInLatestDir(Tr(titleKey), PPrefInfo::Instance().LatestDir(latestPathKey), QString(),
                                            filterTitle, suffixes, -1, parent);
}

// The conversion cannot know every intent of a key-animation sheet: the user is told so first.
void WarnBeforeConversion(const QString& titleKey, QWidget* parent) {
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Information;
    request.title = Tr(titleKey);
    // The two texts are joined as HTML paragraphs so that the second can stand out in red. Markup
    // characters in the translated texts would be read as HTML too.
    request.text = QStringLiteral("<p style='line-height:100%; font-size:16px'>") +
                   Tr(QStringLiteral("MsgConvertActionToCell1")) +
                   QStringLiteral("</p><p style='line-height:100%; font-size:16px; white-space:pre;; color:#FF0000'>") +
                   Tr(QStringLiteral("MsgConvertActionToCell2")) + QStringLiteral("</p><p></p>");
    request.parent = parent;
    // The answer is not used: this is a notice, not a question, and the conversion follows once
    // the box is closed.
    vask::ShowMessageBox(request);
}

TimeTableView* Grid() {
    return LumoApp::Instance().TimeTableViewWidget();
}

} // namespace

// --- Input options -----------------------------------------------------------------------------------

void MenuBarPrivate::OnEnterToConfirmSpecificSymbol(bool checked) {
    StoreToggle(ShortcutMenuEnterToConfirmSpecificSymbol, AppIsEnterToConfirmSpecificSymbol, checked);
}

void MenuBarPrivate::OnAutoComplete(bool checked) {
    StoreToggle(ShortcutMenuAutoComplete, AppIsAutoComplete, checked);
}

// The setting is stored first, then the grid is asked to repaint. The focus goes back to the grid
// so that typing can go on there.
void MenuBarPrivate::OnOnionSkin(bool checked) {
    StoreToggle(ShortcutMenuOnionSkin, AppIsOnionSkin, checked);
    if (TimeTableView* view = Grid()) {
        view->setFocus(Qt::OtherFocusReason);
        view->viewport()->update();
    }
}

// OnAppendCombinedCut reads this setting when it adds a table. Tables that exist already are not
// renamed here.
void MenuBarPrivate::OnUpperCaseTrackNamesInCell(bool checked) {
    StoreToggle(ShortcutMenuUpperCaseTrackNamesInCell, AppIsUppercaseTrackNamesInCell, checked);
}

// --- After Effects and the storyboard movie ----------------------------------------------------------

void MenuBarPrivate::OnConvertAllActionToCell() {
    // The warning blocks until it is closed, so the user has seen it before any cell changes.
    WarnBeforeConversion(QStringLiteral("MenuConvertAllActionToCell"), mainWindow);
    Grid()->ConvertAllActionToCell();
}

void MenuBarPrivate::OnConvertActionToCell() {
    WarnBeforeConversion(QStringLiteral("MenuConvertActionToCell"), mainWindow);
    Grid()->ConvertActionToCell();
}

// Passes false to build from nothing; OnBuildAfterEffectsBase passes true to build on the base
// project, whose path OnSetBaseAfterEffectsAepPath stores.
void MenuBarPrivate::OnBuildAfterEffectsNew() {
    if (ConfirmAfterEffectsBuild(QStringLiteral("MenuBuildAfterEffectsNew"), mainWindow))
        AeCompBuilder().Build(false, mainWindow);
}

void MenuBarPrivate::OnBuildAfterEffectsBase() {
    if (ConfirmAfterEffectsBuild(QStringLiteral("MenuBuildAfterEffectsBase"), mainWindow))
        AeCompBuilder().Build(true, mainWindow);
}

void MenuBarPrivate::OnSetAfterEffectsPath() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    // Asks for a program, not a document, so it uses its own dialog function instead of ChooseFile
    // with a list of suffixes.
    const QString path = vask::GetProgramFileNameInLatestDir(Tr(QStringLiteral("MenuSetAfterEffectsPath")),
                                                             prefs.LatestDir(LatestPathAfterEffects),
                                                             AfterEffectsFilterTitle, mainWindow);
    if (!path.isEmpty())
        prefs.SetLatestPath(LatestPathAfterEffects, path);
}

void MenuBarPrivate::OnSetBaseAfterEffectsAepPath() {
    const QString path = ChooseFile(QStringLiteral("MenuSetBaseAfterEffectsAepPath"), LatestPathBaseAfterEffectsAep,
                                    AfterEffectsFilterTitle, {QStringLiteral("aep")}, mainWindow);
    // A cancelled dialog keeps the path stored earlier.
    if (!path.isEmpty())
        PPrefInfo::Instance().SetLatestPath(LatestPathBaseAfterEffectsAep, path);
}

// The maker runs its own dialogs and progress and deletes itself when the movie is done.
void MenuBarPrivate::OnTakeConte() {
    (new ConteMaker(mainWindow))->StartFromImages();
}

// The pointer is not kept, for the same reason as in OnTakeConte: the maker outlives this call and
// deletes itself, so it must not be put on the stack.
void MenuBarPrivate::OnTakeConteByMovie() {
    (new ConteMaker(mainWindow))->StartFromMovies();
}

// --- Editors and files -----------------------------------------------------------------------------

void MenuBarPrivate::OnEditShortcutKey() {
    vask::PShortcutKeyEditDialog dialog(true, mainWindow);
    // The keys are written at once, so a crash later does not take them.
    if (dialog.exec() == QDialog::Accepted && mainWindow)
        vask::SaveMainWindowState(mainWindow);
}

void MenuBarPrivate::OnEditTenKey() {
    TenKeyEditDialog dialog(mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An open ten-key pad still shows the old layout, so it is told to reload. Without a handle
    // there is no pad to update.
    if (TenKeySubWindowHandle* handle = LumoApp::Instance().TenKeyHandle())
        handle->ReloadPadLayout();
}

void MenuBarPrivate::OnEditInputHistory() {
    vask::PInputHistoryEditDialog dialog(mainWindow);
    dialog.exec();
}

void MenuBarPrivate::OnReadSoundCharaNamesFile() {
    const QString path = ChooseFile(QStringLiteral("MenuReadSoundCharaNamesFile"), LatestPathSoundCharaNames,
                                    QStringLiteral("TEXT"), {QStringLiteral("txt")}, mainWindow);
    if (path.isEmpty())
        return;
    LoadSoundCharaNamesFile(path);
    // Ends the load as a header edit, not with the CommitEdit that the sheet commands use; the
    // header has its own undo and redo.
    DocumentHolder::CommitHeaderEdit();
}

void MenuBarPrivate::OnChangeLogo() {
    const QString path = ChooseFile(QStringLiteral("MenuChangeLogo"), LatestPathLogo, QStringLiteral("IMAGE"),
                                    {QStringLiteral("png"), QStringLiteral("jpg")}, mainWindow);
    if (path.isEmpty())
        return;
    // LoadLogo takes no path, so the new one must be in the settings before it is called. Rebuild
    // then lays out the header with the loaded picture.
    PPrefInfo::Instance().SetLatestPath(LatestPathLogo, path);
    if (HeaderView* header = LumoApp::Instance().HeaderViewWidget()) {
        header->LoadLogo();
        header->Rebuild();
    }
    // The new logo path is written out at once, as the shortcut keys are.
    if (mainWindow)
        vask::SaveMainWindowState(mainWindow);
}

void MenuBarPrivate::OnEditBackgroundColor() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    // The dialog starts from the stored colour, so accepting it unchanged keeps the same red,
    // green and blue.
    QColorDialog dialog(prefs.ColorValue(AppBackgoundColor));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QColor color = dialog.selectedColor();
    // A fully opaque choice with alpha 255 is stored with 128, and so is any other alpha.
    color.setAlpha(BackgroundAlpha);
    prefs.SetValue(AppBackgoundColor, color);
    if (mainWindow)
        vask::SaveMainWindowState(mainWindow);
}

// --- Help --------------------------------------------------------------------------------------------

void MenuBarPrivate::OnUserManual() {
    OpenUserManual(mainWindow);
}

void MenuBarPrivate::OnVersion() {
    // The path depends on the catalogue's current language and is turned into a file URL, because
    // the dialog shows it as a link.
    const QString manual =
        QUrl::fromLocalFile(UserManualPath(vask::ResourcesDir(), vask::TextCatalogue::Instance().Language()))
            .toString();
    vask::PVersionDialog dialog(Tr(QStringLiteral("Title")), Tr(QStringLiteral("DefVersion")), FallbackLegalNotice,
                                manual, QString(), QPixmap(QStringLiteral(":/gavoDigitalTimeSheet/icon/icon_full.png")),
                                QPixmap(QStringLiteral(":/gavoDigitalTimeSheet/img/logo_version.png")), mainWindow);
    // The link is the manual's page: without a browser the user learns where it is, as from the
    // User manual command.
    dialog.SetLinkOpener([&dialog](const QString&) { OpenUserManual(&dialog); });
    // The link opener holds the dialog by reference. That works because exec returns only after
    // the dialog is closed, while the dialog is still alive on this stack.
    dialog.exec();
}

} // namespace application
