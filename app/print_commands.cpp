/*
 * Turns the print and picture commands into printer jobs or image files for the current time
 * table. A picture command's id is looked up in one table that gives its folder kind and page
 * layout, and those two decide the file names, the drawer class and whether one or two layers are
 * written. The menu command asks the user for a place, while the pictures made on save go beside
 * the project without a question; both write their folders through the same helper.
 * CurrentDocument() is dereferenced directly, so a document has to be open before printing or
 * drawing.
 */
#include "print_commands.h"

#include "core/base/pmessage_box.h"
#include "core/files/ptimestamped_files.h"
#include "core/gui/pfile_dialogs.h"
#include "core/gui/pmodal_seams.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "model/sheet_names.h"
#include "output/output_image.h"
#include "output/printer_manager.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// A percentage, divided by 100 before it reaches a drawer: 100 becomes the factor 1.0.
constexpr int FullSize = 100;
// Given to every drawer here, also to the one that is only asked NeedsSplit(), so the split test
// and the later drawing work at the same scale.
constexpr float DrawScale = 3.0f;

// Cuts the prefix off by its length alone and translates the rest, so the id has to begin with
// CommandIdPrefix.
QString TitleOf(const QString& commandId) {
    return Tr(commandId.mid(CommandIdPrefix.size()));
}

// The page layouts of the picture commands: one long picture, or pages of three or six seconds.
enum class PictureLayout { Continuous, Sec3Auto, Sec3L, Sec3S, Sec6Auto, Sec6L, Sec6S };

struct PictureCommand {
    // Only the address is taken when the table is set up, so it does not matter whether the id
    // strings have been constructed by then. Null in the fallback row.
    const QString* commandId;
    // JpegKind, PngKind or BackgroundLayerKind; the last stands for both layers, so InputLayerKind
    // has no row of its own.
    int folderKind;
    PictureLayout layout;
};

// clang-format off
const PictureCommand PictureCommands[] = {
    {&ShortcutMenuOutputJpeg,                JpegKind,            PictureLayout::Continuous},
    {&ShortcutMenuOutputJpegSec3Auto,        JpegKind,            PictureLayout::Sec3Auto},
    {&ShortcutMenuOutputJpegSec3L,           JpegKind,            PictureLayout::Sec3L},
    {&ShortcutMenuOutputJpegSec3S,           JpegKind,            PictureLayout::Sec3S},
    {&ShortcutMenuOutputJpegSec6Auto,        JpegKind,            PictureLayout::Sec6Auto},
    {&ShortcutMenuOutputJpegSec6L,           JpegKind,            PictureLayout::Sec6L},
    {&ShortcutMenuOutputJpegSec6S,           JpegKind,            PictureLayout::Sec6S},
    {&ShortcutMenuOutputPng,                 PngKind,             PictureLayout::Continuous},
    {&ShortcutMenuOutputPngSec3Auto,         PngKind,             PictureLayout::Sec3Auto},
    {&ShortcutMenuOutputPngSec3L,            PngKind,             PictureLayout::Sec3L},
    {&ShortcutMenuOutputPngSec3S,            PngKind,             PictureLayout::Sec3S},
    {&ShortcutMenuOutputPngSec6Auto,         PngKind,             PictureLayout::Sec6Auto},
    {&ShortcutMenuOutputPngSec6L,            PngKind,             PictureLayout::Sec6L},
    {&ShortcutMenuOutputPngSec6S,            PngKind,             PictureLayout::Sec6S},
    {&ShortcutMenuSeparateOutputPng,         BackgroundLayerKind, PictureLayout::Continuous},
    {&ShortcutMenuSeparateOutputPngSec3Auto, BackgroundLayerKind, PictureLayout::Sec3Auto},
    {&ShortcutMenuSeparateOutputPngSec3L,    BackgroundLayerKind, PictureLayout::Sec3L},
    {&ShortcutMenuSeparateOutputPngSec3S,    BackgroundLayerKind, PictureLayout::Sec3S},
    {&ShortcutMenuSeparateOutputPngSec6Auto, BackgroundLayerKind, PictureLayout::Sec6Auto},
    {&ShortcutMenuSeparateOutputPngSec6L,    BackgroundLayerKind, PictureLayout::Sec6L},
    {&ShortcutMenuSeparateOutputPngSec6S,    BackgroundLayerKind, PictureLayout::Sec6S},
};
// clang-format on

// The row of a picture command; any other id writes one long picture in two layers.
PictureCommand PictureCommandOf(const QString& commandId) {
    for (const PictureCommand& row : PictureCommands) {
        // Compares the strings and not their addresses, so a copy of an id finds its row too.
        if (*row.commandId == commandId)
            return row;
    }
    return {nullptr, BackgroundLayerKind, PictureLayout::Continuous};
}

// An unknown id gives BackgroundLayerKind through the fallback row, and so the "_PNG_SEP" folder.
int FolderKindOf(const QString& commandId) {
    return PictureCommandOf(commandId).folderKind;
}

bool IsContinuous(const QString& commandId) {
    return PictureCommandOf(commandId).layout == PictureLayout::Continuous;
}

// Continuous answers false just as the six-second layouts do, so a caller has to rule it out with
// IsContinuous() first.
bool IsThreeSecondPages(PictureLayout layout) {
    return layout == PictureLayout::Sec3Auto || layout == PictureLayout::Sec3L || layout == PictureLayout::Sec3S;
}

// The Auto and S drawers derive from the L drawer, so the caller works through one pointer type. L
// is what remains when neither of the others matches.
std::unique_ptr<Sec3LOutputImage> Sec3Drawer(PictureLayout layout, QWidget* parent) {
    if (layout == PictureLayout::Sec3Auto)
        return std::make_unique<Sec3AutoOutputImage>(DrawScale, parent);
    if (layout == PictureLayout::Sec3S)
        return std::make_unique<Sec3SOutputImage>(DrawScale, parent);
    return std::make_unique<Sec3LOutputImage>(DrawScale, parent);
}

// The six-second counterpart of Sec3Drawer(). Whatever is neither Sec6Auto nor Sec6S gets the L
// drawer, so a wrong layout is not noticed here.
std::unique_ptr<Sec6LOutputImage> Sec6Drawer(PictureLayout layout, QWidget* parent) {
    if (layout == PictureLayout::Sec6Auto)
        return std::make_unique<Sec6AutoOutputImage>(DrawScale, parent);
    if (layout == PictureLayout::Sec6S)
        return std::make_unique<Sec6SOutputImage>(DrawScale, parent);
    return std::make_unique<Sec6LOutputImage>(DrawScale, parent);
}

// The path stands on a line of its own under the translated text, so the user can tell which of
// several files failed.
void ReportWriteFailure(const QString& path, const QString& title, QWidget* parent) {
    vask::ShowMessage(vask::MessageIcon::Critical, title,
                      Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + path, parent);
}

QString ChooseFolder(const QString& title, QWidget* parent) {
    vask::FileDialogRequest request;
    request.kind = vask::FileDialogRequest::Directory;
    request.parent = parent;
    request.caption = title;
    request.directory = QFileInfo(PPrefInfo::Instance().LatestFilePath(LatestPathOutputImage)).path();
    request.options = QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks;
    const QStringList chosen = vask::ShowFileDialog(request);
    // An empty list becomes an empty string, on which RunOutputImageCommand() stops without
    // writing.
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

// printKind is passed on as it is; keeping it within 0 to 6 is up to the caller.
void PrintSheet(int printKind, QWidget* mainWindow) {
    const vask::LumoDocument& document = *CurrentDocument();
    PrinterManager manager(mainWindow);
    manager.Init(printKind, document.TimeTableName(), document.CurrentTimeTableIndex(), mainWindow);
    manager.Execute();
}

// Scene 1, cut 2 and a time table "A" give "s1c2_A"; with the project "show.v2.lumo" open it
// becomes "show_s1c2_A", since baseName() stops at the first dot. Each part is cleaned before the
// underscores join them.
QString OutputImageBaseName() {
    const vask::LumoDocument& document = *CurrentDocument();
    QString base = vask::SafeFileNamePart(vask::SceneCutName(document.Scene(), document.Cut())) + QLatin1Char('_') +
                   vask::SafeFileNamePart(document.TimeTableName());
    const PPrefInfo& prefs = PPrefInfo::Instance();
    if (prefs.HasCurrentProject())
        base = vask::SafeFileNamePart(QFileInfo(prefs.CurrentProject()).baseName()) + QLatin1Char('_') + base;
    return base;
}

// Only composes the name and creates nothing. InputLayerKind and BackgroundLayerKind both fall
// through to "_PNG_SEP", which is why the two layers end up in the same folder.
QString OutputImageFolderName(const QString& dir, const QString& baseName, int folderKind) {
    const QString suffix = folderKind == JpegKind  ? QStringLiteral("_JPEG")
                           : folderKind == PngKind ? QStringLiteral("_PNG")
                                                   : QStringLiteral("_PNG_SEP");
    return dir + QLatin1Char('/') + baseName + suffix;
}

// Deletes whatever stands at the path, including files this program did not write, so pass only a
// path built by OutputImageFolderName(). True also when there was nothing to remove.
bool RemoveOutputFolder(const QString& folder) {
    const QFileInfo info(folder);
    // A link is removed itself; its target is nobody's output.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(folder);
    // exists() follows links and calls a dangling one missing; links have to be dealt with before
    // this test.
    if (!info.exists())
        return true;
    return QDir(folder).removeRecursively();
}

bool ConfirmOverwriteDir(const QString& folder, const QString& title, QWidget* parent) {
    const QFileInfo info(folder);
    // A link whose target is gone does not exist for exists(), so isSymLink() is needed for the
    // user to be asked about it as well.
    if (!info.exists() && !info.isSymLink())
        return true;
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Question;
    request.title = title;
    request.text = Tr(QStringLiteral("MsgOverwriteDir"));
    request.buttons = vask::YesButton | vask::NoButtonAnswer;
    request.parent = parent;
    // Any answer other than Yes leaves the folder as it is and stops the command.
    if (vask::ShowMessageBox(request) != vask::YesButton)
        return false;
    RemoveOutputFolder(folder);
    return true;
}

bool MakeOutputImageFolder(const QString& folder, const QString& title, QWidget* parent) {
    // mkpath() is also true for a folder that is already there; isDir() then confirms that a
    // folder stands at the path.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    vask::ShowMessage(vask::MessageIcon::Warning, title, Tr(QStringLiteral("MsgMakeDirErr")), parent);
    return false;
}

// Draws one kind per call, so output in two layers calls it twice with different file names. path
// is the full file name, and its folder also receives the direction images.
bool OutputContinuousImage(const QString& path, int percent, int kind, QWidget* parent) {
    const vask::LumoDocument& document = *CurrentDocument();
    LumoSave().CopyDirectionImages(document.Direction(), QFileInfo(path).path(), parent);
    OutputImage image(DrawScale, parent);
    if (image.Output(path, document.CurrentTimeTableIndex(), percent / 100.0, kind))
        return true;
    // FailedPath() is reported instead of path, because one call can write more than one picture.
    ReportWriteFailure(image.FailedPath(), Tr(QStringLiteral("OutputtingImage")), parent);
    return false;
}

// commandId chooses the folder and the layout, kind the layer to draw. A two-layer command
// therefore comes here twice with the same id, first with kind 3 and then with kind 2, and both
// passes land in one folder. The callers make that folder beforehand.
bool OutputPageImages(const QString& dir, const QString& baseName, const QString& commandId, int percent, int kind,
                      QWidget* parent) {
    const vask::LumoDocument& document = *CurrentDocument();
    const QString folder = OutputImageFolderName(dir, baseName, FolderKindOf(commandId));
    LumoSave().CopyDirectionImages(document.Direction(), folder, parent);
    const float factor = static_cast<float>(percent) / 100.0f;
    bool written = false;
    // Kept outside the branches, because the drawer that knows the failed path is destroyed at the
    // end of its branch.
    QString failed;
    const PictureLayout layout = PictureCommandOf(commandId).layout;
    if (IsThreeSecondPages(layout)) {
        const std::unique_ptr<Sec3LOutputImage> drawer = Sec3Drawer(layout, parent);
        written = drawer->Output(folder, baseName, document.CurrentTimeTableIndex(), factor, kind);
        failed = drawer->FailedPath();
    } else {
        const std::unique_ptr<Sec6LOutputImage> drawer = Sec6Drawer(layout, parent);
        written = drawer->Output(folder, baseName, document.CurrentTimeTableIndex(), factor, kind);
        failed = drawer->FailedPath();
    }
    if (!written)
        ReportWriteFailure(failed, TitleOf(commandId), parent);
    return written;
}

namespace {

// Writes the command's pictures into the output folder below dir (which exists).
void WriteIntoFolder(const QString& commandId, const QString& dir, const QString& base, QWidget* parent) {
    const int folderKind = FolderKindOf(commandId);
    if (IsContinuous(commandId)) {
        // Despite its name this is the file path without its ending: dir "/p" and base "s1c2_A" as
        // JPEG give "/p/s1c2_A_JPEG/s1c2_A", to which ".jpg" is added.
        const QString folder = OutputImageFolderName(dir, base, folderKind) + QLatin1Char('/') + base;
        // The input layer is written only after the background has succeeded, so a failing disk or
        // folder brings one message and not two.
        if (folderKind == JpegKind)
            OutputContinuousImage(folder + QStringLiteral(".jpg"), FullSize, JpegKind, parent);
        else if (folderKind == PngKind)
            OutputContinuousImage(folder + QStringLiteral(".png"), FullSize, PngKind, parent);
        else if (OutputContinuousImage(folder + QStringLiteral("_bg.png"), FullSize, BackgroundLayerKind, parent))
            OutputContinuousImage(folder + QStringLiteral("_input.png"), FullSize, InputLayerKind, parent);
        return;
    }
    // For JPEG and PNG the folder kind is also the kind to draw, so one pass is enough.
    if (folderKind != BackgroundLayerKind) {
        OutputPageImages(dir, base, commandId, FullSize, folderKind, parent);
        return;
    }
    if (OutputPageImages(dir, base, commandId, FullSize, BackgroundLayerKind, parent))
        OutputPageImages(dir, base, commandId, FullSize, InputLayerKind, parent);
}

} // namespace

// A continuous picture that needs no split goes to a file the user names. A split one, and every
// page layout, goes into an output folder below a directory the user picks. Cancelling either
// dialog ends the command before anything is written or remembered.
void RunOutputImageCommand(const QString& commandId, QWidget* mainWindow) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString title = TitleOf(commandId);
    const int folderKind = FolderKindOf(commandId);
    if (IsContinuous(commandId)) {
        // A short-lived drawer without a parent, used only to ask whether the time table fits into
        // one picture.
        const bool split = OutputImage(DrawScale, nullptr).NeedsSplit(CurrentDocument()->CurrentTimeTableIndex());
        if (!split) {
            // Both layers are PNG files, so everything but JPEG proposes "png".
            const QString suffix = folderKind == JpegKind ? QStringLiteral("jpg") : QStringLiteral("png");
            const QString path = vask::GetSaveFileNameInLatestDir(
                title, QFileInfo(prefs.LatestFilePath(LatestPathOutputImage)).path(),
                OutputImageBaseName() + QLatin1Char('.') + suffix, {suffix}, 0, mainWindow);
            if (path.isEmpty())
                return;
            if (folderKind != BackgroundLayerKind) {
                OutputContinuousImage(path, FullSize, folderKind, mainWindow);
                prefs.SetLatestPath(LatestPathOutputImage, path);
                return;
            }
            // The chosen name is only a pattern: "/out/s1c2_A.png" leads to "/out/s1c2_A_bg.png"
            // and "/out/s1c2_A_input.png".
            const QFileInfo chosen(path);
            // Only the suffix goes: a proposed name such as "s1.5c2_t" must not shrink to "s1", where
            // other cuts' layers would be overwritten.
            const QString stem = chosen.path() + QLatin1Char('/') + chosen.completeBaseName();
            if (OutputContinuousImage(stem + QStringLiteral("_bg.png"), FullSize, BackgroundLayerKind, mainWindow))
                OutputContinuousImage(stem + QStringLiteral("_input.png"), FullSize, InputLayerKind, mainWindow);
            // The closing slash marks a folder: QFileInfo("/out/").path() is "/out", while "/out"
            // would give "/" and the next dialog would start one level too high.
            prefs.SetLatestPath(LatestPathOutputImage, chosen.path() + QLatin1Char('/'));
            return;
        }
    }
    const QString dir = ChooseFolder(title, mainWindow);
    if (dir.isEmpty())
        return;
    const QString base = OutputImageBaseName();
    const QString folder = OutputImageFolderName(dir, base, folderKind);
    if (!ConfirmOverwriteDir(folder, title, mainWindow))
        return;
    // For pages the directory is remembered before the folder is made, and so stands even if that
    // fails; for a split continuous picture it is remembered only after the writing step.
    if (!IsContinuous(commandId))
        prefs.SetLatestPath(LatestPathOutputImage, dir + QLatin1Char('/'));
    if (!MakeOutputImageFolder(folder, title, mainWindow))
        return;
    WriteIntoFolder(commandId, dir, base, mainWindow);
    if (IsContinuous(commandId))
        prefs.SetLatestPath(LatestPathOutputImage, dir + QLatin1Char('/'));
}

// The preference stores a position in this list, so inserting or reordering entries would change
// the meaning of settings already saved. The three-second layouts are not offered.
const QStringList& SaveOutputTypes() {
    static const QStringList types{
        ShortcutMenuOutputJpeg,
        ShortcutMenuOutputJpegSec6Auto,
        ShortcutMenuOutputJpegSec6L,
        ShortcutMenuOutputJpegSec6S,
        ShortcutMenuOutputPng,
        ShortcutMenuOutputPngSec6Auto,
        ShortcutMenuOutputPngSec6L,
        ShortcutMenuOutputPngSec6S,
        ShortcutMenuSeparateOutputPng,
        ShortcutMenuSeparateOutputPngSec6Auto,
        ShortcutMenuSeparateOutputPngSec6L,
        ShortcutMenuSeparateOutputPngSec6S,
    };
    return types;
}

// Whether pictures are wanted on save is not tested here; the caller decides that before the call.
void OutputImagesOnSave(QWidget* mainWindow) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    int type = prefs.IntValue(AppOutputImageTypeWhenSaving);
    // Only an edited app.ini holds another value; it acts as the first entry.
    if (type < 0 || type >= SaveOutputTypes().size())
        type = 0;
    const QString commandId = SaveOutputTypes().at(type);
    // The folder comes from the LatestPathLumo entry, so that entry has to name the saved project
    // before this runs.
    const QString dir = QFileInfo(prefs.LatestFilePath(LatestPathLumo)).path();
    const QString base = OutputImageBaseName();
    const QString folder = OutputImageFolderName(dir, base, FolderKindOf(commandId));
    // Clearing first keeps pages of an earlier, longer table from staying among the new ones.
    // Unlike the menu command, this asks nothing.
    RemoveOutputFolder(folder);
    if (!MakeOutputImageFolder(folder, TitleOf(commandId), mainWindow))
        return;
    WriteIntoFolder(commandId, dir, base, mainWindow);
}

} // namespace application
