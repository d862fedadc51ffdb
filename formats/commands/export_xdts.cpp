/*
 * Writes time tables as XDTS text and hands one to CLIP STUDIO PAINT. SelectAndExportXdtsFile and
 * ApplyToClipStudio go through ExportXdtsFile to WriteXdtsFile, while LumpExportXdts calls
 * WriteXdtsFile itself for each sheet that has a table. WriteXdtsFile knows only the document's
 * current table, so the lump export has to move the current sheet and table and put them back. The
 * callers speak of fromAction and the inner methods of forCell, which is its opposite. Options and
 * latest paths are shared through PPrefInfo.
 */
#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/gui/pmodal_seams.h"
#include "core/platform/pprocess.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "export.h"
#include "file_command_host.h"
#include "formats/plumo_json_converter.h"
#include "model/exchange_path.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "name_list.h"
#include "settings/pref_keys.h"
#include "xdts_file_names.h"
#include "xdts_for_cell_cut_name_format_edit_dialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QtDebug>

using namespace vask;

namespace application {

namespace {

// Goes to the file dialog as it stands, without Tr.
const QString ClipStudioFilterTitle = QStringLiteral("CLIP STUDIO PAINT");

// The layers of the current time table that the file names and that an import of it will take as
// hidden: ACTION's, or CELL's for CELL (SOUND and CAMERA go out by number).
QStringList HiddenTracksToExport(const LumoDocument& document, bool forCell) {
    const int fieldId = forCell ? CellFieldId : ActionFieldId;
    QStringList names;
    // Two hidden tracks of the same name are listed twice, so the number told to the user counts
    // tracks, not different names.
    for (int track = 0; track < document.TrackCount(fieldId); ++track) {
        if (PLumoJsonConverter::IsHiddenTrackName(document.TrackName(fieldId, track)))
            names << document.TrackName(fieldId, track);
    }
    return names;
}

// Written as the user named them; the user learns that an import will leave them out.
void TellHiddenTracks(const QString& title, const QStringList& names, QWidget* parent) {
    // Callers pass the list unchecked; an export without hidden tracks ends here with no box.
    if (names.isEmpty())
        return;
    // NameList gets at most KeptNames names together with the full count. With KeptNames + 3
    // hidden tracks the last 3 are counted but not handed over by name.
    const QStringList first = names.mid(0, PLumoJsonConverter::LeftOutTracks::KeptNames);
    ShowMessage(
        MessageIcon::Information, title,
        Tr(QStringLiteral("MsgHiddenTracksExported")).arg(QString::number(names.size()), NameList(first, names.size())),
        parent);
}

} // namespace

// Gives the catalogue key, not the text: captions and box titles put it through Tr,
// SaveTextFileStreamed takes the key itself.
QString Export::TitleKey(bool forCell) {
    return forCell ? QStringLiteral("MenuSelectAndExportFromCell") : QStringLiteral("MenuSelectAndExportFromAction");
}

// Saves the current table of the current sheet. writeCellAsField0 reaches only the CELL writer;
// the ACTION writer has no such argument.
bool Export::WriteXdtsFile(const QString& path, bool forCell, bool writeCellAsField0, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    // Tested before the save begins, so with no current table a file already at path is left
    // alone.
    if (host == nullptr || host->Document().CurrentTimeTableIndex() < 0) {
        qWarning() << "no time table to export";
        return false;
    }
    const PPrefInfo& prefs = PPrefInfo::Instance();
    const LumoDocument& document = host->Document();
    // Of these options, convertForCell and cutNameFormat matter only when forCell is true.
    const bool notSaveCameraCoord = prefs.BoolValue(AppIsNotSaveCameraCoord);
    const bool notApplyNullCellToClip = prefs.BoolValue(AppIsNotApplyNullCellToClip);
    const bool convertForCell = prefs.BoolValue(AppIsXdtsForCellConvert);
    const QString cutNameFormat = prefs.StringValue(AppXdtsForCellCutNameFormat);
    // Written a track at a time: the text of the largest table is more than one string can hold.
    const auto writeBody = [&](QIODevice& file) {
        // The lambda holds the locals above by reference, so it must have run before this method
        // returns.
        return forCell ? document.ExportXdtsForCellTo(file, notSaveCameraCoord, convertForCell, cutNameFormat,
                                                      notApplyNullCellToClip, writeCellAsField0)
                       : document.ExportXdtsTo(file, notSaveCameraCoord, notApplyNullCellToClip);
    };
    // The header line is passed apart from the body. Import::ImportXdts gives the same constant to
    // its loader, so both sides must keep using one value.
    return SaveTextFileStreamed(path, XdtsHeaderLine, TitleKey(forCell), writeBody, parent);
}

// Turns fromAction into forCell for the writer and drops writeCellAsField0 for ACTION, so
// ApplyToClipStudio can pass true without looking at the direction.
bool Export::ExportXdtsFile(const QString& path, bool fromAction, bool rememberPath, bool writeCellAsField0,
                            QWidget* parent) {
    const bool written = WriteXdtsFile(path, !fromAction, writeCellAsField0 && !fromAction, parent);
    // Imports and exports share LatestPathImport: after this the import dialog starts in the
    // export's folder too. A failed write leaves the old path.
    if (written && rememberPath)
        PPrefInfo::Instance().SetLatestPath(LatestPathImport, path);
    FileCommandHost* host = CurrentFileCommandHost();
    // The notice does not alter the result: a file with hidden tracks still counts as written.
    if (written && host != nullptr)
        TellHiddenTracks(Tr(TitleKey(!fromAction)), HiddenTracksToExport(host->Document(), !fromAction), parent);
    return written;
}

// Returns false for a cancelled dialog as well as for a failed write, so a caller cannot tell the
// two apart.
bool Export::SelectAndExportXdtsFile(bool fromAction, QWidget* parent) {
    const QString path =
        GetSaveFileNameInLatestDir(Tr(TitleKey(!fromAction)), PPrefInfo::Instance().LatestDir(LatestPathImport),
                                   QString(), {XdtsSuffix}, 0, parent);
    if (path.isEmpty())
        return false;
    // The user chose this path, so it is remembered; a CELL export also asks for
    // writeCellAsField0.
    return ExportXdtsFile(path, fromAction, true, !fromAction, parent);
}

// Writes one file per sheet into a new subfolder of the chosen folder. True means that a folder
// was chosen and the loop ran, not that each file was written.
bool Export::LumpExportXdts(bool fromAction, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr) {
        qWarning() << "no import host installed";
        return false;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Directory;
    request.parent = parent;
    request.caption =
        Tr(fromAction ? QStringLiteral("MenuLumpExportFromAction") : QStringLiteral("MenuLumpExportFromCell"));
    request.directory = PPrefInfo::Instance().LatestDir(LatestPathLumpExport);
    // Keeps a folder reached through a symbolic link under the path the user picked.
    request.options = QFileDialog::DontResolveSymlinks;
    const QStringList chosen = ShowFileDialog(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    const QString folder = chosen.first();
    // The closing slash makes the stored path read as a folder, not as a file of that name.
    PPrefInfo::Instance().SetLatestPath(LatestPathLumpExport, folder + QLatin1Char('/'));
    // Named by the time to the second, so runs started in different seconds do not mix. The hours
    // count to 24: nine seconds past 2:05 in the afternoon ends the name in 140509.
    const QString target =
        folder + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QDir().mkpath(target);

    LumoDocument& document = host->Document();
    // Both are kept because the loop below moves them.
    const int currentSheet = document.CurrentTimeSheetIndex();
    const int currentTable = document.CurrentTimeTableIndex();
    QStringList writtenNames;
    // Each with the file it went into, told once at the end.
    QStringList hiddenTracks;
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        // Comes first in the loop: the table count, table index, scene and cut read below belong
        // to the current sheet.
        document.SetCurrentTimeSheetIndex(sheet);
        if (document.TimeTableCount() == 0)
            continue;
        // The sheet the user is on exports its current table, any other sheet its last one: with 3
        // tables that is index 2.
        document.SetCurrentTimeTableIndex(sheet == currentSheet ? currentTable : document.TimeTableCount() - 1);
        // Sheets may share scene, cut and table name, so the name is made unique against those
        // already given in this run.
        const QString name = UniqueXdtsFileName(
            LumpExportBaseName(document.Scene(), document.Cut(), document.TimeTableName()), writtenNames);
        // Added before the write, so a name stays taken even if its write fails.
        writtenNames << name;
        // A failed write does not stop the loop; the remaining sheets are still tried.
        if (WriteXdtsFile(target + QLatin1Char('/') + name, !fromAction, !fromAction, parent)) {
            // Must run while this sheet is current. Track A in a file x.xdts is listed as "A
            // (x.xdts)"; the two-argument arg fills both places in one pass, so a percent sign in
            // a track name does no harm.
            for (const QString& track : HiddenTracksToExport(document, !fromAction))
                hiddenTracks << QStringLiteral("%1 (%2)").arg(track, name);
        }
    }
    // Sheet before table, since the table index counts within the current sheet.
    document.SetCurrentTimeSheetIndex(currentSheet);
    document.SetCurrentTimeTableIndex(currentTable);
    TellHiddenTracks(request.caption, hiddenTracks, parent);
    return true;
}

// Only stores the path; ApplyToClipStudio reads it back from the preferences. Cancelling keeps the
// earlier one.
bool Export::SelectClipStudioPath(QWidget* parent) {
    const QString path = GetProgramFileNameInLatestDir(Tr(QStringLiteral("MenuSetClipPath")),
                                                       PPrefInfo::Instance().LatestDir(LatestPathClipStudio),
                                                       ClipStudioFilterTitle, parent);
    if (path.isEmpty())
        return false;
    PPrefInfo::Instance().SetLatestPath(LatestPathClipStudio, path);
    return true;
}

// Exports to the exchange file and starts the program with it. Import::ImportFromClipStudio reads
// the same path and the same AppIsImportAction, so a table sent from ACTION comes back into ACTION
// unless that preference changes in between.
bool Export::ApplyToClipStudio(QWidget* parent) {
    const QString exchangeFile = ExchangeXdtsPath();
    // A failed write has shown its box; starting the program would show it stale data.
    if (!ExportXdtsFile(exchangeFile, PPrefInfo::Instance().BoolValue(AppIsImportAction), false, true, parent))
        return false;
    QString program = PPrefInfo::Instance().LatestFilePath(LatestPathClipStudio);
    // Also true for an unset path, a folder or a program that has been removed; the user is then
    // asked once.
    if (!QFileInfo(program).isFile()) {
        if (!SelectClipStudioPath(parent))
            return false;
        // Read again, because SelectClipStudioPath returns only whether a path was chosen.
        program = PPrefInfo::Instance().LatestFilePath(LatestPathClipStudio);
    }
    // A newly chosen path is not tested beforehand; if it cannot be started, this box shows the
    // full path that was tried.
    if (!RunProcess(program, {exchangeFile}, false)) {
        ShowMessage(MessageIcon::Warning, Tr(QStringLiteral("MenuApplyXdtsToClip")),
                    Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") +
                        QFileInfo(program).absoluteFilePath(),
                    parent);
        return false;
    }
    return true;
}

// Stores the format only when the dialog is accepted. The CELL export and the XDTS import both
// read it on their next run.
bool Export::EditXdtsForCellCutNameFormat(QWidget* parent) {
    XdtsForCellCutNameFormatEditDialog dialog(PPrefInfo::Instance().StringValue(AppXdtsForCellCutNameFormat), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PPrefInfo::Instance().SetValue(AppXdtsForCellCutNameFormat, dialog.Format());
    return true;
}

} // namespace application
