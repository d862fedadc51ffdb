/*
 * Runs a build from the user's choices to the finished After Effects process. Build first settles
 * the executable, the base project and the output folder, so cancelling one of these dialogs
 * leaves the disk untouched. It then replaces the cut folder, writes the XDTS file and the script
 * that refers to it, and hands over to RunAfterEffects for the drawings and the process. Each step
 * returns false to end the build, and files written up to then stay in place. Chosen paths are
 * remembered in the preferences and offered again next time.
 */
#include "ae_comp_builder.h"

#include "ae_build_folder.h"
#include "build_ae_process_thread.h"
#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/gui/pmodal_seams.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

// Each key serves two purposes: it holds the path used last, and it gives the folder where the
// matching dialog opens. A changed spelling would lose the paths users have stored.
const QString ExecutableKey = QStringLiteral("LatestPathAfterEffects");
const QString BaseAepKey = QStringLiteral("LatestPathBaseAfterEffectsAep");
const QString OutputFolderKey = QStringLiteral("LatestPathBuildAfterEffects");
const QString AfterEffectsFilterTitle = QStringLiteral("After Effects");
// The material's resolution that gives the script a size factor of 1.
constexpr double BaseAfterEffectsDpi = 200.0;
// Dummy drawings written between two turns of the event loop, so the busy dialog keeps painting.
constexpr int DummiesPerEventTurn = 50;

// An empty path also gives false, so a setting that was never filled leads to the file dialog.
bool IsExistingFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// Title and text must already be translated, as they are shown unchanged.
void Warn(const QString& title, const QString& text, QWidget* parent) {
    vask::ShowMessage(vask::MessageIcon::Warning, title, text, parent);
}

} // namespace

AeCompBuilder::AeCompBuilder() = default;

AeCompBuilder::~AeCompBuilder() = default;

bool AeCompBuilder::Build(bool useBaseAep, QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString executable = AfterEffectsPath(parent);
    if (executable.isEmpty())
        return false;
    // Without a base project the stored path goes into the script, which does not read it.
    const QString baseAep = useBaseAep ? BaseAepPath(parent) : prefs.LatestFilePath(BaseAepKey);
    // An empty path ends the build only when a base project is wanted; a new project goes on
    // without one.
    if (useBaseAep && baseAep.isEmpty())
        return false;

    vask::FileDialogRequest folderRequest;
    folderRequest.kind = vask::FileDialogRequest::Directory;
    folderRequest.parent = parent;
    folderRequest.caption = Tr(QStringLiteral("MenuAfterEffectOutputFolderSelection"));
    folderRequest.directory = prefs.LatestDir(OutputFolderKey);
    folderRequest.options = QFileDialog::ShowDirsOnly | QFileDialog::DontUseCustomDirectoryIcons;
    const QStringList chosen = vask::ShowFileDialog(folderRequest);
    // A cancelled dialog may give an empty list, so first() is called only after checking.
    const QString folder = chosen.isEmpty() ? QString() : chosen.first();
    if (folder.isEmpty())
        return false;
    // With the closing slash, the directory part of the stored path is the chosen folder itself
    // and not its parent.
    prefs.SetLatestPath(OutputFolderKey, folder + QLatin1Char('/'));

    // Build needs a current document, since the pointer is dereferenced at once.
    vask::LumoDocument& document = *CurrentDocument();
    const QString cutName = AeCutName(document.Scene(), document.Cut());
    // The XDTS, footage and save paths all derive from this one. It is made absolute because After
    // Effects is a separate process and may have another working directory.
    const QString cutFolder = QFileInfo(folder + QLatin1Char('/') + cutName).absoluteFilePath();
    const QString title =
        Tr(useBaseAep ? QStringLiteral("MenuBuildAfterEffectsBase") : QStringLiteral("MenuBuildAfterEffectsNew"));
    // SaveTextFile is given the text key, whereas the message boxes here take the translated
    // title.
    const QString titleKey =
        useBaseAep ? QStringLiteral("MenuBuildAfterEffectsBase") : QStringLiteral("MenuBuildAfterEffectsNew");

    const QFileInfo cutFolderInfo(cutFolder);
    // exists() follows links and is false for a link whose target is gone. The second test catches
    // such a link, which would otherwise stand in the way of the new folder.
    if (cutFolderInfo.exists() || cutFolderInfo.isSymLink()) {
        vask::MessageBoxRequest question;
        question.icon = vask::MessageIcon::Question;
        question.title = title;
        question.text = Tr(QStringLiteral("MsgOverwriteDir")) + QStringLiteral("\n\n") + cutFolder;
        question.buttons = vask::YesButton | vask::NoButtonAnswer;
        question.parent = parent;
        // Closing the box in another way counts as No, and the old folder is kept.
        if (vask::ShowMessageBox(question) != vask::YesButton)
            return false;
        RemoveCutFolder(cutFolder);
    }

    const QString buildFolder = cutFolder + QStringLiteral("/build");
    // mkpath creates the cut folder and its build folder in one call. It fails when a plain file
    // bears the cut's name, since RemoveCutFolder leaves such a file alone.
    if (!QDir().mkpath(buildFolder)) {
        Warn(title, Tr(QStringLiteral("MsgMakeDirErr")), parent);
        return false;
    }

    QString xdts;
    document.ExportXdtsAllFields(xdts, prefs.BoolValue(QStringLiteral("AppIsNotSaveCameraCoord")),
                                 prefs.BoolValue(QStringLiteral("AppIsXdtsForCellConvert")),
                                 prefs.StringValue(QStringLiteral("AppXdtsForCellCutNameFormat")),
                                 prefs.BoolValue(QStringLiteral("AppIsNotApplyNullCellToClip")), false);
    const QString xdtsPath = buildFolder + QLatin1Char('/') + cutName + QStringLiteral(".xdts");
    if (!vask::SaveTextFile(xdtsPath, vask::XdtsHeaderLine, titleKey, xdts, parent))
        return false;

    // The largest number decides, not how many different ones occur: cells with 1, 5 and 12 give
    // 12 drawings, so that each number up to 12 has its file.
    const int dummyCount = DummyDrawingCount(document, DocumentHolder::HeadDummyKomas());
    const QString footageFolder = buildFolder + QStringLiteral("/footage");
    if (!QDir().mkpath(footageFolder)) {
        Warn(title, Tr(QStringLiteral("MsgMakeDirErr")), parent);
        return false;
    }

    const int workingDpi = prefs.IntValue(QStringLiteral("AppWorkingDpi"));
    const int afterEffectsDpi = prefs.IntValue(QStringLiteral("AppAfterEffectsDpi"));
    AeScriptParameters parameters;
    parameters.useBaseAep = useBaseAep;
    parameters.baseAepPath = baseAep;
    parameters.xdtsPath = xdtsPath;
    parameters.footageFolder = footageFolder;
    parameters.saveFolder = cutFolder;
    parameters.cutName = cutName;
    parameters.sheetIndex = document.CurrentTimeSheetIndex();
    // The XDTS file holds only this time table.
    parameters.timeTableIndex = 0;
    // The cast prevents integer division: 100 over 200 must give 0.5 and not 0. The working
    // resolution must not be zero. The size factor below needs no cast because its divisor is a
    // double, so 300 gives 1.5.
    parameters.cameraCoordinateRate = static_cast<double>(afterEffectsDpi) / workingDpi;
    parameters.sizeFactor = afterEffectsDpi / BaseAfterEffectsDpi;
    parameters.leftOffset = prefs.IntValue(QStringLiteral("AppDiffBetweenClipAndAeLeftSidePixel"));
    parameters.topOffset = prefs.IntValue(QStringLiteral("AppDiffBetweenClipAndAeTopSidePixel"));
    const QString scriptPath = buildFolder + QLatin1Char('/') + cutName + QStringLiteral(".jsx");
    if (!WriteScript(scriptPath, parameters, parent)) {
        Warn(title, Tr(QStringLiteral("MsgBuildAfterEffectsErr")), parent);
        return false;
    }
    // The script and the XDTS file are complete by now, and the drawings are written before the
    // process starts, so After Effects finds its input in place.
    return RunAfterEffects(executable, scriptPath, footageFolder, dummyCount, title, parent);
}

// The empty second argument means that the script gets no leading line. Languages other than
// English share the script's other variant.
bool AeCompBuilder::WriteScript(const QString& scriptPath, const AeScriptParameters& parameters, QWidget* parent) {
    const bool english = vask::TextCatalogue::Instance().Language() == vask::TextCatalogue::English;
    return vask::SaveTextFile(scriptPath, QString(), QStringLiteral("MsgBuildAfterEffectsErr"),
                              AeAssemblyScript(parameters, english), parent);
}

// The user is asked only when the stored path no longer names a file. A cancelled dialog stores
// nothing, so the old setting survives and its folder is offered again.
QString AeCompBuilder::AfterEffectsPath(QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString stored = prefs.LatestFilePath(ExecutableKey);
    if (IsExistingFile(stored))
        return stored;
    const QString path = vask::GetProgramFileNameInLatestDir(
        Tr(QStringLiteral("MenuSetAfterEffectsPath")), prefs.LatestDir(ExecutableKey), AfterEffectsFilterTitle, parent);
    if (!path.isEmpty())
        prefs.SetLatestPath(ExecutableKey, path);
    return path;
}

// Works like AfterEffectsPath, but the dialog is limited to the aep extension.
QString AeCompBuilder::BaseAepPath(QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString stored = prefs.LatestFilePath(BaseAepKey);
    if (IsExistingFile(stored))
        return stored;
    const QString path = vask::GetOpenFileNameInLatestDir(Tr(QStringLiteral("MenuSetBaseAfterEffectsAepPath")),
                                                          prefs.LatestDir(BaseAepKey), QString(),
                                                          AfterEffectsFilterTitle, {QStringLiteral("aep")}, -1, parent);
    if (!path.isEmpty())
        prefs.SetLatestPath(BaseAepKey, path);
    return path;
}

// Works in two phases under one wait cursor and one dialog: the drawings are written on the
// calling thread, then After Effects runs on a worker thread while the dialog's event loop keeps
// the interface alive.
bool AeCompBuilder::RunAfterEffects(const QString& executable, const QString& scriptPath, const QString& footageFolder,
                                    int dummyCount, const QString& title, QWidget* parent) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* busy = new vask::PProgressDialog(true, parent);
    busy->setWindowTitle(title);
    // Equal limits show a busy indicator without a percentage, as the length of the After Effects
    // run is unknown.
    busy->setRange(0, 0);
    QCoreApplication::processEvents();
    // Each way out must call this exactly once: it deletes the dialog and takes back the one
    // override cursor set above. It runs before a warning is shown, so the message box appears
    // without the wait cursor.
    auto finish = [busy] {
        delete busy;
        QApplication::restoreOverrideCursor();
    };

    for (int number = 1; number <= dummyCount; ++number) {
        const QString path = DummyDrawingPath(footageFolder, number);
        if (!WriteDummyDrawing(path, number)) {
            finish();
            Warn(title, Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") + path, parent);
            return false;
        }
        // With 120 drawings, events are handled after numbers 50 and 100. User input is held back
        // so that no other command can start in the middle of the writing.
        if (number % DummiesPerEventTurn == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    BuildAeProcessThread thread;
    thread.SetExecutablePath(executable);
    thread.SetScriptPath(scriptPath);
    // The signal comes from the worker thread, so accept() is queued and runs in the dialog's
    // event loop. A run that ends before exec() is entered therefore still closes the dialog.
    QObject::connect(&thread, &QThread::finished, busy, &QDialog::accept);
    thread.start(QThread::InheritPriority);
    // The dialog closes when the thread ends; closed earlier (Escape), it comes back, because the
    // thread must not be destroyed while After Effects runs.
    while (thread.isRunning())
        busy->exec();
    // Makes sure the thread has fully ended before its result is read and the object, which lives
    // on this stack, is destroyed.
    thread.wait();
    finish();
    // Only a failed start is reported here; how After Effects ended does not affect the result.
    if (!thread.Started()) {
        Warn(title, Tr(QStringLiteral("MsgBuildAfterEffectsErr")) + QStringLiteral("\n\n") + executable, parent);
        return false;
    }
    return true;
}

} // namespace application
